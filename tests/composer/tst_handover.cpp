// The main window and the composer: the one composer it keeps, the hand-over of checked
// results and of search results, client documents and the directive.
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "clients/klient.h"
#include "composer/handover.h"
#include "composer/senden.h"
#include "composer/textrate.h"
#include "databases/globalesuche.h"
#include "documents/customdialog.h"
#include "ui_senden.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QJsonDocument>
#include <QTableWidget>

namespace {

// Builds a checked result from its four texts in the order text, description, send text, focus;
// the picture stays a null pixmap unless a test sets it, as onlyPictureChosen does.
DatenbankForm result(const QString& text, const QString& beschreibung, const QString& sendeText, const QString& fokus)
{
    DatenbankForm r;
    r.text = text;
    r.beschreibung = beschreibung;
    r.sendeText = sendeText;
    r.fokusText = fokus;
    return r;
}

// Reduces table rows to their texts in row order, so comparisons ignore pictures, rates and check
// states.
QStringList texts(const QList<ZeilenForm>& rows)
{
    QStringList list;
    for (const ZeilenForm& row : rows)
        list << row.text;
    return list;
}

// The component texts as the dialog shows them, in the language the main window loaded.
QStringList translated(const QStringList& components)
{
    QStringList list;
    for (const QString& c : components)
        list << QCoreApplication::translate("Camera", c.toUtf8().constData());
    return list;
}

// Delivers the deleteLater requests posted so far, so a test can check at once that a closed
// window or dialog is really gone, through a null QPointer or an empty findChildren.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The six component names in dialog order; tests pass the list both as the chosen set for
// "everything" and as the full list that fromDialog matches against.
const QStringList allComponents{"Picture", "Result text", "Send text", "Description", "Focus text",
                                "Clients last picture + name"};

} // namespace

// All test functions share one Camera; init and cleanup reset the globals it and the composers
// read and write, so each function starts with no composer, no checked results and an anonymous
// client.
class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void destinationText_data();
    void destinationText();
    void onlyPictureChosen();
    void rowsReachTheComposer_data();
    void rowsReachTheComposer();
    void componentDialogAddsRowsAndGoes_data();
    void componentDialogAddsRowsAndGoes();
    void sendWithoutCheckedResultsShowsComposer();
    void searchResultsJoinedDirectly();
    void oneComposerAtATime();
    void clientDocumentOpensInComposer();
    void directiveReachesOpenComposer();
    void composerKeepsItsOwnSizeBesideAMaximisedMainWindow();

private:
    // Lives for the whole run, so windows it creates, such as the search and client windows,
    // outlive a single test unless that test closes them.
    std::unique_ptr<Camera> camera;
};

void TestHandOver::initTestCase()
{
    camera = std::make_unique<Camera>();
}

void TestHandOver::cleanupTestCase()
{
    // Deletes the main window first, then delivers the deletions its teardown queued, before the
    // application ends.
    camera.reset();
    flushDeletions();
}

void TestHandOver::init()
{
    // Message boxes recorded by earlier tests would break the MessageBox::shown() checks.
    MessageBox::clearShown();
    sendeListe.clear();
    // A null last picture means there is no analysis picture, so anonymous rows in
    // rowsReachTheComposer give no target row.
    letztesBildVonCamera = QImage();
    KlientAktuellCamera = KlientStruct();
    KlientAktuellCamera.vorname = QStringLiteral("Scan");
    // The surname "Anonym" is the anonymous case: with no picture the composer gets no target row,
    // as the first rowsReachTheComposer row expects.
    KlientAktuellCamera.nachname = QStringLiteral("Anonym");
}

void TestHandOver::cleanup()
{
    // Composers are deleted directly rather than closed, so no close question can appear; the list
    // and the current pointer are then cleared so the next openSendenWindow builds a fresh
    // composer instead of reaching a deleted one.
    for (Senden* senden : sendenListe)
        delete senden;
    sendenListe.clear();
    aktuellesSenden = nullptr;
    flushDeletions();
}

void TestHandOver::destinationText_data()
{
    // Expected texts for a result with text T, focus F and the given description and send text, in
    // the order text, focus, description, send text, joined by blank lines.
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("sendeText");
    QTest::addColumn<QString>("text");
    QTest::newRow("all") << allComponents << "B" << "S" << "T\n\nF\n\nB\n\nS";
    // Only an exact "NULL" is dropped, together with its separator: T, F, NULL, NULL gives
    // "T\n\nF\n\n", with the separator after F kept.
    QTest::newRow("null markers") << allComponents << "NULL" << "NULL" << "T\n\nF\n\n";
    QTest::newRow("NULL inside kept") << allComponents << "NULLpunkt" << "kein NULL" << "T\n\nF\n\nNULLpunkt\n\nkein NULL";
    // Without Send text and Focus text chosen, the separator after the description still stays:
    // "T\n\nB\n\n".
    QTest::newRow("no send text") << QStringList{"Result text", "Description"} << "B" << "S" << "T\n\nB\n\n";
    QTest::newRow("nothing") << QStringList{} << "B" << "S" << "";
}

void TestHandOver::destinationText()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, beschreibung);
    QFETCH(QString, sendeText);
    QFETCH(QString, text);
    // fromDialog turns the chosen names into a component set by matching them against the full
    // list.
    const HandOver::Components components = HandOver::fromDialog(chosen, allComponents);
    QCOMPARE(HandOver::destinationText(result("T", beschreibung, sendeText, "F"), components), text);
}

void TestHandOver::onlyPictureChosen()
{
    DatenbankForm r = result("T", "B", "S", "F");
    // A 5 x 5 red pixmap makes the result's picture non-null, so a null destinationPicture can
    // only come from the chosen components.
    QPixmap red(5, 5);
    red.fill(Qt::red);
    r.picture = red;
    const HandOver::Components pictureOnly = HandOver::fromDialog({"Picture"}, allComponents);
    QCOMPARE(HandOver::destinationText(r, pictureOnly), QString());
    QVERIFY(!HandOver::destinationPicture(r, pictureOnly).isNull());
    // With Picture not chosen, the picture is withheld even though the result has one.
    QVERIFY(HandOver::destinationPicture(r, HandOver::fromDialog({"Result text"}, allComponents)).isNull());
}

void TestHandOver::rowsReachTheComposer_data()
{
    // targets holds the expected target-table texts; an empty string is a row that carries only
    // the picture.
    QTest::addColumn<QString>("nachname");
    QTest::addColumn<bool>("analysed");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("anonymous, no analysis") << "Anonym" << false << allComponents << QStringList{};
    QTest::newRow("anonymous after analysis") << "Anonym" << true << allComponents << QStringList{""};
    // A named client gives one target row: salutation, first and last name, street, an empty line,
    // then postcode and place.
    QTest::newRow("named client") << "Muster" << false << allComponents << QStringList{"Frau\nAnna Muster\nWeg 1\n\n12345 Ort"};
    // When the client component is not chosen, no target row appears, even with a name and a
    // picture.
    QTest::newRow("client not chosen") << "Muster" << true << QStringList{"Result text"} << QStringList{};
}

void TestHandOver::rowsReachTheComposer()
{
    QFETCH(QString, nachname);
    QFETCH(bool, analysed);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, targets);
    KlientAktuellCamera.anrede = QStringLiteral("Frau");
    KlientAktuellCamera.vorname = QStringLiteral("Anna");
    KlientAktuellCamera.nachname = nachname;
    KlientAktuellCamera.strasse = QStringLiteral("Weg 1");
    KlientAktuellCamera.postleitzahl = QStringLiteral("12345");
    KlientAktuellCamera.wohnort = QStringLiteral("Ort");
    // The analysed rows differ only in a non-null last picture, 30 x 20 and green, so pixel (1, 1)
    // can be checked in the target row.
    if (analysed) {
        letztesBildVonCamera = QImage(30, 20, QImage::Format_RGB32);
        letztesBildVonCamera.fill(Qt::green);
    }
    // The second result has NULL description and send text, so with all components its row reads
    // "Galle\n\nFrage\n\n".
    sendeListe = {result("Leber", "Organ", "Stärke", "Frage"), result("Galle", "NULL", "NULL", "Frage")};

    // The composer is opened first; the hand-over must then add to it rather than make a second
    // one, as the size of sendenListe shows.
    camera->openSendenWindow();
    // The names go in translated, as the dialog hands them over.
    camera->processSendResultsToSendObject(translated(chosen));
    QVERIFY(aktuellesSenden);
    QCOMPARE(sendenListe.size(), 1);
    const QList<ZeilenForm> destination = aktuellesSenden->readUniversalTable(QStringLiteral("destination"));
    QCOMPARE(destination.size(), 2);
    if (chosen == allComponents)
        QCOMPARE(destination.last().text, QStringLiteral("Galle\n\nFrage\n\n"));
    // The rate is computed from the row's final text.
    QCOMPARE(destination.first().rate, calculateRateText(destination.first().text));
    const QList<ZeilenForm> target = aktuellesSenden->readUniversalTable(QStringLiteral("target"));
    QCOMPARE(texts(target), targets);
    if (analysed && !targets.isEmpty())
        QCOMPARE(target.first().picture.toImage().pixelColor(1, 1), QColor(Qt::green));
    // Result rows are created checkable so they can be deselected before sending.
    QCOMPARE(aktuellesSenden->ui->tableWidgetResult->item(0, 0)->flags().testFlag(Qt::ItemIsUserCheckable), true);
}

void TestHandOver::componentDialogAddsRowsAndGoes_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Ok") << true;
    QTest::newRow("Abort") << false;
}

void TestHandOver::componentDialogAddsRowsAndGoes()
{
    // Ok adds the rows and shows the composer; Abort adds nothing and leaves it hidden.
    QFETCH(bool, confirm);
    sendeListe = {result("Leber", "Organ", "Stärke", "Frage")};
    // starteSenden creates the composer without showing it.
    camera->starteSenden();
    // Two presses prove that each press opens exactly one new dialog and that Ok appends rather
    // than replaces: with Ok the table ends with two equal rows.
    for (int press = 0; press < 2; ++press) {
        camera->sendResultsToSendObject();
        const QList<CustomDialog*> dialogs = camera->findChildren<CustomDialog*>();
        QCOMPARE(dialogs.size(), 1);
        CustomDialog* dialog = dialogs.first();
        QCOMPARE(dialog->windowTitle(), QCoreApplication::translate("CustomDialog", "Takeover of components"));
        QCOMPARE(dialog->checkedComponents(), translated(allComponents));
        // Before the first confirmation the composer must still be hidden; after it, nothing is
        // claimed.
        QVERIFY(!aktuellesSenden->isVisible() || press > 0);
        if (confirm)
            dialog->save();
        else
            dialog->close();
        // The dialog is deleted later; without the flush the second press would find two dialogs.
        flushDeletions();
        QVERIFY(camera->findChildren<CustomDialog*>().isEmpty()); // no hidden dialog stays behind
    }
    QCOMPARE(aktuellesSenden->isVisible(), confirm);
    // Text, focus, description and send text joined by blank lines, as in destinationText.
    const QString row = QStringLiteral("Leber\n\nFrage\n\nOrgan\n\nStärke");
    QCOMPARE(texts(aktuellesSenden->readUniversalTable(QStringLiteral("destination"))),
             confirm ? QStringList({row, row}) : QStringList());
}

void TestHandOver::sendWithoutCheckedResultsShowsComposer()
{
    sendeListe = {result("alt", "", "", "")};
    // The stale entry must not reach the composer: the button empties the list, opens no component
    // dialog and shows the composer with an empty result table.
    camera->on_pushButton_3_clicked();
    QVERIFY(sendeListe.isEmpty());
    QVERIFY(aktuellesSenden && aktuellesSenden->isVisible());
    QVERIFY(camera->findChildren<CustomDialog*>().isEmpty());
    QCOMPARE(aktuellesSenden->ui->tableWidgetResult->rowCount(), 0);
}

void TestHandOver::searchResultsJoinedDirectly()
{
    // Invoked by name so the slot can be reached from the test; invokeMethod returns false when no
    // such slot exists, which fails the test.
    QVERIFY(QMetaObject::invokeMethod(camera.get(), "on_pushButton_globalSearch_clicked"));
    GlobaleSuche* search = camera->findChild<GlobaleSuche*>();
    QVERIFY(search);
    // Search results skip the component dialog: each row is text, description and send text run
    // together with no separator and "NULL" kept, and no target rows are added.
    emit search->signalInSearch_UebernahmeZuSendebereich(
        {result("Rose", "Blüte", "NULL", "x"), result("Salbei", "", "Reinige", "x")});
    QVERIFY(aktuellesSenden);
    QVERIFY(aktuellesSenden->isVisible());
    QCOMPARE(texts(aktuellesSenden->readUniversalTable(QStringLiteral("destination"))),
             (QStringList{"RoseBlüteNULL", "SalbeiReinige"}));
    QCOMPARE(aktuellesSenden->ui->tableWidget_target->rowCount(), 0);
    search->close();
}

void TestHandOver::oneComposerAtATime()
{
    // Set before the composer is created, so the check below shows the new composer carries it.
    camera->customDirective = QStringLiteral("Direktive eins");
    camera->starteSenden();
    Senden* first = aktuellesSenden;
    // starteSenden leaves the composer hidden; openSendenWindow shows that same composer, and a
    // second call creates no other.
    QVERIFY(!first->isVisible());
    camera->openSendenWindow();
    QVERIFY(first->isVisible());
    camera->openSendenWindow();
    QCOMPARE(sendenListe.size(), 1);
    QCOMPARE(first->customDirective, QStringLiteral("Direktive eins"));

    // The QPointer turns null once the composer is deleted, which the flush below brings about.
    QPointer<Senden> watch(first);
    first->close(); // empty tables: closes without a question
    // Closing removes the composer from the list at once, before its deletion.
    QVERIFY(sendenListe.isEmpty());
    flushDeletions();
    QVERIFY(watch.isNull());
    QVERIFY(MessageBox::shown().isEmpty());

    // The next composer is a new one and takes the directive current at its creation.
    camera->customDirective = QStringLiteral("Direktive zwei");
    camera->openSendenWindow();
    QCOMPARE(sendenListe.size(), 1);
    QCOMPARE(aktuellesSenden->customDirective, QStringLiteral("Direktive zwei"));
}

void TestHandOver::clientDocumentOpensInComposer()
{
    // Written to the test home folder under a name ending in ___KElV_Send.json.
    const QString path = KelvTest::homePath() + QStringLiteral("/Sendung___KElV_Send.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One block "00001" with a single destination row and an empty target table.
    file.write(R"({"00001": {"destination": {"zeile00000": {"text": "Aus der Zeitleiste"}}, "target": {}}})");
    file.close();
    // The client window's send button asks the main window to open the document.
    QVERIFY(QMetaObject::invokeMethod(camera.get(), "on_pushButton_klient_clicked"));
    // The client button opens exactly one client window, whose signal is then emitted directly.
    QCOMPARE(klientListe.size(), 1);
    emit klientListe.first()->bitteDokumentInSendenOeffnen(path);
    QVERIFY(aktuellesSenden && aktuellesSenden->isVisible());
    QCOMPARE(texts(aktuellesSenden->readUniversalTable(QStringLiteral("destination"))),
             QStringList{"Aus der Zeitleiste"});
    // The client window is closed and flushed so later tests find no leftover client.
    klientListe.first()->close();
    flushDeletions();
}

void TestHandOver::directiveReachesOpenComposer()
{
    camera->openSendenWindow();
    // The directive reaches the composer that is already open, not only composers created later.
    camera->processRadionikText(QStringLiteral("Neue Direktive"));
    QCOMPARE(aktuellesSenden->customDirective, QStringLiteral("Neue Direktive"));
}

// The composer opens at four fifths of the screen, centred, whatever state the main window is in.
void TestHandOver::composerKeepsItsOwnSizeBesideAMaximisedMainWindow()
{
    camera->showMaximized();
    camera->openSendenWindow();
    QVERIFY(aktuellesSenden);
    QVERIFY(!aktuellesSenden->isMaximized());
    // Worked number: an available area of 1920 x 1040 gives 1536 x 832, centred on that area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected(0, 0, qRound(available.width() * 0.8), qRound(available.height() * 0.8));
    expected.moveCenter(available.center());
    // A screen narrower than the window's least width widens it from the same corner.
    QCOMPARE(aktuellesSenden->geometry().topLeft(), expected.topLeft());
    QCOMPARE(aktuellesSenden->height(), expected.height());
    // Only the width can exceed the expected size, when the minimum width is larger than four
    // fifths of the screen.
    QCOMPARE(aktuellesSenden->width(), qMax(expected.width(), aktuellesSenden->minimumSize().width()));

    // Reopening a minimised composer brings it back to normal, neither minimised nor maximised.
    aktuellesSenden->showMinimized();
    camera->openSendenWindow();
    QVERIFY(!aktuellesSenden->isMinimized());
    QVERIFY(!aktuellesSenden->isMaximized());
    // Hides the maximised main window again so it leaves the screen as the test found it.
    camera->hide();
}

KELV_TEST_MAIN(TestHandOver)
#include "tst_handover.moc"
