#include "checkedfolder.h"

#include "app/datafolder.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QVector>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The most links one chain may hold, as the system counts them (MAXSYMLINKS).
constexpr int maximumLinks = 40;

// What the link at `path` holds, as it was written; empty where it is no link or cannot be read.
QString linkText(const QString& path)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    if (length <= 0)
        return QString();
    text.truncate(int(length));
    return QFile::decodeName(text);
}

// The folders the program keeps: the data folder, whose folders for client data are named in
// DataFolder::clientDataFolders(), and the cache.
enum class Root { Data, Cache };

struct Location
{
    Root root = Root::Data;
    QString rootPath;
    // The folders below the root, from the top down.
    QStringList names;
};

std::optional<QStringList> namesBelow(const QString& wanted, const QString& folder)
{
    if (wanted == folder)
        return QStringList();
    if (folder != QLatin1String("/") && wanted.startsWith(folder + QLatin1Char('/')))
        return wanted.mid(folder.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::nullopt;
}

QVector<QPair<Root, QString>> roots()
{
    return {{Root::Data, cleanAbsolute(DataFolder::path())}, {Root::Cache, cleanAbsolute(DataFolder::cacheFolder())}};
}

// Where `given` lies among the program's folders. The spelling of the path decides first, as the
// program spells its folders; a path spelt otherwise (through a linked folder, or the real path of
// a linked one) is placed by the real path of its nearest folder that exists, against the real
// paths of the program's folders and of the folders for client data.
std::optional<Location> locate(const QString& given)
{
    const QString wanted = cleanAbsolute(given);
    const auto known = roots();
    for (const auto& root : known) {
        if (const auto names = namesBelow(wanted, root.second))
            return Location{root.first, root.second, *names};
    }

    QString existing = wanted;
    QStringList missing;
    QString real;
    while ((real = realPath(existing)).isEmpty() || !QFileInfo(real).isDir()) {
        if (existing == QLatin1String("/"))
            return std::nullopt;
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    for (const auto& root : known) {
        const QString realRoot = realPath(root.second);
        if (realRoot.isEmpty())
            continue;
        // A folder for client data may be a link of the user's that leads out of the data folder.
        if (root.first == Root::Data) {
            for (const QString& name : DataFolder::clientDataFolders()) {
                const QString realFolder = realPath(root.second + QLatin1Char('/') + name);
                if (realFolder.isEmpty())
                    continue;
                if (const auto names = namesBelow(real, realFolder))
                    return Location{root.first, root.second, QStringList{name} + *names + missing};
            }
        }
        if (const auto names = namesBelow(real, realRoot))
            return Location{root.first, root.second, *names + missing};
    }
    return std::nullopt;
}

// The folders on the way to the program's folders are made private to their owner.
bool isOnTheWayToARoot(const QString& path)
{
    for (const auto& root : roots()) {
        if (root.second == path || root.second.startsWith(path == QLatin1String("/") ? path : path + QLatin1Char('/')))
            return true;
    }
    return false;
}

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opens the folder `name` below `parent` (or the path `name` where parent is AT_FDCWD) without
// following a link; a folder that may be passed but not read is opened only to be passed.
int openFolderAt(int parent, const QByteArray& name, int extra = O_NOFOLLOW)
{
    const int folder = ::openat(parent, name.constData(), folderFlags | extra);
    if (folder >= 0 || errno != EACCES)
        return folder;
    return ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | extra);
}

QMutex toldMutex;
QVector<FolderIdentity> toldKeepsNoModes;

// See CheckedFolder::giveAccess; `folder` and `shown` name the folder the descriptor is in.
void giveAccessIn(const FolderIdentity& folder, const QString& shown, int descriptor, mode_t wanted)
{
    const int code = ::fchmod(descriptor, wanted) == 0 ? 0 : errno;
    struct stat status;
    if (code == 0 && ::fstat(descriptor, &status) == 0 && (status.st_mode & 07777) == wanted)
        return;
    const QMutexLocker locker(&toldMutex);
    if (toldKeepsNoModes.contains(folder))
        return;
    toldKeepsNoModes.append(folder);
    qWarning().noquote() << "The drive of" << QDir::toNativeSeparators(shown)
                         << "keeps no access modes of its own; what is written there has the access the drive gives"
                         << (code ? QStringLiteral("(%1)").arg(SystemErrorText::forCode(code))
                                  : QStringLiteral("(the change was answered and not kept)"));
}

// Makes the folders of `folder` that are missing, from the nearest one that exists down, each
// through the handle of the one above. Those on the way to the program's folders are their
// owner's alone from the moment they exist, whatever the creation mask; others are made as the
// system makes folders. False, with the reason, when one could not be made.
bool makeMissing(const QString& folder, QString* error)
{
    QStringList missing;
    QString existing = folder;
    struct stat status;
    while (::stat(QFile::encodeName(existing).constData(), &status) != 0) {
        if (errno != ENOENT || existing == QLatin1String("/")) {
            *error = SystemErrorText::forCode(errno);
            return false;
        }
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    if (missing.isEmpty())
        return true;
    Descriptor current(openFolderAt(AT_FDCWD, QFile::encodeName(existing), 0));
    QString path = existing;
    for (const QString& name : qAsConst(missing)) {
        path = path == QLatin1String("/") ? path + name : path + QLatin1Char('/') + name;
        const QByteArray entry = QFile::encodeName(name);
        const bool ours = isOnTheWayToARoot(path);
        if (!current.isValid()) {
            *error = SystemErrorText::forCode(errno);
            return false;
        }
        // Made meanwhile by someone else, it is theirs and keeps its access; a creation mask may
        // have taken more than others' access from one made here.
        const bool made =
            ::mkdirat(current.get(), entry.constData(), ours ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO) == 0;
        if (!made && errno != EEXIST) {
            *error = nameRefusal(current.get(), name, errno);
            return false;
        }
        Descriptor next(openFolderAt(current.get(), entry, 0));
        if (!next.isValid()) {
            *error = SystemErrorText::forCode(errno);
            return false;
        }
        if (ours && made && ::fstat(next.get(), &status) == 0 && (status.st_mode & 07777) != S_IRWXU)
            giveAccessIn(FolderIdentity::of(status), path, next.get(), S_IRWXU);
        current = std::move(next);
    }
    return true;
}

// Whether the user's primary group holds another user too: one named among its members, or one
// whose own primary group it is. Such a group (often "users") is no more the user's own than a
// folder open to all.
bool primaryGroupIsShared()
{
    const gid_t group = ::getegid();
    if (const struct group* entry = ::getgrgid(group)) {
        for (char** member = entry->gr_mem; *member; ++member) {
            const struct passwd* user = ::getpwnam(*member);
            if (!user || user->pw_uid != thisUser())
                return true;
        }
    }
    bool shared = false;
    ::setpwent();
    while (const struct passwd* user = ::getpwent()) {
        if (user->pw_gid == group && user->pw_uid != thisUser()) {
            shared = true;
            break;
        }
    }
    ::endpwent();
    return shared;
}

// Whether another user could change where the path `folder` leads: an entry on the way that belongs
// to another user, or that lies in a folder others may write where they may rename what is in it.
// The way is walked as the system walks it, through each link and what it leads through, so that
// the folder that holds a link counts as much as the folders the link leads to.
bool othersMayChange(const QString& folder, const FolderIdentity& identity)
{
    QStringList rest = QFileInfo(folder).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList way;
    struct stat status;
    for (int links = 0;;) {
        const QString here = QLatin1Char('/') + way.join(QLatin1Char('/'));
        if (::lstat(QFile::encodeName(here).constData(), &status) != 0 || !mayHoldClientData(status.st_uid))
            return true;
        if (rest.isEmpty())
            return FolderIdentity::of(status) != identity;
        // In a sticky folder only the owner of an entry may rename it, and each entry's owner is
        // looked at in turn.
        // Asked once: the user's groups do not change while the program runs.
        static const bool sharedGroup = primaryGroupIsShared();
        const bool othersWrite = (status.st_mode & S_IWOTH)
                                 || ((status.st_mode & S_IWGRP) && (status.st_gid != ::getegid() || sharedGroup));
        if (othersWrite && !(status.st_mode & S_ISVTX))
            return true;
        const QString name = rest.takeFirst();
        if (name == QLatin1String("..") && !way.isEmpty())
            way.removeLast();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString entry = here + (way.isEmpty() ? QString() : QStringLiteral("/")) + name;
        if (::lstat(QFile::encodeName(entry).constData(), &status) != 0)
            return true;
        if (!S_ISLNK(status.st_mode)) {
            way << name;
            continue;
        }
        const QString target = linkText(entry);
        if (!mayHoldClientData(status.st_uid) || target.isEmpty() || ++links > maximumLinks)
            return true;
        rest = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + rest;
        if (target.startsWith(QLatin1Char('/')))
            way.clear();
    }
}

} // namespace

void Descriptor::reset(int descriptor)
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
}

// Walks from a root of the program's folders down to a folder, as CheckedFolder describes.
class FolderWalk
{
public:
    FolderWalk(const QString& asked, CheckedFolder::Make make, CheckedFolder::Purpose purpose)
        : m_make(make)
        , m_clientData(purpose == CheckedFolder::Purpose::ClientData)
    {
        m_result.m_path = asked;
    }

    CheckedFolder inside(const Location& location)
    {
        m_result.m_inside = true;
        const bool data = location.root == Root::Data;
        m_clientData = m_clientData
                       || (data && !location.names.isEmpty()
                           && DataFolder::clientDataFolders().contains(location.names.first()));

        const QString shownRoot = QDir::toNativeSeparators(location.rootPath);
        const QByteArray root = QFile::encodeName(location.rootPath);
        Descriptor current(openFolderAt(AT_FDCWD, root));
        if (!current.isValid() && errno == ENOENT && m_make == CheckedFolder::Make::IfMissing) {
            QString error;
            if (!makeMissing(location.rootPath, &error))
                return fail(error);
            current = Descriptor(openFolderAt(AT_FDCWD, root));
        }
        struct stat status;
        if (!current.isValid() && errno == ENOTDIR && ::lstat(root.constData(), &status) == 0
            && S_ISLNK(status.st_mode)) {
            m_seen.append({status.st_uid, shownRoot, Kind::Link});
            current = Descriptor(openFolderAt(AT_FDCWD, root, 0));
        }
        if (!current.isValid() || ::fstat(current.get(), &status) != 0)
            return fail(errno);
        m_seen.append({status.st_uid, shownRoot, data ? Kind::DataFolder : Kind::Folder});
        FolderIdentity identity = FolderIdentity::of(status);
        if (refused())
            return std::move(m_result);

        // Kept open while a link below it may lead into a folder for client data by another name.
        Descriptor rootFolder;
        QString shown = location.rootPath;
        for (const QString& name : location.names) {
            shown += QLatin1Char('/') + name;
            const QByteArray entry = QFile::encodeName(name);
            bool made = false;
            Descriptor next(openFolderAt(current.get(), entry));
            if (!next.isValid() && errno == ENOENT && m_make == CheckedFolder::Make::IfMissing) {
                made = ::mkdirat(current.get(), entry.constData(), S_IRWXU) == 0;
                if (!made && errno != EEXIST)
                    return fail(nameRefusal(current.get(), name, errno));
                next = Descriptor(openFolderAt(current.get(), entry));
            }
            if (!next.isValid() && errno == ENOTDIR
                && ::fstatat(current.get(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISLNK(status.st_mode)) {
                m_seen.append({status.st_uid, QDir::toNativeSeparators(shown), Kind::Link});
                next = Descriptor(openFolderAt(current.get(), entry, 0));
                m_afterLink = true;
            }
            if (!next.isValid() || ::fstat(next.get(), &status) != 0)
                return fail(errno);
            m_seen.append({status.st_uid, QDir::toNativeSeparators(shown), Kind::Folder});
            identity = FolderIdentity::of(status);
            if (data && m_afterLink && !m_clientData)
                m_clientData = isFolderForClientData(rootFolder.isValid() ? rootFolder.get() : current.get(), identity);
            if (refused())
                return std::move(m_result);
            // A creation mask may have taken away more than others' access.
            if (made && (status.st_mode & 07777) != S_IRWXU)
                giveAccessIn(identity, shown, next.get(), S_IRWXU);
            if (data && !rootFolder.isValid())
                rootFolder = std::move(current);
            current = std::move(next);
        }
        return finish(std::move(current), identity);
    }

    CheckedFolder outside(const QString& folder)
    {
        QString error;
        if (m_make == CheckedFolder::Make::IfMissing && !makeMissing(folder, &error))
            return fail(error);
        Descriptor current(openFolderAt(AT_FDCWD, QFile::encodeName(folder), 0));
        struct stat status;
        if (!current.isValid() || ::fstat(current.get(), &status) != 0)
            return fail(errno);
        m_seen.append({status.st_uid, QDir::toNativeSeparators(folder), Kind::Outside});
        if (refused())
            return std::move(m_result);
        return finish(std::move(current), FolderIdentity::of(status));
    }

private:
    enum class Kind { Folder, DataFolder, Outside, Link };
    struct Seen
    {
        uid_t owner;
        QString shown;
        Kind kind;
    };

    CheckedFolder fail(int code)
    {
        m_result.m_missing = code == ENOENT;
        return fail(SystemErrorText::forCode(code));
    }

    CheckedFolder fail(const QString& reason)
    {
        m_result.m_error = reason;
        return std::move(m_result);
    }

    // Whether the folder `identity`, reached through a link, is one of the data folder's folders
    // for client data by another name.
    static bool isFolderForClientData(int dataFolder, const FolderIdentity& identity)
    {
        struct stat status;
        for (const QString& name : DataFolder::clientDataFolders()) {
            if (::fstatat(dataFolder, QFile::encodeName(name).constData(), &status, 0) == 0
                && FolderIdentity::of(status) == identity)
                return true;
        }
        return false;
    }

    // Whether a folder seen so far refuses what goes here; the refusal is then the result's error.
    // Another user's link is never followed to write, whatever is written: its owner could lead
    // the write anywhere.
    bool refused()
    {
        for (const Seen& seen : qAsConst(m_seen)) {
            if (mayHoldClientData(seen.owner) || (!m_clientData && seen.kind != Kind::Link))
                continue;
            m_result.m_refused = true;
            m_result.m_error = refusal(seen, false);
            m_result.m_removalError = refusal(seen, true);
            return true;
        }
        return false;
    }

    // The refusal, for a write or, with `removal`, for a removal.
    static QString refusal(const Seen& seen, bool removal)
    {
        switch (seen.kind) {
        case Kind::Link:
            return removal ? QCoreApplication::translate("DataFolder",
                                                         "The link\n%1\nbelongs to another user, who could redirect "
                                                         "what is removed there to files of their own. Nothing was "
                                                         "removed there.\n\nRemove that link, so that the program "
                                                         "removes only in folders of your own.")
                                 .arg(seen.shown)
                           : CheckedFolder::refusalForLink(seen.shown);
        case Kind::DataFolder:
            return removal ? QCoreApplication::translate("DataFolder",
                                                         "The data folder\n%1\nbelongs to another user, who could "
                                                         "read and change what is in it. Nothing was removed "
                                                         "there.\n\nMove that folder elsewhere or rename it, so that "
                                                         "the program makes a data folder of your own.")
                                 .arg(seen.shown)
                           : QCoreApplication::translate("DataFolder",
                                                         "The data folder\n%1\nbelongs to another user, who could "
                                                         "read and change what is written into it. Nothing was "
                                                         "written there.\n\nMove that folder elsewhere or rename it, "
                                                         "so that the program makes a data folder of your own.")
                                 .arg(seen.shown);
        case Kind::Outside:
            return removal ? QCoreApplication::translate("DataFolder",
                                                         "The folder\n%1\nbelongs to another user, who could read "
                                                         "and change what is in it. Nothing was removed there.\n\nKeep "
                                                         "your files in a folder of your own, or remove the link that "
                                                         "leads there.")
                                 .arg(seen.shown)
                           : QCoreApplication::translate("DataFolder",
                                                         "The folder\n%1\nbelongs to another user, who could read "
                                                         "and change what is written into it. Nothing was written "
                                                         "there.\n\nSave into a folder of your own, or remove the "
                                                         "link that leads there.")
                                 .arg(seen.shown);
        case Kind::Folder:
            break;
        }
        return removal ? QCoreApplication::translate("DataFolder",
                                                     "The folder\n%1\nbelongs to another user, who could read and "
                                                     "change what is in it. Nothing was removed there.\n\nMove that "
                                                     "folder out of the data folder, so that the program makes one of "
                                                     "your own.")
                             .arg(seen.shown)
                       : QCoreApplication::translate("DataFolder",
                                                     "The folder\n%1\nbelongs to another user, who could read and "
                                                     "change what is written into it. Nothing was written "
                                                     "there.\n\nMove that folder out of the data folder, so that "
                                                     "the program makes one of your own.")
                             .arg(seen.shown);
    }

    CheckedFolder finish(Descriptor folder, const FolderIdentity& identity)
    {
        m_result.m_handle = std::move(folder);
        m_result.m_identity = identity;
        m_result.m_clientData = m_clientData;
        return std::move(m_result);
    }

    CheckedFolder m_result;
    CheckedFolder::Make m_make;
    bool m_clientData;
    bool m_afterLink = false;
    QVector<Seen> m_seen;
};

CheckedFolder CheckedFolder::open(const QString& folder, Make make, Purpose purpose)
{
    FolderWalk walk(folder, make, purpose);
    if (const auto location = locate(folder))
        return walk.inside(*location);
    return walk.outside(cleanAbsolute(folder));
}

QFileDevice::Permissions CheckedFolder::newFilePermissions() const
{
    if (m_inside)
        return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

QString CheckedFolder::descriptorPath(int descriptor, const QString& name)
{
    static const bool procFolders = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    if (!procFolders || descriptor < 0)
        return QString();
    return QStringLiteral("/proc/self/fd/") + QString::number(descriptor) + QLatin1Char('/') + name;
}

QString CheckedFolder::pathThrough(const QString& name, QString* error) const
{
    const QString through = descriptorPath(m_handle.get(), name);
    if (!through.isEmpty() || !isOpen())
        return through;
    if (!othersMayChange(m_path, m_identity))
        return m_path + QLatin1Char('/') + name;
    if (error) {
        *error = QCoreApplication::translate("DataFolder",
                                             "Nothing was written into the folder\n%1\nAnother user may change the "
                                             "folders on the way to it, and this system offers the program no safe "
                                             "way to write there (the process folder /proc is missing).\n\nMake the "
                                             "folders on the way writable for you alone, or make /proc available.")
                     .arg(QDir::toNativeSeparators(m_path));
    }
    return QString();
}

void CheckedFolder::giveAccess(int descriptor, QFileDevice::Permissions permissions) const
{
    giveAccessIn(m_identity, m_path, descriptor, modeOf(permissions));
}

QString CheckedFolder::refusalForLink(const QString& shown)
{
    return QCoreApplication::translate("DataFolder",
                                       "The link\n%1\nbelongs to another user, who could redirect what is written "
                                       "there into a folder of their own. Nothing was written there.\n\nRemove that "
                                       "link, so that the program writes into a folder of your own.")
        .arg(shown);
}

uid_t thisUser()
{
    // The program never changes its user, so it is asked once.
    static const uid_t user = ::geteuid();
    return user;
}

bool mayHoldClientData(uid_t owner)
{
    return owner == thisUser() || owner == 0;
}

QString nameRefusal(int folder, const QString& name, int code)
{
    // Drives that cannot store a name answer as if access were denied or the folder were missing
    // (fusefat, exfat-fuse): where a plain name can be made in the same folder, the name is the cause.
    if (code == EACCES || code == EPERM || code == ENOENT) {
        const QByteArray probe = ".kelv-name-probe." + QByteArray::number(::getpid());
        if (::mkdirat(folder, probe.constData(), S_IRWXU) == 0) {
            ::unlinkat(folder, probe.constData(), AT_REMOVEDIR);
            code = EINVAL;
        }
    }
    return SystemErrorText::forName(code, name);
}

QString realPath(const QString& path)
{
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    const int code = errno;
    const QString real = resolved ? QFile::decodeName(resolved) : QString();
    std::free(resolved);
    errno = code;
    return real;
}

// Qt keeps the owner's, group's and others' bits as three hexadecimal digits (0x7000, 0x70, 0x7;
// the digit 0x700 is the process's own view of the file).
mode_t modeOf(QFileDevice::Permissions permissions)
{
    const int bits = int(permissions);
    return mode_t(((bits & 0x7000) >> 6) | ((bits & 0x70) >> 1) | (bits & 0x7));
}

QFileDevice::Permissions permissionsOf(mode_t mode)
{
    return QFileDevice::Permissions(int(((mode & 0700) << 6) | ((mode & 070) << 1) | (mode & 07)));
}
