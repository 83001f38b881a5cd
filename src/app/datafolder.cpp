#include "datafolder.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"

#include <QFile>
#include <QFileInfo>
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

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

const QStringList& clientDataFolders()
{
    static const QStringList names = {QStringLiteral("Clients"), QStringLiteral("Tests"), QStringLiteral("Sessions"),
                                      QStringLiteral("Settings"), QStringLiteral("Destination_Target_Files")};
    return names;
}

bool makeFolder(const QString& folder, QString* error)
{
    const CheckedFolder made = CheckedFolder::open(folder, CheckedFolder::Make::IfMissing);
    if (!made.isOpen() && error)
        *error = made.error();
    return made.isOpen();
}

bool makePrivate(const QString& file)
{
    return QFile::setPermissions(file, CheckedWrite::privatePermissions);
}

} // namespace DataFolder
