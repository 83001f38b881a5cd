/*
 * Checks the content built into the program's resources against fixed expectations: which files
 * each resource folder holds, how the text and HTML templates decode, the layout of the
 * level-system JSON files, the exact send-text templates, and the table, columns and rows of the
 * bundled SQLite files. The expected data sits in the data-table slots and in the two arrays at
 * the top. Each test slot reads a resource, parses it and compares. The JSON checks also compare
 * the raw bytes with Qt's indented rewrite, so a change in whitespace or key order fails as well.
 * The SQLite files are first copied into one temporary folder held by the test object, then opened
 * under a named connection that is removed once the database handle has left its scope.
 */
#include "testenvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextDocument>

namespace {

// The built-in send-text templates, kept here as a copy so that any change to the
// shipped file shows up. In these the text equals the name.
const char* const templatesTextEqualsName[] = {
    "Balanciere ",
    "Eliminiere  ",
    "Entferne ",
    "Ersetze ",
    "Heile ",
    "Ich lerne ",
    "Ich werde mir der Ursachen und Hintergründe von ... bewusst.",
    "Ich werde mir der optimalen Lösung für ... bewusst",
    "Ich werde mir der richtigen Strategie für ... bewusst.",
    "Ich ziehe ... an / in mein Leben.",
    "Lade Ziel mit Energie XY auf.",
    "Lerne ",
    "Löse ... auf. ",
    "Manifestiere ",
    "Maximiere ",
    "Minimiere  ",
    "Neutralisiere ",
    "Normalisiere ",
    "Passe ... an ... an!",
    "Projiziere ... auf ...!",
    "Regeneriere ",
    "Restauriere ",
    "Stelle ... wieder her.",
    "Stelle das ursprüngliche Datenfeld / Energiefeld zum Zeitpunkt der Herstellung / Geburt wieder her.\n",
    "Vereinige ",
    "Zielobjekt lernt ",
    "Zielobjekt wird sich der Ursachen und Hintergründe von ... bewusst.",
    "Zielobjekt wird sich der optimalen Lösung für ... bewusst.",
    "Zielobjekt wird sich der richtigen Strategie für ... bewusst.",
    "Zielobjekt zieht ... an. ",
};

// The templates whose text differs from the name in trailing blanks: name, text.
const char* const templatesTextDiffers[][2] = {
    {"Harmonisiere", "Harmonisiere "},
    {"Optimiere  ", "Optimiere "},
    {"Schütze", "Schütze "},
    {"Stärke", "Stärke "},
    {"Verteile", "Verteile "},
};

// Builds one object from both arrays, with each name as a key and its text as the value.
// QJsonObject sorts its keys, so the order of the arrays does not matter. A duplicate name would
// overwrite the earlier entry and lower the count: 30 names from the first array plus 5 from the
// second give the 35 that sendTemplates checks.
QJsonObject expectedSendTemplates()
{
    QJsonObject templates;
    for (const char* name : templatesTextEqualsName)
        templates.insert(QString::fromUtf8(name), QString::fromUtf8(name));
    for (const auto& pair : templatesTextDiffers)
        templates.insert(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
    return templates;
}

// Returns an empty array when the resource cannot be opened, so a missing file makes the later
// checks fail instead of stopping the test run.
QByteArray readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// On a parse error, or when the top level is an array, object() gives an empty object, so callers
// must check error themselves.
QJsonObject parseObject(const QByteArray& bytes, QJsonParseError* error)
{
    return QJsonDocument::fromJson(bytes, error).object();
}

} // namespace

class TestBuiltinContent : public QObject
{
    Q_OBJECT

private slots:
    void resourceFolders_data();
    void resourceFolders();
    void textTemplates_data();
    void textTemplates();
    void levelSystems_data();
    void levelSystems();
    void sendTemplates();
    void sqliteTemplates_data();
    void sqliteTemplates();
    void clientSamples();

private:
    // One folder serves all slots, and QFile::copy fails if its target already exists. Each copy
    // therefore gets its own file name: textblocks.db, Clients_Database.db and clients_samples.db.
    QTemporaryDir m_tempDir;
};

void TestBuiltinContent::resourceFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");

    // Names are listed in QDir::Name order, because resourceFolders compares the whole list at
    // once. A new file must be added at its sorted place.
    QTest::newRow("templates") << QStringLiteral(":/Templates")
                               << QStringList{"Body_Invoice.html",
                                              "BriefFuss_Bottom.html",
                                              "BriefFuss_Bottom_Invoice.html",
                                              "Briefkopf_Header.html",
                                              "Briefkopf_Header_Invoice.html",
                                              "Templates_Sendetexte.json",
                                              "Ueberschrift.html",
                                              "Ueberschrift.txt",
                                              "Ueberschrift_Invoice.txt",
                                              "textblocks.db"};
    QTest::newRow("levels") << QStringLiteral(":/Ebenen")
                            << QStringList{"9-Ebenen-Coaching.json",
                                           "Acht_Lebensbereiche.json",
                                           "Elemente.json",
                                           "Fuenf_Koerper.json",
                                           "Planetenkraefte.json",
                                           "Sieben_Energiezentren.json",
                                           "Yin_Yang.json"};
}

// The installers copy whole folders, so a folder must hold exactly its files and no
// empty one.
void TestBuiltinContent::resourceFolders()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, files);

    QDir dir(folder);
    // Comparing the complete list catches extra files and missing files alike. AllEntries also
    // lists subfolders, so a nested folder fails too.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), files);
    for (const QString& name : files)
        QVERIFY2(QFileInfo(dir.filePath(name)).size() > 0, qPrintable(name));
}

void TestBuiltinContent::textTemplates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("text");

    // Titles: the whole text, no line end. HTML: a phrase with umlauts that only a
    // correct UTF-8 reading gives.
    QTest::newRow("title") << "Ueberschrift.txt" << false << "Radionische Analyse";
    // The trailing blanks belong to the expected title, because the plain branch compares the
    // whole file.
    QTest::newRow("invoice title") << "Ueberschrift_Invoice.txt" << false << "Rechnung Nr:   ";
    QTest::newRow("header") << "Briefkopf_Header.html" << true << "Praxis für Radionik";
    QTest::newRow("invoice header") << "Briefkopf_Header_Invoice.html" << true << "Praxis für Radionik";
    QTest::newRow("bottom") << "BriefFuss_Bottom.html" << true << "Vielen Dank für Ihr Vertrauen";
    QTest::newRow("invoice bottom") << "BriefFuss_Bottom_Invoice.html" << true << "Vielen Dank für Ihr Vertrauen";
    QTest::newRow("invoice body") << "Body_Invoice.html" << true << "Gesamtbetrag:\t100,00 €";
    QTest::newRow("title html") << "Ueberschrift.html" << true << "Radionische Analyse";
}

// Read the way every template reader of the program reads: codec from the HTML
// detection, rich text when it looks like it, otherwise local 8-bit text.
void TestBuiltinContent::textTemplates()
{
    QFETCH(QString, file);
    QFETCH(bool, rich);
    QFETCH(QString, text);

    const QByteArray bytes = readResource(QStringLiteral(":/Templates/") + file);
    // codecForHtml takes the charset it finds in the bytes and falls back to a default otherwise.
    // The rich branch then insists that UTF-8 was the codec chosen.
    const QString decoded = Qt::codecForHtml(bytes)->toUnicode(bytes);
    // The expected flag makes sure a .txt file is not taken for HTML and that each .html file is.
    QCOMPARE(Qt::mightBeRichText(decoded), rich);
    if (rich) {
        QCOMPARE(Qt::codecForHtml(bytes)->name(), QByteArray("UTF-8"));
        QTextDocument document;
        document.setHtml(decoded);
        // contains() is used because the rendered document holds more than the phrase. On failure
        // the whole plain text is printed.
        QVERIFY2(document.toPlainText().contains(text), qPrintable(document.toPlainText()));
    } else {
        // The whole file must equal the text, so a line end left at the end fails.
        QCOMPARE(QString::fromLocal8Bit(bytes), text);
    }
}

void TestBuiltinContent::levelSystems_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("usedLevels");
    QTest::addColumn<QStringList>("levelNames");

    // An empty name list means only the count and the form are checked. Fuenf_Koerper also checks
    // its five names in order.
    QTest::newRow("Elemente") << "Elemente.json" << 5 << QStringList();
    QTest::newRow("9-Ebenen-Coaching") << "9-Ebenen-Coaching.json" << 9 << QStringList();
    QTest::newRow("Yin_Yang") << "Yin_Yang.json" << 2 << QStringList();
    QTest::newRow("Planetenkraefte") << "Planetenkraefte.json" << 7 << QStringList();
    QTest::newRow("Fuenf_Koerper") << "Fuenf_Koerper.json" << 5
                                   << QStringList{"Physischer Körper", "Energie Körper", "Mentaler Körper",
                                                  "Intuitiver Körper", "Geist"};
    QTest::newRow("Acht_Lebensbereiche") << "Acht_Lebensbereiche.json" << 8 << QStringList();
    QTest::newRow("Sieben_Energiezentren") << "Sieben_Energiezentren.json" << 7 << QStringList();
}

void TestBuiltinContent::levelSystems()
{
    QFETCH(QString, file);
    QFETCH(int, usedLevels);
    QFETCH(QStringList, levelNames);

    const QByteArray bytes = readResource(QStringLiteral(":/Ebenen/") + file);
    QJsonParseError error;
    const QJsonObject system = parseObject(bytes, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    // Exactly the twelve level slots plus name and description, written the way the
    // level editor writes them, so a first save changes nothing.
    QStringList keys{"beschreibung", "name"};
    // The keys become "0" to "11" plus the two text keys. Sorting them as strings gives "0", "1",
    // "10", "11", "2", and so on, which is the order QJsonObject::keys returns.
    for (int i = 0; i < 12; ++i)
        keys << QString::number(i);
    keys.sort();
    QCOMPARE(system.keys(), keys);
    // A byte-for-byte match with Qt's indented output, so indentation, key order and line ends
    // must all match.
    QCOMPARE(bytes, QJsonDocument(system).toJson(QJsonDocument::Indented));
    QVERIFY(system.value("name").isString() && !system.value("name").toString().isEmpty());
    QVERIFY(system.value("beschreibung").isString());

    // Only lowercase hex passes: "#a1b2c3" matches, while "#A1B2C3" and "#abc" do not.
    const QRegularExpression colour(QStringLiteral("^#[0-9a-f]{6}$"));
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        const QJsonObject level = system.value(QString::number(i)).toObject();
        QCOMPARE(level.keys(), (QStringList{"colorEbene", "nameEbene"}));
        const QString name = level.value("nameEbene").toString();
        const QString colorText = level.value("colorEbene").toString();
        // The first usedLevels slots are filled and the rest hold an empty name and "Color". For
        // example, Yin_Yang fills slots 0 and 1 and leaves slots 2 to 11 empty.
        if (i < usedLevels) {
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(colour.match(colorText).hasMatch(), qPrintable(colorText));
            names << name;
        } else {
            QCOMPARE(name, QString());
            QCOMPARE(colorText, QStringLiteral("Color"));
        }
    }
    // removeDuplicates returns how many entries it dropped, so zero means every used name is
    // distinct. It also leaves the list unchanged for the comparison that follows.
    QCOMPARE(names.removeDuplicates(), 0);
    if (!levelNames.isEmpty())
        QCOMPARE(names, levelNames);
}

void TestBuiltinContent::sendTemplates()
{
    const QByteArray bytes = readResource(QStringLiteral(":/Templates/Templates_Sendetexte.json"));
    QJsonParseError error;
    const QJsonObject shipped = parseObject(bytes, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    const QJsonObject expected = expectedSendTemplates();
    // Guards against a duplicate name in the two arrays, which would shrink the object below 30 +
    // 5.
    QCOMPARE(expected.size(), 35);
    // Keys are compared first, so a missing or extra template fails before any text is compared.
    QCOMPARE(shipped.keys(), expected.keys());
    for (const QString& name : expected.keys())
        QCOMPARE(shipped.value(name).toString(), expected.value(name).toString());
    // The composer rewrites the file in this form; the shipped file is already in it.
    QCOMPARE(bytes, QJsonDocument(expected).toJson(QJsonDocument::Indented));
}

void TestBuiltinContent::sqliteTemplates_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns"); // name and declared type
    QTest::addColumn<int>("rows");

    QTest::newRow("textblocks") << ":/Templates/textblocks.db" << "textblocks" << QStringList{"column1 STRING"} << 3;
    QTest::newRow("clients") << ":/Clients_Database.db" << "Klienten"
                             << QStringList{"Nummer INTEGER", "Anrede TEXT", "Vorname TEXT", "Nachname TEXT",
                                            "Geburtsdatum TEXT", "Strasse TEXT", "Postleitzahl TEXT",
                                            "Wohnort TEXT", "Bemerkung 1 TEXT", "Bemerkung 2 TEXT"}
                             << 3;
}

// The readers work on the first table the file lists, so it must be the only one;
// every sample cell is filled.
void TestBuiltinContent::sqliteTemplates()
{
    QFETCH(QString, resource);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);

    QVERIFY(m_tempDir.isValid());
    const QString path = m_tempDir.filePath(QFileInfo(resource).fileName());
    // The SQLite driver opens a path on disk, so the resource is copied out first. The copy is
    // then made readable and writable for its owner.
    QVERIFY(QFile::copy(resource, path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Each data row opens its own named connection so the rows do not clash. The block below ends
    // the handle's life before removeDatabase runs.
    const QString connection = QStringLiteral("builtin_") + table;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The readers use the first table the file lists, so it must be the only one.
        QCOMPARE(db.tables(), QStringList{table});

        QStringList found;
        QSqlQuery info(db);
        // The table name is put in double quotes.
        QVERIFY(info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)));
        while (info.next())
            found << info.value(1).toString() + QLatin1Char(' ') + info.value(2).toString();
        QCOMPARE(found, columns);

        QSqlQuery select(db);
        QVERIFY(select.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)));
        int count = 0;
        while (select.next()) {
            ++count;
            // Every column of every row is checked. Trimming makes a cell of only blanks count as
            // empty.
            for (int c = 0; c < columns.size(); ++c)
                QVERIFY2(!select.value(c).toString().trimmed().isEmpty(),
                         qPrintable(QStringLiteral("row %1, %2").arg(count).arg(columns.at(c))));
        }
        QCOMPARE(count, rows);
    }
    QSqlDatabase::removeDatabase(connection);
}

// The register numbers new clients after the last row and adds the anonymous client
// itself, so the samples are numbered 1 to 3 and none of them is that client.
void TestBuiltinContent::clientSamples()
{
    QVERIFY(m_tempDir.isValid());
    const QString path = m_tempDir.filePath(QStringLiteral("clients_samples.db"));
    QVERIFY(QFile::copy(QStringLiteral(":/Clients_Database.db"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString connection = QStringLiteral("builtin_samples");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // typeof gives the storage class SQLite actually used for each value, whatever the
        // declared column type.
        QVERIFY(query.exec(QStringLiteral(
            "SELECT Nummer, typeof(Postleitzahl), Vorname, Nachname, Geburtsdatum FROM Klienten")));
        int expectedNumber = 0;
        while (query.next()) {
            // The pre-increment demands the numbers 1, 2, 3 in row order, with no gap and no
            // repeat.
            QCOMPARE(query.value(0).toInt(), ++expectedNumber);
            QCOMPARE(query.value(1).toString(), QStringLiteral("text"));
            // The case-insensitive check rejects a first name beginning with "Scan" in any
            // spelling, such as "scan" or "SCAN".
            QVERIFY(!query.value(2).toString().startsWith(QStringLiteral("Scan"), Qt::CaseInsensitive));
            QVERIFY(query.value(3).toString() != QStringLiteral("Anonym"));
            // Birth dates must parse as dd.MM.yyyy: "05.03.1970" passes, while "1970-03-05" fails.
            QVERIFY2(QDate::fromString(query.value(4).toString(), QStringLiteral("dd.MM.yyyy")).isValid(),
                     qPrintable(query.value(4).toString()));
        }
        // Exactly three rows. This also catches an empty table, where the loop never runs and the
        // count stays at 0.
        QCOMPARE(expectedNumber, 3);
    }
    QSqlDatabase::removeDatabase(connection);
}

KELV_TEST_MAIN(TestBuiltinContent)
#include "tst_builtincontent.moc"
