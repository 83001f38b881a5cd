#include "checkedwrite.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
