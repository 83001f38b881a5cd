#include "databaseconversion.h"

#include "app/checkedwrite.h"

#include "databases/ratedatabase.h"

bool DatabaseConversion::rebuild(const QString& path, QString* error)
{
    // A file its owner made read-only is not rebuilt, by root either; nor is its backup made.
    const QString target = CheckedWrite::writeTarget(path);
    if (!CheckedWrite::mayReplace(target.isEmpty() ? path : target, error))
        return false;
    const RateDatabase::RebuildResult result = RateDatabase::rebuildWithoutId(path);
    if (result == RateDatabase::RebuildResult::BackupFailed && error) {
        *error = tr("The old version could not be saved as \"%1\".\n\n"
                    "The database was not converted.")
                     .arg(RateDatabase::backupPath(path));
    }
    return result == RateDatabase::RebuildResult::Rebuilt;
}
