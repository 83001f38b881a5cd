#include "checkedfolder.h"

#include "app/datafolder.h"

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
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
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

std::optional<QStringList> namesBelow(const QString& wanted, const QString& root)
{
    if (wanted == root)
        return QStringList();
    if (root != QLatin1String("/") && wanted.startsWith(root + QLatin1Char('/')))
        return wanted.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::nullopt;
}

QVector<QPair<Root, QString>> roots()
{
    return {{Root::Data, cleanAbsolute(DataFolder::path())}, {Root::Cache, cleanAbsolute(DataFolder::cacheFolder())}};
}

bool statOf(int descriptor, FolderIdentity* identity)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return false;
    *identity = FolderIdentity::of(status);
    return true;
}

// The path the system knows the open folder by; `path` led to it.
QString realPathOf(int descriptor, const QString& path)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length > 0) {
        target.truncate(int(length));
        return QFile::decodeName(target);
    }
    // Without the process folder the path is resolved anew.
    char* resolved = ::realpath(encoded(path).constData(), nullptr);
    const QString real = resolved ? QFile::decodeName(resolved) : QString();
    std::free(resolved);
    return real;
}

// Where `wanted` lies among the program's folders. The spelling of the path decides first, as
// the program spells its folders; a path spelt otherwise (through a linked folder, or the real
// path of a linked one) is placed by the folders it reaches: the nearest folder of it that exists
// is walked up, and the first of the program's folders met places it.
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
    struct stat status;
    // A file's path is placed by its folder.
    while (::stat(encoded(existing).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        if (existing == QLatin1String("/"))
            return std::nullopt;
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    Descriptor start(::open(encoded(existing).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!start.isValid())
        return std::nullopt;

    // The program's folders as they are now; a root that is not there places nothing.
    struct Mark
    {
        Root root;
        QString rootPath;
        FolderIdentity identity;
        // The folder below the root that the mark is, empty for the root itself.
        QString name;
    };
    QVector<Mark> marks;
    for (const auto& root : known) {
        const Descriptor folder(::open(encoded(root.second).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        FolderIdentity identity;
        if (!folder.isValid() || !statOf(folder.get(), &identity))
            continue;
        marks.append({root.first, root.second, identity, QString()});
        if (root.first != Root::Data)
            continue;
        for (const QString& name : DataFolder::clientDataFolders()) {
            if (::fstatat(folder.get(), encoded(name).constData(), &status, 0) == 0 && S_ISDIR(status.st_mode))
                marks.append({root.first, root.second, FolderIdentity::of(status), name});
        }
    }

    Descriptor current(::dup(start.get()));
    // A folder's path is no longer than the system's limit, so neither is its depth.
    for (int level = 0; current.isValid() && level < PATH_MAX / 2; ++level) {
        FolderIdentity identity;
        if (!statOf(current.get(), &identity))
            return std::nullopt;
        for (const Mark& mark : qAsConst(marks)) {
            if (mark.identity != identity)
                continue;
            const QStringList real = realPathOf(start.get(), existing).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (real.size() < level)
                return std::nullopt;
            QStringList names = real.mid(real.size() - level);
            if (!mark.name.isEmpty())
                names.prepend(mark.name);
            return Location{mark.root, mark.rootPath, names + missing};
        }
        Descriptor parent(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        FolderIdentity above;
        if (!parent.isValid() || !statOf(parent.get(), &above) || above == identity)
            return std::nullopt;
        current = std::move(parent);
    }
    return std::nullopt;
}

// Whether `path` is a folder on the way to one of the program's folders, above it.
bool isAboveARoot(const QString& path)
{
    for (const auto& root : roots()) {
        if (root.second.startsWith(path == QLatin1String("/") ? path : path + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Makes the folders of `folder` that are missing, from the top down, as the system makes
// folders; those on the way to the program's folders are their owner's alone from the moment
// they exist, whatever the creation mask.
bool makeByPath(const QString& folder, QString* error)
{
    QStringList missing;
    for (QString path = folder; !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    for (const QString& path : qAsConst(missing)) {
        const bool ours = isAboveARoot(path);
        if (::mkdir(encoded(path).constData(), ours ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO) != 0) {
            // Made meanwhile by someone else: it is theirs, and keeps its access.
            if (errno == EEXIST && QFileInfo(path).isDir())
                continue;
            *error = systemError(errno);
            return false;
        }
        // A creation mask may have taken away more than others' access.
        if (ours)
            ::chmod(encoded(path).constData(), S_IRWXU);
    }
    return true;
}

QMutex toldMutex;
QVector<FolderIdentity> toldKeepsNoModes;

// See CheckedFolder::giveAccess; `folder` and `shown` name the folder the descriptor is in.
void giveAccessIn(const FolderIdentity& folder, const QString& shown, int descriptor, mode_t wanted)
{
    int result = ::fchmod(descriptor, wanted);
    // A handle that only names its file takes the change through its path.
    if (result != 0 && errno == EBADF)
        result = ::chmod(encoded(QStringLiteral("/proc/self/fd/") + QString::number(descriptor)).constData(), wanted);
    const int code = result == 0 ? 0 : errno;
    struct stat status;
    if (code == 0 && ::fstat(descriptor, &status) == 0 && (status.st_mode & 07777) == wanted)
        return;
    const QMutexLocker locker(&toldMutex);
    if (toldKeepsNoModes.contains(folder))
        return;
    toldKeepsNoModes.append(folder);
    qWarning().noquote() << "The drive of" << QDir::toNativeSeparators(shown)
                         << "keeps no access modes of its own; what is written there has the access the drive gives"
                         << (code ? QStringLiteral("(%1)").arg(systemError(code))
                                  : QStringLiteral("(the change was answered and not kept)"));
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
        , m_purpose(purpose)
    {
        m_result.m_path = asked;
    }

    CheckedFolder inside(const Location& location)
    {
        m_result.m_inside = true;
        const bool data = location.root == Root::Data;
        const QStringList& clientFolders = DataFolder::clientDataFolders();
        m_clientData = m_purpose == CheckedFolder::Purpose::ClientData
                       || (data && !location.names.isEmpty() && clientFolders.contains(location.names.first()));

        struct stat status;
        const QByteArray root = encoded(location.rootPath);
        if (::lstat(root.constData(), &status) != 0) {
            if (errno != ENOENT || m_make == CheckedFolder::Make::No)
                return fail(errno);
            QString error;
            if (!makeByPath(QFileInfo(location.rootPath).absolutePath(), &error))
                return fail(error);
            if (::mkdir(root.constData(), S_IRWXU) != 0 && errno != EEXIST)
                return fail(errno);
            if (::lstat(root.constData(), &status) != 0)
                return fail(errno);
        }
        const QString shownRoot = QDir::toNativeSeparators(location.rootPath);
        if (S_ISLNK(status.st_mode))
            m_seen.append({status.st_uid, shownRoot, Kind::Link});
        Descriptor current(::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!current.isValid() || ::fstat(current.get(), &status) != 0)
            return fail(errno);
        m_seen.append({status.st_uid, shownRoot, data ? Kind::DataFolder : Kind::Folder});
        FolderIdentity identity = FolderIdentity::of(status);
        if (refused())
            return std::move(m_result);

        // The folders for client data as they are now; the first folder below the data folder
        // counts by its name too, so that swapping it for a link cannot take it off the list.
        QVector<FolderIdentity> marks;
        if (data) {
            for (const QString& name : clientFolders) {
                if (::fstatat(current.get(), encoded(name).constData(), &status, 0) == 0 && S_ISDIR(status.st_mode))
                    marks.append(FolderIdentity::of(status));
            }
        }

        QString shown = location.rootPath;
        for (const QString& name : location.names) {
            shown += QLatin1Char('/') + name;
            const QByteArray entry = encoded(name);
            bool made = false;
            if (::fstatat(current.get(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT || m_make == CheckedFolder::Make::No)
                    return fail(errno);
                if (::mkdirat(current.get(), entry.constData(), S_IRWXU) == 0)
                    made = true;
                else if (errno != EEXIST)
                    return fail(errno);
                if (::fstatat(current.get(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                    return fail(errno);
            }
            int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
            if (S_ISLNK(status.st_mode))
                m_seen.append({status.st_uid, QDir::toNativeSeparators(shown), Kind::Link});
            else
                flags |= O_NOFOLLOW;
            // A folder swapped for a link since it was looked at is not followed: that open fails.
            Descriptor next(::openat(current.get(), entry.constData(), flags));
            if (!next.isValid() || ::fstat(next.get(), &status) != 0)
                return fail(errno);
            m_seen.append({status.st_uid, QDir::toNativeSeparators(shown), Kind::Folder});
            identity = FolderIdentity::of(status);
            m_clientData = m_clientData || marks.contains(identity);
            if (refused())
                return std::move(m_result);
            current = std::move(next);
            // A creation mask may have taken away more than others' access.
            if (made && (status.st_mode & 07777) != S_IRWXU)
                giveAccessIn(identity, shown, current.get(), S_IRWXU);
        }
        return finish(std::move(current), identity);
    }

    CheckedFolder outside(const QString& folder)
    {
        QString error;
        if (m_make == CheckedFolder::Make::IfMissing && !makeByPath(folder, &error))
            return fail(error);
        Descriptor current(::open(encoded(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat status;
        if (!current.isValid() || ::fstat(current.get(), &status) != 0)
            return fail(errno);
        m_clientData = m_purpose == CheckedFolder::Purpose::ClientData;
        if (m_clientData && !mayHoldClientData(status.st_uid)) {
            m_result.m_refused = true;
            m_result.m_error = CheckedFolder::refusalFor(QDir::toNativeSeparators(folder));
            return std::move(m_result);
        }
        return finish(std::move(current), FolderIdentity::of(status));
    }

private:
    enum class Kind { Folder, DataFolder, Link };
    struct Seen
    {
        uid_t owner;
        QString shown;
        Kind kind;
    };

    CheckedFolder fail(int code) { return fail(systemError(code)); }

    CheckedFolder fail(const QString& reason)
    {
        m_result.m_error = reason;
        return std::move(m_result);
    }

    // Whether a folder seen so far refuses what goes here; the refusal is then the result's error.
    bool refused()
    {
        if (!m_clientData)
            return false;
        for (; m_checked < m_seen.size(); ++m_checked) {
            const Seen& seen = m_seen.at(m_checked);
            if (mayHoldClientData(seen.owner))
                continue;
            m_result.m_refused = true;
            if (seen.kind == Kind::Link) {
                m_result.m_error = CheckedFolder::refusalForLink(seen.shown);
                return true;
            }
            m_result.m_error =
                seen.kind == Kind::DataFolder
                    ? QCoreApplication::translate("DataFolder",
                                                  "The data folder\n%1\nbelongs to another user, who could read and "
                                                  "change what is written into it. Nothing about your clients was "
                                                  "written there.\n\nMove that folder elsewhere or rename it, so "
                                                  "that the program makes a data folder of your own.")
                          .arg(seen.shown)
                    : QCoreApplication::translate("DataFolder",
                                                  "The folder\n%1\nbelongs to another user, who could read and "
                                                  "change what is written into it. Nothing about your clients was "
                                                  "written there.\n\nMove that folder out of the data folder, so "
                                                  "that the program makes one of your own.")
                          .arg(seen.shown);
            return true;
        }
        return false;
    }

    // The folder at the end of the walk, opened so that it can be listed and synced where its
    // access lets this user read it.
    CheckedFolder finish(Descriptor folder, const FolderIdentity& identity)
    {
        Descriptor readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        m_result.m_handle = readable.isValid() ? readable.release() : folder.release();
        m_result.m_identity = identity;
        m_result.m_clientData = m_clientData;
        return std::move(m_result);
    }

    CheckedFolder m_result;
    CheckedFolder::Make m_make;
    CheckedFolder::Purpose m_purpose;
    bool m_clientData = false;
    QVector<Seen> m_seen;
    int m_checked = 0;
};

CheckedFolder CheckedFolder::open(const QString& folder, Make make, Purpose purpose)
{
    FolderWalk walk(folder, make, purpose);
    if (const auto location = locate(folder))
        return walk.inside(*location);
    return walk.outside(cleanAbsolute(folder));
}

bool CheckedFolder::isInside(const QString& path)
{
    return locate(path).has_value();
}

CheckedFolder::CheckedFolder(CheckedFolder&& other) noexcept
{
    *this = std::move(other);
}

CheckedFolder& CheckedFolder::operator=(CheckedFolder&& other) noexcept
{
    if (this == &other)
        return *this;
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = std::exchange(other.m_handle, -1);
    m_path = std::move(other.m_path);
    m_identity = other.m_identity;
    m_error = std::move(other.m_error);
    m_refused = other.m_refused;
    m_inside = other.m_inside;
    m_clientData = other.m_clientData;
    return *this;
}

CheckedFolder::~CheckedFolder()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

QFileDevice::Permissions CheckedFolder::newFilePermissions() const
{
    if (m_inside)
        return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

QString CheckedFolder::pathThrough(const QString& name, QString* error) const
{
    Q_UNUSED(error)
    return pathThrough(m_handle, m_path, name);
}

QString CheckedFolder::pathThrough(int handle, const QString& folderPath, const QString& name)
{
    static const bool procFolders = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    const QString folder =
        procFolders && handle >= 0 ? QStringLiteral("/proc/self/fd/") + QString::number(handle) : folderPath;
    return folder + QLatin1Char('/') + name;
}

void CheckedFolder::giveAccess(int descriptor, QFileDevice::Permissions permissions) const
{
    giveAccessIn(m_identity, m_path, descriptor, modeOf(permissions));
}

QString CheckedFolder::refusalFor(const QString& shown)
{
    return QCoreApplication::translate("DataFolder",
                                       "The folder\n%1\nbelongs to another user, who could read and change what is "
                                       "written into it. Nothing about your clients was written there.\n\nSave into "
                                       "a folder of your own, or remove the link that leads there.")
        .arg(shown);
}

QString CheckedFolder::refusalForLink(const QString& shown)
{
    return QCoreApplication::translate("DataFolder",
                                       "The link\n%1\nbelongs to another user, who could lead what is written there "
                                       "into a folder of theirs. Nothing about your clients was written there.\n\n"
                                       "Remove that link, so that the program writes into a folder of your own.")
        .arg(shown);
}

bool mayHoldClientData(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

namespace {

const QPair<QFileDevice::Permission, mode_t> modeBits[] = {
    {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
    {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
    {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};

} // namespace

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    for (const auto& bit : modeBits) {
        if (permissions & bit.first)
            mode |= bit.second;
    }
    return mode;
}

QFileDevice::Permissions permissionsOf(mode_t mode)
{
    QFileDevice::Permissions permissions;
    for (const auto& bit : modeBits) {
        if (mode & bit.second)
            permissions |= bit.first;
    }
    return permissions;
}
