#include "settingsfile.h"

#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CheckedWrite {

namespace {

// Whether the entry `name` of the folder carries the attribute that keeps everyone, root as
// well, from changing it.
bool isImmutable(int folder, const QString& name)
{
    const Descriptor file(::openat(folder, QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (!file.isValid())
        return false;
    int flags = 0;
    return ::ioctl(file.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
}

// Where a write into the settings' folder was refused because the folder is read-only (by its
// owner's write permission, which binds root too, or by the user's access), a sentence for the
// user that says what helps; empty where that is not the cause.
QString readOnlyFolder(const CheckedFolder& folder)
{
    struct stat status;
    if (!folder.isOpen() || ::fstat(folder.handle(), &status) != 0)
        return QString();
    if ((status.st_mode & S_IWUSR)
        && (::faccessat(folder.handle(), ".", W_OK, 0) == 0 || (errno != EACCES && errno != EPERM)))
        return QString();
    return QCoreApplication::translate("CheckedWrite",
                                       "The settings could not be saved: the folder\n%1\nis read-only.\n\nNothing "
                                       "was written. To save the settings, make the folder writable (in its "
                                       "properties in the file manager).")
        .arg(QDir::toNativeSeparators(folder.path()));
}

bool sameValue(const QVariant& written, const QVariant& read)
{
    // INI text brings numbers and flags back as text and an empty list as nothing.
    return written == read
        || (written.toString() == read.toString() && written.toStringList() == read.toStringList());
}

// What the settings file `file` holds now; a missing file holds nothing. QSettings keeps what
// it parsed per file name and would answer from memory: a copy under a name of its own, in the
// folder for temporaries, is read from what the disk holds.
bool readValues(const QString& path, TemporariesFolder& temporaries, QMap<QString, QVariant>* values,
                QString* errorText = nullptr)
{
    values->clear();
    QFile file(path);
    if (!file.exists())
        return true;
    QByteArray content;
    QString reason;
    if (!file.open(QIODevice::ReadOnly) || !readWhole(file, &content, &reason))
        return failWith(errorText, QCoreApplication::translate("CheckedWrite", "the settings file could not be read: %1")
                                       .arg(reason.isEmpty() ? SystemErrorText::translated(file.errorString()) : reason));
    ProcessTemporary copy(temporaries, QStringLiteral("check"));
    if (!copy.write(content, false, &reason))
        return failWith(errorText, reason);
    const QString copyPath = copy.pathThrough(&reason);
    if (copyPath.isEmpty())
        return failWith(errorText, reason);
    const QSettings read(copyPath, QSettings::IniFormat);
    if (read.status() != QSettings::NoError)
        return failWith(errorText, QCoreApplication::translate("CheckedWrite", "the settings file is damaged: it is "
                                                                               "not in the settings format"));
    const QStringList keys = read.allKeys();
    for (const QString& key : keys)
        values->insert(key, read.value(key));
    return true;
}

bool holdsAllValues(const QSettings& written, const QString& path, TemporariesFolder& temporaries)
{
    QMap<QString, QVariant> read;
    if (!QFileInfo::exists(path) || !readValues(path, temporaries, &read))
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
// small file of its own beside the settings, opened for writing through the folder's handle:
// where the lock is emulated by record locks (a home on NFS), only such a file can be locked.
class CommitLock
{
public:
    CommitLock(const CheckedFolder& folder, const QString& name)
    {
        const QByteArray entry = QFile::encodeName(name);
        m_descriptor.reset(::openat(folder.handle(), entry.constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
        if (m_descriptor.isValid()) {
            // A creation mask may have taken the owner's right to write it, which the next commit needs.
            folder.giveAccess(m_descriptor.get(), privatePermissions);
        } else if (errno == EEXIST) {
            m_descriptor.reset(::openat(folder.handle(), entry.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        }
        // The lock goes with the descriptor.
        int code = m_descriptor.isValid() ? 0 : errno;
        while (code == 0 && ::flock(m_descriptor.get(), LOCK_EX) != 0)
            code = errno == EINTR ? 0 : errno;
        if (code != 0) {
            fail(folder.handle(), name, folder.path() + QLatin1Char('/') + name, code);
            m_descriptor.reset();
        }
    }

    bool isLocked() const { return m_descriptor.isValid(); }
    QString error() const { return m_error; }
    // What is wrong with the lock file, for the user; empty when the file is missing, and
    // its folder is in the way rather than the file.
    QString obstacle() const { return m_obstacle; }

private:
    void fail(int settingsFolder, const QString& name, const QString& lockFile, int code)
    {
        m_error = lockFile + QStringLiteral(": ") + SystemErrorText::forCode(code);
        struct stat status;
        if (::fstatat(settingsFolder, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        // Links are never followed here: the lock must be the file beside the settings.
        const char* const notAFile = QT_TRANSLATE_NOOP("CheckedWrite",
                                                       "The settings could not be saved: the file\n%1\nwhich is "
                                                       "locked while the settings are saved, is a link or a folder."
                                                       "\n\nNothing was written. Remove it, and the program makes "
                                                       "the file anew.");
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
        if (S_ISLNK(status.st_mode) || S_ISDIR(status.st_mode))
            sentence = notAFile;
        else if (isImmutable(settingsFolder, name))
            sentence = immutable;
        else if (code == EACCES || code == EPERM)
            sentence = access;
        m_obstacle = QCoreApplication::translate("CheckedWrite", sentence).arg(QDir::toNativeSeparators(lockFile));
        if (sentence == other)
            m_obstacle = m_obstacle.arg(SystemErrorText::forCode(code));
    }

    Descriptor m_descriptor;
    QString m_error;
    QString m_obstacle;
};

} // namespace

SettingsFile::SettingsFile(const QString& path)
{
    // The settings hold the account keys, and their folder the register of clients: the folder
    // is made as the program makes folders for client data, and a link that leads nowhere or a
    // folder of another user's is the user's to clear.
    QString reason;
    bool forTheUser = false;
    QString readFrom = path;
    if (placeOf(path, &m_place, &reason, CheckedFolder::Make::IfMissing, &forTheUser)) {
        // Read by its own path: QSettings keeps what it parsed per path, and a path through a
        // handle's number may name another folder later.
        readFrom = m_place.path;
        // A name of this write's own: another writer's temporary file is never touched.
        m_temporaries = std::make_unique<TemporariesFolder>(m_place.folder);
        m_temporary = std::make_unique<ProcessTemporary>(*m_temporaries, QStringLiteral("settings"));
        if (!m_temporary->isValid()) {
            m_obstacle = readOnlyFolder(m_place.folder);
            if (m_obstacle.isEmpty())
                m_refusal = m_temporary->errorString();
        } else if ((m_temporaryPath = m_temporary->pathThrough(&reason)).isEmpty()) {
            m_obstacle = reason;
        }
    } else if (forTheUser) {
        m_obstacle = reason;
    } else {
        m_refusal = reason;
    }
    // Without a temporary file the values are held in memory only: QSettings writes nothing
    // under an empty name.
    m_settings = new QSettings(m_temporaryPath, QSettings::IniFormat);
    const QSettings current(readFrom, QSettings::IniFormat);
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

QString SettingsFile::lockName(const QString& name)
{
    // Hidden and without a suffix any list looks for: it is no file of the user's.
    return QLatin1Char('.') + name + QStringLiteral(".lock");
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
    const CommitLock lock(m_place.folder, lockName(m_place.name));
    if (!lock.isLocked()) {
        m_obstacle = lock.obstacle().isEmpty() ? readOnlyFolder(m_place.folder) : lock.obstacle();
        return failWith(errorText,
                        QCoreApplication::translate("CheckedWrite", "the settings file could not be locked: %1")
                            .arg(lock.error()));
    }
    if (!mayReplace(m_place.folder, m_place.name)) {
        m_obstacle = QCoreApplication::translate("CheckedWrite",
                                                 "The settings could not be saved: the file\n%1\nis read-only.\n\n"
                                                 "Nothing was written. Make it writable for yourself to save the "
                                                 "settings.")
                         .arg(QDir::toNativeSeparators(m_place.path));
        return failWith(errorText, m_obstacle);
    }
    // What the file holds now, with this writer's changes on top: a key another writer
    // added since this one read the file stays.
    QMap<QString, QVariant> merged;
    QString reason;
    const QString current = m_place.folder.pathThrough(m_place.name, &reason);
    if (current.isEmpty())
        return failWith(errorText, reason);
    if (!readValues(current, *m_temporaries, &merged, &reason))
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

    // QSettings reports success when its buffered write hit a full disk, leaving a short or empty
    // file: what came out is read back and must hold every value. It keeps the system's reason to
    // itself, which a write of a settings file's worth of bytes then tells (a full disk).
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError || !holdsAllValues(*m_settings, m_temporaryPath, *m_temporaries)) {
        ProcessTemporary probe(*m_temporaries, QStringLiteral("check"));
        if (probe.write(QByteArray(65536, ' '), true, &reason))
            reason = QCoreApplication::translate("CheckedWrite", "the settings file could not be written whole");
        return failWith(errorText, reason);
    }
    if (!m_temporary->syncToDisk(&reason))
        return failWith(errorText, reason);
    // The file holds the account and publishing keys: it is the owner's alone, wherever the
    // drive keeps modes.
    m_temporary->finish(privatePermissions);
    if (!m_temporary->moveInto(m_place.folder, m_place.name, true, &reason)) {
        m_obstacle = readOnlyFolder(m_place.folder);
        return failWith(errorText, reason);
    }
    // After the rename the new name itself must reach the disk, or a crash can bring the old file back.
    ::fsync(m_place.folder.handle());
    return true;
}

} // namespace CheckedWrite
