/*
 * Runs the kelv_prodatabase tool from the build tree on folders of .txt sources and checks what it
 * produces. Its outputs are SQLite .pro databases with a profiDatenbanken.qrc listing them, errors
 * in "file:line:" form for bad sources, and the built-in databases in this test's resources.
 * runTool reduces a tool run to an exit code and its standard error text, and readQrc turns the
 * generated resource list into alias-to-file pairs. The last two tests copy built-in databases out
 * of the resources and read them through RateDatabase and, when installed, the sqlite3 shell.
 */
#include "testenvironment.h"

#include "databases/ratedatabase.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The tool's location is fixed at compile time from KELV_BINARY_DIR.
const QString toolPath = QStringLiteral(KELV_BINARY_DIR "/tools/prodatabase/kelv_prodatabase");

// A 64 by 32 picture filled red, used as the source picture.
const char* pictureSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" viewBox=\"0 0 64 32\">"
                         "<rect width=\"64\" height=\"32\" fill=\"#ff0000\"/></svg>\n";

// Parent folders are created first, so sources can go into a "pictures" subfolder of a folder that
// does not exist yet.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A run that did not start, crashed or did not end has the exit code -1 and says why.
struct ToolRun
{
    int exitCode = -1;
    // The tool's standard error on a finished run, or runTool's own reason when it did not finish.
    QString errors;
};

// The tool gets the source folder and the output folder as its two arguments.
ToolRun runTool(const QString& sourceDir, const QString& outputDir)
{
    QProcess process;
    process.start(toolPath, {sourceDir, outputDir});
    if (!KelvTest::waitForFinished(process)) {
        // A run that did not finish is killed and waited for again, so the QProcess is not
        // destroyed while the tool still runs.
        process.kill();
        KelvTest::waitForFinished(process);
        return {-1, QStringLiteral("the tool did not finish: %1").arg(process.errorString())};
    }
    // A crashed run counts as -1 because QProcess's exit code only has meaning for a normal exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// alias -> file of the generated resource collection
QMap<QString, QString> readQrc(const QString& path, QString* prefix)
{
    QMap<QString, QString> files;
    QFile file(path);
    // An unreadable file gives an empty map and leaves the caller's prefix as it was.
    if (!file.open(QIODevice::ReadOnly))
        return files;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // readNextStartElement returns false on end elements and text, so the loop just moves on
        // until the document ends.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("qresource"))
            *prefix = xml.attributes().value(QStringLiteral("prefix")).toString();
        if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QStringLiteral("alias")).toString();
            files.insert(alias, xml.readElementText());
        }
    }
    return files;
}

QList<QVariantList> rows(const QString& path, const QString& sql)
{
    return KelvTest::queryRows(path, sql);
}

} // namespace

class TestProDatabaseTool : public QObject
{
    Q_OBJECT

private slots:
    void writesDatabasesAndTheirResourceList();
    void rejectsBadSources_data();
    void rejectsBadSources();
    void builtInDatabasesAreInTheResources_data();
    void builtInDatabasesAreInTheResources();
    void builtInDatabaseOpensInTheSqliteShell();
};

void TestProDatabaseTool::writesDatabasesAndTheirResourceList()
{
    QTemporaryDir dir;
    const QString sources = dir.filePath(QStringLiteral("src"));
    const QString output = dir.filePath(QStringLiteral("out"));
    const QString name = QStringLiteral("Grüne Wiese & \"Co\"");
    writeFile(sources + QLatin1Char('/') + name + QStringLiteral(".txt"),
              "# comment\n"
              "table: Wiese\n"
              "name: Wiese\n"
              "description: Zeile eins\\nZeile zwei mit \\\\ Rückstrich\n"
              "sendtext:\n"
              "source: Quelle\r\n"
              "link: https://example.org\n"
              "picture: bild.svg\n"
              "\n"
              "== Klee\n"
              "description: dreiblättrig\n"
              "picture: bild.svg\n"
              "==   Löwenzahn  \n"
              "sendtext: gelb\n");
    writeFile(sources + QStringLiteral("/pictures/bild.svg"), pictureSvg);
    writeFile(sources + QStringLiteral("/Zweite.txt"), "name: Zweite\n== Eintrag\n");
    // Only .txt files are sources, so this file yields no database.
    writeFile(sources + QStringLiteral("/notes.md"), "not a source\n");

    const ToolRun run = runTool(sources, output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QString prefix;
    const QMap<QString, QString> files = readQrc(output + QStringLiteral("/profiDatenbanken.qrc"), &prefix);
    QCOMPARE(prefix, QStringLiteral("/profiDatenbankenFiles"));
    // Aliases keep the source names with ".pro", so the non-ASCII, ampersand and quote name
    // survives in the resource path.
    QCOMPARE(files.keys(), (QStringList{name + QStringLiteral(".pro"), QStringLiteral("Zweite.pro")}));
    // The file on disk has an ASCII name, so the resource compiler finds it in any locale.
    const QString diskName = files.value(name + QStringLiteral(".pro"));
    for (const QChar c : diskName)
        QVERIFY2(c.unicode() < 128 && c != QLatin1Char('"') && c != QLatin1Char('&'), qPrintable(diskName));
    const QString database = output + QLatin1Char('/') + diskName;
    QVERIFY(QFileInfo::exists(database));

    // Indices 0 to 7 are the stored columns; index 8 is typeof(column3) and index 9 is
    // typeof(filename).
    const QList<QVariantList> table =
        rows(database, QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, filename, bilder, "
                                      "typeof(column3), typeof(filename) FROM Wiese"));
    QCOMPARE(table.size(), 3);
    QCOMPARE(table.at(0).at(0).toInt(), 1);
    QCOMPARE(table.at(0).at(1).toString(), QStringLiteral("Wiese"));
    QCOMPARE(table.at(0).at(2).toString(), QStringLiteral("Zeile eins\nZeile zwei mit \\ Rückstrich"));
    // The header's empty "sendtext:" is stored as empty text, not NULL.
    QCOMPARE(table.at(0).at(8).toString(), QStringLiteral("text"));
    QCOMPARE(table.at(0).at(4).toString(), QStringLiteral("Quelle"));
    QCOMPARE(table.at(0).at(5).toString(), QStringLiteral("https://example.org"));
    // An SVG picture is stored as a PNG under the same base name.
    QCOMPARE(table.at(0).at(6).toString(), QStringLiteral("bild.png"));
    // The 64 by 32 picture is scaled to fit a 256 by 256 square, giving 256 by 128 centred in rows
    // 64 to 191. That leaves (128, 128) red and (128, 10) transparent.
    const QImage picture = QImage::fromData(table.at(0).at(7).toByteArray(), "PNG");
    QCOMPARE(picture.size(), QSize(256, 256));
    QCOMPARE(picture.pixelColor(128, 128), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(128, 10).alpha(), 0);

    QCOMPARE(table.at(1).at(0).toInt(), 2);
    QCOMPARE(table.at(1).at(1).toString(), QStringLiteral("Klee"));
    QCOMPARE(table.at(1).at(6).toString(), QStringLiteral("bild.png"));
    QCOMPARE(table.at(2).at(0).toInt(), 3);
    QCOMPARE(table.at(2).at(1).toString(), QStringLiteral("Löwenzahn"));
    QCOMPARE(table.at(2).at(2).toString(), QString());
    QCOMPARE(table.at(2).at(3).toString(), QStringLiteral("gelb"));
    // An entry without a picture line has NULL in filename.
    QCOMPARE(table.at(2).at(9).toString(), QStringLiteral("null"));

    // A removed source takes its database with it.
    QVERIFY(QFile::remove(sources + QStringLiteral("/Zweite.txt")));
    // A second run into the same output removes the database of the deleted source and lists only
    // one file.
    QCOMPARE(runTool(sources, output).exitCode, 0);
    QVERIFY(!QFileInfo::exists(output + QStringLiteral("/Zweite.pro")));
    QCOMPARE(readQrc(output + QStringLiteral("/profiDatenbanken.qrc"), &prefix).size(), 1);
}

void TestProDatabaseTool::rejectsBadSources_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("where");

    QTest::newRow("unknown key") << QByteArray("name: A\ncolour: rot\n") << ":2:";
    QTest::newRow("table in an entry") << QByteArray("name: A\n== E\ntable: x\n") << ":3:";
    QTest::newRow("key twice") << QByteArray("== E\ndescription: a\ndescription: b\n") << ":3:";
    QTest::newRow("unknown escape") << QByteArray("== E\ndescription: C:\\temp\n") << ":2:";
    QTest::newRow("entry without name") << QByteArray("name: A\n\n==   \n") << ":3:";
    QTest::newRow("continued value") << QByteArray("== E\ndescription: a\n  weiter\n") << ":3:";
    QTest::newRow("reserved table name") << QByteArray("table: sqlite_master\n") << ":1:";
    QTest::newRow("picture outside its folder") << QByteArray("== E\npicture: ../geheim.svg\n") << ":2:";
    QTest::newRow("missing picture") << QByteArray("== E\n\npicture: fehlt.svg\n") << ":3:";
    QTest::newRow("not UTF-8") << QByteArray("name: Gr\xfcn\n") << ":1:";
}

void TestProDatabaseTool::rejectsBadSources()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, where);

    QTemporaryDir dir;
    const QString sources = dir.filePath(QStringLiteral("src"));
    const QString output = dir.filePath(QStringLiteral("out"));
    writeFile(sources + QStringLiteral("/Fehler.txt"), content);

    const ToolRun run = runTool(sources, output);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errors.contains(QStringLiteral("Fehler.txt") + where), qPrintable(run.errors));
    // A failing source stops the run before any resource list is written.
    QVERIFY(!QFileInfo::exists(output + QStringLiteral("/profiDatenbanken.qrc")));
}

// Each built-in database with its admin name, entry count and first entry.
void TestProDatabaseTool::builtInDatabasesAreInTheResources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("adminName");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<QString>("firstEntry");

    QTest::newRow("Farben") << "Farben.pro" << "Farben" << 9 << "Rot";
    QTest::newRow("Chakren") << "Chakren.pro" << "Chakren" << 7 << "Wurzelchakra (Muladhara)";
    QTest::newRow("Planeten") << "Astrologie_Planeten.pro" << "Astrologie Planeten" << 10 << "Sonne";
}

void TestProDatabaseTool::builtInDatabasesAreInTheResources()
{
    QFETCH(QString, file);
    QFETCH(QString, adminName);
    QFETCH(int, entryCount);
    QFETCH(QString, firstEntry);

    QTemporaryDir dir;
    const QString copy = dir.filePath(file);
    // Resource files copy out read-only, so owner write permission is added before the copy is
    // opened.
    QVERIFY(QFile::copy(QStringLiteral(":/profiDatenbankenFiles/") + file, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QVERIFY(RateDatabase::open(copy, RateDatabase::Access::ReadOnly));
    // The database must open with main as its entries table and the same eight columns
    // NumberDatabase writes.
    QCOMPARE(RateDatabase::entriesTable(), QStringLiteral("main"));
    QCOMPARE(RateDatabase::columnNames(QSqlDatabase::database(), QStringLiteral("main")),
             (QStringList{QStringLiteral("ID"), QStringLiteral("column1"), QStringLiteral("column2"),
                          QStringLiteral("column3"), QStringLiteral("column4"), QStringLiteral("column5"),
                          QStringLiteral("filename"), QStringLiteral("bilder")}));
    RateDatabase::close();

    // The admin row is ID 1 and carries the database name plus non-empty values in column2 and
    // column3.
    const QList<QVariantList> admin = rows(copy, QStringLiteral("SELECT ID, column1, column2, column3 FROM main LIMIT 1"));
    QCOMPARE(admin.first().at(0).toInt(), 1);
    QCOMPARE(admin.first().at(1).toString(), adminName);
    QVERIFY(!admin.first().at(2).toString().isEmpty());
    QVERIFY(!admin.first().at(3).toString().isEmpty());
    QPixmap groupPicture;
    QVERIFY(RateDatabase::readGroupPicture(copy, &groupPicture));
    QVERIFY(!groupPicture.isNull());

    // readEntries leaves out the admin row, so entryCount counts only entries, and every entry
    // must have a description and a send text.
    const QList<DatenbankForm> entries =
        RateDatabase::readEntries(copy, 0, file, RateDatabase::Fallbacks::PictureOnly);
    QCOMPARE(entries.size(), entryCount);
    QCOMPARE(entries.first().text, firstEntry);
    for (const DatenbankForm& entry : entries) {
        QVERIFY2(!entry.beschreibung.isEmpty(), qPrintable(entry.text));
        QVERIFY2(!entry.sendeText.isEmpty(), qPrintable(entry.text));
    }
}

void TestProDatabaseTool::builtInDatabaseOpensInTheSqliteShell()
{
    // The test is skipped rather than failed when no sqlite3 shell is on the search path.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        QSKIP("the sqlite3 shell is not installed");
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Farben.pro"));
    QVERIFY(QFile::copy(QStringLiteral(":/profiDatenbankenFiles/Farben.pro"), copy));

    QProcess process;
    process.start(shell, {QStringLiteral("-readonly"), copy,
                          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"
                                         "SELECT group_concat(name, ',') FROM pragma_table_info('main');"
                                         "SELECT ID, column1, filename FROM main WHERE ID = 1;")});
    QVERIFY(KelvTest::waitForFinished(process));
    QCOMPARE(process.exitCode(), 0);
    // The shell's list mode separates values with "|". sqlite_sequence appears because SQLite
    // creates it for AUTOINCREMENT tables, and the admin row's picture is named farben.png.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("main\nsqlite_sequence\nID,column1,column2,column3,column4,column5,filename,bilder\n"
                            "1|Farben|farben.png\n"));
}

KELV_TEST_MAIN(TestProDatabaseTool)
#include "tst_prodatabasetool.moc"
