/*
 * Checks SendungAnServer, which makes the name check (GET) and the upload (POST), and the
 * StaffelSendung dialog that uses it. The tests run against a real local server, started once with
 * the shared publishing key in its environment, and against canned ReplyServers that answer GET
 * and POST as each test chooses. init() writes the host and key into the settings file and clears
 * the recorded message boxes. cleanup() deletes local broadcast files and flushes deferred
 * deletes. Most tests count signals right after a call, because the calls return only once their
 * answer, failure or time-out has been signalled.
 */
#include "cputimer.h"
#include "serverfixture.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/bytecipher.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "broadcasts/sendedaten.h"
#include "broadcasts/sendunganserver.h"
#include "broadcasts/staffelsendung.h"
#include "sync/syncprotocol.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// The key shared with the mobile app; above 2^63, so that the server reads it whole.
const quint64 publishingKey = 0xFEDCBA9876543210ULL;
// The same value as publishingKey, written in decimal. The server gets it through its environment,
// and the program gets it through the settings file.
const QString publishingKeyText = QStringLiteral("18364758544493064720");

// A key as text, or as a list for a value that holds a comma in the settings file.
void writeServerSettings(const QString& host, const QVariant& key)
{
    // Creates the settings file's folder before QSettings writes to it.
    QDir().mkpath(QFileInfo(DataFolder::settingsFile()).path());
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    // The host is set through SyncProtocol::setHost. Only the key is written through this
    // QSettings object, under the group "Camera".
    SyncProtocol::setHost(host);
    // Joining the parts treats both an empty string and a list of empty strings as "no key", so
    // those rows remove the entry. A QStringList is written by QSettings as one comma-separated
    // value, which is how the "holding a comma" case is produced.
    if (key.toStringList().join(QString()).isEmpty())
        settings.remove(QStringLiteral("publishingKey"));
    else
        settings.setValue(QStringLiteral("publishingKey"), key);
}

// The smallest project the dialog gets: one row "00001" with a destination and a target. The
// published file is compared against this row.
QJsonObject composedProject()
{
    QJsonObject destination{{QStringLiteral("zeile00000"),
                             QJsonObject{{QStringLiteral("text"), QStringLiteral("Rosmarin")},
                                         {QStringLiteral("rate"), QStringLiteral("12.5 - 33")}}}};
    QJsonObject target{{QStringLiteral("zeile00000"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Anonym Scan")}}}};
    return QJsonObject{{QStringLiteral("00001"), QJsonObject{{QStringLiteral("destination"), destination},
                                                             {QStringLiteral("target"), target}}}};
}

// The local file for a broadcast code. The dialog looks for it to see whether a code was already
// stored here.
QString broadcastFile(const QString& name)
{
    return DataFolder::subFolder(QStringLiteral("Destination_Target_Files")) + QLatin1Char('/') + name
        + QStringLiteral(".json");
}

// Stores a published broadcast like the composer does: the project with its request.
void storeLikeComposer(const QJsonObject& daten, const QString& name)
{
    // QVERIFY inside a void helper returns only from the helper. The failure is still recorded for
    // the running test.
    QJsonObject project = composedProject();
    project.insert(QStringLiteral("sendeDaten"), daten);
    QDir().mkpath(QFileInfo(broadcastFile(name)).path());
    QFile file(broadcastFile(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(project).toJson());
}

// Records how often signalSendung fired and the arguments of its last call.
struct Emitted
{
    int count = 0;
    QJsonObject daten;
    QString name;
    QString typ;
};

QPointer<StaffelSendung> openDialog(Emitted* emitted, bool store = true)
{
    // Using the dialog as the connection context disconnects the lambda when the dialog is
    // deleted. QPointer lets tests see that deletion as null. With store false the local file is
    // never written, which refusedLocalSaveIsReported relies on.
    QPointer<StaffelSendung> dialog = new StaffelSendung;
    dialog->setProjekt(composedProject());
    QObject::connect(dialog, &StaffelSendung::signalSendung, dialog,
                     [emitted, store](QJsonObject daten, QString name, QString typ) {
                         ++emitted->count;
                         emitted->daten = daten;
                         emitted->name = name;
                         emitted->typ = typ;
                         if (store)
                             storeLikeComposer(daten, name);
                     });
    dialog->show();
    return dialog;
}

// The broadcast code is read from, and overwritten in, the label the dialog shows it in. setCode
// is how a test reuses an earlier code.
QString codeOf(StaffelSendung* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("label_showCode"))->text();
}

void setCode(StaffelSendung* dialog, const QString& code)
{
    dialog->findChild<QLabel*>(QStringLiteral("label_showCode"))->setText(code);
}

void upload(StaffelSendung* dialog)
{
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_uploadToServer"))->click();
}

// Only the texts shown since init() called MessageBox::clearShown().
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

// Lists files recursively, including hidden ones, and sorts them, so two snapshots of a folder can
// be compared directly.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// A complete Upload project, enciphered with the correct key. It is the payload a server accepts
// apart from the code.
QByteArray encipheredProject()
{
    ByteCipher cipher;
    cipher.setKey(publishingKey);
    QJsonObject project = composedProject();
    project.insert(QStringLiteral("sendeDaten"),
                   SendeDaten::uploadSendung(QStringLiteral("x"), QString(), Clock::currentDateTime()).toJson());
    return cipher.encipherBytes(QJsonDocument(project).toJson());
}

using Response = KelvTest::ReplyServer::Response;

Response answer(int status, const QByteArray& body)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

// A silent response is never answered; the time-out and cancel tests wait on it.
Response silence()
{
    Response response;
    response.silent = true;
    return response;
}

// The name check is a GET, the upload a POST.
KelvTest::ReplyServer::Handler answering(const Response& get, const Response& post = answer(404, QByteArray()))
{
    // The request's method alone picks the answer; the path and query are not looked at.
    return [get, post](const KelvTest::ReplyServer::Request& request) {
        return request.method == "POST" ? post : get;
    };
}

} // namespace

// The real server is started once for all tests and deleted in cleanupTestCase. The canned servers
// live only inside single tests.
class TestSendungAnServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void usedCount_data();
    void usedCount();
    void endpointFollowsModeAndHost_data();
    void endpointFollowsModeAndHost();
    void publishingKeySetting_data();
    void publishingKeySetting();

    void publishesAndServerHoldsDecipherableProject();
    void usedCodeIsRefusedByNameCheck();
    void pathLikeCodesAreRefusedByServer_data();
    void pathLikeCodesAreRefusedByServer();
    void serverRefusesForeignKey();
    void stoppedServerGivesClearError();

    void nameCheckAnswers_data();
    void nameCheckAnswers();
    void uploadAnswers_data();
    void uploadAnswers();
    void refusalsAreNamed_data();
    void refusalsAreNamed();
    void inflatingUploadIsRefused_data();
    void inflatingUploadIsRefused();
    void silentServerTimesOutWhileEventsRun();
    void uploadTimeOutIsReported();
    void failuresAreToldOnceAsWarnings_data();
    void failuresAreToldOnceAsWarnings();
    void cancelEndsTheWait();
    void codeStoredHereIsNotSent();
    void refusedLocalSaveIsReported();
    void unusableKeySendsNothing_data();
    void unusableKeySendsNothing();
    void secondUploadReplacesRequest();

private:
    KelvTest::ServerFixture* server = nullptr;
};

void TestSendungAnServer::initTestCase()
{
    // "modus2" gives plain HTTP (see endpointFollowsModeAndHost). The client name matches the
    // target text "Anonym Scan" in composedProject. The account key is set so that
    // publishesAndServerHoldsDecipherableProject can check it is never sent.
    httpModus = QStringLiteral("modus2");
    KlientAktuellCamera.nachname = QStringLiteral("Anonym");
    KlientAktuellCamera.vorname = QStringLiteral("Scan");
    accountKey = QStringLiteral("konto-123");
    server = new KelvTest::ServerFixture;
    // The environment must be set before start(), so that the server holds the same key as the
    // program.
    server->setEnvironment(QStringLiteral("KELV_PUBLISHING_KEY"), publishingKeyText);
    QString error;
    QVERIFY2(server->start(&error), qPrintable(error));
}

void TestSendungAnServer::cleanupTestCase()
{
    delete server;
}

void TestSendungAnServer::init()
{
    MessageBox::clearShown();
    writeServerSettings(server->host(), publishingKeyText);
}

void TestSendungAnServer::cleanup()
{
    // Removing the local broadcast files keeps a code stored by one test from stopping the upload
    // in the next.
    QDir(DataFolder::subFolder(QStringLiteral("Destination_Target_Files"))).removeRecursively();
    // Windows that closed delete themselves once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSendungAnServer::usedCount_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("count");
    // The count is the number between '#' and '%', and blanks around it are allowed, so "# 12 %"
    // gives 12. Missing markers, markers in the wrong order, a word instead of a number, or an
    // answer without the error-name-used prefix all give 0.
    QTest::newRow("count 3") << QStringLiteral("error-name-used #3%") << 3;
    QTest::newRow("count with blanks") << QStringLiteral("error-name-used # 12 %") << 12;
    QTest::newRow("no markers") << QStringLiteral("error-name-used") << 0;
    QTest::newRow("no number") << QStringLiteral("error-name-used #viele%") << 0;
    QTest::newRow("percent first") << QStringLiteral("error-name-used %3#") << 0;
    QTest::newRow("free") << QStringLiteral("name-free #3%") << 0;
}

void TestSendungAnServer::usedCount()
{
    QFETCH(QString, answer);
    QFETCH(int, count);
    QCOMPARE(SendungAnServer::usedCount(answer), count);
}

void TestSendungAnServer::endpointFollowsModeAndHost_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    // Only "modus1", with exactly that case, selects HTTPS. Any other mode selects HTTP. The host,
    // with any port, is kept as given, and the script path is fixed.
    QTest::newRow("modus1 is HTTPS") << QStringLiteral("modus1") << QStringLiteral("server.example:8443")
                                     << QStringLiteral("https://server.example:8443/kelv_KRU_sendung_an_server01.php");
    QTest::newRow("letter case counts") << QStringLiteral("Modus1") << QStringLiteral("server.example")
                                        << QStringLiteral("http://server.example/kelv_KRU_sendung_an_server01.php");
    QTest::newRow("other mode is HTTP") << QStringLiteral("modus2") << QStringLiteral("127.0.0.1:9")
                                        << QStringLiteral("http://127.0.0.1:9/kelv_KRU_sendung_an_server01.php");
}

void TestSendungAnServer::endpointFollowsModeAndHost()
{
    QFETCH(QString, mode);
    QFETCH(QString, host);
    QFETCH(QString, url);
    httpModus = mode;
    writeServerSettings(host, publishingKeyText);
    QCOMPARE(SendungAnServer::endpointUrl().toString(), url);
    // Restores the mode the other tests expect, but only when every comparison before it has
    // passed.
    httpModus = QStringLiteral("modus2");
}

void TestSendungAnServer::publishingKeySetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("key");
    // A key is read as decimal or as 0x hexadecimal, up to 18446744073709551615 (2^64 - 1). One
    // more overflows and is refused, as is text that is not a number or a missing key.
    QTest::newRow("decimal above 2^63") << publishingKeyText << true << publishingKey;
    QTest::newRow("hexadecimal") << QStringLiteral("0xFEDCBA9876543210") << true << publishingKey;
    QTest::newRow("largest") << QStringLiteral("18446744073709551615") << true << quint64(~0ULL);
    QTest::newRow("too large") << QStringLiteral("18446744073709551616") << false << quint64(0);
    QTest::newRow("not a number") << QStringLiteral("geheim") << false << quint64(0);
    QTest::newRow("missing") << QString() << false << quint64(0);
}

void TestSendungAnServer::publishingKeySetting()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint64, key);
    writeServerSettings(server->host(), text);
    quint64 read = 0;
    // The value is compared only when the read succeeded.
    QCOMPARE(SendungAnServer::publishingKey(&read), valid);
    if (valid)
        QCOMPARE(read, key);
}

// The full path: the dialog checks the code, uploads, shows one message, emits signalSendung with
// an Upload request, and hides or deletes itself. The server keeps the enciphered project plus a
// .json file of details.
void TestSendungAnServer::publishesAndServerHoldsDecipherableProject()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    const QString code = codeOf(dialog);
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->setPlainText(QStringLiteral("Für Anna\nabends"));
    upload(dialog);

    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Upload successful")});
    QCOMPARE(emitted.count, 1);
    QCOMPARE(emitted.typ, QStringLiteral("Upload"));
    QCOMPARE(emitted.name, code);
    QCOMPARE(emitted.daten.value(QStringLiteral("nameSendung")).toString(), code);
    QVERIFY(dialog.isNull() || !dialog->isVisible());

    // What the server keeps deciphers with the shared key into the project and its request.
    QFile stored(server->storePath() + QStringLiteral("/sendungen/") + code + QStringLiteral(".kelv"));
    QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(stored.fileName()));
    ByteCipher cipher;
    cipher.setKey(publishingKey);
    // lastResult() must report NoError, so the bytes deciphered with the right key and were not
    // just passed through.
    const QByteArray plain = cipher.decipherBytes(stored.readAll());
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));
    const QJsonObject published = QJsonDocument::fromJson(plain).object();
    QCOMPARE(published.value(QStringLiteral("00001")), composedProject().value(QStringLiteral("00001")));
    const SendeDaten daten(published.value(QStringLiteral("sendeDaten")).toObject());
    QCOMPARE(daten.typ(), QStringLiteral("Upload"));
    QCOMPARE(daten.nameSendung(), code);
    QCOMPARE(daten.notiz(), QStringLiteral("Für Anna\nabends"));
    QVERIFY(daten.zeitErstellungSendung().isValid());
    // The request stored on the server must equal the one the dialog emitted, field for field.
    QCOMPARE(published.value(QStringLiteral("sendeDaten")).toObject(), emitted.daten);

    // The key travels nowhere in the clear: not in the stored file, nor in what came with it.
    const QByteArray details = [&] {
        QFile f(server->storePath() + QStringLiteral("/sendungen/") + code + QStringLiteral(".json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The details file names the client as kelv_desktop, but holds neither the key text nor the
    // account key.
    QVERIFY(details.contains("kelv_desktop"));
    QVERIFY(!details.contains(publishingKeyText.toLatin1()));
    QVERIFY(!details.contains("konto-123"));
}

// Publishes once, then removes the local file. Only the server can then refuse the reused code,
// which is the path this test needs.
void TestSendungAnServer::usedCodeIsRefusedByNameCheck()
{
    Emitted first;
    QPointer<StaffelSendung> dialog = openDialog(&first);
    const QString code = codeOf(dialog);
    upload(dialog);
    QCOMPARE(first.count, 1);
    const QString storedPath = server->storePath() + QStringLiteral("/sendungen/") + code + QStringLiteral(".kelv");
    const QByteArray storedBefore = [&] {
        QFile f(storedPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!storedBefore.isEmpty());
    // Flushes the deletion of the first dialog before a second one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The local copy is gone (as after deleting it here); the server still knows the code.
    QFile::remove(broadcastFile(code));
    MessageBox::clearShown();

    Emitted second;
    QPointer<StaffelSendung> again = openDialog(&second);
    setCode(again, code);
    upload(again);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral(
                               "Sorry, the code of this broadcast was used in past.\n Please create another one.")});
    // On refusal nothing is emitted, the dialog stays open and not busy, and the server's stored
    // file is unchanged byte for byte.
    QCOMPARE(second.count, 0);
    QVERIFY(again && again->isVisible());
    QVERIFY(!again->isBusy());
    QFile f(storedPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), storedBefore);

    // A direct check of the same code reports it as used once.
    SendungAnServer check;
    QSignalSpy done(&check, &SendungAnServer::signal_checkedIfNameExists_done);
    check.checkIfNameExists(code);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toInt(), 1);
    again->close();
}

void TestSendungAnServer::pathLikeCodesAreRefusedByServer_data()
{
    QTest::addColumn<QString>("code");
    // The codes hold a slash, a backslash, ".." or an absolute path.
    QTest::newRow("slash") << QStringLiteral("../ausbruch");
    QTest::newRow("deeper") << QStringLiteral("../../home/ausbruch");
    QTest::newRow("inner slash") << QStringLiteral("BAKE/LIMO12");
    QTest::newRow("backslash") << QStringLiteral("..\\ausbruch");
    QTest::newRow("dots") << QStringLiteral("..");
    QTest::newRow("absolute") << QStringLiteral("/tmp/ausbruch");
}

void TestSendungAnServer::pathLikeCodesAreRefusedByServer()
{
    QFETCH(QString, code);
    const QStringList before = filesUnder(server->rootPath());

    SendungAnServer check;
    QSignalSpy failed(&check, &SendungAnServer::signal_nameCheckFailed);
    QSignalSpy free(&check, &SendungAnServer::signal_checkedIfNameExists_done);
    check.checkIfNameExists(code);
    // The name check reports such a code through the failure signal, with error-name-invalid, and
    // never as free.
    QCOMPARE(free.count(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(QLatin1String("error-name-invalid")),
             qPrintable(failed.first().first().toString()));

    SendungAnServer sender;
    QSignalSpy answered(&sender, &SendungAnServer::signal_uploadSendung_done);
    // The upload answers with the same text, but through the done signal, because the server did
    // answer.
    sender.uploadSendung(code, encipheredProject());
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().first().toString(), QStringLiteral("error-name-invalid"));

    // Nothing new may appear under the server's root, and no file named after the code may appear
    // in the temp or home folders.
    QCOMPARE(filesUnder(server->rootPath()), before);
    QVERIFY(filesUnder(QDir::tempPath()).filter(QStringLiteral("ausbruch")).isEmpty());
    QVERIFY(filesUnder(KelvTest::homePath()).filter(QStringLiteral("ausbruch")).isEmpty());
}

void TestSendungAnServer::serverRefusesForeignKey()
{
    ByteCipher cipher;
    // The key differs from the server's key in its lowest bit only. That is enough for the server
    // to answer error-key and store nothing.
    cipher.setKey(publishingKey ^ 0x1ULL);
    SendungAnServer sender;
    QSignalSpy answered(&sender, &SendungAnServer::signal_uploadSendung_done);
    sender.uploadSendung(QStringLiteral("FREMDKEY11"), cipher.encipherBytes(QJsonDocument(composedProject()).toJson()));
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().first().toString(), QStringLiteral("error-key"));
    QVERIFY(!QFile::exists(server->storePath() + QStringLiteral("/sendungen/FREMDKEY11.kelv")));
}

void TestSendungAnServer::stoppedServerGivesClearError()
{
    // A port that refuses connections, so the failure arrives at once instead of after the
    // time-out.
    KelvTest::RefusingPort stopped;
    writeServerSettings(stopped.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    KelvTest::WaitTimer waited;
    upload(dialog);
    // Far short of the time-out: a wait that ran to it would have waited all of it.
    KELV_VERIFY_WAITED_LESS(waited, SendungAnServer::defaultTimeoutMs / 2);
    // Nothing is emitted. The one message says the check failed and nothing was uploaded, and the
    // dialog is usable again with its upload button enabled.
    QCOMPARE(emitted.count, 0);
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QLatin1String("The server could not check the broadcast code:")),
             qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(QLatin1String("Nothing was uploaded")), qPrintable(texts.first()));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isBusy());
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("pushButton_uploadToServer"))->isEnabled());
    dialog->close();
}

void TestSendungAnServer::nameCheckAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    // A used count of 0 means the code is free; otherwise it is the number of uses.
    QTest::addColumn<int>("used");   // -1: the check failed
    QTest::newRow("free") << 200 << QByteArray("name-free") << 0;
    QTest::newRow("used with count") << 200 << QByteArray("error-name-used #3%") << 3;
    // An error-name-used answer without a count still means one use, not 0.
    QTest::newRow("used without count") << 200 << QByteArray("error-name-used") << 1;
    // The explicit length of 30 keeps the NUL and the text after it in the answer. Only the part
    // before the NUL is read, so the answer is "free".
    QTest::newRow("text after NUL ignored") << 200 << QByteArray("name-free\0error-name-used #2%", 30) << 0;
    // An empty answer, any other error text, or a status other than 200 fails the check even when
    // the body says "name-free".
    QTest::newRow("empty answer") << 200 << QByteArray() << -1;
    QTest::newRow("other error") << 200 << QByteArray("error-key") << -1;
    QTest::newRow("server error") << 500 << QByteArray("name-free") << -1;
    QTest::newRow("not found") << 404 << QByteArray() << -1;
}

void TestSendungAnServer::nameCheckAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(int, used);
    KelvTest::ReplyServer canned(answering(::answer(status, answer)));
    writeServerSettings(canned.host(), publishingKeyText);

    SendungAnServer check;
    QSignalSpy done(&check, &SendungAnServer::signal_checkedIfNameExists_done);
    QSignalSpy failed(&check, &SendungAnServer::signal_nameCheckFailed);
    check.checkIfNameExists(QStringLiteral("BAKELIMO12"));
    QCOMPARE(done.count() + failed.count(), 1);
    if (used < 0) {
        QCOMPARE(failed.count(), 1);
    } else {
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().toInt(), used);
    }
    // Exactly one GET is sent, with the order and the code in its query.
    QCOMPARE(canned.requests().size(), 1);
    QCOMPARE(canned.requests().first().target,
             QByteArray("/kelv_KRU_sendung_an_server01.php?Order=checkIfNameExists&Sendung_Schluessel=BAKELIMO12"));
}

void TestSendungAnServer::uploadAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("published");
    // The upload answers tried here and the messages they map to. An error-ip answer is reported
    // as the daily limit even when it comes with error-name-used or with the success text.
    QTest::newRow("too large") << QByteArray("error-file-too-large") << QStringLiteral("File too large!") << false;
    QTest::newRow("wrong type") << QByteArray("error-no-php-files") << QStringLiteral("Wrong file type!") << false;
    QTest::newRow("limit before used") << QByteArray("error-ip error-name-used #1%")
                                       << QStringLiteral("File limit reached for today!") << false;
    QTest::newRow("used") << QByteArray("error-name-used #2%") << QStringLiteral("Name is used in past!") << false;
    QTest::newRow("refusal wins over success")
        << QByteArray("New record created successfully error-ip") << QStringLiteral("File limit reached for today!")
        << false;
    QTest::newRow("success") << QByteArray("New record created successfully") << QStringLiteral("Upload successful")
                             << true;
    QTest::newRow("unknown") << QByteArray("Wartung") << QStringLiteral("Unknown upload error.") << false;
}

void TestSendungAnServer::uploadAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(bool, published);
    // The name check answers "free", so every row reaches the upload.
    KelvTest::ReplyServer canned(answering(::answer(200, "name-free"), ::answer(200, answer)));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    const QString code = codeOf(dialog);
    upload(dialog);
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(emitted.count, published ? 1 : 0);
    // The dialog stays visible only when the upload did not publish.
    QCOMPARE(dialog && dialog->isVisible(), !published);
    if (dialog)
        dialog->close();

    // The nine parts of the form, in their order.
    QCOMPARE(canned.requests().size(), 2);
    const QByteArray body = canned.requests().at(1).body;
    const QStringList parts = {QStringLiteral("Sendung_Schluessel"), QStringLiteral("kelvApp"), QStringLiteral("Version"),
                               QStringLiteral("Language"), QStringLiteral("SendungJson"), QStringLiteral("Serial"),
                               QStringLiteral("DocumentsFolder"), QStringLiteral("UserName"), QStringLiteral("CPU")};
    // Each part name must be found after the previous one. Because the search starts at 0 with
    // found > position required, even the first part cannot sit at offset 0, where the multipart
    // boundary is.
    int position = 0;
    for (const QString& part : parts) {
        const int found = body.indexOf("name=\"" + part.toLatin1() + "\"", position);
        QVERIFY2(found > position, qPrintable(part));
        position = found;
    }
    // The code and the version are sent as plain values, each in its own part. The project part is
    // marked as JSON.
    QVERIFY(body.contains("\r\n\r\n" + code.toLatin1() + "\r\n"));
    QVERIFY(body.contains("\r\n\r\n4.2.2\r\n"));
    QVERIFY(body.contains("Content-Type: application/json"));
}

void TestSendungAnServer::refusalsAreNamed_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("names");
    // Each refusal of the script must be named in the message, and the message must say that
    // nothing was published.
    QTest::newRow("key") << QByteArray("error-key") << QStringLiteral("publishing key in this program");
    QTest::newRow("no key on the server") << QByteArray("error-key-not-configured")
                                          << QStringLiteral("no publishing key set up");
    QTest::newRow("name") << QByteArray("error-name-invalid") << QStringLiteral("broadcast code");
    QTest::newRow("parts") << QByteArray("error-missing-parts") << QStringLiteral("incomplete");
}

// Each refusal of the publishing script is told as what it is, never as an unknown error.
void TestSendungAnServer::refusalsAreNamed()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, names);
    KelvTest::ReplyServer canned(answering(::answer(200, "name-free"), ::answer(200, answer)));
    writeServerSettings(canned.host(), publishingKeyText);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    upload(dialog);
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(names), qPrintable(texts.first()));
    QVERIFY(texts.first().contains(QLatin1String("Nothing was published")));
    QCOMPARE(emitted.count, 0);
    if (dialog)
        dialog->close();
}

void TestSendungAnServer::inflatingUploadIsRefused_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<int>("bytes");
    // 20,000,000 repeated letters compress to under 1,000,000 bytes but inflate past the server's
    // limit. The 9 MiB row (9,437,184 letters) is sent uncompressed, so the form itself is too
    // large.
    QTest::newRow("inflates past the limit") << true << 20 * 1000 * 1000;
    QTest::newRow("larger than a form may be") << false << 9 * 1024 * 1024;
}

// A broadcast that inflates far beyond what is sent, or a form larger than the server takes,
// is answered as too large, nothing is stored, and the server answers the next request.
void TestSendungAnServer::inflatingUploadIsRefused()
{
    QFETCH(bool, compressed);
    QFETCH(int, bytes);
    QJsonObject project = composedProject();
    project.insert(QStringLiteral("fill"), QString(bytes, QLatin1Char('a')));
    ByteCipher cipher;
    cipher.setKey(publishingKey);
    cipher.setCompressionSetting(compressed ? ByteCipher::CompressAlways : ByteCipher::CompressNever);
    const QByteArray enciphered = cipher.encipherBytes(QJsonDocument(project).toJson(QJsonDocument::Compact));
    // Checks that each row really produced the size it is named after before sending it.
    QVERIFY(compressed ? enciphered.size() < 1000 * 1000 : enciphered.size() > bytes);
    const QStringList before = filesUnder(server->rootPath());

    SendungAnServer sender;
    // The long time-out gives the large body time to be sent and answered.
    sender.setTimeoutMs(60000);
    QSignalSpy answered(&sender, &SendungAnServer::signal_uploadSendung_done);
    sender.uploadSendung(QStringLiteral("GROSS") + QString::number(bytes), enciphered);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().first().toString(), QStringLiteral("error-file-too-large"));
    QCOMPARE(filesUnder(server->rootPath()), before);

    SendungAnServer check;
    QSignalSpy free(&check, &SendungAnServer::signal_checkedIfNameExists_done);
    // The server must still answer a normal request after a refused one.
    check.checkIfNameExists(QStringLiteral("DANACH01"));
    QCOMPARE(free.count(), 1);
}

void TestSendungAnServer::silentServerTimesOutWhileEventsRun()
{
    KelvTest::ReplyServer canned(answering(silence()));
    writeServerSettings(canned.host(), publishingKeyText);

    SendungAnServer check;
    // A 400 ms time-out against a server that never answers. The 50 ms timer proves the event loop
    // runs during the wait. The check at 350 ms leaves room for timer inaccuracy, and the 5000 ms
    // bound catches a wait that never ends.
    check.setTimeoutMs(400);
    QSignalSpy failed(&check, &SendungAnServer::signal_nameCheckFailed);
    QSignalSpy done(&check, &SendungAnServer::signal_checkedIfNameExists_done);
    bool eventsRan = false;
    QTimer::singleShot(50, [&eventsRan] { eventsRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    KelvTest::WaitTimer waited;
    check.checkIfNameExists(QStringLiteral("BAKELIMO12"));
    QVERIFY(elapsed.elapsed() >= 350);
    KELV_VERIFY_WAITED_LESS(waited, 5000);
    QVERIFY(eventsRan);
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 1);
    // The time-out is reported through the failure signal, and timedOut() stays true afterwards.
    QVERIFY(check.timedOut());
}

void TestSendungAnServer::uploadTimeOutIsReported()
{
    // The name check answers "free" and the upload is never answered. The upload's time-out then
    // arrives as signal_uploadFailed with the text "Network-TimeOut".
    KelvTest::ReplyServer canned(answering(::answer(200, "name-free"), silence()));
    writeServerSettings(canned.host(), publishingKeyText);

    SendungAnServer sender;
    sender.setTimeoutMs(300);
    QSignalSpy failed(&sender, &SendungAnServer::signal_uploadFailed);
    sender.uploadSendung(QStringLiteral("BAKELIMO12"), encipheredProject());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Network-TimeOut"));
    QVERIFY(sender.timedOut());
}

void TestSendungAnServer::failuresAreToldOnceAsWarnings_data()
{
    QTest::addColumn<int>("checkStatus");
    QTest::addColumn<QByteArray>("checkAnswer");
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("reason"); // part of the one text shown
    // The three HTTP failures are run twice, once without and once with the translator.
    for (const bool german : {false, true}) {
        const char* language = german ? ", German" : "";
        QTest::addRow("upload answered by HTTP 500%s", language) << 200 << QByteArray("name-free") << 500 << german
                                                                 << QStringLiteral("HTTP 500");
        QTest::addRow("name check answered by HTTP 500%s", language) << 500 << QByteArray("oops") << 200 << german
                                                                     << QStringLiteral("HTTP 500");
        QTest::addRow("name check answered by HTTP 404%s", language) << 404 << QByteArray() << 200 << german
                                                                     << QStringLiteral("HTTP 404");
    }
    // A status of 200 with an empty body is reported as no answer, not as an HTTP status.
    QTest::newRow("name check without an answer") << 200 << QByteArray() << 200 << false
                                                  << QStringLiteral("no answer to the name check");
    QTest::newRow("name check without an answer, German") << 200 << QByteArray() << 200 << true
                                                          << QStringLiteral("nicht geantwortet");
}

// A failure is one warning, and its advice to try again is given once.
void TestSendungAnServer::failuresAreToldOnceAsWarnings()
{
    QFETCH(int, checkStatus);
    QFETCH(QByteArray, checkAnswer);
    QFETCH(int, uploadStatus);
    QFETCH(bool, german);
    QFETCH(QString, reason);
    // The translator is installed only for German rows. The scope guard removes it at every exit
    // from the test, a failed check included.
    QTranslator translator;
    if (german) {
        QVERIFY(translator.load(QStringLiteral(":/kelv_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto englishAgain = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    KelvTest::ReplyServer canned(answering(::answer(checkStatus, checkAnswer), ::answer(uploadStatus, "oops")));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    upload(dialog);
    QCOMPARE(emitted.count, 0);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // Exactly one message is shown, as a warning, naming the reason. Its advice to try again
    // appears once, counted without regard to case.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Warning);
    QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
    QCOMPARE(shown.first().text.count(german ? QStringLiteral("erneut") : QStringLiteral("try again"), Qt::CaseInsensitive),
             1);
    dialog->close();
}

void TestSendungAnServer::cancelEndsTheWait()
{
    // The server never answers, so only closing the dialog can end the wait before the time-out.
    KelvTest::ReplyServer canned(answering(silence()));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // While the check waits, the window still takes events: its closing ends the wait.
    QTimer::singleShot(100, dialog, [&dialog] {
        QVERIFY(dialog->isBusy());
        dialog->close();
    });
    KelvTest::WaitTimer waited;
    upload(dialog);
    // A closed window ends the wait well before half the default time-out.
    KELV_VERIFY_WAITED_LESS(waited, SendungAnServer::defaultTimeoutMs / 2);
    QCOMPARE(emitted.count, 0);
    // A cancel shows no message and emits nothing. The closed dialog is deleted once deferred
    // deletes run.
    QVERIFY(shownTexts().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void TestSendungAnServer::codeStoredHereIsNotSent()
{
    KelvTest::ReplyServer canned(
        answering(::answer(200, "name-free"), ::answer(200, "New record created successfully")));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // A local file for the current code already exists. The dialog must refuse before sending
    // anything, and name the code in its one message.
    storeLikeComposer(QJsonObject(), codeOf(dialog));
    upload(dialog);
    QCOMPARE(canned.requests().size(), 0);
    QCOMPARE(emitted.count, 0);
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY(shownTexts().first().contains(codeOf(dialog)));
    dialog->close();
}

void TestSendungAnServer::refusedLocalSaveIsReported()
{
    KelvTest::ReplyServer canned(
        answering(::answer(200, "name-free"), ::answer(200, "New record created successfully")));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    // The emitted request is not stored locally. The upload still succeeds, and a second message
    // titled "Not stored here" names the code and says it was published.
    QPointer<StaffelSendung> dialog = openDialog(&emitted, false);
    const QString code = codeOf(dialog);
    upload(dialog);
    QCOMPARE(emitted.count, 1);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, QStringLiteral("Upload successful"));
    QCOMPARE(shown.at(1).title, QStringLiteral("Not stored here"));
    QVERIFY(shown.at(1).text.contains(code));
    QVERIFY(shown.at(1).text.contains(QLatin1String("published")));
}

void TestSendungAnServer::unusableKeySendsNothing_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("told");
    // The messages tell a missing key apart from one that cannot be read: one that is not a
    // number, is too large, or holds a comma.
    QTest::newRow("missing") << QVariant(QString()) << QStringLiteral("No publishing key is set.");
    const QString invalid = QStringLiteral("The publishing key in the settings file is not valid");
    QTest::newRow("not a number") << QVariant(QStringLiteral("geheim-4711")) << invalid;
    QTest::newRow("too large") << QVariant(QStringLiteral("18446744073709551616")) << invalid;
    QTest::newRow("holding a comma") << QVariant(QStringList{QStringLiteral("4711"), QStringLiteral("0815")}) << invalid;
}

// A key that is missing or cannot be read says which of the two it is, without showing the key.
void TestSendungAnServer::unusableKeySendsNothing()
{
    QFETCH(QVariant, key);
    QFETCH(QString, told);
    KelvTest::ReplyServer canned(answering(::answer(200, "name-free")));
    // The key is written as a text or, for the comma row, as a list.
    writeServerSettings(canned.host(), key);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    upload(dialog);
    QCOMPARE(canned.requests().size(), 0);
    QCOMPARE(emitted.count, 0);
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(told), qPrintable(shownTexts().first()));
    // No part of the key may appear in the message. Empty parts are skipped, because every text
    // contains the empty string.
    for (const QString& part : key.toStringList())
        QVERIFY2(part.isEmpty() || !shownTexts().first().contains(part), qPrintable(shownTexts().first()));
    // Like the window's other failed uploads: a warning under their title.
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Upload failed"));
    dialog->close();
}

void TestSendungAnServer::secondUploadReplacesRequest()
{
    // Every upload is refused with error-ip, so the dialog stays open for a second try with a new
    // code.
    KelvTest::ReplyServer canned(answering(::answer(200, "name-free"), ::answer(200, "error-ip")));
    writeServerSettings(canned.host(), publishingKeyText);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    upload(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_refreshBroadcastKey"))->click();
    const QString second = codeOf(dialog);
    upload(dialog);
    // Two attempts make four requests: a GET and a POST each.
    QCOMPARE(canned.requests().size(), 4);
    const QJsonObject sendeDaten = dialog->projekt().value(QStringLiteral("sendeDaten")).toObject();
    QCOMPARE(sendeDaten.value(QStringLiteral("nameSendung")).toString(), second);
    QVERIFY(!sendeDaten.contains(QStringLiteral("sendeDaten")));
    // The second attempt replaces the request in the project and does not nest the earlier one.
    // The project keeps just its row and one sendeDaten holding the new code.
    QCOMPARE(dialog->projekt().keys(), QStringList({QStringLiteral("00001"), QStringLiteral("sendeDaten")}));
    dialog->close();
}

KELV_TEST_MAIN(TestSendungAnServer)
#include "tst_sendunganserver.moc"
