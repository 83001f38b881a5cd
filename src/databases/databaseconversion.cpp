#include "databaseconversion.h"

#include "app/checkedwrite.h"
#include "app/failurereason.h"

#include "databases/ratedatabase.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

bool DatabaseConversion::rebuild(const QString& path, QString* error)
{
    // A file its owner made read-only is not rebuilt, by root either; nor is its backup made. A
    // link that leads nowhere is left to the rebuild, which cannot open it either.
    CheckedWrite::Place place;
    if (CheckedWrite::placeOf(path, &place) && !CheckedWrite::mayReplace(place.folder, place.name, error))
        return false;
    if (!QFileInfo(path).isFile())
        return RateDatabase::rebuildWithoutId(path);
    // Without a backup the user's data would hang on the transaction alone. An earlier one gives
    // way, through the folder as it was checked.
    const QString backup = RateDatabase::backupPath(path);
    QFile source(path);
    QString reason;
    if (!CheckedWrite::remove(backup, &reason) || !CheckedWrite::copyToNewFile(source, backup, &reason)) {
        qWarning() << "Cannot make the backup" << backup << reason;
        if (error) {
            *error = FailureReason::addedTo(tr("The old version could not be saved as \"%1\".\n\n"
                                               "The database was not converted.")
                                                .arg(backup),
                                            reason);
        }
        return false;
    }
    return RateDatabase::rebuildWithoutId(path);
}
