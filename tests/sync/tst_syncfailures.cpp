/*
 * Checks that the sync center and its download queues fail without damage. A local ReplyServer
 * answers listings and downloads with errors, silence, garbage or empty bodies, and each test then
 * checks three things: files under the test home keep their bytes and times, the user sees one box
 * per failure, and neither boxes nor log lines show the key. init runs before every test function
 * and data row: it calls clearHome, clears the recorded boxes, resets protocol settings and builds
 * a fresh SyncCenter with the key. cleanup destroys that center, so no state carries over.
 */
#include "robustnesssupport.h"
#include "syncserverfixture.h"
#include "testenvironment.h"
#include "limiteddrive.h"
#include "readonlypaths.h"

#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "sync/networkmanagerdownloaddatabases.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/synccenter.h"
#include "sync/syncprotocol.h"
#include "sync/transferqueue.h"
#include "ui_synccenter.h"

#include <QDirIterator>
#include <QSignalSpy>

#include <memory>

using KelvTest::ReplyServer;

namespace {
// The key handed to the center in init; failuresNeverShowTheKey searches every box and log line
// for this literal text.
const QString secretKey = QStringLiteral("Geheim-4711-Schluessel");
// Default modification time given by writeFile, so a later QCOMPARE on lastModified tells an
// untouched file from one that was rewritten, even with equal bytes.
const QDateTime older(QDate(2021, 3, 4), QTime(5, 6, 7));

// Absolute path below DataFolder::path(), e.g. "Databases/Rates.pro" becomes the data folder, a
// slash, then "Databases/Rates.pro".
QString dataFile(const QString& relative)
{
    return DataFolder::path() + QLatin1Char('/') + relative;
}

// Every prepared file gets the same known time unless a caller passes another, which the failure
// tests rely on when comparing times afterwards.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = older)
{
    KelvTest::writeFileModifiedAt(path, bytes, modified);
}

QByteArray readFile(const QString& path)
{
    return KelvTest::readFileBytes(path);
}

// Every file below the home path, hidden and system ones included, relative to home and sorted, so
// two snapshots compare with QCOMPARE whatever the iteration order; a leftover temporary or
// archive copy shows up as an extra entry.
QStringList filesUnderHome()
{
    QStringList files;
    QDirIterator it(KelvTest::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(KelvTest::homePath()).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A record as the server would list it; its lastModified text differs from both older and the time
// written by listingOf.
SyncFile serverRecord(const QString& name)
{
    SyncFile file;
    file.fileName = name;
    file.lastModified = QStringLiteral("2022-07-08 09:10:11");
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/") + name;
    file.location = QStringLiteral("Cloud");
    return file;
}

// Builds a JSON array of file records; a comma goes in only once the body holds more than the
// opening bracket, so {"a","b"} gives [{…a…},{…b…}] and an empty list gives "[]".
QByteArray listingOf(const QStringList& names)
{
    QByteArray body = "[";
    for (const QString& name : names) {
        if (body.size() > 1)
            body += ',';
        body += "{\"fileName\":\"" + name.toUtf8() + "\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                "\"path\":\"Kelv_KRU_Server/SyncFiles/" + name.toUtf8() + "\"}";
    }
    return body + "]";
}

// Everything the program logs while it lives.
class LogCapture
{
public:
    // Points the static lines at captured and installs take as Qt's message handler, keeping the
    // previous one so the destructor can put it back.
    LogCapture()
    {
        lines = &captured;
        previous = qInstallMessageHandler(&LogCapture::take);
    }
    ~LogCapture()
    {
        // Restoring first, then clearing lines, means take never writes into a destroyed list.
        qInstallMessageHandler(previous);
        lines = nullptr;
    }
    QStringList captured;

private:
    // Keeps the text of every message type and ignores type and context; nothing goes on to the
    // previous handler while capture is on.
    static void take(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (lines)
            lines->append(text);
    }
    // Static because Qt's message handler is a plain function with no object to reach captured
    // through.
    static QStringList* lines;
    QtMessageHandler previous = nullptr;
};
QStringList* LogCapture::lines = nullptr;

// One string per shown box, title and text joined by a newline, so a single search or count covers
// both.
QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts << shown.title + QLatin1Char('\n') + shown.text;
    return texts;
}

// One "column 0|column 3" string per row, sorted, so a table can be compared before and after a
// listing regardless of row order.
QStringList rowNames(QTableView* table)
{
    QStringList names;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        names << table->model()->index(r, 0).data().toString() + QLatin1Char('|') + table->model()->index(r, 3).data().toString();
    names.sort();
    return names;
}
} // namespace

class TestSyncFailures : public QObject
{
    Q_OBJECT

private slots:
    void aDownloadNotSavedSaysWhy_data();
    void aDownloadNotSavedSaysWhy();
    void init();
    void cleanup();

    void failuresNeverShowTheKey_data();
    void failuresNeverShowTheKey();
    void downloadTimeOutIsNoCancel();
    void failedListingChangesNothing_data();
    void failedListingChangesNothing();
    void oddEntriesAreLeftOutAndCounted_data();
    void oddEntriesAreLeftOutAndCounted();
    void refusedNamesAreToldOnce();
    void nameListedTwiceIsTakenOnce();
    void failedDownloadKeepsTheOldFiles_data();
    void failedDownloadKeepsTheOldFiles();
    void failedDownloadKeepsTheOldDatabase_data();
    void failedDownloadKeepsTheOldDatabase();
    void emptyAnswerIsAskedOnceMore_data();
    void emptyAnswerIsAskedOnceMore();

private:
    std::unique_ptr<SyncCenter> center;
};

void TestSyncFailures::init()
{
    KelvTest::clearHome();
    MessageBox::clearShown();
    // httpModus and the three sync settings are globals, so each test sets them back here rather
    // than inheriting the last test's values.
    httpModus = QStringLiteral("modus0");
    // Tests that need a quick time-out lower it to 300 ms themselves after this.
    SyncProtocol::setTimeoutMs(KelvTest::hangGuardMs);
    syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    center = std::make_unique<SyncCenter>();
    center->setKey(secretKey);
}

void TestSyncFailures::cleanup()
{
    // Destroying the center after each row closes its window and drops its tables before the next
    // init builds a new one.
    center.reset();
}

void TestSyncFailures::failuresNeverShowTheKey_data()
{
    // "500" answers with an error status, "refused" points at a port that refuses connections,
    // "silent" never answers and relies on the 300 ms time-out.
    QTest::addColumn<QString>("failure");
    QTest::newRow("HTTP 500") << QStringLiteral("500");
    QTest::newRow("refused") << QStringLiteral("refused");
    QTest::newRow("time-out") << QStringLiteral("silent");
}

// Listing, download, restore and remove against a failing server: the log and every box
// say what happened, and none of them holds the key or the address that carries it.
void TestSyncFailures::failuresNeverShowTheKey()
{
    QFETCH(QString, failure);
    ReplyServer failing([failure](const ReplyServer::Request&) {
        ReplyServer::Response response{500, "Internal error"};
        response.silent = failure == QLatin1String("silent");
        return response;
    });
    KelvTest::RefusingPort refusing;
    // Only the refused row talks to RefusingPort; the other two use the failing server.
    SyncProtocol::setHost(failure == QLatin1String("refused") ? refusing.host() : failing.host());
    SyncProtocol::setTimeoutMs(failure == QLatin1String("silent") ? 300 : KelvTest::hangGuardMs);
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "mine");
    center->show();

    // Capture starts after setup, so only the four actions below and their follow-up listings are
    // checked.
    LogCapture log;
    center->getFileListFromServer();
    center->runDownload({serverRecord(QStringLiteral("Rates.pro"))}, {});
    center->restoreArchiveInCloud(serverRecord(QStringLiteral("Rates_pro.archive_cloud_1")));
    center->sendfilesForRemoveToServer({serverRecord(QStringLiteral("Old.pro"))});

    const QStringList boxes = boxTexts();
    // The listing after each action fails too and says so again.
    QVERIFY2(boxes.size() >= 4, qPrintable(boxes.join(QLatin1String("\n---\n"))));
    QVERIFY(!log.captured.isEmpty());
    for (const QString& text : boxes + log.captured) {
        QVERIFY2(!text.contains(secretKey), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("regKey")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("http://")), qPrintable(text));
    }
    // No failed action may touch the local file.
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Mine.pro"))), QByteArray("mine"));
}

// A download that gets no answer in time says so; the user cancelled nothing.
void TestSyncFailures::downloadTimeOutIsNoCancel()
{
    ReplyServer silent([](const ReplyServer::Request&) {
        ReplyServer::Response response;
        response.silent = true;
        return response;
    });
    SyncProtocol::setHost(silent.host());
    SyncProtocol::setTimeoutMs(300);
    // Parentless and deleted by hand at the end; the spy must be created before enqueue so the
    // finished signal is not missed.
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    QSignalSpy finished(queue, &NetworkManagerDownloadUniversal::finished);
    queue->enqueue(QList<SyncFile>{serverRecord(QStringLiteral("Rates.pro"))});
    QVERIFY(KelvTest::waitForSignal(finished));
    // One file enqueued, so exactly one problem text.
    QCOMPARE(queue->problems().size(), 1);
    QVERIFY2(queue->problems().first().contains(QLatin1String("did not answer in time")),
             qPrintable(queue->problems().first()));
    // Case-insensitive, so "Cancel" or "cancelled" in the text fails the test as well.
    QVERIFY(!queue->problems().first().contains(QLatin1String("cancel"), Qt::CaseInsensitive));
    delete queue;
}

void TestSyncFailures::failedListingChangesNothing_data()
{
    // status, body and silent shape the second listing's answer; told is the text the single box
    // must contain.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("told");
    QTest::newRow("HTTP 500") << 500 << QByteArray("oops") << false << QStringLiteral("HTTP 500");
    QTest::newRow("refused key") << 403 << QByteArray("download-failed") << false << QStringLiteral("HTTP 403");
    QTest::newRow("download-failed") << 200 << QByteArray("download-failed") << false
                                     << QStringLiteral("refused the file list");
    QTest::newRow("time-out") << 200 << QByteArray() << true << QStringLiteral("did not answer in time");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>Wartung</html>") << false
                              << QStringLiteral("not a file list");
    QTest::newRow("object") << 200 << QByteArray("{\"fileName\":\"x.pro\"}") << false
                            << QStringLiteral("not a file list");
    QTest::newRow("empty") << 200 << QByteArray() << false << QStringLiteral("not a file list");
    QTest::newRow("20 MB garbage") << 200 << QByteArray(20 * 1024 * 1024, 'x') << false
                                   << QStringLiteral("not a file list");
    // Entries that are no file records: read as an empty listing, every server row would go.
    QTest::newRow("numbers and text") << 200 << QByteArray("[1,2,\"x\"]") << false
                                      << QStringLiteral("not a file list");
    // The whole listing wrapped in another pair of brackets, so the outer array holds an array
    // rather than records.
    QTest::newRow("a record in an array") << 200 << "[" + listingOf({QStringLiteral("Cloud.pro")}) + "]" << false
                                          << QStringLiteral("not a file list");
    QTest::newRow("nulls") << 200 << QByteArray("[null,null]") << false << QStringLiteral("not a file list");
    QTest::newRow("records without names") << 200 << QByteArray("[{\"path\":\"Kelv_KRU_Server/SyncFiles/x.pro\"}]")
                                           << false << QStringLiteral("not a file list");
    QTest::newRow("names that are null or empty") << 200 << QByteArray("[{\"fileName\":null},{\"fileName\":\"\"}]")
                                                  << false << QStringLiteral("not a file list");
}

// A listing that fails or cannot be read leaves the tables and the files as they were,
// tells the user once what happened, and logs only a short excerpt of what came.
void TestSyncFailures::failedListingChangesNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(QString, told);
    int calls = 0;
    // The first request gets a good listing naming Cloud.pro; calls makes every later request get
    // the row's answer instead.
    ReplyServer server([&](const ReplyServer::Request&) {
        ReplyServer::Response response{200, listingOf({QStringLiteral("Cloud.pro")})};
        if (++calls > 1) {
            response = ReplyServer::Response{status, body};
            response.silent = silent;
        }
        return response;
    });
    SyncProtocol::setHost(server.host());
    SyncProtocol::setTimeoutMs(silent ? 300 : KelvTest::hangGuardMs);
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "mine");
    center->show();
    center->getFileListFromServer();
    // After the good listing the table holds two rows: Cloud.pro from the server and the local
    // Mine.pro.
    const QStringList rows = rowNames(center->ui->tableWidget_filesForSyncing);
    QCOMPARE(rows.size(), 2);
    // Snapshots of both tables and the home folder taken after the good listing are what the
    // failed listing must leave as they are.
    const QStringList removable = rowNames(center->ui->tableWidget_removeFilesFromServer);
    const QStringList files = filesUnderHome();
    QVERIFY(MessageBox::shown().isEmpty());

    LogCapture log;
    center->getFileListFromServer();
    QCOMPARE(rowNames(center->ui->tableWidget_filesForSyncing), rows);
    QCOMPARE(rowNames(center->ui->tableWidget_removeFilesFromServer), removable);
    // The download and upload lists from the first listing must survive the failure unchanged.
    QCOMPARE(center->downloadFiles.size(), 1);
    QCOMPARE(center->uploadFiles.size(), 1);
    QCOMPARE(filesUnderHome(), files);
    const QStringList boxes = boxTexts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(told), qPrintable(boxes.first()));
    // The failure must not leave the download button disabled.
    QVERIFY(center->ui->pushButton_downloadFiles->isEnabled());
    // Total characters logged must stay below 10000; with the 20 MB garbage row, logging the whole
    // body would break this.
    int logged = 0;
    for (const QString& line : qAsConst(log.captured))
        logged += line.size();
    QVERIFY2(logged < 10000, qPrintable(QString::number(logged)));
}

void TestSyncFailures::oddEntriesAreLeftOutAndCounted_data()
{
    // odd is spliced in front of the first record; skipped is the count the log line must report.
    QTest::addColumn<QByteArray>("odd");
    QTest::addColumn<int>("skipped");
    QTest::newRow("a number") << QByteArray("7") << 1;
    QTest::newRow("null and text") << QByteArray("null,\"x\"") << 2;
    QTest::newRow("object without a file name") << QByteArray("{\"path\":\"Kelv_KRU_Server/SyncFiles/x.pro\"}") << 1;
    QTest::newRow("record with a null time")
        << QByteArray("{\"fileName\":\"Null.pro\",\"lastModified\":null,\"path\":\"Kelv_KRU_Server/SyncFiles/Null.pro\"}")
        << 0;
}

// Entries of the server's list that are no file record are left out and counted in the log;
// the rest of the list fills the tables, without a message to the user.
void TestSyncFailures::oddEntriesAreLeftOutAndCounted()
{
    QFETCH(QByteArray, odd);
    QFETCH(int, skipped);
    // listingOf holds a single "[", so the replace only touches the array's start; odd "7" gives
    // [7,{…Cloud.pro…}].
    const QByteArray body = listingOf({QStringLiteral("Cloud.pro")}).replace("[", "[" + odd + ",");
    ReplyServer server([&body](const ReplyServer::Request&) { return ReplyServer::Response{200, body}; });
    SyncProtocol::setHost(server.host());
    writeFile(dataFile(QStringLiteral("Databases/Mine.pro")), "mine");
    center->show();
    LogCapture log;
    center->getFileListFromServer();
    QStringList names;
    for (const QString& row : rowNames(center->ui->tableWidget_filesForSyncing))
        names << row.section(QLatin1Char('|'), 0, 0);
    // removeAll returns how many it removed: Null.pro must appear once when its record is kept
    // (skipped 0) and never otherwise.
    QCOMPARE(names.removeAll(QStringLiteral("Null.pro")), skipped == 0 ? 1 : 0);
    QCOMPARE(names, (QStringList{"Cloud.pro", "Mine.pro"}));
    QVERIFY(MessageBox::shown().isEmpty());
    // Exactly one log line may mention "no file record", and only when something was skipped.
    const QStringList counted = log.captured.filter(QStringLiteral("no file record"));
    if (skipped == 0) {
        QVERIFY2(counted.isEmpty(), qPrintable(counted.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(counted.size(), 1);
        // Spaces around the number, so a count of 1 does not match inside 10 or 21.
        QVERIFY2(counted.first().contains(QStringLiteral(" %1 ").arg(skipped)), qPrintable(counted.first()));
    }
}

// A refused name is told once across repeated listings; a listing with a new refused name brings
// one more box, which names it.
void TestSyncFailures::refusedNamesAreToldOnce()
{
    QByteArray listing = listingOf({QStringLiteral("../a.pro"), QStringLiteral("ok.pro")});
    // listing is captured by reference, so the reassignment further down changes every later
    // answer.
    ReplyServer server([&listing](const ReplyServer::Request&) { return ReplyServer::Response{200, listing}; });
    SyncProtocol::setHost(server.host());
    center->show();
    center->getFileListFromServer();
    center->getFileListFromServer();
    // Two identical listings with "../a.pro" give one box, not two.
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QLatin1String("../a.pro")));

    listing = listingOf({QStringLiteral("../a.pro"), QStringLiteral("../b.pro")});
    center->getFileListFromServer();
    center->getFileListFromServer();
    // The changed listing adds "../b.pro" and brings exactly one more box over both calls.
    QCOMPARE(MessageBox::shown().size(), 2);
    QVERIFY(MessageBox::shown().last().text.contains(QLatin1String("../b.pro")));
}

// A listing naming one file twice gives one row, one download and no archive copy.
void TestSyncFailures::nameListedTwiceIsTakenOnce()
{
    // Requests with Order=download get the bytes "twice"; every other request gets a listing
    // naming Twice.pro two times.
    ReplyServer server([](const ReplyServer::Request& r) {
        if (r.query.queryItemValue(QStringLiteral("Order")) == QLatin1String("download"))
            return ReplyServer::Response{200, "twice"};
        return ReplyServer::Response{200, listingOf({QStringLiteral("Twice.pro"), QStringLiteral("Twice.pro")})};
    });
    SyncProtocol::setHost(server.host());
    center->getFileListFromServer();
    QCOMPARE(center->ui->tableWidget_filesForSyncing->model()->rowCount(), 1);
    QCOMPARE(center->ui->tableWidget_removeFilesFromServer->model()->rowCount(), 1);
    center->ui->checkBox_selectAll_filesDownload->setChecked(true);
    center->on_pushButton_downloadFiles_clicked();
    // QTRY_VERIFY polls while the event loop runs, until the center is no longer busy.
    QTRY_VERIFY(!center->isBusy());
    int downloads = 0;
    // Counts the requests whose Order is download; the duplicate name must not cause a second one.
    for (const ReplyServer::Request& request : server.requests())
        downloads += request.query.queryItemValue(QStringLiteral("Order")) == QLatin1String("download");
    QCOMPARE(downloads, 1);
    // Only one file whose path contains "Twice" may exist under home, so no archive copy was made.
    QCOMPARE(filesUnderHome().filter(QStringLiteral("Twice")),
             QStringList{QStringLiteral("Documents/Kelv/Databases/Twice.pro")});
}

namespace {
// Downloads that fail on the way or on this disk, as rows of both download queues.
void addFailedDownloadRows()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("declaredLength");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("told");
    // 65536 bytes, four times the 16 KiB limit of the full-disk row.
    const QByteArray large(64 * 1024, 'n');
    QTest::newRow("full disk") << 200 << large << -1 << true << QStringLiteral("could not be saved");
    QTest::newRow("HTTP 500") << 500 << QByteArray("download-failed") << -1 << false
                              << QStringLiteral("download failed");
    QTest::newRow("HTTP 404") << 404 << QByteArray() << -1 << false << QStringLiteral("download failed");
    // Declares the full 65536-byte length but sends only the first 1000 bytes.
    QTest::newRow("answer cut short") << 200 << large.left(1000) << large.size() << false
                                      << QStringLiteral("download failed");
}

// The row of addFailedDownloadRows that runs: what the server answers, how the failure is told.
struct FailedDownload
{
    ReplyServer::Response response;
    bool fullDisk = false;
    QString told;

    // A disk too small for the large answer, while the pointer lives.
    std::unique_ptr<KelvTest::FileSizeLimit> limitDisk() const
    {
        // Null when the row is not a full-disk row, so callers can hold the result in a scope
        // either way; 16 * 1024 is 16384 bytes.
        return fullDisk ? std::make_unique<KelvTest::FileSizeLimit>(16 * 1024) : nullptr;
    }
};

// Reads the running row, so it only works inside a test function whose data function called
// addFailedDownloadRows.
FailedDownload failedDownload()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, declaredLength);
    QFETCH(bool, fullDisk);
    QFETCH(QString, told);
    FailedDownload row{ReplyServer::Response{status, body}, fullDisk, told};
    // The Response is built from status and body only; declaredLength is set afterwards.
    row.response.declaredLength = declaredLength;
    return row;
}
} // namespace

void TestSyncFailures::aDownloadNotSavedSaysWhy_data()
{
    // fullDisk picks a full drive; otherwise the Databases folder is made read-only. earlierFile
    // decides whether Neu.pro exists before the store.
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("full disk, no earlier file") << true << false;
    QTest::newRow("full disk, an earlier file") << true << true;
    QTest::newRow("read-only folder, no earlier file") << false << false;
}

// A download that could not be saved says why, in the user's language, asks for room on the
// disk only where room was missing, and says that a file keeps its old content only where a file
// stood.
void TestSyncFailures::aDownloadNotSavedSaysWhy()
{
    QFETCH(bool, fullDisk);
    QFETCH(bool, earlierFile);
    const QString folder = dataFile(QStringLiteral("Databases"));
    const QString target = folder + QStringLiteral("/Neu.pro");
    writeFile(folder + QStringLiteral("/Rates.pro"), "old rates");
    // With earlierFile, the target holds bytes that must survive the failed store.
    if (earlierFile)
        writeFile(target, "old new rates");
    QStringList problems;
    {
        // Both live only in this block, so the limit or the read-only state ends before the checks
        // below read files.
        std::unique_ptr<KelvTest::LimitedDrive> drive;
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        if (fullDisk) {
            drive = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit::Full);
        } else {
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{folder});
            // Where read-only paths cannot be enforced the row is skipped with the helper's
            // reason, not failed.
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
        }
        // storeDownload must report failure and add its problem text to problems.
        QVERIFY(!TransferQueue::storeDownload(target, "new rates", QString(), QString(), problems));
    }
    QCOMPARE(problems.size(), 1);
    // The expected system text is the one for ENOSPC on a full disk and EACCES for the read-only
    // folder.
    const QString cause = SystemErrorText::forCode(fullDisk ? ENOSPC : EACCES);
    QVERIFY2(problems.first().contains(cause), qPrintable(problems.first()));
    QCOMPARE(problems.first().contains(FailureReason::roomRequest()), fullDisk);
    QCOMPARE(problems.first().contains(QLatin1String("old content")), earlierFile);
    // The target exists afterwards only if it existed before, and then it keeps its old bytes.
    QCOMPARE(QFileInfo::exists(target), earlierFile);
    if (earlierFile)
        QCOMPARE(readFile(target), QByteArray("old new rates"));
}

void TestSyncFailures::failedDownloadKeepsTheOldFiles_data()
{
    addFailedDownloadRows();
}

// A download that fails: the files and their client copies keep their old bytes, no file
// appears where there was none, no archive copy or temporary file is left, and the user is
// told of each file.
void TestSyncFailures::failedDownloadKeepsTheOldFiles()
{
    const FailedDownload row = failedDownload();
    // Every request, listing or download, gets the row's response.
    ReplyServer server([&row](const ReplyServer::Request&) { return row.response; });
    SyncProtocol::setHost(server.host());
    // The analysis file is written both under Tests and as a client copy; both must keep their old
    // bytes.
    const QString analysis = QStringLiteral("2025_01_01___10-00-00___KElV_Analyse.json");
    writeFile(dataFile(QStringLiteral("Tests/") + analysis), "old analysis");
    writeFile(dataFile(QStringLiteral("Clients/Anonym_Scan/") + analysis), "old client copy");
    writeFile(dataFile(QStringLiteral("Databases/Rates.pro")), "old rates");
    // Neu.json does not exist here, so the snapshot also proves no new file appears.
    const QStringList before = filesUnderHome();

    {
        // The limit lives only during runDownload and is lifted before the checks read files.
        const auto limit = row.limitDisk();
        center->runDownload({serverRecord(analysis), serverRecord(QStringLiteral("Rates.pro")),
                             serverRecord(QStringLiteral("Neu.json"))},
                            {});
    }
    QCOMPARE(readFile(dataFile(QStringLiteral("Tests/") + analysis)), QByteArray("old analysis"));
    QCOMPARE(readFile(dataFile(QStringLiteral("Clients/Anonym_Scan/") + analysis)), QByteArray("old client copy"));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Rates.pro"))), QByteArray("old rates"));
    QCOMPARE(QFileInfo(dataFile(QStringLiteral("Databases/Rates.pro"))).lastModified(), older);
    QCOMPARE(filesUnderHome(), before);
    const QStringList boxes = boxTexts();
    // All failures of one download run are gathered into a single box.
    QCOMPARE(boxes.size(), 1);
    // A full disk fails at each place a file goes; a failed answer once per file.
    QCOMPARE(boxes.first().count(row.told), row.fullDisk ? 5 : 3);
    // Titled by its topic, like the program's other warnings.
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Synchronisation problem"));
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
}

void TestSyncFailures::failedDownloadKeepsTheOldDatabase_data()
{
    addFailedDownloadRows();
}

// The database queue gets one existing database and one new one: each must give a problem
// containing the row's text, Factory.pro keeps bytes and time, and no file appears or vanishes.
void TestSyncFailures::failedDownloadKeepsTheOldDatabase()
{
    const FailedDownload row = failedDownload();
    ReplyServer server([&row](const ReplyServer::Request&) { return row.response; });
    SyncProtocol::setHost(server.host());
    writeFile(dataFile(QStringLiteral("Databases/Factory.pro")), "old factory");
    const QStringList before = filesUnderHome();

    auto* queue = new NetworkManagerDownloadDatabases(nullptr);
    QSignalSpy finished(queue, &NetworkManagerDownloadDatabases::finished);
    {
        const auto limit = row.limitDisk();
        queue->enqueue(QList<SyncFile>{serverRecord(QStringLiteral("Factory.pro")), serverRecord(QStringLiteral("Neu.pro"))});
        QVERIFY(KelvTest::waitForSignal(finished));
    }
    // Problems are copied before the queue is deleted.
    const QStringList problems = queue->problems();
    delete queue;
    QCOMPARE(problems.size(), 2);
    for (const QString& problem : problems)
        QVERIFY2(problem.contains(row.told), qPrintable(problem));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Factory.pro"))), QByteArray("old factory"));
    QCOMPARE(QFileInfo(dataFile(QStringLiteral("Databases/Factory.pro"))).lastModified(), older);
    QCOMPARE(filesUnderHome(), before);
}

void TestSyncFailures::emptyAnswerIsAskedOnceMore_data()
{
    // Each row runs once per queue, and row names carry a "files, " or "databases, " prefix so
    // both sets are unique; status and body are the second answer, arrives the bytes expected on
    // disk, and an empty told means success.
    QTest::addColumn<bool>("databaseQueue");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("arrives");
    QTest::addColumn<QString>("told");
    for (const bool databases : {false, true}) {
        const QString queue = databases ? QStringLiteral("databases, ") : QStringLiteral("files, ");
        // Returns the QTestData reference so the row's values can be chained after the call.
        const auto row = [&queue](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(queue + QLatin1String(name)));
        };
        row("empty twice: an empty file") << databases << 200 << QByteArray() << QByteArray() << QString();
        row("empty, then the file") << databases << 200 << QByteArray("new rates") << QByteArray("new rates")
                                    << QString();
        // A server whose read failed because the file was removed meanwhile.
        row("empty, then HTTP 500") << databases << 500 << QByteArray("download-failed") << QByteArray()
                                    << QStringLiteral("download failed");
        row("empty, then refused") << databases << 200 << QByteArray("download-failed") << QByteArray()
                                   << QStringLiteral("refused the download");
    }
}

// A download answered without content is asked for once more: a second empty answer is the
// file, which then arrives empty with the server's time; any other answer counts in its place,
// so a failed read of a file removed meanwhile never empties the file here.
void TestSyncFailures::emptyAnswerIsAskedOnceMore()
{
    QFETCH(bool, databaseQueue);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, arrives);
    QFETCH(QString, told);
    QHash<QString, int> asked;
    ReplyServer server([&](const ReplyServer::Request& request) {
        // Counts requests per fileName: the first gets an empty 200, the second the row's answer,
        // any third a 500 so an extra retry shows up as a failure.
        const int answer = ++asked[request.query.queryItemValue(QStringLiteral("fileName"))];
        if (answer == 1)
            return ReplyServer::Response{200, QByteArray()};
        return answer == 2 ? ReplyServer::Response{status, body} : ReplyServer::Response{500, "asked too often"};
    });
    SyncProtocol::setHost(server.host());
    const QString rates = dataFile(QStringLiteral("Databases/Rates.pro"));
    const QString neu = dataFile(QStringLiteral("Databases/Neu.pro"));
    writeFile(rates, "old rates");
    const QList<SyncFile> files{serverRecord(QStringLiteral("Rates.pro")), serverRecord(QStringLiteral("Neu.pro"))};

    QStringList problems;
    // Takes either queue type: waits for its finished signal, copies its problems and deletes it.
    const auto run = [&files, &problems](auto* queue, auto finishedSignal) {
        QSignalSpy finished(queue, finishedSignal);
        queue->enqueue(files);
        QVERIFY(KelvTest::waitForSignal(finished));
        problems = queue->problems();
        delete queue;
    };
    if (databaseQueue)
        run(new NetworkManagerDownloadDatabases(nullptr), &NetworkManagerDownloadDatabases::finished);
    else
        run(new NetworkManagerDownloadUniversal(nullptr), &NetworkManagerDownloadUniversal::finished);

    // Each file is asked for exactly twice: the empty first answer and one retry.
    QCOMPARE(asked.value(QStringLiteral("Rates.pro")), 2);
    QCOMPARE(asked.value(QStringLiteral("Neu.pro")), 2);
    // Only files whose relative path contains "/Databases/" are counted below.
    const QStringList databaseFiles = filesUnderHome().filter(QStringLiteral("/Databases/"));
    if (told.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        for (const QString& path : {rates, neu}) {
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QCOMPARE(readFile(path), arrives);
            // The file's time must equal the server record's lastModified text, not the time of
            // writing.
            QCOMPARE(SyncProtocol::timeText(QFileInfo(path).lastModified()), files.first().lastModified);
        }
        // The old bytes are kept as an archive copy beside the file.
        QCOMPARE(databaseFiles.size(), 3);
    } else {
        QCOMPARE(problems.size(), 2);
        for (const QString& problem : qAsConst(problems))
            QVERIFY2(problem.contains(told), qPrintable(problem));
        QCOMPARE(readFile(rates), QByteArray("old rates"));
        QCOMPARE(QFileInfo(rates).lastModified(), older);
        QVERIFY(!QFileInfo::exists(neu));
        // Only the old Rates.pro is left; Neu.pro was never created and no archive copy was made.
        QCOMPARE(databaseFiles.size(), 1);
    }
}

KELV_TEST_MAIN(TestSyncFailures)
#include "tst_syncfailures.moc"
