// An ordinary user's first start and day of work, as a test starts it: as the user numbered by the
// first argument (and that number's group), with the home named by the second, it installs the
// built-in content, adds a client to the register, saves a client's file and the settings, checks
// that the data folder takes files, and removes the client folder named by the third argument (a
// path below the data folder) with all it holds. It prints one line for each step, "<step>: ok" or
// "<step>: <why not>", and ends with 0 when every step worked. Ends with 3 when it cannot become
// that user.
#include "becomeuser.h"

#include "analysis/ebenensystemfile.h"
#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/installer.h"
#include "app/settingsfile.h"
#include "clients/clientdatabase.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSqlRecord>
#include <QSqlTableModel>

#include <cstdio>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

bool allWorked = true;

void tell(const char* step, bool worked, const QString& why)
{
    allWorked = allWorked && worked;
    std::printf("%s: %s\n", step, worked ? "ok" : qPrintable(why.isEmpty() ? QStringLiteral("failed") : why));
    std::fflush(stdout);
}

void install(const char* step, const Installer::Result& result)
{
    tell(step, result.outcome == Installer::Result::Installed, result.errorText);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    if (!becomeUser(argv[1]))
        return 3;
    // A process that changed its user may not read its own process folder otherwise, which the
    // sanitizers' runtime does.
    ::prctl(PR_SET_DUMPABLE, 1);
    const QByteArray home = argv[2];
    ::setenv("HOME", home.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").constData(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    QCoreApplication app(argc, argv);

    install("databases", Installer::installFolder(QStringLiteral(":/profiDatenbankenFiles"),
                                                  DataFolder::subFolder(QStringLiteral("Databases")), "ok", "failed"));
    install("templates", Installer::installFolder(QStringLiteral(":/Templates"),
                                                  DataFolder::subFolder(QStringLiteral("Templates")), "ok", "failed"));
    install("level systems", EbenenSystemFile::installiereEingebaute());

    QString why;
    const ClientDatabase::Installation installed = ClientDatabase::ensureInstalled(&why);
    tell("register installed", installed == ClientDatabase::Installation::Installed, why);
    {
        ClientDatabase::Opened opened = ClientDatabase::openChecked();
        QSqlTableModel model(nullptr, opened.db);
        model.setTable(opened.table);
        QSqlRecord record = model.record();
        record.setValue(0, ClientDatabase::nextNumber(opened.db, opened.table));
        for (int column = 1; column < record.count(); ++column)
            record.setValue(column, QStringLiteral("Berger"));
        bool read = false;
        const int before = ClientDatabase::readAll(opened.db, opened.table, &read).size();
        const bool added = read && opened.problem == ClientDatabase::Problem::None && opened.readOnlyReason.isEmpty()
                           && model.insertRecord(-1, record);
        tell("client added", added, opened.readOnlyReason + opened.detail);
        tell("client read back",
             added && ClientDatabase::readAll(opened.db, opened.table, &read).size() == before + 1 && read, QString());
    }

    const QString file = DataFolder::subFolder(QStringLiteral("Clients/Berger_Eva/Notiz.txt"));
    tell("client file saved",
         DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Clients/Berger_Eva")), &why)
             && CheckedWrite::saveNewFile(file, "Erster Termin", &why) && CheckedWrite::saveFile(file, "Termine", &why),
         why);

    {
        CheckedWrite::SettingsFile settings(DataFolder::settingsFile());
        settings.settings().setValue(QStringLiteral("Camera/aktuelleSprache"), QStringLiteral("deutsch"));
        const bool committed = settings.commit(&why);
        tell("settings kept",
             committed
                 && QSettings(DataFolder::settingsFile(), QSettings::IniFormat).value(QStringLiteral("Camera/aktuelleSprache"))
                        == QStringLiteral("deutsch"),
             why);
    }

    tell("data folder writable", DataFolder::isWritable(), QString());

    tell("client folder removed",
         CheckedWrite::remove(DataFolder::path() + QLatin1Char('/') + QString::fromLocal8Bit(argv[3]), &why,
                              CheckedWrite::Removal::WithAllItHolds),
         why);
    return allWorked ? 0 : 1;
}
