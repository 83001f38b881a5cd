// The composer's tables: adding complete rows, reading them back, the row buttons and
// the add menu, and the closing questions.
#include "testenvironment.h"
#include "capturetesthelpers.h"

#include "broadcasts/sendungstabellenobjekt.h"
#include "capture/camera_02.h"
#include "composer/senden.h"
#include "composer/textrate.h"
#include "composer/sendrowdelegate.h"
#include "composer/sendrows.h"
#include "ui_senden.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

// Each slot gets a composer newly built in init and deleted in cleanup, so rows, shown message
// boxes and chosen files never carry over from one test into the next.
class TestSendenTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrame();
    void listHeadersInBothLanguages_data();
    void listHeadersInBothLanguages();
    void addedRowShowsTextRateAndDefaultPicture();
    void editingTextChangesRate();
    void readingForcesOrKeepsCheckBoxes_data();
    void readingForcesOrKeepsCheckBoxes();
    void readingScalesPictureToFit();
    void unknownNameFallsBackToDestination();
    void deleteButtonRemovesOnlyComposerRows_data();
    void deleteButtonRemovesOnlyComposerRows();
    void newLineIsCheckedAndEmpty();
    void addMenuListsEntries();
    void headersGoWithTheAddMenu_data();
    void headersGoWithTheAddMenu();
    void cancelledPictureChoiceKeepsPicture();
    void chosenPictureReplacesRemoveClears();
    void cameraPictureForDeletedRowIsDropped();
    void closeAsksOnlyWithRows_data();
    void closeAsksOnlyWithRows();
    void closeCalledFromOutsideAsksAndCancelKeepsRows();
    void holdingRandomRunsUntilReleased();
    void newProjectEmptiesTables();
    void liveBroadcastsHoldTheWindow_data();
    void liveBroadcastsHoldTheWindow();

private:
    // Valid only between init and cleanup; every helper below dereferences it.
    Senden* senden = nullptr;
    // Goes through the composer's own name lookup, so an unknown name lands on the destination
    // table, as unknownNameFallsBackToDestination shows.
    QTableWidget* table(const char* name) { return senden->tableForName(QString::fromLatin1(name)); }
    // Returned as a persistent index: if its row is removed it turns invalid, which the camera
    // test depends on.
    static QPersistentModelIndex cell(QTableWidget* t, int row, int column) { return t->model()->index(row, column); }
    // Column 1 holds the picture; SendRows reads it back at the 150 by 150 size passed here.
    static QPixmap shownPicture(QTableWidget* t, int row) { return SendRows::shownPicture(cell(t, row, 1), {150, 150}); }
    // Column 3 holds the rate text; the row must exist, since the item is dereferenced unchecked.
    static QString rateField(QTableWidget* t, int row) { return t->item(row, 3)->text(); }
    // Shows the page of `t` and clicks one of the buttons its delegate draws in `row`.
    void clickButton(QTableWidget* t, int row, SendRowDelegate::Button button)
    {
        // The two preview tables sit on page 1 of the stacked widget and all other tables on page
        // 0; a table on a hidden page has no on-screen geometry, so the click would hit nothing.
        const bool preview = t == senden->ui->tableWidget_VorschauLoading || t == senden->ui->tableWidget_VorschauLoadingTarget;
        senden->ui->stackedWidget->setCurrentIndex(preview ? 1 : 0);
        senden->show();
        QVERIFY(QTest::qWaitForWindowExposed(senden));
        // The template button is drawn in the text column (2) and every other button in the rate
        // column (3).
        const int column = button == SendRowDelegate::TemplateButton ? 2 : 3;
        // Scrolling first keeps the cell inside the viewport, so the rectangle worked out below
        // lies where the mouse can reach it.
        t->scrollTo(cell(t, row, column));
        // The click point comes from the same buttonRect the delegate uses, so test and drawing
        // agree on where the button is.
        const QRect rect = SendRowDelegate::buttonRect(button, t->visualRect(cell(t, row, column)));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

void TestSendenTables::init()
{
    senden = new Senden;
}

void TestSendenTables::cleanup()
{
    // Deleting the composer here, before the recorders are cleared, lets anything it shows while
    // shutting down be cleared with the rest.
    delete senden;
    senden = nullptr;
    // The recorded message boxes, file dialogs and home folder are emptied, so each test counts
    // its questions from zero.
    MessageBox::clearShown();
    FileDialog::clearShown();
    KelvTest::clearHome();
}

// Fixed state of a newly built composer: title, two tabs on the first page, a twelve-column
// broadcast list with column 1 hidden, column 0 hidden in the result and target tables, the three
// timeline durations in milliseconds and an idle label animation.
void TestSendenTables::windowFrame()
{
    QCOMPARE(senden->windowTitle(), QStringLiteral("Project results to target."));
    QCOMPARE(senden->ui->tabWidget_Senden->count(), 2);
    QCOMPARE(senden->ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(senden->ui->tableWidget_sendeTabelle->columnCount(), 12);
    QVERIFY(senden->ui->tableWidget_sendeTabelle->isColumnHidden(1));
    QVERIFY(senden->ui->tableWidgetResult->isColumnHidden(0));
    QVERIFY(senden->ui->tableWidget_target->isColumnHidden(0));
    QCOMPARE(senden->ui->tableWidget_VorschauLoading->horizontalHeaderItem(3)->text(), QStringLiteral("Rate"));
    QVERIFY(senden->ui->pushButton_2->isHidden());
    QCOMPARE(senden->timeLineFadeIn->duration(), 490);
    QCOMPARE(senden->timeLineFadeHold->duration(), 1500);
    QCOMPARE(senden->timeLineFieldHold->duration(), 200);
    QVERIFY(!senden->timerAnimationLabels->isActive());
}

void TestSendenTables::listHeadersInBothLanguages_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("headers");
    // Column 1 reads the same in both languages; it is the column windowFrame finds hidden.
    QTest::newRow("English") << false
                             << QStringList{"Created", "ErstelltYYMMDD", "Name", "Start", "End", "Status", "Type",
                                            "Intensity", "Take \nOver", "Print", "Stop", "Delete"};
    QTest::newRow("German") << true
                            << QStringList{"Erstellt", "ErstelltYYMMDD", "Name", "Start", "Ende", "Status", "Typ",
                                           QStringLiteral("Intensität"), QStringLiteral("Über-\nnahme"),
                                           "Drucken", "Stop", QStringLiteral("Löschen")};
}

// The list of broadcasts names its columns in the user's language.
void TestSendenTables::listHeadersInBothLanguages()
{
    QFETCH(bool, german);
    QFETCH(QStringList, headers);
    // The translator lives on the stack and is installed only for the German row.
    QTranslator translator;
    if (german) {
        QVERIFY(translator.load(QStringLiteral(":/kelv_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    // The composer is built while the translator is installed and the translator is removed right
    // after, so the texts compared below must have been set during construction.
    const Senden composer;
    QCoreApplication::removeTranslator(&translator);
    const QTableWidget* liste = composer.ui->tableWidget_sendeTabelle;
    QStringList shown;
    for (int column = 0; column < liste->columnCount(); ++column)
        shown << liste->horizontalHeaderItem(column)->text();
    QCOMPARE(shown, headers);
}

void TestSendenTables::addedRowShowsTextRateAndDefaultPicture()
{
    senden->ui->tabWidget_Senden->setCurrentIndex(1);
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Unchecked, QPixmap(), QStringLiteral("abc"),
                                   QStringLiteral("123"));
    QCOMPARE(senden->ui->tabWidget_Senden->currentIndex(), 0);
    QTableWidget* t = table("destination");
    QCOMPARE(t->rowCount(), 1);
    // The rate shown comes from the text "abc" and not from the "123" passed in;
    // editingTextChangesRate reaches the same value by typing "abc".
    QCOMPARE(rateField(t, 0), QStringLiteral("52623461"));
    // A null pixmap was passed, yet a picture is shown, so the row gets a default picture.
    QVERIFY(!shownPicture(t, 0).isNull());
    QCOMPARE(t->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(qobject_cast<SendRowDelegate*>(t->itemDelegate())->tableName(), QStringLiteral("destination"));

    // An empty text gives the rate field "00000000".
    senden->addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, QPixmap(), QString(), QString());
    QCOMPARE(rateField(table("target"), 0), QStringLiteral("00000000"));
}

void TestSendenTables::editingTextChangesRate()
{
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QString(), QString());
    QTableWidget* t = table("destination");
    // The text cell (column 2) is edited through a QTextEdit that the composer hands out for that
    // index.
    QTextEdit* edit = senden->textEditorOf(cell(t, 0, 2));
    QVERIFY(edit);
    QCOMPARE(rateField(t, 0), QStringLiteral("00000000"));
    edit->setPlainText(QStringLiteral("ab"));
    // The rate follows each change of the text and equals calculateRateText of the new text.
    QCOMPARE(rateField(t, 0), calculateRateText(QStringLiteral("ab")));
    edit->moveCursor(QTextCursor::End);
    // Typing at the cursor also updates the rate, the same as replacing the whole text.
    edit->textCursor().insertText(QStringLiteral("c"));
    QCOMPARE(rateField(t, 0), QStringLiteral("52623461"));
}

void TestSendenTables::readingForcesOrKeepsCheckBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forced");
    // forced is true for the two composer tables and false for the two loading tables.
    QTest::newRow("destination") << QStringLiteral("destination") << true;
    QTest::newRow("target") << QStringLiteral("target") << true;
    QTest::newRow("loadingDestination") << QStringLiteral("loadingDestination") << false;
    QTest::newRow("loadingTarget") << QStringLiteral("loadingTarget") << false;
}

void TestSendenTables::readingForcesOrKeepsCheckBoxes()
{
    QFETCH(QString, name);
    QFETCH(bool, forced);
    QVERIFY(senden->readUniversalTable(name).isEmpty());
    senden->addCompleteLineToTable(name, Qt::Checked, QPixmap(), QStringLiteral("eins"), QString());
    senden->addCompleteLineToTable(name, Qt::Unchecked, QPixmap(), QStringLiteral("zwei"), QString());
    // A text that starts with "NULL" is kept as ordinary text in every table.
    senden->addCompleteLineToTable(name, Qt::Checked, QPixmap(), QStringLiteral("NULL drei"), QString());

    // Composer tables return every row; loading tables return only the checked rows. Each returned
    // row is reported as checked (2 is Qt::Checked), carries the rate of its own text and has a
    // picture, the default one where none was given.
    const QList<ZeilenForm> rows = senden->readUniversalTable(name);
    QStringList texts;
    for (const ZeilenForm& row : rows) {
        texts << row.text;
        QCOMPARE(row.checkState, 2);
        QCOMPARE(row.rate, calculateRateText(row.text));
        QVERIFY(!row.picture.isNull());
    }
    if (forced)
        QCOMPARE(texts, (QStringList{"eins", "zwei", "NULL drei"}));
    else
        QCOMPARE(texts, (QStringList{"eins", "NULL drei"}));
    // Reading has a side effect: in the composer tables it checks the unchecked row 1 in the table
    // itself, while the loading tables leave it unchecked.
    QCOMPARE(senden->tableForName(name)->item(1, 0)->checkState() == Qt::Checked, forced);
}

void TestSendenTables::readingScalesPictureToFit()
{
    // The 1600 by 400 picture comes back halved to 800 by 200, so the 4 to 1 ratio is kept while
    // it shrinks.
    QPixmap big(1600, 400);
    big.fill(Qt::red);
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, big, QStringLiteral("x"), QString());
    const QList<ZeilenForm> rows = senden->readUniversalTable(QStringLiteral("destination"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().picture.size(), QSize(800, 200));
}

void TestSendenTables::unknownNameFallsBackToDestination()
{
    // Both adding to and reading from an unknown name use the destination table.
    senden->addCompleteLineToTable(QStringLiteral("elsewhere"), Qt::Checked, QPixmap(), QStringLiteral("x"), QString());
    QCOMPARE(table("destination")->rowCount(), 1);
    QCOMPARE(senden->readUniversalTable(QStringLiteral("nowhere")).size(), 1);
}

void TestSendenTables::deleteButtonRemovesOnlyComposerRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rowsLeft");
    // A delete click removes the row in the two composer tables; the preview table still shows
    // both rows.
    QTest::newRow("destination") << QStringLiteral("destination") << 1;
    QTest::newRow("target") << QStringLiteral("target") << 1;
    QTest::newRow("preview stays") << QStringLiteral("loadingDestination") << 2;
}

void TestSendenTables::deleteButtonRemovesOnlyComposerRows()
{
    QFETCH(QString, name);
    QFETCH(int, rowsLeft);
    QTableWidget* t = senden->tableForName(name);
    senden->addCompleteLineToTable(name, Qt::Checked, QPixmap(), QStringLiteral("erste"), QString());
    senden->addCompleteLineToTable(name, Qt::Checked, QPixmap(), QStringLiteral("zweite"), QString());
    // Always row 0, the one with the text "erste".
    clickButton(t, 0, SendRowDelegate::DeleteButton);
    QCOMPARE(t->rowCount(), rowsLeft);
    // In the composer tables the second row has moved up into place 0.
    if (rowsLeft == 1)
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("zweite"));
    // A deleted preview row stays in view but is never taken over.
    QStringList texts;
    for (const ZeilenForm& row : senden->readUniversalTable(name))
        texts << row.text;
    // The same single text is expected for all three tables: the removed row is gone, and the
    // preview row stays on screen but is left out when read.
    QCOMPARE(texts, QStringList{"zweite"});
}

void TestSendenTables::newLineIsCheckedAndEmpty()
{
    // The slot behind "Insert new line" adds one row with empty text, which reads back with the
    // zero rate.
    senden->on_addNewLineAction_clicked(QStringLiteral("target"));
    const QList<ZeilenForm> rows = senden->readUniversalTable(QStringLiteral("target"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text, QString());
    QCOMPARE(rows.first().rate, QStringLiteral("00000000"));
}

void TestSendenTables::addMenuListsEntries()
{
    // The menu is built for the destination table, so its actions act on that table.
    QMenu* menu = senden->buildMenu4AddButton(QStringLiteral("destination"));
    QStringList entries;
    for (QAction* action : menu->actions()) {
        // Separators are skipped, so only the order of the seven entries is checked.
        if (!action->isSeparator())
            entries << action->text();
    }
    QCOMPARE(entries, (QStringList{"Insert new line", "Add client", "Add device", "Add directive",
                                   "Add analysis from load area", "Add database entry from load area",
                                   "Add save from load area"}));
    // Action 0 is "Insert new line" and adds exactly one row.
    menu->actions().at(0)->trigger();
    QCOMPARE(table("destination")->rowCount(), 1);
    // The test deletes the menu it was given, so it does not outlive the composer.
    delete menu;
}

void TestSendenTables::headersGoWithTheAddMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("closing");
    // Eight rows: each of the two "+" buttons combined with each of the four ways of closing its
    // menu.
    for (const char* button : {"pushButton_insertPictureInTable", "pushButton_addTextTarget"}) {
        for (const char* closing : {"Escape", "a click elsewhere", "Insert new line", "Add analysis from load area"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(button, closing))) << button << closing;
    }
}

// Both tables lose their headers for good once a "+" menu opens, however it closes: cancelled, or
// with an entry chosen (a load-area entry shows the table again once the load area goes back).
void TestSendenTables::headersGoWithTheAddMenu()
{
    QFETCH(QString, button);
    QFETCH(QString, closing);
    senden->show();
    QVERIFY(QTest::qWaitForWindowExposed(senden));
    // The button is found by its object name, taken from the data row.
    auto* plus = senden->findChild<QPushButton*>(button);
    QVERIFY(plus);
    // Both tables show their headers before any menu opens, so the later hidden check tells
    // something.
    for (QTableWidget* t : {senden->ui->tableWidgetResult, senden->ui->tableWidget_target})
        QVERIFY2(t->horizontalHeader()->isVisible(), qPrintable(t->objectName()));

    // The menu runs its own event loop: it is closed from there, once it shows.
    bool menuShown = false;
    // A zero-interval timer keeps firing inside the menu's own event loop until the popup becomes
    // active, then stops so it acts only once.
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, this, [&] {
        // Until the menu shows there is no active popup; the tick returns and the next one tries
        // again.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        closer.stop();
        menuShown = true;
        if (closing == QLatin1String("Escape")) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else if (closing == QLatin1String("a click elsewhere")) {
            // A point 10 pixels left of the menu lies outside it, so this is a click beside the
            // menu.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(-10, menu->height() / 2));
        } else {
            // The entry whose text matches is made active, and Return triggers it.
            for (QAction* action : menu->actions()) {
                if (action->text() == closing)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    closer.start();
    // The click returns only after the menu has closed, so menuShown has already been set by the
    // timer when it is checked below.
    QTest::mouseClick(plus, Qt::LeftButton);
    QVERIFY(menuShown);
    QVERIFY(!QApplication::activePopupWidget());
    // "Insert new line" adds its row to the table of the button pressed: target for
    // pushButton_addTextTarget, destination for the picture button.
    if (closing == QLatin1String("Insert new line"))
        QCOMPARE(senden->tableForName(plus == senden->ui->pushButton_addTextTarget ? QStringLiteral("target")
                                                                                   : QStringLiteral("destination"))
                     ->rowCount(),
                 1);
    // A load-area entry switches to page 1; pushButton_4 goes back to page 0, where the test then
    // expects the stack to be.
    if (closing == QLatin1String("Add analysis from load area")) {
        QCOMPARE(senden->ui->stackedWidget->currentIndex(), 1);
        QTest::mouseClick(senden->ui->pushButton_4, Qt::LeftButton);
    }
    QCOMPARE(senden->ui->stackedWidget->currentIndex(), 0);
    // However the menu closed, both tables end with hidden headers.
    for (QTableWidget* t : {senden->ui->tableWidgetResult, senden->ui->tableWidget_target})
        QVERIFY2(t->horizontalHeader()->isHidden(), qPrintable(t->objectName()));
}

void TestSendenTables::cancelledPictureChoiceKeepsPicture()
{
    QPixmap blue(40, 40);
    blue.fill(Qt::blue);
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, blue, QStringLiteral("x"), QString());
    // No file name was queued, so the dialog returns none and the choice counts as cancelled.
    senden->on_loadPicActionTriggered(cell(table("destination"), 0, 1));
    QCOMPARE(FileDialog::shown().size(), 1);
    // Exactly one dialog was shown, with this image filter.
    QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
    // The pixel at (5, 5) is still blue, so the old picture was kept.
    QCOMPARE(shownPicture(table("destination"), 0).toImage().pixelColor(5, 5), QColor(Qt::blue));
}

void TestSendenTables::chosenPictureReplacesRemoveClears()
{
    const QString path = KelvTest::homePath() + QStringLiteral("/green.png");
    QImage green(30, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The file sits in the test home folder, which cleanup empties.
    QVERIFY(green.save(path));
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("x"), QString());
    const QPersistentModelIndex pictureCell = cell(table("destination"), 0, 1);
    // The next file dialog returns this path.
    FileDialog::setNextFileName(path);
    senden->on_loadPicActionTriggered(pictureCell);
    // The chosen picture is shown at its own size of 30 by 20.
    QCOMPARE(shownPicture(table("destination"), 0).size(), QSize(30, 20));
    senden->on_removePicActionTriggered(pictureCell);
    QVERIFY(shownPicture(table("destination"), 0).isNull());
    // After removal the row reads back with a null picture, unlike a row added with a null pixmap,
    // which reads back with the default picture.
    QVERIFY(senden->readUniversalTable(QStringLiteral("destination")).first().picture.isNull());
}

void TestSendenTables::cameraPictureForDeletedRowIsDropped()
{
    // Row 0 is the one the camera is asked for; row 1 should keep its picture.
    for (const QString& text : {QStringLiteral("asked for"), QStringLiteral("stays")})
        senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), text, QString());
    const QPersistentModelIndex pictureCell = cell(table("destination"), 0, 1);
    // Asking for a camera picture first asks the main window to switch its camera off, once.
    QSignalSpy off(senden, &Senden::bitteHauptCameraAusschalten);
    senden->on_captureButtonFromCameraActionTriggered(pictureCell);
    QCOMPARE(off.count(), 1);
    // Exactly one camera window was opened for the request.
    const QList<Camera_02*> windows = CaptureTest::topLevels<Camera_02>();
    QCOMPARE(windows.size(), 1);
    QPointer<Camera_02> window = windows.first();
    // Row 1's picture is saved before the deletion, because that row then moves up into place 0.
    const QImage before = shownPicture(table("destination"), 1).toImage();
    // Removing row 0 makes the persistent pictureCell invalid before the picture arrives.
    table("destination")->removeRow(0);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The signal is emitted by hand, as if the camera window had finished a picture.
    emit window->camera_02HatBildFertig(picture);
    // The row that moved up into the place of the deleted one takes nothing.
    QCOMPARE(table("destination")->rowCount(), 1);
    QCOMPARE(shownPicture(table("destination"), 0).toImage(), before);
    // The QPointer is null if the window has already deleted itself, and deleting a null pointer
    // does nothing.
    delete window;
}

void TestSendenTables::closeAsksOnlyWithRows_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    // An empty composer closes without asking, so the Cancel given for that row is never used.
    QTest::newRow("empty closes at once") << false << int(QMessageBox::Cancel) << true;
    QTest::newRow("row, Ok") << true << int(QMessageBox::Ok) << true;
    QTest::newRow("row, Cancel") << true << int(QMessageBox::Cancel) << false;
}

void TestSendenTables::closeAsksOnlyWithRows()
{
    QFETCH(bool, withRow);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    if (withRow) {
        senden->addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, QPixmap(), QString(), QString());
        // An answer is queued only when a row exists, because only then is a question asked.
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    }
    QSignalSpy closed(senden, &Senden::closeSignalSenden);
    // The close event is sent straight to the composer; whether it is accepted is its decision.
    QCloseEvent event;
    QApplication::sendEvent(senden, &event);
    QCOMPARE(event.isAccepted(), accepted);
    // closeSignalSenden is emitted only when the close is accepted.
    QCOMPARE(closed.count(), accepted ? 1 : 0);
    // A question is shown only when there is a row.
    QCOMPARE(MessageBox::shown().size(), withRow ? 1 : 0);
    if (withRow)
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Quit without saving?"));
}

// The main window closes its companions with close(); the composer's question holds then too.
void TestSendenTables::closeCalledFromOutsideAsksAndCancelKeepsRows()
{
    senden->show();
    QVERIFY(QTest::qWaitForWindowExposed(senden));
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("Leber"),
                                   QString());
    // The text is changed through the editor, so the kept rows must include an edit made after the
    // row was added.
    QTextEdit* edit = senden->textEditorOf(cell(table("destination"), 0, 2));
    QVERIFY(edit);
    edit->moveCursor(QTextCursor::End);
    edit->textCursor().insertText(QStringLiteral(" und Galle"));
    QSignalSpy closed(senden, &Senden::closeSignalSenden);

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    // After Cancel, close() returns false, the window stays visible and the edited text is still
    // there.
    QVERIFY(!senden->close());
    QVERIFY(senden->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(senden->readUniversalTable(QStringLiteral("destination")).first().text, QStringLiteral("Leber und Galle"));

    MessageBox::setNextAnswer(QMessageBox::Ok);
    // After Ok the window closes and the signal fires once.
    QVERIFY(senden->close());
    QCOMPARE(closed.count(), 1);
    // Each close() call asked the same question once, two in all.
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Quit without saving?"));
}

void TestSendenTables::holdingRandomRunsUntilReleased()
{
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("abc"),
                                   QString());
    QTableWidget* t = table("destination");
    senden->show();
    QVERIFY(QTest::qWaitForWindowExposed(senden));
    // The random button is drawn in the rate column (3).
    const QRect random = SendRowDelegate::buttonRect(SendRowDelegate::RandomButton, t->visualRect(cell(t, 0, 3)));
    // Only a press, no release yet: the button counts as held.
    QTest::mousePress(t->viewport(), Qt::LeftButton, Qt::NoModifier, random.center());
    QLabel* popup = nullptr;
    // The popup is found as a visible top-level QLabel; if there are several, the last one listed
    // is taken.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->isVisible())
            popup = label;
    }
    QVERIFY(popup);
    const QString first = popup->text();
    QTRY_VERIFY(popup->text() != first); // the number runs while the button is held
    // While the button is held the rate field keeps the value of "abc".
    QCOMPARE(rateField(t, 0), QStringLiteral("52623461"));
    // Released after the mouse left the button: the held row takes the number.
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, Qt::NoModifier, random.center() + QPoint(0, 40));
    const quint64 rate = rateField(t, 0).toULongLong();
    // The new rate is a number from 100000000 up to 1000000000, both ends included.
    QVERIFY2(rate >= 100000000u && rate <= 1000000000u, qPrintable(rateField(t, 0)));
}

void TestSendenTables::newProjectEmptiesTables()
{
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("a"), QString());
    senden->addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, QPixmap(), QStringLiteral("b"), QString());
    // A new project empties both tables without asking anything.
    senden->on_pushButton_newProject_clicked();
    QCOMPARE(table("destination")->rowCount(), 0);
    QCOMPARE(table("target")->rowCount(), 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSendenTables::liveBroadcastsHoldTheWindow_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QString>("question");
    // Running copies and running immediate broadcasts ask "Active broadcasts."; a finished copy
    // and a running staggered broadcast let the window close without asking.
    QTest::newRow("running copy") << "Kopie" << true << false << "Active broadcasts.";
    QTest::newRow("running immediate") << "Sofort-Sendung" << true << false << "Active broadcasts.";
    QTest::newRow("finished copy") << "Kopie" << false << false << QString();
    QTest::newRow("running staggered") << "Staffel-Sendung" << true << false << QString();
    // With rows present the rows question comes first, and its Cancel ends the close before the
    // broadcast question.
    QTest::newRow("rows ask first") << "Kopie" << true << true << "Quit without saving?";
}

void TestSendenTables::liveBroadcastsHoldTheWindow()
{
    QFETCH(QString, typ);
    QFETCH(bool, active);
    QFETCH(bool, withRow);
    QFETCH(QString, question);
    // A broadcast object is made with the list table as its parent; only its typ and active fields
    // are set.
    auto* row = new SendungsTabellenObjekt(senden->ui->tableWidget_sendeTabelle);
    row->typ = typ;
    row->active = active;
    if (withRow)
        senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QString(), QString());
    // Cancel is queued only where a question is expected, so those closes are refused.
    if (!question.isEmpty())
        MessageBox::setNextAnswer(QMessageBox::Cancel);
    QCloseEvent event;
    QApplication::sendEvent(senden, &event);
    if (question.isEmpty()) {
        QVERIFY(event.isAccepted());
        QVERIFY(MessageBox::shown().isEmpty());
    } else {
        QVERIFY(!event.isAccepted());
        // Exactly one question is shown in every asking row.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, question);
    }
}

KELV_TEST_MAIN(TestSendenTables)
#include "tst_sendentables.moc"
