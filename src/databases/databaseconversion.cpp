#include "databaseconversion.h"

#include "databases/ratedatabase.h"

bool DatabaseConversion::rebuild(const QString& path, QString* error)
{
    const RateDatabase::RebuildResult result = RateDatabase::rebuildWithoutId(path);
    if (result == RateDatabase::RebuildResult::BackupFailed && error) {
        *error = tr("The old version could not be saved as \"%1\".\n\n"
                    "The database was not converted.")
                     .arg(RateDatabase::backupPath(path));
    }
    return result == RateDatabase::RebuildResult::Rebuilt;
}
