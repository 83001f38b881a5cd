#include "readonlypaths.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "sync/networkmanagerdownloaddatabases.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/networkmanageruploaduniversal.h"
#include "sync/synccenter.h"
#include "sync/syncprotocol.h"
#include "ui_synccenter.h"

#include <QDirIterator>
#include <QSignalSpy>

#include <memory>

// The server stand-in's own bookkeeping, driven through the program's classes.
namespace {
const QDateTime older(QDate(2021, 3, 4), QTime(5, 6, 7));

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesOf(const QList<SyncFile>& files)
{
    QStringList names;
    for (const SyncFile& file : files)
        names << file.fileName;
    names.sort();
    return names;
}

// Every file under a folder with its bytes and modification time, by path inside it.
QMap<QString, QPair<QByteArray, QDateTime>> filesUnder(const QString& folder)
{
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), {readFile(path), it.fileInfo().lastModified()});
    }
    return files;
}

// What a listing tells of each file: name, time and path.
QStringList listed(const QList<SyncFile>& files)
{
    QStringList entries;
    for (const SyncFile& file : files)
        entries << file.fileName + QLatin1Char('|') + file.lastModified + QLatin1Char('|') + file.path;
    entries.sort();
    return entries;
}

// The changes of a store the program asks for.
enum class Change { Replace, Add, Restore, RemoveFile, RemoveArchive };
} // namespace

Q_DECLARE_METATYPE(Change)

class TestSyncStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newKeySeesTheSharedDatabases();
    void userFileNamedLikeTheBookkeepingIsListed();
    void archiveNumbersAreNeverGivenTwice();
    void partFileIsAnOrdinaryFile();
    void oversizeUploadHasItsOwnAnswer();
    void downloadsAreSentOnce();
    void longNamesKeepTheirArchives_data();
    void longNamesKeepTheirArchives();
    void failedChangeLeavesTheStoreAsItWas_data();
    void failedChangeLeavesTheStoreAsItWas();
    void leftOverPartsGoWithTheNextChange();
    void emptyFilesArriveEmptyOnce();

private:
    // Uploads a file through the program's upload queue; the problems it reported.
    QStringList put(const QString& name, const QByteArray& bytes, const QDateTime& time = older);
    QString serverFile(const QString& name) const;
    // Asks the server for one change of the store; whether it was answered as done.
    bool change(Change kind);
    QList<SyncFile> listing();

    std::unique_ptr<KelvTest::SyncServerFixture> server;
    std::unique_ptr<SyncCenter> center;
    QString key;
    int keyNumber = 0;
};

void TestSyncStandIn::initTestCase()
{
    server = std::make_unique<KelvTest::SyncServerFixture>();
    QVERIFY2(server->start(), "the server stand-in (php -S) did not start");
}

void TestSyncStandIn::init()
{
    KelvTest::clearHome();
    MessageBox::clearShown();
    httpModus = QStringLiteral("modus0");
    SyncProtocol::setHost(server->host());
    SyncProtocol::setTimeoutMs(KelvTest::hangGuardMs);
    syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    key = QStringLiteral("standin-key-%1").arg(++keyNumber);
    center = std::make_unique<SyncCenter>();
    center->setKey(key);
}

void TestSyncStandIn::cleanup()
{
    center.reset();
}

QStringList TestSyncStandIn::put(const QString& name, const QByteArray& bytes, const QDateTime& time)
{
    const QString staging = KelvTest::homePath() + QStringLiteral("/staging/") + name;
    QDir().mkpath(QFileInfo(staging).path());
    QFile file(staging);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.setFileTime(time, QFileDevice::FileModificationTime))
        return {QStringLiteral("staging failed")};
    file.close();
    SyncFile record;
    record.fileName = name;
    record.path = staging;
    QStringList problems;
    auto* queue = new NetworkManagerUploadUniversal(nullptr);
    queue->setKey(key);
    QObject::connect(queue, &NetworkManagerUploadUniversal::uploadFailed, queue,
                     [&problems](const QString& text) { problems << text; });
    QSignalSpy finished(queue, &NetworkManagerUploadUniversal::finished);
    queue->enqueue(QList<SyncFile>{record});
    if (!KelvTest::waitForSignal(finished))
        problems << QStringLiteral("no end");
    delete queue;
    QFile::remove(staging);
    return problems;
}

QString TestSyncStandIn::serverFile(const QString& name) const
{
    return server->userFilesFolder(key) + QLatin1Char('/') + name;
}

// The listing holds the shared databases whatever the user has stored, a new user included.
void TestSyncStandIn::newKeySeesTheSharedDatabases()
{
    server->putFactoryDatabase(QStringLiteral("Werk.pro"), "factory");
    server->putCommunityDatabase(QStringLiteral("Gemeinschaft.pro"), "community");
    center->getFileListFromServer();
    QCOMPARE(center->ui->tableWidget_factoryDatabases->model()->rowCount(), 1);
    QCOMPARE(center->ui->tableWidget_factoryDatabases->model()->index(0, 0).data().toString(), QStringLiteral("Werk.pro"));
    QCOMPARE(center->ui->tableWidget_communityDatabases->model()->rowCount(), 1);
    QVERIFY(center->cloudFiles.isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSyncStandIn::userFileNamedLikeTheBookkeepingIsListed()
{
    QCOMPARE(put(QStringLiteral("meta.json"), "{\"mine\":true}"), QStringList());
    QCOMPARE(put(QStringLiteral("Rates.pro"), "rates"), QStringList());
    center->getFileListFromServer();
    QCOMPARE(namesOf(center->cloudFiles), (QStringList{"Rates.pro", "meta.json"}));
    QCOMPARE(readFile(serverFile(QStringLiteral("meta.json"))), QByteArray("{\"mine\":true}"));
    // The stand-in still knows the times it was given.
    QCOMPARE(put(QStringLiteral("Rates.pro"), "rates 2", older.addDays(1)), QStringList());
    center->getFileListFromServer();
    const auto rates = std::find_if(center->cloudFiles.cbegin(), center->cloudFiles.cend(),
                                    [](const SyncFile& f) { return f.fileName == QLatin1String("Rates.pro"); });
    QVERIFY(rates != center->cloudFiles.cend());
    QCOMPARE(rates->lastModified, older.addDays(1).toString(SyncProtocol::timeFormat));
}

// An archive number, once given, is not given again after that archive was removed.
void TestSyncStandIn::archiveNumbersAreNeverGivenTwice()
{
    for (const QByteArray& version : {QByteArray("v1"), QByteArray("v2"), QByteArray("v3")})
        QCOMPARE(put(QStringLiteral("Rates.pro"), version), QStringList());
    SyncFile second;
    second.fileName = QStringLiteral("Rates_pro.archive_cloud_2");
    center->sendfilesForRemoveToServer({second});
    QCOMPARE(center->removedCount, 1);
    QCOMPARE(put(QStringLiteral("Rates.pro"), "v4"), QStringList());
    center->getFileListFromServer();
    QCOMPARE(namesOf(center->cloudFiles),
             (QStringList{"Rates.pro", "Rates_pro.archive_cloud_1", "Rates_pro.archive_cloud_3"}));

    // The restore of the newest archive brings back "v3", not the removed "v2".
    center->restoreArchiveInCloud([] {
        SyncFile third;
        third.fileName = QStringLiteral("Rates_pro.archive_cloud_3");
        return third;
    }());
    QCOMPARE(readFile(serverFile(QStringLiteral("Rates.pro"))), QByteArray("v3"));
}

// "X.part" is a name like any other: uploading "X" leaves it alone.
void TestSyncStandIn::partFileIsAnOrdinaryFile()
{
    QCOMPARE(put(QStringLiteral("Rates.pro.part"), "the user's own"), QStringList());
    QCOMPARE(put(QStringLiteral("Rates.pro"), "rates"), QStringList());
    QCOMPARE(readFile(serverFile(QStringLiteral("Rates.pro.part"))), QByteArray("the user's own"));
    QCOMPARE(readFile(serverFile(QStringLiteral("Rates.pro"))), QByteArray("rates"));
    QCOMPARE(QDir(server->userFilesFolder(key)).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Rates.pro", "Rates.pro.part"}));
}

// A form larger than the server takes is answered as too large, not as a refused key,
// and the server answers the next request.
void TestSyncStandIn::oversizeUploadHasItsOwnAnswer()
{
    QByteArray big(9 * 1024 * 1024, '0');
    const QStringList problems = put(QStringLiteral("Huge.pro"), big);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QLatin1String("size")), qPrintable(problems.first()));
    QVERIFY2(!problems.first().contains(QLatin1String("key")), qPrintable(problems.first()));
    QVERIFY(!QFileInfo::exists(serverFile(QStringLiteral("Huge.pro"))));

    QCOMPARE(put(QStringLiteral("Small.pro"), "small"), QStringList());
    center->getFileListFromServer();
    QCOMPARE(namesOf(center->cloudFiles), QStringList{QStringLiteral("Small.pro")});
}

// Each file of a download run reaches the server as one request.
void TestSyncStandIn::downloadsAreSentOnce()
{
    const int count = 60;
    QList<SyncFile> files;
    for (int i = 0; i < count; ++i) {
        SyncFile file;
        file.fileName = QStringLiteral("Shared%1.pro").arg(i, 3, 10, QLatin1Char('0'));
        file.lastModified = older.toString(SyncProtocol::timeFormat);
        file.path = QStringLiteral("Kelv_KRU_Server/FactoryDatabases/Kelv/") + file.fileName;
        server->putFactoryDatabase(file.fileName, QByteArray(2000, 'd'));
        files << file;
    }
    server->takeLog();
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->setKey(key);
    QSignalSpy finished(queue, &NetworkManagerDownloadUniversal::finished);
    queue->enqueue(files);
    QVERIFY(KelvTest::waitForSignal(finished));
    QVERIFY(queue->problems().isEmpty());
    delete queue;

    QByteArray log;
    const auto downloads = [&log] { return log.count("Order=download"); };
    QTRY_VERIFY((log += server->takeLog(), downloads() >= count));
    QTest::qWait(300);
    log += server->takeLog();
    QCOMPARE(downloads(), count);
}

// Names up to the longest a file may have are stored again and again: each replaced copy
// is kept as an archive whose name fits, of its own name and not of another with the same start.
void TestSyncStandIn::longNamesKeepTheirArchives_data()
{
    QTest::addColumn<QString>("name");
    // The archive of the first copy just fits with the name as it is.
    QTest::newRow("239 bytes") << QString(235, QLatin1Char('a')) + QStringLiteral(".pro");
    QTest::newRow("240 bytes") << QString(236, QLatin1Char('a')) + QStringLiteral(".pro");
    QTest::newRow("245 bytes") << QString(241, QLatin1Char('a')) + QStringLiteral(".pro");
    QTest::newRow("255 bytes") << QString(251, QLatin1Char('a')) + QStringLiteral(".pro");
    // Two bytes a letter: a shortened name must not end inside one.
    QTest::newRow("umlauts, 254 bytes") << QString(125, QChar(0xfc)) + QStringLiteral(".pro");
    QTest::newRow("umlauts, 255 bytes") << QStringLiteral("a") + QString(125, QChar(0xfc)) + QStringLiteral(".pro");
}

void TestSyncStandIn::longNamesKeepTheirArchives()
{
    QFETCH(QString, name);
    QString sibling = name;
    sibling[sibling.size() - 5] = QLatin1Char('b');
    QCOMPARE(put(name, "v1"), QStringList());
    QCOMPARE(put(sibling, "s1"), QStringList());
    QCOMPARE(put(name, "v2"), QStringList());
    QCOMPARE(put(sibling, "s2"), QStringList());
    QCOMPARE(put(name, "v3"), QStringList());

    const auto archivesOf = [](const QList<SyncFile>& files, const QString& original) {
        QStringList names;
        for (const SyncFile& file : files) {
            if (file.path.contains(QStringLiteral("/archive/") + original + QLatin1Char('/')))
                names << file.fileName;
        }
        names.sort();
        return names;
    };
    const QList<SyncFile> files = listing();
    const QStringList archives = archivesOf(files, name);
    const QStringList siblingArchives = archivesOf(files, sibling);
    QCOMPARE(archives.size(), 2);
    QCOMPARE(siblingArchives.size(), 1);
    for (const QString& archive : archives + siblingArchives) {
        QVERIFY2(archive.toUtf8().size() <= 255, qPrintable(archive));
        QVERIFY2(archive.contains(QLatin1String(".archive_cloud_")), qPrintable(archive));
    }
    QCOMPARE(files.size(), 5);

    // Each archive brings back the copy of its own name.
    const auto restore = [this](const QString& archive) {
        SyncFile file;
        file.fileName = archive;
        center->restoreArchiveInCloud(file);
    };
    restore(siblingArchives.first());
    QCOMPARE(readFile(serverFile(sibling)), QByteArray("s1"));
    QVERIFY(archives.first().endsWith(QLatin1String(".archive_cloud_1")));
    restore(archives.first());
    QCOMPARE(readFile(serverFile(name)), QByteArray("v1"));
    QCOMPARE(archivesOf(listing(), name).size(), 3);
    QCOMPARE(put(name, "v4"), QStringList());
    QCOMPARE(readFile(serverFile(name)), QByteArray("v4"));
}

void TestSyncStandIn::failedChangeLeavesTheStoreAsItWas_data()
{
    QTest::addColumn<Change>("kind");
    QTest::newRow("upload over a stored file") << Change::Replace;
    QTest::newRow("upload of a new name") << Change::Add;
    QTest::newRow("restore") << Change::Restore;
    QTest::newRow("removal of a file") << Change::RemoveFile;
    QTest::newRow("removal of an archive") << Change::RemoveArchive;
}

// When the bookkeeping cannot be written (a full disk, a store that cannot be written), the
// change is answered as failed and leaves files, archives and listing as they were; done
// again later, it comes out as if the failure had never been.
void TestSyncStandIn::failedChangeLeavesTheStoreAsItWas()
{
    QFETCH(Change, kind);
    QCOMPARE(put(QStringLiteral("f.json"), QByteArray()), QStringList());
    QCOMPARE(put(QStringLiteral("g.json"), "g1"), QStringList());
    QCOMPARE(put(QStringLiteral("g.json"), "g2", older.addDays(1)), QStringList());
    const QString store = QFileInfo(server->userFilesFolder(key)).path();
    const auto filesBefore = filesUnder(store);
    const QStringList listedBefore = listed(listing());
    {
        // The bookkeeping lies in the store's own folder; files and archives in folders below it.
        const KelvTest::ReadOnlyPaths readOnly({store});
        if (!readOnly.holds())
            QSKIP(qPrintable(readOnly.reason()));
        QVERIFY(!change(kind));
    }
    QCOMPARE(filesUnder(store), filesBefore);
    QCOMPARE(listed(listing()), listedBefore);

    QVERIFY(change(kind));
    const QList<SyncFile> after = listing();
    if (kind == Change::Replace) {
        QCOMPARE(readFile(serverFile(QStringLiteral("f.json"))), QByteArray(8 * 1024, 'n'));
        QCOMPARE(readFile(store + QStringLiteral("/Archive/f_json.archive_cloud_1")), QByteArray());
        QCOMPARE(namesOf(after), (QStringList{"f.json", "f_json.archive_cloud_1", "g.json", "g_json.archive_cloud_1"}));
    } else if (kind == Change::Restore) {
        QCOMPARE(readFile(serverFile(QStringLiteral("g.json"))), QByteArray("g1"));
        QCOMPARE(readFile(store + QStringLiteral("/Archive/g_json.archive_cloud_2")), QByteArray("g2"));
    } else {
        QCOMPARE(after.size(), listedBefore.size() + (kind == Change::Add ? 1 : -1));
    }
}

// A part of an upload left behind by a worker that ended mid-upload goes when the store is
// next changed; an upload on its way, already carrying an old modification time, stays.
void TestSyncStandIn::leftOverPartsGoWithTheNextChange()
{
    const int staleSeconds = 4;
    KelvTest::SyncServerFixture quick;
    quick.setEnvironment(QStringLiteral("KELV_SERVER_STALE_SECONDS"), QString::number(staleSeconds));
    QVERIFY(quick.start());
    SyncProtocol::setHost(quick.host());
    QCOMPARE(put(QStringLiteral("a.json"), "a"), QStringList());
    const QString incoming = QFileInfo(quick.userFilesFolder(key)).path() + QStringLiteral("/Incoming/");
    const QDateTime modified = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    KelvTest::writeFileModifiedAt(incoming + QStringLiteral("partLeftOver"), "left", modified);
    QTest::qWait((staleSeconds + 1) * 1000);
    KelvTest::writeFileModifiedAt(incoming + QStringLiteral("partOnItsWay"), "coming", modified);
    QCOMPARE(put(QStringLiteral("b.json"), "b"), QStringList());
    QCOMPARE(QDir(incoming).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("partOnItsWay")});
    SyncProtocol::setHost(server->host());
}

// A file that another installation emptied arrives here as an empty file, with no warning; the
// next listing finds it synchron and offers nothing more. The empty shared database arrives
// through the queue of databases alike.
void TestSyncStandIn::emptyFilesArriveEmptyOnce()
{
    const QString name = QStringLiteral("Leer.json");
    const QString local = DataFolder::path() + QStringLiteral("/Destination_Target_Files/") + name;
    KelvTest::writeFileModifiedAt(local, "old broadcast", older);
    QCOMPARE(put(name, QByteArray(), older.addDays(1)), QStringList());

    center->getFileListFromServer();
    QCOMPARE(namesOf(center->downloadFiles), QStringList{name});
    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    QTRY_VERIFY(!center->isBusy());
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
    QVERIFY(QFileInfo(local).isFile());
    QCOMPARE(QFileInfo(local).size(), 0);
    QCOMPARE(QFileInfo(local).lastModified(), older.addDays(1));

    center->getFileListFromServer();
    QVERIFY(center->downloadFiles.isEmpty());
    QVERIFY(center->uploadFiles.isEmpty());
    // The files table, one of those the mark counts, has no row left.
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 0);

    server->putFactoryDatabase(QStringLiteral("Leer.pro"), QByteArray());
    SyncFile database;
    database.fileName = QStringLiteral("Leer.pro");
    database.lastModified = older.toString(SyncProtocol::timeFormat);
    auto* queue = new NetworkManagerDownloadDatabases(nullptr);
    QSignalSpy finished(queue, &NetworkManagerDownloadDatabases::finished);
    queue->enqueue(QList<SyncFile>{database});
    QVERIFY(KelvTest::waitForSignal(finished));
    QVERIFY2(queue->problems().isEmpty(), qPrintable(queue->problems().join(QLatin1Char('\n'))));
    delete queue;
    const QFileInfo arrived(DataFolder::path() + QStringLiteral("/Databases/Leer.pro"));
    QVERIFY(arrived.isFile());
    QCOMPARE(arrived.size(), 0);
}

bool TestSyncStandIn::change(Change kind)
{
    SyncFile file;
    switch (kind) {
    case Change::Replace:
        return put(QStringLiteral("f.json"), QByteArray(8 * 1024, 'n'), older.addDays(2)).isEmpty();
    case Change::Add:
        return put(QStringLiteral("h.json"), "h").isEmpty();
    case Change::Restore:
        MessageBox::clearShown();
        file.fileName = QStringLiteral("g_json.archive_cloud_1");
        center->restoreArchiveInCloud(file);
        return MessageBox::shown().size() == 1 && MessageBox::shown().first().text == SyncCenter::tr("Restore Success");
    case Change::RemoveFile:
    case Change::RemoveArchive:
        file.fileName = kind == Change::RemoveFile ? QStringLiteral("f.json") : QStringLiteral("g_json.archive_cloud_1");
        center->removedCount = 0;
        center->sendfilesForRemoveToServer({file});
        return center->removedCount == 1;
    }
    return false;
}

QList<SyncFile> TestSyncStandIn::listing()
{
    center->getFileListFromServer();
    return center->cloudFiles;
}

KELV_TEST_MAIN(TestSyncStandIn)
#include "tst_syncstandin.moc"
