/*
 * Warns the user once per process that the data folder is read-only, using DataFolder::isWritable
 * to decide.
 */
#include "datafoldernotice.h"

#include "app/datafolder.h"
#include "app/messagebox.h"

#include <QCoreApplication>
#include <QDir>

namespace DataFolder {

bool reportReadOnly(QWidget* parent, const QString& what)
{
    if (isWritable())
        return false;
    // told is shared by all callers, so later failed saves return true without showing a second
    // message.
    static bool told = false;
    if (told)
        return true;
    told = true;
    MessageBox::warning(
        parent, QCoreApplication::translate("DataFolder", "Data folder is read-only"),
        QCoreApplication::translate("DataFolder",
                                    "Nothing can be saved in the data folder\n%1\nbecause it is read-only.\n\n"
                                    "Not saved: %2.\n\nWhile the folder stays read-only, analysis files, session "
                                    "logs, settings and templates are not saved; this message is shown only once.")
            .arg(QDir::toNativeSeparators(path()), what));
    return true;
}

} // namespace DataFolder
