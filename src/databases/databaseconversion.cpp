#include "databaseconversion.h"

#include "app/checkedwrite.h"

#include "databases/ratedatabase.h"

bool DatabaseConversion::rebuild(const QString& path, QString* error)
{
    // A file its owner made read-only is not rebuilt, by root either; nor is its backup made. A
    // link that leads nowhere is left to the rebuild, which cannot open it either.
    CheckedWrite::Place place;
    if (CheckedWrite::placeOf(path, &place) && !CheckedWrite::mayReplace(place.folder, place.name, error))
        return false;
    const RateDatabase::RebuildResult result = RateDatabase::rebuildWithoutId(path);
    if (result == RateDatabase::RebuildResult::BackupFailed && error) {
        *error = tr("The old version could not be saved as \"%1\".\n\n"
                    "The database was not converted.")
                     .arg(RateDatabase::backupPath(path));
    }
    return result == RateDatabase::RebuildResult::Rebuilt;
}
