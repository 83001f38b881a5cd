/*
 * Exercises the broadcast file store and the row texts derived from it, using JSON files written
 * under a test home that cleanup empties after each test. The helpers build a project with one
 * destination row and a request under "sendeDaten", write raw bytes and read them back, so each
 * test can set up exact file content and then compare bytes or parsed objects. The tests cover
 * marking a broadcast aborted, leaving unreadable files alone, failed writes under a size limit,
 * keys added only in memory on load, listing order, finding the matching client copy, rejecting
 * names that leave the folder, and the texts SendungsZeile shows for a row and a schedule.
 */
#include "broadcasts/broadcastfile.h"
#include "broadcasts/sendungszeile.h"
#include "app/clientfolder.h"

#include "robustnesssupport.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Builds the project part of a file: key "00001" holds one destination row with the given text and
// a fixed rate, plus an empty target. Varying only the text is how tests make two broadcasts with
// the same request differ in content.
QJsonObject project(const QString& text)
{
    QJsonObject row{{"text", text}, {"rate", "12 34"}};
    return QJsonObject{{"00001", QJsonObject{{"destination", QJsonObject{{"zeile00000", row}}},
                                             {"target", QJsonObject{}}}}};
}

// Builds the request stored under "sendeDaten", with ISO creation, start and end times.
// markAborted keeps the start and replaces the end, and sameBroadcast also looks at the creation
// time.
QJsonObject request(const QString& name)
{
    return QJsonObject{{"typ", "Sofort-Sendung"},
                       {"nameSendung", name},
                       {"zeitErstellungSendung", "2026-12-14T10:00:00"},
                       {"startSendung", "2026-12-14T10:00:05"},
                       {"endeSendung", "2026-12-14T10:20:05"},
                       {"durationSeconds", 1200},
                       {"intensitaet", "75"},
                       {"now", true},
                       {"later", false}};
}

// Joins the project and the request into one whole file. The default row text lets tests that only
// care about the name pass a single argument.
QJsonObject broadcast(const QString& name, const QString& text = QStringLiteral("Leber"))
{
    QJsonObject whole = project(text);
    whole.insert(QStringLiteral("sendeDaten"), request(name));
    return whole;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folder first, because the home is empty after cleanup and QFile does not
    // create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY returns from this helper only, and the calling test still records the
    // failure.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unopenable file yields an empty array, so byte comparisons fail instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets only the two name fields, which is enough for clientCopyPath to give different clients
// different paths.
KlientStruct klient(const QString& nachname, const QString& vorname)
{
    KlientStruct k;
    k.nachname = nachname;
    k.vorname = vorname;
    return k;
}

} // namespace

class TestBroadcastFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void markAborted();
    void markAbortedLeavesWhatItCannotRead_data();
    void markAbortedLeavesWhatItCannotRead();
    void writeCutShortKeepsTheOldFile_data();
    void writeCutShortKeepsTheOldFile();
    void loadAddsInMemoryKeys();
    void listsFilesByCharacterCode();
    void findsTheClientCopyOfThatBroadcast();
    void namesStayInsideTheirFolder_data();
    void namesStayInsideTheirFolder();
    void rowTexts_data();
    void rowTexts();
    void scheduleText();
};

void TestBroadcastFile::cleanup()
{
    // Clears the home after every test, so files left by one test never show up in the listing or
    // client-copy search of the next.
    KelvTest::clearHome();
}

void TestBroadcastFile::markAborted()
{
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    writeFile(path, QJsonDocument(broadcast(QStringLiteral("Abend"))).toJson());
    const QDateTime stop(QDate(2026, 12, 14), QTime(10, 7, 30));

    // A readable file with a request must be rewritten, not left alone.
    QCOMPARE(BroadcastFile::markAborted(path, stop), BroadcastFile::RewriteResult::Rewritten);

    // After the rewrite the request carries status "Aborted" and the stop time as its end. The
    // start and the project part stay unchanged, and the file still counts as the same broadcast
    // as the unaborted original.
    const QJsonObject after = BroadcastFile::read(path);
    const QJsonObject sendeDaten = after.value("sendeDaten").toObject();
    QCOMPARE(sendeDaten.value("status").toString(), QStringLiteral("Aborted"));
    // The new end is stored in the textual date form, not in ISO form. The row-text test below
    // reads this form back.
    QCOMPARE(sendeDaten.value("endeSendung").toString(), QStringLiteral("Mon Dec 14 10:07:30 2026"));
    QCOMPARE(sendeDaten.value("startSendung").toString(), QStringLiteral("2026-12-14T10:00:05"));
    QCOMPARE(after.value("00001"), project(QStringLiteral("Leber")).value("00001"));
    QVERIFY(BroadcastFile::sameBroadcast(after, broadcast(QStringLiteral("Abend"))));
}

void TestBroadcastFile::markAbortedLeavesWhatItCannotRead_data()
{
    // The rows are inputs that markAborted must refuse: no file, truncated JSON, a top-level
    // array, and a project without "sendeDaten".
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("damaged JSON") << QByteArray("{\"00001\": {\"destination\": ") << true;
    QTest::newRow("no object") << QByteArray("[1, 2]") << true;
    QTest::newRow("project without request") << QJsonDocument(project(QStringLiteral("x"))).toJson() << true;
}

void TestBroadcastFile::markAbortedLeavesWhatItCannotRead()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);

    const QString path = BroadcastFile::pathForName(QStringLiteral("Kaputt"));
    // In the missing case nothing is written, so the check below also shows that markAborted does
    // not create the file.
    if (exists)
        writeFile(path, content);
    // Unreadable must leave everything as it was: a missing file stays missing and an existing one
    // keeps its exact bytes.
    QCOMPARE(BroadcastFile::markAborted(path, QDateTime(QDate(2026, 12, 14), QTime(10, 0))),
             BroadcastFile::RewriteResult::Unreadable);
    QCOMPARE(QFileInfo::exists(path), exists);
    if (exists)
        QCOMPARE(fileBytes(path), content);
}

void TestBroadcastFile::writeCutShortKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("viaStop");
    QTest::newRow("write") << false;
    QTest::newRow("stop rewrite") << true;
}

// A full disk in the middle of a write: the old broadcast stays byte for byte, no
// temporary file is left beside it, and the failure is reported with its reason.
void TestBroadcastFile::writeCutShortKeepsTheOldFile()
{
    QFETCH(bool, viaStop);
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    writeFile(path, QJsonDocument(broadcast(QStringLiteral("Abend"))).toJson());
    const QByteArray before = fileBytes(path);
    // A row text four times the size of the old file makes the new content larger than the old
    // file's size, which is the limit set below.
    const QJsonObject larger = broadcast(QStringLiteral("Abend"), QString(4 * before.size(), QLatin1Char('x')));

    bool reported = false;
    QString error;
    {
        // Both new contents are larger than the old file: the stop's adds the "status".
        KelvTest::FileSizeLimit limit(before.size());
        // Only the two calls inside this block run under the limit, which is as large as the old
        // file. The checks after it read the file outside that scope.
        if (viaStop)
            reported = BroadcastFile::markAborted(path, QDateTime(QDate(2026, 12, 14), QTime(10, 7, 30)), &error)
                == BroadcastFile::RewriteResult::WriteFailed;
        else
            reported = !BroadcastFile::write(path, larger, &error);
    }
    QVERIFY(reported);
    QVERIFY(!error.isEmpty());
    // Both paths must report failure, give a non-empty reason and leave the old bytes untouched.
    QCOMPARE(fileBytes(path), before);
    // The listing includes hidden files, so no temporary file of any kind may remain next to the
    // broadcast.
    QCOMPARE(QDir(BroadcastFile::folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Abend.json"});
}

void TestBroadcastFile::loadAddsInMemoryKeys()
{
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    writeFile(path, QJsonDocument(broadcast(QStringLiteral("Abend"))).toJson());
    // loadWithFileInfo adds fileName, path and fileInfo_birthTime to the request in memory. The
    // read at the end shows that none of these keys is written back.
    const QJsonObject loaded = BroadcastFile::loadWithFileInfo(path);
    const QJsonObject sendeDaten = loaded.value("sendeDaten").toObject();
    QCOMPARE(sendeDaten.value("fileName").toString(), QStringLiteral("Abend.json"));
    QCOMPARE(sendeDaten.value("path").toString(), path);
    QVERIFY(sendeDaten.contains("fileInfo_birthTime"));
    QCOMPARE(sendeDaten.value("nameSendung").toString(), QStringLiteral("Abend"));
    // Nothing of it reaches the file.
    QVERIFY(!BroadcastFile::read(path).value("sendeDaten").toObject().contains("path"));

    // A file that is not JSON still loads, as an object with only those three keys under
    // "sendeDaten".
    writeFile(BroadcastFile::pathForName(QStringLiteral("kaputt")), "not json");
    const QJsonObject broken = BroadcastFile::loadWithFileInfo(BroadcastFile::pathForName(QStringLiteral("kaputt")));
    QCOMPARE(broken.keys(), QStringList{"sendeDaten"});
    QCOMPARE(broken.value("sendeDaten").toObject().keys(), (QStringList{"fileInfo_birthTime", "fileName", "path"}));

    // A missing file gives an empty object, not one with file keys.
    QCOMPARE(BroadcastFile::loadWithFileInfo(BroadcastFile::pathForName(QStringLiteral("fehlt"))), QJsonObject());
}

void TestBroadcastFile::listsFilesByCharacterCode()
{
    // The folder is empty after cleanup, so the listing starts with nothing in it.
    QVERIFY(BroadcastFile::listFiles().isEmpty());
    for (const char* name : {"a.json", "B.json", "c.json", "Z.json"})
        writeFile(BroadcastFile::folder() + "/" + name, "{}");
    QDir().mkpath(BroadcastFile::folder() + "/Unterordner");
    // The names are sorted by character code, so the uppercase "B" and "Z" come before the
    // lowercase "a" and "c". The subfolder is not listed.
    QCOMPARE(BroadcastFile::listFiles(), (QStringList{"B.json", "Z.json", "a.json", "c.json"}));
}

// Two clients hold a client copy of the same name; only one of them is this broadcast.
void TestBroadcastFile::findsTheClientCopyOfThatBroadcast()
{
    // Both client copies carry the broadcast name "Abend". The first client's copy differs only in
    // its row text, and the second client's copy is identical to the broadcast.
    const KlientStruct mueller = klient(QStringLiteral("Müller"), QStringLiteral("Eva"));
    const KlientStruct schmidt = klient(QStringLiteral("Schmidt"), QStringLiteral("Jan"));
    const QJsonObject ours = broadcast(QStringLiteral("Abend"), QStringLiteral("Leber"));
    QJsonObject theirs = broadcast(QStringLiteral("Abend"), QStringLiteral("Niere"));
    writeFile(BroadcastFile::clientCopyPath(QStringLiteral("Abend"), mueller), QJsonDocument(theirs).toJson());
    writeFile(BroadcastFile::clientCopyPath(QStringLiteral("Abend"), schmidt), QJsonDocument(ours).toJson());

    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    writeFile(path, QJsonDocument(ours).toJson());
    // The broadcast is aborted before the search, so the match must still hold after status and
    // end have changed in the stored file.
    QVERIFY(BroadcastFile::markAborted(path, QDateTime(QDate(2026, 12, 14), QTime(10, 5))) == BroadcastFile::RewriteResult::Rewritten);

    const QJsonObject stored = BroadcastFile::loadWithFileInfo(path);
    QCOMPARE(BroadcastFile::findClientCopy(QStringLiteral("Abend"), stored),
             BroadcastFile::clientCopyPath(QStringLiteral("Abend"), schmidt));
    // A name with no client copy yields an empty string.
    QCOMPARE(BroadcastFile::findClientCopy(QStringLiteral("Morgen"), stored), QString());

    // Same row text but a different creation time: sameBroadcast must tell the two apart, so the
    // creation time takes part in the comparison.
    theirs = broadcast(QStringLiteral("Abend"), QStringLiteral("Leber"));
    QJsonObject otherRequest = theirs.value("sendeDaten").toObject();
    otherRequest.insert("zeitErstellungSendung", "2026-12-01T08:00:00");
    theirs.insert("sendeDaten", otherRequest);
    QVERIFY(!BroadcastFile::sameBroadcast(theirs, stored));
}

void TestBroadcastFile::namesStayInsideTheirFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Dots inside a name are accepted. Any slash or backslash makes both path functions return an
    // empty string, so no path outside the folder is formed.
    QTest::newRow("plain") << "Abend 1" << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("slash") << "../Settings/kelvSettings" << false;
    QTest::newRow("backslash") << "..\\x" << false;
}

void TestBroadcastFile::namesStayInsideTheirFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(!BroadcastFile::pathForName(name).isEmpty(), accepted);
    QCOMPARE(!BroadcastFile::clientCopyPath(name, klient("Anonym", "Scan")).isEmpty(), accepted);
}

void TestBroadcastFile::rowTexts_data()
{
    QTest::addColumn<QJsonObject>("sendeDaten");
    QTest::addColumn<QStringList>("texts"); // created, sort key, name, start, end, status, kind, intensity

    // These are the keys loadWithFileInfo adds in memory. Rows built only from them stand for a
    // file without a request.
    const QJsonObject memory{{"fileName", "Test.json"}, {"path", "/p/Test.json"}, {"fileInfo_birthTime", "2026-12-01T07:08:09"}};
    QJsonObject immediate = request(QStringLiteral("Abend"));
    // ISO times become day.month.year, with the creation time cut to minutes and start and end
    // keeping seconds. The sort key runs year first. A missing status shows as "Kein Status" and
    // the intensity gets " %".
    QTest::newRow("immediate") << immediate
                               << QStringList{"14.12.2026 10:00", "2026.12.14.10.00:00", "Abend", "14.12.2026 10:00:05",
                                              "14.12.2026 10:20:05", "Kein Status", "Sofort-Sendung", "75 %"};
    // Creation and end times in the textual form are parsed as well, and a set status is shown as
    // it stands.
    QJsonObject textForm = immediate;
    textForm.insert("zeitErstellungSendung", "Sat Dec 13 16:46:05 2025");
    textForm.insert("endeSendung", "Sat Dec 13 17:06:10 2025");
    textForm.insert("status", "Aborted");
    QTest::newRow("text form, aborted")
        << textForm << QStringList{"13.12.2025 16:46", "2025.12.13.16.46:05", "Abend", "14.12.2026 10:00:05",
                                   "13.12.2025 17:06:10", "Aborted", "Sofort-Sendung", "75 %"};
    // Without a request, the name is the file name without ".json", the type falls back to "Datei"
    // and the intensity to 100 %. The creation time comes from fileInfo_birthTime.
    QTest::newRow("project without request")
        << memory << QStringList{"01.12.2026 07:08", "2026.12.01.07.08:09", "Test", "", "", "Kein Status", "Datei", "100 %"};
    // For a backup both ".json" endings disappear from the name, and the status text stays empty
    // instead of showing the stored value.
    QJsonObject backup = memory;
    backup.insert("typ", "Sicherung");
    backup.insert("status", "Successful saved");
    backup.insert("fileName", "a.json.json");
    QTest::newRow("backup") << backup
                            << QStringList{"01.12.2026 07:08", "2026.12.01.07.08:09", "a", "", "", "", "Sicherung", "100 %"};
    // An uppercase ".JSON" is kept in the name. Without a birth time the creation and sort texts
    // stay empty.
    QJsonObject upper = memory;
    upper.insert("fileName", "B.JSON");
    upper.remove("fileInfo_birthTime");
    QTest::newRow("no creation time") << upper << QStringList{"", "", "B.JSON", "", "", "Kein Status", "Datei", "100 %"};
    // A continuous broadcast shows "∞" as its end even though its request holds an end time.
    QJsonObject continuous{{"typ", "Dauer-Sendung"},
                           {"nameSendung", "Immer"},
                           {"endeSendung", "2026-12-14T11:00:00"},
                           {"startSendung", "2026-12-14T10:00:00"},
                           {"status", "Aborted"}};
    QTest::newRow("continuous, stopped") << continuous
                                         << QStringList{"", "", "Immer", "14.12.2026 10:00:00", "∞", "Aborted",
                                                        "Dauer-Sendung", "100 %"};
}

void TestBroadcastFile::rowTexts()
{
    QFETCH(QJsonObject, sendeDaten);
    QFETCH(QStringList, texts);

    // Wraps the request in a whole file, as fromFile expects. The path is compared on its own
    // because rows without a "path" key expect it empty.
    QJsonObject whole = project(QStringLiteral("x"));
    whole.insert("sendeDaten", sendeDaten);
    const SendungsZeile zeile = SendungsZeile::fromFile(whole);
    QCOMPARE((QStringList{zeile.erstelltText, zeile.sortKey, zeile.name, zeile.startText, zeile.endeText, zeile.status,
                          zeile.typ, zeile.intensitaetText}),
             texts);
    QCOMPARE(zeile.path, sendeDaten.value("path").toString());
}

void TestBroadcastFile::scheduleText()
{
    // Ticked weekdays each get a line in the order Mo, Mi, So, and unticked ones are left out. The
    // daily period follows after a blank line, with its from and to times on separate lines.
    const QJsonObject staggered{{"checkBox_Mo", true},  {"checkBox_Di", false},  {"checkBox_Mi", true},
                                {"checkBox_So", true},  {"checkBox_24Stunden", false},
                                {"checkBox_taeglicherZeitraum", true},
                                {"taeglicheZeit_von", "08:30:00"}, {"taeglicheZeit_bis", "09:30:00"}};
    QCOMPARE(SendungsZeile::zeitplanTextOf(staggered),
             QStringLiteral("Mo\nMi\nSo\n\nTäglicher Zeitraum:\n\n08:30:00\n09:30:00\n"));
    // A ticked 24-hour box alone gives a single line. A request without any schedule keys gives an
    // empty text.
    QCOMPARE(SendungsZeile::zeitplanTextOf(QJsonObject{{"checkBox_24Stunden", true}}), QStringLiteral("täglich 24h\n"));
    QCOMPARE(SendungsZeile::zeitplanTextOf(request(QStringLiteral("x"))), QString());
}

KELV_TEST_MAIN(TestBroadcastFile)
#include "tst_broadcastfile.moc"
