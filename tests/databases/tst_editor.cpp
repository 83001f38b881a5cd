/*
 * Checks the database editor window: the list of .pro files, opening rate databases with their
 * hidden admin row, converting older formats, creating, copying and number-generating databases,
 * instant writes of cells and the admin panel, pictures from files and from the capture window,
 * and behaviour on read-only, damaged, full-disk and foreign-owned files. Helpers build fixture
 * files through RateDatabase::create or raw SQL on a separate connection, read rows back
 * independently of the editor, and find widgets by object name. Dialog answers, input texts and
 * file names are queued before the action that asks for them, and the boxes shown are then
 * compared as text. init() gives each test an empty home and clears the editor's static current
 * database name.
 */
#include "testenvironment.h"
#include "creationmask.h"
#include "limiteddrive.h"
#include "otheruser.h"
#include "programlanguage.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "sanitizedbuild.h"
#include "workbookfixture.h"

#include "mainwindow/camera.h"
#include "app/systemerrortext.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "databases/editor.h"
#include "databases/editornames.h"
#include "databases/editorpictures.h"
#include "databases/numberdatabase.h"
#include "databases/nummerngenerator.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheet.h"
#include "widgets/wrappingheader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Every database in these tests lives in this folder, which init() recreates empty.
QString folder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

QString pathOf(const QString& name)
{
    return folder() + QLatin1Char('/') + name;
}

// Reads through a helper of its own, not the editor's connection, so it shows what is really in
// the file.
QList<QVariantList> rows(const QString& name, const QString& sql)
{
    return KelvTest::queryRows(pathOf(name), sql);
}

// Message texts in the order shown, so a test compares the whole sequence, and an unexpected extra
// box makes it fail.
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

// column2 is derived from the name, e.g. "Arnika" gives "Arnika Beschreibung". A picture, when
// given, is stored with the file name "bild.png".
RateRow entry(const QString& name, const QByteArray& picture = QByteArray())
{
    RateRow row;
    row.column1 = name;
    row.column2 = name + QStringLiteral(" Beschreibung");
    if (!picture.isEmpty()) {
        row.filename = QStringLiteral("bild.png");
        row.bilder = picture;
    }
    return row;
}

// A database with the named entries, IDs 2, 3, ... in order.
void makeDatabase(const QString& name, const QStringList& entries, const QString& table = QStringLiteral("table1"))
{
    // The admin row comes from RateRow::adminPlaceholders and takes ID 1, which is why the entries
    // start at 2. The table name may be any text, quotes included, as oddTableNamesOpen uses.
    QList<RateRow> list;
    for (const QString& text : entries)
        list << entry(text);
    QVERIFY(RateDatabase::create(pathOf(name), table, RateRow::adminPlaceholders(), list));
}

// Runs SQL on a named "fixture" connection so the default connection the editor uses is left
// alone. With no statements it only opens the file, which gives a database file without any table.
void execSql(const QString& name, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(pathOf(name));
        QVERIFY(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Names in ID order, with the admin row first as "DB_Name" in fixtures from makeDatabase.
QStringList names(const QString& name)
{
    QStringList result;
    for (const QVariantList& row : rows(name, QStringLiteral("SELECT column1 FROM table1 ORDER BY ID")))
        result << row.at(0).toString();
    return result;
}

// A missing or unreadable file reads as empty bytes. Tests compare these bytes to prove a file was
// not touched.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A missing widget name stops the whole run with qFatal instead of letting a test dereference
// null. The names are the editor form's object names.
template<typename T>
T* part(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the editor", name);
    return found;
}

QStringList listTexts(Editor& editor)
{
    QStringList texts;
    auto* list = part<QListWidget>(&editor, "listWidget");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Opens a database the way a click on its item does, by calling itemClicked directly. The list's
// own current item and selection are not changed by this.
void open(Editor& editor, const QString& name)
{
    auto* list = part<QListWidget>(&editor, "listWidget");
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    editor.itemClicked(items.first());
}

QTableView* table(Editor& editor)
{
    return part<QTableView>(&editor, "tableView");
}

// Selects whole rows through column 1, because column 0 is hidden. The order of the given rows
// does not matter, which deleteSelectedRowsById uses.
void selectRows(Editor& editor, const QList<int>& modelRows)
{
    QItemSelectionModel* selection = table(editor)->selectionModel();
    selection->clearSelection();
    for (const int row : modelRows)
        selection->select(table(editor)->model()->index(row, 1),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void setCurrentRow(Editor& editor, int row)
{
    // Column 1 again, so the current index is on a visible cell.
    table(editor)->setCurrentIndex(table(editor)->model()->index(row, 1));
}

QImage filled(const QColor& colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The capture window is a top-level widget of its own, so it is found among the application's
// windows rather than as a child of the editor.
Camera_02* openCaptureWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* capture = qobject_cast<Camera_02*>(widget))
            return capture;
    }
    return nullptr;
}

// Presses cancel on the progress dialog as soon as the run gives the event loop a turn.
void cancelProgressWhenShown()
{
    // The timer has no parent and fires at every turn of the event loop until it finds a visible
    // progress dialog. Only then does it cancel that dialog and delete itself.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) {
                if (dialog->isVisible()) {
                    dialog->cancel();
                    timer->deleteLater();
                }
            }
        }
    });
    timer->start();
}

// The editor open in a cell of the table, or null.
QLineEdit* cellEditor(Editor& editor)
{
    // The cell editor lives in the viewport; only a visible one counts as a cell being typed.
    for (QLineEdit* edit : table(editor)->viewport()->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

// Opens the editor in the first entry's name cell, as a double click does.
QLineEdit* editFirstName(Editor& editor)
{
    // Model row 1 is the first entry, because row 0 is the hidden admin row; column 1 holds the
    // name.
    const QModelIndex index = table(editor)->model()->index(1, 1);
    table(editor)->setCurrentIndex(index);
    table(editor)->edit(index);
    return cellEditor(editor);
}

// Types `text` over what the field shows, once it has the focus.
void typeOver(QLineEdit* field, const QString& text)
{
    // Focus reaches a shown window asynchronously, so QTRY_VERIFY polls for it. Selecting all
    // first makes the typed keys replace the text rather than add to it.
    QVERIFY(field);
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The file and its time, to tell that nothing at all was written.
struct FileState
{
    // Content alone cannot tell a rewrite with the same bytes from no write. The modification
    // time, set from the test's fixed clock, can.
    QByteArray content;
    QDateTime modified;
    bool operator==(const FileState& other) const
    {
        return content == other.content && modified == other.modified;
    }
};

FileState fileState(const QString& path)
{
    return {fileContent(path), QFileInfo(path).lastModified()};
}

// The eight bytes every PNG file starts with. They show that a camera picture is stored encoded as
// PNG.
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// Counts the sections of table headers that the style is asked to measure.
class SectionMeasures : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Mutable because sizeFromContents is const. The test sets it back to 0 between phases.
    mutable int count = 0;

    // Counts every request to measure a header section, horizontal or vertical, and then measures
    // it as the wrapped style would.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_HeaderSection)
            ++count;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

} // namespace

// Takes the place of the system's file browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URLs arrive here in place of a file browser while the handler is set for the "file" scheme.
    QList<QUrl> urls;

public slots:
    // Must be a slot, because QDesktopServices::setUrlHandler calls the handler by its method
    // name.
    void catchUrl(const QUrl& url) { urls << url; }
};

// Each test builds its own Editor, and sometimes a Camera main window, on the fixture files it
// makes.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionAndList();
    void openShowsEntriesAndAdminPanel();
    void fileWithoutTableIsRefused();
    void conversionOfFileWithoutId_data();
    void conversionOfFileWithoutId();
    void oldColumnsAreAdded();
    void newDatabase_data();
    void newDatabase();
    void newDatabaseIsMadeThroughItsCheckedFolder();
    void fullDiskLeavesNothingAndSaysWhy_data();
    void fullDiskLeavesNothingAndSaysWhy();
    void namesThatWouldLeaveTheFolderAreRefused_data();
    void namesThatWouldLeaveTheFolderAreRefused();
    void addRow();
    void deleteSelectedRowsById();
    void deleteWithAdminRowDeletesNothing();
    void idOfCurrentRowFollowsDeletions();
    void copyDatabase_data();
    void copyDatabase();
    void copyIsMadeThroughItsCheckedFolder();
    void editWritesAtOnceAndStampsTheFile();
    void quitAndCloseSignals();
    void pictureFromFile_data();
    void pictureFromFile();
    void largePictureIsScaledDown();
    void removePicture();
    void groupPictureFromFile();
    void cameraPictureGoesToTheRowItWasTakenFor();
    void unreadableCameraPictureIsNotStored();
    void groupPictureFromCamera();
    void numberGeneratorWritesAndOpens();
    void numberGeneratorAbortIsReported();
    void numberGeneratorOutcomes_data();
    void numberGeneratorOutcomes();
    void openFolderButton();
    void mainWindowTracksOneEditor();
    void oddTableNamesOpen_data();
    void oddTableNamesOpen();
    void readOnlyDatabaseIsShownAsItIs();
    void databaseItsOwnerMadeReadOnlyStaysAsItIs_data();
    void databaseItsOwnerMadeReadOnlyStaysAsItIs();
    void refusedWriteIsNeverShown();
    void refusedFileLeavesTheShownDatabaseCurrent();
    void conversionOfEmptyTableKeepsTheAdminRow();
    void damagedDatabaseIsNamedAndLeftAlone_data();
    void damagedDatabaseIsNamedAndLeftAlone();
    void captureWindowClosesWithTheEditor();
    void everyCaptureEndingAsksForTheMainCamera_data();
    void everyCaptureEndingAsksForTheMainCamera();
    void closingWithACellBeingTyped_data();
    void closingWithACellBeingTyped();
    void rowsAreFetchedOnDemand();
    void openingAgainMeasuresNoHeaderAgain();
    void closingWithAnEditTyped_data();
    void closingWithAnEditTyped();
    void closingTheMainWindowKeepsTheTypingOnCancel();
    void closingWithNothingTypedAsksNothing_data();
    void closingWithNothingTypedAsksNothing();
    void panelWritesAfterTheTableIsReadAgain();
    void readOnlyPanelTakesNoInput_data();
    void readOnlyPanelTakesNoInput();
    void conversionIsAskedOnce_data();
    void conversionIsAskedOnce();
    void choosingInTheListOpensOnce_data();
    void choosingInTheListOpensOnce();

private:
    // Holds picture and workbook files outside the data folder, so init() clearing home does not
    // remove them. It is deleted with the test object.
    QTemporaryDir scratch;
};

// Pacing 0 lets the clock-driven waits pass at once. currentDatabaseName is static, so without
// clearing it the last test's database would still be current.
void TestEditor::init()
{
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(folder()));
    MessageBox::clearShown();
    InputDialog::clearShown();
    FileDialog::clearShown();
    Clock::setPacing(0);
    Editor::currentDatabaseName.clear();
}

void TestEditor::cleanup()
{
    // The capture window is top-level and unparented. Deleting a leftover one keeps
    // openCaptureWindow in the next test from finding a stale window.
    Clock::reset();
    if (Camera_02* capture = openCaptureWindow())
        delete capture;
}

// notiz.txt has a database's bytes but is left out of the list because it is not a .pro file. The
// list is sorted regardless of case: Alpha.pro, beta.pro, Gamma.pro.
void TestEditor::constructionAndList()
{
    makeDatabase(QStringLiteral("beta.pro"), {});
    makeDatabase(QStringLiteral("Alpha.pro"), {});
    makeDatabase(QStringLiteral("Gamma.pro"), {});
    QVERIFY(QFile::copy(pathOf(QStringLiteral("beta.pro")), pathOf(QStringLiteral("notiz.txt"))));

    Editor editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Editor"));
    QCOMPARE(listTexts(editor), (QStringList{"Alpha.pro", "beta.pro", "Gamma.pro"}));
    // Buttons that act on an open database are disabled until one is opened; creating, importing,
    // the group picture and quitting stay enabled.
    for (const char* name : {"addRowButton", "deleteRowButton", "copyCategoryButton", "pushButton_excelExport",
                             "pushButtonLoadPicture", "pushButtonRemovePicture"})
        QVERIFY2(!part<QPushButton>(&editor, name)->isEnabled(), name);
    for (const char* name : {"newCategoryButton", "pushButton_excelImport", "pushButton_DB_picture", "quitButton"})
        QVERIFY2(part<QPushButton>(&editor, name)->isEnabled(), name);
    QVERIFY(part<QLabel>(&editor, "label_savedAutomatic")->isHidden());
    QVERIFY(table(editor)->alternatingRowColors());

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes 90 % of the available screen and is centred, e.g. 1920×1040 available gives
    // 1728×936.
    QCOMPARE(editor.size(), QSize(qRound(available.width() * 0.9), qRound(available.height() * 0.9)));
    QCOMPARE(editor.geometry().center(), available.center());
}

void TestEditor::openShowsEntriesAndAdminPanel()
{
    RateRow admin = RateRow::adminPlaceholders();
    admin.bilder = KelvTest::pngBytes(Qt::red, 40);
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Kräuter.pro")), QStringLiteral("main"), admin,
                                 {entry(QStringLiteral("Arnika")), entry(QStringLiteral("Baldrian"))}));
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Kräuter.pro"));

    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Kräuter.pro"));
    QAbstractItemModel* model = table(editor)->model();
    QVERIFY(model);
    // Three model rows: the admin row and the two entries. The admin row 0 and the ID column 0 are
    // hidden.
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(table(editor)->isRowHidden(0));
    QVERIFY(table(editor)->isColumnHidden(0));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Arnika"));
    const QStringList headers = {"Name",        "Description", "Text to project on target", "Source of data",
                                 "Extern link", "Filename",    "Picture"};
    // Headers are checked for sections 1 to 7; section 0 is the hidden ID.
    for (int section = 1; section <= 7; ++section)
        QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), headers.at(section - 1));
    const QStringList panel = {part<QLineEdit>(&editor, "lineEdit_DBname")->text(),
                               part<QLineEdit>(&editor, "lineEdit_DBbeschreibung")->text(),
                               part<QLineEdit>(&editor, "lineEdit_DBsendeText")->text(),
                               part<QLineEdit>(&editor, "lineEdit_DBquelle")->text(),
                               part<QLineEdit>(&editor, "lineEdit_DBexternLink")->text()};
    // The panel shows the admin row's five text fields, here the placeholders from
    // RateRow::adminPlaceholders.
    QCOMPARE(panel, (QStringList{"DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle", "DB_Externer_Link"}));
    QVERIFY(!part<QLabel>(&editor, "label_DB_picture")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(part<QPushButton>(&editor, "addRowButton")->isEnabled());

    // Column widths follow the table's width.
    const int w = table(editor)->width();
    QCOMPARE(table(editor)->columnWidth(1), w / 4);
    // No narrower than the longest word of the header, which wraps there.
    const auto* header = static_cast<WrappingHeader*>(table(editor)->horizontalHeader());
    QCOMPARE(table(editor)->columnWidth(5), qMax(w / 8, header->narrowestWholeWidth(5)));
    QCOMPARE(table(editor)->columnWidth(7),
             std::max({w / 16, header->minimumSectionSize(), header->narrowestWholeWidth(7)}));
}

// A file without any table is refused. The shown database stays current, both in the static name
// and in the table.
void TestEditor::fileWithoutTableIsRefused()
{
    makeDatabase(QStringLiteral("Gut.pro"), {QStringLiteral("Eins")});
    execSql(QStringLiteral("Leer.pro"), {});
    Editor editor;
    open(editor, QStringLiteral("Gut.pro"));
    open(editor, QStringLiteral("Leer.pro"));

    // One information box and nothing else: no conversion is offered for a file without a table.
    QCOMPARE(shownTexts(), QStringList{"Database empty.\n\nPlease choose another."});
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("KElV"));
    // The refused file is not left named as the current one: every command still acts on the shown database.
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));
    QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("Eins"));
}

// answer is the button given to the conversion question. backupBlocked puts a folder where the
// backup file would go. converted says whether the file ends up rebuilt.
void TestEditor::conversionOfFileWithoutId_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("backupBlocked");
    QTest::addColumn<bool>("converted");

    QTest::newRow("cancel leaves the file") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("ok rebuilds with a backup") << int(QMessageBox::Ok) << false << true;
    QTest::newRow("no backup, no rebuild") << int(QMessageBox::Ok) << true << false;
}

// A table without an ID column needs conversion. It happens only when the user says Ok and the
// backup Alt.old could be written; otherwise the file stays byte for byte and nothing is shown.
void TestEditor::conversionOfFileWithoutId()
{
    QFETCH(int, answer);
    QFETCH(bool, backupBlocked);
    QFETCH(bool, converted);

    execSql(QStringLiteral("Alt.pro"),
            {QStringLiteral("CREATE TABLE alt (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT)"),
             QStringLiteral("INSERT INTO alt VALUES ('Alt', 'Info', '', '', '')"),
             QStringLiteral("INSERT INTO alt VALUES ('Eiche', 'Baum', '', '', '')")});
    // A folder in the backup's place cannot be replaced by the backup file.
    if (backupBlocked)
        QVERIFY(QDir().mkpath(pathOf(QStringLiteral("Alt.old/inhalt"))));
    const QByteArray before = fileContent(pathOf(QStringLiteral("Alt.pro")));
    Editor editor;
    MessageBox::setNextAnswer(MessageBox::Button(answer));
    open(editor, QStringLiteral("Alt.pro"));

    QCOMPARE(shownTexts().value(0), QStringLiteral("This database needs to be converted to a newer version.\n\n"
                                                   "The old version will be saved under *.old at the same place."));
    // A blocked backup adds a warning naming Alt.old to the conversion question.
    QCOMPARE(shownTexts().size(), backupBlocked ? 2 : 1);
    if (backupBlocked) {
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        QVERIFY(shownTexts().last().contains(pathOf(QStringLiteral("Alt.old"))));
    }
    if (converted) {
        QCOMPARE(fileContent(pathOf(QStringLiteral("Alt.old"))), before);
        // Conversion numbers the rows 1, 2 in stored order, and the first row becomes the admin
        // row. The first entry shown is therefore "Eiche", not "Alt".
        QCOMPARE(rows(QStringLiteral("Alt.pro"), QStringLiteral("SELECT ID, column1 FROM alt ORDER BY ID")),
                 (QList<QVariantList>{{1, "Alt"}, {2, "Eiche"}}));
        QVERIFY(table(editor)->model());
        QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("Eiche"));
    } else {
        QCOMPARE(fileContent(pathOf(QStringLiteral("Alt.pro"))), before);
        // Without a rebuild, the blocking folder is the only thing under Alt.old, and no table
        // model is set, so adding rows stays disabled.
        QCOMPARE(QFileInfo(pathOf(QStringLiteral("Alt.old"))).isDir(), backupBlocked);
        QVERIFY(!table(editor)->model());
        QVERIFY(!part<QPushButton>(&editor, "addRowButton")->isEnabled());
    }
}

// A table that already has an ID but only the five text columns gains filename and bilder, giving
// 8 columns in file and model. The new fields are NULL in every old row.
void TestEditor::oldColumnsAreAdded()
{
    execSql(QStringLiteral("Alt.pro"),
            {QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                            "column3 TEXT, column4 TEXT, column5 TEXT)"),
             QStringLiteral("INSERT INTO main (column1) VALUES ('Alt')"),
             QStringLiteral("INSERT INTO main (column1) VALUES ('Eiche')")});
    Editor editor;
    open(editor, QStringLiteral("Alt.pro"));
    QCOMPARE(rows(QStringLiteral("Alt.pro"), QStringLiteral("SELECT name FROM pragma_table_info('main')")).size(), 8);
    QCOMPARE(rows(QStringLiteral("Alt.pro"), QStringLiteral("SELECT filename IS NULL, bilder IS NULL FROM main")),
             (QList<QVariantList>{{1, 1}, {1, 1}}));
    QCOMPARE(table(editor)->model()->columnCount(), 8);
}

// A typed ".pro" suffix is not added again; umlauts and blanks pass into the file name unchanged.
void TestEditor::newDatabase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain name") << "Farben" << "Farben.pro";
    QTest::newRow("typed suffix is not doubled") << "Farben.pro" << "Farben.pro";
    QTest::newRow("umlaut and blank") << "Blüten Öle" << "Blüten Öle.pro";
}

// A new database is a table1 holding only the admin row with ID 1 and the placeholders. It becomes
// current, and its panel shows the placeholders.
void TestEditor::newDatabase()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);

    Editor editor;
    InputDialog::setNextText(typed);
    part<QPushButton>(&editor, "newCategoryButton")->click();

    QCOMPARE(InputDialog::shown().first().title, QStringLiteral("New database."));
    QCOMPARE(InputDialog::shown().first().label, QStringLiteral("Categories name:"));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{fileName});
    QCOMPARE(rows(fileName, QStringLiteral("SELECT * FROM table1")),
             (QList<QVariantList>{{1, "DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle", "DB_Externer_Link",
                                   "DB_Bild_DateiName", "DB_Bild"}}));
    QCOMPARE(Editor::currentDatabaseName, fileName);
    QCOMPARE(part<QLineEdit>(&editor, "lineEdit_DBname")->text(), QStringLiteral("DB_Name"));
    QCOMPARE(shownTexts(), QStringList{"New Category created."});

    // The same name again exists already.
    MessageBox::clearShown();
    // A second attempt with the same name is refused with "File exists!" and no second file.
    InputDialog::setNextText(typed);
    part<QPushButton>(&editor, "newCategoryButton")->click();
    QCOMPARE(shownTexts(), QStringList{"File exists!\n\nPlease choose another name."});
}

// A new database is made through the Databases folder as it was checked: its owner's alone under
// any creation mask, and never through another user's link in the folder's place.
void TestEditor::newDatabaseIsMadeThroughItsCheckedFolder()
{
    {
        // A creation mask of 0 would leave a new file writable by everyone. The database still
        // comes out 0600.
        const KelvTest::CreationMask open(0);
        Editor editor;
        InputDialog::setNextText(QStringLiteral("Offen"));
        part<QPushButton>(&editor, "newCategoryButton")->click();
    }
    QCOMPARE(KelvTest::accessOf(pathOf(QStringLiteral("Offen.pro"))), 0600);

    // The second half hands a link to another user, which needs root.
    if (!KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    const QString privat = KelvTest::homePath() + QStringLiteral("/Privat");
    QVERIFY(QDir().mkpath(privat));
    // The Databases folder is replaced by a link to Privat that another user owns. The editor must
    // refuse to write through it.
    QVERIFY(QDir(folder()).removeRecursively());
    QVERIFY(QFile::link(privat, folder()));
    QVERIFY(KelvTest::giveLinkToOtherUser(folder()));
    MessageBox::clearShown();
    {
        Editor editor;
        InputDialog::setNextText(QStringLiteral("Farben"));
        // ignoreMessage also fails the test if the warning never comes, so the refusal must be
        // logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The new database could not be made")));
        part<QPushButton>(&editor, "newCategoryButton")->click();
    }
    // Nothing at all reaches Privat, hidden files included.
    QCOMPARE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(QStringLiteral("Unable to establish the database connection.\nClick "
                                                            "Cancel to exit.\n\nReason: The link\n")),
             qPrintable(shownTexts().first()));
    QVERIFY2(shownTexts().first().contains(QStringLiteral("belongs to another user")), qPrintable(shownTexts().first()));
}

void TestEditor::fullDiskLeavesNothingAndSaysWhy_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The old words of each box stay first, and the reason with its advice follows after a blank
    // line, in the program's language.
    const QString newEnglish = QStringLiteral("Unable to establish the database connection.\nClick Cancel to exit.");
    const QString newGerman = QStringLiteral("Die Verbindung zur Datenbank kann nicht hergestellt werden.\n"
                                             "Zum Beenden auf Abbrechen klicken.");
    const QString becauseEnglish = QStringLiteral("\n\nReason: the disk is full\n\nPlease make room on the disk.");
    const QString becauseGerman =
        QStringLiteral("\n\nGrund: der Datenträger ist voll\n\nBitte schaffen Sie Platz auf dem Datenträger.");
    // The empty file is made, and then the disk takes none of the database.
    QTest::newRow("new database, English") << false << false << "Cannot open database" << newEnglish + becauseEnglish;
    QTest::newRow("new database, German")
        << false << true << "Datenbank kann nicht geöffnet werden" << newGerman + becauseGerman;
    QTest::newRow("copy, English") << true << false << "Copy" << "Error! Please try again." + becauseEnglish;
    QTest::newRow("copy, German") << true << true << "Kopieren" << "Fehler! Bitte noch einmal versuchen." + becauseGerman;
}

// Nothing of a database the disk took none of stays, and the box says why after the words the user
// has always seen.
void TestEditor::fullDiskLeavesNothingAndSaysWhy()
{
    // copy chooses between copying an open database and creating a new one; german chooses the
    // language. title and text are the exact box expected.
    QFETCH(bool, copy);
    QFETCH(bool, german);
    QFETCH(QString, title);
    QFETCH(QString, text);

    makeDatabase(QStringLiteral("Heilpflanzen.pro"), {QStringLiteral("Arnika")});
    // The listing before the attempt, hidden files included, is what must remain: no half-written
    // database or journal stays behind.
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const KelvTest::ProgramLanguage language(german);
    // holds() reports whether the language could be set, so a failed switch does not pass as a
    // wrong text.
    QVERIFY(language.holds());
    Editor editor;
    if (copy)
        open(editor, QStringLiteral("Heilpflanzen.pro"));
    MessageBox::clearShown();
    {
        const KelvTest::LimitedDrive full(KelvTest::LimitedDrive::Limit::Full);
        InputDialog::setNextText(QStringLiteral("Voll"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(copy ? QStringLiteral("^The database was not copied")
                                                                   : QStringLiteral("^The new database could not be made")));
        part<QPushButton>(&editor, copy ? "copyCategoryButton" : "newCategoryButton")->click();
        // refused() > 0 shows the drive really turned a write away, so the check below tests the
        // full-disk path.
        QVERIFY(full.refused() > 0);
    }
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().title, title);
    QCOMPARE(MessageBox::shown().first().text, text);
}

void TestEditor::namesThatWouldLeaveTheFolderAreRefused_data()
{
    // Each name would point outside the Databases folder, or make a name that cannot serve as a
    // file name there.
    QTest::addColumn<QString>("name");

    QTest::newRow("parent folder") << "../Draussen";
    QTest::newRow("sub folder") << "Unter/Name";
    // Inside this test's own temporary folder, which nothing else writes into.
    QTest::newRow("absolute") << QDir::tempPath() + QStringLiteral("/Name");
    QTest::newRow("backslash") << "..\\Name";
    QTest::newRow("two dots") << "..";
    QTest::newRow("one dot") << ".";
    QTest::newRow("only the suffix") << ".pro";
    QTest::newRow("line break") << "Zeile\nZwei";
    QTest::newRow("nul character") << QString(QStringLiteral("Name") + QChar(0) + QStringLiteral("x"));
    QTest::newRow("tab") << "Tab\tName";
}

// Three commands each refuse a bad name with the same text, and write nothing anywhere: creating,
// copying, and generating numbers. The name functions return empty for all such names.
void TestEditor::namesThatWouldLeaveTheFolderAreRefused()
{
    QFETCH(QString, name);

    QVERIFY(EditorNames::databaseFileName(name).isEmpty());
    QVERIFY(NumberDatabase::filePath(folder(), name).isEmpty());
    makeDatabase(QStringLiteral("Quelle.pro"), {QStringLiteral("Eins")});
    // The data folder's listing, taken before, also catches a file written one level up, e.g. by
    // "../Draussen".
    const QStringList before = QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Editor editor;
    InputDialog::setNextText(name);
    part<QPushButton>(&editor, "newCategoryButton")->click();
    open(editor, QStringLiteral("Quelle.pro"));
    InputDialog::setNextText(name);
    part<QPushButton>(&editor, "copyCategoryButton")->click();
    editor.slot_NummernDatenbankBerechnen({QStringLiteral(" 1 "), QStringLiteral(" 2 ")}, name);

    QCOMPARE(shownTexts(), (QStringList{EditorNames::refusalText(), EditorNames::refusalText(), EditorNames::refusalText()}));
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Quelle.pro"});
    QCOMPARE(QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The "absolute" row would have pointed into the temporary folder; nothing was made there
    // either.
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Name.pro")));
}

void TestEditor::addRow()
{
    makeDatabase(QStringLiteral("Neu.pro"), {QStringLiteral("Eins"), QStringLiteral("Zwei")});
    // Entries Eins and Zwei have IDs 2 and 3. Deleting 3 leaves the highest ID ever used at 3.
    execSql(QStringLiteral("Neu.pro"), {QStringLiteral("DELETE FROM table1 WHERE ID = 3")});
    Editor editor;
    open(editor, QStringLiteral("Neu.pro"));
    part<QPushButton>(&editor, "addRowButton")->click();

    // SQLite numbers past every ID the table ever had.
    QCOMPARE(rows(QStringLiteral("Neu.pro"), QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, "
                                                            "filename IS NULL, bilder IS NULL FROM table1 WHERE ID > 2")),
             (QList<QVariantList>{{4, "", "", "", "", "", 1, 1}}));
    // The model shows the admin row, Eins and the new row.
    QCOMPARE(table(editor)->model()->rowCount(), 3);
}

void TestEditor::deleteSelectedRowsById()
{
    // Entries A to F have IDs 2 to 7 and model rows 1 to 6.
    makeDatabase(QStringLiteral("Liste.pro"), {"A", "B", "C", "D", "E", "F"});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    // Model rows 2 and 4 (B and D) and the last row (F), selected out of order.
    selectRows(editor, {6, 2, 4});
    part<QPushButton>(&editor, "deleteRowButton")->click();

    // Rows are deleted by ID. Selecting model rows 6, 2 and 4 out of order removes F, B and D, and
    // leaves the admin row, A, C and E.
    QCOMPARE(names(QStringLiteral("Liste.pro")), (QStringList{"DB_Name", "A", "C", "E"}));
    QCOMPARE(table(editor)->model()->rowCount(), 4);
    QVERIFY(MessageBox::shown().isEmpty());
    // The "saved automatically" label is shown after a write; editor.show() is needed for
    // isVisible to hold.
    QVERIFY(part<QLabel>(&editor, "label_savedAutomatic")->isVisible());
}

// A selection that includes the admin row, model row 0, is refused as a whole. A and B stay as
// well.
void TestEditor::deleteWithAdminRowDeletesNothing()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A", "B"});
    Editor editor;
    open(editor, QStringLiteral("Liste.pro"));
    selectRows(editor, {0, 1, 2});
    part<QPushButton>(&editor, "deleteRowButton")->click();

    QCOMPARE(shownTexts(), QStringList{"Row 1 cannot be deleted because it contains database infos."});
    QCOMPARE(names(QStringLiteral("Liste.pro")), (QStringList{"DB_Name", "A", "B"}));
}

void TestEditor::idOfCurrentRowFollowsDeletions()
{
    // A to D get IDs 2 to 5. Deleting 2 and 3 leaves IDs 1, 4 and 5 in model rows 0, 1 and 2.
    makeDatabase(QStringLiteral("Liste.pro"), {"A", "B", "C", "D"});
    execSql(QStringLiteral("Liste.pro"), {QStringLiteral("DELETE FROM table1 WHERE ID IN (2, 3)")});
    Editor editor;
    open(editor, QStringLiteral("Liste.pro"));
    // With no current row the ID is -1. The default connection is passed here only for the call.
    QCOMPARE(editor.get_SQL_ID_widthTableRow(QSqlDatabase::database()), -1);
    setCurrentRow(editor, 2);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
    db.setDatabaseName(pathOf(QStringLiteral("Liste.pro")));
    QVERIFY(db.open());
    // Model row 2 holds the entry with ID 5 and model row 1 the one with ID 4, so the ID is read
    // from the row, not counted from it.
    QCOMPARE(editor.get_SQL_ID_widthTableRow(db), 5);
    setCurrentRow(editor, 1);
    QCOMPARE(editor.get_SQL_ID_widthTableRow(db), 4);
    db.close();
    // The handle is dropped before removeDatabase, so no copy of the "probe" connection is still
    // in use when it is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
}

// accepted and typed are the answer to the name dialog, message is the box expected after it (none
// on cancel), and files is the folder's listing afterwards.
void TestEditor::copyDatabase_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");

    const QStringList source = {"Heilpflanzen.pro"};
    QTest::newRow("proposal") << true << "Heilpflanzen_copy.pro" << "Category successfully copied!"
                              << QStringList{"Heilpflanzen.pro", "Heilpflanzen_copy.pro"};
    QTest::newRow("suffix added when missing") << true << "Kopie" << "Category successfully copied!"
                                               << QStringList{"Heilpflanzen.pro", "Kopie.pro"};
    QTest::newRow("cancel") << false << "Egal.pro" << QString() << source;
    QTest::newRow("exists") << true << "Heilpflanzen.pro"
                            << "This category already exists. \n\nPlease choose another name. " << source;
}

void TestEditor::copyDatabase()
{
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, files);

    makeDatabase(QStringLiteral("Heilpflanzen.pro"), {QStringLiteral("Arnika")});
    Editor editor;
    InputDialog::setNextText(typed, accepted);
    // The button is forced on to reach the refusal that applies while no database is open.
    part<QPushButton>(&editor, "copyCategoryButton")->setEnabled(true);
    part<QPushButton>(&editor, "copyCategoryButton")->click();
    QCOMPARE(shownTexts(), QStringList{"Please choose a category to copy."});
    MessageBox::clearShown();
    InputDialog::clearShown();

    open(editor, QStringLiteral("Heilpflanzen.pro"));
    part<QPushButton>(&editor, "copyCategoryButton")->click();
    QCOMPARE(InputDialog::shown().size(), 1);
    QCOMPARE(InputDialog::shown().first().title, QStringLiteral("Copy a category..."));
    // The dialog proposes the source name with "_copy" before the suffix.
    QCOMPARE(InputDialog::shown().first().text, QStringLiteral("Heilpflanzen_copy.pro"));
    QCOMPARE(InputDialog::shown().first().label,
             QStringLiteral("Category to copy (source): \n\nHeilpflanzen.pro\n\nName of new Category (destination):\n"));
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(QDir(folder()).entryList(QDir::Files), files);
    QCOMPARE(listTexts(editor), files);
    // Every file listed, the source included, has the source's exact bytes, so a copy is byte for
    // byte.
    for (const QString& file : files)
        QCOMPARE(fileContent(pathOf(file)), fileContent(pathOf(QStringLiteral("Heilpflanzen.pro"))));
    // Copying does not switch to the copy; the source stays current.
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Heilpflanzen.pro"));
}

// The copy is written through the Databases folder as it was checked: another user's link that
// took the folder's place while the editor was open takes no copy.
void TestEditor::copyIsMadeThroughItsCheckedFolder()
{
    // Handing the link to another user needs root.
    if (!KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    makeDatabase(QStringLiteral("Heilpflanzen.pro"), {QStringLiteral("Arnika")});
    Editor editor;
    open(editor, QStringLiteral("Heilpflanzen.pro"));
    const QString privat = KelvTest::homePath() + QStringLiteral("/Kopien");
    QVERIFY(!QFileInfo::exists(privat));
    // The real folder is moved to Kopien while the editor is open. The guard removes the link and
    // moves it back on every exit, so init() of later tests finds the ordinary folder again.
    QVERIFY(QDir().rename(folder(), privat));
    const auto giveBack = qScopeGuard([&privat] {
        QFile::remove(folder());
        QDir().rename(privat, folder());
    });
    QVERIFY(QFile::link(privat, folder()));
    QVERIFY(KelvTest::giveLinkToOtherUser(folder()));
    MessageBox::clearShown();

    InputDialog::setNextText(QStringLiteral("Kopie.pro"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The database was not copied")));
    part<QPushButton>(&editor, "copyCategoryButton")->click();
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(QStringLiteral("Error! Please try again.\n\nReason: The link\n")),
             qPrintable(shownTexts().first()));
    QVERIFY2(shownTexts().first().contains(QStringLiteral("belongs to another user")), qPrintable(shownTexts().first()));
    // The copy was refused, so Kopien still holds only the source.
    QCOMPARE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Heilpflanzen.pro"});
}

void TestEditor::editWritesAtOnceAndStampsTheFile()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A"});
    const QDateTime edited = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9));
    // The program takes its time from this clock. A write must stamp the file with exactly this
    // time, not the system's.
    Clock::setCurrentDateTime(edited);
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    auto* label = part<QLabel>(&editor, "label_savedAutomatic");
    QVERIFY(label->isHidden());

    // setData on the model writes to the file at once; the row's ID 2 is the model's row 1.
    QVERIFY(table(editor)->model()->setData(table(editor)->model()->index(1, 2), QStringLiteral("neu")));
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT column2 FROM table1 WHERE ID = 2")),
             QList<QVariantList>{{"neu"}});
    QCOMPARE(QFileInfo(pathOf(QStringLiteral("Liste.pro"))).lastModified(), edited);
    QVERIFY(label->isVisible());
    // The label hides again by itself; QTRY_VERIFY waits for that.
    QTRY_VERIFY(label->isHidden());

    // A panel field writes the admin row when it loses the focus.
    auto* name = part<QLineEdit>(&editor, "lineEdit_DBname");
    name->setText(QStringLiteral("Liste der Buchstaben"));
    QFocusEvent focusOut(QEvent::FocusOut);
    // A focus-out event is sent directly, so the write happens without moving focus in a shown
    // window.
    QApplication::sendEvent(name, &focusOut);
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT column1 FROM table1 WHERE ID = 1")),
             QList<QVariantList>{{"Liste der Buchstaben"}});
}

void TestEditor::quitAndCloseSignals()
{
    Editor editor;
    editor.show();
    QSignalSpy changed(&editor, &Editor::aendereWasInCamera);
    QSignalSpy cameraOn(&editor, &Editor::bitteHauptCameraEinschalten);
    part<QPushButton>(&editor, "quitButton")->click();
    // Quitting emits the change signal twice and asks once for the main camera, then hides the
    // editor.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(cameraOn.count(), 1);
    QVERIFY(!editor.isVisible());
}

void TestEditor::pictureFromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("stored");

    // "not a picture" and "empty file" are both refused with the same box, and nothing is stored.
    QTest::newRow("picture") << KelvTest::pngBytes(Qt::blue, 30) << true;
    QTest::newRow("not a picture") << QByteArray("kein Bild, nur Text") << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

// The picture goes to the current row, here model row 2 (B, ID 3). The file's bytes and base name
// are stored unchanged, and only that row is touched.
void TestEditor::pictureFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, stored);

    const QString file = scratch.filePath(QStringLiteral("Blau.png"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    makeDatabase(QStringLiteral("Liste.pro"), {"A", "B"});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));

    // Without a row the command refuses.
    part<QPushButton>(&editor, "pushButtonLoadPicture")->click();
    QCOMPARE(shownTexts(), QStringList{"Please select a row first."});
    MessageBox::clearShown();

    setCurrentRow(editor, 2);
    FileDialog::setNextFileName(file);
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_loadPicActionTriggered"));
    QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Open File"));
    QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
    const QList<QVariantList> row = rows(
        QStringLiteral("Liste.pro"), QStringLiteral("SELECT filename, bilder, bilder IS NULL FROM table1 WHERE ID = 3"));
    if (stored) {
        // Small enough to be stored without scaling, so the bytes compare equal to the file.
        QCOMPARE(row, (QList<QVariantList>{{"Blau.png", content, 0}}));
        QVERIFY(!part<QLabel>(&editor, "label_Picture")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(MessageBox::shown().isEmpty());
    } else {
        // After a refusal the row's filename is still NULL and bilder is still NULL.
        QVERIFY(row.first().at(0).isNull());
        QCOMPARE(row.first().at(2), QVariant(1));
        QCOMPARE(shownTexts(), QStringList{"The file is not a readable picture."});
    }
    // Nothing else changed, the admin row least of all.
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT COUNT(*) FROM table1 WHERE bilder IS NOT NULL "
                                                              "AND ID <> 3 AND ID <> 1")),
             QList<QVariantList>{{0}});
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT filename FROM table1 WHERE ID = 1")),
             QList<QVariantList>{{"DB_Bild_DateiName"}});
}

// The longer side is scaled down to maximumSide and the ratio is kept: 3000×1500 gives maximumSide
// × maximumSide/2, and 800×2400 gives maximumSide/3 × maximumSide. A null image gives empty bytes.
void TestEditor::largePictureIsScaledDown()
{
    const QString file = scratch.filePath(QStringLiteral("Gross.png"));
    QVERIFY(filled(Qt::darkGreen, 3000, 1500).save(file));
    const QImage stored = QImage::fromData(EditorPictures::fromFile(file));
    QCOMPARE(stored.size(), QSize(EditorPictures::maximumSide, EditorPictures::maximumSide / 2));
    QCOMPARE(QImage::fromData(EditorPictures::fromImage(filled(Qt::red, 800, 2400))).size(),
             QSize(EditorPictures::maximumSide / 3, EditorPictures::maximumSide));
    QVERIFY(EditorPictures::fromImage(QImage()).isEmpty());
}

void TestEditor::removePicture()
{
    // Both entries start with a picture, so removing can be shown to touch only the current row.
    QVERIFY(RateDatabase::create(pathOf(QStringLiteral("Liste.pro")), QStringLiteral("table1"),
                                 RateRow::adminPlaceholders(),
                                 {entry(QStringLiteral("A"), KelvTest::pngBytes(Qt::red, 10)),
                                  entry(QStringLiteral("B"), KelvTest::pngBytes(Qt::green, 10))}));
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    setCurrentRow(editor, 1);
    QVERIFY(!part<QLabel>(&editor, "label_Picture")->pixmap(Qt::ReturnByValue).isNull());
    part<QPushButton>(&editor, "pushButtonRemovePicture")->click();

    // Model row 1 is ID 2. Its filename becomes an empty string and its picture NULL, while ID 3
    // keeps "bild.png" and its bytes.
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT ID, filename, bilder IS NULL FROM table1 "
                                                              "WHERE ID > 1")),
             (QList<QVariantList>{{2, "", 1}, {3, "bild.png", 0}}));
    QVERIFY(part<QLabel>(&editor, "label_Picture")->pixmap(Qt::ReturnByValue).isNull());
}

void TestEditor::groupPictureFromFile()
{
    const QString file = scratch.filePath(QStringLiteral("Gruppe.png"));
    const QByteArray png = KelvTest::pngBytes(Qt::magenta, 20);
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(png);
    }
    makeDatabase(QStringLiteral("Liste.pro"), {"A"});
    Editor editor;
    editor.show();
    // The group picture needs an open database and is refused before that.
    part<QPushButton>(&editor, "pushButton_DB_picture")->click();
    QCOMPARE(shownTexts(), QStringList{"Please open a database first."});

    open(editor, QStringLiteral("Liste.pro"));
    FileDialog::setNextFileName(file);
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_loadPicActionTriggered_globalDBPicture"));
    // The group picture belongs to the admin row, ID 1, with the file's base name and its exact
    // bytes.
    QCOMPARE(rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT filename, bilder FROM table1 WHERE ID = 1")),
             (QList<QVariantList>{{"Gruppe.png", png}}));
    QVERIFY(!part<QLabel>(&editor, "label_DB_picture")->pixmap(Qt::ReturnByValue).isNull());
}

// The target row is fixed when the capture is asked for. Here that is Liste.pro, model row 2, ID
// 3, even though another database and row are current when the picture arrives.
void TestEditor::cameraPictureGoesToTheRowItWasTakenFor()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A", "B", "C"});
    makeDatabase(QStringLiteral("Andere.pro"), {"X", "Y"});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    setCurrentRow(editor, 2);
    QSignalSpy cameraOff(&editor, &Editor::bitteHauptCameraAusschalten);
    QSignalSpy cameraOn(&editor, &Editor::bitteHauptCameraEinschalten);
    // Starting a capture first asks the main window to turn its camera off.
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_captureFromCameraActionTriggered"));
    QCOMPARE(cameraOff.count(), 1);
    QPointer<Camera_02> capture = openCaptureWindow();
    QVERIFY(capture);

    // The user moves on to another row of another database before the picture arrives.
    open(editor, QStringLiteral("Andere.pro"));
    setCurrentRow(editor, 1);
    emit capture->camera_02HatBildFertig(filled(Qt::yellow, 64, 48));

    const QList<QVariantList> stored =
        rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT ID, filename, bilder FROM table1 WHERE bilder IS NOT NULL "
                                                    "AND ID > 1"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().at(0).toInt(), 3);
    QCOMPARE(stored.first().at(1).toString(), QStringLiteral("Kamera"));
    QVERIFY(stored.first().at(2).toByteArray().startsWith(pngSignature));
    // A camera picture is stored as PNG under the name "Kamera". At 64×48 it stays unscaled.
    QCOMPARE(QImage::fromData(stored.first().at(2).toByteArray()).size(), QSize(64, 48));
    QCOMPARE(rows(QStringLiteral("Andere.pro"), QStringLiteral("SELECT COUNT(*) FROM table1 WHERE bilder IS NOT NULL "
                                                               "AND ID > 1")),
             QList<QVariantList>{{0}});
    // The label of the other row shows nothing of it.
    QVERIFY(part<QLabel>(&editor, "label_Picture")->pixmap(Qt::ReturnByValue).isNull());
    // The main camera is asked back once the capture window has gone.
    QTRY_VERIFY(!capture);
    // Exactly one request to turn the camera on again follows.
    QCOMPARE(cameraOn.count(), 1);
}

void TestEditor::unreadableCameraPictureIsNotStored()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A"});
    Editor editor;
    open(editor, QStringLiteral("Liste.pro"));
    setCurrentRow(editor, 1);
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_captureFromCameraActionTriggered"));
    Camera_02* capture = openCaptureWindow();
    QVERIFY(capture);
    // A null image stores nothing: filename and bilder of the target row stay NULL.
    emit capture->camera_02HatBildFertig(QImage());
    QCOMPARE(rows(QStringLiteral("Liste.pro"),
                  QStringLiteral("SELECT filename IS NULL, bilder IS NULL FROM table1 WHERE ID = 2")),
             (QList<QVariantList>{{1, 1}}));
}

void TestEditor::groupPictureFromCamera()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A"});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_captureFromCameraActionTriggered_globalDBPicture"));
    Camera_02* capture = openCaptureWindow();
    QVERIFY(capture);
    emit capture->camera_02HatBildFertig(filled(Qt::cyan, 2000, 1000));

    const QList<QVariantList> stored =
        rows(QStringLiteral("Liste.pro"), QStringLiteral("SELECT filename, bilder FROM table1 WHERE ID = 1"));
    // From the camera the admin row's filename becomes an empty string, not NULL, and 2000×1000 is
    // scaled to maximumSide × maximumSide/2.
    QVERIFY(!stored.first().at(0).isNull());
    QCOMPARE(stored.first().at(0).toString(), QString());
    QCOMPARE(QImage::fromData(stored.first().at(1).toByteArray()).size(),
             QSize(EditorPictures::maximumSide, EditorPictures::maximumSide / 2));
    QVERIFY(!part<QLabel>(&editor, "label_DB_picture")->pixmap(Qt::ReturnByValue).isNull());
}

void TestEditor::numberGeneratorWritesAndOpens()
{
    Editor editor;
    part<QPushButton>(&editor, "pushButton_numbersGenerator")->click();
    auto* generator = editor.findChild<NummernGenerator*>();
    QVERIFY(generator);
    QVERIFY(generator->isVisible());
    // The generator is a child of the editor and modal only to its window.
    QCOMPARE(generator->windowModality(), Qt::WindowModal);

    // 56 to 89 is 34 entries. With the admin row the new database shows 35 rows, the admin row
    // hidden.
    emit generator->signal_calculationOfNumbersReady(NumberDatabase::entryTexts(56, 89, QStringLiteral("p. "), QString()),
                                                     QStringLiteral("Seiten"));
    QCOMPARE(shownTexts(), QStringList{"Generation successful."});
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Seiten.pro"));
    QCOMPARE(table(editor)->model()->rowCount(), 35);
    QVERIFY(table(editor)->isRowHidden(0));
    QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("p.  56 "));
}

void TestEditor::numberGeneratorAbortIsReported()
{
    makeDatabase(QStringLiteral("Gross.pro"), {QStringLiteral("alt")});
    const QByteArray before = fileContent(pathOf(QStringLiteral("Gross.pro")));
    Editor editor;
    editor.show();
    // Enough numbers that the progress dialog appears and its cancel can be pressed.
    const QStringList entries = NumberDatabase::entryTexts(0, 300000, QString(), QString());
    // Gross.pro exists, and answering No to the replace question leaves its bytes as they were.
    MessageBox::setNextAnswer(QMessageBox::No);
    editor.slot_NummernDatenbankBerechnen(entries, QStringLiteral("Gross"));
    QCOMPARE(fileContent(pathOf(QStringLiteral("Gross.pro"))), before);
    MessageBox::clearShown();

    // The second run is cancelled through its progress dialog. It reports the abort, and no
    // Zahlen.pro remains.
    cancelProgressWhenShown();
    editor.slot_NummernDatenbankBerechnen(entries, QStringLiteral("Zahlen"));
    QCOMPARE(shownTexts(), QStringList{"Generation aborted."});
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Zahlen.pro"))));
}

void TestEditor::numberGeneratorOutcomes_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("replaced");

    // The question shown when the generated name exists already.
    const QString question = QStringLiteral("The database you want to create with this import already exists.");
    const QString removal = QStringLiteral("Error while removing old Database.\n\nPlease try removing with your "
                                           "operating system\n or choose an other unused name for the database file.\n");
    QTest::newRow("new name") << "" << int(QMessageBox::No) << false << QStringList{"Generation successful."} << true;
    QTest::newRow("exists, no keeps it") << "database" << int(QMessageBox::No) << false << QStringList{question}
                                         << false;
    QTest::newRow("exists, yes replaces it") << "database" << int(QMessageBox::Yes) << false
                                             << QStringList{question, "Generation successful."} << true;
    // The box names the file that stayed and why, after the words the user has always seen.
    const QString folderInTheWay = removal + QLatin1Char('\n') + QDir::toNativeSeparators(pathOf(QStringLiteral("Zahlen.pro")))
                                   + QStringLiteral(": ") + SystemErrorText::forCode(EISDIR);
    QTest::newRow("a folder cannot be replaced") << "folder" << int(QMessageBox::Yes) << false
                                                 << QStringList{question, folderInTheWay} << false;
    // A file that may grow no further, as on a full disk: the box says why.
    QTest::newRow("full disk keeps the old one")
        << "database" << int(QMessageBox::Yes) << true
        << QStringList{question, "Generation failed.\n\nReason: the disk refused the write (it may be full)"} << false;
}

void TestEditor::numberGeneratorOutcomes()
{
    // existing is "" for no file, "database" for a database, or "folder" for a folder in its
    // place. answer is the reply to the replace question; diskFull caps the file size.
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(bool, diskFull);
    QFETCH(QStringList, texts);
    QFETCH(bool, replaced);

    const QString path = pathOf(QStringLiteral("Zahlen.pro"));
    if (existing == QLatin1String("database"))
        makeDatabase(QStringLiteral("Zahlen.pro"), {QStringLiteral("alt")});
    else if (existing == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inhalt")));
    const QByteArray before = fileContent(path);
    Editor editor;
    MessageBox::setNextAnswer(MessageBox::Button(answer));
    // 3 entries give 4 rows with the admin row. 20000 entries need more than the 64 KiB limit
    // allows.
    const QStringList entries = NumberDatabase::entryTexts(1, diskFull ? 20000 : 3, QString(), QString());
    {
        std::unique_ptr<KelvTest::FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<KelvTest::FileSizeLimit>(64 * 1024);
        editor.slot_NummernDatenbankBerechnen(entries, QStringLiteral("Zahlen"));
    }

    QCOMPARE(shownTexts(), texts);
    // In every case only Zahlen.pro is in the folder, hidden files included, so a failed replace
    // leaves no temporary file behind.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Zahlen.pro"});
    if (replaced) {
        QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Zahlen.pro"));
        QCOMPARE(table(editor)->model()->rowCount(), 4);
        QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral(" 1 "));
    } else if (existing == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path + QStringLiteral("/inhalt")).isDir());
    } else {
        QCOMPARE(fileContent(path), before);
        // A refused or failed replace keeps the old database byte for byte, with its single entry
        // "alt".
        QCOMPARE(names(QStringLiteral("Zahlen.pro")), (QStringList{"DB_Name", "alt"}));
    }
}

void TestEditor::openFolderButton()
{
    UrlCatcher catcher;
    // The handler catches the folder URL in place of a file browser and is removed after one
    // click.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "catchUrl");
    Editor editor;
    part<QPushButton>(&editor, "pushButton_OpenFolder")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder())});
    QVERIFY(shownTexts().isEmpty());

    // Without any program for folders (as under this test platform) the user is told where the folder is.
    part<QPushButton>(&editor, "pushButton_OpenFolder")->click();
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().contains(QDir::toNativeSeparators(folder())), qPrintable(shownTexts().first()));
}

// The main window keeps at most one editor in editorListe, unparented, and shows the same one
// again while it lives.
void TestEditor::mainWindowTracksOneEditor()
{
    makeDatabase(QStringLiteral("Liste.pro"), {"A"});
    // No synchronisation centre, so that closing the editor asks no server.
    {
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        // The setting is written before the Camera is built, so the Camera starts without a
        // synchronisation centre.
        settings.setValue(QStringLiteral("Camera/syncSetting_onOff"), false);
    }
    Camera camera;
    QVERIFY(!camera.syncCenter);
    auto* button = camera.findChild<QPushButton*>(QStringLiteral("pushButton_editor"));
    QVERIFY(button);
    button->click();
    QCOMPARE(editorListe.size(), 1);
    QPointer<Editor> editor = editorListe.first();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->parent());

    editor->hide();
    // A second click with the editor hidden shows the same editor again instead of making another.
    button->click();
    QCOMPARE(editorListe.size(), 1);
    QCOMPARE(editorListe.first(), editor.data());
    QVERIFY(editor->isVisible());

    // Quitting reports twice; the main window closes, forgets and later deletes the editor.
    part<QPushButton>(editor, "quitButton")->click();
    QVERIFY(editorListe.isEmpty());
    // The editor is deleted later, not at once, so the guarded pointer is polled until it turns
    // null.
    QTRY_VERIFY(!editor);
    button->click();
    QCOMPARE(editorListe.size(), 1);
    // Closing the editor directly removes it from editorListe too.
    editorListe.first()->close();
    QVERIFY(editorListe.isEmpty());
}

void TestEditor::oddTableNamesOpen_data()
{
    // Each name needs quoting as an SQL identifier. Opening, adding and editing must all work with
    // it.
    QTest::addColumn<QString>("tableName");
    QTest::newRow("quotes") << QStringLiteral("my \"odd\" table");
    QTest::newRow("dot") << QStringLiteral("v1.2");
    QTest::newRow("brackets and blank") << QStringLiteral("[alt] liste");
}

void TestEditor::oddTableNamesOpen()
{
    QFETCH(QString, tableName);
    makeDatabase(QStringLiteral("Alt.pro"), {QStringLiteral("Eins"), QStringLiteral("Zwei")}, tableName);
    Editor editor;
    open(editor, QStringLiteral("Alt.pro"));
    QVERIFY(shownTexts().isEmpty());
    QAbstractItemModel* model = table(editor)->model();
    QCOMPARE(model->columnCount(), 8);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Zwei"));

    part<QPushButton>(&editor, "addRowButton")->click();
    QCOMPARE(model->rowCount(), 4);
    QVERIFY(model->setData(model->index(3, 1), QStringLiteral("Drei")));
    // The query quotes the name the same way the program does.
    QCOMPARE(rows(QStringLiteral("Alt.pro"),
                  QStringLiteral("SELECT column1 FROM %1 ORDER BY ID").arg(RateDatabase::quotedIdentifier(tableName))),
             (QList<QVariantList>{{"DB_Name"}, {"Eins"}, {"Zwei"}, {"Drei"}}));
}

// A database file that cannot be written opens for reading only. One box says so, and nothing
// offers a change.
void TestEditor::readOnlyDatabaseIsShownAsItIs()
{
    makeDatabase(QStringLiteral("Fest.pro"), {QStringLiteral("Eins")});
    const QByteArray before = fileContent(pathOf(QStringLiteral("Fest.pro")));
    KelvTest::ReadOnlyPaths readOnly({pathOf(QStringLiteral("Fest.pro"))});
    // holds() is false where the file stays writable despite its mode, e.g. when running as root.
    // The test is then skipped.
    if (!readOnly.holds())
        QSKIP(qPrintable(readOnly.reason()));
    Editor editor;
    open(editor, QStringLiteral("Fest.pro"));

    // Said when it opens, and nothing offers a change.
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().contains(QLatin1String("cannot be written")), qPrintable(shownTexts().first()));
    QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("Eins"));
    for (const char* button : {"addRowButton", "deleteRowButton", "pushButtonLoadPicture", "pushButtonRemovePicture"})
        QVERIFY2(!part<QPushButton>(&editor, button)->isEnabled(), button);
    QVERIFY(!(table(editor)->model()->flags(table(editor)->model()->index(1, 1)) & Qt::ItemIsEditable));
    QVERIFY(part<QLineEdit>(&editor, "lineEdit_DBname")->isReadOnly());

    MessageBox::clearShown();
    // setData is refused and the cell keeps "Eins". The box about it comes once the event loop
    // runs, so QTRY_COMPARE waits for it.
    QVERIFY(!table(editor)->model()->setData(table(editor)->model()->index(1, 1), QStringLiteral("neu")));
    QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("Eins"));
    QTRY_COMPARE(shownTexts().size(), 1);
    QCOMPARE(fileContent(pathOf(QStringLiteral("Fest.pro"))), before);
}

void TestEditor::databaseItsOwnerMadeReadOnlyStaysAsItIs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("overrideKept");
    // Root may write any file; its owner, who can give the file back the right to write, is
    // bound as well by the owner's choice where the program would once have passed it.
    for (const char* action : {"edit", "open an old file", "convert", "number generator", "import"})
        QTest::addRow("%s, as this user", action) << action << true;
    for (const char* action : {"convert", "number generator", "import"})
        QTest::addRow("%s, without the power to pass permissions", action) << action << false;
}

// A file its owner made read-only earlier must stay so. No action may change its mode, its bytes,
// or add a file next to it, whether opening, converting, generating or importing over it.
void TestEditor::databaseItsOwnerMadeReadOnlyStaysAsItIs()
{
    QFETCH(QString, action);
    QFETCH(bool, overrideKept);
    const QString path = pathOf(QStringLiteral("Fest.pro"));
    if (action == QLatin1String("open an old file"))
        execSql(QStringLiteral("Fest.pro"),
                {QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                                "column3 TEXT, column4 TEXT, column5 TEXT)"),
                 QStringLiteral("INSERT INTO main (column1) VALUES ('Alt')"),
                 QStringLiteral("INSERT INTO main (column1) VALUES ('Eiche')")});
    else if (action == QLatin1String("convert"))
        execSql(QStringLiteral("Fest.pro"),
                {QStringLiteral("CREATE TABLE alt (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT)"),
                 QStringLiteral("INSERT INTO alt VALUES ('Alt', 'Info', '', '', '')")});
    else
        makeDatabase(QStringLiteral("Fest.pro"), {QStringLiteral("Eins")});
    const QString workbook = scratch.filePath(QStringLiteral("Fest.xlsx"));
    if (action == QLatin1String("import"))
        QVERIFY(KelvTest::writeWorkbook(workbook, {{"A1", "neu"}}));
    // The helper makes the file 0444, and refusal() gives the system's words for the refused
    // write.
    const KelvTest::FileMadeReadOnlyEarlier earlier(path);
    QVERIFY2(earlier.holds(), qPrintable(earlier.reason()));
    const QString refusal = earlier.refusal();
    const QByteArray before = fileContent(path);

    const QString question = QStringLiteral("The database you want to create with this import already exists.");
    // The replace message ends with a blank line, and the refusal text follows it; %1 names the
    // kind of file.
    const QString removal = QStringLiteral("Error while removing old Database.\n\nPlease try removing with your "
                                           "operating system\n or choose an other unused name for the %1 file.\n\n");
    QStringList expected;
    {
        std::unique_ptr<KelvTest::WithoutAccessOverride> asOwnerOnly;
        // Only for the rows without the override is the power to pass permissions given up, for
        // the lifetime of the editor.
        if (!overrideKept)
            asOwnerOnly = std::make_unique<KelvTest::WithoutAccessOverride>();
        Editor editor;
        if (action == QLatin1String("edit") || action == QLatin1String("open an old file")) {
            open(editor, QStringLiteral("Fest.pro"));
            QCOMPARE(shownTexts().size(), 1);
            QVERIFY2(shownTexts().first().contains(QLatin1String("cannot be written")), qPrintable(shownTexts().first()));
            QAbstractItemModel* model = table(editor)->model();
            QVERIFY(!(model->flags(model->index(1, 1)) & Qt::ItemIsEditable));
            QVERIFY(part<QLineEdit>(&editor, "lineEdit_DBname")->isReadOnly());
            // Opening shows only the read-only box, whose text is then taken as the whole
            // expectation.
            expected = shownTexts();
        } else if (action == QLatin1String("convert")) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            open(editor, QStringLiteral("Fest.pro"));
            expected << QStringLiteral("This database needs to be converted to a newer version.\n\n"
                                       "The old version will be saved under *.old at the same place.")
                     << refusal;
        } else if (action == QLatin1String("number generator")) {
            MessageBox::setNextAnswer(QMessageBox::Yes);
            editor.slot_NummernDatenbankBerechnen(NumberDatabase::entryTexts(1, 3, QString(), QString()),
                                                  QStringLiteral("Fest"));
            expected << question << removal.arg(QStringLiteral("database")) + refusal;
        } else {
            FileDialog::setNextFileName(workbook);
            MessageBox::setNextAnswer(QMessageBox::Yes);
            part<QPushButton>(&editor, "pushButton_excelImport")->click();
            expected << question << removal.arg(QStringLiteral("Excel")) + refusal;
        }
        // Some boxes come after the event loop runs, so the sequence is polled until it matches.
        QTRY_COMPARE(shownTexts(), expected);
    }

    QCOMPARE(fileContent(path), before);
    // 0444 is still the mode afterwards.
    QCOMPARE(KelvTest::accessOf(path), 0444);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Fest.pro"});
}

// The file and its folder become read-only while the database is open. Each change is then
// refused, leaves the view as it was, and is reported once.
void TestEditor::refusedWriteIsNeverShown()
{
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("Eins")});
    Editor editor;
    open(editor, QStringLiteral("Liste.pro"));
    QVERIFY(shownTexts().isEmpty());
    QAbstractItemModel* model = table(editor)->model();
    // The file becomes unwritable while it is open, as on a medium switched to read-only.
    KelvTest::ReadOnlyPaths readOnly({pathOf(QStringLiteral("Liste.pro")), folder()});
    if (!readOnly.holds())
        QSKIP(qPrintable(readOnly.reason()));

    QVERIFY(!model->setData(model->index(1, 1), QStringLiteral("neu")));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Eins"));
    QTRY_COMPARE(shownTexts().size(), 1);
    QVERIFY(shownTexts().first().contains(QLatin1String("could not be saved")));

    MessageBox::clearShown();
    part<QPushButton>(&editor, "addRowButton")->click();
    // The added row is not kept in the model when the write is refused.
    QCOMPARE(model->rowCount(), 2);
    QTRY_COMPARE(shownTexts().size(), 1);

    MessageBox::clearShown();
    selectRows(editor, {1});
    part<QPushButton>(&editor, "deleteRowButton")->click();
    // The deleted row stays as well, both in the model and in the file.
    QCOMPARE(model->rowCount(), 2);
    QTRY_COMPARE(shownTexts().size(), 1);
    QCOMPARE(names(QStringLiteral("Liste.pro")), (QStringList{"DB_Name", "Eins"}));
}

// The list item is set here, so the editor opens through the list's signal. A refused choice must
// put both the static name and the list's selection back on the database still shown.
void TestEditor::refusedFileLeavesTheShownDatabaseCurrent()
{
    makeDatabase(QStringLiteral("Gut.pro"), {QStringLiteral("Eins"), QStringLiteral("Zwei")});
    execSql(QStringLiteral("Alt.pro"),
            {QStringLiteral("CREATE TABLE alt (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT)"),
             QStringLiteral("INSERT INTO alt VALUES ('Alt', 'Info', '', '', '')")});
    execSql(QStringLiteral("Leer.pro"), {});
    const QByteArray oldBefore = fileContent(pathOf(QStringLiteral("Alt.pro")));
    const QString picture = scratch.filePath(QStringLiteral("rot.png"));
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KelvTest::pngBytes(Qt::red, 20));
    }
    Editor editor;
    auto* list = part<QListWidget>(&editor, "listWidget");
    list->setCurrentItem(list->findItems(QStringLiteral("Gut.pro"), Qt::MatchExactly).first());
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));

    for (const QString& refused : {QStringLiteral("Alt.pro"), QStringLiteral("Leer.pro")}) {
        // Cancel declines the conversion of Alt.pro. Leer.pro is refused because it has no table.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        list->setCurrentItem(list->findItems(refused, Qt::MatchExactly).first());
        QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Gut.pro"));
        QCOMPARE(table(editor)->model()->index(2, 1).data().toString(), QStringLiteral("Zwei"));
    }

    // A picture loaded now goes to the row the table shows.
    setCurrentRow(editor, 2);
    // Commands act on the shown database: the picture goes to Gut.pro, ID 3 (model row 2). The
    // declined Alt.pro stays byte for byte.
    FileDialog::setNextFileName(picture);
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_loadPicActionTriggered"));
    QCOMPARE(rows(QStringLiteral("Gut.pro"), QStringLiteral("SELECT ID FROM table1 WHERE bilder IS NOT NULL AND ID > 1")),
             QList<QVariantList>{{3}});
    QCOMPARE(fileContent(pathOf(QStringLiteral("Alt.pro"))), oldBefore);
}

// An old-format table with an ID but no rows gets an admin row with ID 1 on conversion. The first
// row the user adds takes ID 2 and is a visible entry.
void TestEditor::conversionOfEmptyTableKeepsTheAdminRow()
{
    execSql(QStringLiteral("Leer.pro"),
            {QStringLiteral("CREATE TABLE leer (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                            "column3 TEXT, column4 TEXT, column5 TEXT)")});
    Editor editor;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    open(editor, QStringLiteral("Leer.pro"));
    QCOMPARE(rows(QStringLiteral("Leer.pro"), QStringLiteral("SELECT ID, column1 FROM leer")),
             (QList<QVariantList>{{1, "DB_Name"}}));
    part<QPushButton>(&editor, "addRowButton")->click();
    QCOMPARE(table(editor)->model()->rowCount(), 2);
    QCOMPARE(rows(QStringLiteral("Leer.pro"), QStringLiteral("SELECT ID, column1 FROM leer ORDER BY ID")),
             (QList<QVariantList>{{1, "DB_Name"}, {2, ""}}));
    // The row the user adds is an entry, not the hidden admin row.
    QVERIFY(!table(editor)->isRowHidden(1));
}

void TestEditor::damagedDatabaseIsNamedAndLeftAlone_data()
{
    // "not a database" is text in a .pro file. "cut off" is a real database cut to half its size.
    QTest::addColumn<bool>("truncated");
    QTest::newRow("not a database") << false;
    QTest::newRow("cut off") << true;
}

void TestEditor::damagedDatabaseIsNamedAndLeftAlone()
{
    QFETCH(bool, truncated);
    makeDatabase(QStringLiteral("Gut.pro"), {QStringLiteral("Eins")});
    const QString damaged = pathOf(QStringLiteral("Kaputt.pro"));
    if (truncated) {
        QStringList entries;
        // 300 entries of 40 repetitions each make the file large enough that cutting it in half
        // damages it.
        for (int i = 0; i < 300; ++i)
            entries << QStringLiteral("Eintrag %1 ").arg(i).repeated(40);
        makeDatabase(QStringLiteral("Kaputt.pro"), entries);
        QFile file(damaged);
        QVERIFY(file.resize(file.size() / 2));
    } else {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Dies ist keine Datenbank. ").repeated(200));
    }
    const QByteArray before = fileContent(damaged);
    Editor editor;
    open(editor, QStringLiteral("Gut.pro"));
    open(editor, QStringLiteral("Kaputt.pro"));

    // One box says the file is damaged. The file is not converted, backed up or changed, and the
    // previous database stays shown.
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().contains(QLatin1String("is damaged")), qPrintable(shownTexts().first()));
    QCOMPARE(fileContent(damaged), before);
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Kaputt.old"))));
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));
    QCOMPARE(table(editor)->model()->index(1, 1).data().toString(), QStringLiteral("Eins"));
}

void TestEditor::captureWindowClosesWithTheEditor()
{
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A")});
    // Made on the heap so it can be deleted within the test. The capture window must go with it.
    auto* editor = new Editor;
    editor->show();
    open(*editor, QStringLiteral("Liste.pro"));
    setCurrentRow(*editor, 1);
    QVERIFY(QMetaObject::invokeMethod(editor, "on_captureFromCameraActionTriggered"));
    QPointer<Camera_02> capture = openCaptureWindow();
    QVERIFY(capture);
    QVERIFY(editor->close());
    delete editor;
    QTRY_VERIFY(!capture);
}

// Each of the three ways a capture ends must ask for the main camera again.
void TestEditor::everyCaptureEndingAsksForTheMainCamera_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("picture delivered") << "picture";
    QTest::newRow("capture window closed") << "capture";
    QTest::newRow("editor closed") << "editor";
}

void TestEditor::everyCaptureEndingAsksForTheMainCamera()
{
    QFETCH(QString, ending);
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A")});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    setCurrentRow(editor, 1);
    QSignalSpy cameraOn(&editor, &Editor::bitteHauptCameraEinschalten);
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_captureFromCameraActionTriggered"));
    QPointer<Camera_02> capture = openCaptureWindow();
    QVERIFY(capture);

    if (ending == QLatin1String("picture"))
        emit capture->camera_02HatBildFertig(filled(Qt::green, 40, 30));
    else if (ending == QLatin1String("capture"))
        QVERIFY(capture->close());
    else
        QVERIFY(editor.close());
    // The capture window is gone in every case, and at least one request to turn the camera on was
    // made.
    QTRY_VERIFY(!capture);
    QVERIFY(!cameraOn.isEmpty());
}

// answer is the reply to the unsaved-typing question. closed is what close() should return, and
// stored is the last name in the file afterwards.
void TestEditor::closingWithACellBeingTyped_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("cancel keeps the window and the typing") << int(QMessageBox::Cancel) << false << "A";
    QTest::newRow("save stores it") << int(QMessageBox::Save) << true << "getippt";
    QTest::newRow("discard drops it") << int(QMessageBox::Discard) << true << "A";
}

void TestEditor::closingWithACellBeingTyped()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A")});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    const QModelIndex index = table(editor)->model()->index(1, 1);
    table(editor)->setCurrentIndex(index);
    table(editor)->edit(index);
    // The cell editor is looked up without a visibility check; editor.show() and edit() make it
    // the only one.
    auto* cell = table(editor)->viewport()->findChild<QLineEdit*>();
    QVERIFY(cell);
    cell->setText(QStringLiteral("getippt"));

    MessageBox::setNextAnswer(MessageBox::Button(answer));
    QCOMPARE(editor.close(), closed);
    QCOMPARE(shownTexts(), QStringList{"A change you are typing has not been saved yet."});
    // Save writes the typed text into ID 2. Discard and Cancel leave "A".
    QCOMPARE(names(QStringLiteral("Liste.pro")).last(), stored);
    QCOMPARE(editor.isVisible(), !closed);
    // Cancel keeps the window open with the typing still in the cell.
    if (!closed)
        QCOMPARE(cell->text(), QStringLiteral("getippt"));
}

// 2000 entries plus the admin row are 2001 rows. The model fetches them in parts, so not all are
// there at first; the export still writes every row.
void TestEditor::rowsAreFetchedOnDemand()
{
    QStringList entries;
    for (int i = 0; i < 2000; ++i)
        entries << QStringLiteral("E%1").arg(i);
    makeDatabase(QStringLiteral("Viele.pro"), entries);
    Editor editor;
    open(editor, QStringLiteral("Viele.pro"));
    QAbstractItemModel* model = table(editor)->model();
    QVERIFY(model->rowCount() < 2001);
    QVERIFY(model->canFetchMore(QModelIndex()));
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QCOMPARE(model->rowCount(), 2001);
    QCOMPARE(model->index(2000, 1).data().toString(), QStringLiteral("E1999"));

    // The export covers every row, however many the view had fetched.
    KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED();
    // A fresh editor has fetched only its first part, so the export must read past what the view
    // has.
    Editor fresh;
    open(fresh, QStringLiteral("Viele.pro"));
    const QString file = scratch.filePath(QStringLiteral("viele.xlsx"));
    FileDialog::setNextFileName(file);
    part<QPushButton>(&fresh, "pushButton_excelExport")->click();
    QCOMPARE(shownTexts().last(), QStringLiteral("Export successful."));
}

// Opening the same database again, or another with the same number of rows, must not measure
// header sections again once they were measured.
void TestEditor::openingAgainMeasuresNoHeaderAgain()
{
    QStringList entries;
    for (int i = 0; i < 600; ++i)
        entries << QStringLiteral("E%1").arg(i);
    makeDatabase(QStringLiteral("Erste.pro"), entries);
    makeDatabase(QStringLiteral("Zweite.pro"), entries);
    const QString previousStyle = QApplication::style()->objectName();
    // The proxy wraps a new instance of the current style and becomes the application's style; the
    // old style is restored by name at the end.
    auto* measures = new SectionMeasures(QStyleFactory::create(previousStyle));
    QApplication::setStyle(measures);
    {
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        open(editor, QStringLiteral("Erste.pro"));
        QCoreApplication::processEvents();
        QVERIFY(measures->count > 0);

        // The captions and the row numbers are those measured before, whichever database
        // shows them: laying the table out again measures none of them anew.
        measures->count = 0;
        open(editor, QStringLiteral("Erste.pro"));
        open(editor, QStringLiteral("Zweite.pro"));
        table(editor)->viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(measures->count, 0);
    }
    QApplication::setStyle(previousStyle);
}

void TestEditor::closingWithAnEditTyped_data()
{
    // An empty field name stands for a cell of the table.
    QTest::addColumn<QString>("field");
    // Each combination of place (cell or panel) and answer is one row; an empty field name means
    // the first entry's name cell.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("stored");
    for (const QString& field : {QString(), QStringLiteral("lineEdit_DBname")}) {
        const QByteArray where = field.isEmpty() ? "cell" : "panel";
        QTest::newRow(where + ": save writes") << field << int(QMessageBox::Save) << true << true;
        QTest::newRow(where + ": discard leaves the file") << field << int(QMessageBox::Discard) << true << false;
        QTest::newRow(where + ": cancel keeps the typing") << field << int(QMessageBox::Cancel) << false << false;
    }
}

// Closing with typing in progress asks once. While the box is up the file stays as it was,
// modification time included. Save writes, Discard leaves it, and Cancel keeps the typing for a
// later save.
void TestEditor::closingWithAnEditTyped()
{
    QFETCH(QString, field);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, stored);
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A")});
    const QString path = pathOf(QStringLiteral("Liste.pro"));
    const FileState before = fileState(path);
    // A write would stamp the file with this time.
    Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    const QString sql = field.isEmpty() ? QStringLiteral("SELECT column1 FROM table1 WHERE ID = 2")
                                        : QStringLiteral("SELECT column1 FROM table1 WHERE ID = 1");
    // The value before typing: the first entry (ID 2) for a cell, or the admin row (ID 1) for the
    // panel.
    const QString old = rows(QStringLiteral("Liste.pro"), sql).value(0).value(0).toString();

    Editor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    open(editor, QStringLiteral("Liste.pro"));
    QLineEdit* typing = nullptr;
    if (field.isEmpty()) {
        typing = editFirstName(editor);
    } else {
        typing = part<QLineEdit>(&editor, qPrintable(field));
        typing->setFocus();
    }
    typeOver(typing, QStringLiteral("getippt"));

    // The question takes the focus from the window, as it does on screen; meanwhile the
    // file is as it was.
    QString asked;
    FileState whileAsked;
    // The box is answered as a real on-screen window would be. The callback records the file while
    // the box is up, and the text asked is returned through asked.
    KelvTest::answerNextBoxOnScreen(
        QMessageBox::StandardButton(answer), [&] { whileAsked = fileState(path); }, &asked);
    QCOMPARE(editor.close(), closed);
    QCOMPARE(asked, QStringLiteral("A change you are typing has not been saved yet."));
    QVERIFY(whileAsked == before);
    QCOMPARE(rows(QStringLiteral("Liste.pro"), sql).value(0).value(0).toString(),
             stored ? QStringLiteral("getippt") : old);
    if (!stored)
        QVERIFY(fileState(path) == before);
    QCOMPARE(editor.isVisible(), !closed);
    if (closed)
        return;

    // Still typed where it was typed, and still unsaved until the user saves it.
    QLineEdit* back = field.isEmpty() ? cellEditor(editor) : typing;
    QVERIFY(back);
    QCOMPARE(back->text(), QStringLiteral("getippt"));
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::Save);
    QVERIFY(editor.close());
    QCOMPARE(shownTexts(), QStringList{"A change you are typing has not been saved yet."});
    QCOMPARE(rows(QStringLiteral("Liste.pro"), sql).value(0).value(0).toString(), QStringLiteral("getippt"));
}

// Closing the main window with typing in the editor asks the editor's question. Cancel keeps both
// windows open, the typing unsaved and the file unchanged.
void TestEditor::closingTheMainWindowKeepsTheTypingOnCancel()
{
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A")});
    const QString path = pathOf(QStringLiteral("Liste.pro"));
    const FileState before = fileState(path);
    Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    // No synchronisation centre, so that closing asks no server.
    {
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Camera/syncSetting_onOff"), false);
    }
    Camera camera;
    camera.show();
    part<QPushButton>(&camera, "pushButton_editor")->click();
    QCOMPARE(editorListe.size(), 1);
    QPointer<Editor> editor = editorListe.first();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    open(*editor, QStringLiteral("Liste.pro"));
    QLineEdit* typing = editFirstName(*editor);
    typeOver(typing, QStringLiteral("getippt"));

    QString asked;
    FileState whileAsked;
    KelvTest::answerNextBoxOnScreen(QMessageBox::Cancel, [&] { whileAsked = fileState(path); }, &asked);
    QVERIFY(!camera.close());
    // In the main window's language.
    QCOMPARE(asked, Editor::tr("A change you are typing has not been saved yet."));
    QVERIFY(whileAsked == before);
    QVERIFY(fileState(path) == before);
    QVERIFY(camera.isVisible());
    QVERIFY(editor && editor->isVisible());
    QVERIFY(cellEditor(*editor));
    QCOMPARE(cellEditor(*editor)->text(), QStringLiteral("getippt"));

    // Discard then closes the editor without writing.
    MessageBox::setNextAnswer(QMessageBox::Discard);
    QVERIFY(editor->close());
    QVERIFY(fileState(path) == before);
}

void TestEditor::closingWithNothingTypedAsksNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("cell opened and left as it was") << QStringLiteral("cell");
    QTest::newRow("panel field entered") << QStringLiteral("panel");
    QTest::newRow("change refused after the table was read again") << QStringLiteral("refused");
}

// Closing asks nothing and writes nothing when the typing has not changed anything. The file is
// compared after the setup, by which time any write has already happened.
void TestEditor::closingWithNothingTypedAsksNothing()
{
    QFETCH(QString, situation);
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A"), QStringLiteral("B")});
    const QString path = pathOf(QStringLiteral("Liste.pro"));
    Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    Editor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    open(editor, QStringLiteral("Liste.pro"));
    std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
    if (situation == QLatin1String("cell")) {
        QVERIFY(editFirstName(editor));
    } else if (situation == QLatin1String("panel")) {
        part<QLineEdit>(&editor, "lineEdit_DBquelle")->setFocus();
        QTRY_VERIFY(part<QLineEdit>(&editor, "lineEdit_DBquelle")->hasFocus());
    } else {
        selectRows(editor, {2});
        part<QPushButton>(&editor, "deleteRowButton")->click();
        readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{path, folder()});
        if (!readOnly->holds())
            QSKIP(qPrintable(readOnly->reason()));
        QVERIFY(!table(editor)->model()->setData(table(editor)->model()->index(1, 1), QStringLiteral("neu")));
        QTRY_COMPARE(shownTexts().size(), 1);
        // The panel still shows the admin row of the file.
        QCOMPARE(part<QLineEdit>(&editor, "lineEdit_DBname")->text(), QStringLiteral("DB_Name"));
    }
    const FileState before = fileState(path);
    MessageBox::clearShown();

    QVERIFY(editor.close());
    QVERIFY(shownTexts().isEmpty());
    QVERIFY(fileState(path) == before);
}

// After a delete has made the table be read again, a panel field still writes the admin row.
void TestEditor::panelWritesAfterTheTableIsReadAgain()
{
    makeDatabase(QStringLiteral("Liste.pro"), {QStringLiteral("A"), QStringLiteral("B")});
    Editor editor;
    editor.show();
    open(editor, QStringLiteral("Liste.pro"));
    selectRows(editor, {2});
    part<QPushButton>(&editor, "deleteRowButton")->click();
    QCOMPARE(names(QStringLiteral("Liste.pro")), (QStringList{"DB_Name", "A"}));

    auto* name = part<QLineEdit>(&editor, "lineEdit_DBname");
    name->setText(QStringLiteral("Buchstaben"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(name, &focusOut);
    QCOMPARE(names(QStringLiteral("Liste.pro")), (QStringList{"Buchstaben", "A"}));
}

// The file is read-only either before the database is opened, or from after it was opened.
void TestEditor::readOnlyPanelTakesNoInput_data()
{
    QTest::addColumn<bool>("whenOpened");
    QTest::newRow("read-only when opened") << true;
    QTest::newRow("read-only since opened") << false;
}

// Each panel field is typed into and left. None takes the text and the file stays as it was. One
// box reports the refusal when the file became read-only after opening; none appears otherwise,
// since opening reported it before the clearing above.
void TestEditor::readOnlyPanelTakesNoInput()
{
    QFETCH(bool, whenOpened);
    makeDatabase(QStringLiteral("Fest.pro"), {QStringLiteral("Eins")});
    const QString path = pathOf(QStringLiteral("Fest.pro"));
    const FileState before = fileState(path);
    std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
    // Set before opening, so the editor finds the file read-only.
    if (whenOpened)
        readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{path});
    if (readOnly && !readOnly->holds())
        QSKIP(qPrintable(readOnly->reason()));
    Editor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    open(editor, QStringLiteral("Fest.pro"));
    if (!whenOpened)
        readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{path, folder()});
    if (!readOnly->holds())
        QSKIP(qPrintable(readOnly->reason()));
    MessageBox::clearShown();

    const QStringList fields = {"lineEdit_DBname", "lineEdit_DBbeschreibung", "lineEdit_DBsendeText",
                                "lineEdit_DBquelle", "lineEdit_DBexternLink"};
    QStringList shownBefore;
    for (const QString& name : fields) {
        auto* field = part<QLineEdit>(&editor, qPrintable(name));
        shownBefore << field->text();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("neu"));
        QTest::keyClick(field, Qt::Key_Return);
        // The report of a refusal comes once the event loop runs, as the user goes on.
        QCoreApplication::processEvents();
        table(editor)->setFocus();
        QTRY_VERIFY(!field->hasFocus());
        QCoreApplication::processEvents();
    }

    // Told once, when it opened or at the first refusal; every field shows the file and takes nothing.
    QCOMPARE(shownTexts().size(), whenOpened ? 0 : 1);
    for (int i = 0; i < fields.size(); ++i) {
        auto* field = part<QLineEdit>(&editor, qPrintable(fields.at(i)));
        QCOMPARE(field->text(), shownBefore.at(i));
        QVERIFY2(field->isReadOnly(), qPrintable(fields.at(i)));
    }
    QVERIFY(fileState(path) == before);
}

void TestEditor::conversionIsAskedOnce_data()
{
    // The list holds Alt.pro, Gut.pro and Zalt.pro; Gut.pro is shown. The chosen database is
    // reached with a key, or with a click on it where the key is 0.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("click") << 0 << QStringLiteral("Alt.pro");
    QTest::newRow("down") << int(Qt::Key_Down) << QStringLiteral("Zalt.pro");
    QTest::newRow("up") << int(Qt::Key_Up) << QStringLiteral("Alt.pro");
    QTest::newRow("home") << int(Qt::Key_Home) << QStringLiteral("Alt.pro");
    QTest::newRow("end") << int(Qt::Key_End) << QStringLiteral("Zalt.pro");
    QTest::newRow("page down") << int(Qt::Key_PageDown) << QStringLiteral("Zalt.pro");
    QTest::newRow("first letter") << int(Qt::Key_Z) << QStringLiteral("Zalt.pro");
}

// Choosing an old-format database by click or key asks the conversion question once. The default
// answer leaves the file without a backup and moves the selection back to Gut.pro; choosing it
// again later asks again.
void TestEditor::conversionIsAskedOnce()
{
    QFETCH(int, key);
    QFETCH(QString, chosen);
    for (const QString& name : {QStringLiteral("Alt.pro"), QStringLiteral("Zalt.pro")})
        execSql(name, {QStringLiteral("CREATE TABLE alt (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, "
                                      "column5 TEXT)"),
                       QStringLiteral("INSERT INTO alt VALUES ('Alt', 'Info', '', '', '')")});
    makeDatabase(QStringLiteral("Gut.pro"), {QStringLiteral("Eins")});
    const QByteArray before = fileContent(pathOf(chosen));
    Editor editor;
    editor.show();
    auto* list = part<QListWidget>(&editor, "listWidget");
    list->setFocus();
    // Row 1 is Gut.pro, between Alt.pro and Zalt.pro, so every key in the data reaches one of the
    // two old files.
    list->setCurrentRow(1);
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));
    MessageBox::clearShown();

    // Nothing queued: the question is answered with its default button, as Return does.
    if (key == 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->findItems(chosen, Qt::MatchExactly).value(0)).center());
    else
        QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(shownTexts(), QStringList{"This database needs to be converted to a newer version.\n\n"
                                       "The old version will be saved under *.old at the same place."});
    QCOMPARE(fileContent(pathOf(chosen)), before);
    QVERIFY(!QFileInfo::exists(pathOf(QFileInfo(chosen).completeBaseName() + QStringLiteral(".old"))));
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Gut.pro"));
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Gut.pro"));

    // Chosen again later, it is asked about again.
    QCoreApplication::processEvents();
    list->setCurrentItem(list->findItems(chosen, Qt::MatchExactly).first());
    QCOMPARE(shownTexts().size(), 2);
}

// click chooses a mouse click over the Down key; chosen is the database that should end up
// current.
void TestEditor::choosingInTheListOpensOnce_data()
{
    // The list holds Eins.pro and Zwei.pro; Eins.pro is shown and selected.
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("click on another database") << true << QStringLiteral("Zwei.pro");
    QTest::newRow("click on the shown database") << true << QStringLiteral("Eins.pro");
    QTest::newRow("key to another database") << false << QStringLiteral("Zwei.pro");
}

// Choosing in the list opens the database exactly once, even on a click on the shown one. One
// opening is measured by the number of text changes it makes in the name field.
void TestEditor::choosingInTheListOpensOnce()
{
    QFETCH(bool, click);
    QFETCH(QString, chosen);
    makeDatabase(QStringLiteral("Eins.pro"), {QStringLiteral("Eins")});
    makeDatabase(QStringLiteral("Zwei.pro"), {QStringLiteral("Zwei")});
    Editor editor;
    editor.show();
    auto* list = part<QListWidget>(&editor, "listWidget");
    QListWidgetItem* shown = list->findItems(QStringLiteral("Eins.pro"), Qt::MatchExactly).value(0);
    QListWidgetItem* item = list->findItems(chosen, Qt::MatchExactly).value(0);
    QVERIFY(shown && item);
    list->setFocus();
    list->setCurrentItem(shown);
    QCOMPARE(Editor::currentDatabaseName, QStringLiteral("Eins.pro"));

    // Every opening fills the panel anew: what one opening of the chosen database does to it.
    QSignalSpy panel(part<QLineEdit>(&editor, "lineEdit_DBname"), &QLineEdit::textChanged);
    // Opening the other database and going back measures how many changes one opening makes.
    // Clearing the spy then counts only the choice below.
    editor.itemClicked(item);
    const int oneOpening = panel.count();
    QVERIFY(oneOpening > 0);
    editor.itemClicked(shown);
    panel.clear();

    if (click)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    else
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Editor::currentDatabaseName, chosen);
    QCOMPARE(panel.count(), oneOpening);
}

KELV_TEST_MAIN(TestEditor)
#include "tst_editor.moc"
