#include "checkedwrite.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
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

bool failWith(QString* errorText, const QString& reason)
{
    if (errorText)
        *errorText = reason;
    return false;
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

// Some file systems report a full disk only when the data leaves the cache, and a
// short file is the only trace of it: the data must be on the disk, whole, before
// it may take the place of anything.
bool syncAndCheckSize(int descriptor, qint64 expectedSize, QString* errorText)
{
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR)
            return failWith(errorText, systemError(errno));
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return failWith(errorText, systemError(errno));
    if (qint64(status.st_size) != expectedSize)
        return failWith(errorText, QStringLiteral("only %1 of %2 bytes were written").arg(status.st_size).arg(expectedSize));
    return true;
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

bool sameValue(const QVariant& written, const QVariant& read)
{
    // INI text brings numbers and flags back as text and an empty list as nothing.
    return written == read
        || (written.toString() == read.toString() && written.toStringList() == read.toStringList());
}

bool holdsAllValues(const QSettings& written, const QString& path)
{
    // QSettings keeps what it parsed per file name and would answer from memory; a copy
    // under a name of its own is read from what the disk holds.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile copy(path + QStringLiteral(".check.XXXXXX"));
    if (!copy.open() || !writeDescriptor(copy.handle(), file.readAll(), nullptr))
        return false;
    copy.close();
    const QSettings read(copy.fileName(), QSettings::IniFormat);
    if (read.status() != QSettings::NoError)
        return false;
    QStringList writtenKeys = written.allKeys();
    QStringList readKeys = read.allKeys();
    writtenKeys.sort();
    readKeys.sort();
    if (writtenKeys != readKeys)
        return false;
    for (const QString& key : qAsConst(writtenKeys)) {
        if (!sameValue(written.value(key), read.value(key)))
            return false;
    }
    return true;
}

} // namespace

bool saveFile(const QString& givenPath, const QByteArray& data, QString* errorText)
{
    // A link stays a link; its target takes the new content.
    const QFileInfo given(givenPath);
    const QString path = given.isSymLink() ? given.symLinkTarget() : givenPath;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return failWith(errorText, file.errorString());
    if (!writeDescriptor(file.handle(), data, errorText) || !syncAndCheckSize(file.handle(), data.size(), errorText))
        return false;
    // The new file keeps the access of the one it replaces; a new one reads like any other.
    const QFileDevice::Permissions permissions = QFileInfo::exists(path)
        ? QFile::permissions(path)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    file.setPermissions(permissions);
    file.close();
    if (!replaceFile(file.fileName(), path, errorText))
        return false;
    file.setAutoRemove(false);
    syncFolderOf(path);
    return true;
}

bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText, QFileDevice::Permissions permissions)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return failWith(errorText, file.errorString());
    if (!writeDescriptor(file.handle(), data, errorText))
        return false;
    // A full disk that the write-back meets later must not leave a short file under
    // the final name: the size is checked now, while the temporary name still holds it.
    if (file.size() != data.size())
        return failWith(errorText, QStringLiteral("only %1 of %2 bytes were written").arg(file.size()).arg(data.size()));
    // A temporary file is private to its owner; the finished one gets its permissions
    // before it takes its name, so it is never readable by more than it should be.
    file.setPermissions(permissions);
    // QFile's rename never replaces an existing file.
    if (QFileInfo::exists(path) || !file.rename(path))
        return failWith(errorText, QFileInfo::exists(path) ? QStringLiteral("the file exists already") : file.errorString());
    file.setAutoRemove(false);
    return true;
}

bool replaceFile(const QString& from, const QString& to, QString* errorText)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errorText)
        *errorText = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

SettingsFile::SettingsFile(const QString& path)
    : m_path(path)
    , m_temporaryPath(path + QStringLiteral(".saving"))
{
    QDir().mkpath(QFileInfo(path).path());
    // A temporary file left by an earlier failed write must not add old values.
    QFile::remove(m_temporaryPath);
    m_settings = new QSettings(m_temporaryPath, QSettings::IniFormat);
    const QSettings current(m_path, QSettings::IniFormat);
    const QStringList keys = current.allKeys();
    for (const QString& key : keys)
        m_settings->setValue(key, current.value(key));
}

SettingsFile::~SettingsFile()
{
    delete m_settings;
    QFile::remove(m_temporaryPath);
}

QSettings& SettingsFile::settings()
{
    return *m_settings;
}

bool SettingsFile::commit(QString* errorText)
{
    auto fail = [&](const QString& reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return fail(QStringLiteral("the settings could not be written"));
    // QSettings reports success when its buffered write hit a full disk, leaving a
    // short or empty file: what came out is read back and must hold every value.
    if (!holdsAllValues(*m_settings, m_temporaryPath))
        return fail(QStringLiteral("the settings file came out incomplete"));
    QString reason;
    const int descriptor = ::open(QFile::encodeName(m_temporaryPath).constData(), O_RDONLY);
    if (descriptor < 0)
        return fail(systemError(errno));
    const bool onDisk = syncAndCheckSize(descriptor, QFileInfo(m_temporaryPath).size(), &reason);
    ::close(descriptor);
    if (!onDisk)
        return fail(reason);
    // The file holds the account and publishing keys: it is the owner's alone.
    if (!QFile::setPermissions(m_temporaryPath, privatePermissions))
        return fail(QStringLiteral("the settings file could not be made private"));
    if (!replaceFile(m_temporaryPath, m_path, &reason))
        return fail(reason);
    syncFolderOf(m_path);
    return true;
}

} // namespace CheckedWrite
