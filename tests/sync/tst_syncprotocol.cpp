/*
 * Qt Test suite for the sync protocol. It covers URL and query building, the parsing of server
 * replies and file listings, file name checks, and the four network queues (universal and database
 * download and upload) run against a local ReplyServer. Most queue tests follow one path: write
 * files under the data folder, point SyncProtocol at the server's host, enqueue SyncFile records,
 * wait for the queue's finished signal, then check the requests the server recorded and the files
 * left on disk. SyncProtocol's host and timeout, httpModus and MessageBox's shown list are
 * process-wide, so init resets them before every test.
 */
#include "cputimer.h"
#include "readonlypaths.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "sync/networkmanagerdownloaddatabases.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/networkmanageruploaddatabases.h"
#include "sync/networkmanageruploaduniversal.h"
#include "sync/syncprotocol.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>

#include <sys/stat.h>

using KelvTest::ReplyServer;

namespace {
// Builds an absolute path inside the application's data folder, for example "Databases/Rates.pro"
// under DataFolder::path().
QString dataFile(const QString& relative)
{
    return DataFolder::path() + QLatin1Char('/') + relative;
}

// Creates any missing parent folders first. The flush comes before setFileTime so that buffered
// bytes written at close cannot move the modification time again. An invalid modified time leaves
// the time the write gave. Each QVERIFY returns from this void helper on failure, which fails the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush();
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// written content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default path has the server-side form the listing gives, not a local path. Upload tests
// overwrite it with a real file path, and a record whose path does not exist locally is dropped by
// the upload queues.
SyncFile record(const QString& name, const QString& lastModified = QStringLiteral("2021-03-04 05:06:07"))
{
    SyncFile file;
    file.fileName = name;
    file.lastModified = lastModified;
    file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/") + name;
    return file;
}

// Every file below the isolated home, relative to it.
QStringList filesUnderHome()
{
    // Hidden files are included, so a leftover temporary folder such as ".kelv-temp" shows up in
    // before-and-after comparisons. The list is sorted so comparisons do not depend on directory
    // order.
    QStringList files;
    QDirIterator it(KelvTest::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(KelvTest::homePath()).relativeFilePath(it.next());
    files.sort();
    return files;
}

// An empty value unsets the variable instead of setting it to empty. Restoring an unset USER
// therefore goes through the same call.
void setEnvironment(const char* name, const QByteArray& value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// The spy is attached only after enqueue has returned, so these tests rely on each queue emitting
// finished from the event loop rather than inside enqueue.
template <typename Queue>
void waitForEnd(Queue* queue)
{
    QSignalSpy finished(queue, &Queue::finished);
    QVERIFY(KelvTest::waitForSignal(finished));
}
} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for the case
// of the same name. Many cases construct queues with a null parent and delete them themselves once
// they have finished.
class TestSyncProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void scheme_data();
    void scheme();
    void queriesKeepTheirOrder();
    void replyOutcomes_data();
    void replyOutcomes();
    void listingBodies_data();
    void listingBodies();
    void listingReadability_data();
    void listingReadability();
    void safeNames_data();
    void safeNames();
    void uploadFormParts_data();
    void uploadFormParts();

    void downloadRoutesByName_data();
    void downloadRoutesByName();
    void archiveNames_data();
    void archiveNames();
    void replacedFileIsArchived();
    void archivesCountOn_data();
    void archivesCountOn();
    void archiveThatCannotBeMadeKeepsTheFile();
    void serverNamesNeverLeaveTheDataFolder_data();
    void serverNamesNeverLeaveTheDataFolder();
    void refusalDoesNotHaltTheQueue();
    void networkErrorLeavesLocalFileAlone();
    void silentServerTimesOut();
    void oneCancelEndsTheRun();
    void aRunKeepsOneFolderForItsTemporaries_data();
    void aRunKeepsOneFolderForItsTemporaries();
    void uploadFailuresAreShown_data();
    void uploadFailuresAreShown();
    void unreadableFileIsLeftOut();

    void databaseArchiveNames_data();
    void databaseArchiveNames();
    void databaseDownloadCountsOnArchives_data();
    void databaseDownloadCountsOnArchives();
    void databaseUploadUsesItsOwnPartName();
    void keyNeverInDebugOutput();
};

// Runs before every test. It wipes the isolated home, forgets recorded message boxes, sets the
// mode that yields plain http, restores the default timeout (so the 300 ms set in
// silentServerTimesOut does not leak) and unsets USERNAME, which uploadFormParts sets without
// restoring.
void TestSyncProtocol::init()
{
    KelvTest::clearHome();
    MessageBox::clearShown();
    httpModus = QStringLiteral("modus0");
    SyncProtocol::setTimeoutMs(KelvTest::hangGuardMs);
    qunsetenv("USERNAME");
}

// Only the exact text "modus1" selects https; a different case, other text or an empty mode all
// fall back to http.
void TestSyncProtocol::scheme_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("modus1") << "modus1" << "https";
    QTest::newRow("other case") << "Modus1" << "http";
    QTest::newRow("other text") << "modus2" << "http";
    QTest::newRow("empty") << "" << "http";
}

void TestSyncProtocol::scheme()
{
    QFETCH(QString, mode);
    QFETCH(QString, scheme);
    // The port given with the host must survive into the URL, which the port comparison below
    // checks.
    SyncProtocol::setHost(QStringLiteral("sync.example:8443"));
    const QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, mode);
    QCOMPARE(url.scheme(), scheme);
    QCOMPARE(url.host(), QStringLiteral("sync.example"));
    QCOMPARE(url.port(), 8443);
    QCOMPARE(url.path(), QStringLiteral("/kelv_sync_myFiles01.php"));
}

// Checks the order of the query items, not only that they are present. The server script sees them
// in this order.
void TestSyncProtocol::queriesKeepTheirOrder()
{
    SyncFile file = record(QStringLiteral("Grüne Liste.pro"));
    // Collects only the keys of a query, in order, so that the comparisons below ignore the
    // values.
    const auto items = [](const QUrlQuery& q) {
        QStringList names;
        for (const auto& item : q.queryItems())
            names << item.first;
        return names;
    };
    QCOMPARE(items(SyncProtocol::listQuery(QStringLiteral("K1"))), (QStringList{"Order", "regKey"}));
    QCOMPARE(items(SyncProtocol::downloadQuery(file, QStringLiteral("K1"))),
             (QStringList{"Order", "fileName", "regKey", "path"}));
    QCOMPARE(items(SyncProtocol::restoreQuery(QStringLiteral("K1"), file.fileName)),
             (QStringList{"Order", "regKey", "file2Restore"}));
    QCOMPARE(items(SyncProtocol::removeQuery(QStringLiteral("K1"), file.fileName)),
             (QStringList{"Order", "regKey", "file2Remove"}));
    QCOMPARE(items(SyncProtocol::databaseDownloadQuery(file.fileName)), (QStringList{"Order", "fileName"}));

    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, QStringLiteral("modus0"));
    url.setQuery(SyncProtocol::removeQuery(QStringLiteral("K1"), file.fileName));
    // The file name must be percent-encoded as UTF-8, so the umlaut becomes %C3%BC and the space
    // becomes %20.
    QVERIFY2(url.toEncoded().contains("file2Remove=Gr%C3%BCne%20Liste.pro"), url.toEncoded().constData());
}

// Outcome values are compared as ints because QTest columns need a registered type. An empty body
// counts as a failure for restore and remove, while text without any marker is None.
void TestSyncProtocol::replyOutcomes_data()
{
    using O = SyncProtocol::Outcome;
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("restore");
    QTest::addColumn<int>("remove");
    QTest::addColumn<bool>("downloadFailure");
    QTest::newRow("empty") << QByteArray() << int(O::Failure) << int(O::Failure) << false;
    QTest::newRow("restore success") << QByteArray("ok restore-success") << int(O::Success) << int(O::None) << false;
    // When a body holds both the success and the failure marker for restore, failure wins.
    QTest::newRow("both restore markers") << QByteArray("restore-success restore-failed") << int(O::Failure)
                                          << int(O::None) << false;
    QTest::newRow("remove success") << QByteArray("remove-success") << int(O::None) << int(O::Success) << false;
    QTest::newRow("remove failed") << QByteArray("x remove-failed") << int(O::None) << int(O::Failure) << false;
    QTest::newRow("neither") << QByteArray("hello") << int(O::None) << int(O::None) << false;
    // The download failure marker is found as plain text even inside a JSON array, so a downloaded
    // file that merely contains that text is also taken as a refusal.
    QTest::newRow("download marker inside a file") << QByteArray("[\"download-failed\"]") << int(O::None)
                                                   << int(O::None) << true;
}

void TestSyncProtocol::replyOutcomes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, restore);
    QFETCH(int, remove);
    QFETCH(bool, downloadFailure);
    QCOMPARE(int(SyncProtocol::restoreOutcome(body)), restore);
    QCOMPARE(int(SyncProtocol::removeOutcome(body)), remove);
    QCOMPARE(SyncProtocol::isDownloadFailure(body), downloadFailure);
}

void TestSyncProtocol::listingBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("not json") << QByteArray("<html>") << QStringList() << QStringList();
    QTest::newRow("object") << QByteArray("{\"fileName\":\"a.pro\"}") << QStringList() << QStringList();
    QTest::newRow("empty array") << QByteArray("[]") << QStringList() << QStringList();
    QTest::newRow("missing keys") << QByteArray("[{\"fileName\":\"a.pro\"}]") << QStringList{"a.pro"} << QStringList();
    // Names with a slash, a backslash, a colon or a parent step are moved to the refused list in
    // their original order, and only "ok.json" is kept as a record.
    QTest::newRow("names that leave their folder")
        << QByteArray("[{\"fileName\":\"../x.pro\"},{\"fileName\":\"a/b.json\"},{\"fileName\":\"c:d.pro\"},"
                      "{\"fileName\":\"..\"},{\"fileName\":\"e\\\\f.json\"},{\"fileName\":\"ok.json\"}]")
        << QStringList{"ok.json"} << QStringList{"../x.pro", "a/b.json", "c:d.pro", "..", "e\\f.json"};
}

void TestSyncProtocol::listingBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);
    QFETCH(QStringList, refused);
    QStringList refusedNames;
    QStringList found;
    // The refused names are gathered through the out pointer while the accepted records are
    // returned.
    for (const SyncFile& file : SyncProtocol::parseListing(body, &refusedNames))
        found << file.fileName;
    QCOMPARE(found, names);
    QCOMPARE(refusedNames, refused);
}

// Every value of an entry is read as text, whatever its JSON type; an entry that is no object
// with a file name is left out and counted, and the others are still read. Only a list without
// a single file record is no listing at all.
void TestSyncProtocol::listingReadability_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    // Each record as "fileName|lastModified|type|path".
    QTest::addColumn<QStringList>("records");
    // Counts array entries that are not objects with a usable file name. A name refused as unsafe
    // is not counted here.
    QTest::addColumn<int>("skipped");
    const QByteArray record = "{\"fileName\":\"a.pro\",\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\","
                              "\"path\":\"Kelv_KRU_Server/SyncFiles/a.pro\"}";
    const QString a = QStringLiteral("a.pro|2021-03-04 05:06:07|t|Kelv_KRU_Server/SyncFiles/a.pro");
    // Wraps the given members into a one-entry array whose file name is "b.pro", so each row
    // varies only the other members.
    const auto entry = [](const QByteArray& members) { return "[{\"fileName\":\"b.pro\"," + members + "}]"; };
    QTest::newRow("records") << "[" + record + "]" << true << QStringList{a} << 0;
    QTest::newRow("empty array") << QByteArray("[]") << true << QStringList() << 0;
    QTest::newRow("name only") << QByteArray("[{\"fileName\":\"a.pro\"}]") << true << QStringList{"a.pro|||"} << 0;
    QTest::newRow("other keys besides") << QByteArray("[{\"fileName\":\"a.pro\",\"size\":5}]") << true
                                        << QStringList{"a.pro|||"} << 0;
    // Readable but yields no records and no skipped count: the unsafe name goes to the refused
    // list instead.
    QTest::newRow("name that leaves its folder") << QByteArray("[{\"fileName\":\"../a.pro\"}]") << true
                                                 << QStringList() << 0;
    QTest::newRow("null time") << entry("\"lastModified\":null,\"type\":\"t\",\"path\":\"p\"") << true
                               << QStringList{"b.pro||t|p"} << 0;
    QTest::newRow("numeric time") << entry("\"lastModified\":20210304") << true << QStringList{"b.pro|20210304||"}
                                  << 0;
    QTest::newRow("fractional time") << entry("\"lastModified\":1.5") << true << QStringList{"b.pro|1.5||"} << 0;
    // A number too large to be an integer is written in exponent form, giving "1e+300" rather than
    // a long string of digits.
    QTest::newRow("time too large to be whole") << entry("\"lastModified\":1e300") << true
                                                << QStringList{"b.pro|1e+300||"} << 0;
    QTest::newRow("numeric type") << entry("\"type\":7,\"path\":\"p\"") << true << QStringList{"b.pro||7|p"} << 0;
    QTest::newRow("type that is true") << entry("\"type\":true") << true << QStringList{"b.pro||true|"} << 0;
    QTest::newRow("missing path") << entry("\"lastModified\":\"2021-03-04 05:06:07\",\"type\":\"t\"") << true
                                  << QStringList{"b.pro|2021-03-04 05:06:07|t|"} << 0;
    // Object and array values have no text form and come out as empty strings, like a missing key.
    QTest::newRow("path that is an object") << entry("\"path\":{}") << true << QStringList{"b.pro|||"} << 0;
    QTest::newRow("path that is an array") << entry("\"path\":[\"p\"]") << true << QStringList{"b.pro|||"} << 0;
    QTest::newRow("name that is a number") << QByteArray("[{\"fileName\":5}]") << true << QStringList{"5|||"} << 0;
    QTest::newRow("a number after a record") << "[" + record + ",1]" << true << QStringList{a} << 1;
    // Three non-objects (null, a string and an empty array) surround one record: the record is
    // read and the skipped count is 3.
    QTest::newRow("non-objects around a record") << "[null,\"x\"," + record + ",[]]" << true << QStringList{a} << 3;
    QTest::newRow("object without a file name") << "[{\"path\":\"Kelv_KRU_Server/SyncFiles/x.pro\"}," + record + "]"
                                                << true << QStringList{a} << 1;
    // An empty name and a null name both count as entries without a file name, hence 2 skipped.
    QTest::newRow("empty and null names") << "[{\"fileName\":\"\"},{\"fileName\":null}," + record + "]" << true
                                          << QStringList{a} << 2;
    // An array with no entry that is an object carrying a file name is not a listing at all, even
    // though it is valid JSON.
    QTest::newRow("only non-objects") << QByteArray("[1,2,\"x\"]") << false << QStringList() << 0;
    QTest::newRow("null") << QByteArray("[null]") << false << QStringList() << 0;
    QTest::newRow("nested array") << "[[" + record + "]]" << false << QStringList() << 0;
    QTest::newRow("record without a name") << QByteArray("[{\"path\":\"Kelv_KRU_Server/SyncFiles/a.pro\"}]") << false
                                           << QStringList() << 0;
    // A bare object, not wrapped in an array, is not a listing.
    QTest::newRow("object") << record << false << QStringList() << 0;
    QTest::newRow("not json") << QByteArray("[{\"fileName\":") << false << QStringList() << 0;
}

void TestSyncProtocol::listingReadability()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(QStringList, records);
    QFETCH(int, skipped);
    QCOMPARE(SyncProtocol::isListing(body), readable);
    QStringList refused;
    // Starts at -1 so the comparison proves that parseListing writes the count, including writing
    // 0.
    int notRecords = -1;
    QStringList found;
    for (const SyncFile& file : SyncProtocol::parseListing(body, &refused, &notRecords)) {
        found << QStringList{file.fileName, file.lastModified, file.type, file.path}.join(QLatin1Char('|'));
        // Each parsed record must carry a base name derived by the same function the rest of the
        // code uses.
        QCOMPARE(file.baseName, SyncProtocol::baseNameOf(file.fileName));
    }
    QCOMPARE(found, records);
    QCOMPARE(notRecords, skipped);
    // An unreadable body must also yield no refused names, so that callers do not report names
    // from a body they rejected.
    if (!readable)
        QVERIFY(refused.isEmpty());
}

void TestSyncProtocol::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    // Spaces and non-ASCII letters are allowed; only empty names, the two dot names and names
    // containing a path separator or a colon are rejected.
    QTest::newRow("plain") << "Rates.pro" << true;
    QTest::newRow("spaces and umlauts") << "Grüne Liste.pro" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b.json" << false;
    QTest::newRow("parent") << "../x.pro" << false;
    QTest::newRow("backslash") << "a\\b.json" << false;
    QTest::newRow("colon") << "C:x.pro" << false;
}

void TestSyncProtocol::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(SyncProtocol::isSafeFileName(name), safe);
}

// USER takes precedence over USERNAME; with neither set, the UserName part is empty.
void TestSyncProtocol::uploadFormParts_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("USER") << QByteArray("anna") << QByteArray("bert") << QByteArray("anna");
    QTest::newRow("USERNAME when USER is unset") << QByteArray() << QByteArray("bert") << QByteArray("bert");
    QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray();
}

// The ten parts in their order; a database still declares its bytes as JSON.
void TestSyncProtocol::uploadFormParts()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, username);
    QFETCH(QByteArray, expected);
    // USER is saved and restored because it belongs to the real environment; USERNAME is left for
    // init to clear.
    const QByteArray oldUser = qgetenv("USER");
    setEnvironment("USER", user);
    setEnvironment("USERNAME", username);

    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "ok"}; });
    SyncProtocol::setHost(server.host());
    // The explicit length keeps the embedded zero byte and the two bytes after it, 18 bytes in
    // all, so the upload must send raw bytes rather than text cut at the first zero.
    const QByteArray bytes("SQLite format 3\0\x01\x02", 18);
    writeFile(dataFile(QStringLiteral("Databases/Grüne Liste.pro")), bytes);

    SyncFile file = record(QStringLiteral("Grüne Liste.pro"));
    // The upload reads from the local path, so the record's server-side path is replaced with the
    // file just written.
    file.path = dataFile(QStringLiteral("Databases/Grüne Liste.pro"));
    auto* queue = new NetworkManagerUploadUniversal(nullptr);
    queue->setKey(QStringLiteral("KEY-123"));
    queue->enqueue(QList<SyncFile>{file});
    waitForEnd(queue);
    delete queue;
    setEnvironment("USER", oldUser);

    QCOMPARE(server.requests().size(), 1);
    const auto request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    // The upload is a multipart POST with every field in the body and none in the URL query.
    QVERIFY(request.query.isEmpty());
    const QList<KelvTest::FormPart> parts = KelvTest::parseMultipart(request.contentType, request.body);
    QStringList names;
    for (const auto& part : parts)
        names << QString::fromLatin1(part.name);
    QCOMPARE(names, (QStringList{"fileNameUpload", "kelvApp", "Version", "Language", "SendungDatabase", "regKey",
                                 "DocumentsFolder", "UserName", "CPU", "lastModified"}));
    QCOMPARE(parts.at(0).body, QStringLiteral("Grüne Liste.pro").toUtf8());
    // The content type is compared as the whole header line the part carries.
    QCOMPARE(parts.at(0).contentType, QByteArray("Content-Type: text/html; charset=UTF-8"));
    QCOMPARE(parts.at(1).body, QByteArray("kelv_desktop"));
    QCOMPARE(parts.at(2).body, QByteArray("4.2.2"));
    // The file content part is declared as JSON even though this file holds database bytes.
    QCOMPARE(parts.at(4).contentType, QByteArray("application/json"));
    QCOMPARE(parts.at(4).body, bytes);
    QCOMPARE(parts.at(5).body, QByteArray("KEY-123"));
    QCOMPARE(parts.at(7).body, expected);
    // The time sent is the file's own, not the one the listing gave.
    QCOMPARE(parts.at(9).body,
             QFileInfo(file.path).lastModified().toString(SyncProtocol::timeFormat).toLatin1());
}

// Routing follows the file name: ".pro" goes to Databases, an analysis JSON is stored twice under
// the client folder and Tests, other JSON goes to the client folder and Destination_Target_Files,
// and any other name is stored nowhere.
void TestSyncProtocol::downloadRoutesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("database") << "Rates.pro" << QStringList{"Databases/Rates.pro"};
    QTest::newRow("analysis") << "2021_01_01___Anonym_Scan___KElV_Analyse.json"
                              << QStringList{"Clients/Anonym_Scan/2021_01_01___Anonym_Scan___KElV_Analyse.json",
                                             "Tests/2021_01_01___Anonym_Scan___KElV_Analyse.json"};
    QTest::newRow("broadcast") << "Project.json"
                               << QStringList{"Clients/Anonym_Scan/Project.json", "Destination_Target_Files/Project.json"};
    QTest::newRow("other") << "notes.txt" << QStringList();
}

void TestSyncProtocol::downloadRoutesByName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, stored);
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "content"}; });
    SyncProtocol::setHost(server.host());

    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->setKey(QStringLiteral("KEY-123"));
    queue->enqueue(QList<SyncFile>{record(name)});
    waitForEnd(queue);
    // A name that is stored nowhere still counts as done, so the run ends normally.
    QCOMPARE(queue->doneCount, 1);
    delete queue;

    QStringList found;
    for (const QString& file : filesUnderHome())
        found << file.mid(QStringLiteral("Documents/Kelv/").size());
    QCOMPARE(found, stored);
    for (const QString& file : stored) {
        QCOMPARE(readFile(dataFile(file)), QByteArray("content"));
        // The written file takes the modification time from the listing record, 2021-03-04
        // 05:06:07 by default.
        QCOMPARE(QFileInfo(dataFile(file)).lastModified(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    }
    const auto request = server.requests().first();
    QCOMPARE(request.query.queryItemValue(QStringLiteral("Order")), QStringLiteral("download"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("regKey")), QStringLiteral("KEY-123"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("path")), QStringLiteral("Kelv_KRU_Server/SyncFiles/") + name);
}

void TestSyncProtocol::archiveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("next");
    // Dots become underscores and the archive suffix is appended, so "Rates.pro" becomes
    // "Rates_pro.archive_local_1". A name that already has the suffix has its number raised.
    QTest::newRow("first") << "Rates.pro" << "Rates_pro.archive_local_1";
    QTest::newRow("second") << "Rates_pro.archive_local_1" << "Rates_pro.archive_local_2";
    // The counter is read as a whole number, so 9 is followed by 10 and not by a second digit
    // glued on.
    QTest::newRow("past nine") << "Rates_pro.archive_local_9" << "Rates_pro.archive_local_10";
    QTest::newRow("past ten") << "Rates_pro.archive_local_10" << "Rates_pro.archive_local_11";
    QTest::newRow("more dots") << "a.b.json" << "a_b_json.archive_local_1";
}

void TestSyncProtocol::archiveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, next);
    NetworkManagerDownloadUniversal queue(nullptr);
    QCOMPARE(queue.createNewNameWithArchiveNoDots(name), next);
}

// The replaced file keeps its content and time under the next free archive number.
void TestSyncProtocol::replacedFileIsArchived()
{
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "new"}; });
    SyncProtocol::setHost(server.host());
    const QDateTime oldTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    // The replaced file has a set old time so that the archive can be shown to keep it, not the
    // time of the archiving.
    writeFile(dataFile(QStringLiteral("Databases/Rates.pro")), "old", oldTime);
    // An existing archive 1 forces the replaced file into number 2 and must itself stay unchanged.
    writeFile(dataFile(QStringLiteral("Databases/Rates_pro.archive_local_1")), "older");

    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->enqueue(QList<SyncFile>{record(QStringLiteral("Rates.pro"))});
    waitForEnd(queue);
    delete queue;

    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Rates.pro"))), QByteArray("new"));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Rates_pro.archive_local_1"))), QByteArray("older"));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Rates_pro.archive_local_2"))), QByteArray("old"));
    QCOMPARE(QFileInfo(dataFile(QStringLiteral("Databases/Rates_pro.archive_local_2"))).lastModified(), oldTime);
}

// Every later download of a name keeps the file it replaces under the next number, past nine
// too, where the number takes a digit more; no archive name is longer than a file system allows.
void TestSyncProtocol::archivesCountOn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstArchive");
    QTest::newRow("short") << "Rates.pro" << "Rates_pro.archive_local_1";
    // 251 letters plus ".pro" is 255 bytes, so the plain archive name would be too long; the empty
    // expected name means only the length limit and the numbered ending are checked.
    QTest::newRow("255 bytes") << QString(251, QLatin1Char('r')) + QStringLiteral(".pro") << QString();
    // One "R", 125 two-byte letters (250 bytes in UTF-8) and ".pro" also make 255 bytes, so any
    // shortening must count bytes, not characters.
    QTest::newRow("umlauts, 255 bytes") << QStringLiteral("R") + QString(125, QChar(0xe4)) + QStringLiteral(".pro")
                                        << QString();
}

void TestSyncProtocol::archivesCountOn()
{
    QFETCH(QString, name);
    QFETCH(QString, firstArchive);
    int served = 0;
    // Each request returns the next version, "v1", "v2" and so on, while the first local copy is
    // "v0". Archive n must therefore hold version n-1.
    ReplyServer server([&served](const ReplyServer::Request&) {
        return ReplyServer::Response{200, "v" + QByteArray::number(++served)};
    });
    SyncProtocol::setHost(server.host());
    const QString folder = dataFile(QStringLiteral("Databases/"));
    writeFile(folder + name, "v0");

    // Eleven downloads carry the archive counter past nine into two digits.
    const int downloads = 11;
    for (int i = 0; i < downloads; ++i) {
        auto* queue = new NetworkManagerDownloadUniversal(nullptr);
        queue->enqueue(QList<SyncFile>{record(name)});
        waitForEnd(queue);
        // Each run must report no problem, which rules out a failure to find a free archive name.
        QCOMPARE(queue->problems(), QStringList());
        delete queue;
    }

    QCOMPARE(readFile(folder + name), "v" + QByteArray::number(downloads));
    QStringList archives = QDir(folder).entryList(QDir::Files);
    archives.removeOne(name);
    QCOMPARE(archives.size(), downloads);
    for (int n = 1; n <= downloads; ++n) {
        QStringList holding;
        // Exactly one archive may hold each old version, identified by content because long names
        // are shortened in ways this test does not predict.
        for (const QString& archive : archives) {
            if (readFile(folder + archive) == "v" + QByteArray::number(n - 1))
                holding << archive;
        }
        QCOMPARE(holding.size(), 1);
        const QString archive = holding.first();
        QVERIFY2(archive.toUtf8().size() <= 255, qPrintable(archive));
        QVERIFY2(archive.endsWith(QStringLiteral(".archive_local_") + QString::number(n)), qPrintable(archive));
        if (n == 1 && !firstArchive.isEmpty())
            QCOMPARE(archive, firstArchive);
    }
}

// An archive copy that cannot be made, here because the folder of the link that names the
// file takes no new name: the file stays as it was, and the user is told.
void TestSyncProtocol::archiveThatCannotBeMadeKeepsTheFile()
{
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "new"}; });
    SyncProtocol::setHost(server.host());
    // The real file lives outside the data folder and is reached through a symbolic link placed in
    // Databases.
    const QString real = KelvTest::homePath() + QStringLiteral("/Elsewhere/Rates.pro");
    writeFile(real, "old");
    const QString named = dataFile(QStringLiteral("Databases/Rates.pro"));
    QDir().mkpath(QFileInfo(named).path());
    QVERIFY(QFile::link(real, named));

    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    {
        // Databases is made read-only only inside this block, so its permissions are restored
        // before the assertions and the cleanup run. Where read-only folders cannot be enforced
        // the test is skipped with the helper's reason.
        const KelvTest::ReadOnlyPaths readOnly({QFileInfo(named).path()});
        if (!readOnly.holds())
            QSKIP(qPrintable(readOnly.reason()));
        queue->enqueue(QList<SyncFile>{record(QStringLiteral("Rates.pro"))});
        waitForEnd(queue);
    }
    QCOMPARE(queue->problems().size(), 1);
    // A failed archive copy is reported as a problem and the download is not written over the
    // file.
    QVERIFY(queue->problems().first().contains(QStringLiteral("could not be archived")));
    delete queue;
    QCOMPARE(readFile(real), QByteArray("old"));
    QVERIFY(QFileInfo(named).isSymLink());
    // Both folders must hold only Rates.pro: no archive, no temporary file and no replacement of
    // the link by a plain file.
    for (const QString& folder : {QFileInfo(named).path(), QFileInfo(real).path()}) {
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{QStringLiteral("Rates.pro")});
    }
}

void TestSyncProtocol::serverNamesNeverLeaveTheDataFolder_data()
{
    QTest::addColumn<QString>("name");
    // Names that climb out of the folder, name a subfolder, use a backslash or a drive prefix,
    // each fed straight to the queues instead of through the listing parser.
    QTest::newRow("parent") << "../x.pro";
    QTest::newRow("sub folder") << "a/b.json";
    QTest::newRow("deep parent") << "../../../../x.pro";
    QTest::newRow("backslash") << "..\\x.pro";
    QTest::newRow("drive") << "C:x.json";
}

void TestSyncProtocol::serverNamesNeverLeaveTheDataFolder()
{
    QFETCH(QString, name);
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "evil"}; });
    SyncProtocol::setHost(server.host());
    const QStringList before = filesUnderHome();

    // Both download queue types get the same hostile name. qobject_cast picks the matching enqueue
    // because the two classes are used through separate typed calls.
    for (auto* queue : {static_cast<QObject*>(new NetworkManagerDownloadUniversal(nullptr)),
                        static_cast<QObject*>(new NetworkManagerDownloadDatabases(nullptr))}) {
        if (auto* universal = qobject_cast<NetworkManagerDownloadUniversal*>(queue)) {
            universal->enqueue(QList<SyncFile>{record(name)});
            waitForEnd(universal);
            // The name must be turned down with one problem per queue, even though the server
            // answers 200.
            QCOMPARE(universal->problems().size(), 1);
        } else if (auto* databases = qobject_cast<NetworkManagerDownloadDatabases*>(queue)) {
            databases->enqueue(QList<SyncFile>{record(name)});
            waitForEnd(databases);
            QCOMPARE(databases->problems().size(), 1);
        }
        delete queue;
    }
    // Nothing at all may be created or changed under the home, which also covers the temporary
    // folder and archives.
    QCOMPARE(filesUnderHome(), before);
    QVERIFY(!QFileInfo::exists(KelvTest::homePath() + QStringLiteral("/Documents/x.pro")));
    QVERIFY(!QFileInfo::exists(KelvTest::homePath() + QStringLiteral("/x.pro")));
}

// A refused file is reported and the run ends by itself with the next files fetched.
void TestSyncProtocol::refusalDoesNotHaltTheQueue()
{
    // The first file gets the refusal marker in a 200 reply; every other file gets content.
    ReplyServer server([](const ReplyServer::Request& r) {
        const bool refused = r.query.queryItemValue(QStringLiteral("fileName")) == QLatin1String("A.pro");
        return ReplyServer::Response{200, refused ? QByteArray("download-failed") : QByteArray("b")};
    });
    SyncProtocol::setHost(server.host());
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    QSignalSpy done(queue, &NetworkManagerDownloadUniversal::signal_download_done);
    QSignalSpy canceled(queue, &NetworkManagerDownloadUniversal::canceled);
    queue->enqueue(QList<SyncFile>{record(QStringLiteral("A.pro")), record(QStringLiteral("B.pro"))});
    waitForEnd(queue);
    // signal_download_done fires once for the whole run, carrying "downloadFailed" because one
    // file was refused, while canceled stays silent.
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toString(), QStringLiteral("downloadFailed"));
    QCOMPARE(canceled.size(), 0);
    // The progress dialog is hidden once the run ends by itself.
    QVERIFY(!queue->progressDialog()->isVisible());
    QCOMPARE(queue->problems().size(), 1);
    delete queue;
    QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Databases/A.pro"))));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/B.pro"))), QByteArray("b"));
}

// A 500 reply fails each file, the queue still asks for the second file, and the existing file
// keeps its content and time with no archive made, so archiving happens only once a good reply has
// arrived.
void TestSyncProtocol::networkErrorLeavesLocalFileAlone()
{
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{500, "boom"}; });
    SyncProtocol::setHost(server.host());
    const QDateTime oldTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    writeFile(dataFile(QStringLiteral("Databases/Rates.pro")), "old", oldTime);
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->enqueue(QList<SyncFile>{record(QStringLiteral("Rates.pro")), record(QStringLiteral("Other.pro"))});
    waitForEnd(queue);
    QCOMPARE(queue->doneCount, 0);
    QCOMPARE(queue->problems().size(), 2);
    QCOMPARE(server.requests().size(), 2);
    delete queue;
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/Rates.pro"))), QByteArray("old"));
    QCOMPARE(QFileInfo(dataFile(QStringLiteral("Databases/Rates.pro"))).lastModified(), oldTime);
    QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Databases/Rates_pro.archive_local_1"))));
}

void TestSyncProtocol::silentServerTimesOut()
{
    // A silent response holds the connection open without answering, so only the timeout can end
    // the request.
    ReplyServer server([](const ReplyServer::Request&) {
        ReplyServer::Response response;
        response.silent = true;
        return response;
    });
    SyncProtocol::setHost(server.host());
    SyncProtocol::setTimeoutMs(300);
    KelvTest::WaitTimer waited;
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    queue->enqueue(QList<SyncFile>{record(QStringLiteral("Rates.pro"))});
    waitForEnd(queue);
    // The timeout of 300 ms must end the run well within 5 seconds; init restores the default
    // timeout for later tests.
    KELV_VERIFY_WAITED_LESS(waited, 5000);
    QCOMPARE(queue->problems().size(), 1);
    delete queue;

    auto* upload = new NetworkManagerUploadUniversal(nullptr);
    // The same silent server is then used for an upload, which must fail through uploadFailed
    // rather than hang.
    writeFile(dataFile(QStringLiteral("Databases/Rates.pro")), "x");
    SyncFile file = record(QStringLiteral("Rates.pro"));
    file.path = dataFile(QStringLiteral("Databases/Rates.pro"));
    QSignalSpy failed(upload, &NetworkManagerUploadUniversal::uploadFailed);
    upload->enqueue(QList<SyncFile>{file});
    waitForEnd(upload);
    QCOMPARE(upload->doneCount, 0);
    QCOMPARE(failed.size(), 1);
    delete upload;
}

// One press of Cancel aborts the request in flight and ends the run; nothing more is sent.
void TestSyncProtocol::oneCancelEndsTheRun()
{
    // A and C would be answered, but B is held silent so that a request is in flight when Cancel
    // is pressed.
    ReplyServer server([](const ReplyServer::Request& r) {
        ReplyServer::Response response{200, "x"};
        response.silent = r.query.queryItemValue(QStringLiteral("fileName")) == QLatin1String("B.pro");
        return response;
    });
    SyncProtocol::setHost(server.host());
    auto* queue = new NetworkManagerDownloadUniversal(nullptr);
    QSignalSpy canceled(queue, &NetworkManagerDownloadUniversal::canceled);
    QSignalSpy finished(queue, &NetworkManagerDownloadUniversal::finished);
    queue->enqueue(QList<SyncFile>{record(QStringLiteral("A.pro")), record(QStringLiteral("B.pro")),
                                   record(QStringLiteral("C.pro"))});
    // Waits until B's request has reached the server, which means A has been answered.
    QTRY_COMPARE(server.requests().size(), 2);
    queue->progressDialog()->cancel();
    // Both the dialog's cancel and its canceled signal are triggered, and the queue must still
    // report cancellation only once.
    emit queue->progressDialog()->canceled();
    QCOMPARE(canceled.size(), 1);
    // A short wait gives any further request or a late finished signal a chance to show up;
    // neither may come.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(server.requests().size(), 2);
    // A cancelled run is not reported as a problem.
    QVERIFY(queue->problems().isEmpty());
    delete queue;
    QVERIFY(QFileInfo::exists(dataFile(QStringLiteral("Databases/A.pro"))));
    QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Databases/B.pro"))));
}

void TestSyncProtocol::aRunKeepsOneFolderForItsTemporaries_data()
{
    QTest::addColumn<bool>("databasesQueue");
    QTest::addColumn<bool>("cancelled");
    for (const bool databases : {false, true}) {
        const char* queue = databases ? "databases queue" : "universal queue";
        QTest::addRow("%s, run ends", queue) << databases << false;
        QTest::addRow("%s, run cancelled", queue) << databases << true;
    }
}

// A run of downloads keeps one folder for its temporary files from its first file to its end,
// instead of making and removing one for every file, and leaves none behind, however it ends.
void TestSyncProtocol::aRunKeepsOneFolderForItsTemporaries()
{
    QFETCH(bool, databasesQueue);
    QFETCH(bool, cancelled);
    const QStringList names = {"A.pro", "B.pro", "C.pro", "D.pro", "E.pro"};
    const QString temporaries = dataFile(QStringLiteral("Databases/.kelv-temp"));
    // The folder for temporaries as each request finds it: its number on the disk, 0 for none.
    QList<quint64> found;
    ReplyServer server([&](const ReplyServer::Request& r) {
        struct stat status;
        // Records the inode of the temporary folder at each request, or 0 when it does not exist,
        // so that a folder removed and made again shows up as a different number.
        found << (::stat(QFile::encodeName(temporaries).constData(), &status) == 0 ? quint64(status.st_ino) : 0);
        const QString name = r.query.queryItemValue(QStringLiteral("fileName"));
        ReplyServer::Response response{200, name.toUtf8()};
        // In the cancelled rows the last file is held silent, so Cancel arrives while that request
        // is open.
        response.silent = cancelled && name == names.last();
        return response;
    });
    SyncProtocol::setHost(server.host());
    // Generic lambda so that both queue types run the same steps.
    const auto run = [&](auto* queue) {
        QList<SyncFile> files;
        for (const QString& name : names)
            files << record(name);
        queue->enqueue(files);
        if (cancelled) {
            // Waits until all five requests have reached the server, the last of them silent,
            // before cancelling.
            QTRY_COMPARE(server.requests().size(), names.size());
            queue->progressDialog()->cancel();
            emit queue->progressDialog()->canceled();
        } else {
            waitForEnd(queue);
        }
        delete queue;
    };
    if (databasesQueue)
        run(new NetworkManagerDownloadDatabases(nullptr));
    else
        run(new NetworkManagerDownloadUniversal(nullptr));

    // All five requests were made in both the finished and the cancelled case.
    QCOMPARE(found.size(), names.size());
    // The first file was asked for before anything was written; every later one found the folder
    // the first one made.
    QVERIFY(found.at(1) != 0);
    for (int i = 2; i < found.size(); ++i)
        QCOMPARE(found.at(i), found.at(1));
    // The temporary folder is gone however the run ended, and D, the last file answered before any
    // cancel, was stored.
    QVERIFY(!QFileInfo::exists(temporaries));
    QCOMPARE(readFile(dataFile(QStringLiteral("Databases/D.pro"))), QByteArray("D.pro"));
}

void TestSyncProtocol::uploadFailuresAreShown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("refusedConnection");
    QTest::newRow("error status") << 403 << false;
    QTest::newRow("server error") << 500 << false;
    // A refused connection fails all three files, while an error status fails only B.
    QTest::newRow("no server") << 0 << true;
}

// Three files, the second fails: one failure reported, and the third is still sent.
void TestSyncProtocol::uploadFailuresAreShown()
{
    QFETCH(int, status);
    QFETCH(bool, refusedConnection);
    // B is recognised by its name appearing anywhere in the multipart body.
    ReplyServer server([status](const ReplyServer::Request& r) {
        const bool fail = r.body.contains("B.json");
        return ReplyServer::Response{fail ? status : 200, fail ? "upload-failed" : "ok"};
    });
    KelvTest::RefusingPort noServer;
    SyncProtocol::setHost(refusedConnection ? noServer.host() : server.host());
    QList<SyncFile> files;
    for (const QString& name : {QStringLiteral("A.json"), QStringLiteral("B.json"), QStringLiteral("C.json")}) {
        writeFile(dataFile(QStringLiteral("Destination_Target_Files/") + name), name.toLatin1());
        SyncFile file = record(name);
        file.path = dataFile(QStringLiteral("Destination_Target_Files/") + name);
        files << file;
    }
    auto* queue = new NetworkManagerUploadUniversal(nullptr);
    QSignalSpy failed(queue, &NetworkManagerUploadUniversal::uploadFailed);
    queue->enqueue(files);
    waitForEnd(queue);
    const int failures = refusedConnection ? 3 : 1;
    QCOMPARE(queue->doneCount, 3 - failures);
    QCOMPARE(failed.size(), failures);
    // The failure message carries "upload failed" as its text, and no message box is shown for it;
    // failures travel through the signal and problems() only.
    QVERIFY(failed.first().first().toString().contains(QStringLiteral("upload failed")));
    QCOMPARE(queue->problems().size(), failures);
    QVERIFY(MessageBox::shown().isEmpty());
    // With no server there are no recorded requests to count.
    if (!refusedConnection)
        QCOMPARE(server.requests().size(), 3);
    delete queue;
}

void TestSyncProtocol::unreadableFileIsLeftOut()
{
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "ok"}; });
    SyncProtocol::setHost(server.host());
    SyncFile missing = record(QStringLiteral("gone.json"));
    missing.path = dataFile(QStringLiteral("Destination_Target_Files/gone.json"));
    auto* queue = new NetworkManagerUploadUniversal(nullptr);
    queue->enqueue(QList<SyncFile>{missing});
    // A file that cannot be read is dropped inside enqueue itself, so totalCount is already 0 when
    // enqueue returns; the run still finishes without sending anything.
    QCOMPARE(queue->totalCount, 0);
    waitForEnd(queue);
    QVERIFY(server.requests().isEmpty());
    delete queue;
}

void TestSyncProtocol::databaseArchiveNames_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("archive");
    // Trailing digits are read as a counter and raised with an underscore before them: "Herbs"
    // becomes "Herbs_1", "Herbs_1" becomes "Herbs__2" and "List2019" becomes "List_2020". The
    // "scattered digits" row fixes the name produced when digits also occur earlier in the base.
    QTest::newRow("plain") << "Herbs" << "Herbs_1.db_archive";
    QTest::newRow("numbered") << "Herbs_1" << "Herbs__2.db_archive";
    QTest::newRow("year") << "List2019" << "List_2020.db_archive";
    QTest::newRow("scattered digits") << "a1b2" << "a1_13.db_archive";
}

void TestSyncProtocol::databaseArchiveNames()
{
    QFETCH(QString, base);
    QFETCH(QString, archive);
    NetworkManagerDownloadDatabases queue(nullptr);
    QCOMPARE(queue.createNewNameWithArchive(base), archive);
}

// The second archive of one database gets the next number instead of failing. A name too long
// for its archive name is cut to fit, between characters, and marked with a hash of the whole name.
void TestSyncProtocol::databaseDownloadCountsOnArchives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("archives");
    QTest::newRow("short") << "Herbs.pro" << QStringList{"Herbs_1.db_archive", "Herbs_2.db_archive"};
    // 242 letters plus "_1.db_archive" (13 bytes) make exactly 255 bytes, the longest archive name
    // kept whole.
    const QString fits(242, QLatin1Char('h'));
    QTest::newRow("archive name of 255 bytes")
        << fits + QStringLiteral(".pro")
        << QStringList{fits + QStringLiteral("_1.db_archive"), fits + QStringLiteral("_2.db_archive")};
    // One more letter gives a 256-byte archive name, which must be shortened and marked.
    QTest::newRow("archive name of 256 bytes") << QString(243, QLatin1Char('h')) + QStringLiteral(".pro") << QStringList();
    QTest::newRow("name of 255 bytes") << QString(251, QLatin1Char('h')) + QStringLiteral(".pro") << QStringList();
    // Two bytes a letter: the cut falls inside one unless it steps back.
    QTest::newRow("umlauts at the cut") << QStringLiteral("He") + QString(124, QChar(0xe4)) + QStringLiteral(".pro")
                                        << QStringList();
}

void TestSyncProtocol::databaseDownloadCountsOnArchives()
{
    QFETCH(QString, name);
    QFETCH(QStringList, archives);
    int served = 0;
    ReplyServer server([&served](const ReplyServer::Request&) {
        return ReplyServer::Response{200, "v" + QByteArray::number(++served)};
    });
    SyncProtocol::setHost(server.host());
    const QString folder = dataFile(QStringLiteral("Databases/"));
    writeFile(folder + name, "v0");
    // Two runs on one name: the first archives "v0", the second archives "v1" under the next
    // number rather than failing on the name already taken.
    for (int run = 1; run <= 2; ++run) {
        auto* queue = new NetworkManagerDownloadDatabases(nullptr);
        queue->setKey(QStringLiteral("KEY-123"));
        queue->enqueue(QList<SyncFile>{record(name)});
        waitForEnd(queue);
        QCOMPARE(queue->problems(), QStringList());
        delete queue;
    }
    QCOMPARE(readFile(folder + name), QByteArray("v2"));
    QStringList found = QDir(folder).entryList(QDir::Files);
    QVERIFY(found.removeOne(name));
    QCOMPARE(found.size(), 2);
    const QString base = SyncProtocol::baseNameOf(name);
    for (int n = 1; n <= 2; ++n) {
        const auto holding = std::find_if(found.cbegin(), found.cend(), [&](const QString& archive) {
            return readFile(folder + archive) == "v" + QByteArray::number(n - 1);
        });
        QVERIFY(holding != found.cend());
        const QString archive = *holding;
        const QString ending = QStringLiteral("_%1.db_archive").arg(n);
        QVERIFY2(archive.endsWith(ending), qPrintable(archive));
        QVERIFY2(archive.toUtf8().size() <= 255, qPrintable(archive));
        if (!archives.isEmpty()) {
            QCOMPARE(archive, archives.at(n - 1));
        } else {
            // The start of the name, then the mark, then the number.
            const QString start = archive.left(archive.size() - ending.size() - 9);
            // The kept start must be a prefix of the base name and long enough (over 200 bytes) to
            // show that the cut happened near the limit, not much earlier.
            QVERIFY2(base.startsWith(start) && start.toUtf8().size() > 200, qPrintable(archive));
            QVERIFY2(QRegularExpression(QStringLiteral("^~[0-9a-f]{8}$"))
                         .match(archive.mid(start.size(), 9))
                         .hasMatch(),
                     qPrintable(archive));
        }
    }
    // Database downloads go to the database script and carry neither the key nor the server path.
    for (const auto& request : server.requests()) {
        QVERIFY(request.target.startsWith("/kelv_KRU_syncMyDatabases02.php?"));
        QVERIFY(!request.query.hasQueryItem(QStringLiteral("regKey")));
        QVERIFY(!request.query.hasQueryItem(QStringLiteral("path")));
    }
}

void TestSyncProtocol::databaseUploadUsesItsOwnPartName()
{
    ReplyServer server([](const ReplyServer::Request&) { return ReplyServer::Response{200, "ok"}; });
    SyncProtocol::setHost(server.host());
    writeFile(dataFile(QStringLiteral("Databases/Herbs.pro")), "herbs");
    SyncFile file = record(QStringLiteral("Herbs.pro"));
    file.path = dataFile(QStringLiteral("Databases/Herbs.pro"));
    auto* queue = new NetworkManagerUploadDatabases(nullptr);
    queue->setKey(QStringLiteral("KEY-123"));
    // "missing.pro" keeps its server-side path, which does not exist locally, so only Herbs.pro is
    // counted and sent.
    queue->enqueue(QList<SyncFile>{file, record(QStringLiteral("missing.pro"))});
    QCOMPARE(queue->totalCount, 1);
    waitForEnd(queue);
    delete queue;
    QCOMPARE(server.requests().size(), 1);
    const auto request = server.requests().first();
    // The database script is called without any query string.
    QCOMPARE(request.target, QByteArray("/kelv_KRU_syncMyDatabases02.php"));
    const auto parts = KelvTest::parseMultipart(request.contentType, request.body);
    QCOMPARE(parts.size(), 10);
    QCOMPARE(parts.at(0).name, QByteArray("fileNameDatabase"));
    QCOMPARE(parts.at(4).body, QByteArray("herbs"));
}

namespace {
// Raw pointer because a message handler is a plain function and cannot capture the test's local
// list. It is set only while the handler is installed.
QStringList* capturedMessages = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedMessages->append(text);
}
} // namespace

// Requests carry the key in their query, but no debug or warning line ever shows it.
void TestSyncProtocol::keyNeverInDebugOutput()
{
    const QString key = QStringLiteral("SECRET-KEY-4711");
    // Any upload of Fail.pro is answered 403, so the failure paths log too.
    ReplyServer server([](const ReplyServer::Request& r) {
        return ReplyServer::Response{r.body.contains("Fail") ? 403 : 200, "x"};
    });
    SyncProtocol::setHost(server.host());
    writeFile(dataFile(QStringLiteral("Databases/Fail.pro")), "x");
    SyncFile upload = record(QStringLiteral("Fail.pro"));
    upload.path = dataFile(QStringLiteral("Databases/Fail.pro"));

    QStringList messages;
    capturedMessages = &messages;
    // Installed before the queues are created so that every log line from their construction
    // onward is captured; the previous handler is restored before the assertions.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    auto* down = new NetworkManagerDownloadUniversal(nullptr);
    down->setKey(key);
    down->enqueue(QList<SyncFile>{record(QStringLiteral("A.pro"))});
    waitForEnd(down);
    auto* up = new NetworkManagerUploadUniversal(nullptr);
    up->setKey(key);
    up->enqueue(QList<SyncFile>{upload});
    waitForEnd(up);
    auto* upDb = new NetworkManagerUploadDatabases(nullptr);
    upDb->setKey(key);
    upDb->enqueue(QList<SyncFile>{upload});
    waitForEnd(upDb);
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    delete down;
    delete up;
    delete upDb;

    // Without any captured line the key check below would pass trivially.
    QVERIFY(!messages.isEmpty());
    // The key did reach the server in the query, so its absence from the logs is not because it
    // was never sent.
    QVERIFY(server.requests().first().query.queryItemValue(QStringLiteral("regKey")) == key);
    for (const QString& line : qAsConst(messages))
        QVERIFY2(!line.contains(key), qPrintable(line));
    // Message boxes shown during the runs must not show the key either.
    for (const auto& shown : MessageBox::shown())
        QVERIFY2(!shown.text.contains(key), qPrintable(shown.text));
}

KELV_TEST_MAIN(TestSyncProtocol)
#include "tst_syncprotocol.moc"
