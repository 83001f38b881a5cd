#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "broadcasts/broadcastfile.h"
#include "broadcasts/fadingpicturelabel.h"
#include "broadcasts/sendungslistedelegate.h"
#include "broadcasts/sendungstabellenobjekt.h"
#include "composer/senden.h"
#include "documents/textedit.h"
#include "ui_senden.h"

#include "datafixtures.h"
#include "renderedcolour.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include <QAction>
#include <QHeaderView>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

namespace {

// The moment init sets the clock to. Request times are written relative to it: the immediate
// request starts five seconds later, so created.addSecs(5 + n) is n seconds into that broadcast.
const QDateTime created(QDate(2026, 12, 14), QTime(10, 0, 0));

// Only the two names are set. Tests that need the number, street or birth date set them on the
// returned struct afterwards.
KlientStruct client(const QString& nachname, const QString& vorname)
{
    KlientStruct k;
    k.nachname = nachname;
    k.vorname = vorname;
    return k;
}

// A single-colour square, so the middle pixel of any drawn or scaled copy reads that colour. The
// preview and fade tests check for red there.
QPixmap square(const QColor& colour)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(colour);
    return pixmap;
}

// The request of an immediate broadcast started "Now" at 10:00:00, running 20 minutes.
QJsonObject immediateRequest(const QString& name)
{
    // Start and end are 1200 s apart, matching durationSeconds. Setting the clock to created+5+600
    // therefore puts the broadcast halfway: bar value 600 of 1200, shown as 50 %.
    return QJsonObject{{"startSendung", "2026-12-14T10:00:05"},
                       {"endeSendung", "2026-12-14T10:20:05"},
                       {"durationSeconds", 1200},
                       {"nameSendung", name},
                       {"typ", "Sofort-Sendung"},
                       {"now", true},
                       {"later", false},
                       {"zeitErstellungSendung", "2026-12-14T10:00:00"},
                       {"intensitaet", "75"}};
}

// The window runs seven days from the creation moment, so the progress maximum is 7*24*3600 =
// 604800 s. It starts at `created` itself, which makes 65 s after `created` show value 65. This
// kind, like "Kopie", opens a window-modal progress dialog and runs the field animation.
QJsonObject staggeredRequest(const QString& name)
{
    return QJsonObject{{"typ", "Staffel-Sendung"},
                       {"nameSendung", name},
                       {"zeitErstellungSendung", "2026-12-14T10:00:00"},
                       {"startSendung", "2026-12-14T10:00:00"},
                       {"endeSendung", "2026-12-21T10:00:00"},
                       {"intensitaet", "60"},
                       {"checkBox_Mo", true},
                       {"checkBox_taeglicherZeitraum", true},
                       {"taeglicheZeit_von", "08:00:00"},
                       {"taeglicheZeit_bis", "09:00:00"}};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields empty bytes. Callers that need the file to exist check
    // isEmpty, as deleteInAllAreasTakesThatClientsCopy does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Joins every box text since the last MessageBox::clearShown. One contains() then tells whether
// any of those boxes said something.
QString shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts << shown.text;
    return texts.join(QStringLiteral(" | "));
}

// Text and rate of every stored row of a broadcast, destination rows first.
QList<QPair<QString, QString>> storedRows(const QString& name)
{
    QList<QPair<QString, QString>> rows;
    // Called without an ok flag, so a file that fails to read gives no rows rather than failing
    // the test here. For a Composer broadcast it yields three pairs: two destination rows, then
    // the target row.
    const QJsonObject stored = BroadcastFile::read(BroadcastFile::pathForName(name));
    for (const QList<ZeilenForm>& table : Senden::readZeilenListsFromSendung(stored)) {
        for (const ZeilenForm& zeile : table)
            rows.append({zeile.text, zeile.rate});
    }
    return rows;
}

// A left click in the middle of a row's button, given to the list as the mouse gives it.
void clickListButton(QTableWidget* liste, int row, int column)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport, where the drawn
    // button cells take their mouse events. Sending it to the table itself would be offset by the
    // header.
    const QRect cell = liste->visualRect(liste->model()->index(row, column));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// A desktop that keeps the keyboard where it is when a window comes up, as desktops that
// guard against stolen focus do: right after a new editor is shown, `keeper` asks for the
// activation back. Only an editor the program brings to the front itself ends up active.
class KeyboardStaysPut : public QObject
{
public:
    // Filters the whole application, so it sees the show of any TextEdit, whichever window creates
    // it.
    explicit KeyboardStaysPut(QWidget* keeper)
        : m_keeper(keeper)
    {
        qApp->installEventFilter(this);
    }
    // The filter is removed on destruction. Tests keep the object on the stack for the rest of the
    // test.
    ~KeyboardStaysPut() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Sent once the window is shown: after the activation its showing asks for, before
        // any the program asks for afterwards.
        if (event->type() == QEvent::ShowToParent && qobject_cast<TextEdit*>(object) && m_keeper)
            m_keeper->activateWindow();
        // Never swallows the event. The editor still shows; only the activation is taken back.
        return false;
    }

private:
    // A guarded pointer: if the keeper widget is destroyed first, the filter skips the reclaim
    // instead of touching a dead widget.
    QPointer<QWidget> m_keeper;
};

// The file a row's button acts on.
QString buttonFile(QTableWidget* liste, int row, int column)
{
    // The button column's item holds the path the button acts on under Qt::UserRole. The item must
    // exist, or this dereferences null.
    return liste->item(row, column)->data(Qt::UserRole).toString();
}

// A composer with two destination rows and one target row.
struct Composer
{
    Senden senden;

    // Rows are added in this order: two destination records, then one target record. Only the
    // second destination record has no picture (an empty QPixmap), which later tests rely on: the
    // emblem cell, the fade without a picture, and storedRows order.
    Composer()
    {
        senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, square(Qt::red),
                                      QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67"));
        senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(),
                                      QStringLiteral("Niere stärken"), QStringLiteral("11 22"));
        senden.addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, square(Qt::blue),
                                      QStringLiteral("Eva Berger"), QStringLiteral("98 76"));
    }

    // The list of stored broadcasts, on the composer's second tab.
    QTableWidget* liste() const { return senden.ui->tableWidget_sendeTabelle; }

    SendungsTabellenObjekt* objekt(int row) const { return senden.sendungsObjekt(row); }

    // A real mouse click, so the test goes the same way the delegate-drawn buttons take input.
    // enabled() asks Senden directly and clicks nothing.
    void click(int row, int column) { clickListButton(liste(), row, column); }
    bool enabled(int row, int column) const { return senden.isListButtonEnabled(row, column); }
};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the slot of
// the same name without it.
class TestSendenBroadcasts : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before, and cleanup after, every test function.
    void init();
    void cleanup();
    void startStoresTwiceAndLists();
    void runningImmediateBroadcastAnimates();
    void previewRowsAreDrawnItems();
    void stopWritesAborted();
    void stopOfUnreadableFileWritesNothing();
    void stopOnAFullDiskKeepsTheFileAndSaysSo();
    void failedClientCopyStartsNothing();
    void deleteInAllAreasTakesThatClientsCopy();
    void deleteInBroadcastAreaKeepsClientCopy();
    void deleteInAllAreasAfterTheFileWentLooksInTheActiveFolder_data();
    void deleteInAllAreasAfterTheFileWentLooksInTheActiveFolder();
    void deleteActsOnTheRowsFileNotItsName_data();
    void deleteActsOnTheRowsFileNotItsName();
    void progressFollowsTheSelectedFileNotItsName();
    void damagedFilesAreNamedAndLeftAlone_data();
    void damagedFilesAreNamedAndLeftAlone();
    void datesAreNeverClipped();
    void headersReadWholeAtAnyWidth_data();
    void headersReadWholeAtAnyWidth();
    void abortNeverCreatesAFile();
    void fieldDialogIsWindowModal_data();
    void fieldDialogIsWindowModal();
    void listRebuiltWhenWindowOpens();
    void printedBroadcastAsPdf();
    void printOpensTheEditorInFront_data();
    void printOpensTheEditorInFront();
    void buttonsActOnTheirRowAfterASort();
    void buttonsAnswerTheKeyboard_data();
    void buttonsAnswerTheKeyboard();
    void rowsAreDrawnWithoutCellWidgets();
    void longNamesShowWhatTellsThemApart_data();
    void longNamesShowWhatTellsThemApart();
    void everyRowReadsUnderADarkSystemPalette();
    void idleListRepaintsOnlyItsSpinners();
    void fadeFramesRepaintOnlyThePicture();
    void fadeOfARecordWithoutPictureRepaintsNothing();
    void newAnimationTextStaysInItsArea();
    void emblemPulseTimerRunsOnlyWhilePulsing();
    void selectedBroadcastShowsItsProgressAtOnce();
    void statusTextStaysOnScreenWhileSpinnersTurn();
    void turnedSpinnersLookAsTheirCellsDraw();
    void statusTextIsCentredFromItsFirstPaint();
    void printNamesTheBroadcastsOwnClient_data();
    void printNamesTheBroadcastsOwnClient();
    void deleteKeepsThePreviewOfTheSelectedRow();
};

void TestSendenBroadcasts::init()
{
    // Pins the clock, so status checks only move when a test moves the clock. A placeholder client
    // is made active, so a test that stores without choosing a client writes its copy into that
    // folder.
    Clock::setCurrentDateTime(created);
    Clock::setPacing(0);
    KlientAktuellCamera = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
    // Clears the box log, so shownTexts and MessageBox::shown count only what this test raised.
    MessageBox::clearShown();
}

void TestSendenBroadcasts::cleanup()
{
    // Clears the scratch home, so files stored by one test never appear as rows in the next. Many
    // tests compare row counts exactly.
    Clock::reset();
    KelvTest::clearHome();
}

void TestSendenBroadcasts::startStoresTwiceAndLists()
{
    // The client chosen here decides which folder receives the copy checked below.
    KlientAktuellCamera = client(QStringLiteral("Berger"), QStringLiteral("Eva"));
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));

    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    // The client copy's file name is the broadcast name followed by "___KElV_Send.json", inside
    // the active client's folder.
    const QString copy = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/Abend___KElV_Send.json");
    bool ok = false;
    const QJsonObject stored = BroadcastFile::read(path, &ok);
    QVERIFY(ok);
    // Reading the copy must succeed and give the same object as the broadcast file.
    QCOMPARE(BroadcastFile::read(copy, &ok), stored);
    QVERIFY(ok);
    // The request is kept unchanged under "sendeDaten". The records sit under "00001", with the
    // two destination rows under "destination".
    QCOMPARE(stored.value("sendeDaten").toObject(), immediateRequest(QStringLiteral("Abend")));
    QCOMPARE(stored.value("00001").toObject().value("destination").toObject().size(), 2);

    // After a start the input tables are emptied and the composer switches to the list tab, at
    // index 1.
    QCOMPARE(c.senden.ui->tableWidgetResult->rowCount(), 0);
    QCOMPARE(c.senden.ui->tableWidget_target->rowCount(), 0);
    QCOMPARE(c.senden.ui->tabWidget_Senden->currentIndex(), 1);
    QCOMPARE(c.liste()->rowCount(), 1);
    QCOMPARE(c.liste()->item(0, 2)->text(), QStringLiteral("Abend"));
    // The end column shows the request's end in day.month.year hours:minutes:seconds form. The
    // intensity column shows the value with " %".
    QCOMPARE(c.liste()->item(0, 4)->text(), QStringLiteral("14.12.2026 10:20:05"));
    QCOMPARE(c.liste()->item(0, 7)->text(), QStringLiteral("75 %"));
    // At `created` the broadcast is still five seconds from its start. The status text keeps its
    // trailing space.
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Waiting for start "));
    QCOMPARE(buttonFile(c.liste(), 0, 10), path);
    QVERIFY(c.enabled(0, 10));
    // The selected new row shows its tables in the previews, one record per row.
    QCOMPARE(c.senden.ui->tableWidget_destination_Tabelle->rowCount(), 2);
    QCOMPARE(c.senden.ui->tableWidget_target_Tabelle->rowCount(), 1);
    // One animation row per preview record: two destination rows plus one target row make 3.
    QCOMPARE(c.senden.animationsZeilen.size(), 3);
    // The immediate kind's colour. The field animation timer does not run for it;
    // fieldDialogIsWindowModal shows the colours and the running timer of the other two kinds.
    QCOMPARE(c.senden.fieldColor, QColor(QStringLiteral("#f07167")));
    QVERIFY(!c.senden.timerFieldAnimation->isActive());
}

void TestSendenBroadcasts::runningImmediateBroadcastAnimates()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    // 605 s after creation is 600 s after the start. 600 of 1200 s gives the 50 % status and bar
    // value. checkMyStatus is called directly, so the test does not wait for its timer.
    Clock::setCurrentDateTime(created.addSecs(5 + 600));
    c.objekt(0)->checkMyStatus();

    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Immediately broadcast 50%"));
    QVERIFY(!c.senden.ui->progressBar_Sendung->isHidden());
    QCOMPARE(c.senden.ui->progressBar_Sendung->value(), 600);
    QCOMPARE(c.senden.ui->progressBar_Sendung->maximum(), 1200);
    QCOMPARE(c.senden.ui->label_progressBar->text(), QStringLiteral("50 %"));
    QVERIFY(c.senden.timerAnimationLabels->isActive());
    QCOMPARE(c.senden.ui->label_statusSendenProgress->text(), QStringLiteral("transmission in progress..."));

    const auto rows = storedRows(QStringLiteral("Abend"));
    QCOMPARE(rows.size(), 3);
    // Each call moves to the next record. It shows the record's text and rate on two lines,
    // highlights the record in the field colour and makes the previous record transparent again.
    c.senden.animationLabels();
    const AnimationsZeile first = c.senden.animationsZeilen.at(0);
    QCOMPARE(c.senden.labelAnimationText->text(), rows.at(0).first + QLatin1Char('\n') + rows.at(0).second);
    QCOMPARE(first.textItem->background().color(), c.senden.fieldColor);
    c.senden.animationLabels();
    QCOMPARE(c.senden.labelAnimationText->text(), rows.at(1).first + QLatin1Char('\n') + rows.at(1).second);
    QCOMPARE(first.textItem->background().color(), QColor(Qt::transparent));
    QCOMPARE(c.senden.animationsZeilen.at(1).textItem->background().color(), c.senden.fieldColor);

    // The end stops the animation, clears the page and sets the bar back to its start.
    Clock::setCurrentDateTime(created.addSecs(5 + 1201));
    c.objekt(0)->checkMyStatus();
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Finished"));
    QVERIFY(!c.senden.timerAnimationLabels->isActive());
    QVERIFY(!c.enabled(0, 10));
    QCOMPARE(c.senden.ui->progressBar_Sendung->value(), 0);
    QCOMPARE(c.senden.ui->label_progressBar->text(), QStringLiteral("0 %"));
    QCOMPARE(c.senden.ui->tableWidget_destination_Tabelle->rowCount(), 0);
    QVERIFY(c.senden.animationsZeilen.isEmpty());
}

void TestSendenBroadcasts::previewRowsAreDrawnItems()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    // `stored` counts across both previews, destination first, matching the order of storedRows.
    // Each record is a 70-pixel row of plain items, with the text in column 2 and the rate in
    // column 3.
    QTableWidget* destination = c.senden.ui->tableWidget_destination_Tabelle;
    QTableWidget* target = c.senden.ui->tableWidget_target_Tabelle;
    const auto rows = storedRows(QStringLiteral("Abend"));
    QCOMPARE(destination->rowCount() + target->rowCount(), rows.size());
    int stored = 0;
    for (QTableWidget* table : {destination, target}) {
        for (int row = 0; row < table->rowCount(); ++row, ++stored) {
            QCOMPARE(table->item(row, 2)->text(), rows.at(stored).first);
            QCOMPARE(table->item(row, 3)->text(), rows.at(stored).second);
            QCOMPARE(table->rowHeight(row), 70);
            for (int column = 0; column < table->columnCount(); ++column)
                QVERIFY(!table->cellWidget(row, column));
        }
    }
    // Pictures stay encoded until shown.
    QVERIFY(c.senden.animationsZeilen.at(0).picture.isNull());

    // The table is enlarged so both destination rows are visible before the grab. The picture
    // column is column 1.
    destination->resize(400, 300);
    const QImage shown = destination->viewport()->grab().toImage();
    const QRect redCell = destination->visualRect(destination->model()->index(0, 1));
    const QRect emblemCell = destination->visualRect(destination->model()->index(1, 1));
    // The red cell must be at least 60 by 60: boundedTo leaves 60×60 only when both sides reach
    // it.
    QCOMPARE(redCell.size().boundedTo(QSize(60, 60)), QSize(60, 60));
    QCOMPARE(shown.pixelColor(redCell.center()), QColor(Qt::red));
    // The second record has no picture, so its cell shows something other than the red of the
    // first.
    QVERIFY(shown.pixelColor(emblemCell.center()) != QColor(Qt::red));

    // The field animation reaches the first record after the other two.
    for (int step = 0; step < 3; ++step)
        c.senden.animationStaffelSendungInMorphogeneticField();
    const QImage animated = c.senden.labelAnimationPicture->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!animated.isNull());
    QCOMPARE(animated.pixelColor(animated.rect().center()), QColor(Qt::red));
    const AnimationsZeile first = c.senden.animationsZeilen.at(0);
    QCOMPARE(first.pictureItem->background().color(), c.senden.fieldColor);
    QCOMPARE(first.textItem->background().color(), c.senden.fieldColor);

    // The label animation colours the rate as well and gives it back when it moves on.
    c.senden.animationLabels();
    // The label animation also colours the rate cell, which the field animation left uncoloured.
    QCOMPARE(first.rateItem->background().color(), c.senden.fieldColor);
    c.senden.animationLabels();
    QCOMPARE(first.rateItem->background().color(), QColor(Qt::transparent));
    QCOMPARE(first.pictureItem->background().color(), QColor(Qt::transparent));
}

void TestSendenBroadcasts::stopWritesAborted()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    const QString copy = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/Abend___KElV_Send.json");
    const QByteArray copyBefore = fileBytes(copy);

    // Answering No keeps the broadcast running: its stop stays enabled and no status is written.
    MessageBox::setNextAnswer(QMessageBox::No);
    c.click(0, 10);
    QVERIFY(c.enabled(0, 10));
    QVERIFY(!BroadcastFile::read(BroadcastFile::pathForName(QStringLiteral("Abend"))).value("sendeDaten").toObject().contains("status"));

    // The stop comes 65 s after creation. The rewritten end is that moment, in a text form other
    // than the request's ISO strings.
    Clock::setCurrentDateTime(created.addSecs(65));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    c.click(0, 10);

    const QJsonObject stored = BroadcastFile::read(BroadcastFile::pathForName(QStringLiteral("Abend")));
    QCOMPARE(stored.value("sendeDaten").toObject().value("status").toString(), QStringLiteral("Aborted"));
    QCOMPARE(stored.value("sendeDaten").toObject().value("endeSendung").toString(), QStringLiteral("Mon Dec 14 10:01:05 2026"));
    // The stop rewrites the whole file: the records are still there beside the new status.
    QCOMPARE(stored.value("00001").toObject().value("destination").toObject().size(), 2);
    // Only the broadcast file is rewritten. The client copy keeps its bytes.
    QCOMPARE(fileBytes(copy), copyBefore);
    QVERIFY(!c.enabled(0, 10));
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Aborted"));
    QVERIFY(!c.objekt(0)->active);
    // A stopped broadcast stays listed. It is inactive and greyed out, but not removed.
    QCOMPARE(c.liste()->rowCount(), 1);
}

// A stop whose file cannot be read must not replace it by a bare request.
void TestSendenBroadcasts::stopOfUnreadableFileWritesNothing()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    // Truncates the stored file to invalid JSON, so the stop's read of it fails.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{ damaged");
    file.close();

    MessageBox::setNextAnswer(QMessageBox::Yes);
    c.click(0, 10);
    // The damaged bytes are left as they were. A box says the file could not be read, and the row
    // still shows Aborted.
    QCOMPARE(fileBytes(path), QByteArray("{ damaged"));
    QVERIFY2(shownTexts().contains(QStringLiteral("could not be read")), qPrintable(shownTexts()));
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Aborted"));

    // With the file gone, a direct call to stopSendung must not create one. The row's button is
    // already disabled, so the call is made without a click.
    QVERIFY(QFile::remove(path));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    c.senden.stopSendung(path, c.objekt(0));
    QVERIFY(!QFileInfo::exists(path));
}

// The rewrite of a stop cut short by a full disk: the broadcast keeps its bytes, nothing
// is left beside it, and the user is told.
void TestSendenBroadcasts::stopOnAFullDiskKeepsTheFileAndSaysSo()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    const QByteArray before = fileBytes(path);
    {
        // The limit equals the current file size. Adding the "status" key makes the rewrite
        // larger, so the write fails. The inner scope lifts the limit before the checks run.
        KelvTest::FileSizeLimit limit(before.size());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        c.click(0, 10);
    }
    QCOMPARE(fileBytes(path), before);
    // The folder still holds only the broadcast, so the failed write left no second file behind.
    QCOMPARE(BroadcastFile::listFiles(), QStringList{"Abend.json"});
    QVERIFY2(shownTexts().contains(QStringLiteral("Couldn't save file!")), qPrintable(shownTexts()));
    // The failure box names the path that could not be saved.
    QVERIFY2(shownTexts().contains(path), qPrintable(shownTexts()));
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Aborted"));
}

void TestSendenBroadcasts::failedClientCopyStartsNothing()
{
    // A file where the client's folder belongs: the copy cannot be written.
    KlientAktuellCamera = client(QStringLiteral("Block"), QStringLiteral("Test"));
    // A plain file is created at the path of the client's folder, so the folder, and the copy in
    // it, cannot be created.
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Clients")));
    QFile blocker(ClientFolder::path(KlientAktuellCamera));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    // Nothing is stored and nothing is listed. The two destination rows stay in the input table
    // for another try, and a box was shown.
    QVERIFY(!QFileInfo::exists(BroadcastFile::pathForName(QStringLiteral("Abend"))));
    QCOMPARE(c.liste()->rowCount(), 0);
    QCOMPARE(c.senden.ui->tableWidgetResult->rowCount(), 2);
    QVERIFY(!MessageBox::shown().isEmpty());
}

// The copy of the client the broadcast was started for goes, not a same-named file of
// the client active now.
void TestSendenBroadcasts::deleteInAllAreasTakesThatClientsCopy()
{
    const KlientStruct berger = client(QStringLiteral("Berger"), QStringLiteral("Eva"));
    const KlientStruct huber = client(QStringLiteral("Huber"), QStringLiteral("Max"));
    // The first broadcast is stored in an inner scope, so its composer is gone before the second
    // one is made.
    KlientAktuellCamera = huber;
    {
        Composer other;
        other.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                                  QStringLiteral("Sofort-Sendung"));
    }
    // Huber's broadcast file goes; his client copy stays as a file of the same name.
    QVERIFY(QFile::remove(BroadcastFile::pathForName(QStringLiteral("Abend"))));
    const QString huberCopy = ClientFolder::path(huber) + QStringLiteral("/Abend___KElV_Send.json");
    const QByteArray huberBytes = fileBytes(huberCopy);
    QVERIFY(!huberBytes.isEmpty());

    KlientAktuellCamera = berger;
    Composer c;
    // The second broadcast has the same name but a creation time one hour later. Its copy
    // therefore differs from the copy in the other client's folder.
    QJsonObject request = immediateRequest(QStringLiteral("Abend"));
    request.insert("zeitErstellungSendung", "2026-12-14T11:00:00");
    c.senden.slot_SendenGewaehltInStaffel(request, QStringLiteral("Abend"), QStringLiteral("Sofort-Sendung"));
    const QString bergerCopy = ClientFolder::path(berger) + QStringLiteral("/Abend___KElV_Send.json");
    QVERIFY(QFileInfo::exists(bergerCopy));

    // The active client is switched back before the delete. A delete that searched the active
    // folder by name would hit the other client's copy, which the test keeps.
    KlientAktuellCamera = huber;
    // Answering No deletes in all areas: the broadcast file and the copy of the client it was
    // started for.
    MessageBox::setNextAnswer(QMessageBox::No);
    c.click(0, 11);

    QVERIFY(!QFileInfo::exists(BroadcastFile::pathForName(QStringLiteral("Abend"))));
    QVERIFY(!QFileInfo::exists(bergerCopy));
    QCOMPARE(fileBytes(huberCopy), huberBytes);
    QCOMPARE(c.liste()->rowCount(), 0);
}

void TestSendenBroadcasts::deleteInBroadcastAreaKeepsClientCopy()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    const QString copy = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/Abend___KElV_Send.json");

    // Cancel deletes nothing: the row and the file stay.
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    c.click(0, 11);
    QCOMPARE(c.liste()->rowCount(), 1);
    QVERIFY(QFileInfo::exists(BroadcastFile::pathForName(QStringLiteral("Abend"))));

    // Yes deletes only in the broadcast area. The file and the row go, and the client copy is
    // kept.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    c.click(0, 11);
    QCOMPARE(c.liste()->rowCount(), 0);
    QVERIFY(!QFileInfo::exists(BroadcastFile::pathForName(QStringLiteral("Abend"))));
    QVERIFY(QFileInfo::exists(copy));
}

void TestSendenBroadcasts::deleteInAllAreasAfterTheFileWentLooksInTheActiveFolder_data()
{
    QTest::addColumn<QString>("copy");
    QTest::newRow("the broadcast's copy there") << QStringLiteral("this");
    QTest::newRow("no copy there") << QStringLiteral("none");
    QTest::newRow("another broadcast's copy of that name there") << QStringLiteral("other");
}

// With its broadcast file gone already, a delete in all areas removes the copy in the active
// client's folder where it is this broadcast's, and otherwise says why nothing was removed.
void TestSendenBroadcasts::deleteInAllAreasAfterTheFileWentLooksInTheActiveFolder()
{
    QFETCH(QString, copy);
    KlientAktuellCamera = client(QStringLiteral("Berger"), QStringLiteral("Eva"));
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    const QString path = BroadcastFile::pathForName(QStringLiteral("Abend"));
    const QString copyPath = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/Abend___KElV_Send.json");
    QVERIFY(QFileInfo::exists(copyPath));
    QVERIFY(QFile::remove(path));
    // "none" removes the copy. "other" rewrites the creation time inside it, so it reads as
    // another broadcast that happens to share the file name.
    if (copy == QLatin1String("none")) {
        QVERIFY(QFile::remove(copyPath));
    } else if (copy == QLatin1String("other")) {
        QJsonObject other = BroadcastFile::read(copyPath);
        QJsonObject request = other.value(QStringLiteral("sendeDaten")).toObject();
        request.insert(QStringLiteral("zeitErstellungSendung"), QStringLiteral("2026-12-01T08:00:00"));
        other.insert(QStringLiteral("sendeDaten"), request);
        QVERIFY(BroadcastFile::write(copyPath, other));
    }
    // The bytes are taken after the setup, so each case compares against what it left in place.
    const QByteArray before = fileBytes(copyPath);
    // From here the delete's question box counts as the first box shown.
    MessageBox::clearShown();

    MessageBox::setNextAnswer(QMessageBox::No);
    c.click(0, 11);

    QCOMPARE(c.liste()->rowCount(), 0);
    if (copy == QLatin1String("this")) {
        QVERIFY(!QFileInfo::exists(copyPath));
        // When the copy was this broadcast's, it goes and the question is the only box.
        QVERIFY2(MessageBox::shown().size() == 1, qPrintable(shownTexts()));
        return;
    }
    QCOMPARE(fileBytes(copyPath), before);
    // The question, then why no copy was removed: the box names the folder it looked in.
    QCOMPARE(MessageBox::shown().size(), 2);
    const QString text = MessageBox::shown().last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Deleting file failed\nAbend___KElV_Send.json\n\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("the active client's folder (Eva Berger)")), qPrintable(text));
    // "It is not there." appears only when the copy is missing, not when it belongs to another
    // broadcast.
    QCOMPARE(text.contains(QStringLiteral("It is not there.")), copy == QLatin1String("none"));
}

void TestSendenBroadcasts::deleteActsOnTheRowsFileNotItsName_data()
{
    QTest::addColumn<int>("deletedRow");
    QTest::newRow("lower row") << 1;
    QTest::newRow("upper row") << 0;
}

// Two files hold broadcasts of one name (a copied file): the row's own file goes, the
// other row stays whole with its status and buttons, and the window lives on.
void TestSendenBroadcasts::deleteActsOnTheRowsFileNotItsName()
{
    QFETCH(int, deletedRow);
    {
        Composer c;
        c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                              QStringLiteral("Sofort-Sendung"));
    }
    const QString original = BroadcastFile::pathForName(QStringLiteral("Abend"));
    // A byte copy under another file name: both files hold the same name and creation time, so
    // only the path tells the two rows apart.
    const QString copied = BroadcastFile::folder() + QStringLiteral("/Abend Kopie.json");
    QVERIFY(QFile::copy(original, copied));

    Senden senden;
    senden.show();
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->rowCount(), 2);
    const QString deletedPath = buttonFile(liste, deletedRow, 11);
    const QString keptPath = buttonFile(liste, 1 - deletedRow, 11);
    QVERIFY(deletedPath != keptPath);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    clickListButton(liste, deletedRow, 11);
    // The deleted row's object is destroyed later through deleteLater. Flushing DeferredDelete and
    // waiting lets timers run, so any use of the destroyed object would show before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);

    QVERIFY(!QFileInfo::exists(deletedPath));
    QVERIFY(QFileInfo::exists(keptPath));
    QCOMPARE(liste->rowCount(), 1);
    // The remaining row's name item, button, object and status all still point to the kept file.
    QCOMPARE(liste->item(0, 2)->data(Qt::UserRole).toString(), keptPath);
    QCOMPARE(buttonFile(liste, 0, 11), keptPath);
    auto* kept = senden.sendungsObjekt(0);
    QVERIFY(kept);
    QCOMPARE(kept->pathToJson, keptPath);
    QVERIFY(senden.isListButtonEnabled(0, 10));
    QCOMPARE(kept->labelText->text(), QStringLiteral("Waiting for start "));
}

// Two files hold broadcasts of one name: the progress shown is the selected file's, never
// that of the other row of the same name.
void TestSendenBroadcasts::progressFollowsTheSelectedFileNotItsName()
{
    {
        Composer c;
        c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                              QStringLiteral("Sofort-Sendung"));
    }
    const QString original = BroadcastFile::pathForName(QStringLiteral("Abend"));
    // The second file differs in its end (40 min, 2400 s, after creation) and in a creation time
    // one hour earlier. It is therefore listed second, and its own progress would show a maximum
    // of 2400.
    const QString longer = BroadcastFile::folder() + QStringLiteral("/Abend lang.json");
    QJsonObject whole = BroadcastFile::read(original);
    QJsonObject request = whole.value("sendeDaten").toObject();
    request.insert("endeSendung", "2026-12-14T10:40:05");
    request.insert("zeitErstellungSendung", "2026-12-14T09:00:00");
    whole.insert("sendeDaten", request);
    QVERIFY(BroadcastFile::write(longer, whole));

    // 605 s after creation: the selected file is at 600 of 1200.
    Clock::setCurrentDateTime(created.addSecs(5 + 600));
    Senden senden;
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->rowCount(), 2);
    QCOMPARE(liste->item(0, 2)->data(Qt::UserRole).toString(), original);
    QVERIFY(senden.isSendungFileSelected(original));

    auto objektOf = [&senden](int row) { return senden.sendungsObjekt(row); };
    objektOf(0)->checkMyStatus();
    QCOMPARE(senden.ui->progressBar_Sendung->maximum(), 1200);
    // A status check of the unselected row leaves the bar showing the selected file's progress.
    objektOf(1)->checkMyStatus();
    QCOMPARE(senden.ui->progressBar_Sendung->maximum(), 1200);
    QCOMPARE(senden.ui->progressBar_Sendung->value(), 600);
}

void TestSendenBroadcasts::damagedFilesAreNamedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QJsonObject wrongKind = immediateRequest(QStringLiteral("Kaputt"));
    wrongKind.insert("typ", 5);
    QJsonObject wrongEnd = immediateRequest(QStringLiteral("Kaputt"));
    wrongEnd.insert("endeSendung", 1765000000);
    QJsonObject unreadableStart = immediateRequest(QStringLiteral("Kaputt"));
    unreadableStart.insert("startSendung", "bald");
    // Wraps a request under "sendeDaten" next to an empty record object, giving the file shape the
    // list expects.
    auto file = [](const QJsonValue& request) {
        return QJsonDocument(QJsonObject{{"00001", QJsonObject{}}, {"sendeDaten", request}}).toJson();
    };
    // Only the first 120 bytes, so the JSON ends midway.
    QTest::newRow("truncated JSON") << file(immediateRequest(QStringLiteral("Kaputt"))).left(120);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("top-level array") << QByteArray("[{\"sendeDaten\": {}}]");
    QTest::newRow("request not an object") << file(QJsonValue(QStringLiteral("Sofort-Sendung")));
    QTest::newRow("kind of the wrong type") << file(wrongKind);
    QTest::newRow("end of the wrong type") << file(wrongEnd);
    QTest::newRow("start unreadable") << file(unreadableStart);
}

// A damaged file in the broadcast folder is named as such, offers no stop, and is never
// written to, whatever the list does around it.
void TestSendenBroadcasts::damagedFilesAreNamedAndLeftAlone()
{
    QFETCH(QByteArray, content);
    {
        Composer c;
        c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                              QStringLiteral("Sofort-Sendung"));
    }
    // The damaged file is added beside a sound broadcast that is still running.
    const QString damaged = BroadcastFile::folder() + QStringLiteral("/Kaputt.json");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // A SHA-256 checksum of the bytes, so any write, even one of equal size, would show.
    const QByteArray checksum = QCryptographicHash::hash(fileBytes(damaged), QCryptographicHash::Sha256);

    // 60 s after creation the sound broadcast is running and its stop is enabled.
    Clock::setCurrentDateTime(created.addSecs(60));
    Senden senden;
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->rowCount(), 2);
    int damagedRow = -1;
    // The damaged row is found by its path, because its place in the list is not fixed across the
    // cases.
    for (int row = 0; row < liste->rowCount(); ++row) {
        if (liste->item(row, 2)->data(Qt::UserRole).toString() == damaged)
            damagedRow = row;
    }
    QVERIFY(damagedRow >= 0);
    const int soundRow = 1 - damagedRow;
    auto* objekt = senden.sendungsObjekt(damagedRow);
    QCOMPARE(objekt->labelText->text(), QStringLiteral("Damaged file"));
    QVERIFY(!objekt->active);
    // A damaged row gets no stop button at all, not just a disabled one.
    QVERIFY(!senden.hasListButton(damagedRow, 10));
    QVERIFY(senden.isListButtonEnabled(soundRow, 10));
    QVERIFY(senden.sendungsObjekt(soundRow)->active);

    // Selecting the row and running its status check must neither change its label nor touch the
    // file.
    liste->selectRow(damagedRow);
    objekt->checkMyStatus();
    QCOMPARE(objekt->labelText->text(), QStringLiteral("Damaged file"));
    QCOMPARE(QCryptographicHash::hash(fileBytes(damaged), QCryptographicHash::Sha256), checksum);
    // No temporary or repaired file appears beside the two.
    QCOMPARE(BroadcastFile::listFiles(), (QStringList{"Abend.json", "Kaputt.json"}));
}

// Every date of the list reads whole at the columns' default widths.
void TestSendenBroadcasts::datesAreNeverClipped()
{
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(staggeredRequest(QStringLiteral("Woche")), QStringLiteral("Woche"),
                                          QStringLiteral("Staffel-Sendung"));
    c.senden.resize(1200, 800);
    c.senden.show();
    QTableWidget* liste = c.liste();
    for (int column : {0, 3, 4}) {
        QTableWidgetItem* item = liste->item(0, column);
        QVERIFY(!item->text().isEmpty());
        // The width needed is the text advance, plus the focus frame margin on both sides, plus 2
        // pixels.
        const int needed = liste->fontMetrics().horizontalAdvance(item->text()) + 2 * liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 2;
        QVERIFY2(liste->columnWidth(column) >= needed,
                 qPrintable(QStringLiteral("column %1: %2 < %3").arg(column).arg(liste->columnWidth(column)).arg(needed)));
    }
}

void TestSendenBroadcasts::headersReadWholeAtAnyWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow window") << 1000;
    QTest::newRow("wide window") << 1900;
}

// The name column takes what the others leave; in a narrow window that was nothing, and
// headers such as "Name" and "Intensity" were cut.
void TestSendenBroadcasts::headersReadWholeAtAnyWidth()
{
    QFETCH(int, width);
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(staggeredRequest(QStringLiteral("Woche")), QStringLiteral("Woche"),
                                          QStringLiteral("Staffel-Sendung"));
    c.senden.resize(width, 800);
    c.senden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.senden));
    QTableWidget* liste = c.liste();
    QHeaderView* header = liste->horizontalHeader();
    for (int column = 0; column < liste->columnCount(); ++column) {
        if (liste->isColumnHidden(column))
            continue;
        // Each visible column must be at least as wide as its header's size hint.
        QVERIFY2(liste->columnWidth(column) >= header->sectionSizeHint(column),
                 qPrintable(QStringLiteral("column %1: %2 < %3")
                                .arg(column)
                                .arg(liste->columnWidth(column))
                                .arg(header->sectionSizeHint(column))));
    }
    // The name column keeps room for at least twelve average characters, even at the narrow width.
    QVERIFY(liste->columnWidth(2) >= 12 * liste->fontMetrics().averageCharWidth());
}

void TestSendenBroadcasts::abortNeverCreatesAFile()
{
    Composer c;
    // An abort for a broadcast that was never stored only reports. It writes no file.
    c.senden.on_abortLoadingField(QStringLiteral("Nie gesendet"));
    QVERIFY(!QFileInfo::exists(BroadcastFile::pathForName(QStringLiteral("Nie gesendet"))));
    QVERIFY(shownTexts().contains(QStringLiteral("Broadcast aborted.")));
    QVERIFY(BroadcastFile::listFiles().isEmpty());
}

void TestSendenBroadcasts::fieldDialogIsWindowModal_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("staggered") << "Staffel-Sendung" << QColor(255, 155, 66);
    QTest::newRow("copy") << "Kopie" << QColor(QStringLiteral("#5bc0eb"));
}

// The 30-second dialog holds the composer, not the whole program; its Abort aborts the broadcast.
void TestSendenBroadcasts::fieldDialogIsWindowModal()
{
    QFETCH(QString, typ);
    QFETCH(QColor, colour);

    Composer c;
    QJsonObject request = staggeredRequest(QStringLiteral("Woche"));
    request.insert("typ", typ);
    c.senden.slot_SendenGewaehltInStaffel(request, QStringLiteral("Woche"), typ);

    // The "Kopie" kind uses the copy dialog; the staggered kind uses the field loading dialog.
    QProgressDialog* dialog = typ == QLatin1String("Kopie") ? c.senden.progressDialogCopy : c.senden.progressDialogFieldLoading;
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(c.senden.fieldColor, colour);
    QVERIFY(c.senden.timerFieldAnimation->isActive());

    // The field animation advances before it shows: its first step shows the second row.
    const auto rows = storedRows(QStringLiteral("Woche"));
    // From index 0 the first step moves to 1 before showing, so it shows the second stored record.
    c.senden.animationStaffelSendungInMorphogeneticField();
    QCOMPARE(c.senden.indexFieldAnimation, 1);
    QCOMPARE(c.senden.labelAnimationText->text(), rows.at(1).first + QLatin1Char('\n') + rows.at(1).second);

    // Cancelling the dialog aborts the broadcast. QTRY_VERIFY waits because the abort box may come
    // only after the event loop turns.
    dialog->cancel();
    QTRY_VERIFY(shownTexts().contains(QStringLiteral("Broadcast aborted.")));
    const QJsonObject stored = BroadcastFile::read(BroadcastFile::pathForName(QStringLiteral("Woche")));
    QCOMPARE(stored.value("sendeDaten").toObject().value("status").toString(), QStringLiteral("Aborted"));
    // As with a stop, the aborted file keeps its records.
    QCOMPARE(stored.value("00001").toObject().value("destination").toObject().size(), 2);
    QVERIFY(!c.enabled(0, 10));
    QCOMPARE(c.objekt(0)->labelText->text(), QStringLiteral("Aborted"));
}

void TestSendenBroadcasts::listRebuiltWhenWindowOpens()
{
    {
        Composer c;
        c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                              QStringLiteral("Sofort-Sendung"));
        Composer d;
        QJsonObject older = staggeredRequest(QStringLiteral("Woche"));
        // A creation time in text form rather than ISO, and earlier than the other broadcast's.
        // The list must parse it, sort it below the other, and show it in its own date format.
        older.insert("zeitErstellungSendung", "Sat Dec 13 16:46:05 2025");
        d.senden.slot_SendenGewaehltInStaffel(older, QStringLiteral("Woche"), QStringLiteral("Staffel-Sendung"));
    }
    // A subfolder inside the broadcast folder must not become a row.
    QDir().mkpath(BroadcastFile::folder() + QStringLiteral("/Unterordner"));
    // Three days later the 20-minute broadcast has ended, while the week-long one is still
    // running.
    Clock::setCurrentDateTime(created.addDays(3));

    Senden reopened;
    QTableWidget* liste = reopened.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->rowCount(), 2);
    // Newest first; the immediate broadcast has ended meanwhile, the staggered one runs.
    QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("Abend"));
    QCOMPARE(liste->item(1, 2)->text(), QStringLiteral("Woche"));
    auto* abend = reopened.sendungsObjekt(0);
    auto* woche = reopened.sendungsObjekt(1);
    QCOMPARE(abend->labelText->text(), QStringLiteral("Finished"));
    QVERIFY(woche->labelText->text().startsWith(QStringLiteral("Relay broadcast ")));
    QCOMPARE(liste->item(1, 0)->text(), QStringLiteral("13.12.2025 16:46"));
    // The newest row is selected on opening, and its two destination records fill the preview.
    QVERIFY(reopened.isSendungFileSelected(BroadcastFile::pathForName(QStringLiteral("Abend"))));
    QCOMPARE(reopened.ui->tableWidget_destination_Tabelle->rowCount(), 2);
}

void TestSendenBroadcasts::printedBroadcastAsPdf()
{
    // The PDF is read back with pdftotext, so without it the test cannot check the text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(staggeredRequest(QStringLiteral("Woche")), QStringLiteral("Woche"),
                                          QStringLiteral("Staffel-Sendung"));
    // The print button opens a TextEdit as a top-level window. The loop keeps the last one it
    // finds.
    c.click(0, 9);
    TextEdit* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<TextEdit*>(widget))
            editor = e;
    }
    QVERIFY(editor);
    const QString pdf = KelvTest::homePath() + QStringLiteral("/woche.pdf");
    QString error;
    QVERIFY2(editor->exportPdf(pdf, &error), qPrintable(error));
    editor->close();

    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(KelvTest::waitForFinished(process));
    // simplified() collapses the layout's spacing, so lines are matched as words with single
    // spaces.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(QStringLiteral("Name: Woche")), qPrintable(text));
    const auto rows = storedRows(QStringLiteral("Woche"));
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < rows.size(); ++i) {
        // Each record is printed as its number, a dot, its text and its rate, with the rate's
        // whitespace collapsed.
        const QString line = QStringLiteral("%1. %2 %3").arg(i + 1).arg(rows.at(i).first, rows.at(i).second.simplified());
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing in ") + text));
    }
}

// Two stored broadcasts: "Abend" (immediate, created 10:00, ends 10:20:05) above "Woche"
// (staggered, created 09:00, runs a week) when the list opens newest first.
void storeAbendAndWoche()
{
    // Both composers are destroyed on return. Only the stored files are left, and the tests' fresh
    // Senden lists them.
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    Composer d;
    QJsonObject woche = staggeredRequest(QStringLiteral("Woche"));
    woche.insert("zeitErstellungSendung", "2026-12-14T09:00:00");
    d.senden.slot_SendenGewaehltInStaffel(woche, QStringLiteral("Woche"), QStringLiteral("Staffel-Sendung"));
}

// Abend and Woche a minute after they were made: both run.
void storeRunningAbendAndWoche()
{
    storeAbendAndWoche();
    // At 60 s the immediate broadcast, which ends 1205 s after creation, is running, and so is the
    // week-long one.
    Clock::setCurrentDateTime(created.addSecs(60));
}

// What the window shows on screen now, from its backing store.
QImage onScreen(Senden& senden)
{
    // grabWindow reads back what the screen shows instead of rendering the widget anew. Repaints
    // that were skipped or went wrong therefore show up.
    return senden.screen()->grabWindow(senden.winId()).toImage();
}

// The list sorted by the user: each button, and the end of a broadcast, reach the row it is
// drawn in now, not the row that stood there when the list was filled.
void TestSendenBroadcasts::buttonsActOnTheirRowAfterASort()
{
    storeAbendAndWoche();
    const QString abend = BroadcastFile::pathForName(QStringLiteral("Abend"));
    const QString woche = BroadcastFile::pathForName(QStringLiteral("Woche"));
    Senden senden;
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("Abend"));
    // Sorting by name in descending order puts the week-long broadcast first. The row's object
    // moves with it.
    liste->sortItems(2, Qt::DescendingOrder);
    QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("Woche"));
    QCOMPARE(senden.sendungsObjekt(0)->pathToJson, woche);

    // Abend ends: its own stop goes grey, Woche's stays.
    Clock::setCurrentDateTime(created.addSecs(30 * 60));
    senden.sendungsObjekt(1)->checkMyStatus();
    QCOMPARE(senden.sendungsObjekt(1)->labelText->text(), QStringLiteral("Finished"));
    QVERIFY(!senden.isListButtonEnabled(1, 10));
    QVERIFY(senden.isListButtonEnabled(0, 10));

    // A disabled button asks nothing.
    clickListButton(liste, 1, 10);
    QVERIFY(MessageBox::shown().isEmpty());

    MessageBox::setNextAnswer(QMessageBox::Yes);
    clickListButton(liste, 0, 10);
    QCOMPARE(BroadcastFile::read(woche).value("sendeDaten").toObject().value("status").toString(),
             QStringLiteral("Aborted"));
    QVERIFY(!BroadcastFile::read(abend).value("sendeDaten").toObject().contains("status"));
    QVERIFY(!senden.isListButtonEnabled(0, 10));
    QCOMPARE(senden.sendungsObjekt(0)->labelText->text(), QStringLiteral("Aborted"));
    QCOMPARE(senden.sendungsObjekt(1)->labelText->text(), QStringLiteral("Finished"));

    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Deleting the finished row, now at row 1, with Yes removes only its broadcast file. The other
    // row, its button and its object keep pointing to the week-long file.
    clickListButton(liste, 1, 11);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFileInfo::exists(abend));
    QVERIFY(QFileInfo::exists(woche));
    QCOMPARE(liste->rowCount(), 1);
    QCOMPARE(buttonFile(liste, 0, 11), woche);
    QCOMPARE(senden.sendungsObjekt(0)->pathToJson, woche);
}

void TestSendenBroadcasts::buttonsAnswerTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
}

// A button cell that has the keyboard focus is pressed with Space or Return; a disabled one
// does nothing.
void TestSendenBroadcasts::buttonsAnswerTheKeyboard()
{
    QFETCH(int, key);
    storeAbendAndWoche();
    Senden senden;
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    // Focus on row 1's delete cell. Cancel keeps both rows, and exactly one question is shown.
    liste->setCurrentCell(1, 11);
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    QTest::keyClick(liste, Qt::Key(key));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(liste->rowCount(), 2);

    // Row 1's stop with Yes writes Aborted. The third key press hits a disabled stop, so the box
    // count stays at 2.
    liste->setCurrentCell(1, 10);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(liste, Qt::Key(key));
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(BroadcastFile::read(buttonFile(liste, 1, 10)).value("sendeDaten").toObject().value("status").toString(),
             QStringLiteral("Aborted"));
    QTest::keyClick(liste, Qt::Key(key));
    QCOMPARE(MessageBox::shown().size(), 2);
}

namespace {

// Shows the list of broadcasts in a window of the size the screenshots use.
bool showList(Senden& senden)
{
    // Index 1 is the list tab. The size matches the one the screenshots use.
    senden.ui->tabWidget_Senden->setCurrentIndex(1);
    senden.resize(1600, 900);
    senden.show();
    return QTest::qWaitForWindowExposed(&senden);
}

} // namespace

// The editor of a print comes up in front of the composer and takes the keyboard, also when a
// box about the broadcast's client came up over the composer first.
void TestSendenBroadcasts::printOpensTheEditorInFront_data()
{
    QTest::addColumn<bool>("otherClientActive");
    QTest::newRow("the active client's broadcast") << false;
    QTest::newRow("another client's broadcast") << true;
}

void TestSendenBroadcasts::printOpensTheEditorInFront()
{
    QFETCH(bool, otherClientActive);
    storeAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    senden.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&senden));
    QString boxText;
    if (otherClientActive) {
        // With another client active, printing first raises a box about the broadcast's client.
        // answerNextBoxOnScreen answers it with Ok and records its text.
        KlientAktuellCamera = client(QStringLiteral("Huber"), QStringLiteral("Max"));
        KelvTest::answerNextBoxOnScreen(QMessageBox::Ok, [] {}, &boxText);
    }
    // The top-level widgets before the click, so the new editor is found by difference even if
    // other TextEdits exist.
    QSet<QWidget*> before;
    for (QWidget* widget : QApplication::topLevelWidgets())
        before.insert(widget);
    const KeyboardStaysPut desktop(&senden);
    clickListButton(senden.ui->tableWidget_sendeTabelle, 0, 9);
    QPointer<TextEdit> editor;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<TextEdit*>(widget); e && !before.contains(widget))
            editor = e;
    }
    QVERIFY(editor);
    // The box text is empty exactly when the broadcast's client is still the active one.
    QCOMPARE(boxText.isEmpty(), !otherClientActive);
    // Activation arrives asynchronously, so the check retries until the editor is the active
    // window.
    QTRY_COMPARE(QApplication::activeWindow(), editor.data());
    QVERIFY(senden.isVisible());
    // The editor is deleted here, so no editor window stays open after the test.
    delete editor;
}

void TestSendenBroadcasts::longNamesShowWhatTellsThemApart_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Names differ in one word each: tenOClock and fivePast in the minute, otherClient in the
    // client, staggered in the kind.
    const QString tenOClock = QStringLiteral("Sofort-Sendung_14_12_2026_10_00_Berger_Eva");
    const QString fivePast = QStringLiteral("Sofort-Sendung_14_12_2026_10_05_Berger_Eva");
    const QString otherClient = QStringLiteral("Sofort-Sendung_14_12_2026_10_00_Winter_Lea");
    const QString staggered = QStringLiteral("Staffel-Sendung_14_12_2026_10_00_Berger_Eva");
    // `shown` empty: the name cut at its end.
    QTest::newRow("minute, the next name most alike") << QStringList{tenOClock, fivePast} << tenOClock
                                                      << QStringLiteral("…00_Berger_Eva");
    QTest::newRow("client, the name before most alike") << QStringList{fivePast, tenOClock, otherClient}
                                                         << otherClient << QStringLiteral("…Winter_Lea");
    QTest::newRow("kind, in the first word") << QStringList{tenOClock, staggered} << staggered << QString();
    QTest::newRow("alone") << QStringList{tenOClock} << tenOClock << QString();
    QTest::newRow("held twice") << QStringList{tenOClock, tenOClock, fivePast} << tenOClock << QString();
}

// A name too long for its cell shows, after an ellipsis, the word in which it parts from the name
// most like it; where that is its first word, or nothing tells it apart, it is cut at its end.
void TestSendenBroadcasts::longNamesShowWhatTellsThemApart()
{
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // Sorted as a list holds them, so "next" and "before" in the row names mean neighbours in this
    // order.
    std::sort(names.begin(), names.end());
    const QFontMetrics metrics(QFont(QStringLiteral("Lato"), 10));
    // Too narrow for the whole name: as wide as what it is to show, or half the name.
    const int width = shown.isEmpty() ? metrics.horizontalAdvance(name) / 2 : metrics.horizontalAdvance(shown) + 1;
    const QString expected = shown.isEmpty() ? metrics.elidedText(name, Qt::ElideRight, width) : shown;
    QCOMPARE(SendungsListeDelegate::shownName(name, names, metrics, width), expected);
    // At the name's full width, shownName returns the name unchanged.
    QCOMPARE(SendungsListeDelegate::shownName(name, names, metrics, metrics.horizontalAdvance(name)), name);
}

// The list keeps the page's light ground whatever the system's colours, its alternate rows too,
// and its texts follow that ground: under a dark system palette every row reads.
void TestSendenBroadcasts::everyRowReadsUnderADarkSystemPalette()
{
    storeAbendAndWoche();
    const QPalette system = QApplication::palette();
    // The guard restores the system palette even when a failed check returns early.
    const auto systemBack = qScopeGuard([&system] { QApplication::setPalette(system); });
    QPalette dark = system;
    for (const auto& role : {QPair<QPalette::ColorRole, QColor>{QPalette::Window, QColor(53, 53, 53)},
                             {QPalette::Base, QColor(35, 35, 35)},
                             {QPalette::AlternateBase, QColor(53, 53, 53)},
                             {QPalette::WindowText, Qt::white},
                             {QPalette::Text, Qt::white}})
        dark.setColor(role.first, role.second);
    QApplication::setPalette(dark);
    Senden senden;
    senden.ui->tabWidget_Senden->setCurrentWidget(senden.ui->tab_sendeTabelle);
    senden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->rowCount(), 2);
    // Selection is cleared, so the rows are drawn on their own ground rather than the highlight.
    liste->selectionModel()->clear();
    for (int row = 0; row < liste->rowCount(); ++row) {
        for (int column : {0, int(SendungsListeDelegate::NameColumn)}) {
            const QRect cell = liste->visualRect(liste->model()->index(row, column));
            // The grab is shrunk by one pixel on each side, so grid lines do not count as ink.
            const QImage drawn = liste->viewport()->grab(cell.adjusted(1, 1, -1, -1)).toImage();
            const double contrast = KelvTest::inkContrast(drawn);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(contrast)));
        }
    }
}

// The status cell shows the row's colour and the buttons are drawn, not widgets; a disabled
// stop button reads differently from an enabled one.
void TestSendenBroadcasts::rowsAreDrawnWithoutCellWidgets()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    for (int row = 0; row < liste->rowCount(); ++row) {
        for (int column = 0; column < liste->columnCount(); ++column)
            QVERIFY(!liste->cellWidget(row, column));
    }
    const QRect status = liste->visualRect(liste->model()->index(0, 5));
    QImage shown = liste->viewport()->grab().toImage();
    // A pixel two inside the cell's bottom right corner, away from the spinner and the text, shows
    // the row's fill.
    QCOMPARE(shown.pixelColor(status.right() - 2, status.bottom() - 2), senden.sendungsObjekt(0)->fillColour());
    QCOMPARE(senden.sendungsObjekt(0)->fillColour(), QColor(240, 113, 103));

    const QRect stop = liste->visualRect(liste->model()->index(0, 10));
    const QImage enabled = shown.copy(stop);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    clickListButton(liste, 0, 10);
    shown = liste->viewport()->grab().toImage();
    QVERIFY(!senden.isListButtonEnabled(0, 10));
    QVERIFY(shown.copy(stop) != enabled);
    // After the stop, the status cell's fill turns grey.
    QCOMPARE(shown.pixelColor(status.right() - 2, status.bottom() - 2), QColor(167, 160, 160));
}

namespace {

// Collects the regions a widget paints.
struct PaintLog : QObject
{
    // The union of all painted regions, and how many paint events arrived.
    QRegion painted;
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // Returning false lets the widget paint as usual; the log only watches.
        return false;
    }
};

} // namespace

// While shown, the running rows' spinners repaint their status cells and nothing else of the
// list; minimised or hidden, the list is not repainted at all.
void TestSendenBroadcasts::idleListRepaintsOnlyItsSpinners()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    // The first status step after the window shows starts the spinners and lays the page out.
    QTRY_VERIFY(senden.sendungsObjekt(0)->isSpinning());
    // A short wait lets the layout repaints pass before the log starts.
    QTest::qWait(100);

    PaintLog log;
    liste->viewport()->installEventFilter(&log);
    QTest::qWait(600);
    // QTRY makes sure the 600 ms window saw at least one spinner paint, so an empty region cannot
    // pass by accident.
    QTRY_VERIFY(log.paints > 0);
    QRegion statusCells;
    for (int row = 0; row < liste->rowCount(); ++row)
        statusCells += liste->visualRect(liste->model()->index(row, 5));
    // Everything painted minus the status cells must be empty: spinners repaint only their own
    // cells.
    QVERIFY2((log.painted - statusCells).isEmpty(), "the list repainted more than its status cells");

    // 300 ms lets pending paints finish. The counter is then reset and must stay at zero for 1200
    // ms.
    senden.showMinimized();
    QTest::qWait(300);
    log.paints = 0;
    QTest::qWait(1200);
    QCOMPARE(log.paints, 0);

    // Restored and then hidden, so the hidden case is tested on its own, apart from the minimised
    // one.
    senden.showNormal();
    senden.hide();
    QTest::qWait(300);
    log.paints = 0;
    QTest::qWait(1200);
    QCOMPARE(log.paints, 0);
}

// Shows the list of broadcasts until it has settled: the selected running broadcast shows its
// progress (the first status step after showing lays the page out) and its label animation
// waits for the test to step it.
bool showSettled(Senden& senden)
{
    if (!showList(senden))
        return false;
    // Waits until the label animation timer runs, then stops it, so tests step the animation
    // themselves.
    if (!KelvTest::waitFor([&senden] { return senden.timerAnimationLabels->isActive(); }))
        return false;
    senden.timerAnimationLabels->stop();
    QTest::qWait(50);
    return !senden.ui->progressBar_Sendung->isHidden();
}

// The picture of the label animation fades in, holds and fades out: each frame repaints the
// picture's own label and leaves the page's layout and the rest of the window alone.
void TestSendenBroadcasts::fadeFramesRepaintOnlyThePicture()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showSettled(senden));
    QVERIFY(!senden.animationsZeilen.isEmpty());
    senden.animationLabels();
    // The timeline is stopped, so only the times the test sets produce frames.
    senden.timeLineFadeIn->stop();
    // The record's text and its picture, with the first frame, may lay the page out once.
    senden.timeLineFadeIn->setCurrentTime(50);
    QTest::qWait(100);
    FadingPictureLabel* picture = senden.labelAnimationPicture;
    const QRect place = picture->geometry();
    QVERIFY(!place.isEmpty());

    PaintLog log;
    senden.installEventFilter(&log);
    qreal previous = picture->pictureOpacity();
    // The three times lie within the fade-in, so the opacity rises at each. sendPostedEvents
    // flushes the frame's updates before the geometry is checked.
    for (int time : {100, 245, 490}) {
        senden.timeLineFadeIn->setCurrentTime(time);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(picture->geometry(), place);
        const QImage shown = picture->pixmap(Qt::ReturnByValue).toImage();
        // The pixmap is scaled to fit the label and touches it on at least one side, which keeps
        // its aspect ratio.
        QVERIFY(shown.width() <= place.width() && shown.height() <= place.height());
        QVERIFY(shown.width() == place.width() || shown.height() == place.height());
        QVERIFY(picture->pictureOpacity() > previous);
        previous = picture->pictureOpacity();
    }
    QTest::qWait(100);
    // The label's rectangle in window coordinates. Every paint the window received must lie inside
    // it.
    const QRect label(picture->mapTo(&senden, QPoint()), picture->size());
    QVERIFY(!log.painted.isEmpty());
    QVERIFY2((log.painted - label).isEmpty(), "a fade frame repainted more than its picture");

    // At full strength the fade shows the picture (a red square) 60 % opaque.
    QVERIFY(qFuzzyCompare(previous, 0.6));
    const QImage faded = picture->grab().toImage();
    const QColor middle = faded.pixelColor(faded.rect().center());
    // 0.6 of 255 is 153. One step either way allows for rounding.
    QVERIFY2(qAbs(middle.alpha() - 153) <= 1, qPrintable(QString::number(middle.alpha())));
    QCOMPARE(middle.red(), 255);
    QCOMPARE(middle.green(), 0);
}

// A record without a picture of its own fades nothing in: its frames leave the window alone.
void TestSendenBroadcasts::fadeOfARecordWithoutPictureRepaintsNothing()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showSettled(senden));
    // The second record of Abend ("Niere stärken") has no picture.
    QVERIFY(senden.animationsZeilen.size() >= 2);
    QVERIFY(senden.animationsZeilen.at(1).pictureData.isEmpty());
    // The first call shows record 0 and the second shows record 1, the record without a picture.
    senden.animationLabels();
    senden.animationLabels();
    senden.timeLineFadeIn->stop();
    senden.timeLineFadeIn->setCurrentTime(50);
    QTest::qWait(100);

    PaintLog log;
    senden.installEventFilter(&log);
    for (int time : {100, 245, 490}) {
        senden.timeLineFadeIn->setCurrentTime(time);
        QCoreApplication::sendPostedEvents();
        QVERIFY(senden.labelAnimationPicture->pixmap(Qt::ReturnByValue).isNull());
    }
    QTest::qWait(100);
    // With no picture, the fade frames paint nothing at all.
    QCOMPARE(log.paints, 0);
}

// A new text of the label animation is drawn within the animation's area: the page is not laid
// out again, so the tab widget around it does not repaint itself whole.
void TestSendenBroadcasts::newAnimationTextStaysInItsArea()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showSettled(senden));
    QWidget* area = senden.ui->widget_basisAnimation;
    const QRect before = area->geometry();
    // The text label fills the animation area's contents before and after the new texts.
    QCOMPARE(senden.labelAnimationText->geometry(), area->contentsRect());

    PaintLog log;
    senden.ui->tabWidget_Senden->installEventFilter(&log);
    senden.animationLabels();
    senden.animationLabels();
    QTest::qWait(100);
    QVERIFY(!senden.labelAnimationText->text().isEmpty());
    QCOMPARE(area->geometry(), before);
    QCOMPARE(senden.labelAnimationText->geometry(), area->contentsRect());
    const QRect areaInTabs(area->mapTo(senden.ui->tabWidget_Senden, QPoint(0, 0)), area->size());
    // The painted region's bounding rectangle must never cover the whole tab widget. If something
    // was painted, it touched the animation area.
    QVERIFY(!log.painted.boundingRect().contains(senden.ui->tabWidget_Senden->rect()));
    QVERIFY(log.painted.intersects(areaInTabs) || log.paints == 0);
}

// The emblem's pulse is off unless switched on: its timer does not wake the window until then.
void TestSendenBroadcasts::emblemPulseTimerRunsOnlyWhilePulsing()
{
    Senden senden;
    QVERIFY(!senden.pulseActive);
    QVERIFY(!senden.pulseTimer->isActive());
    // The emblem as drawn before the pulse. The pulse must change it within QTRY's timeout.
    const QImage form = senden.ui->label_broadcast->pixmap(Qt::ReturnByValue).toImage();

    senden.setPulseActive(true);
    QVERIFY(senden.pulseTimer->isActive());
    // While pulsing, the timer fires every 100 ms. Switched off, it stops.
    QCOMPARE(senden.pulseTimer->interval(), 100);
    QTRY_VERIFY(senden.ui->label_broadcast->pixmap(Qt::ReturnByValue).toImage() != form);

    senden.setPulseActive(false);
    QVERIFY(!senden.pulseActive);
    QVERIFY(!senden.pulseTimer->isActive());
}

// Spinner frames repaint only the spinners; the status texts beside them stay on screen, and
// a text that changes is drawn anew.
// The first cell that draws a status text places it as every later one does: in the
// middle of the cell.
void TestSendenBroadcasts::statusTextIsCentredFromItsFirstPaint()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    const QImage shown = onScreen(senden);
    QVERIFY(liste->rowCount() > 0);
    for (int row = 0; row < liste->rowCount(); ++row) {
        const QModelIndex index = liste->model()->index(row, 5);
        // The status object is looked up through the model index, as the delegate does.
        const SendungsTabellenObjekt* objekt = SendungsListeDelegate::objektOf(index);
        QVERIFY(objekt);
        const QRect cell = liste->visualRect(index);
        // The scan starts 10 pixels right of the spinner's rectangle, so only the text is
        // measured.
        const int left = SendungsListeDelegate::spinnerRect(cell).right() + 10;
        const QPoint origin = liste->viewport()->mapTo(&senden, QPoint());
        // The bounds start inverted. If no text pixel is found, top stays above bottom and the
        // check below fails.
        int top = cell.bottom();
        int bottom = cell.top();
        for (int y = cell.top() + 2; y <= cell.bottom() - 2; ++y) {
            for (int x = left; x < cell.right() - 2; ++x) {
                // Any pixel other than the row's fill counts as text.
                if (shown.pixelColor(origin + QPoint(x, y)) != objekt->fillColour()) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        QVERIFY2(top <= bottom, qPrintable(QStringLiteral("row %1 shows no text").arg(row)));
        // The middle of the text's rows must lie within 3 pixels of the cell's centre line.
        QVERIFY2(qAbs((top + bottom) / 2 - cell.center().y()) <= 3,
                 qPrintable(QStringLiteral("row %1: text from %2 to %3 in a cell from %4 to %5")
                                .arg(row)
                                .arg(top)
                                .arg(bottom)
                                .arg(cell.top())
                                .arg(cell.bottom())));
    }
}

void TestSendenBroadcasts::statusTextStaysOnScreenWhileSpinnersTurn()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    auto statusOnScreen = [&senden, liste](int row) {
        const QRect cell = liste->visualRect(liste->model()->index(row, 5));
        // The strip starts 100 pixels into the cell, right of the spinner, so spinner frames do
        // not count as a changed text.
        const QRect status(liste->viewport()->mapTo(&senden, cell.topLeft()) + QPoint(100, 0),
                           QSize(cell.width() - 100, cell.height()));
        return onScreen(senden).copy(status);
    };
    auto textDrawn = [](const QImage& status, const QColor& fill) {
        for (int y = 0; y < status.height(); ++y) {
            for (int x = 0; x < status.width(); ++x) {
                if (status.pixelColor(x, y) != fill)
                    return true;
            }
        }
        return false;
    };
    const SendungsTabellenObjekt* abend = senden.sendungsObjekt(0);
    QTRY_VERIFY(abend->isSpinning());
    QTest::qWait(100);
    const QImage before = statusOnScreen(0);
    QVERIFY(textDrawn(before, abend->fillColour()));
    QTest::qWait(600);
    // After 600 ms of spinner ticks, the text part on screen is unchanged.
    QCOMPARE(statusOnScreen(0), before);

    // Abend has ended meanwhile: its new text and colour are drawn at the next check.
    Clock::setCurrentDateTime(created.addSecs(30 * 60));
    QTRY_COMPARE(abend->shownText(), QStringLiteral("Finished"));
    QTest::qWait(100);
    const QImage finished = statusOnScreen(0);
    QVERIFY(finished != before);
    QVERIFY(textDrawn(finished, abend->fillColour()));
}

// A tick that only turns spinners repaints their strips; what it leaves on screen is what the
// whole list draws for the same moment, and the list keeps its own background.
void TestSendenBroadcasts::turnedSpinnersLookAsTheirCellsDraw()
{
    storeRunningAbendAndWoche();
    Senden senden;
    QVERIFY(showList(senden));
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QTRY_VERIFY(senden.sendungsObjekt(0)->isSpinning());
    QTest::qWait(100);
    const QRect area(liste->viewport()->mapTo(&senden, QPoint()), liste->viewport()->size());
    const QImage before = onScreen(senden).copy(area);
    // Waits until a spinner tick has changed the screen.
    QTRY_VERIFY(onScreen(senden).copy(area) != before);
    // A tick that fell in the last wait has its strips drawn before they are compared.
    QCoreApplication::sendPostedEvents();
    QImage turned = onScreen(senden).copy(area);
    // The viewport is not opaque-painted, so a full repaint draws the background too. It must
    // leave exactly what the partial tick left.
    QVERIFY(!liste->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
    liste->viewport()->repaint();
    QCOMPARE(onScreen(senden).copy(area), turned);
    // Frame after frame, each drawn over the one before.
    QTest::qWait(1000);
    QCoreApplication::sendPostedEvents();
    turned = onScreen(senden).copy(area);
    liste->viewport()->repaint();
    QCOMPARE(onScreen(senden).copy(area), turned);
}

// The selected broadcast's progress comes with its tables, when the window opens and when
// another row is selected, without waiting for the next status step.
void TestSendenBroadcasts::selectedBroadcastShowsItsProgressAtOnce()
{
    storeAbendAndWoche();
    // 65 s after creation is 60 s into the 1200 s broadcast, which shows as 5 %.
    Clock::setCurrentDateTime(created.addSecs(5 + 60));
    Senden senden;
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("Abend"));
    QVERIFY(!senden.ui->progressBar_Sendung->isHidden());
    QCOMPARE(senden.ui->progressBar_Sendung->maximum(), 1200);
    QCOMPARE(senden.ui->label_progressBar->text(), QStringLiteral("5 %"));
    QVERIFY(senden.timerAnimationLabels->isActive());

    liste->selectRow(1);
    QCOMPARE(liste->item(1, 2)->text(), QStringLiteral("Woche"));
    QVERIFY(!senden.ui->progressBar_Sendung->isHidden());
    // The week-long broadcast: 604800 s maximum, and 65 s elapsed since its start at `created`.
    QCOMPARE(senden.ui->progressBar_Sendung->maximum(), 7 * 24 * 3600);
    QCOMPARE(senden.ui->progressBar_Sendung->value(), 65);
    QCOMPARE(senden.ui->tableWidget_destination_Tabelle->rowCount(), 2);
}

void TestSendenBroadcasts::printNamesTheBroadcastsOwnClient_data()
{
    QTest::addColumn<bool>("otherClientActive");
    QTest::addColumn<bool>("inRegister");
    QTest::addColumn<QString>("names"); // after the heading's title
    QTest::addColumn<QString>("boxNames"); // empty: no box
    QTest::newRow("started for the active client") << false << true << " von Eva Berger, geb: 03.03.1963" << QString();
    QTest::newRow("started for another client") << true << true << " von Eva Berger" << "Eva Berger";
    // When the register lacks the client, the heading names no client and the box uses the
    // client's folder-style name.
    QTest::newRow("started for a client the register no longer holds") << true << false << QString() << "Berger_Eva";
}

// A broadcast's letter never carries the address of a client it was not started for; it
// names the client it was started for as a print of results does, and makes no folder for
// the active client.
void TestSendenBroadcasts::printNamesTheBroadcastsOwnClient()
{
    QFETCH(bool, otherClientActive);
    QFETCH(bool, inRegister);
    QFETCH(QString, names);
    QFETCH(QString, boxNames);
    // Both clients are written to the client database in the Settings folder only in the register
    // cases.
    if (inRegister) {
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings"))));
        QVERIFY(KelvTest::execSql(DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db"),
                                  {KelvTest::untypedClientTable(),
                                   QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Geburtsdatum, Strasse) "
                                                  "VALUES (2, 'Eva', 'Berger', '03.03.1963', 'Rosengasse 4'), "
                                                  "(4, 'Max', 'Huber', '09.09.1999', 'Tannenweg 9')")}));
    }
    KlientStruct berger = client(QStringLiteral("Berger"), QStringLiteral("Eva"));
    berger.nummer = 2;
    berger.strasse = QStringLiteral("Rosengasse 4");
    berger.geburtsdatum = QStringLiteral("03.03.1963");
    KlientStruct huber = client(QStringLiteral("Huber"), QStringLiteral("Max"));
    huber.nummer = 4;
    huber.strasse = QStringLiteral("Tannenweg 9");
    huber.geburtsdatum = QStringLiteral("09.09.1999");
    KlientAktuellCamera = berger;
    Composer c;
    c.senden.slot_SendenGewaehltInStaffel(immediateRequest(QStringLiteral("Abend")), QStringLiteral("Abend"),
                                          QStringLiteral("Sofort-Sendung"));
    // The active client changes only after storing, so the broadcast belongs to the first client.
    if (otherClientActive)
        KlientAktuellCamera = huber;
    MessageBox::clearShown();
    QSet<QWidget*> before;
    for (QWidget* widget : QApplication::topLevelWidgets())
        before.insert(widget);
    c.click(0, 9);
    QPointer<TextEdit> editor;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<TextEdit*>(widget); e && !before.contains(widget))
            editor = e;
    }
    QVERIFY(editor);
    const QString plain = editor->textArea()->toPlainText();
    const QString title = Senden::tr("Broadcast");
    QString heading;
    // The last line that starts with the translated title is taken as the heading.
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        if (line.startsWith(title))
            heading = line;
    }
    QCOMPARE(heading, title + names);
    // The other client's street and birth date never appear. The broadcast's own client's appear
    // only while that client is active.
    QVERIFY(!plain.contains(QStringLiteral("Tannenweg")));
    QVERIFY(!plain.contains(QStringLiteral("09.09.1999")));
    QCOMPARE(plain.contains(QStringLiteral("Rosengasse 4")), !otherClientActive);
    QCOMPARE(plain.contains(QStringLiteral("03.03.1963")), !otherClientActive);
    QVERIFY2(MessageBox::shown().size() == (boxNames.isEmpty() ? 0 : 1), qPrintable(shownTexts()));
    if (!boxNames.isEmpty())
        QVERIFY2(shownTexts().contains(boxNames), qPrintable(shownTexts()));

    // A save from the letter's editor goes where the user puts it and into no client's folder.
    const QString saved = KelvTest::homePath() + QStringLiteral("/abend.odt");
    // The save dialog is answered in advance with a path in the scratch home, then the editor's
    // Save action is triggered.
    FileDialog::setNextFileName(saved);
    for (QAction* action : editor->findChildren<QAction*>()) {
        if (action->text() == QLatin1String("&Save"))
            action->trigger();
    }
    delete editor;
    QVERIFY(QFile::exists(saved));
    // Only the broadcast's client has a folder, and it holds only the copy. The print made no
    // folder for the active client, and the save wrote into none.
    QCOMPARE(QDir(DataFolder::subFolder(QStringLiteral("Clients"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Berger_Eva")});
    QCOMPARE(QDir(ClientFolder::path(berger)).entryList(QDir::Files),
             QStringList{QStringLiteral("Abend___KElV_Send.json")});
}

// Deleting one broadcast leaves the preview of the row that is still selected.
void TestSendenBroadcasts::deleteKeepsThePreviewOfTheSelectedRow()
{
    storeAbendAndWoche();
    Senden senden;
    senden.show();
    QTableWidget* liste = senden.ui->tableWidget_sendeTabelle;
    QCOMPARE(liste->item(1, 2)->text(), QStringLiteral("Woche"));
    // The lower row is selected, then the row above it is deleted.
    liste->selectRow(1);
    QCOMPARE(senden.ui->tableWidget_destination_Tabelle->rowCount(), 2);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    clickListButton(liste, 0, 11);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(liste->rowCount(), 1);
    QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("Woche"));
    QVERIFY(!liste->selectedItems().isEmpty());
    // After the delete, the selected row keeps its previews: two destination records and one
    // target record.
    QCOMPARE(senden.ui->tableWidget_destination_Tabelle->rowCount(), 2);
    QCOMPARE(senden.ui->tableWidget_target_Tabelle->rowCount(), 1);
}

KELV_TEST_MAIN(TestSendenBroadcasts)
#include "tst_sendenbroadcasts.moc"
