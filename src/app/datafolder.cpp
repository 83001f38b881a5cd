#include "datafolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DataFolder {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Kelv");
}

QString subFolder(const QString& name)
{
    return path() + QLatin1Char('/') + name;
}

QString settingsFile()
{
    return path() + QStringLiteral("/Settings") + QStringLiteral("/kelvSettings.conf");
}

bool isWritable()
{
    // Permission bits do not tell (a read-only medium, or root), so a file is tried.
    QTemporaryFile probe(path() + QStringLiteral("/.kelv_write_probe_XXXXXX"));
    return probe.open();
}

} // namespace DataFolder
