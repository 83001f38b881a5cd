#include "datafolder.h"

#include "app/messagebox.h"

#include <QCoreApplication>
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

bool reportReadOnly(QWidget* parent, const QString& what)
{
    if (isWritable())
        return false;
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
