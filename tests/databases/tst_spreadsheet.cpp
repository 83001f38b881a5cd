#include "testenvironment.h"

#include "app/datafolder.h"
#include "databases/editor.h"
#include "databases/editorpictures.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheet.h"
#include "databases/spreadsheettransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

QString folder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

QString pathOf(const QString& name)
{
    return folder() + QLatin1Char('/') + name;
}

QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray zipEntry(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A reader of its own, independent of the program's: the sheet names of the
// workbook and the cells of its first worksheet (shared and inline strings).
struct ReadBack
{
    QStringList sheets;
    QMap<QString, QString> cells;
};

ReadBack readWithQuaZip(const QString& fileName)
{
    ReadBack result;
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip))
        return result;
    QXmlStreamReader book(zipEntry(zip, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
            result.sheets << book.attributes().value(QLatin1String("name")).toString();
    }
    QStringList shared;
    QXmlStreamReader strings(zipEntry(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared << QString();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared.last() += strings.readElementText();
    }
    QXmlStreamReader sheet(zipEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString cell;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            cell = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            result.cells.insert(cell, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        } else if (sheet.name() == QLatin1String("t")) {
            result.cells[cell] += sheet.readElementText();
        }
    }
    return result;
}

// A workbook as another spreadsheet program might write it, one part per entry.
void writeZip(const QString& fileName, const QMap<QString, QByteArray>& parts)
{
    QuaZip zip(fileName);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (auto it = parts.constBegin(); it != parts.constEnd(); ++it) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key())));
        file.write(it.value());
        file.close();
    }
    zip.close();
}

// The rows of a database in the order its table returns them.
QList<QVariantList> tableRows(const QString& path, const QString& columns)
{
    QString table;
    if (RateDatabase::open(path, RateDatabase::Access::ReadOnly))
        table = RateDatabase::entriesTable();
    RateDatabase::close();
    return KelvTest::queryRows(path, QStringLiteral("SELECT %1 FROM %2").arg(columns, RateDatabase::quotedIdentifier(table)));
}

QStringList listTexts(Editor& editor)
{
    QStringList texts;
    auto* list = editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void click(Editor& editor, const char* button)
{
    editor.findChild<QPushButton*>(QLatin1String(button))->click();
}

void openInEditor(Editor& editor, const QString& name)
{
    auto* list = editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    editor.itemClicked(items.first());
}

QList<QStringList> repeated(int count, const QStringList& row)
{
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows << row;
    return rows;
}

ProgressCallback abortAfter(int steps)
{
    auto calls = std::make_shared<int>(0);
    return [calls, steps](int, int) { return ++*calls <= steps; };
}

RateRow textRow(const QString& text)
{
    RateRow row;
    row.column1 = text;
    return row;
}

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void cellReferences_data();
    void cellReferences();
    void writtenWorkbookIsReadByAnotherReader();
    void readsWorkbookOfAnotherProgram();
    void refusesWhatIsNoWorkbook();
    void savingToAMissingFolderFails();

    void exportAndImportOfBuiltInDatabase();
    void exportOfDatabaseWithoutEntries();
    void exportAbortSavesNothing();
    void importRowsLayout();
    void importBaseName_data();
    void importBaseName();
    void importAbortKeepsTheOldFile();
    void importThatCannotReplaceKeepsTheOldFile();
    void importThatFailsIsNotReportedAsSuccess();
    void importAnsweredNoChangesNothing();

private:
    QTemporaryDir scratch;
};

void TestSpreadsheet::init()
{
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(folder()));
    MessageBox::clearShown();
    FileDialog::clearShown();
    Editor::currentDatabaseName.clear();
}

void TestSpreadsheet::cellReferences_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("A1") << "A1" << 0 << 0;
    QTest::newRow("G12") << "G12" << 11 << 6;
    QTest::newRow("Z9") << "Z9" << 8 << 25;
    QTest::newRow("AA10") << "AA10" << 9 << 26;
    QTest::newRow("lower case") << "ab3" << 2 << 27;
    QTest::newRow("absolute") << "$B$2" << 1 << 1;
    QTest::newRow("last cell") << "XFD1048576" << 1048575 << 16383;
    QTest::newRow("row 0") << "A0" << -1 << -1;
    QTest::newRow("no row") << "B" << -1 << -1;
    QTest::newRow("no column") << "12" << -1 << -1;
    QTest::newRow("reversed") << "1A" << -1 << -1;
    QTest::newRow("past the last column") << "XFE1" << -1 << -1;
    QTest::newRow("past the last row") << "A1048577" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TestSpreadsheet::cellReferences()
{
    QFETCH(QString, cell);
    QFETCH(int, row);
    QFETCH(int, column);

    int r = -1;
    int c = -1;
    QCOMPARE(Spreadsheet::parseCell(cell, &r, &c), row >= 0);
    if (row >= 0) {
        QCOMPARE(r, row);
        QCOMPARE(c, column);
    }
    Spreadsheet book;
    QCOMPARE(book.write(cell, QStringLiteral("x")), row >= 0);
}

void TestSpreadsheet::writtenWorkbookIsReadByAnotherReader()
{
    const QMap<QString, QString> cells = {
        {"A1", "Arnika"},
        {"B1", "Prellungen & \"Blutergüsse\" <äußerlich>"},
        {"C1", " Leerzeichen vorn und hinten "},
        {"A2", "zwei\nZeilen"},
        {"B2", "12"},
        {"G3", "O'Brien"},
        {"AB40", QString(5000, QLatin1Char('x'))},
    };
    Spreadsheet book;
    QVERIFY(book.addSheet(QStringLiteral("Tabelle1")));
    QVERIFY(!book.addSheet(QStringLiteral("tabelle1")));
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        QVERIFY(book.write(it.key(), it.value()));
    QVERIFY(book.write(QStringLiteral("D4"), QStringLiteral("Steuer\x01zeichen")));
    QCOMPARE(book.read(QStringLiteral("A1")).toString(), QStringLiteral("Arnika"));
    QVERIFY(!book.read(QStringLiteral("A5")).isValid());

    const QString file = scratch.filePath(QStringLiteral("geschrieben.xlsx"));
    QVERIFY2(book.saveAs(file), qPrintable(book.errorString()));

    const ReadBack other = readWithQuaZip(file);
    QCOMPARE(other.sheets, QStringList{"Tabelle1"});
    QMap<QString, QString> plain = other.cells;
    plain.remove(QStringLiteral("D4"));
    QCOMPARE(plain, cells);

    const Spreadsheet again(file);
    QVERIFY(again.isLoaded());
    QCOMPARE(again.sheetNames(), QStringList{"Tabelle1"});
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        QCOMPARE(again.read(it.key()).toString(), it.value());
    QCOMPARE(again.read(QStringLiteral("D4")).toString(), QStringLiteral("Steuer\x01zeichen"));
    QVERIFY(!again.read(QStringLiteral("A3")).isValid());
}

void TestSpreadsheet::readsWorkbookOfAnotherProgram()
{
    const QString file = scratch.filePath(QStringLiteral("fremd.xlsx"));
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
        "<sheet name=\"Erste\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Zweite\" sheetId=\"2\" r:id=\"rId2\"/>"
        "</sheets></workbook>";
    const QByteArray relations =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/a.xml\" Type=\"ws\"/>"
        "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/b.xml\" Type=\"ws\"/></Relationships>";
    const QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>erste</t></si>"
                              "<si><r><t>Ro</t></r><r><rPr><b/></rPr><t>se</t></r><rPh><t>ignored</t></rPh></si>"
                              "</sst>";
    const QByteArray first = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                             "</sheetData></worksheet>";
    const QByteArray second =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><v>3.5</v></c><c r=\"C1\" t=\"b\"><v>1</v></c>"
        "<c r=\"D1\" s=\"2\"/><c r=\"E1\" t=\"inlineStr\"><is><t>inline</t></is></c></row>"
        "<row r=\"3\"><c t=\"str\"><f>A1</f><v>Formel</v></c><c><v>7</v></c>"
        "<c r=\"F3\" t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>a_x0009_b</t></is></c></row>"
        "</sheetData></worksheet>";
    writeZip(file, {{"xl/workbook.xml", workbook},
                    {"xl/_rels/workbook.xml.rels", relations},
                    {"xl/sharedStrings.xml", shared},
                    {"xl/worksheets/a.xml", first},
                    {"xl/worksheets/b.xml", second}});

    const Spreadsheet book(file);
    QVERIFY2(book.isLoaded(), qPrintable(book.errorString()));
    QCOMPARE(book.sheetNames(), (QStringList{"Erste", "Zweite"}));
    // The active worksheet is read.
    const QMap<QString, QVariant> expected = {
        {"A1", "Rose"},   {"B1", "3.5"},      {"C1", "TRUE"},  {"D1", QVariant()}, {"E1", "inline"},
        {"A3", "Formel"}, {"B3", "7"},        {"F3", "erste"}, {"G3", "a\tb"},     {"A2", QVariant()},
    };
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(book.read(it.key()), it.value());
}

void TestSpreadsheet::refusesWhatIsNoWorkbook()
{
    const QString text = scratch.filePath(QStringLiteral("text.xlsx"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Arbeitsmappe");
    }
    const QString emptyZip = scratch.filePath(QStringLiteral("leer.xlsx"));
    writeZip(emptyZip, {{"readme.txt", "nichts"}});
    for (const QString& file : {text, emptyZip, scratch.filePath(QStringLiteral("fehlt.xlsx"))}) {
        const Spreadsheet book(file);
        QVERIFY(!book.isLoaded());
        QVERIFY(!book.errorString().isEmpty());
        QVERIFY(!book.read(QStringLiteral("A1")).isValid());
    }
}

void TestSpreadsheet::savingToAMissingFolderFails()
{
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    book.write(QStringLiteral("A1"), QStringLiteral("x"));
    const QString file = scratch.filePath(QStringLiteral("fehlt/mappe.xlsx"));
    QVERIFY(!book.saveAs(file));
    QVERIFY(!book.errorString().isEmpty());
    QVERIFY(!QFileInfo::exists(file));
}

void TestSpreadsheet::exportAndImportOfBuiltInDatabase()
{
    const QString name = QStringLiteral("Heilpflanzen.pro");
    QVERIFY(QFile::copy(QStringLiteral(":/profiDatenbankenFiles/") + name, pathOf(name)));
    QFile::setPermissions(pathOf(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Editor editor;
    openInEditor(editor, name);
    // Two entries get pictures, so the picture columns carry something.
    const QList<QVariantList> before = tableRows(pathOf(name), QStringLiteral("ID"));
    QVERIFY(before.size() > 3);
    QVERIFY(EditorPictures::store(pathOf(name), before.at(1).at(0).toInt(), QStringLiteral("arnika.png"),
                                  KelvTest::pngBytes(Qt::yellow, 12)));
    QVERIFY(EditorPictures::store(pathOf(name), before.at(3).at(0).toInt(), QStringLiteral("Kamera"),
                                  KelvTest::pngBytes(Qt::blue, 12)));
    openInEditor(editor, name);

    const QString workbook = scratch.filePath(QStringLiteral("Heilpflanzen_Export.xlsx"));
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelExport");
    QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Save XLSX file"));
    QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("*.xlsx"));
    QCOMPARE(shownTexts(), QStringList{"Export successful."});

    // Entries 1 to n in worksheet rows 1 to n, ID and the six texts in A to G.
    const QList<QVariantList> entries =
        tableRows(pathOf(name), QStringLiteral("ID, column1, column2, column3, column4, column5, filename")).mid(1);
    const ReadBack other = readWithQuaZip(workbook);
    QCOMPARE(other.sheets, QStringList{"Tabelle1"});
    QMap<QString, QString> expected;
    for (int i = 0; i < entries.size(); ++i) {
        for (int column = 0; column < 7; ++column) {
            const QString text = entries.at(i).at(column).toString();
            if (!text.isEmpty())
                expected.insert(QChar(QLatin1Char('A').unicode() + column) + QString::number(i + 1), text);
        }
    }
    QCOMPARE(other.cells, expected);
    QCOMPARE(other.cells.value(QStringLiteral("G1")), QStringLiteral("arnika.png"));
    QCOMPARE(other.cells.value(QStringLiteral("G3")), QStringLiteral("Kamera"));

    // The import reads A to G into column1 to column5, filename and bilder.
    MessageBox::clearShown();
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelImport");
    QCOMPARE(FileDialog::shown().last().caption, QStringLiteral("Open XLSX file"));
    QCOMPARE(shownTexts(), QStringList{"Import successful."});
    const QString imported = QStringLiteral("Heilpflanzen_Export.pro");
    QVERIFY(listTexts(editor).contains(imported));
    QCOMPARE(Editor::currentDatabaseName, imported);
    QCOMPARE(KelvTest::queryRows(pathOf(imported),
                                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                "'sqlite_%'")),
             QList<QVariantList>{{"main"}});
    const QList<QVariantList> result = KelvTest::queryRows(
        pathOf(imported),
        QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, filename, bilder FROM main ORDER BY ID"));
    QCOMPARE(result.size(), entries.size() + 1);
    QCOMPARE(result.first(), (QVariantList{1, "DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle",
                                           "DB_Externer_Link", "DB_Bild_DateiName", "DB_Bild"}));
    for (int i = 0; i < entries.size(); ++i) {
        QVariantList wanted{i + 2};
        for (int column = 0; column < 7; ++column)
            wanted << entries.at(i).at(column).toString();
        QVariantList got = result.at(i + 1);
        for (int column = 1; column < 8; ++column)
            got[column] = got.at(column).toString();
        QCOMPARE(got, wanted);
    }
    QCOMPARE(result.at(1).at(7).toString(), QStringLiteral("arnika.png"));
}

void TestSpreadsheet::exportOfDatabaseWithoutEntries()
{
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Leer.pro"))));
    Editor editor;
    openInEditor(editor, QStringLiteral("Leer.pro"));
    const QString workbook = scratch.filePath(QStringLiteral("leer_export.xlsx"));
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelExport");
    QCOMPARE(shownTexts(), QStringList{"Export successful."});
    const ReadBack other = readWithQuaZip(workbook);
    QCOMPARE(other.sheets, QStringList{"Tabelle1"});
    QVERIFY(other.cells.isEmpty());

    // A cancelled file dialog ends the export without a message.
    MessageBox::clearShown();
    click(editor, "pushButton_excelExport");
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSpreadsheet::exportAbortSavesNothing()
{
    const QString file = scratch.filePath(QStringLiteral("abbruch.xlsx"));
    const QList<QStringList> rows = repeated(20, {"1", "a", "b", "c", "d", "e", "f"});
    QCOMPARE(SpreadsheetTransfer::exportRows(rows, file, abortAfter(5)), SpreadsheetTransfer::Result::Aborted);
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(SpreadsheetTransfer::exportRows(rows, file, abortAfter(100)), SpreadsheetTransfer::Result::Done);
    QCOMPARE(readWithQuaZip(file).cells.size(), 140);
}

void TestSpreadsheet::importRowsLayout()
{
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    // Row 1 is absent; rows 2 and 4 have data; absent rows 3 and 5 to 12 make nine, so
    // row 13 is still read; the tenth absent row, 14, ends the import before row 15.
    book.write(QStringLiteral("A2"), QStringLiteral("O'Brien"));
    book.write(QStringLiteral("G2"), QStringLiteral("bild"));
    book.write(QStringLiteral("C4"), QStringLiteral("drei"));
    book.write(QStringLiteral("B13"), QStringLiteral("dreizehn"));
    book.write(QStringLiteral("A15"), QStringLiteral("zu spät"));
    const QList<QStringList> rows = SpreadsheetTransfer::importRows(book);
    const QList<QStringList> expected = {
        {"", "", "", "", "", "", ""},
        {"O'Brien", "", "", "", "", "", "bild"},
        {"", "", "drei", "", "", "", ""},
        {"", "dreizehn", "", "", "", "", ""},
    };
    QCOMPARE(rows, expected);

    const QString target = pathOf(QStringLiteral("Layout.pro"));
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase(rows, target), SpreadsheetTransfer::Result::Done);
    QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT column1, bilder FROM main WHERE ID = 3")),
             (QList<QVariantList>{{"O'Brien", "bild"}}));
    QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT COUNT(*) FROM main")), QList<QVariantList>{{5}});
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".import")));

    // An empty workbook still gives the admin row and one empty entry.
    Spreadsheet empty;
    empty.addSheet(QStringLiteral("Tabelle1"));
    QCOMPARE(SpreadsheetTransfer::importRows(empty), (QList<QStringList>{{"", "", "", "", "", "", ""}}));
}

void TestSpreadsheet::importBaseName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");

    QTest::newRow("plain") << "/daten/Kräuter.xlsx" << "Kräuter";
    QTest::newRow("several dots") << "/daten/report.2024.xlsx" << "report";
    QTest::newRow("dot in the folder") << "/da.ten/liste.xlsx" << "liste";
    QTest::newRow("only a suffix") << "/daten/.xlsx" << "";
}

void TestSpreadsheet::importBaseName()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    QCOMPARE(SpreadsheetTransfer::importBaseName(file), base);
}

void TestSpreadsheet::importAbortKeepsTheOldFile()
{
    const QString target = pathOf(QStringLiteral("Alt.pro"));
    QVERIFY(RateDatabase::create(target, QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                 {textRow(QStringLiteral("bleibt"))}));
    const QByteArray before = fileContent(target);
    const QList<QStringList> rows = repeated(50, {"neu"});
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase(rows, target, abortAfter(10)),
             SpreadsheetTransfer::Result::Aborted);
    QCOMPARE(fileContent(target), before);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alt.pro"});
}

void TestSpreadsheet::importThatCannotReplaceKeepsTheOldFile()
{
    // A folder in the target's place cannot be removed like a file.
    const QString target = pathOf(QStringLiteral("Fest.pro"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/inhalt")));
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"a"}}, target), SpreadsheetTransfer::Result::NotReplaced);
    QVERIFY(QFileInfo(target + QStringLiteral("/inhalt")).isDir());
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".import")));

    // The editor names the trouble and writes nothing.
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    book.write(QStringLiteral("A1"), QStringLiteral("neu"));
    const QString workbook = scratch.filePath(QStringLiteral("Fest.xlsx"));
    QVERIFY(book.saveAs(workbook));
    Editor editor;
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts(), QStringList{"Unable to establish the database connection.\nClick Cancel to exit."});
    QVERIFY(QFileInfo(target + QStringLiteral("/inhalt")).isDir());
}

void TestSpreadsheet::importThatFailsIsNotReportedAsSuccess()
{
    const QString target = pathOf(QStringLiteral("Alt.pro"));
    QVERIFY(RateDatabase::create(target, QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                 {textRow(QStringLiteral("bleibt"))}));
    const QByteArray before = fileContent(target);
    // The database cannot be built where the import builds it.
    QVERIFY(QDir().mkpath(target + QStringLiteral(".import/belegt")));

    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    book.write(QStringLiteral("A1"), QStringLiteral("neu"));
    const QString workbook = scratch.filePath(QStringLiteral("Alt.xlsx"));
    QVERIFY(book.saveAs(workbook));
    Editor editor;
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelImport");

    QCOMPARE(shownTexts(), (QStringList{"The database you want to create with this import already exists.",
                                        "Import failed. No database was written."}));
    QCOMPARE(fileContent(target), before);
}

void TestSpreadsheet::importAnsweredNoChangesNothing()
{
    const QString target = pathOf(QStringLiteral("Alt.pro"));
    QVERIFY(RateDatabase::create(target, QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                 {textRow(QStringLiteral("bleibt"))}));
    const QByteArray before = fileContent(target);
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    book.write(QStringLiteral("A1"), QStringLiteral("neu"));
    const QString workbook = scratch.filePath(QStringLiteral("Alt.xlsx"));
    QVERIFY(book.saveAs(workbook));

    Editor editor;
    MessageBox::setNextAnswer(QMessageBox::No);
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts(), QStringList{"The database you want to create with this import already exists."});
    QCOMPARE(fileContent(target), before);

    // Yes replaces it.
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts().last(), QStringLiteral("Import successful."));
    QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT column1 FROM main WHERE ID = 2")),
             QList<QVariantList>{{"neu"}});
}

KELV_TEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
