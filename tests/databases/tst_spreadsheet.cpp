/*
 * Tests the workbook reader and writer (Spreadsheet) and the export and import between rate
 * databases and workbooks (SpreadsheetTransfer), both called directly and driven through the
 * Editor's buttons. Workbooks come from three sources: the program's own writer, packages built
 * part by part with KelvTest helpers, or entries streamed into a package by addLargeSheet so that
 * their unpacked size exceeds the limits while the file stays small. Each test starts from init,
 * which calls KelvTest::clearHome, recreates the databases folder and clears the recorded message
 * boxes, file dialogs and current database name. The editor's dialogs are answered in advance
 * through FileDialog::setNextFileName and MessageBox::setNextAnswer, and what they showed is read
 * back afterwards. Imports are checked for what they leave in the databases folder and in the
 * program's folder for temporaries, including after a helper program running an import is killed.
 */
#include "cputimer.h"
#include "testenvironment.h"
#include "datafixtures.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "sanitizedbuild.h"
#include "workbookfixture.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/systemerrortext.h"
#include "databases/editor.h"
#include "databases/editorpictures.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheet.h"
#include "databases/spreadsheettransfer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The databases folder under the program's data folder; init creates it before each test, and many
// tests list it afterwards to find leftovers.
QString folder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

// Full path of a file in the databases folder, joined with a forward slash, which Qt's file
// classes accept as a separator.
QString pathOf(const QString& name)
{
    return folder() + QLatin1Char('/') + name;
}

// What is in the program's folder for the temporary files of the databases folder, sorted.
QStringList temporaries()
{
    // Hidden and system entries are listed too, so dot files and pipes an import left are counted;
    // sorting lets the result be compared with QCOMPARE whatever order the file system returns.
    QStringList names = QDir(KelvTest::temporariesFolderIn(folder()))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Runs an import into target in a program of its own that is killed halfway, and returns
// the names of the files it left in the program's folder for temporaries, sorted; none when
// it was not killed.
QStringList leftByAKilledImport(const QString& target)
{
    // Names present before the run are taken away afterwards, so only what the killed run added is
    // returned; removeOne drops one match per name, which is enough because names in a folder are
    // unique.
    const QStringList before = temporaries();
    QProcess killed;
    // KELV_IMPORTER runs the import in a process of its own; with the argument kill it is expected
    // to end by crashing partway.
    killed.start(QStringLiteral(KELV_IMPORTER), {target, QStringLiteral("kill")});
    // Only a crash exit counts: a normal exit or a timeout logs the exit code and error output and
    // returns an empty list, so callers that check for two names fail.
    if (!KelvTest::waitForFinished(killed) || killed.exitStatus() != QProcess::CrashExit) {
        qWarning() << "The import was not killed:" << killed.exitCode() << killed.readAllStandardError();
        return {};
    }
    QStringList left = temporaries();
    for (const QString& name : before)
        left.removeOne(name);
    return left;
}

// Texts of the message boxes recorded since MessageBox::clearShown, in the order MessageBox::shown
// returns them.
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

QByteArray fileContent(const QString& path)
{
    // A file that cannot be opened gives an empty array, since readAll on an unopened QFile
    // returns nothing; tests compare these arrays to prove a file kept its bytes.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray zipEntry(QuaZip& zip, const QString& name)
{
    // A missing entry yields an empty array; a QXmlStreamReader given no data ends at once, so
    // lists read from a missing part simply stay empty.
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
    // Names in the order the sheet elements appear in xl/workbook.xml.
    QStringList sheets;
    // Cell reference, such as B2, mapped to its text; shared string numbers are already replaced
    // by their texts.
    QMap<QString, QString> cells;
};

// Reads only the entry xl/worksheets/sheet1.xml, not whichever sheet the workbook's relationships
// point to; the export tests rely on the program putting its one sheet there. A package that
// cannot be opened gives an empty result.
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
    // Each si starts a new shared string and every t inside it, including those of separate runs,
    // is appended to the last one, so a list index matches the number a cell's v holds.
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
    // The reference and type of each c are remembered until its v or inline t is reached; a v of
    // type s is looked up in the shared list, where QStringList::value gives an empty text for an
    // index out of range, and any other v is kept as written.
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
            // Appended rather than set, since one inline string may hold several t elements.
            result.cells[cell] += sheet.readElementText();
        }
    }
    return result;
}

// Adds a worksheet entry of the head, `repeat` times the filler, and the tail,
// written in pieces so that the test itself never holds the unpacked sheet.
void addLargeSheet(const QString& fileName, const QString& entry, const QByteArray& head, const QByteArray& filler,
                   qint64 repeat, const QByteArray& tail)
{
    // Opened in add mode, so the parts KelvTest::writeZip wrote stay and this entry is placed
    // after them.
    QuaZip zip(fileName);
    QVERIFY(zip.open(QuaZip::mdAdd));
    QuaZipFile file(&zip);
    QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)));
    file.write(head);
    // A piece is as many fillers as fit in 1 MiB, at least one: for a one-byte blank that is
    // 1,048,576 fillers. Writing piece by piece keeps the test's own memory near 1 MiB however
    // large repeat is.
    const qint64 perPiece = qMax<qint64>(1, (1 << 20) / filler.size());
    const QByteArray piece = filler.repeated(int(perPiece));
    // Full pieces are written while they fit and the rest once at the end: 2,500,000 blanks become
    // two pieces of 1,048,576 and a last write of 402,848.
    for (qint64 written = 0; written < repeat; written += perPiece)
        file.write(written + perPiece <= repeat ? piece : filler.repeated(int(repeat - written)));
    file.write(tail);
    file.close();
    // Checked after close, which finishes the compressed entry, so a failure while finishing is
    // caught too.
    QCOMPARE(file.getZipError(), UNZ_OK);
    zip.close();
}

// ru_maxrss is the largest resident size the process has reached so far, in kilobytes on Linux; it
// never goes down, so the difference of two readings shows only growth past the earlier peak.
qint64 peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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

// Texts of the editor's database list, taken from its child widget named listWidget, top to
// bottom.
QStringList listTexts(Editor& editor)
{
    QStringList texts;
    auto* list = editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Clicks the push button with the given object name, running the same slot as a user's click,
// including any file dialog or message box it opens.
void click(Editor& editor, const char* button)
{
    editor.findChild<QPushButton*>(QLatin1String(button))->click();
}

// Selects a database as a click on its list entry would; the name must match an entry exactly, or
// the test fails here.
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

// The counter sits in a shared_ptr so every copy of the callback counts on the same number. The
// callback answers true for the first steps calls and false from then on: abortAfter(5) lets five
// progress calls through and stops at the sixth.
ProgressCallback abortAfter(int steps)
{
    auto calls = std::make_shared<int>(0);
    return [calls, steps](int, int) { return ++*calls <= steps; };
}

// A row with only column1 set; the other fields keep RateRow's defaults.
RateRow textRow(const QString& text)
{
    RateRow row;
    row.column1 = text;
    return row;
}

} // namespace

// Qt Test runs init before each private slot, and each slot ending in _data feeds the slot of the
// same name without it, one run per row it adds.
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
    void refusesTargetsLeavingThePackage_data();
    void refusesTargetsLeavingThePackage();
    void refusesWorkbookPastTheLimits_data();
    void refusesWorkbookPastTheLimits();
    void importOfABombIsRefusedWithAMessage();
    void workbookPastTheCellLimitIsRefusedEarly();
    void emptyCellsImportAsEmptyTexts();
    void markupCharactersComeThroughTheImport_data();
    void markupCharactersComeThroughTheImport();
    void textsThatLookEscapedComeBackUnchanged();
    void exportAddsTheSuffix();
    void exportCutShortKeepsTheOldFile();
    void exportOfAnOverlongCellNamesTheRow();
    void savingToAMissingFolderFails();

    void exportAndImportOfBuiltInDatabase();
    void exportOfDatabaseWithoutEntries();
    void exportAbortSavesNothing();
    void importRowsLayout();
    void importBaseName_data();
    void importBaseName();
    void importAbortKeepsTheOldFile();
    void importThatCannotReplaceKeepsTheOldFile();
    void importThatFailsIsNotReportedAsSuccess_data();
    void importThatFailsIsNotReportedAsSuccess();
    void importAnsweredNoChangesNothing();
    void importNeverWritesThroughALeftover_data();
    void importNeverWritesThroughALeftover();
    void importRemovesWhatAKilledImportLeft();
    void importKeepsWhatIsNoEndedImport_data();
    void importKeepsWhatIsNoEndedImport();
    void importBesideALongName_data();
    void importBesideALongName();
    void importOnAFullDiskLeavesNothing_data();
    void importOnAFullDiskLeavesNothing();
    void importLimitsTheText_data();
    void importLimitsTheText();
    void sharedTextInManyCells_data();
    void sharedTextInManyCells();

private:
    // Scratch folder for workbooks and other files outside the databases folder, shared by all
    // slots and removed with its contents when the test object is destroyed; tests that reuse a
    // file name therefore remove the old file first.
    QTemporaryDir scratch;
};

// Each test starts from the same state; the empty current database name matters because
// importAndCompare checks that an import sets it.
void TestSpreadsheet::init()
{
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(folder()));
    MessageBox::clearShown();
    FileDialog::clearShown();
    Editor::currentDatabaseName.clear();
}

// Column letters count in base 26 with A as 1, and both results are zero-based: AA is 26 + 1 - 1 =
// 26, ab is 1 × 26 + 2 - 1 = 27 in either letter case, XFD is 24 × 676 + 6 × 26 + 4 - 1 = 16383,
// and row 1048576 gives 1048575. Dollar signs of absolute references are ignored.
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
    // The forms that must be refused: row 0, a missing row or column, digits before letters, one
    // column or row past the last, and an empty text.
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

    // r and c start at -1 and are compared only when the parse is expected to succeed, so nothing
    // is required of them on failure.
    int r = -1;
    int c = -1;
    QCOMPARE(Spreadsheet::parseCell(cell, &r, &c), row >= 0);
    if (row >= 0) {
        QCOMPARE(r, row);
        QCOMPARE(c, column);
    }
    // write must accept exactly the references parseCell accepts, here on a book without any sheet
    // added.
    Spreadsheet book;
    QCOMPARE(book.write(cell, QStringLiteral("x")), row >= 0);
}

void TestSpreadsheet::writtenWorkbookIsReadByAnotherReader()
{
    // Markup characters, quotes, leading and trailing blanks, a line break, a number kept as text
    // and a 5000-character cell at AB40, so both the escaping and two-letter columns are checked
    // against an independent reader.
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
    // A second sheet whose name differs only in letter case is refused.
    QVERIFY(!book.addSheet(QStringLiteral("tabelle1")));
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        QVERIFY(book.write(it.key(), it.value()));
    // D4 holds a control character, which XML text cannot carry as it is; it is checked with the
    // program's own reader only.
    QVERIFY(book.write(QStringLiteral("D4"), QStringLiteral("Steuer\x01zeichen")));
    QCOMPARE(book.read(QStringLiteral("A1")).toString(), QStringLiteral("Arnika"));
    // A cell never written reads as an invalid QVariant, not as an empty text.
    QVERIFY(!book.read(QStringLiteral("A5")).isValid());

    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    const QString file = scratch.filePath(QStringLiteral("geschrieben.xlsx"));
    QVERIFY2(book.saveAs(file), qPrintable(book.errorString()));

    const ReadBack other = readWithQuaZip(file);
    QCOMPARE(other.sheets, QStringList{"Tabelle1"});
    // D4 is taken out before comparing, because readWithQuaZip undoes no encoding beyond XML's
    // own.
    QMap<QString, QString> plain = other.cells;
    plain.remove(QStringLiteral("D4"));
    QCOMPARE(plain, cells);

    // Loading the saved file again must give back the sheet name and every cell, so writing and
    // reading are inverse for these texts.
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
    // The workbook view's activeTab is zero-based, so 1 names the second sheet, Zweite, whose
    // cells are the ones expected below.
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
        "<sheet name=\"Erste\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Zweite\" sheetId=\"2\" r:id=\"rId2\"/>"
        "</sheets></workbook>";
    // One target is relative to the xl folder and the other absolute from the package root; both
    // must resolve for the two sheets to load.
    const QByteArray relations =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/a.xml\" Type=\"ws\"/>"
        "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/b.xml\" Type=\"ws\"/></Relationships>";
    // The second shared string is two rich-text runs, Ro and se, that read as Rose; the phonetic
    // text in rPh is not part of the value.
    const QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>erste</t></si>"
                              "<si><r><t>Ro</t></r><r><rPr><b/></rPr><t>se</t></r><rPh><t>ignored</t></rPh></si>"
                              "</sst>";
    const QByteArray first = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                             "</sheetData></worksheet>";
    // Cells without r take the column after the previous cell in their row: the formula's cached
    // value lands in A3, the 7 in B3 and, after the explicit F3, the inline string in G3. C1 of
    // type b holding 1 reads TRUE, B1's number stays the text 3.5, and D1 has a style but no
    // value.
    const QByteArray second =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><v>3.5</v></c><c r=\"C1\" t=\"b\"><v>1</v></c>"
        "<c r=\"D1\" s=\"2\"/><c r=\"E1\" t=\"inlineStr\"><is><t>inline</t></is></c></row>"
        "<row r=\"3\"><c t=\"str\"><f>A1</f><v>Formel</v></c><c><v>7</v></c>"
        "<c r=\"F3\" t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>a_x0009_b</t></is></c></row>"
        "</sheetData></worksheet>";
    // The package holds just these five parts, and the reader must load it from them alone.
    QVERIFY(KelvTest::writeZip(file, {{"xl/workbook.xml", workbook},
                    {"xl/_rels/workbook.xml.rels", relations},
                    {"xl/sharedStrings.xml", shared},
                    {"xl/worksheets/a.xml", first},
                    {"xl/worksheets/b.xml", second}}));

    const Spreadsheet book(file);
    QVERIFY2(book.isLoaded(), qPrintable(book.errorString()));
    QCOMPARE(book.sheetNames(), (QStringList{"Erste", "Zweite"}));
    // The active worksheet is read.
    const QMap<QString, QVariant> expected = {
        {"A1", "Rose"},   {"B1", "3.5"},      {"C1", "TRUE"},  {"D1", QVariant()}, {"E1", "inline"},
        {"A3", "Formel"}, {"B3", "7"},        {"F3", "erste"}, {"G3", "a\tb"},     {"A2", QVariant()},
    };
    // Comparing QVariants also tells an absent cell, which is invalid, from one holding an empty
    // text; A2 lies in a row the sheet does not contain.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(book.read(it.key()), it.value());
}

// Three inputs that are no workbook: a plain text file with a workbook's suffix, a zip without any
// workbook part, and a path that does not exist. Each must leave the book unloaded, with a reason
// and no readable cells.
void TestSpreadsheet::refusesWhatIsNoWorkbook()
{
    const QString text = scratch.filePath(QStringLiteral("text.xlsx"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Arbeitsmappe");
    }
    const QString emptyZip = scratch.filePath(QStringLiteral("leer.xlsx"));
    QVERIFY(KelvTest::writeZip(emptyZip, {{"readme.txt", "nichts"}}));
    for (const QString& file : {text, emptyZip, scratch.filePath(QStringLiteral("fehlt.xlsx"))}) {
        const Spreadsheet book(file);
        QVERIFY(!book.isLoaded());
        QVERIFY(!book.errorString().isEmpty());
        QVERIFY(!book.read(QStringLiteral("A1")).isValid());
    }
}

// saveAs does not create the missing folder; it must fail, give a reason and leave no file behind.
void TestSpreadsheet::savingToAMissingFolderFails()
{
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    book.write(QStringLiteral("A1"), QStringLiteral("x"));
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    const QString file = scratch.filePath(QStringLiteral("fehlt/mappe.xlsx"));
    QVERIFY(!book.saveAs(file));
    QVERIFY(!book.errorString().isEmpty());
    QVERIFY(!QFileInfo::exists(file));
}

void TestSpreadsheet::exportAndImportOfBuiltInDatabase()
{
    const QString name = QStringLiteral("Heilpflanzen.pro");
    // Files copied out of Qt resources come out read-only, so write permission is given back
    // before pictures are stored in the copy.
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
    // Selected again after the pictures were stored, before anything is exported.
    openInEditor(editor, name);

    // Entries 1 to n in worksheet rows 1 to n, ID and the six texts in A to G.
    const QList<QVariantList> entries =
        tableRows(pathOf(name), QStringLiteral("ID, column1, column2, column3, column4, column5, filename")).mid(1);
    QMap<QString, QString> expected;
    // Cells are named from the column index, 'A' + 0 for the ID up to 'A' + 6 for filename, in row
    // i + 1 for entry i. Empty texts are left out, since the export writes no cell for them and
    // readWithQuaZip would list none.
    for (int i = 0; i < entries.size(); ++i) {
        for (int column = 0; column < 7; ++column) {
            const QString text = entries.at(i).at(column).toString();
            if (!text.isEmpty())
                expected.insert(QChar(QLatin1Char('A').unicode() + column) + QString::number(i + 1), text);
        }
    }
    QCOMPARE(expected.value(QStringLiteral("G1")), QStringLiteral("arnika.png"));
    QCOMPARE(expected.value(QStringLiteral("G3")), QStringLiteral("Kamera"));

    // The import reads A to G into column1 to column5, filename and bilder.
    const auto importAndCompare = [&](const QString& workbook, const QString& imported) {
        // Messages are cleared so each import's messages are checked on their own.
        MessageBox::clearShown();
        FileDialog::setNextFileName(workbook);
        click(editor, "pushButton_excelImport");
        QCOMPARE(FileDialog::shown().last().caption, QStringLiteral("Open XLSX file"));
        QCOMPARE(shownTexts(), QStringList{"Import successful."});
        QVERIFY(listTexts(editor).contains(imported));
        QCOMPARE(Editor::currentDatabaseName, imported);
        // The imported database must hold exactly one table besides SQLite's own, named main.
        QCOMPARE(KelvTest::queryRows(pathOf(imported),
                                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                    "LIKE 'sqlite_%'")),
                 QList<QVariantList>{{"main"}});
        const QList<QVariantList> result =
            KelvTest::queryRows(pathOf(imported), QStringLiteral("SELECT ID, column1, column2, column3, column4, "
                                                                 "column5, filename, bilder FROM main ORDER BY ID"));
        // One row more than the entries: the admin row with ID 1 and the DB_ placeholder texts.
        QCOMPARE(result.size(), entries.size() + 1);
        QCOMPARE(result.first(), (QVariantList{1, "DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle",
                                               "DB_Externer_Link", "DB_Bild_DateiName", "DB_Bild"}));
        // Entry i gets ID i + 2, and its old ID, five texts and file name move one column to the
        // right, so the old ID lands in column1 and the old filename in bilder. Both sides are
        // compared as text, as the old ID was a number in the source.
        for (int i = 0; i < entries.size(); ++i) {
            QVariantList wanted{i + 2};
            for (int column = 0; column < 7; ++column)
                wanted << entries.at(i).at(column).toString();
            QVariantList got = result.at(i + 1);
            for (int column = 1; column < 8; ++column)
                got[column] = got.at(column).toString();
            QCOMPARE(got, wanted);
        }
        // The picture name of the first entry, cell G1, arrives in bilder.
        QCOMPARE(result.at(1).at(7).toString(), QStringLiteral("arnika.png"));
    };

    // A workbook of another program holding these cells.
    const QString written = scratch.filePath(QStringLiteral("Heilpflanzen_Fremd.xlsx"));
    QVERIFY(KelvTest::writeWorkbook(written, expected));
    importAndCompare(written, QStringLiteral("Heilpflanzen_Fremd.pro"));
    // A failed QCOMPARE inside the lambda returns only from the lambda, so the test checks for a
    // failure and stops itself.
    if (QTest::currentTestFailed())
        return;

    // The export writes the same cells, and its workbook imports alike.
    openInEditor(editor, name);
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    MessageBox::clearShown();
    const QString workbook = scratch.filePath(QStringLiteral("Heilpflanzen_Export.xlsx"));
    FileDialog::setNextFileName(workbook);
    click(editor, "pushButton_excelExport");
    QCOMPARE(FileDialog::shown().last().caption, QStringLiteral("Save XLSX file"));
    QCOMPARE(FileDialog::shown().last().filter, QStringLiteral("*.xlsx"));
    QCOMPARE(shownTexts(), QStringList{"Export successful."});
    // The export must write exactly the cells the hand-built workbook held, on one sheet named
    // Tabelle1.
    const ReadBack other = readWithQuaZip(workbook);
    QCOMPARE(other.sheets, QStringList{"Tabelle1"});
    QCOMPARE(other.cells, expected);
    importAndCompare(workbook, QStringLiteral("Heilpflanzen_Export.pro"));
}

void TestSpreadsheet::exportOfDatabaseWithoutEntries()
{
    // Created with no rows given; its export must still be a workbook with the one sheet and no
    // cells.
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Leer.pro"))));
    Editor editor;
    openInEditor(editor, QStringLiteral("Leer.pro"));
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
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

// Twenty rows of seven cells: aborting at the sixth progress call must return Aborted and create
// no file, while a callback allowing 100 calls lets all 20 × 7 = 140 cells be written.
void TestSpreadsheet::exportAbortSavesNothing()
{
    const QString file = scratch.filePath(QStringLiteral("abbruch.xlsx"));
    const QList<QStringList> rows = repeated(20, {"1", "a", "b", "c", "d", "e", "f"});
    QCOMPARE(SpreadsheetTransfer::exportRows(rows, file, abortAfter(5)), SpreadsheetTransfer::Result::Aborted);
    QVERIFY(!QFileInfo::exists(file));
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    QCOMPARE(SpreadsheetTransfer::exportRows(rows, file, abortAfter(100)), SpreadsheetTransfer::Result::Done);
    QCOMPARE(readWithQuaZip(file).cells.size(), 140);
}

void TestSpreadsheet::importRowsLayout()
{
    // The book is filled through write, so importRows is tested on the program's model alone,
    // without a file.
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    // Row 1 is absent; rows 2 and 4 have data; absent rows 3 and 5 to 12 make nine, so
    // row 13 is still read; the tenth absent row, 14, ends the import before row 15.
    book.write(QStringLiteral("A2"), QStringLiteral("O'Brien"));
    book.write(QStringLiteral("G2"), QStringLiteral("bild"));
    book.write(QStringLiteral("C4"), QStringLiteral("drei"));
    book.write(QStringLiteral("B13"), QStringLiteral("dreizehn"));
    book.write(QStringLiteral("A15"), QStringLiteral("zu spät"));
    // The first row list stands for row 1 although that row is absent, while later absent rows
    // leave no row list. Each row holds seven texts, A to G, with empty texts for absent cells.
    const QList<QStringList> rows = SpreadsheetTransfer::importRows(book);
    const QList<QStringList> expected = {
        {"", "", "", "", "", "", ""},
        {"O'Brien", "", "", "", "", "", "bild"},
        {"", "", "drei", "", "", "", ""},
        {"", "dreizehn", "", "", "", "", ""},
    };
    QCOMPARE(rows, expected);

    const QString target = pathOf(QStringLiteral("Layout.pro"));
    // Rows become entries after the admin row with ID 1: the empty row is ID 2 and the O'Brien row
    // ID 3, with its apostrophe intact and column G in bilder. Four rows plus the admin row make a
    // count of 5, and no .import file is left beside the target.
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

// The base name ends at the first dot of the file name: report.2024.xlsx gives report, dots in a
// folder name do not count, and a name that is only a suffix gives an empty base.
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
    // The target exists with one entry; an import of 50 rows aborted at the eleventh progress call
    // must leave its bytes unchanged and, counting hidden files, no other file in the folder.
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
    QString error;
    // No progress callback is given; error receives the reason for the user, the target's native
    // path followed by the system text for EISDIR, since a folder stands where the file would go.
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"a"}}, target, {}, &error),
             SpreadsheetTransfer::Result::NotReplaced);
    // For the user: which file stayed, and why.
    QCOMPARE(error, QDir::toNativeSeparators(target) + QStringLiteral(": ") + SystemErrorText::forCode(EISDIR));
    // The folder and its content stay, and no .import file is left beside the target.
    QVERIFY(QFileInfo(target + QStringLiteral("/inhalt")).isDir());
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".import")));

    // The editor names the trouble and what helps, and writes nothing.
    const QString workbook = scratch.filePath(QStringLiteral("Fest.xlsx"));
    QVERIFY(KelvTest::writeWorkbook(workbook, {{"A1", "neu"}}));
    Editor editor;
    FileDialog::setNextFileName(workbook);
    // The editor logs a warning starting with Import not started; ignoreMessage expects it, so the
    // test fails if it is not printed, and it is kept out of the output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import not started")));
    click(editor, "pushButton_excelImport");
    // The box joins the connection text, the same reason error holds, and the advice to move or
    // rename the folder.
    QCOMPARE(shownTexts(), QStringList{"Unable to establish the database connection.\nClick Cancel to exit.\n\nReason: "
                                       + error + QStringLiteral("\n\nPlease move or rename that folder.")});
    QVERIFY(QFileInfo(target + QStringLiteral("/inhalt")).isDir());
}

void TestSpreadsheet::importThatFailsIsNotReportedAsSuccess_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QStringList>("reasons");
    // The database cannot be built where the import builds it: the box says why, in the user's
    // words for the way the folder was closed (its mode, or for root its immutable attribute).
    QTest::newRow("read-only folder") << true
                                      << QStringList{SystemErrorText::forCode(EACCES),
                                                     SystemErrorText::forCode(EPERM)};
    // Writes past a few bytes fail, as on a full disk.
    QTest::newRow("full disk") << false << QStringList{"the disk refused the write (it may be full)"};
}

// Both branches answer Yes to the question whether to replace the existing database. Each
// restriction object lives only inside its branch, so it is lifted before the checks read the
// folder.
void TestSpreadsheet::importThatFailsIsNotReportedAsSuccess()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(QStringList, reasons);
    const QString target = pathOf(QStringLiteral("Alt.pro"));
    QVERIFY(RateDatabase::create(target, QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                 {textRow(QStringLiteral("bleibt"))}));
    const QByteArray before = fileContent(target);
    const QString workbook = scratch.filePath(QStringLiteral("Alt.xlsx"));
    QVERIFY(KelvTest::writeWorkbook(workbook, {{"A1", "neu"}}));
    Editor editor;
    if (readOnlyFolder) {
        const KelvTest::ReadOnlyPaths readOnly({folder()});
        // When the folder cannot be made read-only here, the row is skipped with the reason
        // ReadOnlyPaths gives.
        if (!readOnly.holds())
            QSKIP(qPrintable(readOnly.reason()));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextFileName(workbook);
        click(editor, "pushButton_excelImport");
    } else {
        const KelvTest::FileSizeLimit fullDisk(4096);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextFileName(workbook);
        click(editor, "pushButton_excelImport");
    }

    // The words the user has always seen, then which database was not written and why.
    const QStringList shown = shownTexts();
    // Exactly two boxes: the replace question, then the failure naming the database, with one of
    // the row's reasons after the colon. The old file keeps its bytes and no other file is left in
    // the folder.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first(), QStringLiteral("The database you want to create with this import already exists."));
    const QString failed = QStringLiteral("Import failed. No database was written.\n\n")
                           + QDir::toNativeSeparators(target) + QStringLiteral(": ");
    QVERIFY2(shown.last().startsWith(failed) && reasons.contains(shown.last().mid(failed.size())),
             qPrintable(shown.last()));
    QCOMPARE(fileContent(target), before);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"Alt.pro"});
}

void TestSpreadsheet::importAnsweredNoChangesNothing()
{
    // Answering No to the replace question must leave the old database byte for byte; answering
    // Yes then replaces it, the new entry getting ID 2 after the admin row.
    const QString target = pathOf(QStringLiteral("Alt.pro"));
    QVERIFY(RateDatabase::create(target, QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                 {textRow(QStringLiteral("bleibt"))}));
    const QByteArray before = fileContent(target);
    const QString workbook = scratch.filePath(QStringLiteral("Alt.xlsx"));
    QVERIFY(KelvTest::writeWorkbook(workbook, {{"A1", "neu"}}));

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

void TestSpreadsheet::refusesTargetsLeavingThePackage_data()
{
    // Targets that climb above the package root: four parents from the xl folder, one folder
    // followed by three parents, and a root-absolute path that goes up from the root.
    QTest::addColumn<QString>("target");
    QTest::newRow("more parents than folders") << QStringLiteral("../../../../etc/passwd");
    QTest::newRow("parents after a folder") << QStringLiteral("worksheets/../../../sheet1.xml");
    QTest::newRow("absolute, then up") << QStringLiteral("/../etc/passwd");
}

void TestSpreadsheet::refusesTargetsLeavingThePackage()
{
    QFETCH(QString, target);
    const QString file = scratch.filePath(QStringLiteral("flucht.xlsx"));
    // A real sheet1.xml is added, so the refusal can only come from the target leaving the
    // package, not from a missing part.
    QMap<QString, QByteArray> parts = KelvTest::workbookParts({target});
    parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                 "</sheetData></worksheet>");
    QVERIFY(KelvTest::writeZip(file, parts));

    const Spreadsheet book(file);
    QVERIFY(!book.isLoaded());
    // Damaged rather than too large; the editor turns it into the message that the file is no
    // readable workbook.
    QCOMPARE(book.loadError(), Spreadsheet::LoadError::Damaged);

    // The editor names the file as no readable workbook and writes nothing.
    Editor editor;
    FileDialog::setNextFileName(file);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts(), QStringList{"The file could not be read as a workbook."});
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("flucht.pro"))));
}

void TestSpreadsheet::refusesWorkbookPastTheLimits_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<qint64>("repeat");
    QTest::addColumn<QByteArray>("tail");
    // Refused from the sizes the zip declares, before anything is parsed.
    QTest::addColumn<bool>("atOnce");

    const QByteArray head = "<worksheet><sheetData>";
    const QByteArray tail = "</sheetData></worksheet>";
    // Blanks between the elements unpack to any size from almost nothing.
    QTest::newRow("one sheet past the entry limit")
        << QStringList{"worksheets/sheet1.xml"} << head << QByteArray(" ") << Spreadsheet::maximumEntryBytes << tail << true;
    // Three sheets of a third of maximumTotalBytes each, plus their head and tail, pass the total
    // limit together.
    QTest::newRow("sheets past the total limit")
        << QStringList{"worksheets/sheet1.xml", "worksheets/sheet2.xml", "worksheets/sheet3.xml"} << head
        << QByteArray(" ") << Spreadsheet::maximumTotalBytes / 3 << tail << true;
    // One cell more than maximumCells in a single row; the sizes are small, so it can only be
    // refused while cells are counted, and atOnce is false.
    QTest::newRow("too many cells") << QStringList{"worksheets/sheet1.xml"} << head + "<row r=\"1\">"
                                    << QByteArray("<c><v>1</v></c>") << qint64(Spreadsheet::maximumCells) + 1
                                    << "</row>" + tail << false;
    // A single cell in a row numbered one past maximumRows.
    QTest::newRow("a row past the last row")
        << QStringList{"worksheets/sheet1.xml"}
        << head + QStringLiteral("<row r=\"%1\">").arg(Spreadsheet::maximumRows + 1).toUtf8()
        << QByteArray("<c t=\"inlineStr\"><is><t>x</t></is></c>") << qint64(1) << "</row>" + tail << true;
}

void TestSpreadsheet::refusesWorkbookPastTheLimits()
{
    QFETCH(QStringList, targets);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    QFETCH(qint64, repeat);
    QFETCH(QByteArray, tail);
    QFETCH(bool, atOnce);
    const QString file = scratch.filePath(QStringLiteral("bombe.xlsx"));
    // Removed first because addLargeSheet appends to the package and all rows share one file name.
    QFile::remove(file);
    QVERIFY(KelvTest::writeZip(file, KelvTest::workbookParts(targets)));
    for (const QString& target : qAsConst(targets))
        addLargeSheet(file, QStringLiteral("xl/") + target, head, filler, repeat, tail);
    // Blanks and repeated cells compress well, so the package stays under 2 MiB while unpacking
    // past the limits.
    QVERIFY(QFileInfo(file).size() < 2 * 1024 * 1024);

    // Peak memory is read before and after loading. The bound is 64 MiB when the workbook is
    // refused at once and 256 MiB when cells up to maximumCells are read first; processor time
    // must stay under a second only for the quick refusals.
    const qint64 memoryBefore = peakMemoryKiB();
    KelvTest::CpuTimer cpu;
    const Spreadsheet book(file);
    const qint64 elapsed = cpu.elapsed();
    QVERIFY(!book.isLoaded());
    QCOMPARE(book.loadError(), Spreadsheet::LoadError::TooLarge);
    const qint64 memoryTaken = peakMemoryKiB() - memoryBefore;
    // Refused while reading: the process never held the unpacked sheet.
    // The cells up to the limit are held; nothing past it.
    KELV_SKIP_MEMORY_CHECK_IF_SANITIZED();
    const qint64 boundKiB = atOnce ? 64 * 1024 : 256 * 1024;
    QVERIFY2(memoryTaken < boundKiB, qPrintable(QStringLiteral("%1 KiB more").arg(memoryTaken)));
    KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
    if (atOnce)
        QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

void TestSpreadsheet::importOfABombIsRefusedWithAMessage()
{
    const QString file = scratch.filePath(QStringLiteral("Bombe.xlsx"));
    QVERIFY(KelvTest::writeZip(file, KelvTest::workbookParts({QStringLiteral("worksheets/sheet1.xml")})));
    // Three times maximumEntryBytes of blanks, opened through the editor: one message starting
    // with the too-large text, no database, and under a second of processor time.
    addLargeSheet(file, QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>", " ",
                  Spreadsheet::maximumEntryBytes * 3, "</sheetData></worksheet>");

    Editor editor;
    FileDialog::setNextFileName(file);
    KelvTest::CpuTimer cpu;
    click(editor, "pushButton_excelImport");
    const qint64 elapsed = cpu.elapsed();
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(QLatin1String("The workbook is too large to import.")),
             qPrintable(shownTexts().first()));
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Bombe.pro"))));
    KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

// An export of a large database as another program writes it: 210,000 rows of seven cells
// (1.47 million, past the cell limit) over some 900,000 shared strings, about 90 MB
// unpacked and so within the size limits, a few hundred kilobytes on disk.
void TestSpreadsheet::workbookPastTheCellLimitIsRefusedEarly()
{
    const QString file = scratch.filePath(QStringLiteral("Grossdatenbank.xlsx"));
    // Removed first because addLargeSheet appends; the shared strings and the sheet are then
    // streamed in as two entries.
    QFile::remove(file);
    QMap<QString, QByteArray> parts = KelvTest::workbookParts({QStringLiteral("worksheets/sheet1.xml")});
    QVERIFY(KelvTest::writeZip(file, parts));
    const QByteArray sharedString = "<si><t>Eintrag einer umfangreichen Datenbank</t></si>";
    // Each shared string is 53 bytes, so 900,000 of them unpack to 47,700,000 bytes; a row of
    // seven 26-byte cells with its row tags is 193 bytes, so 210,000 rows are 40,530,000.
    const qint64 sharedStrings = 900000;
    addLargeSheet(file, QStringLiteral("xl/sharedStrings.xml"), "<sst>", sharedString, sharedStrings, "</sst>");
    const QByteArray cell = "<c t=\"s\"><v>123456</v></c>";
    const QByteArray row = "<row>" + cell.repeated(7) + "</row>";
    const qint64 rows = 210000;
    const QByteArray head = "<worksheet><sheetData>";
    addLargeSheet(file, QStringLiteral("xl/worksheets/sheet1.xml"), head, row, rows, "</sheetData></worksheet>");
    QVERIFY(QFileInfo(file).size() < 2 * 1024 * 1024);
    // Past the cell limit but, as checked below, within the total size limit, so a refusal can
    // only come from counting cells.
    QVERIFY(7 * rows > Spreadsheet::maximumCells);
    qint64 wholeSize = sharedString.size() * sharedStrings + row.size() * rows;
    for (const QByteArray& part : qAsConst(parts))
        wholeSize += part.size();
    QVERIFY(wholeSize > 80 * 1024 * 1024 && wholeSize < Spreadsheet::maximumTotalBytes);

    KelvTest::CpuTimer cpu;
    const Spreadsheet book(file);
    const qint64 cpuMs = cpu.elapsed();
    QVERIFY(!book.isLoaded());
    QCOMPARE(book.loadError(), Spreadsheet::LoadError::TooLarge);
    // Reading stops at the first cell past the limit: what comes before it in the sheet,
    // give or take what the readers buffer, and nothing else of the workbook.
    const qint64 rowsToTheLimit = Spreadsheet::maximumCells / 7 + 1;
    const qint64 toTheLimit = head.size() + row.size() * rowsToTheLimit;
    // The shared strings alone unpack to 47,700,000 bytes, more than the sheet up to any row it
    // has, so this bound holds only if they were not unpacked in full; 256 KiB is allowed for
    // buffering.
    QVERIFY2(book.bytesUnpacked() < toTheLimit + 256 * 1024,
             qPrintable(QStringLiteral("%1 bytes unpacked; %2 lead to the first cell past the limit, the whole "
                                       "workbook holds %3")
                            .arg(book.bytesUnpacked())
                            .arg(toTheLimit)
                            .arg(wholeSize)));
    qInfo() << "refused after" << cpuMs << "ms of processor time and" << book.bytesUnpacked() << "of" << wholeSize
            << "bytes";

    // The editor says why and makes no database.
    Editor editor;
    FileDialog::setNextFileName(file);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(QLatin1String("The workbook is too large to import.")),
             qPrintable(shownTexts().first()));
    // The message must give the limit as QLocale formats it for the user, with that locale's digit
    // grouping.
    QVERIFY2(shownTexts().first().contains(QLocale().toString(Spreadsheet::maximumCells)),
             qPrintable(shownTexts().first()));
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Grossdatenbank.pro"))));
    KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
    QVERIFY2(cpuMs < 2000, qPrintable(QStringLiteral("%1 ms").arg(cpuMs)));
}

void TestSpreadsheet::emptyCellsImportAsEmptyTexts()
{
    const QString file = scratch.filePath(QStringLiteral("Leer.xlsx"));
    QMap<QString, QByteArray> parts = KelvTest::workbookParts({QStringLiteral("worksheets/sheet1.xml")});
    // Shared string 0 is empty and 1 is voll, so A1 reads voll and B1 the empty text.
    parts.insert(QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t/></si><si><t>voll</t></si></sst>");
    // An empty shared string, an empty inline string and an empty value, each a cell that is there.
    parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet><sheetData><row r=\"1\">"
                 "<c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                 "<c r=\"C1\" t=\"inlineStr\"><is><t></t></is></c><c r=\"D1\" t=\"str\"><v></v></c>"
                 "</row></sheetData></worksheet>");
    QVERIFY(KelvTest::writeZip(file, parts));

    const Spreadsheet book(file);
    QVERIFY2(book.isLoaded(), qPrintable(book.errorString()));
    // Present but empty cells read as a QVariant holding an empty, non-null QString, unlike absent
    // cells, which read as invalid.
    for (const char* cell : {"B1", "C1", "D1"}) {
        QCOMPARE(book.read(QLatin1String(cell)), QVariant(QStringLiteral("")));
        QVERIFY(!book.read(QLatin1String(cell)).toString().isNull());
    }

    Editor editor;
    FileDialog::setNextFileName(file);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts(), QStringList{"Import successful."});
    // After the import every column of the entry must have SQLite type text, so empty cells become
    // empty texts and never NULL.
    QCOMPARE(KelvTest::queryRows(pathOf(QStringLiteral("Leer.pro")),
                                 QStringLiteral("SELECT column1, typeof(column2), typeof(column3), typeof(column4), "
                                                "typeof(column5), typeof(filename), typeof(bilder) FROM main "
                                                "WHERE ID = 2")),
             (QList<QVariantList>{{"voll", "text", "text", "text", "text", "text", "text"}}));
}

void TestSpreadsheet::markupCharactersComeThroughTheImport_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("plain part name") << QStringLiteral("worksheets/sheet1.xml");
    // Puts an ampersand, quotes and angle brackets into the file name of the sheet's part inside
    // the package.
    QTest::newRow("part name with markup characters") << QStringLiteral("worksheets/R&D \"Blatt\" <1>.xml");
}

// A workbook is XML: other programs escape markup characters in a cell and in the name of a
// sheet's part, and the import gives them back as they were.
void TestSpreadsheet::markupCharactersComeThroughTheImport()
{
    QFETCH(QString, target);
    const QString file = scratch.filePath(QStringLiteral("Zeichen.xlsx"));
    // Removed first because both rows write the same file; the cell uses all five predefined XML
    // entities, which must come back as the plain characters.
    QFile::remove(file);
    QMap<QString, QByteArray> parts = KelvTest::workbookParts({target});
    parts.insert(QStringLiteral("xl/") + target,
                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&lt;Salbei&gt; &amp; "
                 "&quot;Thymian&quot; &apos;frisch&apos;</t></is></c></row></sheetData></worksheet>");
    QVERIFY(KelvTest::writeZip(file, parts));

    Editor editor;
    FileDialog::setNextFileName(file);
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts(), QStringList{"Import successful."});
    QCOMPARE(KelvTest::queryRows(pathOf(QStringLiteral("Zeichen.pro")),
                                 QStringLiteral("SELECT column1 FROM main WHERE ID = 2")),
             QList<QVariantList>{{"<Salbei> & \"Thymian\" 'frisch'"}});
}

void TestSpreadsheet::textsThatLookEscapedComeBackUnchanged()
{
    // The reader turns sequences such as _x0009_ into characters, as readsWorkbookOfAnotherProgram
    // shows, so texts that only look like such sequences must still read back as they were, both
    // from a workbook of KelvTest::writeWorkbook and from one this program saved.
    const QStringList texts = {QStringLiteral("_x0041_"), QStringLiteral("a_x005F_b"),
                               QStringLiteral("__x0041__ und _x00e4_"), QStringLiteral("Tab\there")};
    const auto readsBack = [&texts](const QString& file) {
        const Spreadsheet read(file);
        QVERIFY2(read.isLoaded(), qPrintable(read.errorString()));
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(read.read(QStringLiteral("A%1").arg(i + 1)).toString(), texts.at(i));
    };
    // As another program writes them, and as this one does.
    QMap<QString, QString> cells;
    for (int i = 0; i < texts.size(); ++i)
        cells.insert(QStringLiteral("A%1").arg(i + 1), texts.at(i));
    const QString other = scratch.filePath(QStringLiteral("escape_fremd.xlsx"));
    QVERIFY(KelvTest::writeWorkbook(other, cells));
    readsBack(other);
    // A failure inside readsBack returns only from the lambda, so the test stops here itself.
    if (QTest::currentTestFailed())
        return;

    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY(book.write(QStringLiteral("A%1").arg(i + 1), texts.at(i)));
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    const QString file = scratch.filePath(QStringLiteral("escape.xlsx"));
    QVERIFY(book.saveAs(file));
    readsBack(file);
}

void TestSpreadsheet::exportAddsTheSuffix()
{
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Kurz.pro")), QStringLiteral("table1"),
                                 RateRow::adminPlaceholders(), {textRow(QStringLiteral("eins"))}));
    Editor editor;
    openInEditor(editor, QStringLiteral("Kurz.pro"));
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    // ohne gets .xlsx, and so does mit.punkt, since another suffix does not count; gross.XLSX
    // keeps its name, its suffix matching without regard to case.
    for (const QString& typed : {QStringLiteral("ohne"), QStringLiteral("mit.punkt"), QStringLiteral("gross.XLSX")}) {
        MessageBox::clearShown();
        FileDialog::setNextFileName(scratch.filePath(typed));
        click(editor, "pushButton_excelExport");
        QCOMPARE(shownTexts(), QStringList{"Export successful."});
    }
    QVERIFY(QFileInfo::exists(scratch.filePath(QStringLiteral("ohne.xlsx"))));
    QVERIFY(QFileInfo::exists(scratch.filePath(QStringLiteral("mit.punkt.xlsx"))));
    QVERIFY(QFileInfo::exists(scratch.filePath(QStringLiteral("gross.XLSX"))));
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("ohne"))));
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("gross.XLSX.xlsx"))));
}

void TestSpreadsheet::exportCutShortKeepsTheOldFile()
{
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("export.xlsx"));
    // A small workbook exported normally first; its bytes are what must survive the failed export.
    QVERIFY(SpreadsheetTransfer::exportRows({{"1", "alt"}}, file) == SpreadsheetTransfer::Result::Done);
    const QByteArray before = fileContent(file);

    // Texts that do not compress, so the new workbook is far larger than the limit.
    QList<QStringList> rows;
    // 400 rows of an index and six SHA-512 hashes in hex of 128 characters each, 307,200
    // characters that differ from cell to cell.
    for (int i = 0; i < 400; ++i) {
        QStringList row{QString::number(i)};
        for (int column = 1; column < 7; ++column)
            row << QString::fromLatin1(QCryptographicHash::hash(QByteArray::number(i * 7 + column),
                                                                QCryptographicHash::Sha512)
                                           .toHex());
        rows << row;
    }
    QString error;
    SpreadsheetTransfer::Result result;
    {
        // While limit exists, files may grow only 4096 bytes past the old workbook's size, so
        // writing the new one fails partway; the limit ends with the block, before the checks.
        KelvTest::FileSizeLimit limit(before.size() + 4096);
        result = SpreadsheetTransfer::exportRows(rows, file, {}, &error);
    }
    QCOMPARE(result, SpreadsheetTransfer::Result::Failed);
    QVERIFY(!error.isEmpty());
    // The old workbook keeps its bytes, and no partial file, hidden or not, is left beside it.
    QCOMPARE(fileContent(file), before);
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.xlsx"});
    // Without the limit the same export lands whole.
    QCOMPARE(SpreadsheetTransfer::exportRows(rows, file), SpreadsheetTransfer::Result::Done);
    // B400 is the first hash of the last row, as column A holds the row's number.
    QCOMPARE(Spreadsheet(file).read(QStringLiteral("B400")).toString(), rows.last().at(1));
}

void TestSpreadsheet::exportOfAnOverlongCellNamesTheRow()
{
    RateRow longRow = textRow(QStringLiteral("lang"));
    // One character past maximumCellLength in column3. The expected message says 32768 characters,
    // which is maximumCellLength + 1, so this test holds the limit at 32767; the export must
    // refuse and write no file.
    longRow.column3 = QString(SpreadsheetTransfer::maximumCellLength + 1, QLatin1Char('x'));
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Lang.pro")), QStringLiteral("table1"),
                                 RateRow::adminPlaceholders(), {textRow(QStringLiteral("kurz")), longRow}));
    const QString file = scratch.filePath(QStringLiteral("lang.xlsx"));
    Editor editor;
    openInEditor(editor, QStringLiteral("Lang.pro"));
    FileDialog::setNextFileName(file);
    click(editor, "pushButton_excelExport");
    QCOMPARE(shownTexts().size(), 1);
    const QString text = shownTexts().first();
    QVERIFY2(text.startsWith(QLatin1String("Error while export.")), qPrintable(text));
    // The second entry (ID 3) is row 2 of the workbook; its send text is column D.
    QVERIFY2(text.contains(QLatin1String("Row 2 (entry ID 3), cell D2 holds 32768 characters")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(file));
}

// A name beside the target that an earlier run left, or that someone put there, is never
// built in: the import makes its file new, under a name of its own.
void TestSpreadsheet::importNeverWritesThroughALeftover_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::newRow("link to a file that does not exist") << QStringLiteral("dangling link");
    QTest::newRow("link to a file of someone else's") << QStringLiteral("link to a file");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void TestSpreadsheet::importNeverWritesThroughALeftover()
{
    QFETCH(QString, leftover);
    // aside is the target's name plus .import, where the leftover is placed; outside lies in the
    // scratch folder, away from the databases folder.
    const QString target = pathOf(QStringLiteral("Neu.pro"));
    const QString aside = target + QStringLiteral(".import");
    const QString outside = scratch.filePath(QStringLiteral("draussen.pro"));
    QFile::remove(outside);
    if (leftover == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(aside + QStringLiteral("/belegt")));
    } else {
        if (leftover == QLatin1String("link to a file")) {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("fremd");
        }
        // A symbolic link; in the dangling case outside was removed above, so the link points at
        // nothing.
        QVERIFY(QFile::link(outside, aside));
    }
    // The folder's entries before the import, hidden and system ones included, to prove afterwards
    // that only Neu.pro was added.
    QStringList entries =
        QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"neu"}}, target), SpreadsheetTransfer::Result::Done);

    // The database must be a file of its own, not a link, holding the imported row.
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT column1 FROM main WHERE ID = 2")),
             QList<QVariantList>{{"neu"}});
    // What was there is as it was, and nothing was written outside the databases folder.
    if (leftover == QLatin1String("folder")) {
        QVERIFY(QFileInfo(aside + QStringLiteral("/belegt")).isDir());
    } else {
        QCOMPARE(QFileInfo(aside).symLinkTarget(), outside);
        if (leftover == QLatin1String("link to a file"))
            QCOMPARE(fileContent(outside), QByteArray("fremd"));
        else
            QVERIFY(!QFileInfo::exists(outside));
    }
    entries << QStringLiteral("Neu.pro");
    entries.sort();
    QStringList after = QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    after.sort();
    QCOMPARE(after, entries);
}

// An import killed halfway leaves the database it was building and that database's journal
// in the program's folder for temporaries. The next import into the folder removes them; what
// an import that still runs is building stays, and the folder goes with the last of it.
void TestSpreadsheet::importRemovesWhatAKilledImportLeft()
{
    QProcess running;
    // The helper import into Laufend.pro, told to hold, prints holding while its files are in
    // place; the loop waits until a whole line has arrived.
    running.start(QStringLiteral(KELV_IMPORTER), {pathOf(QStringLiteral("Laufend.pro")), QStringLiteral("hold")});
    while (!running.canReadLine())
        QVERIFY(KelvTest::guardedWait([&running](int ms) { return running.waitForReadyRead(ms); }));
    QCOMPARE(running.readLine(), QByteArray("holding\n"));
    const QStringList building = temporaries();
    QCOMPARE(building.size(), 2);

    // The killed import leaves a database and its journal, named as the database plus -journal,
    // and sorting puts the database first.
    const QStringList left = leftByAKilledImport(pathOf(QStringLiteral("Abgebrochen.pro")));
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.last(), left.first() + QStringLiteral("-journal"));
    QCOMPARE(temporaries(), QStringList(building + left));

    // An import into another database removes the killed import's two files but not those of the
    // running one.
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"neu"}}, pathOf(QStringLiteral("Neu.pro"))),
             SpreadsheetTransfer::Result::Done);
    QCOMPARE(temporaries(), building);

    // Closing its input lets the holding import finish; it must exit with 0 and its database must
    // hold 201 rows.
    running.closeWriteChannel();
    QVERIFY(KelvTest::waitForFinished(running));
    QCOMPARE(running.exitCode(), 0);
    QCOMPARE(KelvTest::queryRows(pathOf(QStringLiteral("Laufend.pro")), QStringLiteral("SELECT COUNT(*) FROM main")),
             QList<QVariantList>{{201}});
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"Laufend.pro", "Neu.pro"}));
}

// Only what an import made goes, and only once its program has ended: a file of the user's
// stays whatever its name and content, beside the databases or in the program's folder for
// temporaries, and a pipe is never opened.
void TestSpreadsheet::importKeepsWhatIsNoEndedImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("inProgramFolder");
    QTest::addColumn<bool>("kept");
    // kept is false only for the two rows in the program's folder whose name is that of a killed
    // import with a process number; the same name beside the databases, a name without a process
    // number, or one with process 1, is kept.
    QTest::newRow("a backup") << "Neu.pro.import.backup" << "rate database" << false << true;
    QTest::newRow("an SQLite file") << "Neu.pro.import.sqlite" << "rate database" << false << true;
    QTest::newRow("a rate database the program lists") << "Neu.pro.import.Kopie1.pro" << "rate database" << false
                                                        << true;
    QTest::newRow("a dated copy of an imported database")
        << "Praxis.pro.import.2024.Backup" << "imported database" << false << true;
    QTest::newRow("a workbook") << "Liste.pro.import.Januar.xlsx" << "workbook" << false << true;
    QTest::newRow("a note") << "Alt.pro.import.notes.txt" << "empty" << false << true;
    QTest::newRow("an empty file under an import's name") << "Alt.pro.import.4194303.aB3xY9" << "empty" << false
                                                          << true;
    QTest::newRow("a killed import's database under an earlier version's name")
        << "Alt.pro.import.4194303.aB3xY9" << "killed import" << false << true;
    QTest::newRow("a pipe under an earlier version's name") << "Alt.pro.import.4194303.aB3xY9" << "pipe" << false
                                                            << true;
    QTest::newRow("a note in the program's folder") << "notiz.txt" << "empty" << true << true;
    QTest::newRow("killed import's database without a process number")
        << "import.aB3xY9" << "killed import" << true << true;
    // Process 1 runs as long as the system does.
    QTest::newRow("killed import's database under a running program's number")
        << "import.1.aB3xY9" << "killed import" << true << true;
    QTest::newRow("killed import's database") << "import.4194303.aB3xY9" << "killed import" << true << false;
    QTest::newRow("a pipe under a killed import's name") << "import.4194303.aB3xY9" << "pipe" << true << false;
}

void TestSpreadsheet::importKeepsWhatIsNoEndedImport()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, inProgramFolder);
    QFETCH(bool, kept);
    const QString programFolder = KelvTest::temporariesFolderIn(folder());
    // Puts a name beside the databases or in the program's folder for temporaries, as the row
    // says.
    const auto placed = [&](const QString& each) {
        return (inProgramFolder ? programFolder : folder()) + QLatin1Char('/') + each;
    };
    QStringList names{name};
    // A real killed import is run and its database and journal are renamed to the row's name and
    // that name plus -journal, so both files are checked.
    if (content == QLatin1String("killed import")) {
        const QStringList left = leftByAKilledImport(pathOf(QStringLiteral("Abgebrochen.pro")));
        QCOMPARE(left.size(), 2);
        names << name + QStringLiteral("-journal");
        QVERIFY(QFile::rename(programFolder + QLatin1Char('/') + left.first(), placed(names.first())));
        QVERIFY(QFile::rename(programFolder + QLatin1Char('/') + left.last(), placed(names.last())));
    } else {
        // The program's folder may not exist yet when no import has run, so it is made before a
        // file is put in it.
        if (inProgramFolder && !QFileInfo::exists(programFolder))
            QVERIFY(QDir().mkdir(programFolder));
        if (content == QLatin1String("rate database")) {
            QVERIFY(RateDatabase::create(placed(name), QStringLiteral("table1"), RateRow::adminPlaceholders(),
                                         {textRow(QStringLiteral("eigen"))}));
        } else if (content == QLatin1String("imported database")) {
            QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"praxis"}}, pathOf(QStringLiteral("Praxis.pro"))),
                     SpreadsheetTransfer::Result::Done);
            QVERIFY(QFile::copy(pathOf(QStringLiteral("Praxis.pro")), placed(name)));
        } else if (content == QLatin1String("pipe")) {
            // A named pipe readable and writable by its owner; it is never opened here, since
            // opening a pipe to read waits for a writer.
            QCOMPARE(::mkfifo(QFile::encodeName(placed(name)).constData(), S_IRUSR | S_IWUSR), 0);
        } else {
            QFile file(placed(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (content == QLatin1String("workbook"))
                file.write(QByteArrayLiteral("PK\x03\x04 Januar"));
        }
    }
    QList<QByteArray> before;
    for (const QString& each : qAsConst(names))
        before << (content == QLatin1String("pipe") ? QByteArray() : fileContent(placed(each)));

    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"neu"}}, pathOf(QStringLiteral("Neu.pro"))),
             SpreadsheetTransfer::Result::Done);
    for (int i = 0; i < names.size(); ++i) {
        struct stat status;
        // lstat looks at the name itself without following a link or opening a pipe; a kept pipe
        // must still be a pipe, and any other kept file must keep its content.
        const bool there = ::lstat(QFile::encodeName(placed(names.at(i))).constData(), &status) == 0;
        QCOMPARE(there, kept);
        if (kept && content == QLatin1String("pipe"))
            QVERIFY(S_ISFIFO(status.st_mode));
        else if (kept)
            QCOMPARE(fileContent(placed(names.at(i))), before.at(i));
    }
}

// A database may have a name as long as the file system takes, in characters of any length:
// the import builds it under a short name of its own, whatever the process number, and what
// a killed import into it left is still removed.
void TestSpreadsheet::importBesideALongName_data()
{
    QTest::addColumn<QString>("name");
    // 255 bytes: the characters, with as many "x" in front as they leave over.
    const auto named = [](const QString& character) {
        // 255 minus the 4 bytes of .pro leaves 251: a two-byte character gives 1 x and 125 copies,
        // a three-byte one 2 and 83, a four-byte one 3 and 62, each 255 bytes in all.
        const int bytes = 255 - 4;
        const int characterBytes = character.toUtf8().size();
        return QString(bytes % characterBytes, QLatin1Char('x')) + character.repeated(bytes / characterBytes)
               + QStringLiteral(".pro");
    };
    QTest::newRow("one-byte characters") << named(QStringLiteral("x"));
    QTest::newRow("two-byte characters") << named(QStringLiteral("\u00fc"));
    QTest::newRow("three-byte characters") << named(QStringLiteral("\u20ac"));
    QTest::newRow("four-byte characters") << named(QString::fromUtf8("\xf0\x9f\x8c\xbf"));
}

void TestSpreadsheet::importBesideALongName()
{
    QFETCH(QString, name);
    const QByteArray encoded = QFile::encodeName(name);
    // The byte count can only be checked when file names are encoded in UTF-8; elsewhere the row
    // is skipped.
    if (encoded != name.toUtf8())
        QSKIP("File names are not encoded in UTF-8 here.");
    QCOMPARE(encoded.size(), 255);
    const QString target = pathOf(name);
    {
        // A probe file shows whether this file system takes a 255-byte name; it is removed at once
        // so the folder is empty for the import.
        QFile probe(target);
        if (!probe.open(QIODevice::WriteOnly))
            QSKIP("The file system takes no name of 255 bytes here.");
        probe.close();
        QVERIFY(probe.remove());
    }

    // A killed import into the long name must still leave its two files, database and journal,
    // under names of its own.
    const QStringList left = leftByAKilledImport(target);
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.last(), left.first() + QStringLiteral("-journal"));

    // The next import into the same name removes them, and the databases folder ends with only the
    // new database.
    QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"lang"}}, target), SpreadsheetTransfer::Result::Done);
    QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT column1 FROM main WHERE ID = 2")),
             QList<QVariantList>{{"lang"}});
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{name});
}

// An import that runs out of room leaves nothing behind: neither its database nor that
// database's journal, wherever the disk filled up.
void TestSpreadsheet::importOnAFullDiskLeavesNothing_data()
{
    QTest::addColumn<qint64>("room");
    // Room is the size files may reach while the limit holds, from nothing at all to most of the
    // rows.
    QTest::newRow("no room") << qint64(0);
    QTest::newRow("room for the empty database") << qint64(12 * 1024);
    QTest::newRow("room for some rows") << qint64(64 * 1024);
    QTest::newRow("room for most rows") << qint64(400 * 1024);
}

void TestSpreadsheet::importOnAFullDiskLeavesNothing()
{
    QFETCH(qint64, room);
    const QString target = pathOf(QStringLiteral("Voll.pro"));
    // 2000 rows of 7 + 200 characters make 414,000 characters, more than the largest room of
    // 409,600 bytes.
    const QList<QStringList> rows = repeated(2000, {"eintrag", QString(200, QLatin1Char('b'))});
    // The limit ends with the block, before the folder is listed.
    SpreadsheetTransfer::Result result = SpreadsheetTransfer::Result::Done;
    {
        KelvTest::FileSizeLimit fullDisk(room);
        result = SpreadsheetTransfer::importIntoDatabase(rows, target);
    }
    QCOMPARE(result, SpreadsheetTransfer::Result::Failed);
    // The folder must be empty, with no database, journal or folder for temporaries, whichever
    // write ran out of room.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

// A workbook cell holds at most maximumCellLength characters, and one import at most
// maximumImportCharacters in all; the rows are refused whole past either, with the reason.
void TestSpreadsheet::importLimitsTheText_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("lastLength");
    QTest::addColumn<QString>("refusal");
    const int cellLimit = SpreadsheetTransfer::maximumCellLength;
    // fullCells cells of cellLimit characters plus a last cell of rest make exactly
    // maximumImportCharacters; rest + 1 is one character past.
    const int fullCells = int(SpreadsheetTransfer::maximumImportCharacters / cellLimit);
    const int rest = int(SpreadsheetTransfer::maximumImportCharacters % cellLimit);
    QTest::newRow("a cell at the cell limit") << cellLimit << 1 << 0 << QString();
    // Eight cells of ten characters fill A1 to G1 and A2; the ninth, index 8, is column 8 % 7 = 1,
    // B, in row 8 / 7 + 1 = 2, so the refusal names B2.
    QTest::newRow("a cell one past the cell limit")
        << 10 << 8 << cellLimit + 1 << QStringLiteral("Cell B2 of the workbook holds %1 characters").arg(cellLimit + 1);
    QTest::newRow("all text at the import limit") << cellLimit << fullCells << rest << QString();
    QTest::newRow("one character past the import limit")
        << cellLimit << fullCells << rest + 1 << QStringLiteral("The workbook holds more text than one import takes");
}

void TestSpreadsheet::importLimitsTheText()
{
    QFETCH(int, length);
    QFETCH(int, cells);
    QFETCH(int, lastLength);
    QFETCH(QString, refusal);
    // One text in many cells, as a workbook's shared text stands in every cell that uses it.
    const QString text(length, QLatin1Char('t'));
    Spreadsheet book;
    book.addSheet(QStringLiteral("Tabelle1"));
    // Cells are filled seven to a row, A to G, and one more index writes the last cell of
    // lastLength characters, or nothing when that is 0.
    for (int i = 0; i <= cells; ++i) {
        const QString cell = QChar(QLatin1Char('A').unicode() + i % 7) + QString::number(i / 7 + 1);
        if (i < cells)
            QVERIFY(book.write(cell, text));
        else if (lastLength > 0)
            QVERIFY(book.write(cell, QString(lastLength, QLatin1Char('r'))));
    }
    QString error;
    const QList<QStringList> rows = SpreadsheetTransfer::importRows(book, &error);
    if (refusal.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Absent cells come back as empty texts, so the count equals length × cells + lastLength
        // exactly when nothing was cut.
        qint64 characters = 0;
        for (const QStringList& row : rows) {
            for (const QString& cell : row)
                characters += cell.size();
        }
        QCOMPARE(characters, qint64(length) * cells + lastLength);
    } else {
        // A refusal returns no rows at all, and its reason ends with Nothing was imported.
        QVERIFY(rows.isEmpty());
        QVERIFY2(error.startsWith(refusal), qPrintable(error));
        QVERIFY2(error.endsWith(QLatin1String("Nothing was imported.")), qPrintable(error));
    }
}

// A small workbook whose one shared text stands in many cells: past a limit it is refused
// before any database is made.
void TestSpreadsheet::sharedTextInManyCells_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("shown");
    const int cellLimit = SpreadsheetTransfer::maximumCellLength;
    // One shared text of length x's used by cells cells: a text one past maximumCellLength or a
    // megabyte long is refused at A1, the first cell using it, and one cell more than the import
    // limit takes is refused as a whole.
    QTest::newRow("at the cell limit") << cellLimit << 30 << QStringLiteral("Import successful.");
    QTest::newRow("one past the cell limit") << cellLimit + 1 << 30 << QStringLiteral("Cell A1 of the workbook");
    QTest::newRow("a megabyte in 2000 cells") << 1024 * 1024 << 2000 << QStringLiteral("Cell A1 of the workbook");
    QTest::newRow("past the import limit")
        << cellLimit << int(SpreadsheetTransfer::maximumImportCharacters / cellLimit) + 1
        << QStringLiteral("The workbook holds more text than one import takes");
}

void TestSpreadsheet::sharedTextInManyCells()
{
    QFETCH(int, length);
    QFETCH(int, cells);
    QFETCH(QString, shown);
    const QString file = scratch.filePath(QStringLiteral("Geteilt.xlsx"));
    QFile::remove(file);
    QMap<QString, QByteArray> parts = KelvTest::workbookParts({QStringLiteral("worksheets/sheet1.xml")});
    parts.insert(QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>" + QByteArray(length, 'x') + "</t></si></sst>");
    QByteArray sheet = "<worksheet><sheetData>";
    // Seven cells to a row without r, each pointing at shared string 0; 30 cells make four full
    // rows and one of two.
    for (int row = 0; row * 7 < cells; ++row) {
        sheet += "<row r=\"" + QByteArray::number(row + 1) + "\">";
        for (int column = 0; column < 7 && row * 7 + column < cells; ++column)
            sheet += "<c t=\"s\"><v>0</v></c>";
        sheet += "</row>";
    }
    parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"), sheet + "</sheetData></worksheet>");
    QVERIFY(KelvTest::writeZip(file, parts));
    // One repeated letter compresses so well that even the megabyte text keeps the package under
    // 64 KiB.
    QVERIFY(QFileInfo(file).size() < 64 * 1024);

    Editor editor;
    FileDialog::setNextFileName(file);
    KelvTest::CpuTimer cpu;
    click(editor, "pushButton_excelImport");
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(shown), qPrintable(shownTexts().first()));
    const bool imported = shown == QLatin1String("Import successful.");
    const QString target = pathOf(QStringLiteral("Geteilt.pro"));
    QCOMPARE(QFileInfo::exists(target), imported);
    if (imported) {
        // The admin row plus one row per seven cells, rounded up: 30 cells give 1 + (30 + 6) / 7 =
        // 6.
        QCOMPARE(KelvTest::queryRows(target, QStringLiteral("SELECT COUNT(*) FROM main")),
                 QList<QVariantList>{{1 + (cells + 6) / 7}});
    } else {
        // Refused before anything was written.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(cpu.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(cpu.elapsed())));
    }
}

KELV_TEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
