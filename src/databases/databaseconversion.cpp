#include "databaseconversion.h"

#include "app/messagebox.h"
#include "databases/ratedatabase.h"

bool DatabaseConversion::confirmAndRebuild(const QString& path)
{
    QMessageBox box;
    box.setText(tr("This database needs to be converted to a newer version.\n\n"
                   "The old version will be saved under *.old at the same place."));
    box.setInformativeText(tr("Do you want to create the new database?"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    if (MessageBox::exec(box) != QMessageBox::Ok)
        return false;

    const RateDatabase::RebuildResult result = RateDatabase::rebuildWithoutId(path);
    if (result == RateDatabase::RebuildResult::BackupFailed) {
        MessageBox::warning(nullptr, tr("KElV"),
                            tr("The old version could not be saved as \"%1\".\n\n"
                               "The database was not converted.")
                                .arg(RateDatabase::backupPath(path)));
    }
    return result == RateDatabase::RebuildResult::Rebuilt;
}
