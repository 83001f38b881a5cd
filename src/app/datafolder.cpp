#include "datafolder.h"

#include <QStandardPaths>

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

} // namespace DataFolder
