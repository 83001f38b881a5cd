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

bool saveFile(const QString& path, const QByteArray& data, QString* errorText)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && writeAll(file, data) && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    return false;
}

bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto fail = [&](const QString& reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    if (!file.open())
        return fail(file.errorString());
    // Straight to the descriptor: a large file would otherwise be copied once more
    // into the device's write buffer.
    const char* rest = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(file.handle(), rest, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC)));
        rest += written;
        left -= written;
    }
    // A temporary file is private to its owner; the finished one reads like any other.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    // QFile's rename never replaces an existing file.
    if (QFileInfo::exists(path) || !file.rename(path))
        return fail(QFileInfo::exists(path) ? QStringLiteral("the file exists already") : file.errorString());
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
    // A write that failed unseen leaves an empty file; it must not replace a good one.
    if (QFileInfo(m_temporaryPath).size() <= 0)
        return fail(QStringLiteral("the settings file came out empty"));
    QString reason;
    if (!replaceFile(m_temporaryPath, m_path, &reason))
        return fail(reason);
    return true;
}

} // namespace CheckedWrite
