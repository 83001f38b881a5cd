#include "checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QVector>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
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

namespace {

// The most links one chain may hold, as the system counts them (MAXSYMLINKS).
constexpr int maximumLinks = 40;

bool failWith(QString* errorText, const QString& reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

// A file about clients is written only where no other user may change the folders that hold
// it (see DataFolder::unsafeForClientData); the sentence for the user when it may not be.
// Nothing is made before this is asked, not even the temporary file beside the target.
QString unsafeFolderOf(const QString& target)
{
    return DataFolder::unsafeWhereClientDataGoes(QFileInfo(target).absolutePath());
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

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
            return failWith(errorText, systemError(written < 0 ? errno : ENOSPC));
        rest += written;
        left -= written;
    }
    return true;
}

bool checkSize(int descriptor, qint64 expectedSize, QString* errorText)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return failWith(errorText, systemError(errno));
    if (qint64(status.st_size) != expectedSize)
        return failWith(errorText, QStringLiteral("only %1 of %2 bytes were written").arg(status.st_size).arg(expectedSize));
    return true;
}

// Some file systems report a full disk only when the data leaves the cache, and a
// short file is the only trace of it: the data must be on the disk, whole, before
// it may take the place of anything.
bool syncAndCheckSize(int descriptor, qint64 expectedSize, QString* errorText)
{
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR)
            return failWith(errorText, systemError(errno));
    }
    return checkSize(descriptor, expectedSize, errorText);
}

// After a rename the new name itself must reach the disk, or a crash can bring the
// old file back. Best effort: a folder that cannot be synced changes nothing written.
void syncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// Whether path carries the attribute that keeps everyone, root as well, from changing it.
bool isImmutable(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    int flags = 0;
    const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    return known && (flags & FS_IMMUTABLE_FL);
}

bool sameValue(const QVariant& written, const QVariant& read)
{
    // INI text brings numbers and flags back as text and an empty list as nothing.
    return written == read
        || (written.toString() == read.toString() && written.toStringList() == read.toStringList());
}

// What the settings file at path holds now; a missing file holds nothing. QSettings keeps
// what it parsed per file name and would answer from memory: a copy under a name of its
// own, a temporary file of the settings file at settingsPath, is read from what the disk
// holds. The reason, for the log, tells a file that cannot be read from a copy that cannot
// be written (a full disk).
bool readValues(const QString& path, const QString& settingsPath, QMap<QString, QVariant>* values,
                QString* errorText = nullptr)
{
    values->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    QByteArray content;
    QString reason;
    if (!file.open(QIODevice::ReadOnly) || !readWhole(file, &content, &reason))
        return failWith(errorText, QStringLiteral("the settings file could not be read: ")
                                       + (reason.isEmpty() ? file.errorString() : reason));
    const ProcessTemporary copy(settingsPath, QStringLiteral("check"));
    if (!copy.write(content, false, &reason))
        return failWith(errorText, QStringLiteral("the copy of the settings file to read them from could not be "
                                                  "written: ") + reason);
    const QSettings read(copy.fileName(), QSettings::IniFormat);
    if (read.status() != QSettings::NoError)
        return failWith(errorText,
                        QStringLiteral("the settings file could not be read: it is not in the settings format"));
    const QStringList keys = read.allKeys();
    for (const QString& key : keys)
        values->insert(key, read.value(key));
    return true;
}

bool holdsAllValues(const QSettings& written, const QString& path, const QString& settingsPath)
{
    QMap<QString, QVariant> read;
    if (!QFileInfo::exists(path) || !readValues(path, settingsPath, &read))
        return false;
    QStringList writtenKeys = written.allKeys();
    writtenKeys.sort();
    if (writtenKeys != read.keys())
        return false;
    for (const QString& key : qAsConst(writtenKeys)) {
        if (!sameValue(written.value(key), read.value(key)))
            return false;
    }
    return true;
}

// Lets one commit at a time read, merge and write a settings file, across threads and
// programs; the kernel hands the lock to the waiting commits in turn. The lock is taken on a
// small file of its own, opened for writing: where the lock is emulated by record locks (a
// home on NFS), only such a file can be locked.
class CommitLock
{
public:
    explicit CommitLock(const QString& lockFile)
        : m_descriptor(::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                              S_IRUSR | S_IWUSR))
    {
        if (m_descriptor < 0) {
            fail(lockFile, errno);
            return;
        }
        while (::flock(m_descriptor, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            fail(lockFile, errno);
            ::close(m_descriptor);
            m_descriptor = -1;
            return;
        }
    }
    ~CommitLock()
    {
        // Closing the descriptor gives up the lock.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;

    bool isLocked() const { return m_descriptor >= 0; }
    QString error() const { return m_error; }
    // What is wrong with the lock file, for the user; empty when the file is missing, and
    // its folder is in the way rather than the file.
    QString obstacle() const { return m_obstacle; }

private:
    void fail(const QString& lockFile, int code)
    {
        m_error = lockFile + QStringLiteral(": ") + systemError(code);
        struct stat status;
        if (::lstat(QFile::encodeName(lockFile).constData(), &status) != 0)
            return;
        // Links are never followed here: the lock must be the file beside the settings.
        const char* const link = QT_TRANSLATE_NOOP("CheckedWrite",
                                                   "The settings could not be saved: the file\n%1\nwhich is locked "
                                                   "while the settings are saved, is a link.\n\nNothing was written. "
                                                   "Remove the link, and the program makes the file anew.");
        const char* const folder = QT_TRANSLATE_NOOP("CheckedWrite",
                                                     "The settings could not be saved: the file\n%1\nwhich is "
                                                     "locked while the settings are saved, is a folder.\n\nNothing "
                                                     "was written. Remove the folder, and the program makes the file "
                                                     "anew.");
        const char* const access = QT_TRANSLATE_NOOP("CheckedWrite",
                                                     "The settings could not be saved: the file\n%1\nwhich is "
                                                     "locked while the settings are saved, may not be read and "
                                                     "written by you.\n\nNothing was written. Give yourself the "
                                                     "right to read and write it, or remove it.");
        const char* const immutable = QT_TRANSLATE_NOOP(
            "CheckedWrite",
            "The settings could not be saved: the file\n%1\nwhich is locked while the settings are saved, is "
            "marked unchangeable (immutable): nobody may write, rename or remove it, not even its owner.\n\n"
            "Nothing was written. The mark can be cleared by an administrator, with the command\nchattr -i \"%1\"");
        const char* const other = QT_TRANSLATE_NOOP("CheckedWrite",
                                                    "The settings could not be saved: the file\n%1\nwhich is locked "
                                                    "while the settings are saved, cannot be used (%2).\n\nNothing "
                                                    "was written.");
        const char* sentence = other;
        if (S_ISLNK(status.st_mode))
            sentence = link;
        else if (S_ISDIR(status.st_mode))
            sentence = folder;
        else if (isImmutable(lockFile))
            sentence = immutable;
        else if (code == EACCES || code == EPERM)
            sentence = access;
        m_obstacle = QCoreApplication::translate("CheckedWrite", sentence).arg(QDir::toNativeSeparators(lockFile));
        if (sentence == other)
            m_obstacle = m_obstacle.arg(systemError(code));
    }

    int m_descriptor;
    QString m_error;
    QString m_obstacle;
};

} // namespace

QString writeTarget(const QString& path, QString* errorText)
{
    if (!QFileInfo(path).isSymLink())
        return path;
    // Followed hop by hop: the system's own resolution answers a circle or a folder it may
    // not read with the link itself, and a write would then replace the link by a file.
    const auto refuse = [&path, errorText](const char* sentence) {
        failWith(errorText, QCoreApplication::translate("CheckedWrite", sentence).arg(QDir::toNativeSeparators(path)));
        return QString();
    };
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
    const auto refuseFor = [&](int code) {
        if (code == ENOENT || code == ENOTDIR)
            return refuse(dangling);
        if (code == ELOOP)
            return refuse(circle);
        return refuse(unreadable);
    };
    QString current = QFileInfo(path).absoluteFilePath();
    for (int links = 0;; ++links) {
        // The folder is resolved on the disk, so that a ".." in the next link starts where
        // the system would start it.
        const QFileInfo hopInfo(current);
        char* folder = ::realpath(QFile::encodeName(hopInfo.path()).constData(), nullptr);
        if (!folder)
            return refuseFor(errno);
        current = QFile::decodeName(folder) + QLatin1Char('/') + hopInfo.fileName();
        std::free(folder);
        const QByteArray encoded = QFile::encodeName(current);
        struct stat status;
        if (::lstat(encoded.constData(), &status) != 0)
            return refuseFor(errno);
        if (!S_ISLNK(status.st_mode))
            return current;
        // A chain longer than the system follows in one path is taken for a circle, as the system takes it.
        if (links == maximumLinks)
            return refuse(circle);
        QByteArray next(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(encoded.constData(), next.data(), size_t(next.size()));
        if (length < 0)
            return refuseFor(errno);
        next.truncate(int(length));
        const QString hopTarget = QFile::decodeName(next);
        current = QDir::isAbsolutePath(hopTarget) ? hopTarget : QFileInfo(current).path() + QLatin1Char('/') + hopTarget;
    }
}

bool saveFile(const QString& givenPath, const QByteArray& data, QString* errorText,
              std::optional<QFileDevice::Permissions> permissions)
{
    const QString path = writeTarget(givenPath, errorText);
    if (path.isEmpty())
        return false;
    const QString unsafe = unsafeFolderOf(path);
    if (!unsafe.isEmpty())
        return failWith(errorText, unsafe);
    const ProcessTemporary temporary(path, QStringLiteral("saving"));
    if (temporary.fileName().isEmpty())
        return failWith(errorText, temporary.errorString());
    if (!temporary.write(data, true, errorText))
        return false;
    // Unless told otherwise, the new file keeps the access of the one it replaces.
    if (!permissions)
        permissions = QFileInfo::exists(path) ? QFile::permissions(path) : newFilePermissions(path);
    QFile::setPermissions(temporary.fileName(), *permissions);
    if (!replaceFile(temporary.fileName(), path, errorText))
        return false;
    syncFolderOf(path);
    return true;
}

namespace {

// Gives the finished file `from` the name `to` where no file or link holds that name yet.
bool moveToFreeName(const QString& from, const QString& to, QString* errorText)
{
    const QString taken = QStringLiteral("the file exists already");
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return failWith(errorText, taken);
    if (errno != EINVAL && errno != ENOSYS)
        return failWith(errorText, systemError(errno));
    // A file system without that rename: a second name, which is never given over a taken
    // one, and the first name goes.
    if (::link(source.constData(), destination.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    if (errno == EEXIST)
        return failWith(errorText, taken);
    // Nor second names: the name is looked at first. A link that leads nowhere holds it too.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return failWith(errorText, taken);
    if (std::rename(source.constData(), destination.constData()) != 0)
        return failWith(errorText, systemError(errno));
    return true;
}

} // namespace

QFileDevice::Permissions newFilePermissions(const QString& path)
{
    if (DataFolder::isInside(path))
        return privatePermissions;
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText,
                 std::optional<QFileDevice::Permissions> permissions)
{
    const QString unsafe = unsafeFolderOf(path);
    if (!unsafe.isEmpty())
        return failWith(errorText, unsafe);
    const ProcessTemporary temporary(path, QStringLiteral("new"));
    if (temporary.fileName().isEmpty())
        return failWith(errorText, temporary.errorString());
    // A full disk that the write-back meets later must not leave a short file under
    // the final name: the size is checked while the temporary name still holds it.
    if (!temporary.write(data, false, errorText))
        return false;
    // A temporary file is private to its owner; the finished one gets its permissions
    // before it takes its name, so it is never readable by more than it should be.
    QFile::setPermissions(temporary.fileName(), permissions ? *permissions : newFilePermissions(path));
    return moveToFreeName(temporary.fileName(), path, errorText);
}

bool mayReplace(const QString& path, QString* errorText)
{
    // A rename needs the right to write the folder only, and would pass over the owner's
    // choice. Root may write any file, so the owner's write permission is read from the file.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    if ((status.st_mode & S_IWUSR) && ::access(encoded.constData(), W_OK) == 0)
        return true;
    return failWith(errorText, QCoreApplication::translate("CheckedWrite",
                                                           "%1 is read-only. Nothing was written; allow yourself to "
                                                           "write the file, or save it elsewhere.")
                                   .arg(QDir::toNativeSeparators(path)));
}

bool replaceFile(const QString& from, const QString& to, QString* errorText)
{
    return mayReplace(to, errorText) && moveIntoPlace(from, to, errorText);
}

bool moveIntoPlace(const QString& from, const QString& to, QString* errorText)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return failWith(errorText, systemError(errno));
}

bool readWhole(QFileDevice& source, QByteArray* data, QString* errorText)
{
    data->clear();
    const qint64 expected = source.size() - source.pos();
    if (expected < 0 || expected >= std::numeric_limits<int>::max())
        return failWith(errorText, QStringLiteral("the file is too large to be read at once"));
    data->reserve(int(expected));
    char block[65536];
    for (;;) {
        const qint64 got = source.read(block, sizeof block);
        if (got == 0)
            break;
        if (got < 0 || data->size() + got > expected) {
            data->clear();
            return failWith(errorText, got < 0 ? source.errorString()
                                               : QStringLiteral("the file grew while it was read"));
        }
        data->append(block, int(got));
    }
    if (data->size() == expected)
        return true;
    const int read = data->size();
    data->clear();
    return failWith(errorText, QStringLiteral("only %1 of %2 bytes could be read").arg(read).arg(expected));
}

bool copyToNewFile(QFile& source, const QString& target, QString* errorText,
                   std::optional<QFileDevice::Permissions> permissions)
{
    if (!source.isOpen() && !source.open(QIODevice::ReadOnly))
        return failWith(errorText, source.errorString());
    QByteArray data;
    return readWhole(source, &data, errorText) && saveNewFile(target, data, errorText, permissions);
}

namespace {

// The folder of the program's own beside the files it writes, for their temporary files.
const QString temporariesFolderName = QStringLiteral(".kelv-temp");
// What fills in for the "XXXXXX" of a temporary file's name.
constexpr int randomCharacters = 6;

// A folder as the system knows it: one folder reached by two paths (through a linked folder)
// is the same.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
};

FolderIdentity identityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

// A temporary file of this process that a ProcessTemporary still holds: its name in its folder.
struct LiveTemporary
{
    FolderIdentity folder;
    QString name;
    bool operator==(const LiveTemporary& other) const { return folder == other.folder && name == other.name; }
};

// The temporary files of this process that a ProcessTemporary still holds. A name is taken
// and entered, and a folder made or removed, one at a time: a cleanup that lists a folder
// never takes a new file for a leftover, and a folder is never removed under a file being
// made in it.
QMutex temporariesMutex;
QVector<LiveTemporary> liveTemporaries;

// Whether the entry `name` in the folder is a live temporary file or named after one. Under
// temporariesMutex.
bool isLiveHere(const FolderIdentity& folder, const QString& name)
{
    for (const LiveTemporary& live : qAsConst(liveTemporaries)) {
        // Files named after a temporary file continue its name.
        if (live.folder == folder && name.startsWith(live.name))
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

// Whether the entry, as lstat or fstat found it, is a folder of this user's, not a link to one.
bool isOwnFolder(const struct stat& status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

// The names in folder, without "." and "..", and in `identity` (when given) the folder they
// were listed from. Nothing is opened but the folder.
QStringList entriesOf(const QString& folder, FolderIdentity* identity = nullptr)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    struct stat status;
    if (identity && ::fstat(::dirfd(dir), &status) == 0)
        *identity = identityOf(status);
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(dir);
    return names;
}

// Removes the entry at path unless it is a folder; a pipe or a device is removed, never opened.
void removeEntry(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return;
    if (::unlink(encoded.constData()) != 0 && errno != ENOENT)
        qWarning() << "A leftover of an ended write could not be removed:" << path << systemError(errno);
}

// Removes from the temporaries folder what writers left that are no more: files whose names
// begin as ProcessTemporary names them, with the number of a process that has ended, or of
// this one where no ProcessTemporary holds them any longer. Under temporariesMutex.
void removeEndedTemporaries(const QString& folder)
{
    static const QRegularExpression shape(QStringLiteral("^[a-z]+\\.([1-9][0-9]{0,%1})\\.[A-Za-z0-9]{%2}")
                                              .arg(std::numeric_limits<pid_t>::digits10)
                                              .arg(randomCharacters));
    FolderIdentity identity;
    const QStringList names = entriesOf(folder, &identity);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = shape.match(name);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == qint64(::getpid()) ? isLiveHere(identity, name) : !hasEnded(pid))
            continue;
        removeEntry(folder + QLatin1Char('/') + name);
    }
}

} // namespace

QString ProcessTemporary::folderFor(const QString& target)
{
    const QString shared = QFileInfo(target).absolutePath() + QLatin1Char('/') + temporariesFolderName;
    struct stat status;
    if (::lstat(QFile::encodeName(shared).constData(), &status) != 0 || isOwnFolder(status))
        return shared;
    return shared + QLatin1Char('-') + QString::number(::geteuid());
}

ProcessTemporary::ProcessTemporary(const QString& target, const QString& tag)
    : m_folder(folderFor(target))
    , m_template(m_folder + QLatin1Char('/') + tag + QLatin1Char('.') + QString::number(::getpid()) + QLatin1Char('.')
                 + QString(randomCharacters, QLatin1Char('X')))
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const QByteArray folder = QFile::encodeName(m_folder);
    const QMutexLocker locker(&temporariesMutex);
    // Another program may remove the folder once it is empty, between its making and the file's:
    // it is made anew.
    for (int attempt = 0; attempt < 10 && m_fileName.isEmpty(); ++attempt) {
        if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            m_error = systemError(errno);
            return;
        }
        // The file is made in the very folder looked at here, and kept as live under its identity.
        const int directory = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (directory < 0 && errno == ENOENT) {
            m_error = systemError(errno);
            continue;
        }
        struct stat status;
        const bool own = directory >= 0 && ::fstat(directory, &status) == 0 && isOwnFolder(status);
        if (!own) {
            if (directory >= 0)
                ::close(directory);
            m_error = QStringLiteral("%1 is no folder of this user's").arg(m_folder);
            return;
        }
        const FolderIdentity identity = identityOf(status);
        ::chmod(folder.constData(), S_IRWXU);
        removeEndedTemporaries(m_folder);
        for (int tries = 0; tries < 100 && m_fileName.isEmpty(); ++tries) {
            QString name = m_template.mid(m_folder.size() + 1);
            for (int i = name.size() - randomCharacters; i < name.size(); ++i)
                name[i] = alphabet.at(int(QRandomGenerator::global()->bounded(uint(alphabet.size()))));
            if (isLiveHere(identity, name))
                continue;
            const int descriptor = ::openat(directory, QFile::encodeName(name).constData(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (descriptor >= 0) {
                ::close(descriptor);
                m_fileName = m_folder + QLatin1Char('/') + name;
                liveTemporaries.append({identity, name});
                m_folderDevice = identity.device;
                m_folderInode = identity.inode;
            } else if (errno != EEXIST) {
                m_error = systemError(errno);
                if (errno != ENOENT) {
                    ::close(directory);
                    return;
                }
                break;
            }
        }
        ::close(directory);
    }
    if (m_fileName.isEmpty()) {
        if (m_error.isEmpty())
            m_error = systemError(EEXIST);
        return;
    }
    m_error.clear();
}

ProcessTemporary::~ProcessTemporary()
{
    if (m_fileName.isEmpty())
        return;
    const QMutexLocker locker(&temporariesMutex);
    const QString name = QFileInfo(m_fileName).fileName();
    liveTemporaries.removeOne({{dev_t(m_folderDevice), ino_t(m_folderInode)}, name});
    for (const QString& entry : entriesOf(m_folder)) {
        if (entry.startsWith(name))
            removeEntry(m_folder + QLatin1Char('/') + entry);
    }
    // Only an empty folder is removed: what other writers still hold, or left, keeps it.
    ::rmdir(QFile::encodeName(m_folder).constData());
}

bool ProcessTemporary::write(const QByteArray& data, bool toDisk, QString* errorText) const
{
    if (m_fileName.isEmpty())
        return failWith(errorText, m_error);
    const int descriptor =
        ::open(QFile::encodeName(m_fileName).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return failWith(errorText, systemError(errno));
    bool ok = writeDescriptor(descriptor, data, errorText)
              && (toDisk ? syncAndCheckSize(descriptor, data.size(), errorText)
                         : checkSize(descriptor, data.size(), errorText));
    // Some file systems report a failed write only when the file is closed.
    if (::close(descriptor) != 0 && ok)
        ok = failWith(errorText, systemError(errno));
    return ok;
}

namespace {

// Where a settings file is written (see writeTarget), its folder made; a refused link is
// named in `obstacle`, and its own path stands in for it.
QString settingsTarget(const QString& path, QString* obstacle)
{
    QString target = writeTarget(path, obstacle);
    if (target.isEmpty())
        target = path;
    // The settings hold the account keys, and their folder the register of clients.
    ClientFolder::makeFolder(QFileInfo(target).path());
    return target;
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : m_path(settingsTarget(path, &m_obstacle))
{
    // A name of this write's own: another writer's temporary file is never touched. None is
    // made in a folder another user may change.
    if (unsafeFolderOf(m_path).isEmpty()) {
        m_temporary.emplace(m_path, QStringLiteral("settings"));
        m_temporaryPath = m_temporary->fileName();
        if (m_temporaryPath.isEmpty())
            m_refusal = m_temporary->errorString();
    } else if (m_obstacle.isEmpty()) {
        m_obstacle = unsafeFolderOf(m_path);
    }
    // Without a temporary file the values are held in memory only: QSettings writes nothing
    // under an empty name.
    m_settings = new QSettings(m_temporaryPath, QSettings::IniFormat);
    const QSettings current(m_path, QSettings::IniFormat);
    const QStringList keys = current.allKeys();
    for (const QString& key : keys) {
        const QVariant value = current.value(key);
        m_read.insert(key, value);
        m_settings->setValue(key, value);
    }
}

SettingsFile::~SettingsFile()
{
    delete m_settings;
}

QString SettingsFile::lockFile(const QString& path)
{
    // Hidden and without a suffix any list looks for: it is no file of the user's.
    return QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName()
           + QStringLiteral(".lock");
}

QSettings& SettingsFile::settings()
{
    return *m_settings;
}

bool SettingsFile::commit(QString* errorText)
{
    if (!m_obstacle.isEmpty())
        return failWith(errorText, m_obstacle);
    if (!m_refusal.isEmpty())
        return failWith(errorText, m_refusal);
    const CommitLock lock(lockFile(m_path));
    if (!lock.isLocked()) {
        m_obstacle = lock.obstacle();
        return failWith(errorText, QStringLiteral("the settings file could not be locked: ") + lock.error());
    }
    if (!mayReplace(m_path)) {
        m_obstacle = QCoreApplication::translate("CheckedWrite",
                                                 "The settings could not be saved: the file\n%1\nis read-only.\n\n"
                                                 "Nothing was written. Make it writable for yourself to save the "
                                                 "settings.")
                         .arg(QDir::toNativeSeparators(m_path));
        return failWith(errorText, m_obstacle);
    }
    // What the file holds now, with this writer's changes on top: a key another writer
    // added since this one read the file stays.
    QMap<QString, QVariant> merged;
    QString reason;
    if (!readValues(m_path, m_path, &merged, &reason))
        return failWith(errorText, reason);
    const QStringList keys = m_settings->allKeys();
    for (const QString& key : keys) {
        const QVariant value = m_settings->value(key);
        const auto read = m_read.constFind(key);
        if (read == m_read.cend() || read.value() != value)
            merged.insert(key, value);
    }
    const QSet<QString> kept(keys.cbegin(), keys.cend());
    for (auto read = m_read.cbegin(); read != m_read.cend(); ++read) {
        if (!kept.contains(read.key()))
            merged.remove(read.key());
    }
    m_settings->clear();
    for (auto value = merged.cbegin(); value != merged.cend(); ++value)
        m_settings->setValue(value.key(), value.value());

    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return failWith(errorText, QStringLiteral("the settings could not be written"));
    // QSettings reports success when its buffered write hit a full disk, leaving a
    // short or empty file: what came out is read back and must hold every value.
    if (!holdsAllValues(*m_settings, m_temporaryPath, m_path))
        return failWith(errorText, QStringLiteral("the settings file came out incomplete"));
    const int descriptor = ::open(QFile::encodeName(m_temporaryPath).constData(), O_RDONLY);
    if (descriptor < 0)
        return failWith(errorText, systemError(errno));
    const bool onDisk = syncAndCheckSize(descriptor, QFileInfo(m_temporaryPath).size(), &reason);
    ::close(descriptor);
    if (!onDisk)
        return failWith(errorText, reason);
    // The file holds the account and publishing keys: it is the owner's alone.
    if (!QFile::setPermissions(m_temporaryPath, privatePermissions))
        return failWith(errorText, QStringLiteral("the settings file could not be made private"));
    if (!replaceFile(m_temporaryPath, m_path, &reason))
        return failWith(errorText, reason);
    syncFolderOf(m_path);
    return true;
}

} // namespace CheckedWrite
