#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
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
} // namespace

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

private:
    // Uploads a file through the program's upload queue; the problems it reported.
    QStringList put(const QString& name, const QByteArray& bytes, const QDateTime& time = older);
    QString serverFile(const QString& name) const;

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
    SyncProtocol::setTimeoutMs(20000);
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
    if (!finished.wait(30000))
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
    QVERIFY(finished.wait(60000));
    QVERIFY(queue->problems().isEmpty());
    delete queue;

    QByteArray log;
    const auto downloads = [&log] { return log.count("Order=download"); };
    QTRY_VERIFY_WITH_TIMEOUT((log += server->takeLog(), downloads() >= count), 10000);
    QTest::qWait(300);
    log += server->takeLog();
    QCOMPARE(downloads(), count);
}

KELV_TEST_MAIN(TestSyncStandIn)
#include "tst_syncstandin.moc"
