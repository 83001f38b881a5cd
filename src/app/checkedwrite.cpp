#include "checkedwrite.h"

#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CheckedWrite {

bool writeAll(QIODevice& device, const QByteArray& data)
{
    if (device.write(data) != data.size())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush() && file->error() == QFileDevice::NoError;
    return true;
}

bool failWith(QString* errorText, const QString& reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

namespace {

// Writes all of data to the descriptor, straight from the caller's buffer.
bool writeDescriptor(int descriptor, const QByteArray& data, QString* errorText)
{
    const char* rest = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, rest, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failWith(errorText, SystemErrorText::forCode(written < 0 ? errno : ENOSPC));
        rest += written;
        left -= written;
    }
    return true;
}

// Checks that the file holds `expectedSize` bytes, with `toDisk` once they are on the disk: some
// file systems report a full disk only when the data leaves the cache, and a short file is the
// only trace of it, so the data must be on the disk, whole, before it may take the place of
// anything. `mode`, where given, takes the file's mode as the check saw it.
bool checkSize(int descriptor, qint64 expectedSize, bool toDisk, QString* errorText, mode_t* mode = nullptr)
{
    while (toDisk && ::fsync(descriptor) != 0) {
        if (errno != EINTR)
            return failWith(errorText, SystemErrorText::forCode(errno));
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return failWith(errorText, SystemErrorText::forCode(errno));
    if (mode)
        *mode = status.st_mode;
    if (qint64(status.st_size) == expectedSize)
        return true;
    qWarning() << "The file holds" << qint64(status.st_size) << "bytes of the" << expectedSize << "written";
    // Short, the disk had no room for the rest; longer, another program wrote into it meanwhile.
    return failWith(errorText, SystemErrorText::forCode(qint64(status.st_size) < expectedSize ? ENOSPC : EBUSY));
}

} // namespace

QString writeTarget(const QString& path, QString* errorText)
{
    if (!QFileInfo(path).isSymLink())
        return path;
    const QString target = realPath(path);
    if (!target.isEmpty())
        return target;
    const int code = errno;
    const char* const dangling = QT_TRANSLATE_NOOP("CheckedWrite",
                                                   "%1 is a link to a file that does not exist. Nothing was "
                                                   "written; remove the link or restore the file it points to.");
    const char* const circle = QT_TRANSLATE_NOOP("CheckedWrite",
                                                 "%1 is a link whose chain of links runs in a circle and never "
                                                 "reaches a file. Nothing was written; remove the link or point "
                                                 "it at a file.");
    const char* const unreadable = QT_TRANSLATE_NOOP("CheckedWrite",
                                                     "%1 is a link whose chain of links passes through a folder "
                                                     "this program may not read. Nothing was written; remove the "
                                                     "link or point it at a file you may write.");
    const char* const sentence = code == ENOENT || code == ENOTDIR ? dangling : code == ELOOP ? circle : unreadable;
    failWith(errorText, QCoreApplication::translate("CheckedWrite", sentence).arg(QDir::toNativeSeparators(path)));
    return QString();
}

namespace {

// Where a write to the entry `name` of the open `folder` lands when the entry is a link: the
// file at the end of its chain, and whether the folder that holds it is opened as one of client
// data. In the program's folders and wherever client data goes, a link of another user's is not
// followed.
enum class Entry { Plain, Link, Refused };
struct LinkEnd
{
    QString path;
    CheckedFolder::Purpose purpose = CheckedFolder::Purpose::Any;
};

Entry entryOf(const CheckedFolder& folder, const QString& path, const QString& name, LinkEnd* end, QString* errorText)
{
    struct stat status;
    if (::fstatat(folder.handle(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISLNK(status.st_mode))
        return Entry::Plain;
    if (folder.refusesOthersLinks() && !mayHoldClientData(status.st_uid)) {
        failWith(errorText, CheckedFolder::refusalForLink(QDir::toNativeSeparators(path)));
        return Entry::Refused;
    }
    end->path = writeTarget(path, errorText);
    if (end->path.isEmpty())
        return Entry::Refused;
    end->purpose = folder.holdsClientData() ? CheckedFolder::Purpose::ClientData : CheckedFolder::Purpose::Any;
    return Entry::Link;
}

// Where a write to `given` lands, as placeOf describes: the folder, opened by `open` (which takes
// the folder's path, whether to make it and its purpose, and returns the open folder, or null with
// the reason in errorText and whether it was refused), and the file's name there.
template <typename Open>
const CheckedFolder* land(const QString& given, CheckedFolder::Make make, Open open, QString* name, QString* path,
                          QString* errorText, bool* forTheUser)
{
    bool refused = false;
    const QFileInfo file(QFileInfo(given).absoluteFilePath());
    const CheckedFolder* folder = open(file.absolutePath(), make, CheckedFolder::Purpose::Any, &refused);
    LinkEnd end;
    const Entry entry = folder ? entryOf(*folder, file.filePath(), file.fileName(), &end, errorText) : Entry::Refused;
    if (entry == Entry::Link) {
        folder = open(QFileInfo(end.path).absolutePath(), CheckedFolder::Make::No, end.purpose, &refused);
    } else if (entry == Entry::Refused) {
        refused = refused || folder;
        folder = nullptr;
    }
    if (forTheUser)
        *forTheUser = !folder && refused;
    *name = entry == Entry::Link ? QFileInfo(end.path).fileName() : file.fileName();
    if (path)
        *path = entry == Entry::Link ? end.path : file.filePath();
    return folder;
}

} // namespace

bool placeOf(const QString& given, Place* place, QString* errorText, CheckedFolder::Make make, bool* forTheUser)
{
    const auto open = [place, errorText](const QString& folder, CheckedFolder::Make make, CheckedFolder::Purpose purpose,
                                         bool* refused) -> const CheckedFolder* {
        place->folder = CheckedFolder::open(folder, make, purpose);
        *refused = place->folder.isRefused();
        return place->folder.isOpen() || failWith(errorText, place->folder.error()) ? &place->folder : nullptr;
    };
    return land(given, make, open, &place->name, &place->path, errorText, forTheUser) != nullptr;
}

namespace {

// The folder of the program's own beside the files it writes, for their temporary files.
const QString temporariesFolderName = QStringLiteral(".kelv-temp");
// What fills in for the "XXXXXX" of a temporary file's name.
constexpr int randomCharacters = 6;

// A temporary file of this process that a ProcessTemporary still holds: its name in its folder.
struct LiveTemporary
{
    FolderIdentity folder;
    QString name;
    bool operator==(const LiveTemporary& other) const { return folder == other.folder && name == other.name; }
};

// The temporary files of this process that a ProcessTemporary still holds. A name is taken
// and entered, and a folder for temporaries made or removed, one at a time: a cleanup that
// lists a folder never takes a new file for a leftover, and a folder is never removed under a
// file being made in it.
QMutex temporariesMutex;
QVector<LiveTemporary> liveTemporaries;

// The names of the folders for temporaries: where another user's folder or a file has the shared
// name, one named after this user takes its place.
QStringList temporariesFolderNames()
{
    return {temporariesFolderName, temporariesFolderName + QLatin1Char('-') + QString::number(thisUser())};
}

// Whether the entry `name` in the folder (any folder where null) is a live temporary file or named
// after one. Under temporariesMutex.
bool isLiveHere(const FolderIdentity* folder, const QString& name)
{
    for (const LiveTemporary& live : qAsConst(liveTemporaries)) {
        // Files named after a temporary file continue its name.
        if ((!folder || live.folder == *folder) && name.startsWith(live.name))
            return true;
    }
    return false;
}

bool hasEnded(qint64 pid)
{
    // No process has a number outside this range; kill() would take one for a process group.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// This process's number, asked once: the system call is not cached.
qint64 processNumber()
{
    static const qint64 pid = ::getpid();
    return pid;
}

// Whether the folder open as `handle`, as fstat found it, may hold this user's temporary files: one
// of this user's, or of root's where this user may make files in it (a drive that shows every file
// as root's), as client data may go there (see mayHoldClientData).
bool takesTemporaries(int handle, const struct stat& status)
{
    return S_ISDIR(status.st_mode) && mayHoldClientData(status.st_uid)
           && (status.st_uid == thisUser() || ::faccessat(handle, ".", W_OK | X_OK, 0) == 0);
}

// The names in the open folder as the system gives them, without "." and "..". Nothing is opened
// but the folder. False, with the system's error number in `code`, where it could not be listed whole.
bool entriesOf(int folder, QVector<QByteArray>* names, int* code = nullptr)
{
    names->clear();
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (code)
            *code = errno;
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->append(QByteArray(entry->d_name));
        errno = 0;
    }
    const int failure = errno;
    ::closedir(dir);
    if (code)
        *code = failure;
    return failure == 0;
}

QString shownPath(const QString& shown)
{
    return QDir::toNativeSeparators(shown);
}

// How a removal walks: with a rule, what it takes (see RemovalRule), else everything; whether it
// takes folders; where it tells why it stopped.
struct Walk
{
    RemovalRule* rule;
    bool folders;
    QString* errorText;
};

// Whether what was opened is the entry looked at.
bool isWhatWasLookedAt(const struct stat& opened, const struct stat& look)
{
    return FolderIdentity::of(opened) == FolderIdentity::of(look) && opened.st_uid == look.st_uid;
}

// Removes the entry `entry` (named as the system gave it) of the open folder, a folder of this
// user's or root's with all it holds (see remove), or what the walk's rule takes of it, the rule
// asked by `relative`. `shown` names it for the user; a failure below the entry the caller named
// (`below`) names the entry that stayed.
RuleRemoval removeAt(const Walk& walk, int folder, const QByteArray& entry, const QString& shown,
                     const QString& relative, bool below)
{
    using Answer = RemovalRule::Answer;
    const auto failed = [&](const QString& sentence) {
        failWith(walk.errorText, sentence);
        return RuleRemoval::Failed;
    };
    const auto fail = [&](int code) {
        return failed(below ? shownPath(shown) + QStringLiteral(": ") + SystemErrorText::forCode(code)
                            : SystemErrorText::forCode(code));
    };
    // Without a rule the entry is removed at once: a file or a link takes one call. Linux answers
    // EISDIR for a folder, other systems EPERM.
    int refused = 0;
    if (!walk.rule) {
        if (::unlinkat(folder, entry.constData(), 0) == 0 || errno == ENOENT)
            return RuleRemoval::Removed;
        refused = errno;
        if ((refused != EISDIR && refused != EPERM) || !walk.folders)
            return fail(refused);
    }
    struct stat look;
    // A name too long for the drive holds nothing.
    if (::fstatat(folder, entry.constData(), &look, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || errno == ENAMETOOLONG ? RuleRemoval::Removed : fail(errno);
    if (!S_ISDIR(look.st_mode)) {
        const Answer answer = !walk.rule || (relative.isEmpty() && S_ISLNK(look.st_mode))
                                  ? Answer::Take
                                  : walk.rule->byName(relative, false);
        if (answer == Answer::Keep)
            return RuleRemoval::Kept;
        if (answer == Answer::TakeIfItHolds) {
            // Only a plain file is opened, and only the one looked at: a pipe or a device in its
            // place is never read, a link never followed.
            if (!S_ISREG(look.st_mode))
                return RuleRemoval::Kept;
            const Descriptor file(::openat(folder, entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            struct stat opened;
            if (!file.isValid() || ::fstat(file.get(), &opened) != 0)
                return fail(errno);
            if (!isWhatWasLookedAt(opened, look) || !walk.rule->holds(relative, file.get()))
                return RuleRemoval::Kept;
        }
        // What took a folder's place since goes as what it is now, a link as a link; what was no
        // folder when it was refused stays.
        if (refused != 0 && refused != EISDIR)
            return fail(refused);
        if (::unlinkat(folder, entry.constData(), 0) == 0 || errno == ENOENT)
            return RuleRemoval::Removed;
        return fail(errno);
    }
    if (!mayHoldClientData(look.st_uid)) {
        if (walk.rule)
            return RuleRemoval::Kept;
        return failed(QCoreApplication::translate("CheckedWrite", "%1 is no folder of yours").arg(shownPath(shown)));
    }
    if (walk.rule && walk.rule->byName(relative, true) != Answer::Take)
        return RuleRemoval::Kept;
    const QString replaced = QCoreApplication::translate("CheckedWrite",
                                                         "%1 was replaced while it was being removed, so nothing in "
                                                         "it was removed")
                                 .arg(shownPath(shown));
    // What is opened must be the folder looked at: another in its place, or a link, takes nothing.
    const Descriptor inner(::openat(folder, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened;
    if (!inner.isValid() && (errno == ELOOP || errno == ENOTDIR))
        return failed(replaced);
    if (!inner.isValid() || ::fstat(inner.get(), &opened) != 0)
        return fail(errno);
    if (!isWhatWasLookedAt(opened, look))
        return failed(replaced);
    QVector<QByteArray> held;
    int listing = 0;
    if (!entriesOf(inner.get(), &held, &listing))
        return failed(QCoreApplication::translate("CheckedWrite", "%1 could not be listed: %2")
                          .arg(shownPath(shown), SystemErrorText::forCode(listing)));
    bool kept = false;
    for (const QByteArray& name : qAsConst(held)) {
        const QString decoded = QFile::decodeName(name);
        const QString inside = !walk.rule ? QString() : relative.isEmpty() ? decoded : relative + QLatin1Char('/') + decoded;
        const RuleRemoval removed = removeAt(walk, inner.get(), name, shown + QLatin1Char('/') + decoded, inside, true);
        if (removed == RuleRemoval::Failed)
            return removed;
        kept = kept || removed == RuleRemoval::Kept;
    }
    if (kept)
        return RuleRemoval::Kept;
    if (::unlinkat(folder, entry.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
        return RuleRemoval::Removed;
    // Something the rule was not asked about came meanwhile.
    if (walk.rule && (errno == ENOTEMPTY || errno == EEXIST))
        return RuleRemoval::Kept;
    return failed(shownPath(shown) + QStringLiteral(": ") + SystemErrorText::forCode(errno));
}

// Removes the entry `name` of the open folder unless it is a folder; a pipe or a device is
// removed, never opened. `shown` names the folder in the log.
void removeEntry(int folder, const QByteArray& name, const QString& shown)
{
    QString reason;
    const QString path = shown + QLatin1Char('/') + QFile::decodeName(name);
    if (removeAt({nullptr, false, &reason}, folder, name, path, QString(), false) != RuleRemoval::Removed)
        qWarning() << "A leftover of an ended write could not be removed:" << path << reason;
}

// Whether the entry `name` in a folder for temporaries (`folder` where known, else any) is what a
// writer left that is no more: a file whose name begins as ProcessTemporary names them, with the
// number of a process that has ended, or of this one where no ProcessTemporary holds it any longer.
// Under temporariesMutex.
bool leftByEndedWrite(const QString& name, const FolderIdentity* folder)
{
    static const QRegularExpression shape(QStringLiteral("^[a-z]+\\.([1-9][0-9]{0,%1})\\.[A-Za-z0-9]{%2}")
                                              .arg(std::numeric_limits<pid_t>::digits10)
                                              .arg(randomCharacters));
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return false;
    const qint64 pid = match.captured(1).toLongLong();
    return pid == processNumber() ? !isLiveHere(folder, name) : hasEnded(pid);
}

// Removes from the open folder for temporaries what writers left that are no more (see
// leftByEndedWrite). Under temporariesMutex.
void removeEndedTemporaries(int folder, const FolderIdentity& identity, const QString& shown)
{
    QVector<QByteArray> names;
    entriesOf(folder, &names);
    for (const QByteArray& entry : qAsConst(names)) {
        // The names looked for are plain ASCII; the rest of a name is kept as the system gave it.
        if (leftByEndedWrite(QString::fromLatin1(entry), &identity))
            removeEntry(folder, entry, shown);
    }
}

QString nameFor(const QString& tag)
{
    return tag + QLatin1Char('.') + QString::number(processNumber()) + QLatin1Char('.');
}

} // namespace

TemporariesFolder::TemporariesFolder(const CheckedFolder& folder)
    : m_folder(&folder)
{
    const QMutexLocker locker(&temporariesMutex);
    open();
}

TemporariesFolder::~TemporariesFolder()
{
    if (!m_handle.isValid())
        return;
    const QMutexLocker locker(&temporariesMutex);
    m_handle.reset();
    // Only an empty folder is removed: what other writers still hold, or left, keeps it.
    ::unlinkat(m_folder->handle(), QFile::encodeName(m_name).constData(), AT_REMOVEDIR);
}

bool TemporariesFolder::open()
{
    m_handle.reset();
    if (!m_folder->isOpen()) {
        m_error = m_folder->error();
        return false;
    }
    const int parent = m_folder->handle();
    const QStringList names = temporariesFolderNames();
    // Another program may remove the folder once it is empty, between its making and its
    // opening: it is made anew.
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool removed = false;
        for (const QString& name : names) {
            m_name = name;
            const QByteArray entry = QFile::encodeName(name);
            const bool made = ::mkdirat(parent, entry.constData(), S_IRWXU) == 0;
            if (!made && errno != EEXIST) {
                m_error = SystemErrorText::forCode(errno);
                return false;
            }
            Descriptor handle(::openat(parent, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            struct stat status;
            if (!handle.isValid() && errno == ENOENT) {
                removed = true;
                break;
            }
            const QString shown = m_folder->path() + QLatin1Char('/') + name;
            if (!handle.isValid() || ::fstat(handle.get(), &status) != 0 || !takesTemporaries(handle.get(), status)) {
                m_error = QCoreApplication::translate("CheckedWrite", "%1 is no folder of yours").arg(QDir::toNativeSeparators(shown));
                continue;
            }
            // A folder of root's is the drive's choice (see takesTemporaries) and keeps its access.
            if (status.st_uid == thisUser() && (status.st_mode & 07777) != S_IRWXU)
                m_folder->giveAccess(handle.get(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            m_identity = FolderIdentity::of(status);
            // A folder made just now holds nothing to clear; one found is cleared once a file of
            // this writer's own keeps it from going meanwhile.
            m_clearPending = !made;
            m_handle = std::move(handle);
            m_error.clear();
            return true;
        }
        if (!removed)
            return false;
    }
    m_error = SystemErrorText::forCode(ENOENT);
    return false;
}

ProcessTemporary::ProcessTemporary(TemporariesFolder& temporaries, const QString& tag)
    : m_temporaries(&temporaries)
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const QMutexLocker locker(&temporariesMutex);
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!temporaries.m_handle.isValid() && !temporaries.open()) {
            m_error = temporaries.m_error;
            return;
        }
        const int folder = temporaries.m_handle.get();
        bool removed = false;
        for (int tries = 0; tries < 100 && !removed; ++tries) {
            QString name = nameFor(tag) + QString(randomCharacters, QLatin1Char('X'));
            for (int i = name.size() - randomCharacters; i < name.size(); ++i)
                name[i] = alphabet.at(int(QRandomGenerator::global()->bounded(uint(alphabet.size()))));
            if (isLiveHere(&temporaries.m_identity, name))
                continue;
            m_file.reset(::openat(folder, QFile::encodeName(name).constData(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
            if (m_file.isValid()) {
                m_name = name;
                m_error.clear();
                liveTemporaries.append({temporaries.m_identity, m_name});
                if (temporaries.m_clearPending) {
                    temporaries.m_clearPending = false;
                    removeEndedTemporaries(folder, temporaries.m_identity,
                                           temporaries.folder().path() + QLatin1Char('/') + temporaries.m_name);
                }
                return;
            }
            const int code = errno;
            if (code == EEXIST)
                continue;
            m_error = SystemErrorText::forCode(code);
            if (code != ENOENT)
                return;
            removed = true;
        }
        if (!removed) {
            m_error = SystemErrorText::forCode(EEXIST);
            return;
        }
        // Another program removed the folder as it emptied, after it was opened here: it is made anew.
        temporaries.m_handle.reset();
    }
}

ProcessTemporary::~ProcessTemporary()
{
    if (m_name.isEmpty())
        return;
    const QMutexLocker locker(&temporariesMutex);
    const int folder = m_temporaries->m_handle.get();
    liveTemporaries.removeOne({m_temporaries->m_identity, m_name});
    // Only a name handed out can have others' files beside it.
    if (m_handedOut) {
        const QString shown = m_temporaries->folder().path() + QLatin1Char('/') + m_temporaries->m_name;
        QVector<QByteArray> entries;
        entriesOf(folder, &entries);
        const QByteArray name = QFile::encodeName(m_name);
        for (const QByteArray& entry : qAsConst(entries)) {
            if (entry.startsWith(name))
                removeEntry(folder, entry, shown);
        }
    } else if (!m_moved) {
        ::unlinkat(folder, QFile::encodeName(m_name).constData(), 0);
    }
}

QString ProcessTemporary::fileName() const
{
    if (m_name.isEmpty())
        return QString();
    handOut();
    return m_temporaries->folder().path() + QLatin1Char('/') + m_temporaries->m_name + QLatin1Char('/') + m_name;
}

QString ProcessTemporary::pathThrough(QString* error) const
{
    if (m_name.isEmpty()) {
        if (error)
            *error = m_error;
        return QString();
    }
    handOut();
    const QString through = CheckedFolder::descriptorPath(m_temporaries->m_handle.get(), m_name);
    if (!through.isEmpty())
        return through;
    // Without paths through handles: the folder's own path, where nobody else can change the way.
    return m_temporaries->folder().pathThrough(m_temporaries->m_name + QLatin1Char('/') + m_name, error);
}

void ProcessTemporary::handOut() const
{
    if (m_handedOut)
        return;
    m_handedOut = true;
    struct stat status;
    if (::fstat(m_file.get(), &status) == 0 && (status.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR))
        m_temporaries->folder().giveAccess(m_file.get(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int ProcessTemporary::descriptor(Descriptor* reopened) const
{
    if (!m_handedOut)
        return m_file.get();
    *reopened = Descriptor(::openat(m_temporaries->m_handle.get(), QFile::encodeName(m_name).constData(),
                                    O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return reopened->get();
}

bool ProcessTemporary::write(const QByteArray& data, bool toDisk, QString* errorText)
{
    if (!m_file.isValid())
        return failWith(errorText, m_name.isEmpty() ? m_error : SystemErrorText::forCode(EBADF));
    if (m_written && (::ftruncate(m_file.get(), 0) != 0 || ::lseek(m_file.get(), 0, SEEK_SET) != 0))
        return failWith(errorText, SystemErrorText::forCode(errno));
    m_written = true;
    return writeDescriptor(m_file.get(), data, errorText) && checkSize(m_file.get(), data.size(), toDisk, errorText, &m_mode);
}

bool ProcessTemporary::syncToDisk(QString* errorText) const
{
    if (m_name.isEmpty())
        return failWith(errorText, m_error);
    Descriptor reopened;
    const int file = descriptor(&reopened);
    struct stat status;
    if (file < 0 || ::fstat(file, &status) != 0)
        return failWith(errorText, SystemErrorText::forCode(errno));
    return checkSize(file, qint64(status.st_size), true, errorText);
}

void ProcessTemporary::finish(QFileDevice::Permissions permissions, const QDateTime& modified)
{
    if (m_name.isEmpty())
        return;
    Descriptor reopened;
    const int file = descriptor(&reopened);
    if (file < 0)
        return;
    const mode_t wanted = modeOf(permissions);
    // The write's size check saw the file's mode, where nobody else wrote under its name.
    if (m_handedOut || (m_mode & 07777) != wanted) {
        m_temporaries->folder().giveAccess(file, permissions);
        m_mode = wanted;
    }
    if (!modified.isValid())
        return;
    const qint64 milliseconds = modified.toMSecsSinceEpoch();
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000}};
    if (::futimens(file, times) != 0)
        qDebug() << "Failed to modify last modified time!" << modified << SystemErrorText::forCode(errno);
}

bool ProcessTemporary::moveInto(const CheckedFolder& folder, const QString& name, bool replace, QString* errorText)
{
    if (m_name.isEmpty())
        return failWith(errorText, m_error);
    // Some file systems report a failed write only when the file is closed.
    if (m_file.isValid() && ::close(m_file.release()) != 0 && !m_handedOut)
        return failWith(errorText, SystemErrorText::forCode(errno));
    const int from = m_temporaries->m_handle.get();
    if (!replace) {
        if (!giveNewName(from, m_name, folder, name, errorText))
            return false;
    } else if (::renameat(from, QFile::encodeName(m_name).constData(), folder.handle(),
                          QFile::encodeName(name).constData())
               != 0) {
        return failWith(errorText, nameRefusal(folder.handle(), name, errno));
    }
    m_moved = true;
    return true;
}

bool giveNewName(int fromFolder, const QString& from, const CheckedFolder& folder, const QString& name,
                 QString* errorText)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(name);
    const int to = folder.handle();
    const QString taken = SystemErrorText::forCode(EEXIST);
    if (::renameat2(fromFolder, source.constData(), to, destination.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return failWith(errorText, taken);
    if (errno != EINVAL && errno != ENOSYS)
        return failWith(errorText, nameRefusal(to, name, errno));
    // A file system without that rename: a second name, which is never given over a taken
    // one, and the first name goes.
    if (::linkat(fromFolder, source.constData(), to, destination.constData(), 0) == 0) {
        ::unlinkat(fromFolder, source.constData(), 0);
        return true;
    }
    if (errno == EEXIST)
        return failWith(errorText, taken);
    // Nor second names (or a folder, which has none): the name is looked at first. A link that
    // leads nowhere holds it too.
    struct stat status;
    if (::fstatat(to, destination.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return failWith(errorText, taken);
    if (::renameat(fromFolder, source.constData(), to, destination.constData()) != 0)
        return failWith(errorText, nameRefusal(to, name, errno));
    return true;
}

bool mayReplace(const CheckedFolder& folder, const QString& name, QString* errorText,
                QFileDevice::Permissions* access)
{
    struct stat status;
    const bool file = ::fstatat(folder.handle(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                      && S_ISREG(status.st_mode);
    if (access)
        *access = file ? permissionsOf(status.st_mode) : folder.newFilePermissions();
    // A rename needs the right to write the folder only, and would pass over the owner's
    // choice. Root may write any file, so the owner's write permission is read from the file.
    if (!file
        || ((status.st_mode & S_IWUSR) && ::faccessat(folder.handle(), QFile::encodeName(name).constData(), W_OK, 0) == 0))
        return true;
    return failWith(errorText, QCoreApplication::translate("CheckedWrite",
                                                           "%1 is read-only, so nothing was written. To have it "
                                                           "written, make the file writable (in its properties in the "
                                                           "file manager).")
                                   .arg(QDir::toNativeSeparators(folder.path() + QLatin1Char('/') + name)));
}

namespace {

RuleRemoval removeIn(const CheckedFolder& folder, const QString& name, const Walk& walk)
{
    // Where even the folder is missing, nothing is left to remove.
    if (!folder.isOpen()) {
        if (folder.isMissing())
            return RuleRemoval::Removed;
        failWith(walk.errorText, folder.removalError());
        return RuleRemoval::Failed;
    }
    return removeAt(walk, folder.handle(), QFile::encodeName(name), folder.path() + QLatin1Char('/') + name,
                    QString(), false);
}

} // namespace

bool remove(const CheckedFolder& folder, const QString& name, QString* errorText, Removal removal)
{
    return removeIn(folder, name, {nullptr, removal == Removal::WithAllItHolds, errorText}) == RuleRemoval::Removed;
}

bool remove(const QString& path, QString* errorText, Removal removal)
{
    const QFileInfo entry(QFileInfo(path).absoluteFilePath());
    return remove(CheckedFolder::open(entry.absolutePath(), CheckedFolder::Make::No), entry.fileName(), errorText,
                  removal);
}

RuleRemoval remove(const CheckedFolder& folder, const QString& name, RemovalRule& rule, QString* errorText)
{
    return removeIn(folder, name, {&rule, true, errorText});
}

bool isTemporariesFolder(const QString& name)
{
    return temporariesFolderNames().contains(name);
}

bool isLeftByEndedWrite(const QString& name)
{
    const QMutexLocker locker(&temporariesMutex);
    return leftByEndedWrite(name, nullptr);
}

bool RemovalFolders::remove(const QString& path, QString* errorText)
{
    // Enough for the folders the files of one row of a list lie in, whichever comes first.
    constexpr size_t keptOpen = 8;
    const QFileInfo entry(QFileInfo(path).absoluteFilePath());
    const QString folder = entry.absolutePath();
    auto used = std::find_if(m_open.begin(), m_open.end(), [&](const auto& open) { return open.first == folder; });
    if (used == m_open.end()) {
        if (m_open.size() == keptOpen)
            m_open.erase(m_open.begin());
        m_open.emplace_back(folder, CheckedFolder::open(folder, CheckedFolder::Make::No));
        used = m_open.end() - 1;
    }
    std::rotate(used, used + 1, m_open.end());
    return CheckedWrite::remove(m_open.back().second, entry.fileName(), errorText);
}

namespace {

// Replaces the file `name` in the folder of `temporaries` as saveFile describes.
bool replaceIn(TemporariesFolder& temporaries, const QString& name, const QByteArray& data, QString* errorText,
               std::optional<QFileDevice::Permissions> permissions)
{
    const CheckedFolder& folder = temporaries.folder();
    // Unless told otherwise, the new file keeps the access of the one it replaces.
    QFileDevice::Permissions kept;
    if (!mayReplace(folder, name, errorText, &kept))
        return false;
    ProcessTemporary temporary(temporaries, QStringLiteral("saving"));
    if (!temporary.isValid())
        return failWith(errorText, temporary.errorString());
    if (!temporary.write(data, true, errorText))
        return false;
    temporary.finish(permissions.value_or(kept));
    if (!temporary.moveInto(folder, name, true, errorText))
        return false;
    // After the rename the new name itself must reach the disk, or a crash can bring the old file
    // back. Best effort: a folder that cannot be synced changes nothing written.
    ::fsync(folder.handle());
    return true;
}

} // namespace

bool saveFile(const QString& path, const QByteArray& data, QString* errorText,
              std::optional<QFileDevice::Permissions> permissions)
{
    Place place;
    if (!placeOf(path, &place, errorText))
        return false;
    TemporariesFolder temporaries(place.folder);
    return replaceIn(temporaries, place.name, data, errorText, permissions);
}

bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText,
                 std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo info(QFileInfo(path).absoluteFilePath());
    const CheckedFolder folder = CheckedFolder::open(info.absolutePath(), CheckedFolder::Make::No);
    if (!folder.isOpen())
        return failWith(errorText, folder.error());
    TemporariesFolder temporaries(folder);
    return saveNewFile(temporaries, info.fileName(), data, errorText, permissions);
}

bool saveNewFile(TemporariesFolder& temporaries, const QString& name, const QByteArray& data, QString* errorText,
                 std::optional<QFileDevice::Permissions> permissions)
{
    ProcessTemporary temporary(temporaries, QStringLiteral("new"));
    if (!temporary.isValid())
        return failWith(errorText, temporary.errorString());
    // A full disk that the write-back meets later must not leave a short file under
    // the final name: the size is checked while the temporary name still holds it.
    if (!temporary.write(data, false, errorText))
        return false;
    // A temporary file is private to its owner; the finished one gets its permissions
    // before it takes its name, so it is never readable by more than it should be.
    temporary.finish(permissions ? *permissions : temporaries.folder().newFilePermissions());
    return temporary.moveInto(temporaries.folder(), name, false, errorText);
}

bool readWhole(QFileDevice& source, QByteArray* data, QString* errorText)
{
    data->clear();
    const qint64 expected = source.size() - source.pos();
    if (expected < 0 || expected >= std::numeric_limits<int>::max())
        return failWith(errorText, QCoreApplication::translate("CheckedWrite", "the file is too large to be read at once"));
    data->reserve(int(expected));
    char block[65536];
    for (;;) {
        const qint64 got = source.read(block, sizeof block);
        if (got == 0)
            break;
        if (got < 0 || data->size() + got > expected) {
            data->clear();
            return failWith(errorText, got < 0 ? source.errorString()
                                               : QCoreApplication::translate("CheckedWrite", "the file grew while it was read"));
        }
        data->append(block, int(got));
    }
    if (data->size() == expected)
        return true;
    const int read = data->size();
    data->clear();
    return failWith(errorText, QCoreApplication::translate("CheckedWrite", "only %1 of %2 bytes could be read")
                                   .arg(read)
                                   .arg(expected));
}

bool copyToNewFile(QFile& source, const QString& target, QString* errorText,
                   std::optional<QFileDevice::Permissions> permissions)
{
    if (!source.isOpen() && !source.open(QIODevice::ReadOnly))
        return failWith(errorText, source.errorString());
    QByteArray data;
    return readWhole(source, &data, errorText) && saveNewFile(target, data, errorText, permissions);
}

RunFolders::Folder::Folder(CheckedFolder opened)
    : folder(std::move(opened))
    , temporaries(folder)
{
}

RunFolders::Folder* RunFolders::open(const QString& path, CheckedFolder::Make make, QString* errorText,
                                     CheckedFolder::Purpose purpose, bool* refused)
{
    if (refused)
        *refused = false;
    const QPair<QString, int> key(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), int(purpose));
    const auto known = m_folders.find(key);
    if (known != m_folders.end())
        return known->second.get();
    CheckedFolder opened = CheckedFolder::open(key.first, make, purpose);
    if (!opened.isOpen()) {
        if (refused)
            *refused = opened.isRefused();
        failWith(errorText, opened.error());
        return nullptr;
    }
    return m_folders.emplace(key, std::make_unique<Folder>(std::move(opened))).first->second.get();
}

RunFolders::Folder* RunFolders::place(const QString& given, CheckedFolder::Make make, QString* name,
                                      QString* errorText, bool* forTheUser)
{
    Folder* found = nullptr;
    const auto openHere = [&](const QString& folder, CheckedFolder::Make make, CheckedFolder::Purpose purpose,
                              bool* refused) -> const CheckedFolder* {
        found = open(folder, make, errorText, purpose, refused);
        return found ? &found->folder : nullptr;
    };
    return land(given, make, openHere, name, nullptr, errorText, forTheUser) ? found : nullptr;
}

} // namespace CheckedWrite
