/*
 * Tests the database list that the Camera window shows in the list widget "listWidget_2" and the
 * selection it keeps in camera->datenbankAuswahl. initTestCase fills a fresh Databases folder with
 * five .pro files of different kinds and one text file, then builds one Camera that every test
 * shares. init empties the filter line, the selection and the recorded message boxes, so each test
 * starts from an unfiltered, unchecked list. Some tests set check states directly and others click
 * the viewport, so both the item-change path and the mouse path are covered. The last test adds
 * 400 files and counts item reads through DatabaseList::itemsRead.
 */
#include "testenvironment.h"
#include "renderedcolour.h"
#include "datafixtures.h"
#include "picturefixtures.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "databases/databaselist.h"
#include "databases/databaseselectiontemplates.h"
#include "databases/ratedatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Wraps KelvTest::pngBytes with a fixed second argument of 40, so every picture in this file is
// made the same way.
QByteArray pngBytes(const QColor& colour)
{
    return KelvTest::pngBytes(colour, 40);
}

QString databasePath(const QString& name)
{
    // Places a file in the Databases subfolder of the data folder, which is the folder the list
    // reads.
    return DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + name;
}

void makeOldDatabase(const QString& path)
{
    // Builds a table with only ID, column1 and column2 and no bilder column, so the click test
    // sees a file without a group picture. Its one row gives "Alte Datenbank" in column2. A
    // failing QVERIFY here returns only from this helper, and the calling test goes on.
    QVERIFY(KelvTest::execSql(path, {QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT)"),
                                     QStringLiteral("INSERT INTO main VALUES (1, 'Beta', 'Alte Datenbank')")}));
}

QImage fallbackPictureFor(const QLabel* label)
{
    // Gives the picture the label should show when a database has no group picture: the resource
    // image scaled into the label's size with fast transformation, as an image for pixel
    // comparison.
    return QPixmap(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"))
        .scaled(label->size(), Qt::KeepAspectRatio, Qt::FastTransformation)
        .toImage();
}

QStringList itemTexts(const QListWidget* list)
{
    // Keeps the row order, so comparisons against these texts also check the order of the list.
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

class TestDatabaseList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listsTheDatabaseFilesUnchecked();
    void checkedItemsFormTheSelectionInListOrder();
    void selectAllAndClear();
    void filter_data();
    void filter();
    void filterWithoutMatchKeepsTheSelection();
    void itemColoursFollowTheTheme_data();
    void itemColoursFollowTheTheme();
    void clickShowsDescriptionAndGroupPicture_data();
    void clickShowsDescriptionAndGroupPicture();
    void clickOnAFileWithoutTableSaysSo();
    void globalSearchHandOverSurvivesOneRefill();
    void resultHighlightsAreRemoved_data();
    void resultHighlightsAreRemoved();
    void selectionIsReadOncePerChange_data();
    void selectionIsReadOncePerChange();

private:
    void click(const QString& text);
    QListWidgetItem* item(const QString& text) const;

    // Created once in initTestCase and deleted in cleanupTestCase, so state left by one test can
    // reach the next unless init resets it.
    Camera* camera = nullptr;
    // Owned by the camera and found by object name, so it stays valid until the camera is deleted.
    QListWidget* list = nullptr;
};

void TestDatabaseList::initTestCase()
{
    KelvTest::clearHome();
    // An existing databases folder keeps the built-in ones out, so the list shows only these.
    QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Databases"))));
    // Alpha starts from the admin placeholders and adds a rich-text description and a green
    // picture, so a click must strip the tags and show the group picture.
    RateRow alpha = RateRow::adminPlaceholders();
    alpha.column2 = QStringLiteral("<p>Die <b>Alpha</b>-Datenbank</p>");
    alpha.bilder = pngBytes(Qt::green);
    QVERIFY(RateDatabase::create(databasePath(QStringLiteral("Alpha.pro")), QStringLiteral("main"), alpha));
    // The upper-case suffix shows that .pro is matched without regard to case, because beta.PRO
    // appears in the expected list.
    makeOldDatabase(databasePath(QStringLiteral("beta.PRO")));
    QVERIFY(RateDatabase::create(databasePath(QStringLiteral("Gamma Delta.pro"))));
    // A zero-byte file is still listed, but it has no table; clickOnAFileWithoutTableSaysSo relies
    // on this.
    QFile empty(databasePath(QStringLiteral("Leer.pro")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A table named t with no rows, so the click shows an empty description.
    QVERIFY(KelvTest::writeRateDatabase(databasePath(QStringLiteral("Ohne Zeilen.pro")), QStringLiteral("t"), {}));
    // The .txt file must stay out of the list, and the expected list in
    // listsTheDatabaseFilesUnchecked leaves it out.
    QFile note(databasePath(QStringLiteral("Notiz.txt")));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();

    camera = new Camera;
    // A missing widget fails the whole test case here, before any test uses the null pointer.
    list = camera->findChild<QListWidget*>(QStringLiteral("listWidget_2"));
    QVERIFY(list);
}

void TestDatabaseList::init()
{
    // Clearing the filter text lists every file again, as the filter test checks.
    camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken"))->clear();
    // clearSelection is invoked by name, so it must stay an invokable slot of Camera.
    QMetaObject::invokeMethod(camera, "clearSelection");
    // Lets each test count only the message boxes it caused itself.
    MessageBox::clearShown();
}

void TestDatabaseList::cleanupTestCase()
{
    delete camera;
}

void TestDatabaseList::click(const QString& text)
{
    QListWidgetItem* target = item(text);
    QVERIFY(target);
    const QRect rect = list->visualItemRect(target);
    // Clicks 5 pixels in from the right edge, away from the check box at the left, so the item is
    // clicked without its check state toggling. Compare the click at rect.left() + 10 in
    // checkedItemsFormTheSelectionInListOrder.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 5, rect.center().y()));
}

QListWidgetItem* TestDatabaseList::item(const QString& text) const
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // Returns nullptr when the filter hides the text; click then fails through its QVERIFY.
    return found.isEmpty() ? nullptr : found.first();
}

void TestDatabaseList::listsTheDatabaseFilesUnchecked()
{
    // The order ignores case: a case-sensitive sort would put beta.PRO after Ohne Zeilen.pro,
    // because 'b' comes after 'O'.
    const QStringList expected = {QStringLiteral("Alpha.pro"), QStringLiteral("beta.PRO"),
                                  QStringLiteral("Gamma Delta.pro"), QStringLiteral("Leer.pro"),
                                  QStringLiteral("Ohne Zeilen.pro")};
    QCOMPARE(itemTexts(list), expected);
    // myDatabasesList keeps the full list, and the filter test uses it as the reference after the
    // filter text is cleared.
    QCOMPARE(camera->myDatabasesList, expected);
    for (int row = 0; row < list->count(); ++row) {
        QVERIFY(list->item(row)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);
    }
    QVERIFY(camera->datenbankAuswahl.isEmpty());
}

void TestDatabaseList::checkedItemsFormTheSelectionInListOrder()
{
    // Items are checked in reverse order, yet the selection below comes out in list order.
    item(QStringLiteral("Ohne Zeilen.pro"))->setCheckState(Qt::Checked);
    item(QStringLiteral("Alpha.pro"))->setCheckState(Qt::Checked);
    QCOMPARE(camera->datenbankAuswahl, (QStringList{QStringLiteral("Alpha.pro"), QStringLiteral("Ohne Zeilen.pro")}));

    // The user's click on the check box goes the same way.
    QListWidgetItem* gamma = item(QStringLiteral("Gamma Delta.pro"));
    const QRect rect = list->visualItemRect(gamma);
    // Clicks 10 pixels in from the left edge, on the check box, which toggles the item through the
    // view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 10, rect.center().y()));
    QCOMPARE(gamma->checkState(), Qt::Checked);
    QCOMPARE(camera->datenbankAuswahl, (QStringList{QStringLiteral("Alpha.pro"), QStringLiteral("Gamma Delta.pro"),
                                                    QStringLiteral("Ohne Zeilen.pro")}));

    QMetaObject::invokeMethod(camera, "clearSelection");
    QVERIFY(camera->datenbankAuswahl.isEmpty());
}

void TestDatabaseList::selectAllAndClear()
{
    camera->findChild<QPushButton*>(QStringLiteral("pushButton_selectAllCategories"))->click();
    QCOMPARE(camera->datenbankAuswahl, itemTexts(list));
    item(QStringLiteral("beta.PRO"))->setCheckState(Qt::Unchecked);
    QStringList allButBeta = itemTexts(list);
    allButBeta.removeOne(QStringLiteral("beta.PRO"));
    QCOMPARE(camera->datenbankAuswahl, allButBeta);

    camera->findChild<QPushButton*>(QStringLiteral("clearSelectionButton"))->click();
    QVERIFY(camera->datenbankAuswahl.isEmpty());
    // Clear also unchecks the items themselves, not only the stored selection.
    QVERIFY(DatabaseList::checkedTexts(list).isEmpty());

    // A second "Select all", where no item changes any more, selects them all as the first did.
    camera->findChild<QPushButton*>(QStringLiteral("pushButton_selectAllCategories"))->click();
    camera->findChild<QPushButton*>(QStringLiteral("pushButton_selectAllCategories"))->click();
    QCOMPARE(camera->datenbankAuswahl, itemTexts(list));
}

void TestDatabaseList::filter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("fill");

    // Patterns are wildcards found anywhere in a name, ignoring case. "a*D" needs an a and a later
    // d, which only "Gamma Delta" has. "[bz]e" hits "beta" and "Zeilen". The line turns blue when
    // something matches and red when nothing does.
    QTest::newRow("part of a name, any case") << "ALPH" << QStringList{"Alpha.pro"} << "blue";
    QTest::newRow("star joins two parts") << "a*D" << QStringList{"Gamma Delta.pro"} << "blue";
    QTest::newRow("question mark") << "l?er" << QStringList{"Leer.pro"} << "blue";
    QTest::newRow("set") << "[bz]e" << QStringList{"beta.PRO", "Ohne Zeilen.pro"} << "blue";
    QTest::newRow("suffix in capitals") << ".pro" << QStringList{"Alpha.pro", "beta.PRO", "Gamma Delta.pro", "Leer.pro", "Ohne Zeilen.pro"}
                                        << "blue";
    QTest::newRow("no match") << "xyz" << QStringList() << "red";
}

void TestDatabaseList::filter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);
    QFETCH(QString, fill);

    QLineEdit* line = camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken"));
    // Alpha is checked before typing, yet afterwards no shown item is checked. Whenever the filter
    // leaves items, the selection is empty too, so filtering drops the checks.
    item(QStringLiteral("Alpha.pro"))->setCheckState(Qt::Checked);
    QTest::keyClicks(line, pattern);
    QCOMPARE(itemTexts(list), shown);
    // Reads the fill the line edit actually renders and names its hue.
    QCOMPARE(KelvTest::hueName(KelvTest::renderedFill(line)), fill);
    QVERIFY(DatabaseList::checkedTexts(list).isEmpty());
    if (!shown.isEmpty())
        QVERIFY(camera->datenbankAuswahl.isEmpty());

    // Deleting the text lists every file again, unchecked, in an unmarked line.
    line->clear();
    QCOMPARE(itemTexts(list), camera->myDatabasesList);
    QCOMPARE(KelvTest::hueName(KelvTest::renderedFill(line)), QStringLiteral("plain"));
}

void TestDatabaseList::filterWithoutMatchKeepsTheSelection()
{
    // Here the filter hides every item, so no item changes and the selection stays as it was. With
    // any match, as in the filter test, the checks are dropped.
    item(QStringLiteral("Gamma Delta.pro"))->setCheckState(Qt::Checked);
    camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken"))->setText(QStringLiteral("xyz"));
    QCOMPARE(list->count(), 0);
    // Emptying the list is no item change.
    QCOMPARE(camera->datenbankAuswahl, QStringList{QStringLiteral("Gamma Delta.pro")});
}

void TestDatabaseList::itemColoursFollowTheTheme_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QColor>("colour");
    // The dark theme uses a fixed colour. The custom theme takes camera->fontColor. The light
    // theme and any unknown theme fall back to black.
    QTest::newRow("dark") << "KelvDark" << QColor(221, 220, 218);
    QTest::newRow("custom") << "custom" << QColor(12, 34, 56);
    QTest::newRow("light") << "KelvLight" << QColor(Qt::black);
    QTest::newRow("unknown") << "Anything" << QColor(Qt::black);
}

void TestDatabaseList::itemColoursFollowTheTheme()
{
    QFETCH(QString, skin);
    QFETCH(QColor, colour);
    // actualSkin is global, so it is restored at once after the refill and later tests see the
    // original theme.
    const QString savedSkin = actualSkin;
    actualSkin = skin;
    // Set to the same colour the custom row expects, so that row shows the colour comes from
    // fontColor.
    camera->fontColor = QColor(12, 34, 56);
    QMetaObject::invokeMethod(camera, "createListWidget");
    actualSkin = savedSkin;
    QVERIFY(list->count() > 0);
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->foreground().color(), colour);
}

void TestDatabaseList::clickShowsDescriptionAndGroupPicture_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("groupPicture");

    // The rich description must show as plain text. A database made by RateDatabase::create with
    // only a path shows "DB_Beschreibung". A table without rows shows nothing.
    QTest::newRow("rich text and picture") << "Alpha.pro" << "Die Alpha-Datenbank" << true;
    QTest::newRow("old file without bilder") << "beta.PRO" << "Alte Datenbank" << false;
    QTest::newRow("fresh database") << "Gamma Delta.pro" << "DB_Beschreibung" << false;
    QTest::newRow("table without rows") << "Ohne Zeilen.pro" << "" << false;
}

void TestDatabaseList::clickShowsDescriptionAndGroupPicture()
{
    QFETCH(QString, database);
    QFETCH(QString, description);
    QFETCH(bool, groupPicture);

    QTextBrowser* text = camera->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QTextBrowser* link = camera->findChild<QTextBrowser*>(QStringLiteral("textBrowserLink"));
    QLabel* picture = camera->findChild<QLabel*>(QStringLiteral("label_picture"));
    // Filling the widgets first proves the click overwrites the text and clears the link. Clearing
    // the picture proves a non-null picture afterwards was set by the click.
    text->setPlainText(QStringLiteral("previous"));
    link->setPlainText(QStringLiteral("previous link"));
    picture->clear();

    click(database);

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(text->toPlainText(), description);
    QVERIFY(link->toPlainText().isEmpty());
    const QImage shown = picture->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!shown.isNull());
    if (groupPicture)
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::green));
    else
        KELV_COMPARE_PICTURES(shown, fallbackPictureFor(picture));
    // Clicking reads but never changes a database; nothing was checked either.
    QVERIFY(camera->datenbankAuswahl.isEmpty());
}

void TestDatabaseList::clickOnAFileWithoutTableSaysSo()
{
    const QString path = databasePath(QStringLiteral("Leer.pro"));
    click(QStringLiteral("Leer.pro"));
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    // An empty file without a table gives two information boxes, both with the same title and
    // text.
    QCOMPARE(boxes.size(), 2);
    for (const MessageBox::Shown& box : boxes) {
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("KElV"));
        QCOMPARE(box.text, QStringLiteral("Datenbank ist fehlerhaft.\n\nBitte eine andere auswählen."));
    }
    // The file is still zero bytes, so the click did not create a table or write to it.
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestDatabaseList::globalSearchHandOverSurvivesOneRefill()
{
    item(QStringLiteral("Alpha.pro"))->setCheckState(Qt::Checked);
    // The global search hands over one database, which replaces the earlier selection of Alpha and
    // shows one message box with an empty title.
    QMetaObject::invokeMethod(camera, "slotInCamera_doAnalysisForGlobalSearch",
                              Q_ARG(QString, QStringLiteral("Gamma Delta.pro")));
    QCOMPARE(camera->datenbankAuswahl, QStringList{QStringLiteral("Gamma Delta.pro")});
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().title.isEmpty());

    // The search closes: the list is refilled and the handed-over database stays checked.
    list->clear();
    QMetaObject::invokeMethod(camera, "createListWidget");
    QCOMPARE(DatabaseList::checkedTexts(list), QStringList{QStringLiteral("Gamma Delta.pro")});
    QCOMPARE(camera->datenbankAuswahl, QStringList{QStringLiteral("Gamma Delta.pro")});

    // Any later refresh leaves everything unchecked again.
    QMetaObject::invokeMethod(camera, "createListWidget");
    QVERIFY(DatabaseList::checkedTexts(list).isEmpty());
    QVERIFY(camera->datenbankAuswahl.isEmpty());
}

void TestDatabaseList::resultHighlightsAreRemoved_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("click on an item") << "click";
    QTest::newRow("select all") << "pushButton_selectAllCategories";
    QTest::newRow("clear") << "clearSelectionButton";
    QTest::newRow("template menu") << "pushButton_openTemplateMenu";
}

void TestDatabaseList::resultHighlightsAreRemoved()
{
    QFETCH(QString, action);
    // Yellow backgrounds stand for result highlights that each action must remove.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setBackground(QColor(Qt::yellow));
    item(QStringLiteral("Alpha.pro"))->setCheckState(Qt::Checked);
    const QStringList checkedBefore = DatabaseList::checkedTexts(list);

    if (action == QLatin1String("click")) {
        click(QStringLiteral("Gamma Delta.pro"));
    } else {
        // Closes any popup the button opens once events are processed, so a menu with its own
        // event loop does not keep the click from returning.
        QTimer::singleShot(0, this, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        camera->findChild<QPushButton*>(action)->click();
    }

    for (int row = 0; row < list->count(); ++row) {
        // The background must be unset, an empty QVariant, not just painted another colour.
        QCOMPARE(list->item(row)->data(Qt::BackgroundRole), QVariant());
        QCOMPARE(list->item(row)->foreground().color(), QColor(Qt::black));
    }
    // A click and the template menu keep the checks. Select all and clear change them, so those
    // rows skip this comparison.
    if (action == QLatin1String("click") || action == QLatin1String("pushButton_openTemplateMenu"))
        QCOMPARE(DatabaseList::checkedTexts(list), checkedBefore);
}

// A change of many items reads the selection from the list once or twice, not once for each
// item: with hundreds of databases every keystroke in the filter and every "Select all" took
// time in the square of their number. The selection still follows every change.
void TestDatabaseList::selectionIsReadOncePerChange_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("keystroke in the filter") << "filter";
    QTest::newRow("select all") << "pushButton_selectAllCategories";
    QTest::newRow("clear") << "clearSelectionButton";
    QTest::newRow("unchecked after an analysis") << "clearSelection";
    QTest::newRow("template") << "template";
    QTest::newRow("click on an item") << "click";
    QTest::newRow("theme") << "on_actionKElV_light_triggered";
    QTest::newRow("refill") << "createListWidget";
}

void TestDatabaseList::selectionIsReadOncePerChange()
{
    QFETCH(QString, action);
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QStringList added;
    // Deletes the added files and refills the list even when a QVERIFY returns early, so the
    // folder goes back to its five files.
    const auto removeAdded = qScopeGuard([&] {
        for (const QString& name : qAsConst(added))
            QFile::remove(folder + QLatin1Char('/') + name);
        QMetaObject::invokeMethod(camera, "createListWidget");
    });
    for (int i = 0; i < 400; ++i) {
        // Zero-padding to three digits keeps the 400 names in numeric order, from Sammlung_000 to
        // Sammlung_399.
        added << QStringLiteral("Sammlung_%1.pro").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(folder + QLatin1Char('/') + added.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QMetaObject::invokeMethod(camera, "createListWidget");
    const int count = list->count();
    // 400 added files plus the 5 from initTestCase.
    QCOMPARE(count, 405);
    QStringList every = itemTexts(list);
    QStringList third;
    // Rows 0, 3, …, 402 give 135 names for the template "Drittel".
    for (int row = 0; row < count; row += 3)
        third << every.at(row);
    QString keptAs;
    QCOMPARE(DatabaseSelectionTemplates::store(QStringLiteral("Drittel"), third, &keptAs),
             DatabaseSelectionTemplates::WriteResult::Written);
    // Rows 1, 3, …, 403 are checked and highlighted (202 items), so each action has checks and
    // highlights to change.
    for (int row = 1; row < count; row += 2) {
        list->item(row)->setCheckState(Qt::Checked);
        list->item(row)->setBackground(QColor(Qt::yellow));
    }

    const qint64 readBefore = DatabaseList::itemsRead();
    if (action == QLatin1String("filter")) {
        QTest::keyClicks(camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken")),
                         QStringLiteral("s"));
    } else if (action == QLatin1String("template")) {
        QMetaObject::invokeMethod(camera, "on_templateChoosenToLoad", Q_ARG(QString, QStringLiteral("Drittel")));
    } else if (action == QLatin1String("click")) {
        // Row 4 is Ohne Zeilen.pro, because all five earlier names sort before "Sammlung". It has
        // a table, so the click shows no error box.
        click(every.at(4));
    } else if (action.startsWith(QLatin1String("pushButton")) || action.startsWith(QLatin1String("clearSelectionB"))) {
        camera->findChild<QPushButton*>(action)->click();
    } else {
        // Every remaining action is a Camera slot called by name; the QVERIFY fails if no such
        // slot exists.
        QVERIFY(QMetaObject::invokeMethod(camera, qPrintable(action)));
    }
    const qint64 read = DatabaseList::itemsRead() - readBefore;

    // For 405 items the limit is 1215 reads. Reading the whole list once per changed item would
    // take about 405 × 405.
    QVERIFY2(read <= 3 * count, qPrintable(QStringLiteral("%1 items read for a list of %2").arg(read).arg(count)));
    // Whatever the action, the stored selection ends up equal to the items that are checked.
    QCOMPARE(camera->datenbankAuswahl, DatabaseList::checkedTexts(list));
    if (action == QLatin1String("template"))
        QCOMPARE(camera->datenbankAuswahl, third);
}

KELV_TEST_MAIN(TestDatabaseList)
#include "tst_databaselist.moc"
