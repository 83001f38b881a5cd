/*
 * Names the data folder under the user's Documents and its sub-folders, and handles the access of
 * what lives there through CheckedFolder and CheckedWrite. The path functions only build strings.
 * makeFolder creates folders, isWritable probes by making a temporary file, and
 * keepSettingsPrivate and makePrivate narrow file permissions.
 */
#include "datafolder.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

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

void keepSettingsPrivate(const QString& file)
{
    CheckedWrite::Place place;
    if (!CheckedWrite::placeOf(file, &place))
        return;
    // The file is opened relative to the folder handle with O_NOFOLLOW, so a symbolic link in its
    // place fails to open instead of being followed; O_NONBLOCK keeps a FIFO there from blocking
    // the open.
    const Descriptor settings(::openat(place.folder.handle(), QFile::encodeName(place.name).constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    // Anything other than a regular file is left alone.
    if (!settings.isValid() || ::fstat(settings.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // Keeps only the owner's read and write bits already set: mode 0664 gives 0600, while 0444
    // gives 0400, so a read-only file stays read-only.
    const mode_t ownersAlone = status.st_mode & (S_IRUSR | S_IWUSR);
    // Permissions are changed only when some other bit is set; a file already at 0600 is not
    // touched.
    if ((status.st_mode & 07777) != ownersAlone)
        place.folder.giveAccess(settings.get(), permissionsOf(ownersAlone));
}

bool isWritable()
{
    // Permission bits do not tell (a read-only medium, or root), so a file is tried, made and
    // removed through the folder's handle.
    const CheckedFolder folder = CheckedFolder::open(path(), CheckedFolder::Make::No);
    CheckedWrite::TemporariesFolder temporaries(folder);
    // Writable exactly when a temporary file could be made in the folder.
    return CheckedWrite::ProcessTemporary(temporaries, QStringLiteral("probe")).isValid();
}

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

const QStringList& clientDataFolders()
{
    // Built once, on the first call, and returned by reference.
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
