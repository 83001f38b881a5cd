// Send project files: the layout on disk key by key, reading back into equal records,
// the backup save with its questions, names that must stay in their folder, and the
// two copies of a broadcast that are written together or not at all.
#include "testenvironment.h"
#include "picturefixtures.h"

#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "broadcasts/sendungstabellenobjekt.h"
#include "composer/senden.h"
#include "composer/sendprojectfile.h"
#include "composer/textrate.h"
#include "ui_senden.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTableWidget>

namespace {

// A pixmap of the given size, filled with one colour.
QPixmap filled(const QColor& colour, int w, int h)
{
    QPixmap picture(w, h);
    picture.fill(colour);
    return picture;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Returns an empty array if the file cannot be opened, so a missing file simply compares as
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString projectPath(const QString& name)
{
    // Where the composer writes its project files: the Destination_Target_Files subfolder of the
    // data folder.
    return DataFolder::subFolder(QStringLiteral("Destination_Target_Files")) + QLatin1Char('/') + name;
}

} // namespace

// init fixes the clock and the current camera client before building a composer, so default names
// and client folders come out the same in every test.
class TestSendProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowKeys_data();
    void rowKeys();
    void tableObjectKeys();
    void readTableBackIntoEqualRecords();
    void readTablesFollowsFirstKey_data();
    void readTablesFollowsFirstKey();
    void undecodablePictureIsNull();

    void backupSaveWritesFileKeyByKeyAndLoadsBack();
    void backupSaveQuestions_data();
    void backupSaveQuestions();
    void savingTwiceKeepsFirstFile();
    void typedNamesStayInFolder_data();
    void typedNamesStayInFolder();
    void refusedClientCopyLeavesNoProject();
    void broadcastWritesBothCopies();

private:
    Senden* senden = nullptr;
};

void TestSendProjectFile::init()
{
    // The fixed clock makes the default name offered by the save question predictable.
    Clock::setCurrentDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // The camera client is reset and given a first and last name, from which the client folder is
    // built.
    KlientAktuellCamera = KlientStruct();
    KlientAktuellCamera.vorname = QStringLiteral("Scan");
    KlientAktuellCamera.nachname = QStringLiteral("Anonym");
    senden = new Senden;
}

void TestSendProjectFile::cleanup()
{
    delete senden;
    senden = nullptr;
    Clock::reset();
    // reset() also brings back real pacing; the following tests run without waits.
    Clock::setPacing(0);
    // The recorded message boxes and input dialogs are cleared, so each test counts its own.
    MessageBox::clearShown();
    InputDialog::clearShown();
    KelvTest::clearHome();
}

void TestSendProjectFile::rowKeys_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    // Indices are padded to five digits after "zeile": 11 gives "zeile00011".
    QTest::newRow("first") << 0 << QStringLiteral("zeile00000");
    QTest::newRow("twelfth") << 11 << QStringLiteral("zeile00011");
    QTest::newRow("five digits") << 99999 << QStringLiteral("zeile99999");
    // A sixth digit is added rather than cut off: 100000 gives "zeile100000".
    QTest::newRow("six digits") << 100000 << QStringLiteral("zeile100000");
}

void TestSendProjectFile::rowKeys()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QCOMPARE(SendProjectFile::rowKey(index), key);
}

void TestSendProjectFile::tableObjectKeys()
{
    // The first field is the check state; the records differ only in whether they have a picture
    // and whether their rate is empty or null.
    ZeilenForm withPicture{2, filled(Qt::red, 4, 3), QStringLiteral("rot"), QStringLiteral("123")};
    ZeilenForm emptyRate{2, QPixmap(), QStringLiteral("leer"), QStringLiteral("")};
    ZeilenForm nullRate{0, QPixmap(), QStringLiteral("ohne"), QString()};
    const QJsonObject table = SendProjectFile::tableObject({withPicture, emptyRate, nullRate});
    // One key per record, numbered by position.
    QCOMPARE(table.keys(), (QStringList{"zeile00000", "zeile00001", "zeile00002"}));
    QCOMPARE(table.value("zeile00000").toObject().keys(), (QStringList{"picture", "rate", "text"}));
    // An empty but non-null rate is still written, as "".
    QCOMPARE(table.value("zeile00001").toObject().keys(), (QStringList{"rate", "text"}));
    QCOMPARE(table.value("zeile00001").toObject().value("rate").toString(), QString(""));
    // A null rate and a null picture are both left out, so only "text" remains.
    QCOMPARE(table.value("zeile00002").toObject().keys(), (QStringList{"text"}));
    // The picture is stored as base64 text of a PNG at the picture's own 4 by 3 size.
    const QByteArray png = QByteArray::fromBase64(table.value("zeile00000").toObject().value("picture").toString().toLatin1());
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(png).size(), QSize(4, 3));
}

void TestSendProjectFile::readTableBackIntoEqualRecords()
{
    const QList<ZeilenForm> rows{{2, filled(Qt::green, 5, 5), QStringLiteral("a\nb"), QStringLiteral("1")},
                                 {2, QPixmap(), QString(), QStringLiteral("")},
                                 {2, QPixmap(), QStringLiteral("x"), QString()}};
    // Written with tableObject and read straight back, without touching disk.
    const QList<ZeilenForm> back = SendProjectFile::readTable(SendProjectFile::tableObject(rows));
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The check state is not stored, so every record reads back with 0.
        QCOMPARE(back.at(i).checkState, 0);
        QCOMPARE(back.at(i).text, rows.at(i).text);
        QCOMPARE(back.at(i).rate, rows.at(i).rate);
        // Whether the rate is null survives the round trip, not only its text.
        QCOMPARE(back.at(i).rate.isNull(), rows.at(i).rate.isNull());
        KELV_COMPARE_PICTURES(back.at(i).picture.toImage(), rows.at(i).picture.toImage());
    }
    // Writing the read records again still leaves out the null rate, so repeated round trips do
    // not change the layout.
    QVERIFY(!SendProjectFile::tableObject(back).value("zeile00002").toObject().contains("rate"));
}

void TestSendProjectFile::readTablesFollowsFirstKey_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("lists");
    QTest::addColumn<QString>("firstText");
    // An empty object gives no lists; any project key gives two lists, destination first and
    // target last.
    QTest::newRow("empty object") << QByteArray("{}") << 0 << QString();
    QTest::newRow("empty project") << QByteArray(R"({"00001": {}})") << 2 << QString();
    // The sendeDaten key is skipped when the project key is looked for.
    QTest::newRow("sendeDaten ignored")
        << QByteArray(R"({"sendeDaten": {"typ": "x"}, "00001": {"destination": {"zeile00000": {"text": "t"}}}})") << 2
        << QStringLiteral("t");
    // "0" sorts before "00001", so only the tables under "0" are read: no destination, and a
    // target holding "z".
    QTest::newRow("other first key")
        << QByteArray(R"({"0": {"target": {"zeile00000": {"text": "z"}}}, "00001": {"destination": {"zeile00000": {"text": "n"}}}})")
        << 2 << QString();
}

void TestSendProjectFile::readTablesFollowsFirstKey()
{
    QFETCH(QByteArray, json);
    QFETCH(int, lists);
    QFETCH(QString, firstText);
    const QList<QList<ZeilenForm>> tables = Senden::readZeilenListsFromSendung(QJsonDocument::fromJson(json).object());
    QCOMPARE(tables.size(), lists);
    if (lists == 2 && !firstText.isEmpty())
        QCOMPARE(tables.first().first().text, firstText);
    // Checked by tag, because this row expects an empty first list, which the data columns cannot
    // express.
    if (QTest::currentDataTag() == QByteArray("other first key")) {
        QVERIFY(tables.first().isEmpty());
        QCOMPARE(tables.last().first().text, QStringLiteral("z"));
    }
}

void TestSendProjectFile::undecodablePictureIsNull()
{
    const QJsonObject table{{"zeile00000", QJsonObject{{"picture", "kein png!"}, {"text", "t"}}},
                            {"zeile00001", QJsonObject{{"picture", QString::fromLatin1(QByteArray("GIF89a").toBase64())}}}};
    const QList<ZeilenForm> rows = Senden::readZeilenListFromJsonTable(table);
    // Rows whose picture cannot be decoded are still returned, with a null picture.
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.at(0).picture.isNull());
    QVERIFY(rows.at(1).picture.isNull());
    // A missing "text" key reads as an empty string.
    QCOMPARE(rows.at(1).text, QString());
}

void TestSendProjectFile::backupSaveWritesFileKeyByKeyAndLoadsBack()
{
    senden->addCompleteLineToTable("destination", Qt::Unchecked, filled(Qt::red, 20, 10), "Leber", QString());
    // A text starting with "NULL" is saved like any other text.
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "NULL bleibt", QString());
    senden->addCompleteLineToTable("target", Qt::Unchecked, filled(Qt::blue, 8, 8), "Frau\nAnna Muster", QString());
    const QList<ZeilenForm> destinationBefore = senden->readUniversalTable("destination");
    const QList<ZeilenForm> targetBefore = senden->readUniversalTable("target");

    // The next input dialog returns this name.
    InputDialog::setNextText(QStringLiteral("Projekt A"));
    senden->on_pushButton_saveDestinationTable_clicked();
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Save successful!\n\n"));
    // The name offered by default is built from the fixed clock.
    QCOMPARE(InputDialog::shown().first().text, QStringLiteral("2026_03_04___05-06-07"));
    // Saving leaves the rows in the tables.
    QCOMPARE(senden->ui->tableWidgetResult->rowCount(), 2);

    const QByteArray bytes = readFile(projectPath("Projekt A.json"));
    // The file is written indented, not compact.
    QVERIFY(bytes.contains("\n    \"00001\": {"));  // indented
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    // Top level holds the project under "00001" and the broadcast record under "sendeDaten".
    QCOMPARE(file.keys(), (QStringList{"00001", "sendeDaten"}));
    QCOMPARE(file.value("sendeDaten").toObject(),
             (QJsonObject{{"status", "Successful saved"}, {"typ", "Sicherung"}}));
    // In the bytes "status" is written before "typ".
    QVERIFY(bytes.indexOf("\"status\"") < bytes.indexOf("\"typ\""));
    const QJsonObject project = file.value("00001").toObject();
    QCOMPARE(project.keys(), (QStringList{"destination", "target"}));
    const QJsonObject destination = project.value("destination").toObject();
    QCOMPARE(destination.keys(), (QStringList{"zeile00000", "zeile00001"}));
    const QJsonObject row0 = destination.value("zeile00000").toObject();
    // A row with a picture stores "picture", "rate" and "text".
    QCOMPARE(row0.keys(), (QStringList{"picture", "rate", "text"}));
    QCOMPARE(row0.value("text").toString(), QStringLiteral("Leber"));
    QCOMPARE(row0.value("rate").toString(), calculateRateText("Leber"));
    const QImage stored = QImage::fromData(QByteArray::fromBase64(row0.value("picture").toString().toLatin1()), "PNG");
    QCOMPARE(stored.size(), QSize(20, 10)); // a picture is stored at its own size, never scaled up
    QCOMPARE(stored.pixelColor(3, 3), QColor(Qt::red));
    QCOMPARE(destination.value("zeile00001").toObject().value("text").toString(), QStringLiteral("NULL bleibt"));
    const QJsonObject target = project.value("target").toObject();
    QCOMPARE(target.keys(), (QStringList{"zeile00000"}));
    QCOMPARE(target.value("zeile00000").toObject().value("text").toString(), QStringLiteral("Frau\nAnna Muster"));

    // The backup appears in the broadcast list as a saved project.
    QCOMPARE(senden->ui->tableWidget_sendeTabelle->rowCount(), 1);
    // Column 6 of the list holds the type of the saved project.
    QCOMPARE(senden->ui->tableWidget_sendeTabelle->item(0, 6)->text(), QStringLiteral("Sicherung"));
    // The status object of list row 0 shows "Saved".
    auto* status = senden->sendungsObjekt(0);
    QVERIFY(status);
    QCOMPARE(status->labelText->text(), QStringLiteral("Saved"));

    // Loaded back into a fresh composer, row by row equal.
    Senden other;
    // The file is opened through the client document loader into the second composer; only the
    // tables are compared below.
    QVERIFY(other.openKlientDocument(projectPath("Projekt A.json")) == 3);
    const QList<ZeilenForm> destinationAfter = other.readUniversalTable("destination");
    const QList<ZeilenForm> targetAfter = other.readUniversalTable("target");
    QCOMPARE(destinationAfter.size(), destinationBefore.size());
    QCOMPARE(targetAfter.size(), targetBefore.size());
    for (int i = 0; i < destinationBefore.size(); ++i) {
        QCOMPARE(destinationAfter.at(i).text, destinationBefore.at(i).text);
        QCOMPARE(destinationAfter.at(i).rate, destinationBefore.at(i).rate);
        KELV_COMPARE_PICTURES(destinationAfter.at(i).picture.toImage(), destinationBefore.at(i).picture.toImage());
    }
    QCOMPARE(targetAfter.first().text, targetBefore.first().text);
    KELV_COMPARE_PICTURES(targetAfter.first().picture.toImage(), targetBefore.first().picture.toImage());
}

void TestSendProjectFile::backupSaveQuestions_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("boxes");
    // With empty tables one box is shown and no name is asked for.
    QTest::newRow("empty tables") << false << QString() << true << QString()
                                  << QStringList{"Nothing to save!\n\nPlease fill the tables with content."};
    // Cancelling the name question shows nothing and writes nothing.
    QTest::newRow("cancelled") << true << QStringLiteral("egal") << false << QString() << QStringList{};
    // An empty name falls back to the default name built from the clock.
    QTest::newRow("empty name takes the date") << true << QString() << true << QStringLiteral("2026_03_04___05-06-07.json")
                                               << QStringList{"Save successful!\n\n"};
    // "cancel" typed as text is an ordinary name.
    QTest::newRow("cancel is a name") << true << QStringLiteral("cancel") << true << QStringLiteral("cancel.json")
                                      << QStringList{"Save successful!\n\n"};
}

void TestSendProjectFile::backupSaveQuestions()
{
    QFETCH(bool, withRows);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, file);
    QFETCH(QStringList, boxes);
    if (withRows)
        senden->addCompleteLineToTable("target", Qt::Checked, QPixmap(), "t", QString());
    // An answer is queued only with rows, because an empty save stops before asking for a name.
    if (withRows)
        InputDialog::setNextText(typed, accepted);
    senden->on_pushButton_saveDestinationTable_clicked();
    QStringList shown;
    for (const MessageBox::Shown& box : MessageBox::shown())
        shown << box.text;
    QCOMPARE(shown, boxes);
    // Exactly the expected file, or no file, ends up in the project folder.
    const QStringList files = QDir(DataFolder::subFolder("Destination_Target_Files")).entryList(QDir::Files);
    QCOMPARE(files, file.isEmpty() ? QStringList() : QStringList{file});
}

void TestSendProjectFile::savingTwiceKeepsFirstFile()
{
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "erst", QString());
    InputDialog::setNextText("doppelt");
    senden->on_pushButton_saveDestinationTable_clicked();
    const QByteArray first = readFile(projectPath("doppelt.json"));
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "dann", QString());
    MessageBox::clearShown();
    InputDialog::setNextText("doppelt");
    // Saving again under the same name shows "File exists" and then a general failure.
    senden->on_pushButton_saveDestinationTable_clicked();
    QStringList shown;
    for (const MessageBox::Shown& box : MessageBox::shown())
        shown << box.text;
    QCOMPARE(shown, (QStringList{"File exists!\n\nPlease choose another name.",
                                 "Problems with save!\n\nSomething went wrong while saving."}));
    // The first file stays byte for byte the same, although a row was added before the second
    // save.
    QCOMPARE(readFile(projectPath("doppelt.json")), first);
}

void TestSendProjectFile::typedNamesStayInFolder_data()
{
    QTest::addColumn<QString>("name");
    // Each name would leave the project folder: upward, through a nested detour, with a backslash,
    // as an absolute path, or as "..".
    QTest::newRow("parent") << QStringLiteral("../x");
    QTest::newRow("deeper") << QStringLiteral("a/../../b");
    QTest::newRow("backslash") << QStringLiteral("..\\y");
    QTest::newRow("absolute") << QStringLiteral("/tmp/z");
    QTest::newRow("dot dot") << QStringLiteral("..");
}

void TestSendProjectFile::typedNamesStayInFolder()
{
    QFETCH(QString, name);
    const QDir data(DataFolder::path());
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "x", QString());
    InputDialog::setNextText(name);
    senden->on_pushButton_saveDestinationTable_clicked();
    // Two boxes are shown, the first about the invalid name.
    QCOMPARE(MessageBox::shown().size(), 2);
    QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("Invalid name!")));
    // Both direct save functions also refuse these names.
    QVERIFY(!senden->saveJsonToDiskWithoutAskingForPath_client(name, QJsonDocument(QJsonObject())));
    QVERIFY(!senden->saveJsonToDiskWithClientCopy(name, QJsonDocument(QJsonObject())));
    // Apart from files under /Templates/, no .json file appears anywhere under the test home, so
    // nothing was written anywhere.
    QDirIterator it(KelvTest::homePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(!path.endsWith(QStringLiteral(".json")) || path.contains(QStringLiteral("/Templates/")),
                 qPrintable(path));
    }
}

void TestSendProjectFile::refusedClientCopyLeavesNoProject()
{
    KlientAktuellCamera.vorname = QStringLiteral("Anna");
    KlientAktuellCamera.nachname = QStringLiteral("Muster");
    // The client folder path is built from the client's first and last name.
    const QString clientFolder = ClientFolder::path(KlientAktuellCamera);
    QVERIFY(QDir().mkpath(clientFolder));
    // A client copy already present under the name the save will use.
    QFile existing(clientFolder + QStringLiteral("/Sendung___KElV_Send.json"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("{}");
    existing.close();

    // The existing client copy makes the whole save fail: the project file is not written either.
    QVERIFY(!senden->saveJsonToDiskWithClientCopy("Sendung", QJsonDocument(senden->saveProjectJson())));
    QVERIFY(!QFile::exists(projectPath("Sendung.json")));
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("File exists!\n\nPlease choose another name."));

    // A client folder that cannot take the copy: the project file written first is taken back.
    MessageBox::clearShown();
    KlientAktuellCamera.nachname = QStringLiteral("Blockiert");
    const QString blocked = ClientFolder::path(KlientAktuellCamera);
    // Only the parent folder is made; a plain file then takes the place where the client folder
    // would go.
    QDir().mkpath(QFileInfo(blocked).path());
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!senden->saveJsonToDiskWithClientCopy("Zweite", QJsonDocument(senden->saveProjectJson())));
    // The project file is not left behind after the failed client copy.
    QVERIFY(!QFile::exists(projectPath("Zweite.json")));
    QCOMPARE(MessageBox::shown().last().text,
             QStringLiteral("Couldn't save the copy in the client's folder.\n\nNothing was saved."));
}

void TestSendProjectFile::broadcastWritesBothCopies()
{
    KlientAktuellCamera.vorname = QStringLiteral("Anna");
    KlientAktuellCamera.nachname = QStringLiteral("Muster");
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "x", QString());
    // The same document is passed to the save and compared against both files.
    const QJsonDocument doc(senden->saveProjectJson());
    QVERIFY(senden->saveJsonToDiskWithClientCopy("Sendung", doc));
    // The project folder copy is named after the given name with ".json".
    QCOMPARE(QJsonDocument::fromJson(readFile(projectPath("Sendung.json"))), doc);
    // The client folder copy holds the same document, named with the given name followed by
    // "___KElV_Send.json".
    QCOMPARE(QJsonDocument::fromJson(
                 readFile(ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/Sendung___KElV_Send.json"))),
             doc);
}

KELV_TEST_MAIN(TestSendProjectFile)
#include "tst_sendprojectfile.moc"
