/*
 * Qt Test suite for the GlobaleSuche window, which loads the entries of every rate database in the
 * Databases folder, filters them by typed words, and passes marked hits on to the main window, the
 * send area, a new database or an existing one. initTestCase writes a fixed set of fixture files
 * once. init then builds and shows a fresh GlobaleSuche, whose constructor alone fills
 * globalDatabase. cleanup deletes it and removes every file a test added. Tests reach the window's
 * widgets by object name and watch its signals with QSignalSpy. Dialogs go through MessageBox,
 * InputDialog and FileDialog, which record what they showed and hand back an answer queued with
 * setNextAnswer, setNextText or setNextFileName; that answer must be queued before the call that
 * opens the dialog.
 */
#include "testenvironment.h"
#include "otheruser.h"
#include "datafixtures.h"
#include "readonlypaths.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "databases/databaselist.h"
#include "databases/globalesuche.h"
#include "databases/myheader.h"
#include "databases/ratedatabase.h"
#include "widgets/checkpicturedelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace {

// The files initTestCase creates. cleanup keeps only these, and a test compares this list whole to
// DatabaseList::databaseFiles(), so its order must match the order that listing returns.
const QStringList fixtureFiles = {QStringLiteral("Alt.pro"),        QStringLiteral("Globale_Suche_alt.pro"),
                                  QStringLiteral("Kräuter.pro"),    QStringLiteral("Leer.pro"),
                                  QStringLiteral("Mineralien.pro"), QStringLiteral("Ordner.pro"),
                                  QStringLiteral("Zerstört.pro")};

// Joins the Databases subfolder and a bare name, e.g. "Alt.pro" gives "<Databases
// folder>/Alt.pro"; the name is used as given.
QString databasePath(const QString& name)
{
    return DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + name;
}

// The picture is set only when bytes are given, so an entry made without one keeps RateRow's
// default bilder; on loading, such an entry takes its database's group picture if that database
// has one.
RateRow entry(const QString& text, const QString& description, const QString& sendText,
              const QByteArray& picture = QByteArray())
{
    RateRow row;
    row.column1 = text;
    row.column2 = description;
    row.column3 = sendText;
    if (!picture.isEmpty())
        row.bilder = picture;
    return row;
}

// A table of an old kind: no filename and no bilder column.
void makeOldDatabase(const QString& path)
{
    // Of the two rows only "Rosmarin" shows up as a loaded record, so the first row serves as the
    // table's admin row.
    QVERIFY(KelvTest::writeRateDatabase(path, QStringLiteral("main"),
                                        {{"Alt", "Alte Datenbank"}, {"Rosmarin", "Gedächtnis"}}, false));
}

// Reduces records to their text field, so a single QCOMPARE checks both which records came back
// and their order.
QStringList texts(const QList<DatenbankForm>& records)
{
    QStringList result;
    for (const DatenbankForm& record : records)
        result << record.text;
    return result;
}

// The tests tell fixture pictures apart only by the colour at (0,0); a null pixmap gives an
// invalid colour here rather than a match.
QColor colourOf(const QPixmap& picture)
{
    return picture.toImage().pixelColor(0, 0);
}

} // namespace

class TestGlobaleSuche : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsEveryReadableDatabaseInListingOrder();
    void abortDuringLoadingKeepsWhatWasRead();
    void searchFindsMatchingRecords_data();
    void searchFindsMatchingRecords();
    void refusesShortTexts_data();
    void refusesShortTexts();
    void resultTableShowsTheHits();
    void returnStartsOneSearch_data();
    void returnStartsOneSearch();
    void clickOnACheckBoxMarksTheRow();
    void headerChecksAndUnchecksAllRows();
    void handOverToMainWindow_data();
    void handOverToMainWindow();
    void handOverToSendArea();
    void newDatabaseFromMarkedResults();
    void newDatabaseNameThatExistsIsRefused();
    void newDatabaseIsMadeThroughItsCheckedFolder();
    void newDatabaseNameMustStayInTheFolder_data();
    void newDatabaseNameMustStayInTheFolder();
    void newDatabaseForAnAnalysis();
    void appendToExistingDatabase_data();
    void appendToExistingDatabase();
    void abortedBuildSaysWhatTheDatabaseHolds();
    void unfinishedDatabaseThatStaysIsNamed();
    void escapeClosesLikeQuit();
    void mainWindowOpensAndDeletesTheSearch();
    void mainWindowTakesAnalysisDatabase();

private:
    // The four flags map, in order, to the entry text, description, send text and database name
    // boxes; the list needs at least four entries because each is read with at().
    void runSearch(const QString& text, const QList<bool>& boxes = {true, true, true, true});
    // A failing QVERIFY inside this helper returns only from the helper, though the test is still
    // marked failed.
    void markRows(const QList<int>& rows);
    // Returns null when column 0 has no item, and also when the item is not user-checkable, so a
    // plain item there never counts as a row box.
    QTableWidgetItem* rowBox(int row) const;
    bool rowChecked(int row) const;
    QTableWidget* table() const;

    // Owned by the test: created in init and deleted in cleanup. Tests after which the window
    // deletes itself set it to nullptr, so cleanup's delete does nothing.
    GlobaleSuche* search = nullptr;
};

void TestGlobaleSuche::initTestCase()
{
    // Starts from an empty home each run, so only the files made below are in the Databases folder
    // when the first window loads.
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Databases"))));

    makeOldDatabase(databasePath(QStringLiteral("Alt.pro")));
    // A database whose name starts like the ones the search writes; "Rose extra" is never found,
    // so files named this way are left out of loading.
    QVERIFY(RateDatabase::create(databasePath(QStringLiteral("Globale_Suche_alt.pro")), QStringLiteral("table1"),
                                 RateRow::adminPlaceholders(), {entry(QStringLiteral("Rose extra"), {}, {})}));
    // The admin row carries group values: a description, a send text and a green picture. Of
    // these, only the picture is used as a fallback for entries that lack their own.
    RateRow herbs = RateRow::adminPlaceholders();
    herbs.column2 = QStringLiteral("Heilpflanzen");
    herbs.column3 = QStringLiteral("Kräuter-Sendetext");
    herbs.bilder = KelvTest::pngBytes(Qt::green, 20);
    // Rose has no picture and gets the green group picture. Ringelblume has its own red one and an
    // empty send text. Salbei has an empty description.
    QVERIFY(RateDatabase::create(
        databasePath(QStringLiteral("Kräuter.pro")), QStringLiteral("table1"), herbs,
        {entry(QStringLiteral("Rose"), QStringLiteral("Blüte der Liebe"), QStringLiteral("rosa Licht")),
         entry(QStringLiteral("Ringelblume"), QStringLiteral("Wundheilung"), QString(),
               KelvTest::pngBytes(Qt::red, 20)),
         entry(QStringLiteral("Salbei"), QString(), QStringLiteral("Hals"))}));
    // A zero-byte file with a .pro name; loading it adds no records.
    QFile empty(databasePath(QStringLiteral("Leer.pro")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // Uses the table name "main" instead of "table1" and has no pictures anywhere, so its entries
    // load with null pictures.
    QVERIFY(RateDatabase::create(databasePath(QStringLiteral("Mineralien.pro")), QStringLiteral("main"),
                                 RateRow::adminPlaceholders(),
                                 {entry(QStringLiteral("Rosenquarz"), QStringLiteral("Herz"), QString()),
                                  entry(QStringLiteral("Bergkristall"), QStringLiteral("Klarheit"), QString())}));
    // A folder that carries a database name.
    QVERIFY(QDir().mkpath(databasePath(QStringLiteral("Ordner.pro"))));
    QFile damaged(databasePath(QStringLiteral("Zerstört.pro")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // 43 bytes repeated 40 times give 1720 bytes that no database driver can open as a database.
    damaged.write(QByteArray("this is no database at all, just some bytes").repeated(40));
    damaged.close();
}

void TestGlobaleSuche::init()
{
    // Clears what the dialogs recorded, so each test counts only the boxes its own calls showed.
    MessageBox::clearShown();
    InputDialog::clearShown();
    FileDialog::clearShown();
    search = new GlobaleSuche;
    search->show();
    // Waits until the window is exposed, so the mouse and key clicks the tests send reach real,
    // visible widgets.
    QVERIFY(QTest::qWaitForWindowExposed(search));
}

void TestGlobaleSuche::cleanup()
{
    // Deleting a null pointer does nothing, which lets tests hand deletion to the window and reset
    // search themselves.
    delete search;
    search = nullptr;
    // Databases that a test wrote must not feed the next loading.
    const QStringList present = DatabaseList::databaseFiles();
    for (const QString& name : present) {
        if (!fixtureFiles.contains(name))
            QVERIFY(QFile::remove(databasePath(name)));
    }
}

QTableWidget* TestGlobaleSuche::table() const
{
    return search->findChild<QTableWidget*>(QStringLiteral("tableWidget_resultatGlobaleSuche"));
}

QTableWidgetItem* TestGlobaleSuche::rowBox(int row) const
{
    QTableWidgetItem* item = table()->item(row, 0);
    // The checkable flag is required so that any other item in column 0 is not taken for a row
    // box.
    return item && (item->flags() & Qt::ItemIsUserCheckable) ? item : nullptr;
}

bool TestGlobaleSuche::rowChecked(int row) const
{
    // A row without a box reads as unchecked rather than failing.
    return rowBox(row) && rowBox(row)->checkState() == Qt::Checked;
}

void TestGlobaleSuche::runSearch(const QString& text, const QList<bool>& boxes)
{
    // Object names of the field checkboxes, in the order of the boxes list.
    const char* const names[] = {"checkBox_datenbankEintrag", "checkBox_beschreibung", "checkBox_sendeText",
                                 "checkBox_datenBankName"};
    for (int i = 0; i < 4; ++i)
        search->findChild<QCheckBox*>(QLatin1String(names[i]))->setChecked(boxes.at(i));
    search->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(text);
    // The click on the start button runs the search, so every check above must already be set when
    // it happens.
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("pushButton_starteSuche")), Qt::LeftButton);
}

void TestGlobaleSuche::markRows(const QList<int>& rows)
{
    for (int row : rows) {
        QTableWidgetItem* box = rowBox(row);
        QVERIFY(box);
        box->setCheckState(Qt::Checked);
    }
}

void TestGlobaleSuche::loadsEveryReadableDatabaseInListingOrder()
{
    // Filled by the constructor that ran in init; no search is needed for this check.
    const QList<DatenbankForm>& all = search->globalDatabase;
    // Alt.pro, Kräuter.pro and Mineralien.pro in listing order. The search database, the empty
    // file, the folder and the damaged file add no records.
    QCOMPARE(texts(all), (QStringList{"Rosmarin", "Rose", "Ringelblume", "Salbei", "Rosenquarz", "Bergkristall"}));

    // The counter counts every listed file but the one that cannot be opened.
    const QList<int> indexes = {0, 2, 2, 2, 4, 4};
    const QStringList names = {"Alt.pro", "Kräuter.pro", "Kräuter.pro", "Kräuter.pro", "Mineralien.pro",
                               "Mineralien.pro"};
    // The indexes trace the listing: Alt.pro 0, Globale_Suche_alt.pro 1, Kräuter.pro 2, Leer.pro
    // 3, Mineralien.pro 4. The skipped search database and the empty file still take an index.
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(all.at(i).datenbankIndex, indexes.at(i));
        QCOMPARE(all.at(i).datenbankName, names.at(i));
    }

    // The old table has no picture columns at all.
    QVERIFY(all.at(0).filename.isEmpty());
    QVERIFY(all.at(0).picture.isNull());
    // Missing pictures fall back to the group picture; texts have no fallback.
    QCOMPARE(colourOf(all.at(1).picture), QColor(Qt::green));
    QCOMPARE(colourOf(all.at(2).picture), QColor(Qt::red));
    // Salbei's empty description stays empty although its group has "Heilpflanzen".
    QVERIFY(all.at(3).beschreibung.isEmpty());
    QCOMPARE(all.at(3).sendeText, QStringLiteral("Hals"));
    // Ringelblume's empty send text stays empty although its group has a send text.
    QVERIFY(all.at(2).sendeText.isEmpty());
    // Rosenquarz stays without a picture because Mineralien.pro has no group picture to fall back
    // on.
    QVERIFY(all.at(4).picture.isNull());
}

void TestGlobaleSuche::abortDuringLoadingKeepsWhatWasRead()
{
    // A zero-interval single shot runs at the first turn of the event loop, which happens inside
    // the constructor's loading. It then presses every visible "Abort" button in any top-level
    // window.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Abort") && button->isVisible())
                    button->click();
            }
        }
    });
    // Built on the stack, so this window is gone at the end of the test; cleanup still deletes the
    // separate one from init.
    GlobaleSuche aborted;
    // Nothing was loaded, so the abort lands before the first record is stored.
    QVERIFY(aborted.globalDatabase.isEmpty());
}

void TestGlobaleSuche::searchFindsMatchingRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("boxes");
    QTest::addColumn<QStringList>("hits");

    const QList<bool> all = {true, true, true, true};
    // The match ignores case: "ROSE" finds Rose and Rosenquarz.
    QTest::newRow("one word, any case") << "ROSE" << all << QStringList{"Rose", "Rosenquarz"};
    // "rose " splits into "rose" and an empty word. The empty word matches every record, so the
    // hits are those of "rose" alone.
    QTest::newRow("trailing space is an empty second word") << "rose " << all << QStringList{"Rose", "Rosenquarz"};
    // Three spaces pass the three-character minimum and split into empty words, each of which
    // matches any record, so every loaded entry is a hit.
    QTest::newRow("three spaces find everything")
        << "   " << all
        << QStringList{"Rosmarin", "Rose", "Ringelblume", "Salbei", "Rosenquarz", "Bergkristall"};
    // Every database file name ends in ".pro", so searching the name field alone returns all six
    // entries.
    QTest::newRow("database name")
        << "pro" << QList<bool>{false, false, false, true}
        << QStringList{"Rosmarin", "Rose", "Ringelblume", "Salbei", "Rosenquarz", "Bergkristall"};
    QTest::newRow("database name unchecked") << "pro" << QList<bool>{true, true, true, false} << QStringList();
    QTest::newRow("description only") << "heilung" << QList<bool>{false, true, false, false}
                                      << QStringList{"Ringelblume"};
    QTest::newRow("send text only") << "licht" << QList<bool>{false, false, true, false} << QStringList{"Rose"};
    QTest::newRow("send text unchecked") << "licht" << QList<bool>{true, true, false, true} << QStringList();
    // "kräuter" matches Salbei's database name Kräuter.pro and "hals" matches its send text. The
    // other Kräuter entries lack "hals", so each word may be found in a different field.
    QTest::newRow("words in different fields") << "kräuter hals" << all << QStringList{"Salbei"};
    // Rose has "ros" but no "herz"; Rosenquarz has "ros" in its text and "herz" in its
    // description.
    QTest::newRow("every word must be found") << "ros herz" << all << QStringList{"Rosenquarz"};
    // With the description box cleared, "herz" is found nowhere, so no record has every word.
    QTest::newRow("one word in an unchecked field") << "ros herz" << QList<bool>{true, false, true, true}
                                                    << QStringList();
    QTest::newRow("no box checked") << "rose" << QList<bool>{false, false, false, false} << QStringList();
    // Even empty words, which would match anything, find nothing when no field is searched.
    QTest::newRow("no box checked, several words") << "   " << QList<bool>{false, false, false, false}
                                                   << QStringList();
    // "extra" appears only in Globale_Suche_alt.pro, which is never loaded.
    QTest::newRow("search databases are never loaded") << "extra" << all << QStringList();
}

void TestGlobaleSuche::searchFindsMatchingRecords()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, boxes);
    QFETCH(QStringList, hits);

    runSearch(text, boxes);
    QCOMPARE(texts(search->searchResults), hits);
    // searchText keeps the typed text unchanged, spaces included.
    QCOMPARE(search->searchText, text);
    QCOMPARE(table()->rowCount(), hits.size());
    // The status label gives the hit count, e.g. "2 results" for "ROSE".
    QCOMPARE(search->findChild<QLabel*>(QStringLiteral("label_status_bottom"))->text(),
             QStringLiteral("%1 results").arg(hits.size()));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestGlobaleSuche::refusesShortTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << "Please, type a word for search.";
    QTest::newRow("two letters") << "ro" << "The search should contain at least 3 characters.";
}

void TestGlobaleSuche::refusesShortTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    // A valid search first, so there are hits that the refused search could wrongly drop.
    runSearch(QStringLiteral("rose"));
    // Clears the box list so the count below holds only the refusal.
    MessageBox::clearShown();
    runSearch(text);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Global Search"));
    QCOMPARE(MessageBox::shown().first().text, message);
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Information);
    // The earlier hits stay; only the label is cleared.
    QCOMPARE(texts(search->searchResults), (QStringList{"Rose", "Rosenquarz"}));
    QCOMPARE(table()->rowCount(), 2);
    QVERIFY(search->findChild<QLabel*>(QStringLiteral("label_status_bottom"))->text().isEmpty());
}

void TestGlobaleSuche::resultTableShowsTheHits()
{
    // "r" is one character and is refused with a box, leaving the table empty for the next search.
    runSearch(QStringLiteral("r"), {true, false, false, false});
    QCOMPARE(MessageBox::shown().size(), 1);
    // "r r" reaches three characters with two words, each "r". Searching entry texts only, every
    // entry but Salbei contains an "r".
    runSearch(QStringLiteral("r r"), {true, false, false, false});
    QCOMPARE(texts(search->searchResults),
             (QStringList{"Rosmarin", "Rose", "Ringelblume", "Rosenquarz", "Bergkristall"}));

    QTableWidget* t = table();
    QCOMPARE(t->rowCount(), 5);
    for (int row = 0; row < t->rowCount(); ++row) {
        QVERIFY(rowBox(row));
        QVERIFY(!rowChecked(row));
        QCOMPARE(rowBox(row)->toolTip(), QStringLiteral("Select result."));
        QCOMPARE(t->rowHeight(row), 40);
        // No widget in any cell: a row costs the same in a short list as in a long one.
        for (int column = 0; column < t->columnCount(); ++column)
            QVERIFY(!t->cellWidget(row, column));
    }
    // Row 2: Ringelblume with its own picture.
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("Ringelblume"));
    // The text cell's tooltip lists text, database name and description, each followed by a
    // newline.
    QCOMPARE(t->item(2, 1)->toolTip(), QStringLiteral("Ringelblume\nKräuter.pro\nWundheilung\n"));
    QCOMPARE(t->item(2, 2)->text(), QStringLiteral("Kräuter.pro"));
    // The database and description cells share one tooltip, which drops the text line.
    QCOMPARE(t->item(2, 2)->toolTip(), QStringLiteral("Kräuter.pro\nWundheilung\n"));
    QCOMPARE(t->item(2, 4)->text(), QStringLiteral("Wundheilung"));
    QCOMPARE(t->item(2, 4)->toolTip(), t->item(2, 2)->toolTip());
    // The picture is kept as the item's decoration data, not as a widget in the cell.
    const QPixmap picture = t->item(2, 3)->data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(colourOf(picture), QColor(Qt::red));
    // The picture of 20 pixels is shown fitted to the box of 40.
    QCOMPARE(CheckPictureDelegate::scaledPicture(picture, QSize(40, 40)).size(), QSize(40, 40));
    // Entries without any picture leave the column empty.
    QVERIFY(!t->item(0, 3));
    QVERIFY(!t->item(3, 3));
    // Row 1, Rose, shows the green group picture of Kräuter.pro.
    QCOMPARE(colourOf(t->item(1, 3)->data(Qt::DecorationRole).value<QPixmap>()), QColor(Qt::green));
    QCOMPARE(t->columnWidth(3), 50);
    QVERIFY(!t->verticalHeader()->isVisible());
}

void TestGlobaleSuche::returnStartsOneSearch_data()
{
    QTest::addColumn<QString>("text");
    // The number of message boxes expected, not a list of checkbox states.
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("rows");
    QTest::newRow("too short") << "ro" << 1 << 0;
    QTest::newRow("empty") << "" << 1 << 0;
    QTest::newRow("found") << "rose" << 0 << 2;
}

void TestGlobaleSuche::returnStartsOneSearch()
{
    QFETCH(QString, text);
    QFETCH(int, boxes);
    QFETCH(int, rows);
    auto* line = search->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    line->setText(text);
    line->setFocus();
    // Return in the line edit alone must trigger the search, whatever the window's default button
    // is.
    QTest::keyClick(line, Qt::Key_Return);
    // One refusal, not one from the field and one from a default button.
    QCOMPARE(MessageBox::shown().size(), boxes);
    QCOMPARE(table()->rowCount(), rows);
    // The window stays open after Return, whether the search was refused or ran.
    QVERIFY(search->isVisible());
}

void TestGlobaleSuche::clickOnACheckBoxMarksTheRow()
{
    // "ros" gives Rosmarin, Rose and Rosenquarz in rows 0 to 2.
    runSearch(QStringLiteral("ros"));
    QTableWidget* t = table();
    t->clearSelection();
    // The centre of row 1's box cell; a click there toggles the check without selecting the row.
    const QPoint box = t->visualRect(t->model()->index(1, 0)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QVERIFY(rowChecked(1));
    QVERIFY(!rowChecked(0));
    QVERIFY(t->selectedItems().isEmpty());
    // The picture does nothing either.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(t->model()->index(1, 3)).center());
    QVERIFY(t->selectedItems().isEmpty());

    // Handing over with Yes passes only the marked rows, so the single click decides what the
    // signal carries.
    QSignalSpy handOver(search, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    search->onTakeOverToMainWindowChoosen();
    QCOMPARE(texts(handOver.first().first().value<QList<DatenbankForm>>()), QStringList{"Rose"});
}

void TestGlobaleSuche::headerChecksAndUnchecksAllRows()
{
    runSearch(QStringLiteral("ros"));
    QHeaderView* header = table()->horizontalHeader();
    // The table's horizontal header must be a MyHeader, because its click signal drives the
    // select-all behaviour tested below.
    QCOMPARE(header->metaObject()->className(), "MyHeader");
    QSignalSpy clicks(qobject_cast<MyHeader*>(header), &MyHeader::mouseClick);
    const int y = header->height() / 2;
    const auto allChecked = [this](bool checked) {
        for (int row = 0; row < table()->rowCount(); ++row) {
            if (rowChecked(row) != checked)
                return false;
        }
        return table()->rowCount() > 0;
    };
    // Reads the check state that the header stores per section in the model's header data.
    const auto stored = [header](int section) {
        return header->model()->headerData(section, Qt::Horizontal, Qt::CheckStateRole).toBool();
    };

    // The first click on section 0 turns its stored state on and checks every row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 5, y));
    QVERIFY(allChecked(true));
    QVERIFY(stored(0));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 5, y));
    QVERIFY(allChecked(false));
    QVERIFY(!stored(0));

    // Any section toggles all rows with a state of its own.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 10, y));
    QVERIFY(allChecked(true));
    QVERIFY(!stored(0));
    QVERIFY(stored(1));
    // The signal values follow the clicked section's stored state before each click (off, on,
    // off), not the section number. As a value, 0 checks all rows and 1 unchecks them.
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(0).at(0).toInt(), 0);
    QCOMPARE(clicks.at(1).at(0).toInt(), 1);
    QCOMPARE(clicks.at(2).at(0).toInt(), 0);

    // Only 0 and 1 mean something.
    search->checkOrUncheckAllResults(2);
    QVERIFY(allChecked(true));

    // A new search starts with clear rows but keeps the header states.
    runSearch(QStringLiteral("rose"));
    QVERIFY(allChecked(false));
    QVERIFY(stored(1));
}

void TestGlobaleSuche::handOverToMainWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("handedOver");
    // With "ros", rows 0 and 2 are Rosmarin and Rosenquarz.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QList<int>{0, 2} << QStringList{"Rosmarin", "Rosenquarz"};
    // Yes with no mark still emits the signal, carrying an empty list.
    QTest::newRow("nothing marked") << int(QMessageBox::Yes) << QList<int>() << QStringList();
    QTest::newRow("no") << int(QMessageBox::No) << QList<int>{1} << QStringList();
}

void TestGlobaleSuche::handOverToMainWindow()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, handedOver);

    runSearch(QStringLiteral("ros"));
    markRows(rows);
    QSignalSpy handOver(search, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow);
    QSignalSpy closed(search, &GlobaleSuche::signalInSearch_searchClosed);
    MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    // The slot is called directly; the queued answer is taken by its confirmation box.
    search->onTakeOverToMainWindowChoosen();

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Takeover to mainwindow"));
    QVERIFY(MessageBox::shown().first().title.isEmpty());
    // No leaves everything as it was: no signals, the window still shown and the mark still set.
    if (answer == QMessageBox::No) {
        QVERIFY(handOver.isEmpty());
        QVERIFY(closed.isEmpty());
        QVERIFY(search->isVisible());
        QVERIFY(rowChecked(1));
        return;
    }
    QCOMPARE(handOver.count(), 1);
    QCOMPARE(texts(handOver.first().first().value<QList<DatenbankForm>>()), handedOver);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!search->isVisible());
    // After the hand-over the marks are cleared.
    for (int row : rows)
        QVERIFY(!rowChecked(row));
}

void TestGlobaleSuche::handOverToSendArea()
{
    // "rose" gives Rose and Rosenquarz; row 1 is Rosenquarz.
    runSearch(QStringLiteral("rose"));
    markRows({1});
    QSignalSpy handOver(search, &GlobaleSuche::signalInSearch_UebernahmeZuSendebereich);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    search->onTakeOverToSend();
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Takeover to send area"));
    QCOMPARE(handOver.count(), 1);
    QCOMPARE(texts(handOver.first().first().value<QList<DatenbankForm>>()), QStringList{"Rosenquarz"});
    QVERIFY(!search->isVisible());
}

void TestGlobaleSuche::newDatabaseFromMarkedResults()
{
    runSearch(QStringLiteral("rose"));
    markRows({0, 1});
    // The name is typed without an extension; the file becomes Globale_Suche_rose.pro.
    InputDialog::setNextText(QStringLiteral("Globale_Suche_rose"));
    QVERIFY(search->createNewDatabaseAndFill());

    QCOMPARE(InputDialog::shown().size(), 1);
    QCOMPARE(InputDialog::shown().first().title, QStringLiteral("New database."));
    QCOMPARE(InputDialog::shown().first().label, QStringLiteral("Database name:"));
    QCOMPARE(InputDialog::shown().first().text, QStringLiteral("Globale_Suche_rose"));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("New database created successfuly."));
    // Making a database keeps the window open but uses up the marks.
    QVERIFY(search->isVisible());
    QVERIFY(!rowChecked(0));
    QVERIFY(!rowChecked(1));

    const QString path = databasePath(QStringLiteral("Globale_Suche_rose.pro"));
    QVERIFY(RateDatabase::open(path, RateDatabase::Access::ReadOnly));
    QCOMPARE(RateDatabase::entriesTable(), QStringLiteral("table1"));
    {
        QSqlQuery admin;
        // ID 1 is the admin row, whose first column holds "DB_Name".
        QVERIFY(admin.exec(QStringLiteral("SELECT column1, column4, filename FROM table1 WHERE ID = 1")));
        QVERIFY(admin.next());
        QCOMPARE(admin.value(0).toString(), QStringLiteral("DB_Name"));
        QSqlQuery rows;
        // The rows written for the hits leave column4 and filename NULL.
        QVERIFY(rows.exec(QStringLiteral("SELECT column4, column5, filename FROM table1 WHERE ID > 1")));
        while (rows.next()) {
            QVERIFY(rows.value(0).isNull());
            QVERIFY(rows.value(2).isNull());
        }
    }
    RateDatabase::close();
    // readEntries with index 0, no database name and only the picture fallback, as the tests use
    // it for any written file.
    const QList<DatenbankForm> written =
        RateDatabase::readEntries(path, 0, QString(), RateDatabase::Fallbacks::PictureOnly);
    QCOMPARE(texts(written), (QStringList{"Rose", "Rosenquarz"}));
    QCOMPARE(written.at(0).beschreibung, QStringLiteral("Blüte der Liebe"));
    QCOMPARE(written.at(0).sendeText, QStringLiteral("rosa Licht"));
    // The group picture became the entry's own.
    QCOMPARE(colourOf(written.at(0).picture), QColor(Qt::green));
    QVERIFY(written.at(1).picture.isNull());

    // The operation used the marks; a second one works on an empty list.
    InputDialog::setNextText(QStringLiteral("Leer_danach"));
    QVERIFY(search->createNewDatabaseAndFill());
    QVERIFY(RateDatabase::readEntries(databasePath(QStringLiteral("Leer_danach.pro")), 0, QString(),
                                      RateDatabase::Fallbacks::PictureOnly)
                .isEmpty());

    // Search databases never feed a later search.
    GlobaleSuche later;
    QCOMPARE(texts(later.globalDatabase), texts(search->globalDatabase));
}

void TestGlobaleSuche::newDatabaseNameThatExistsIsRefused()
{
    runSearch(QStringLiteral("rose"));
    markRows({0});
    // The file's bytes are saved first so the refused call can be shown to leave them unchanged.
    const QByteArray before = [] {
        QFile file(databasePath(QStringLiteral("Mineralien.pro")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // "Mineralien" becomes Mineralien.pro, which already exists.
    InputDialog::setNextText(QStringLiteral("Mineralien"));
    QVERIFY(!search->createNewDatabaseAndFill());
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("File exists!\n\nPlease choose another name."));
    QFile file(databasePath(QStringLiteral("Mineralien.pro")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Nothing was used: the mark stays.
    QVERIFY(rowChecked(0));

    // Cancel does nothing at all.
    InputDialog::setNextText(QStringLiteral("Neu"), false);
    QVERIFY(!search->createNewDatabaseAndFill());
    // Still only the box from the refused name: Cancel shows nothing new.
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(!QFileInfo::exists(databasePath(QStringLiteral("Neu.pro"))));
}

// The new database is made through the Databases folder as it was checked: never through another
// user's link in the folder's place, which could lead it into a folder of theirs or of the user's.
void TestGlobaleSuche::newDatabaseIsMadeThroughItsCheckedFolder()
{
    // Handing a link to another user needs root, so the test is skipped elsewhere.
    if (!KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    runSearch(QStringLiteral("rose"));
    markRows({0, 1});
    const QString folder = DatabaseList::databasesFolder();
    const QString privat = KelvTest::homePath() + QStringLiteral("/Privat");
    QVERIFY(QDir().mkpath(privat));
    // The real folder is moved aside, and a link to Privat, owned by another user, takes its
    // place.
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(".moved")));
    QVERIFY(QFile::link(privat, folder));
    QVERIFY(KelvTest::giveLinkToOtherUser(folder));

    InputDialog::setNextText(QStringLiteral("Globale_Suche_rose"));
    // The failure is also logged as a warning; declaring it keeps the log check from failing the
    // test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The new database could not be made")));
    QVERIFY(!search->createNewDatabaseAndFill());
    // Privat is still empty, hidden entries included, so nothing was written through the link.
    QCOMPARE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(MessageBox::shown().size(), 1);
    // The box says why, with the refusal that names the link.
    const QString text = MessageBox::shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Unable to establish the database connection.\nClick Cancel to exit.\n\n"
                                            "Reason: The link\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("belongs to another user")), qPrintable(text));
    // Nothing was made: the marks stay.
    QVERIFY(rowChecked(0));
    QVERIFY(rowChecked(1));
    // Removes the link and moves the real folder back, so cleanup and later tests find the
    // fixtures.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + QStringLiteral(".moved"), folder));
}

void TestGlobaleSuche::newDatabaseNameMustStayInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../Draussen";
    QTest::newRow("sub folder") << "Globale_Suche_a/b";
    // An absolute path under the temp folder, which lies outside the data folder.
    QTest::newRow("absolute") << QDir::tempPath() + "/Draussen";
    // The backslash is refused as well, as the refusal text names both separators.
    QTest::newRow("backslash") << "..\\Draussen";
}

void TestGlobaleSuche::newDatabaseNameMustStayInTheFolder()
{
    QFETCH(QString, name);
    runSearch(QStringLiteral("rose"));
    markRows({0});
    const QStringList before = QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    InputDialog::setNextText(name);
    QSignalSpy analysis(search, &GlobaleSuche::signalInSearch_doAnalysisInCamera);
    // Both the plain creation and the analysis path must refuse the same name.
    QVERIFY(!search->createNewDatabaseAndFill());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    InputDialog::setNextText(name);
    search->onAnalysisChoosen();

    QVERIFY(analysis.isEmpty());
    QVERIFY(search->isVisible());
    // The boxes are the first refusal, the analysis question answered Yes, and the second refusal.
    QCOMPARE(MessageBox::shown().size(), 3);
    QCOMPARE(MessageBox::shown().at(0).text,
             QStringLiteral("The name must not contain \"/\" or \"\\\".\n\nPlease choose another name."));
    // Nothing new in the data folder, nothing in the temp folder, and only the fixtures in the
    // Databases folder.
    QCOMPARE(QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/Draussen.pro"));
    QCOMPARE(DatabaseList::databaseFiles(), fixtureFiles);
    QVERIFY(rowChecked(0));
}

void TestGlobaleSuche::newDatabaseForAnAnalysis()
{
    // "heilung" finds only Ringelblume, through its description "Wundheilung".
    runSearch(QStringLiteral("heilung"));
    markRows({0});
    QSignalSpy analysis(search, &GlobaleSuche::signalInSearch_doAnalysisInCamera);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    InputDialog::setNextText(QStringLiteral("Wunde"));
    search->onAnalysisChoosen();

    QCOMPARE(analysis.count(), 1);
    // The signal carries the file name with ".pro" added, not a full path.
    QCOMPARE(analysis.first().first().toString(), QStringLiteral("Wunde.pro"));
    QVERIFY(!search->isVisible());
    // Only the question; no success message on this path.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Analysis"));
    QCOMPARE(texts(RateDatabase::readEntries(databasePath(QStringLiteral("Wunde.pro")), 0, QString(),
                                             RateDatabase::Fallbacks::PictureOnly)),
             QStringList{"Ringelblume"});

    // No ends it before anything is asked or written.
    search->show();
    // The mark is set again because the analysis used up the first one.
    markRows({0});
    MessageBox::setNextAnswer(QMessageBox::No);
    search->onAnalysisChoosen();
    QCOMPARE(analysis.count(), 1);
    // After No, no name is asked for; the one recorded input is from the first analysis.
    QCOMPARE(InputDialog::shown().size(), 1);
}

void TestGlobaleSuche::appendToExistingDatabase_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("entriesAfter");
    QTest::addColumn<bool>("success");
    // Rose and Salbei follow Mineralien.pro's own entries in the table named "main".
    QTest::newRow("table main") << "Mineralien.pro" << QStringList{"Rosenquarz", "Bergkristall", "Rose", "Salbei"}
                                << true;
    // Alt.pro has no bilder column, so the insert fails and its single entry stays.
    QTest::newRow("no bilder column") << "Alt.pro" << QStringList{"Rosmarin"} << false;
}

void TestGlobaleSuche::appendToExistingDatabase()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, entriesAfter);
    QFETCH(bool, success);

    // A copy outside the databases folder: the dialog may pick any folder.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString path = elsewhere.filePath(fixture);
    // The copy keeps the fixture itself unchanged for later tests.
    QVERIFY(QFile::copy(databasePath(fixture), path));

    // Through the name field, "kräuter" hits all three Kräuter.pro entries; rows 0 and 2 are Rose
    // and Salbei.
    runSearch(QStringLiteral("kräuter"), {false, false, true, true});
    QCOMPARE(texts(search->searchResults), (QStringList{"Rose", "Ringelblume", "Salbei"}));
    markRows({0, 2});
    FileDialog::setNextFileName(path);
    QVERIFY(search->appendToExistingDatabase());

    QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Open File"));
    // The file dialog opens in the Databases folder, although the chosen file lies elsewhere.
    QCOMPARE(FileDialog::shown().first().dir, DatabaseList::databasesFolder());
    QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Projects (*.pro)"));
    QCOMPARE(texts(RateDatabase::readEntries(path, 0, QString(), RateDatabase::Fallbacks::PictureOnly)),
             entriesAfter);
    QCOMPARE(MessageBox::shown().size(), 1);
    if (success) {
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Successfully appended to database."));
    } else {
        // A failure is said as such, and the database keeps what it had.
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("The marked results could not be appended")));
        // Said in the user's words; the driver's own English goes to the log only.
        QVERIFY2(!MessageBox::shown().first().text.contains(QLatin1String("bilder")),
                 qPrintable(MessageBox::shown().first().text));
    }
    // The marks are used up whether the append worked or failed.
    QVERIFY(!rowChecked(0));
    QVERIFY(search->isVisible());

    // Cancel of the file dialog does nothing.
    FileDialog::setNextFileName(QString());
    QVERIFY(!search->appendToExistingDatabase());
}

// The fill fails and what was made of the new database cannot be removed: the box does not call
// it gone, and says why it stays.
void TestGlobaleSuche::unfinishedDatabaseThatStaysIsNamed()
{
    QTemporaryDir probe;
    // Skipped where a read-only folder does not hold, which is tried first on a throwaway folder.
    if (!KelvTest::ReadOnlyPaths({probe.path()}).holds())
        QSKIP(qPrintable(KelvTest::ReadOnlyPaths({probe.path()}).reason()));
    runSearch(QStringLiteral("rose"));
    markRows({0, 1});
    InputDialog::setNextText(QStringLiteral("Gesperrt"));
    const QString made = databasePath(QStringLiteral("Gesperrt.pro"));
    // From the fill's first turn of the event loop the folder takes no new file and loses none:
    // the fill cannot make its journal, and the unfinished database cannot be removed.
    std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
    QTimer closer;
    closer.setInterval(0);
    // Polls on each loop turn. Once the fill's progress dialog exists, it makes the Databases
    // folder read-only and stops polling.
    connect(&closer, &QTimer::timeout, search, [this, &closer, &readOnly] {
        if (search->findChildren<QProgressDialog*>().isEmpty())
            return;
        readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{DatabaseList::databasesFolder()});
        closer.stop();
    });
    closer.start();
    // Both warnings are declared so the expected log lines do not fail the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Insert into the database failed")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The unfinished database was left")));
    QVERIFY(!search->createNewDatabaseAndFill());
    // Proves the folder was locked while the fill ran, not before or after.
    QVERIFY(readOnly);
    QVERIFY2(readOnly->holds(), qPrintable(readOnly->reason()));
    // The read-only guard is dropped before the file is removed below.
    readOnly.reset();

    // The unfinished file stayed; the test removes it itself.
    QVERIFY(QFileInfo::exists(made));
    QVERIFY(QFile::remove(made));
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY2(MessageBox::shown().first().text.startsWith(
                 QStringLiteral("The new database \"Gesperrt\" could not be written, and it could not be removed "
                                "either: it holds only part of the marked results.")),
             qPrintable(MessageBox::shown().first().text));
    QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("\n\nReason: ")),
             qPrintable(MessageBox::shown().first().text));
}

void TestGlobaleSuche::abortedBuildSaysWhatTheDatabaseHolds()
{
    runSearch(QStringLiteral("rose"));
    markRows({0, 1});
    InputDialog::setNextText(QStringLiteral("Abgebrochen"));
    // Abort is pressed as soon as the fill's progress gives the event loop a turn.
    QTimer aborter;
    aborter.setInterval(0);
    // Cancels any progress dialog at the first loop turn it exists and stops, so the fill is cut
    // short.
    connect(&aborter, &QTimer::timeout, search, [this, &aborter] {
        for (QProgressDialog* progress : search->findChildren<QProgressDialog*>()) {
            progress->cancel();
            aborter.stop();
        }
    });
    aborter.start();
    // An aborted fill still returns true.
    QVERIFY(search->createNewDatabaseAndFill());

    QCOMPARE(MessageBox::shown().size(), 1);
    const QString text = MessageBox::shown().first().text;
    QVERIFY2(text.startsWith(QLatin1String("Building the database was aborted")), qPrintable(text));
    const QString path = databasePath(QStringLiteral("Abgebrochen.pro"));
    const int held = RateDatabase::readEntries(path, 0, QString(), RateDatabase::Fallbacks::PictureOnly).size();
    // Fewer than the two marked rows were written; the message must give the count actually held.
    QVERIFY(held < 2);
    QVERIFY2(text.contains(QStringLiteral("holds %1 of the 2 marked results").arg(held)), qPrintable(text));
}

void TestGlobaleSuche::escapeClosesLikeQuit()
{
    QSignalSpy closed(search, &GlobaleSuche::signalInSearch_searchClosed);
    // Escape hides the window and emits the close signal but keeps the object, so it can be shown
    // again.
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!search->isVisible());

    search->show();
    QPointer<GlobaleSuche> guard(search);
    // The quit button also emits the close signal, then the window deletes itself, which the guard
    // observes.
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("pushButton_quit")), Qt::LeftButton);
    QCOMPARE(closed.count(), 2);
    QTRY_VERIFY(guard.isNull());
    // Cleared so cleanup does not delete the window a second time.
    search = nullptr;
}

void TestGlobaleSuche::mainWindowOpensAndDeletesTheSearch()
{
    Camera camera;
    // The search's maximum size is 90% of the camera's: 1000 × 751 gives 900 × 675 after
    // truncation.
    camera.resize(1000, 751);
    // The global list the camera fills on a hand-over is emptied so only this test's entries are
    // compared.
    resultList.clear();
    QTest::mouseClick(camera.findChild<QPushButton*>(QStringLiteral("pushButton_globalSearch")), Qt::LeftButton);
    auto* opened = camera.findChild<GlobaleSuche*>();
    QVERIFY(opened);
    QCOMPARE(opened->parentWidget(), &camera);
    QCOMPARE(opened->windowModality(), Qt::WindowModal);
    QCOMPARE(opened->maximumSize(), QSize(int(camera.width() * 0.9), int(camera.height() * 0.9)));
    QVERIFY(opened->isVisible());

    // Drops the window from init and adopts the one the camera opened, so the helpers act on it.
    delete search;
    search = opened;
    runSearch(QStringLiteral("ros"));
    markRows({0, 1});
    QSignalSpy destroyed(search, &QObject::destroyed);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    search->onTakeOverToMainWindowChoosen();
    // The camera receives Rosmarin and Rose, the marked rows 0 and 1, and the window then deletes
    // itself.
    QCOMPARE(texts(resultList), (QStringList{"Rosmarin", "Rose"}));
    QTRY_COMPARE(destroyed.count(), 1);
    search = nullptr;
    resultList.clear();
}

void TestGlobaleSuche::mainWindowTakesAnalysisDatabase()
{
    Camera camera;
    QTest::mouseClick(camera.findChild<QPushButton*>(QStringLiteral("pushButton_globalSearch")), Qt::LeftButton);
    auto* opened = camera.findChild<GlobaleSuche*>();
    QVERIFY(opened);
    delete search;
    search = opened;
    // "salbei" finds only Salbei, in row 0.
    runSearch(QStringLiteral("salbei"));
    markRows({0});
    QSignalSpy destroyed(search, &QObject::destroyed);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    InputDialog::setNextText(QStringLiteral("Globale_Suche_salbei"));
    search->onAnalysisChoosen();
    // The window deletes itself after the analysis starts; search is cleared so cleanup does not
    // delete it again.
    QTRY_COMPARE(destroyed.count(), 1);
    search = nullptr;

    // The refill after the close keeps the new database checked for the analysis.
    QCOMPARE(camera.datenbankAuswahl, QStringList{"Globale_Suche_salbei.pro"});
    QCOMPARE(DatabaseList::checkedTexts(camera.findChild<QListWidget*>(QStringLiteral("listWidget_2"))),
             QStringList{"Globale_Suche_salbei.pro"});
}

KELV_TEST_MAIN(TestGlobaleSuche)

#include "tst_globalesuche.moc"
