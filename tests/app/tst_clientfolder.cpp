/*
 * Checks that client names become folder names that stay directly inside the Clients folder, and
 * that six writers of client data create their folders and files for the owner alone. The first
 * test passes names through ClientFolder::folderName and ClientFolder::path and compares where the
 * folder lands. The second test sets a creation mask and, in some rows, makes the expected folders
 * itself at 0755. It then runs one writer through write() and compares the access of each folder
 * and file that writtenBy lists. init clears the home before each row, so every row starts from an
 * empty data folder.
 */
#include "testenvironment.h"
#include "datafixtures.h"
#include "creationmask.h"

#include "analysis/analysisfile.h"
#include "analysis/sessionlog.h"
#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "broadcasts/broadcastfile.h"
#include "clients/clientdatabase.h"
#include "composer/sendprojectfile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

using KelvTest::lea;

QString inData(const QString& relative)
{
    // For example, "Tests" becomes the data folder's path followed by "/Tests".
    return DataFolder::path() + QLatin1Char('/') + relative;
}

// The folders (inside the data folder) that `writer` makes for what it writes, and the files it writes.
struct Written
{
    // Paths relative to the data folder. Each must end up 0700 when the writer made it, or keep
    // 0755 when the test made it first.
    QStringList folders;
    // Paths relative to the data folder, each expected to be 0600.
    QStringList files;
};

Written writtenBy(const QString& writer)
{
    // The client's folder sits inside Clients, so writers that make it also list Clients as a
    // folder they create.
    const QString client = QStringLiteral("Clients/") + ClientFolder::folderName(lea());
    if (writer == QLatin1String("analysis"))
        return {{"Tests", "Clients", client}, {}};
    if (writer == QLatin1String("session log"))
        return {{"Sessions"}, {"Sessions/Sessions_from_2021-03-04.txt"}};
    if (writer == QLatin1String("broadcast"))
        return {{"Destination_Target_Files", "Clients", client},
                {"Destination_Target_Files/Sendung.json", client + QStringLiteral("/Sendung___KElV_Send.json")}};
    if (writer == QLatin1String("broadcast stopped"))
        return {{}, {"Destination_Target_Files/Sendung.json"}};
    // Any other name falls through to here, "client register" and "settings" included, and only
    // the Settings folder is checked.
    return {{"Settings"}, {}};
}

// Writes as the program does; false when the write failed.
bool write(const QString& writer)
{
    // The date is fixed so the session log's file name is known: 2021-03-04 gives the
    // Sessions_from_2021-03-04.txt that writtenBy expects.
    const QDateTime stamp(QDate(2021, 3, 4), QTime(17, 5, 9));
    const QJsonDocument broadcast(QJsonObject{{"sendeDaten", QJsonObject{{"nameSendung", "Sendung"}}}});
    if (writer == QLatin1String("analysis"))
        return !AnalysisFile::save(QByteArray("{}"), inData(QStringLiteral("Tests")), ClientFolder::path(lea()), stamp,
                                   lea())
                    .isEmpty();
    if (writer == QLatin1String("session log"))
        return SessionLog::append(inData(QStringLiteral("Sessions")), stamp.date(), QStringLiteral("block\n"));
    if (writer == QLatin1String("broadcast"))
        return SendProjectFile::writeNewFile(SendProjectFile::projectFolder(), QStringLiteral("Sendung.json"), broadcast)
                   == SendProjectFile::WriteResult::Written
               && SendProjectFile::writeNewFile(ClientFolder::path(lea()), QStringLiteral("Sendung___KElV_Send.json"),
                                                broadcast)
                   == SendProjectFile::WriteResult::Written;
    if (writer == QLatin1String("broadcast stopped")) {
        // A broadcast file an earlier version left readable by all, rewritten when it stops. Its
        // folder is the program's: one open to every user would take nothing about clients.
        const QString path = BroadcastFile::pathForName(QStringLiteral("Sendung"));
        QFile earlier(path);
        // The access is set explicitly so the starting mode does not depend on the creation mask.
        // Any failed step returns false, and the row fails before any access is compared.
        if (!DataFolder::makeFolder(BroadcastFile::folder()) || !earlier.open(QIODevice::WriteOnly)
            || earlier.write(broadcast.toJson()) <= 0 || !earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner
                                                                                | QFile::ReadGroup | QFile::ReadOther))
            return false;
        earlier.close();
        return BroadcastFile::markAborted(path, stamp) == BroadcastFile::RewriteResult::Rewritten;
    }
    if (writer == QLatin1String("client register"))
        return ClientDatabase::ensureInstalled() == ClientDatabase::Installation::Installed;
    // The default branch writes one value and returns whether the commit succeeded.
    CheckedWrite::SettingsFile settings(DataFolder::settingsFile());
    settings.settings().setValue(QStringLiteral("Camera/aktuelleSprache"), QStringLiteral("english"));
    return settings.commit();
}

} // namespace

class TestClientFolder : public QObject
{
    Q_OBJECT

private slots:
    void staysInsideTheClientsFolder_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("folderName");

        // The expected name joins nachname and vorname with an underscore, and separators and
        // control characters become underscores. For example, "../../etc" and "x" give
        // ".._.._etc_x".
        QTest::newRow("default client") << "Anonym" << "Scan" << "Anonym_Scan";
        QTest::newRow("umlauts and blanks") << "Müller Lüdenscheidt" << "Jörg" << "Müller Lüdenscheidt_Jörg";
        // The result ".._.." is one ordinary name, not a reference to the parent folder.
        QTest::newRow("parent folder") << ".." << ".." << ".._..";
        QTest::newRow("slashes") << "../../etc" << "x" << ".._.._etc_x";
        QTest::newRow("backslashes") << "..\\..\\Windows" << "y" << ".._.._Windows_y";
        QTest::newRow("absolute path") << "/tmp/evil" << "" << "_tmp_evil_";
        QTest::newRow("control characters") << QStringLiteral("A\nB") << QStringLiteral("C\tD") << "A_B_C_D";
    }

    void staysInsideTheClientsFolder()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, folderName);

        KlientStruct klient;
        klient.nachname = nachname;
        klient.vorname = vorname;
        QCOMPARE(ClientFolder::folderName(klient), folderName);

        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        const QFileInfo folder(ClientFolder::path(klient));
        // The folder's parent must be exactly Clients. The cleaned full path then rules out any
        // ".." segment that could move it elsewhere.
        QCOMPARE(folder.absolutePath(), QDir(clients).absolutePath());
        QCOMPARE(QDir::cleanPath(folder.absoluteFilePath()), clients + QLatin1Char('/') + folderName);
    }

    void init() { KelvTest::clearHome(); }

    // Folders that hold client data, in their file names (Tests, Sessions, projects, a client's
    // folder) or in their files (the register of clients in Settings), are their owner's alone
    // when the program makes them, whatever the creation mask; the files in them too. A folder
    // the user made keeps the access the user gave it.
    void clientDataIsTheOwners_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("userMadeTheFolders");
        for (const char* writer : {"analysis", "session log", "broadcast", "broadcast stopped", "client register",
                                   "settings"}) {
            // A mask of 000 would leave new files open to all unless the code sets access itself.
            QTest::addRow("%s, creation mask 000", writer) << writer << 0 << false;
            QTest::addRow("%s, creation mask 022", writer) << writer << 022 << false;
            QTest::addRow("%s, folders the user made", writer) << writer << 0 << true;
        }
    }
    void clientDataIsTheOwners()
    {
        QFETCH(QString, writer);
        QFETCH(int, mask);
        QFETCH(bool, userMadeTheFolders);
        // Only the permission bits of the row's mask are kept. The mask stays in effect for the
        // rest of the row.
        const KelvTest::CreationMask creationMask(mode_t(mask & 0777));
        const Written expected = writtenBy(writer);
        if (userMadeTheFolders) {
            for (const QString& folder : expected.folders) {
                // mkpath also makes any missing parents, such as Clients before the client's
                // folder.
                QVERIFY(QDir().mkpath(inData(folder)));
                QVERIFY(KelvTest::setAccess(inData(folder), 0755));
            }
        }

        QVERIFY(write(writer));

        for (const QString& folder : expected.folders)
            QCOMPARE(KelvTest::accessOf(inData(folder)), userMadeTheFolders ? 0755 : 0700);
        for (const QString& file : expected.files)
            QCOMPARE(KelvTest::accessOf(inData(file)), 0600);
    }
};

// Builds the test runner for this class. The moc include below supplies the meta-object code that
// the Q_OBJECT class and its slots need.
KELV_TEST_MAIN(TestClientFolder)
#include "tst_clientfolder.moc"
