/*
 * Exercises the sync window against a local server fixture: each test seeds files on the server
 * through the program's own upload queue and in the data folder, drives the window through its
 * slots, then reads both file trees, the window's five tables and the recorded message boxes. The
 * fixture starts once for the whole run. init gives every test an empty home, a fresh account key
 * and a new window, so server folders left by earlier tests stay out of sight. Some tests point
 * the host at a canned reply server to shape the responses, or to act at the moment a request
 * arrives.
 */
#include "creationmask.h"
#include "testenvironment.h"
#include "syncserverfixture.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/networkmanageruploaduniversal.h"
#include "sync/settingssynccenter.h"
#include "sync/synccenter.h"
#include "sync/syncprotocol.h"
#include "ui_camera.h"
#include "ui_settingssynccenter.h"
#include "ui_synccenter.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QDirIterator>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using KelvTest::ReplyServer;

namespace {
// Two fixed times, older strictly before newer, seed modification times on both sides so that each
// comparison the listing makes has a known answer; tests compare them with file times and with
// texts formatted by SyncProtocol::timeFormat.
const QDateTime older(QDate(2021, 3, 4), QTime(5, 6, 7));
const QDateTime newer(QDate(2022, 7, 8), QTime(9, 10, 11));

// Joins the data folder and a relative part: "Databases/Rates.pro" becomes the data folder path, a
// slash, then that part.
QString dataFile(const QString& relative)
{
    return DataFolder::path() + QLatin1Char('/') + relative;
}

// Writes the bytes and sets the file's modification time, which the listing compares against the
// server's time.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    KelvTest::writeFileModifiedAt(path, bytes, modified);
}

QByteArray readFile(const QString& path)
{
    return KelvTest::readFileBytes(path);
}

// Reads the time back as QFileInfo reports it, for comparison with the two constants.
QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

// Text of one table row as the assertions see it: the name from column 0 and the location from
// column 2, plus the comparison and kind from columns 3 and 4 for tables wider than three columns.
struct RowView
{
    QString name;
    QString location;
    QString comparison;
    QString kind;
    // Orders by name and location joined, so for one name "Cloud" sorts before "Cloud / Local",
    // which sorts before "Local".
    bool operator<(const RowView& o) const { return name + location < o.name + o.location; }
    bool operator==(const RowView& o) const
    {
        return name == o.name && location == o.location && comparison == o.comparison && kind == o.kind;
    }
};

// Collects every row of the view's model and sorts them, so tests compare the set of rows whatever
// sort order the view shows.
QList<RowView> rowsOf(QTableView* table)
{
    QList<RowView> rows;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        // Reads a cell as text, giving an empty string for a column past the model's width instead
        // of reading an invalid index.
        const auto text = [&](int c) {
            return c < table->model()->columnCount() ? table->model()->index(r, c).data().toString() : QString();
        };
        // The three-column table, the archive table, has no comparison or kind cells, so both stay
        // empty.
        rows.append({text(0), text(2), table->model()->columnCount() == 3 ? QString() : text(3),
                     table->model()->columnCount() == 3 ? QString() : text(4)});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Marks the rows of a table whose name and location match.
void check(QTableView* table, const QString& name, const QString& location = QString())
{
    // Every matching row is marked, not just the first; an empty location matches rows in any
    // location.
    bool found = false;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        if (table->model()->index(r, 0).data().toString() == name
            && (location.isEmpty() || table->model()->index(r, 2).data().toString() == location)) {
            table->model()->setData(table->model()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
            found = true;
        }
    }
    // Fails the running test with the name when no row matched; as a QVERIFY inside a helper it
    // only returns from here, so the caller goes on.
    QVERIFY2(found, qPrintable(name));
}

// The names of the files in a folder that hold exactly these bytes.
QStringList filesHolding(const QString& folder, const QByteArray& bytes)
{
    QStringList names;
    // Only plain files directly in the folder are read, so subfolders are skipped; tests use this
    // to find an archive by its content when its name is the thing under test.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (readFile(folder + QLatin1Char('/') + name) == bytes)
            names << name;
    }
    return names;
}

QStringList filesUnder(const QString& root)
{
    QStringList files;
    // Walks every file below root, hidden ones included, and keeps paths relative to root, sorted,
    // so two snapshots can be compared to see what a run added.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}
} // namespace

// Each private slot is one QtTest case, run in declaration order between init and cleanup; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestSyncCenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingShowsEveryComparison();
    void syncDownloadsArchivesAndUploads();
    void downloadOverAReadOnlyFileArchivesIt();
    void unreadableUploadIsShown();
    void downloadedClientDataIsTheOwners_data();
    void downloadedClientDataIsTheOwners();
    void archivesOfLongNamesAreNamedAsOnTheServer_data();
    void archivesOfLongNamesAreNamedAsOnTheServer();
    void restoresInTheCloudAndOnDisk();
    void removesOnBothSides();
    void removalTakesOnlyTheChosenFile();
    void standInChecksTheKey_data();
    void standInChecksTheKey();
    void keyNeverSeenGetsOnlySharedDatabases();
    void keyStaysOutOfDebugOutput();
    void oddServerNamesStayOutside();
    void failedListingKeepsTheTables();
    void windowDeletedWhileWaiting_data();
    void windowDeletedWhileWaiting();
    void filesKeepTheirOrder();
    void listingStepsGiveTheSameTables();
    void onlyOneActionAtATime();
    void rowsLandInTheirTable_data();
    void rowsLandInTheirTable();
    void fileTablesNameTheirColumnsAlike();
    void closingHidesAndReports();
    void columnsLeaveDatesWhole();
    void settingsCoupleTheStartBoxes_data();
    void settingsCoupleTheStartBoxes();
    void mainWindowMarksItsButton();
    void settingsDialogGoesWhenClosed_data();
    void settingsDialogGoesWhenClosed();

private:
    // Puts a file with the given time on the server through the program's own upload.
    void serverPut(const QString& name, const QByteArray& bytes, const QDateTime& time);
    QString serverFile(const QString& name) const;

    // Created in initTestCase and kept for the whole run, so the server's files persist between
    // tests unless the key changes.
    std::unique_ptr<KelvTest::SyncServerFixture> server;
    // Window under test, remade in init and destroyed in cleanup; windowDeletedWhileWaiting resets
    // it from inside a request handler.
    std::unique_ptr<SyncCenter> center;
    // Account key of the current test; serverPut and serverFile use it to reach this test's own
    // folder on the server.
    QString key;
    // Counts the tests run so far, so that each test gets a key no earlier test used.
    int keyNumber = 0;
};

void TestSyncCenter::initTestCase()
{
    server = std::make_unique<KelvTest::SyncServerFixture>();
    // Every case talks to this server, so a failure here stops the run.
    QVERIFY2(server->start(), "the server stand-in (php -S) did not start");
}

void TestSyncCenter::init()
{
    // Each test starts from an empty home and an empty record of message boxes, so file and dialog
    // checks see only what this test made.
    KelvTest::clearHome();
    MessageBox::clearShown();
    // Resets the globals that tests change: the HTTP mode, the host (canned-server tests point it
    // elsewhere), the request timeout and the three content switches for databases, analyses and
    // sendings.
    httpModus = QStringLiteral("modus0");
    SyncProtocol::setHost(server->host());
    SyncProtocol::setTimeoutMs(KelvTest::hangGuardMs);
    syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    // A new key per test, test-key-1 then test-key-2 and so on, keeps the server files of earlier
    // tests out of this test's listing.
    key = QStringLiteral("test-key-%1").arg(++keyNumber);
    // The window is made after the globals, host and timeout are set for this test.
    center = std::make_unique<SyncCenter>();
    center->setKey(key);
}

void TestSyncCenter::cleanup()
{
    // Deleting the window here ends its work before the next test's init clears the home.
    center.reset();
}

void TestSyncCenter::serverPut(const QString& name, const QByteArray& bytes, const QDateTime& time)
{
    // The file is written under home/staging with the wanted time, so the upload carries that
    // time; later checks read it back as the server file's modification time.
    const QString staging = KelvTest::homePath() + QStringLiteral("/staging/") + name;
    writeFile(staging, bytes, time);
    SyncFile file;
    file.fileName = name;
    file.path = staging;
    // A standalone upload queue with no parent, given the test's key, so the file lands in that
    // key's folder.
    auto* queue = new NetworkManagerUploadUniversal(nullptr);
    queue->setKey(key);
    // The spy is attached before enqueue so that a finish which comes at once is not missed.
    QSignalSpy finished(queue, &NetworkManagerUploadUniversal::finished);
    queue->enqueue(QList<SyncFile>{file});
    QVERIFY(KelvTest::waitForSignal(finished));
    // Exactly one file must have gone up. A second put of the same name leaves the earlier copy as
    // a server archive, as the restore tests rely on.
    QCOMPARE(queue->doneCount, 1);
    delete queue;
    // The staging copy is removed so later snapshots of home do not contain it.
    QFile::remove(staging);
}

QString TestSyncCenter::serverFile(const QString& name) const
{
    // Path of a file in the current key's folder on the fixture's disk, read directly to check
    // what the server holds.
    return server->userFilesFolder(key) + QLatin1Char('/') + name;
}

void TestSyncCenter::listingShowsEveryComparison()
{
    // Seeds every comparison the listing knows: cloud only, newer in cloud, newer here, local
    // only, and one file with equal bytes and time on both sides.
    serverPut(QStringLiteral("CloudOnly.json"), "c", older);
    serverPut(QStringLiteral("NewerInCloud.pro"), "cloud", newer);
    serverPut(QStringLiteral("NewerHere.pro"), "cloud", older);
    serverPut(QStringLiteral("Same___KElV_Analyse.json"), "same", older);
    writeFile(dataFile(QStringLiteral("Databases/NewerInCloud.pro")), "local", older);
    writeFile(dataFile(QStringLiteral("Databases/NewerHere.pro")), "local", newer);
    writeFile(dataFile(QStringLiteral("Databases/LocalOnly.pro")), "l", older);
    writeFile(dataFile(QStringLiteral("Tests/Same___KElV_Analyse.json")), "same", older);
    // Factory and community databases sit outside the user's folder and go to their own tables.
    server->putFactoryDatabase(QStringLiteral("Factory.pro"), "f");
    server->putCommunityDatabase(QStringLiteral("Community.pro"), "c");

    QSignalSpy available(center.get(), &SyncCenter::signal_newFilesAvailableInSyncCenter);
    center->getFileListFromServer();

    // The synchronous analysis file is absent from this table and is kept in synchronFiles. The
    // .json broadcast is a Broadcast, and each .pro file is a Database.
    const QList<RowView> files{
        {"CloudOnly.json", "Cloud", "Cloud only", "Broadcast"},
        {"LocalOnly.pro", "Local", "Local only", "Database"},
        {"NewerHere.pro", "Cloud / Local", "Newer version on this device", "Database"},
        {"NewerInCloud.pro", "Cloud / Local", "Newer version in cloud", "Database"},
    };
    QCOMPARE(rowsOf(center->ui->tableWidget_filesForSyncing), files);
    QCOMPARE(center->synchronFiles.size(), 1);
    QCOMPARE(center->synchronFiles.first().comparison, QStringLiteral("Synchron"));
    QCOMPARE(center->synchronFiles.first().fileName, QStringLiteral("Same___KElV_Analyse.json"));
    QCOMPARE(rowsOf(center->ui->tableWidget_factoryDatabases),
             (QList<RowView>{{"Factory.pro", "Cloud", "Cloud only", "Database"}}));
    QCOMPARE(rowsOf(center->ui->tableWidget_communityDatabases),
             (QList<RowView>{{"Community.pro", "Cloud", "Cloud only", "Database"}}));
    // The removal table lists every server file, then every local one; a synchronous file twice.
    int sameRows = 0;
    for (const RowView& row : rowsOf(center->ui->tableWidget_removeFilesFromServer))
        sameRows += row.name == QLatin1String("Same___KElV_Analyse.json");
    QCOMPARE(sameRows, 2);
    // Eight rows: the four user files on the server plus the four local ones; the factory and
    // community files are not offered for removal.
    QCOMPARE(center->ui->tableWidget_removeFilesFromServer->model()->rowCount(), 8);
    // The dates shown are the server's for server files.
    const QAbstractItemModel* fileModel = center->ui->tableWidget_filesForSyncing->model();
    // For a file on both sides the date cell shows the server's time, newer here, not the local
    // older one.
    for (int r = 0; r < fileModel->rowCount(); ++r) {
        if (fileModel->index(r, 0).data().toString() == QLatin1String("NewerInCloud.pro"))
            QCOMPARE(fileModel->index(r, 1).data().toString(), newer.toString(SyncProtocol::timeFormat));
    }
    QVERIFY(!available.isEmpty());
    // Only the first three tabs (files, factory, community) carry an icon; the archive and removal
    // tabs carry none.
    for (int tab = 0; tab < 5; ++tab)
        QCOMPARE(!center->ui->tabWidget->tabIcon(tab).isNull(), tab < 3);
}

// One press of Sync: server files newer or only there come down, replaced files are kept as
// archives, and local files newer or only here go up with their own times.
void TestSyncCenter::syncDownloadsArchivesAndUploads()
{
    serverPut(QStringLiteral("CloudOnly.json"), "from cloud", older);
    serverPut(QStringLiteral("NewerInCloud.pro"), "cloud copy", newer);
    serverPut(QStringLiteral("NewerHere.pro"), "old cloud copy", older);
    writeFile(dataFile(QStringLiteral("Databases/NewerInCloud.pro")), "local copy", older);
    writeFile(dataFile(QStringLiteral("Databases/NewerHere.pro")), "new local copy", newer);
    writeFile(dataFile(QStringLiteral("Databases/LocalOnly.pro")), "only here", older);
    center->getFileListFromServer();

    // Select-all marks every row of the files table, so one press both downloads and uploads.
    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    // The run ends asynchronously; QTRY keeps the event loop turning until the window is no longer
    // busy.
    QTRY_VERIFY(!center->isBusy());

    // This side.
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/NewerInCloud.pro"))), QByteArray("cloud copy"));
    QCOMPARE(modified(dataFile(QStringLiteral("Databases/NewerInCloud.pro"))), newer);
    // The replaced local copy becomes NewerInCloud_pro.archive_local_1: the dot before the
    // extension turns into an underscore, and .archive_local_ with the count 1 is appended; it
    // keeps its older time.
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/NewerInCloud_pro.archive_local_1"))), QByteArray("local copy"));
    QCOMPARE(modified(dataFile(QStringLiteral("Databases/NewerInCloud_pro.archive_local_1"))), older);
    // A broadcast lands in two places, the target files folder and the anonymous client folder,
    // both with the server's time.
    QCOMPARE(readFile(dataFile(QStringLiteral("Destination_Target_Files/CloudOnly.json"))), QByteArray("from cloud"));
    QCOMPARE(readFile(dataFile(QStringLiteral("Clients/Anonym_Scan/CloudOnly.json"))), QByteArray("from cloud"));
    QCOMPARE(modified(dataFile(QStringLiteral("Destination_Target_Files/CloudOnly.json"))), older);
    // The server side.
    QCOMPARE(readFile(serverFile(QStringLiteral("NewerHere.pro"))), QByteArray("new local copy"));
    QCOMPARE(modified(serverFile(QStringLiteral("NewerHere.pro"))), newer);
    QCOMPARE(readFile(serverFile(QStringLiteral("LocalOnly.pro"))), QByteArray("only here"));
    QCOMPARE(modified(serverFile(QStringLiteral("LocalOnly.pro"))), older);

    // After the refresh both sides agree; only archives are left to look at.
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 0);
    QVERIFY(!center->ui->checkBox_selectAll_filesDownload->isChecked());
    const QList<RowView> archives = rowsOf(center->ui->tableWidget_archivesInCloud);
    // Two archives: the server's copy of NewerHere.pro, made by the upload, and the local copy of
    // NewerInCloud.pro, made by the download; rowsOf sorts them by name, H before I.
    QCOMPARE(archives.size(), 2);
    QCOMPARE(archives.at(0).name, QStringLiteral("NewerHere_pro.archive_cloud_1"));
    QCOMPARE(archives.at(0).location, QStringLiteral("Cloud"));
    QCOMPARE(archives.at(1).name, QStringLiteral("NewerInCloud_pro.archive_local_1"));
    QCOMPARE(archives.at(1).location, QStringLiteral("Local"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// A newer server file over a local file its owner made read-only: the local file is kept
// whole under its archive name, as every file a download replaces is, and the new one takes
// its name; nothing is refused, at this sync or the next.
void TestSyncCenter::downloadOverAReadOnlyFileArchivesIt()
{
    serverPut(QStringLiteral("Fest.pro"), "cloud copy", newer);
    const QString local = dataFile(QStringLiteral("Databases/Fest.pro"));
    writeFile(local, "local copy", older);
    // Read permission only, for owner, group and others; the download must still replace the file.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(local, readOnly));
    center->getFileListFromServer();

    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    QTRY_VERIFY(!center->isBusy());

    // A read-only file draws no message box.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(readFile(local), QByteArray("cloud copy"));
    QCOMPARE(modified(local), newer);
    const QString archive = dataFile(QStringLiteral("Databases/Fest_pro.archive_local_1"));
    QCOMPARE(readFile(archive), QByteArray("local copy"));
    QCOMPARE(modified(archive), older);
    // The archive keeps the read-only permissions of the file it was.
    QCOMPARE(QFile::permissions(archive) & 0x7077, readOnly);
    // The next listing finds nothing to sync, so no refusal waits for the next run either.
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 0);
}

// A file chosen for upload that cannot be read when its turn comes is named to the user as
// the other problems of a sync are, once the run has ended; the other files go up.
void TestSyncCenter::unreadableUploadIsShown()
{
    writeFile(dataFile(QStringLiteral("Databases/Weg.pro")), "gone", older);
    writeFile(dataFile(QStringLiteral("Databases/Da.pro")), "here", older);
    center->getFileListFromServer();
    // Both local-only files are listed before one of them is removed.
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 2);
    // Removed after the listing, as another program might.
    QVERIFY(QFile::remove(dataFile(QStringLiteral("Databases/Weg.pro"))));

    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    QTRY_VERIFY(!center->isBusy());

    // The readable file still went up even though the other one failed.
    QCOMPARE(readFile(serverFile(QStringLiteral("Da.pro"))), QByteArray("here"));
    QVERIFY(!QFileInfo::exists(serverFile(QStringLiteral("Weg.pro"))));
    // Exactly one box, shown after the run, names the full path of the missing file.
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown box = MessageBox::shown().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Synchronisation problem"));
    QCOMPARE(box.text, dataFile(QStringLiteral("Databases/Weg.pro")) + QStringLiteral(": could not be read and was "
                                                                                      "not sent."));
}

void TestSyncCenter::downloadedClientDataIsTheOwners_data()
{
    QTest::addColumn<QString>("name");
    // The access of the file this side had before; -1 for none.
    QTest::addColumn<int>("earlier");
    // Where the download lands, and the access it has there.
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QList<int>>("access");

    // An analysis lands in Tests and in the anonymous client folder, a broadcast in the target
    // files folder and the client folder, and a database only in Databases. Every landed copy ends
    // up owner read and write only (0600), whatever the earlier copy had, so 0644 becomes 0600.
    const QString analysis = QStringLiteral("2025_01_01___10-00-00___KElV_Analyse.json");
    const QStringList analysisPlaces{QStringLiteral("Tests/") + analysis, QStringLiteral("Clients/Anonym_Scan/") + analysis};
    QTest::newRow("new analysis") << analysis << -1 << analysisPlaces << QList<int>{0600, 0600};
    QTest::newRow("analysis over private copies") << analysis << 0600 << analysisPlaces << QList<int>{0600, 0600};
    QTest::newRow("analysis over readable copies") << analysis << 0644 << analysisPlaces << QList<int>{0600, 0600};
    QTest::newRow("new broadcast") << "Sendung.json" << -1
                                   << QStringList{"Destination_Target_Files/Sendung.json", "Clients/Anonym_Scan/Sendung.json"}
                                   << QList<int>{0600, 0600};
    QTest::newRow("new database") << "Rates.pro" << -1 << QStringList{"Databases/Rates.pro"} << QList<int>{0600};
}

// What the program keeps about clients is its owner's alone when it comes from the server
// too, as where the program writes it itself; a client folder the download makes as well.
// So is every other file it keeps in the data folder.
void TestSyncCenter::downloadedClientDataIsTheOwners()
{
    QFETCH(QString, name);
    QFETCH(int, earlier);
    QFETCH(QStringList, places);
    QFETCH(QList<int>, access);
    // A mask that takes nothing away: each file's access is the program's own choice.
    const KelvTest::CreationMask openMask(0);
    // The server copy is newer, so the download replaces any earlier copy and archives it.
    serverPut(name, "from cloud", newer);
    for (const QString& place : places) {
        // With no earlier copy nothing is seeded, and the download must make the folders itself,
        // as the last block checks.
        if (earlier < 0)
            continue;
        // Its folder as the program made it: under this mask a plain one would be open to every
        // user, and nothing about clients is written there.
        QVERIFY(DataFolder::makeFolder(QFileInfo(dataFile(place)).path()));
        writeFile(dataFile(place), "this side", older);
        // The earlier copy gets the row's access, which is checked before the download runs.
        QVERIFY(KelvTest::setAccess(dataFile(place), earlier));
        QCOMPARE(KelvTest::accessOf(dataFile(place)), earlier);
    }
    // A listing entry built by hand with the server's path for user files. runDownload is checked
    // right after it returns, with no wait.
    SyncFile file;
    file.fileName = name;
    file.lastModified = newer.toString(SyncProtocol::timeFormat);
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/") + name;
    center->runDownload({file}, {});
    QVERIFY(MessageBox::shown().isEmpty());

    for (int i = 0; i < places.size(); ++i) {
        QCOMPARE(readFile(dataFile(places.at(i))), QByteArray("from cloud"));
        QCOMPARE(KelvTest::accessOf(dataFile(places.at(i))), access.at(i));
        // The copy kept of the earlier file keeps its access.
        if (earlier >= 0) {
            const QFileInfo place(dataFile(places.at(i)));
            // The archive of the earlier copy is found by its bytes, because its name is not what
            // this test checks; exactly one file may hold them.
            const QStringList archives = filesHolding(place.absolutePath(), "this side");
            QCOMPARE(archives.size(), 1);
            QCOMPARE(KelvTest::accessOf(place.absolutePath() + QLatin1Char('/') + archives.first()), earlier);
        }
    }
    // The folders the download made for client data too.
    if (earlier < 0) {
        for (const QString& place : qAsConst(places)) {
            // Walks each landed path's folders upward: Clients/Anonym_Scan/x checks
            // Clients/Anonym_Scan and then Clients, and Tests/x checks Tests. Databases is left
            // out, and QFileInfo turns a bare folder name into ".", which ends the walk.
            for (QString folder = QFileInfo(place).path(); folder != QLatin1String("."); folder = QFileInfo(folder).path()) {
                if (folder != QLatin1String("Databases"))
                    QCOMPARE(KelvTest::accessOf(dataFile(folder)), 0700);
            }
        }
    }
}

// A download keeps the local file under the name the server gives its own archive of the same
// file, with "local" for "cloud": unchanged for a name that leaves room for the suffix, cut
// short and marked for a longer one, apart for long names with one start, and counting on.
// The archive table offers every archive of either side by that name, and restoring one
// brings it back, on the server or beside the archive here under a name that fits as well.
void TestSyncCenter::archivesOfLongNamesAreNamedAsOnTheServer_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("firstArchive");
    QTest::addColumn<QString>("restored");
    // Names are sized in bytes. For 196 letters plus .pro (200 bytes), the archive adds
    // _pro.archive_local_1 (20 characters) for 216 bytes, and the restored copy adds
    // _pro_archive_local_1_RESTORED.pro (33 characters) for 229 bytes, both within 255.
    QTest::newRow("short") << QStringList{QStringLiteral("Rates.pro")} << QStringLiteral("Rates_pro.archive_local_1")
                           << QStringLiteral("Rates_pro_archive_local_1_RESTORED.pro");
    QTest::newRow("200 bytes") << QStringList{QString(196, QLatin1Char('a')) + QStringLiteral(".pro")}
                               << QString(196, QLatin1Char('a')) + QStringLiteral("_pro.archive_local_1")
                               << QString(196, QLatin1Char('a')) + QStringLiteral("_pro_archive_local_1_RESTORED.pro");
    // The archive's name is exactly as long as a name may be; the restored copy's is cut.
    QTest::newRow("239 bytes") << QStringList{QString(235, QLatin1Char('a')) + QStringLiteral(".pro")}
                               << QString(235, QLatin1Char('a')) + QStringLiteral("_pro.archive_local_1") << QString();
    // One letter more than the row before: 236 plus 20 gives 256 bytes, one over the limit, so the
    // archive name must be cut and marked, and no exact name is expected.
    QTest::newRow("240 bytes") << QStringList{QString(236, QLatin1Char('b')) + QStringLiteral(".pro")} << QString()
                               << QString();
    // A second dot inside the name: 245 letters plus .x.pro, 6 bytes, gives 251.
    QTest::newRow("251 bytes") << QStringList{QString(245, QLatin1Char('c')) + QStringLiteral(".x.pro")}
                               << QString() << QString();
    // The longest name allowed, 255 bytes, leaves no room for any suffix without a cut.
    QTest::newRow("255 bytes") << QStringList{QString(251, QLatin1Char('d')) + QStringLiteral(".pro")} << QString()
                               << QString();
    // Two bytes a letter: the cut falls inside one unless it steps back.
    QTest::newRow("umlauts, 254 bytes")
        << QStringList{QStringLiteral("G") + QString(124, QChar(0xf6)) + QStringLiteral("e.pro")} << QString()
        << QString();
    // Two names of 253 bytes share their first 247 letters, so cuts that keep only the start would
    // collide; their archives must still come out apart.
    QTest::newRow("two with one start")
        << QStringList{QString(247, QLatin1Char('e')) + QStringLiteral("1.pro"),
                       QString(247, QLatin1Char('e')) + QStringLiteral("2.pro")}
        << QString() << QString();
}

void TestSyncCenter::archivesOfLongNamesAreNamedAsOnTheServer()
{
    QFETCH(QStringList, names);
    QFETCH(QString, firstArchive);
    QFETCH(QString, restored);
    const QString localFolder = dataFile(QStringLiteral("Databases"));
    // The server keeps archives in a folder beside the user's folder, reached from it by
    // ../Archive.
    const QString serverArchives = serverFile(QStringLiteral("../Archive"));
    // Content unique to each round and name, for example "version 2 of 0", so every copy can be
    // found by its bytes.
    const auto version = [](int round, int i) {
        return "version " + QByteArray::number(round) + " of " + QByteArray::number(i);
    };

    // Round 1 puts the same bytes with the same time on both sides, so nothing is offered for
    // syncing yet.
    for (int i = 0; i < names.size(); ++i) {
        serverPut(names.at(i), version(1, i), older);
        writeFile(localFolder + QLatin1Char('/') + names.at(i), version(1, i), older);
    }
    // Each round the server gets a newer copy and the download replaces the local one.
    for (int round = 2; round <= 3; ++round) {
        for (int i = 0; i < names.size(); ++i)
            serverPut(names.at(i), version(round, i), newer.addDays(round));
        center->getFileListFromServer();
        QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), names.size());
        center->ui->checkBox_selectAll_filesDownload->setChecked(true);
        center->on_pushButton_downloadFiles_clicked();
        QTRY_VERIFY(!center->isBusy());
        QCOMPARE(MessageBox::shown().size(), 0);

        // After round r the local file holds version r, and the version r-1 copy exists once here
        // and once in the server's archives, under the same name with cloud swapped for local and
        // ending in the count r-1.
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(readFile(localFolder + QLatin1Char('/') + names.at(i)), version(round, i));
            const QStringList local = filesHolding(localFolder, version(round - 1, i));
            const QStringList cloud = filesHolding(serverArchives, version(round - 1, i));
            QCOMPARE(local.size(), 1);
            QCOMPARE(cloud.size(), 1);
            QVERIFY2(local.first().toUtf8().size() <= 255, qPrintable(local.first()));
            QCOMPARE(local.first(), QString(cloud.first()).replace(QStringLiteral(".archive_cloud_"),
                                                                   QStringLiteral(".archive_local_")));
            QVERIFY(local.first().endsWith(QStringLiteral(".archive_local_") + QString::number(round - 1)));
            if (round == 2 && i == 0 && !firstArchive.isEmpty())
                QCOMPARE(local.first(), firstArchive);
        }
        // Archives of earlier rounds stay as they were.
        for (int i = 0; i < names.size(); ++i) {
            for (int earlier = 1; earlier < round - 1; ++earlier)
                QCOMPARE(filesHolding(localFolder, version(earlier, i)).size(), 1);
        }
        // Round r leaves the original plus r-1 archives per name: 2 files per name after round 2,
        // 3 after round 3.
        QCOMPARE(QDir(localFolder).entryList(QDir::Files).size(), names.size() * round);

        // Every archive on either side, written as "name | location", must match the archive
        // table's rows written the same way.
        QStringList kept;
        for (const QString& archive : QDir(localFolder).entryList(QDir::Files)) {
            if (!names.contains(archive))
                kept << archive + QStringLiteral(" | Local");
        }
        for (const QString& archive : QDir(serverArchives).entryList(QDir::Files))
            kept << archive + QStringLiteral(" | Cloud");
        kept.sort();
        QStringList offered;
        for (const RowView& row : rowsOf(center->ui->tableWidget_archivesInCloud))
            offered << row.name + QStringLiteral(" | ") + row.location;
        offered.sort();
        QCOMPARE(offered, kept);
    }

    // The first copy of the first name comes back here, the second on the server.
    const QString localArchive = filesHolding(localFolder, version(1, 0)).value(0);
    const QString cloudArchive = filesHolding(serverArchives, version(2, 0)).value(0);
    check(center->ui->tableWidget_archivesInCloud, localArchive, QStringLiteral("Local"));
    check(center->ui->tableWidget_archivesInCloud, cloudArchive, QStringLiteral("Cloud"));
    MessageBox::clearShown();
    // Yes answers the confirmation; mid(1) below skips that question box and keeps the two
    // outcomes.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    center->on_pushButton_downloadArchiveFromCloud_clicked();
    QStringList outcomes;
    for (const auto& shown : MessageBox::shown().mid(1))
        outcomes << shown.text;
    QCOMPARE(outcomes, (QStringList{QStringLiteral("Restore Success"), QStringLiteral("Restore Success")}));
    // The cloud restore makes version 2 the server's current file again.
    QCOMPARE(readFile(serverFile(names.first())), version(2, 0));
    // The disk restore keeps the archive and adds a second file with the same bytes, named with
    // _RESTORED.pro and at most 255 bytes.
    QStringList copies = filesHolding(localFolder, version(1, 0));
    QVERIFY(copies.removeOne(localArchive));
    QCOMPARE(copies.size(), 1);
    const QString copy = copies.first();
    QVERIFY2(copy.endsWith(QStringLiteral("_RESTORED.pro")), qPrintable(copy));
    QVERIFY2(copy.toUtf8().size() <= 255, qPrintable(copy));
    if (!restored.isEmpty())
        QCOMPARE(copy, restored);

    // A second restore of that archive finds its copy there and leaves it.
    MessageBox::clearShown();
    // Restoring the same archive again finds its copy, shows one box naming it and writes nothing.
    SyncFile again;
    again.fileName = localArchive;
    again.path = localFolder + QLatin1Char('/') + localArchive;
    center->restoreArchiveOnDisk(again);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("File exist!\n\n") + localFolder + QLatin1Char('/') + copy);
}

void TestSyncCenter::restoresInTheCloudAndOnDisk()
{
    // Two puts of one name leave the first bytes in the server archive Rates_pro.archive_cloud_1.
    serverPut(QStringLiteral("Rates.pro"), "first", older);
    serverPut(QStringLiteral("Rates.pro"), "second", newer);
    // The local copy equals the current server copy, so only the archives differ.
    writeFile(dataFile(QStringLiteral("Databases/Rates.pro")), "second", newer);
    // A local archive with count 2, made by hand, with no current file of that base name here.
    writeFile(dataFile(QStringLiteral("Databases/Herbs_pro.archive_local_2")), "archived herbs", older);
    center->getFileListFromServer();
    // Two archives are listed: the cloud one and the local one.
    QCOMPARE(rowsOf(center->ui->tableWidget_archivesInCloud).size(), 2);

    check(center->ui->tableWidget_archivesInCloud, QStringLiteral("Rates_pro.archive_cloud_1"));
    check(center->ui->tableWidget_archivesInCloud, QStringLiteral("Herbs_pro.archive_local_2"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    center->on_pushButton_downloadArchiveFromCloud_clicked();

    // The cloud restore brings back the archived bytes together with their older time.
    QCOMPARE(readFile(serverFile(QStringLiteral("Rates.pro"))), QByteArray("first"));
    QCOMPARE(modified(serverFile(QStringLiteral("Rates.pro"))), older);
    // The disk restore turns the archive name's dot into an underscore and adds _RESTORED plus the
    // original extension; the archive itself stays.
    const QString restored = dataFile(QStringLiteral("Databases/Herbs_pro_archive_local_2_RESTORED.pro"));
    QCOMPARE(readFile(restored), QByteArray("archived herbs"));
    QVERIFY(QFileInfo::exists(dataFile(QStringLiteral("Databases/Herbs_pro.archive_local_2"))));
    // The question box, then one outcome per archive, so three boxes in all.
    QCOMPARE(MessageBox::shown().size(), 3); // the question, then one outcome per archive
    QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("Restore Success"));
    QCOMPARE(MessageBox::shown().at(2).text, QStringLiteral("Restore Success"));

    // The restored server copy is older now: the listing offers the local one for upload.
    bool offered = false;
    // After the restore the server copy is older than the unchanged local one, which is offered as
    // newer on this device.
    for (const RowView& row : rowsOf(center->ui->tableWidget_filesForSyncing))
        offered |= row.name == QLatin1String("Rates.pro") && row.comparison == QLatin1String("Newer version on this device");
    QVERIFY(offered);

    MessageBox::clearShown();
    SyncFile again;
    again.fileName = QStringLiteral("Herbs_pro.archive_local_2");
    again.path = dataFile(QStringLiteral("Databases/Herbs_pro.archive_local_2"));
    center->restoreArchiveOnDisk(again);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("File exist!\n\n") + restored);
}

void TestSyncCenter::removesOnBothSides()
{
    serverPut(QStringLiteral("Gone.json"), "g", older);
    serverPut(QStringLiteral("Kept.json"), "k", older);
    writeFile(dataFile(QStringLiteral("Destination_Target_Files/LocalGone.json")), "l", older);
    center->getFileListFromServer();

    // One cloud row and one local row are marked; Kept.json stays unmarked.
    check(center->ui->tableWidget_removeFilesFromServer, QStringLiteral("Gone.json"), QStringLiteral("Cloud"));
    check(center->ui->tableWidget_removeFilesFromServer, QStringLiteral("LocalGone.json"), QStringLiteral("Local"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    center->on_pushButton_removeFiles_clicked();

    QVERIFY(!QFileInfo::exists(serverFile(QStringLiteral("Gone.json"))));
    QVERIFY(QFileInfo::exists(serverFile(QStringLiteral("Kept.json"))));
    QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Destination_Target_Files/LocalGone.json"))));
    // removedCount is 1 although one cloud file and one local file were removed.
    QCOMPARE(center->removedCount, 1);
    QStringList texts;
    for (const auto& shown : MessageBox::shown())
        texts << shown.text;
    // The question comes first, then one report for the cloud and one for the local disk.
    QCOMPARE(texts, (QStringList{QStringLiteral("You are about to delete files.\nAre you sure?\nThis cannot be undone."),
                                 QStringLiteral("Removed successfully: 1 files in cloud."),
                                 QStringLiteral("Removed successfully: 1 files from local disk.")}));
    // The refreshed table holds only Kept.json, since LocalGone.json was the only local file.
    QCOMPARE(rowsOf(center->ui->tableWidget_removeFilesFromServer),
             (QList<RowView>{{"Kept.json", "Cloud", "Cloud only", "Broadcast"}}));

    // Cancel removes nothing and leaves the rows unmarked.
    check(center->ui->tableWidget_removeFilesFromServer, QStringLiteral("Kept.json"));
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    center->on_pushButton_removeFiles_clicked();
    QVERIFY(QFileInfo::exists(serverFile(QStringLiteral("Kept.json"))));
    // Row 0 is the only row left.
    const QModelIndex kept = center->ui->tableWidget_removeFilesFromServer->model()->index(0, 0);
    QCOMPARE(Qt::CheckState(kept.data(Qt::CheckStateRole).toInt()), Qt::Unchecked);
}

// Two local files share a name in two folders: the row the user marked is the one removed.
void TestSyncCenter::removalTakesOnlyTheChosenFile()
{
    const QString name = QStringLiteral("Project.json");
    writeFile(dataFile(QStringLiteral("Tests/") + name), "in tests", older);
    writeFile(dataFile(QStringLiteral("Destination_Target_Files/") + name), "in projects", older);
    center->getFileListFromServer();
    QTableView* table = center->ui->tableWidget_removeFilesFromServer;
    // Two local rows and no server rows.
    QCOMPARE(table->model()->rowCount(), 2);
    const QString projects = dataFile(QStringLiteral("Destination_Target_Files/") + name);
    // Local rows follow the scan order: Tests before Destination_Target_Files.
    QCOMPARE(center->localFiles.at(1).path, projects);
    // Marks row 1, the Destination_Target_Files copy; the test relies on table row 1 being
    // localFiles.at(1).
    table->model()->setData(table->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    center->on_pushButton_removeFiles_clicked();
    QVERIFY(!QFileInfo::exists(projects));
    QCOMPARE(readFile(dataFile(QStringLiteral("Tests/") + name)), QByteArray("in tests"));
    QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Removed successfully: 1 files from local disk."));
}

void TestSyncCenter::standInChecksTheKey_data()
{
    QTest::addColumn<QString>("otherKey");
    QTest::newRow("another user's key") << "someone-else";
    QTest::newRow("malformed key") << "x";
    QTest::newRow("no key") << "";
}

// A download, restore or remove names its store by the key: another key reaches nothing.
void TestSyncCenter::standInChecksTheKey()
{
    QFETCH(QString, otherKey);
    // Two puts leave a current file and the archive Private_json.archive_cloud_1 under the test's
    // key.
    serverPut(QStringLiteral("Private.json"), "mine", older);
    serverPut(QStringLiteral("Private.json"), "mine too", newer);

    // The download queue runs alone with the other key; it must report exactly one problem and
    // write nothing.
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->setKey(otherKey);
    SyncFile file;
    file.fileName = QStringLiteral("Private.json");
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/Private.json");
    QSignalSpy finished(queue, &NetworkManagerDownloadUniversal::finished);
    queue->enqueue(QList<SyncFile>{file});
    QVERIFY(KelvTest::waitForSignal(finished));
    QCOMPARE(queue->problems().size(), 1);
    delete queue;
    QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Destination_Target_Files/Private.json"))));

    // With the other key the window restores the file and removes it and its archive. Afterwards
    // the test key's file still holds the newer bytes and nothing was counted as removed.
    center->setKey(otherKey);
    center->restoreArchiveInCloud(file);
    SyncFile archive = file;
    archive.fileName = QStringLiteral("Private_json.archive_cloud_1");
    center->sendfilesForRemoveToServer({file, archive});
    QCOMPARE(readFile(serverFile(QStringLiteral("Private.json"))), QByteArray("mine too"));
    QVERIFY(center->removedCount == 0);
    for (const auto& shown : MessageBox::shown())
        QVERIFY(!shown.text.contains(QStringLiteral("success")));
}

// A key that stored nothing yet has no files of its own but sees the shared databases.
void TestSyncCenter::keyNeverSeenGetsOnlySharedDatabases()
{
    server->putFactoryDatabase(QStringLiteral("Factory.pro"), "f");
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "m", older);
    // No serverPut ran under this key, so only local rows appear in the user listing while the
    // factory database still shows.
    center->setKey(QStringLiteral("never-seen-key"));
    center->getFileListFromServer();
    QCOMPARE(rowsOf(center->ui->tableWidget_filesForSyncing),
             (QList<RowView>{{"Mine.pro", "Local", "Local only", "Database"}}));
    QCOMPARE(center->ui->tableWidget_factoryDatabases->model()->rowCount(), 1);
    QVERIFY(center->cloudFiles.isEmpty());
}

namespace {
// Where captureMessage appends; set just before the handler is installed, and cleared only after
// the previous handler is back.
QStringList* capturedMessages = nullptr;
// Keeps the text of every log line, of any type, for the test to search.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedMessages->append(text);
}
} // namespace

// Listing, restore and remove send the key in their query; no debug line shows it.
void TestSyncCenter::keyStaysOutOfDebugOutput()
{
    // Two puts give the server an archive for the restore and the removal below.
    serverPut(QStringLiteral("Rates.pro"), "a", older);
    serverPut(QStringLiteral("Rates.pro"), "b", newer);
    QStringList messages;
    capturedMessages = &messages;
    // Keeps the previous handler so QtTest's own output handling comes back afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    center->getFileListFromServer();
    SyncFile archive;
    archive.fileName = QStringLiteral("Rates_pro.archive_cloud_1");
    center->restoreArchiveInCloud(archive);
    center->sendfilesForRemoveToServer({archive});
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    // Some lines must have been logged, or the search for the key proves nothing.
    QVERIFY(!messages.isEmpty());
    // The archive's removal went through, so the removal query with the key was sent.
    QCOMPARE(center->removedCount, 1);
    for (const QString& line : qAsConst(messages))
        QVERIFY2(!line.contains(key), qPrintable(line));
}

// A server that names files outside their folder gets nothing written there.
void TestSyncCenter::oddServerNamesStayOutside()
{
    // The listing order returns four entries, three naming a path with .. or a slash, one of them
    // in the factory path; every other request gets the bytes "payload".
    ReplyServer canned([](const ReplyServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("Order")) == QLatin1String("giveMeAllFilesOfThisUser"))
            return ReplyServer::Response{
                200, "[{\"fileName\":\"../x.pro\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                     "\"path\":\"Kelv_KRU_Server/SyncFiles/../x.pro\"},"
                     "{\"fileName\":\"a/b.json\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                     "\"path\":\"Kelv_KRU_Server/SyncFiles/a/b.json\"},"
                     "{\"fileName\":\"ok.pro\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                     "\"path\":\"Kelv_KRU_Server/SyncFiles/ok.pro\"},"
                     "{\"fileName\":\"../f.pro\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                     "\"path\":\"Kelv_KRU_Server/FactoryDatabases/Kelv/../f.pro\"}]"};
        return ReplyServer::Response{200, "payload"};
    });
    SyncProtocol::setHost(canned.host());
    // Snapshot of home taken before the listing, compared after the download.
    const QStringList before = filesUnder(KelvTest::homePath());

    center->getFileListFromServer();
    QCOMPARE(rowsOf(center->ui->tableWidget_filesForSyncing),
             (QList<RowView>{{"ok.pro", "Cloud", "Cloud only", "Database"}}));
    QCOMPARE(center->ui->tableWidget_factoryDatabases->model()->rowCount(), 0);
    // Refused names keep the order the reply gave them.
    QCOMPARE(center->refusedFileNames(), (QStringList{"../x.pro", "a/b.json", "../f.pro"}));

    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    QTRY_VERIFY(!center->isBusy());
    QStringList added = filesUnder(KelvTest::homePath());
    for (const QString& file : before)
        added.removeOne(file);
    // The only new file under home is ok.pro in the databases folder; nothing was written for the
    // refused names.
    QCOMPARE(added, (QStringList{"Documents/Kelv/Databases/ok.pro"}));
}

void TestSyncCenter::failedListingKeepsTheTables()
{
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "m", older);
    center->getFileListFromServer();
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 1);

    // Every request now gets status 500 with the body "no".
    ReplyServer canned([](const ReplyServer::Request&) { return ReplyServer::Response{500, "no"}; });
    SyncProtocol::setHost(canned.host());
    QSignalSpy failed(center.get(), &SyncCenter::signal_downloadAllDatabasesOfUser_done);
    QSignalSpy available(center.get(), &SyncCenter::signal_newFilesAvailableInSyncCenter);
    center->getFileListFromServer();
    QCOMPARE(failed.size(), 1);
    // The done signal carries a text starting with Network-Error.
    QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Network-Error")));
    // The row from the earlier listing stays.
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 1);
    // The available signal still fires, once.
    QCOMPARE(available.size(), 1);
}

void TestSyncCenter::windowDeletedWhileWaiting_data()
{
    // Each row names the Order query value at which the handler deletes the window.
    QTest::addColumn<QString>("order");
    QTest::newRow("listing") << "giveMeAllFilesOfThisUser";
    QTest::newRow("removal") << "removeFiles";
    QTest::newRow("restore") << "restoreFiles";
}

// The window goes while one of its requests waits for the server: the request ends quietly.
void TestSyncCenter::windowDeletedWhileWaiting()
{
    QFETCH(QString, order);
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "m", older);
    // The handler runs while the window's call still waits for the reply, so resetting center here
    // deletes the window under its own request; the handler still sends the reply that order
    // expects.
    ReplyServer canned([this, order](const ReplyServer::Request& r) {
        const QString asked = r.query.queryItemValue(QStringLiteral("Order"));
        if (asked == order)
            center.reset();
        if (asked == QLatin1String("removeFiles"))
            return ReplyServer::Response{200, "remove-success"};
        if (asked == QLatin1String("restoreFiles"))
            return ReplyServer::Response{200, "restore-success"};
        return ReplyServer::Response{200, "[]"};
    });
    SyncProtocol::setHost(canned.host());
    center->show();
    SyncFile file;
    file.fileName = QStringLiteral("Mine.pro");
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/Mine.pro");
    file.location = QStringLiteral("Cloud");
    // A raw pointer is taken first, because center is emptied during the call.
    SyncCenter* window = center.get();
    if (order == QLatin1String("removeFiles"))
        window->sendfilesForRemoveToServer({file});
    else if (order == QLatin1String("restoreFiles"))
        window->restoreArchives({file});
    else
        window->getFileListFromServer();
    // The handler must have run before the call returned.
    QVERIFY(!center);
    QVERIFY(MessageBox::shown().isEmpty());
    // The ended request touched no local file.
    QVERIFY(QFileInfo::exists(dataFile(QStringLiteral("Databases/Mine.pro"))));
}

// Files stand in descending order of name until the user sorts otherwise; that order holds
// for the next listing and for a row added alone, and every row keeps its own cells.
void TestSyncCenter::filesKeepTheirOrder()
{
    // Beta is on both sides and newer here; Alpha and Gamma are local only.
    writeFile(dataFile(QStringLiteral("Databases/Beta.pro")), "b", newer);
    writeFile(dataFile(QStringLiteral("Databases/Alpha.pro")), "a", older);
    writeFile(dataFile(QStringLiteral("Databases/Gamma.pro")), "g", older);
    serverPut(QStringLiteral("Beta.pro"), "b", older);
    center->getFileListFromServer();
    QTableView* table = center->ui->tableWidget_filesForSyncing;
    const auto column = [table](int c) {
        QStringList texts;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            texts << table->model()->index(r, c).data().toString();
        return texts;
    };
    QCOMPARE(column(0), (QStringList{"Gamma.pro", "Beta.pro", "Alpha.pro"}));
    QCOMPARE(column(3), (QStringList{"Local only", "Newer version on this device", "Local only"}));

    // The user's ascending sort must survive a new listing.
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(0), (QStringList{"Alpha.pro", "Beta.pro", "Gamma.pro"}));
    center->getFileListFromServer();
    QCOMPARE(column(0), (QStringList{"Alpha.pro", "Beta.pro", "Gamma.pro"}));
    // Beta's row shows newer, its local time, so the cells moved with their row when the order
    // changed.
    QCOMPARE(column(1).at(1), newer.toString(SyncProtocol::timeFormat));

    // A row added alone is placed by the current sort, between Beta and Gamma.
    SyncFile added;
    added.fileName = QStringLiteral("Beta2.pro");
    added.lastModified = older.toString(SyncProtocol::timeFormat);
    added.location = QStringLiteral("Cloud");
    added.comparison = QStringLiteral("Cloud only");
    added.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/Beta2.pro");
    added.action = QStringLiteral("download");
    center->addSingleItemToListWidget(added, QStringLiteral("#0d0a0b"));
    QCOMPARE(column(0), (QStringList{"Alpha.pro", "Beta.pro", "Beta2.pro", "Gamma.pro"}));
    QCOMPARE(column(2).at(2), QStringLiteral("Cloud"));
    // Column 5 carries the path; rowsOf never reads it.
    QCOMPARE(column(5).at(2), added.path);
    QCOMPARE(column(3).at(1), QStringLiteral("Newer version on this device"));
}

// The steps of a listing called one by one fill the tables as one whole listing does.
void TestSyncCenter::listingStepsGiveTheSameTables()
{
    // One reply serves every request: a cloud-only file, a file on both sides and a cloud archive
    // among the user files, plus one factory database and one community database.
    const QByteArray body =
        "[{\"fileName\":\"Cloud.json\",\"lastModified\":\"2022-07-08 09:10:11\",\"type\":\"t\","
        "\"path\":\"Kelv_KRU_Server/SyncFiles/Cloud.json\"},"
        "{\"fileName\":\"Both.pro\",\"lastModified\":\"2022-07-08 09:10:11\",\"type\":\"t\","
        "\"path\":\"Kelv_KRU_Server/SyncFiles/Both.pro\"},"
        "{\"fileName\":\"Old_pro.archive_cloud_1\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
        "\"path\":\"Kelv_KRU_Server/SyncFiles/Old_pro.archive_cloud_1\"},"
        "{\"fileName\":\"Werk.pro\",\"lastModified\":\"2022-07-08 09:10:11\","
        "\"type\":\"Kelv_KRU_Server/FactoryDatabases/Kelv\","
        "\"path\":\"Kelv_KRU_Server/FactoryDatabases/Kelv/Werk.pro\"},"
        "{\"fileName\":\"Gemeinsam.pro\",\"lastModified\":\"2022-07-08 09:10:11\",\"type\":\"c\","
        "\"path\":\"Kelv_KRU_Server/CommunityDatabases/Gemeinsam.pro\"}]";
    writeFile(dataFile(QStringLiteral("Databases/Both.pro")), "b", older);
    writeFile(dataFile(QStringLiteral("Databases/Here.pro")), "h", newer);
    writeFile(dataFile(QStringLiteral("Tests/Here___KElV_Analyse.json")), "a", older);
    // The body is captured by reference; it lives until the end of the test.
    ReplyServer canned([&body](const ReplyServer::Request&) { return ReplyServer::Response{200, body}; });
    SyncProtocol::setHost(canned.host());
    center->getFileListFromServer();

    // A second window runs the listing's steps by hand on the same body and never asks the server.
    SyncCenter steps;
    steps.localFiles = steps.scanLocalFiles();
    steps.compareSyncFiles(body);
    steps.listFactoryDatabases(body);
    steps.listCommunityDatabases(body);

    const auto cells = [](QTableView* table) {
        QStringList texts;
        const QAbstractItemModel* model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->index(r, c).data().toString();
        }
        return texts;
    };
    const auto tables = [](SyncCenter& window) {
        return QList<QTableView*>{window.ui->tableWidget_filesForSyncing, window.ui->tableWidget_factoryDatabases,
                                  window.ui->tableWidget_communityDatabases, window.ui->tableWidget_archivesInCloud,
                                  window.ui->tableWidget_removeFilesFromServer};
    };
    // Each of the five tables must be non-empty after the whole listing, so the cell comparison is
    // never between two empty tables.
    for (int t = 0; t < 5; ++t) {
        QVERIFY(tables(*center).at(t)->model()->rowCount() > 0);
        QCOMPARE(cells(tables(steps).at(t)), cells(tables(*center).at(t)));
    }
    QCOMPARE(steps.downloadFiles.size(), center->downloadFiles.size());
    QCOMPARE(steps.uploadFiles.size(), center->uploadFiles.size());
    QCOMPARE(steps.cloudFiles.size(), center->cloudFiles.size());
}

// While a queue works the buttons wait, a second action does nothing, and one Cancel ends it.
void TestSyncCenter::onlyOneActionAtATime()
{
    // Every request gets status 200 with an empty list, and POST requests are marked silent.
    ReplyServer canned([](const ReplyServer::Request& r) {
        ReplyServer::Response response{200, "[]"};
        response.silent = r.method == "POST";
        return response;
    });
    SyncProtocol::setHost(canned.host());
    writeFile(dataFile(QStringLiteral("Databases/Slow.pro")), "s", older);
    writeFile(dataFile(QStringLiteral("Databases/Other.pro")), "o", older);
    center->getFileListFromServer();
    // Only Slow.pro is marked for the first press.
    check(center->ui->tableWidget_filesForSyncing, QStringLiteral("Slow.pro"));
    center->on_pushButton_downloadFiles_clicked();

    QVERIFY(center->isBusy());
    // Waits until two requests have reached the server; a second press and a new listing while the
    // window is busy must add none.
    QTRY_COMPARE(canned.requests().size(), 2);
    QVERIFY(!center->ui->pushButton_downloadFiles->isEnabled());
    QVERIFY(!center->ui->pushButton_removeFiles->isEnabled());
    check(center->ui->tableWidget_filesForSyncing, QStringLiteral("Other.pro"));
    center->on_pushButton_downloadFiles_clicked();
    center->getFileListFromServer();
    QCOMPARE(canned.requests().size(), 2);

    // The upload queue is a child of the window while it runs.
    auto* queue = center->findChild<NetworkManagerUploadUniversal*>();
    QVERIFY(queue);
    // QProgressDialog::cancel does not emit canceled, so the test emits it as the cancel button
    // would; one cancel must end the run with no message.
    queue->progressDialog()->cancel();
    emit queue->progressDialog()->canceled();
    QVERIFY(!center->isBusy());
    QVERIFY(center->ui->pushButton_downloadFiles->isEnabled());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSyncCenter::rowsLandInTheirTable_data()
{
    // Actions map to tab indexes: download, upload, empty and unknown actions all go to the files
    // table, 0; factory goes to 1, community to 2, archive to 3 and remove to 4.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::newRow("download") << "download" << 0;
    QTest::newRow("upload") << "upload" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown") << "whatever" << 0;
    QTest::newRow("factory") << "factoryDatabase" << 1;
    QTest::newRow("community") << "communityDatabase" << 2;
    QTest::newRow("archive") << "archive" << 3;
    QTest::newRow("remove") << "remove" << 4;
}

void TestSyncCenter::rowsLandInTheirTable()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    SyncFile file;
    file.fileName = QStringLiteral("Rates.pro");
    // A date that does not parse shows as an empty cell.
    file.lastModified = QStringLiteral("not a date");
    file.location = QStringLiteral("Cloud");
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/Rates.pro");
    file.action = action;
    center->addSingleItemToListWidget(file, QStringLiteral("#0d0a0b"));
    const QList<QTableView*> tables{center->ui->tableWidget_filesForSyncing, center->ui->tableWidget_factoryDatabases,
                                    center->ui->tableWidget_communityDatabases, center->ui->tableWidget_archivesInCloud,
                                    center->ui->tableWidget_removeFilesFromServer};
    for (int t = 0; t < tables.size(); ++t)
        QCOMPARE(tables.at(t)->model()->rowCount(), t == tab ? 1 : 0);
    QTableView* table = tables.at(tab);
    QCOMPARE(Qt::CheckState(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt()), Qt::Unchecked);
    QCOMPARE(table->model()->index(0, 1).data().toString(), QString());
    QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("Cloud"));
    // Column counts per table: six for the files table and both database tables, three for
    // archives, five for removal.
    QCOMPARE(table->model()->columnCount(), QList<int>({6, 6, 6, 3, 5}).at(tab));
}

// The files and the two database tabs list the same kind of row: one header text per column,
// whichever tab the user looks at.
void TestSyncCenter::fileTablesNameTheirColumnsAlike()
{
    const auto headers = [](QTableView* table) {
        QStringList texts;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            texts << table->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    };
    const QStringList files = headers(center->ui->tableWidget_filesForSyncing);
    QCOMPARE(files.first(), QStringLiteral("Filename"));
    // Both database tables must carry the same header texts as the files table, column by column.
    QCOMPARE(headers(center->ui->tableWidget_factoryDatabases), files);
    QCOMPARE(headers(center->ui->tableWidget_communityDatabases), files);
}

void TestSyncCenter::closingHidesAndReports()
{
    center->show();
    QSignalSpy closed(center.get(), &SyncCenter::closed);
    // The exit button hides the window without emitting closed.
    center->ui->pushButton_exit->click();
    QVERIFY(!center->isVisible());
    QCOMPARE(closed.size(), 0);
    center->show();
    // The close event is ignored, so the window object stays, yet the window hides and emits
    // closed once.
    QCloseEvent event;
    QCoreApplication::sendEvent(center.get(), &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(!center->isVisible());
    QCOMPARE(closed.size(), 1);
}

// The name takes the free width, the other columns are 150 wide, and a date is never cut.
void TestSyncCenter::columnsLeaveDatesWhole()
{
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "m", older);
    center->show();
    // Larger than the test's screen, which the window opens within.
    center->resize(1000, 750);
    center->getFileListFromServer();
    for (QTableView* table : {center->ui->tableWidget_filesForSyncing, center->ui->tableWidget_removeFilesFromServer}) {
        QCOMPARE(table->model()->rowCount(), 1);
        const QString date = table->model()->index(0, 1).data().toString();
        QCOMPARE(date, older.toString(SyncProtocol::timeFormat));
        // The date column fits the date text plus 8 pixels of room.
        QVERIFY(table->columnWidth(1) >= table->fontMetrics().horizontalAdvance(date) + 8);
        // Visible columns from the location on are 150 wide; hidden ones are skipped.
        for (int column = 2; column < table->model()->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                QCOMPARE(table->columnWidth(column), 150);
        }
        QCOMPARE(table->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Mine.pro"));
    }
    // The name column takes the free width only once the window is laid out on screen, so the test
    // waits for exposure and polls.
    QVERIFY(QTest::qWaitForWindowExposed(center.get()));
    QTRY_VERIFY2(center->ui->tableWidget_filesForSyncing->columnWidth(0) >= 250,
                 qPrintable(QString::number(center->ui->tableWidget_filesForSyncing->columnWidth(0))));
}

void TestSyncCenter::settingsCoupleTheStartBoxes_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("manualShown");
    QTest::addColumn<bool>("atStartShown");
    // With both set, only at start is shown: the at-start box wins over manual.
    QTest::newRow("both") << true << true << false << true;
    QTest::newRow("neither") << false << false << false << false;
    QTest::newRow("manual") << true << false << true << false;
    QTest::newRow("at start") << false << true << false << true;
}

void TestSyncCenter::settingsCoupleTheStartBoxes()
{
    QFETCH(bool, manual);
    QFETCH(bool, atStart);
    QFETCH(bool, manualShown);
    QFETCH(bool, atStartShown);
    // Synchronisation must be on for the start boxes to mean anything here.
    syncSetting_onOff = true;
    syncSetting_manual = manual;
    syncSetting_atStart = atStart;
    // Built after the globals are set, so it shows this row's values.
    SettingsSyncCenter dialog;
    QCOMPARE(dialog.ui->checkBox_synchroManuell->isChecked(), manualShown);
    QCOMPARE(dialog.ui->checkBox_synchroAtStart->isChecked(), atStartShown);

    // Unchecking analysis before OK shows that accepting also writes the analysis switch.
    dialog.ui->checkBox_synchroAnalysis->setChecked(false);
    QSignalSpy saved(&dialog, &SettingsSyncCenter::settingsFinished_pleaseSaveInCamera);
    // Emitting accepted as the OK button would must save once and write both start switches as
    // shown.
    emit dialog.ui->buttonBox->accepted();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(syncSetting_manual, manualShown);
    QCOMPARE(syncSetting_atStart, atStartShown);
    QVERIFY(!syncSetting_analyzes);

    // Toggling the manual box leaves the two boxes in different states in every row.
    dialog.ui->checkBox_synchroManuell->setChecked(!dialog.ui->checkBox_synchroManuell->isChecked());
    QVERIFY(dialog.ui->checkBox_synchroManuell->isChecked() != dialog.ui->checkBox_synchroAtStart->isChecked());
    // Restores the analysis switch that the accept turned off.
    syncSetting_analyzes = true;
}

// Synchronisation on and at start: the main window lists at once and marks its button.
void TestSyncCenter::mainWindowMarksItsButton()
{
    // A file on the server under the test key, for the main window's listing to find.
    serverPut(QStringLiteral("FromOtherDevice.json"), "x", older);
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    {
        // The scope ends before Camera is built, so QSettings writes the file on destruction and
        // Camera reads these values.
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Camera"));
        settings.setValue(QStringLiteral("syncSetting_onOff"), true);
        settings.setValue(QStringLiteral("syncSetting_atStart"), true);
        settings.setValue(QStringLiteral("httpModus"), QStringLiteral("modus0"));
        settings.setValue(QStringLiteral("serverHost"), server->host());
        settings.setValue(QStringLiteral("accountKey"), key);
    }
    // From these settings the main window builds its sync window and lists at once.
    Camera camera;
    QVERIFY(camera.syncCenter);
    QCOMPARE(camera.syncCenter->accountKey, key);
    bool listed = false;
    for (const RowView& row : rowsOf(camera.syncCenter->ui->tableWidget_filesForSyncing))
        listed |= row.name == QLatin1String("FromOtherDevice.json") && row.location == QLatin1String("Cloud");
    QVERIFY(listed);
    // The button's icon at 20 by 20 must equal the marker icon's image pixel for pixel.
    const QImage shown = camera.ui->pushButton_syncCenter->icon().pixmap(20, 20).toImage();
    const QImage dot = QIcon(QStringLiteral(":/icons/roterPunkt_obenRechts01.png")).pixmap(20, 20).toImage();
    QCOMPARE(shown, dot);
    QVERIFY(camera.ui->pushButton_syncCenter->isVisible());
}

void TestSyncCenter::settingsDialogGoesWhenClosed_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("saved");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("the window's close button") << "close" << false;
}

// The main window makes a new settings dialog at every opening; once closed, each goes, and
// OK still writes the settings file and shows the button by the new state.
void TestSyncCenter::settingsDialogGoesWhenClosed()
{
    QFETCH(QString, closing);
    QFETCH(bool, saved);
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    {
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Camera"));
        // Sync is off at the start, so the main window makes no sync window and the button stays
        // hidden unless OK turns sync on.
        settings.setValue(QStringLiteral("syncSetting_onOff"), false);
        settings.setValue(QStringLiteral("syncSetting_analyzes"), true);
    }
    Camera camera;
    QVERIFY(!camera.syncCenter);
    // Finds the dialog the action opened by comparing top-level widgets before and after; QPointer
    // turns null once the dialog is deleted.
    const auto openDialog = [&camera] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(widgets.begin(), widgets.end());
        camera.ui->actionSync_Settings->trigger();
        QPointer<SettingsSyncCenter> opened;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && qobject_cast<SettingsSyncCenter*>(widget))
                opened = static_cast<SettingsSyncCenter*>(widget);
        }
        return opened;
    };
    const QPointer<SettingsSyncCenter> dialog = openDialog();
    // A second opening must make a distinct dialog rather than reuse the first.
    const QPointer<SettingsSyncCenter> other = openDialog();
    QVERIFY(dialog && other && dialog != other);
    // Non-modal and without a parent: a top-level window of its own.
    QVERIFY(dialog->isVisible() && !dialog->isModal() && !dialog->parent());

    // Both changes reach the file only through OK: onOff saved as true and analysis as false.
    dialog->ui->checkBox_synchroOnOff->setChecked(true);
    dialog->ui->checkBox_synchroAnalysis->setChecked(false);
    if (closing == QLatin1String("ok"))
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    else if (closing == QLatin1String("cancel"))
        dialog->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
    else
        QVERIFY(dialog->close());
    // The dialog is polled until deleted; the other dialog must still exist.
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(other);

    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    // OK writes onOff true and analyzes false; Cancel and close leave the values written above.
    QCOMPARE(settings.value(QStringLiteral("syncSetting_onOff")).toBool(), saved);
    QCOMPARE(settings.value(QStringLiteral("syncSetting_analyzes")).toBool(), !saved);
    // isVisibleTo the main window, because the main window itself is never shown.
    QCOMPARE(camera.ui->pushButton_syncCenter->isVisibleTo(&camera), saved);

    // Rejecting the second dialog must delete it too.
    other->reject();
    QTRY_VERIFY(other.isNull());
    // Restores the globals that the OK row changed.
    syncSetting_onOff = syncSetting_analyzes = true;
}

// Defines main for the test class; the moc include below supplies the meta-object code that
// Q_OBJECT needs in a .cpp file.
KELV_TEST_MAIN(TestSyncCenter)
#include "tst_synccenter.moc"
