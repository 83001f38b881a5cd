/*
 * Tests the table row for one broadcast by pinning the shared Clock to a fixed moment, building a
 * Row that owns the object, a stop button and spies on its signals, and then calling checkMyStatus
 * or letting its timers run. Each check compares the row's label text, its active and waiting
 * flags, its colours, the last progress signal and which stop or disable signals it emitted. The
 * later tests show the row on its own, minimised, or inside a QTableWidget to check when it
 * updates while it is hidden or scrolled away. cleanup restores the clock after each test, so
 * every test sets its own time before checking.
 */
#include "broadcasts/sendungstabellenobjekt.h"
#include "app/clock.h"
#include "app/themes.h"

#include "testenvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Monday 14 December 2026, 00:00, the day the schedules below are counted from.
QDateTime day(int offsetDays, const QString& time)
{
    // An unparsable time gives an invalid QTime, so every time passed in must be written as
    // two-digit hours, minutes and seconds.
    return QDateTime(QDate(2026, 12, 14).addDays(offsetDays), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

// Bundles one row with the spies the tests read. The spies need the object to exist when they are
// built, so the object must stay declared before them.
struct Row
{
    // Members are set directly before any status check, so the object needs no other setup.
    SendungsTabellenObjekt object;
    QPushButton stopButton;
    // A spy records each emission as a list of the signal's arguments, which lastProgress and the
    // order checks read back later.
    QSignalSpy progress{&object, &SendungsTabellenObjekt::signal_aktualisiereProgressBar};
    QSignalSpy started{&object, &SendungsTabellenObjekt::signalStarteAnimationInTabelle};
    QSignalSpy stopped{&object, &SendungsTabellenObjekt::signalStoppeAnimationInTabelle};
    QSignalSpy disable{&object, &SendungsTabellenObjekt::signal_disableStopButtonInTabelle};
    QSignalSpy firstPage{&object, &SendungsTabellenObjekt::signal_setTextInTabelleFirstPageLabel};

    // The schedule text holds weekdays and a daily period. staggeredSchedule shows that the
    // progress counts the whole span and ignores these.
    Row(const QString& typ, const QDateTime& start, const QDateTime& end, const QString& status = QString())
    {
        object.nameSendung = QStringLiteral("Sendung A");
        object.typ = typ;
        object.startSendung = start;
        object.endeSendung = end;
        object.status = status;
        object.zeitplanText = QStringLiteral("Mo\nMi\nTäglicher Zeitraum:\n\n10:00:00\n11:00:00\n");
        // The row is handed this button, and the disable signal is expected to carry exactly this
        // pointer back.
        object.myStopButton = &stopButton;
    }

    QString background() const
    {
        // This reads the row's own style sheet. A row drawn by a list leaves it empty until the
        // row is shown.
        return object.styleSheet();
    }

    // The last progress signal as "minimum,maximum,value", or empty.
    QString lastProgress() const
    {
        // An empty result stands for "no progress signal at all", which is different from an
        // emitted "0,1,0".
        if (progress.isEmpty())
            return QString();
        const QList<QVariant> args = progress.last();
        // This skips the first argument and joins the next three. For example, the arguments (x,
        // 0, 60, 30) give "0,60,30".
        return QStringLiteral("%1,%2,%3").arg(args.at(1).toInt()).arg(args.at(2).toInt()).arg(args.at(3).toInt());
    }
};

QString rgb(int r, int g, int b)
{
    // The format must match the object's style sheet character for character, with no spaces after
    // the commas, because the tests compare whole strings.
    return QStringLiteral("background: rgb(%1,%2,%3);").arg(r).arg(g).arg(b);
}

} // namespace

class TestSendungsTabellenObjekt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void staggeredSchedule_data();
    void staggeredSchedule();
    void otherKinds_data();
    void otherKinds();
    void waitingColourFollowsOneStepLater();
    void firstPageTextAfter33Seconds();
    void endEmitsOnceAndStopsTimers();
    void stopByUser();
    void textContrastOnFill_data();
    void textContrastOnFill();
    void rowDrawnByAListStylesItsWidgetsWhenShown();
    void spinnerWrapsAfterSetSwitch();
    void timersDriveTheRow();
    void rowGoneWithinATickIsNotServed();
    void minimisedRowWatchesOnlyItsState();
    void rowScrolledAwayWatchesOnlyItsStateUnlessSelected();
};

void TestSendungsTabellenObjekt::initTestCase()
{
    // QSignalSpy can only store a QPushButton* argument, and value<QPushButton*>() can only read
    // it back, after the type is registered.
    qRegisterMetaType<QPushButton*>();
}

void TestSendungsTabellenObjekt::cleanup()
{
    // This runs after every test function, so a time set in one test never leaks into the next.
    Clock::reset();
    // reset() also brings back real pacing; the following tests run without waits.
    Clock::setPacing(0);
}

// A staggered broadcast on Monday and Wednesday, 10:00 to 11:00 each day, from Monday
// 09:00 for two weeks. The row does not follow the weekdays and the daily period: it
// counts the whole span, inside and between the periods.
void TestSendungsTabellenObjekt::staggeredSchedule_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("stopDisabled");

    // This is the total span in seconds, 14 × 86400 = 1209600, which the progress signals use as
    // their maximum.
    const QString total = QString::number(14 * 86400);
    // Before the start, the label ends in a space and the progress is the placeholder range 0..1.
    QTest::newRow("before its start") << day(0, "08:30:00") << QString() << "Waiting for start " << true << "0,1,0" << false;
    QTest::newRow("at its start") << day(0, "09:00:00") << QString() << "Relay broadcast 0%" << true
                                  << QStringLiteral("0,%1,0").arg(total) << false;
    QTest::newRow("Monday inside the period") << day(0, "10:30:00") << QString() << "Relay broadcast 0%" << true
                                              << QStringLiteral("0,%1,5400").arg(total) << false;
    // 86400 + 5400 = 91800 seconds have elapsed, and 91800 / 1209600 is about 7.59. The label
    // shows 7%, so the percentage is cut off, not rounded.
    QTest::newRow("Tuesday, a day not chosen") << day(1, "10:30:00") << QString() << "Relay broadcast 7%" << true
                                               << QStringLiteral("0,%1,91800").arg(total) << false;
    QTest::newRow("Wednesday inside the period") << day(2, "10:30:00") << QString() << "Relay broadcast 14%" << true
                                                 << QStringLiteral("0,%1,178200").arg(total) << false;
    QTest::newRow("Wednesday between the periods") << day(2, "15:00:00") << QString() << "Relay broadcast 16%" << true
                                                   << QStringLiteral("0,%1,194400").arg(total) << false;
    // The elapsed time is 9 × 86400 + 53999 = 831599 seconds, and 831599 / 1209600 is about 68.75,
    // so the label shows 68%.
    QTest::newRow("last Wednesday, late") << day(9, "23:59:59") << QString() << "Relay broadcast 68%" << true
                                          << QStringLiteral("0,%1,831599").arg(total) << false;
    // At the exact second of its end the row emits nothing, leaves its label empty and is no
    // longer active. "Finished" only appears one second later.
    QTest::newRow("the second of its end") << day(14, "09:00:00") << QString() << QString() << false << QString() << false;
    QTest::newRow("after its end") << day(14, "09:00:01") << QString() << "Finished" << false << "0,1,0" << true;
    // A stored status of "Aborted" is shown instead of "Finished" once the end has passed.
    QTest::newRow("after its end, stopped before") << day(20, "12:00:00") << "Aborted" << "Aborted" << false << "0,1,0" << true;
    QTest::newRow("after its end, saved status") << day(20, "12:00:00") << QString() << "Finished" << false << "0,1,0" << true;
}

void TestSendungsTabellenObjekt::staggeredSchedule()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(bool, active);
    QFETCH(QString, progress);
    QFETCH(bool, stopDisabled);

    Clock::setCurrentDateTime(now);
    Row row(QStringLiteral("Staffel-Sendung"), day(0, "09:00:00"), day(14, "09:00:00"), status);
    // A single synchronous check. Everything compared below comes from this one call.
    row.object.checkMyStatus();

    QCOMPARE(row.object.labelText->text(), text);
    QCOMPARE(row.object.active, active);
    QCOMPARE(row.lastProgress(), progress);
    // The stop button is disabled exactly in the rows where the broadcast is over.
    QCOMPARE(!row.disable.isEmpty(), stopDisabled);
    // The status timer keeps running exactly as long as the row stays active.
    QCOMPARE(row.object.isCheckingStatus(), active);
    // A staggered broadcast never asks the table to start its animation, not even while it runs.
    QVERIFY(row.started.isEmpty());
}

void TestSendungsTabellenObjekt::otherKinds_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<bool>("stopDisabled");

    const QDateTime start = day(0, "10:00:05");
    const QDateTime end = day(0, "10:01:05");
    QTest::newRow("immediate, waiting") << "Sofort-Sendung" << start << end << day(0, "10:00:00") << "Waiting for start "
                                        << "0,1,0" << false << false;
    // There are 30 of 60 seconds between 10:00:05 and 10:00:35. Only this running immediate case
    // starts the table animation.
    QTest::newRow("immediate, half") << "Sofort-Sendung" << start << end << day(0, "10:00:35") << "Immediately broadcast 50%"
                                     << "0,60,30" << true << false;
    // 59 / 60 is about 98.3, so the label shows 98%.
    QTest::newRow("immediate, last second") << "Sofort-Sendung" << start << end << day(0, "10:01:04")
                                            << "Immediately broadcast 98%" << "0,60,59" << true << false;
    QTest::newRow("immediate, the end's second") << "Sofort-Sendung" << start << end << day(0, "10:01:05") << QString()
                                                 << QString() << false << false;
    QTest::newRow("immediate, finished") << "Sofort-Sendung" << start << end << day(0, "10:01:06") << "Finished"
                                         << "0,1,0" << false << true;
    // The span is 730 × 86400 = 63072000 seconds, and halfway is 31536000, which gives 50%.
    QTest::newRow("staggered over 730 days") << "Staffel-Sendung" << day(0, "00:00:00") << day(730, "00:00:00")
                                             << day(365, "00:00:00") << "Relay broadcast 50%" << "0,63072000,31536000"
                                             << false << false;
    // A continuous broadcast shows a fixed text and emits no progress, however far away its end
    // is.
    QTest::newRow("continuous") << "Dauer-Sendung" << start << QDateTime(QDate(2900, 12, 31), QTime(0, 0))
                                << day(3, "12:00:00") << "Permanent broadcast " << QString() << false << false;
    // 15 of 60 seconds gives 25%, and a copy does not start the animation.
    QTest::newRow("copy") << "Kopie" << start << end << day(0, "10:00:20") << "Copying process running 25%" << "0,60,15"
                          << false << false;
    // A copy whose start equals its end and the current time produces no text and no signals.
    QTest::newRow("copy of 0 seconds") << "Kopie" << start << start << start << QString() << QString() << false << false;
    // Kinds with no times get a fixed text straight away, and their stop button is disabled at
    // once.
    QTest::newRow("upload") << "Upload" << QDateTime() << QDateTime() << day(0, "10:00:00") << "Upload" << QString()
                            << false << true;
    QTest::newRow("backup") << "Sicherung" << QDateTime() << QDateTime() << day(0, "10:00:00") << "Saved" << QString()
                            << false << true;
    QTest::newRow("plain project") << "Datei" << QDateTime() << QDateTime() << day(0, "10:00:00") << "Saved" << QString()
                                   << false << true;
    // An unknown kind still emits progress but leaves its label empty.
    QTest::newRow("unknown kind, running") << "Fremd" << start << end << day(0, "10:00:35") << QString() << "0,60,30"
                                           << false << false;
    // Without a stored end, a running immediate broadcast produces neither text nor progress.
    QTest::newRow("no end stored") << "Sofort-Sendung" << start << QDateTime() << day(0, "10:00:35") << QString()
                                   << QString() << false << false;
}

void TestSendungsTabellenObjekt::otherKinds()
{
    QFETCH(QString, typ);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    QFETCH(QString, progress);
    QFETCH(bool, animation);
    QFETCH(bool, stopDisabled);

    Clock::setCurrentDateTime(now);
    Row row(typ, start, end);
    row.object.checkMyStatus();

    QCOMPARE(row.object.labelText->text(), text);
    QCOMPARE(row.lastProgress(), progress);
    QCOMPARE(row.started.size(), animation ? 1 : 0);
    QCOMPARE(!row.disable.isEmpty(), stopDisabled);
    // The first argument of the first disable signal must be the button this row was given.
    if (stopDisabled)
        QCOMPARE(row.disable.first().first().value<QPushButton*>(), &row.stopButton);
}

// The colour is set before the state is worked out, so a change between waiting and
// running shows one step later.
void TestSendungsTabellenObjekt::waitingColourFollowsOneStepLater()
{
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:05"), day(0, "10:20:05"));
    const QString immediate = rgb(240, 113, 103);
    const QString waiting = rgb(0, 175, 185);
    // Each step gives the time to set, the colour expected after the check, and the waiting flag.
    // The colour lags the flag by one check.
    const struct
    {
        const char* time;
        QString colour;
        bool waiting;
    } steps[] = {
        {"10:00:00", immediate, true},
        {"10:00:01", waiting, true},
        {"10:00:05", waiting, false},
        {"10:00:06", immediate, false},
    };
    // At 10:00:05 the start second already counts as running, yet the colour is still the waiting
    // one. The running colour only shows at 10:00:06.
    for (const auto& step : steps) {
        Clock::setCurrentDateTime(day(0, QLatin1String(step.time)));
        row.object.checkMyStatus();
        QCOMPARE(row.background(), step.colour);
        QCOMPARE(row.object.waiting, step.waiting);
        QVERIFY(row.object.active);
    }
    // The spinner started while waiting keeps its 80 ms.
    QCOMPARE(row.object.spinInterval(), 80);
    // The frames in use are the set at index 4, the one chosen while the row was waiting.
    QCOMPARE(row.object.frames, row.object.frameSets.at(4));
}

void TestSendungsTabellenObjekt::firstPageTextAfter33Seconds()
{
    Row row(QStringLiteral("Kopie"), day(0, "10:00:00"), day(0, "10:10:00"));
    Clock::setCurrentDateTime(day(0, "10:00:33"));
    row.object.checkMyStatus();
    // At 33 seconds after the start, the first-page text is not sent yet.
    QVERIFY(row.firstPage.isEmpty());
    Clock::setCurrentDateTime(day(0, "10:00:34"));
    // From 34 seconds on, each check sends the text again, so two checks give two signals.
    row.object.checkMyStatus();
    row.object.checkMyStatus();
    QCOMPARE(row.firstPage.size(), 2);
    // The signal carries the schedule text first and the broadcast's name second.
    QCOMPARE(row.firstPage.first().at(0).toString(), row.object.zeitplanText);
    QCOMPARE(row.firstPage.first().at(1).toString(), QStringLiteral("Sendung A"));

    // The clock still stands at 34 seconds after this row's start, yet an immediate broadcast
    // sends no first-page text.
    Row immediate(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:10:00"));
    immediate.object.checkMyStatus();
    QVERIFY(immediate.firstPage.isEmpty());
}

void TestSendungsTabellenObjekt::endEmitsOnceAndStopsTimers()
{
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:01:00"));
    Clock::setCurrentDateTime(day(0, "10:00:30"));
    row.object.checkMyStatus();
    QVERIFY(row.object.isCheckingStatus());
    QVERIFY(row.object.isSpinning());

    // One second past the end, this single check finishes the row and stops both timers.
    Clock::setCurrentDateTime(day(0, "10:01:01"));
    row.object.checkMyStatus();
    QCOMPARE(row.object.labelText->text(), QStringLiteral("Finished"));
    QCOMPARE(row.background(), rgb(117, 142, 79));
    QVERIFY(!row.object.isCheckingStatus());
    QVERIFY(!row.object.isSpinning());
    // When the spinner stops, it shows an 18 × 18 pixmap instead of text.
    QCOMPARE(row.object.labelSpinner->pixmap(Qt::ReturnByValue).size(), QSize(18, 18));
    // Both the stop signal and the disable signal are emitted exactly once.
    QCOMPARE(row.stopped.size(), 1);
    QCOMPARE(row.disable.size(), 1);
    QVERIFY(!row.object.active);
}

void TestSendungsTabellenObjekt::stopByUser()
{
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:05"), day(0, "10:01:05"), QStringLiteral("Kein Status"));
    Clock::setCurrentDateTime(day(0, "10:00:00"));
    row.object.checkMyStatus();
    QVERIFY(row.object.waiting);

    QStringList order;
    // The lambdas record the order of the three emissions caused by one stop call.
    connect(&row.object, &SendungsTabellenObjekt::signalStoppeAnimationInTabelle, [&] { order << "animation"; });
    connect(&row.object, &SendungsTabellenObjekt::signal_aktualisiereProgressBar, [&] { order << "progress"; });
    connect(&row.object, &SendungsTabellenObjekt::signal_disableStopButtonInTabelle, [&] { order << "button"; });
    row.object.stopDurchButtonInTabelle();

    // The animation stops first, then the progress is reset, then the button is disabled.
    QCOMPARE(order, (QStringList{"animation", "progress", "button"}));
    QCOMPARE(row.lastProgress(), QStringLiteral("0,1,0"));
    QCOMPARE(row.object.labelText->text(), QStringLiteral("Aborted"));
    QCOMPARE(row.background(), rgb(167, 160, 160));
    QVERIFY(!row.object.active && !row.object.waiting);
    QVERIFY(!row.object.isCheckingStatus() && !row.object.isSpinning());
    // The members keep the request as it was; the file is what changed.
    QCOMPARE(row.object.status, QStringLiteral("Kein Status"));
    // The stored end stays as it was, even though the stop came before the end.
    QCOMPARE(row.object.endeSendung, day(0, "10:01:05"));
}

void TestSendungsTabellenObjekt::textContrastOnFill_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QColor>("fill");

    const QDateTime ahead = day(1, "10:00:00");
    // Each kind has its own fill. A past end gives the finished fill whatever the kind is.
    QTest::newRow("immediate") << "Sofort-Sendung" << ahead << QColor(240, 113, 103);
    QTest::newRow("staggered") << "Staffel-Sendung" << ahead << QColor(255, 155, 66);
    QTest::newRow("continuous") << "Dauer-Sendung" << ahead << QColor(173, 122, 153);
    QTest::newRow("copy") << "Kopie" << ahead << QColor(91, 192, 235);
    QTest::newRow("other kind") << "Fremd" << ahead << QColor(231, 229, 229);
    QTest::newRow("saved") << "Sicherung" << QDateTime() << QColor(255, 188, 66);
    QTest::newRow("upload") << "Upload" << QDateTime() << QColor(57, 147, 221);
    QTest::newRow("finished") << "Kopie" << day(-1, "10:00:00") << QColor(117, 142, 79);
}

// Every fill keeps its status text readable: black or white, at least 4.5:1.
void TestSendungsTabellenObjekt::textContrastOnFill()
{
    QFETCH(QString, typ);
    QFETCH(QDateTime, end);
    QFETCH(QColor, fill);

    Clock::setCurrentDateTime(day(0, "10:00:00"));
    Row row(typ, day(0, "09:00:00"), end);
    row.object.checkMyStatus();
    QCOMPARE(row.background(), rgb(fill.red(), fill.green(), fill.blue()));
    const QString sheet = row.object.labelText->styleSheet();
    QVERIFY(sheet == QLatin1String("color: #000000;") || sheet == QLatin1String("color: #ffffff;"));
    QCOMPARE(row.object.labelSpinner->styleSheet(), sheet);
    // "color: #000000;" has the colour at index 7 and is seven characters long, so mid(7, 7)
    // yields "#000000".
    const QColor text(sheet.mid(7, 7));
    // On failure, the style sheet is printed so the failing text colour can be seen.
    QVERIFY2(Themes::contrastRatio(fill, text) >= 4.5, qPrintable(sheet));
}

// A row drawn by a list hands its colours to the list; its own widgets take them up as soon
// as they are shown, also after a change of state while they were hidden.
void TestSendungsTabellenObjekt::rowDrawnByAListStylesItsWidgetsWhenShown()
{
    Clock::setCurrentDateTime(day(0, "10:00:00"));
    QTableWidget list(1, 1);
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "09:00:00"), day(0, "11:00:00"));
    // Placing the row in the list makes the list draw its colours. The row's own style sheet stays
    // empty for now.
    row.object.zeigeInListe(&list, list.model()->index(0, 0));
    row.object.checkMyStatus();
    QCOMPARE(row.object.fillColour(), QColor(240, 113, 103));
    QVERIFY(row.background().isEmpty());

    // The state changes while the row is hidden. Showing it must then pick up the newer fill, not
    // the first one.
    Clock::setCurrentDateTime(day(0, "12:00:00"));
    row.object.checkMyStatus();
    const QColor finished = row.object.fillColour();
    QVERIFY(finished != QColor(240, 113, 103));
    // The row gets a size before it is shown, so the layout checks below have room to place both
    // labels.
    row.object.resize(300, 40);
    row.object.show();
    QCOMPARE(row.background(), rgb(finished.red(), finished.green(), finished.blue()));
    const QString textColour = QStringLiteral("color: %1;").arg(row.object.textColour().name());
    QCOMPARE(row.object.labelText->styleSheet(), textColour);
    QCOMPARE(row.object.labelSpinner->styleSheet(), textColour);

    // Shown, the row lays out its end icon beside its text.
    QVERIFY(QTest::qWaitForWindowExposed(&row.object));
    QTRY_VERIFY(row.object.labelSpinner->isVisible());
    QVERIFY(row.object.labelText->isVisible());
    const QRect spinner(row.object.labelSpinner->mapTo(&row.object, QPoint()), row.object.labelSpinner->size());
    const QRect text(row.object.labelText->mapTo(&row.object, QPoint()), row.object.labelText->size());
    QVERIFY(!spinner.intersects(text));
    // The spinner's right edge must lie left of the text's left edge, which puts the icon before
    // the text.
    QVERIFY(spinner.right() < text.left());
    QVERIFY(row.object.rect().contains(text));
}

void TestSendungsTabellenObjekt::spinnerWrapsAfterSetSwitch()
{
    SendungsTabellenObjekt object;
    // Index 9 is past the end of this frame set, so the next frame has to wrap around.
    object.frames = object.frameSets.at(3);
    object.frameIndex = 9;
    object.createMultiASCI();
    // After wrapping, the index is 0 and the first frame is shown inside "<pre>" tags.
    QCOMPARE(object.frameIndex, 0);
    QCOMPARE(object.labelSpinner->text(), QStringLiteral("<pre>( ●    )</pre>"));

    // The same wrap happens after switching to the set at index 0 with a stale index.
    object.frameIndex = 9;
    object.frames = object.frameSets.at(0);
    object.createMultiASCI();
    QCOMPARE(object.frameIndex, 0);
    QCOMPARE(object.currentFrame, QStringLiteral("◜ "));

    // These counts fix the sizes of the frame sets, the palette and the strips, so a change to any
    // of these tables shows up here.
    QCOMPARE(object.frameSets.size(), 7);
    QCOMPARE(object.frameSets.at(6).size(), 92);
    QCOMPARE(object.palette.size(), 25);
    QCOMPARE(object.asciStrips.size(), 13);

    object.frameIndex = 0;
    // createASCI reads asciZeichen at frameIndex. Both the first and the last index give a
    // two-character string.
    QCOMPARE(object.createASCI(), QStringLiteral(" ▃"));
    object.frameIndex = object.asciZeichen.size() - 1;
    QCOMPARE(object.createASCI(), QStringLiteral(" ▁"));
}

// The status timer alone takes a running row to its end.
void TestSendungsTabellenObjekt::timersDriveTheRow()
{
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:00:10"));
    Clock::setCurrentDateTime(day(0, "10:00:05"));
    // A short status interval lets the timer itself finish the row within the QTRY wait.
    row.object.statusInterval = 20;
    row.object.checkMyStatus();
    QVERIFY(row.object.isCheckingStatus());
    Clock::setCurrentDateTime(day(0, "10:00:11"));
    // No further checkMyStatus call is made here; only the row's own status timer can change the
    // label.
    QTRY_COMPARE(row.object.labelText->text(), QStringLiteral("Finished"));
    QVERIFY(!row.object.isCheckingStatus());
}

// Rows on the same beat are served in one tick. A row that goes while another of that tick is
// served (its end rebuilds the list) is not served after it has gone; the other row finishes.
void TestSendungsTabellenObjekt::rowGoneWithinATickIsNotServed()
{
    Clock::setCurrentDateTime(day(0, "10:00:05"));
    // Both rows are built on the heap, so that a signal handler can delete one while the other is
    // being served.
    auto* first = new Row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:00:10"));
    auto* second = new Row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:00:10"));
    for (Row* row : {first, second}) {
        row->object.statusInterval = 20;
        row->object.checkMyStatus();
        QVERIFY(row->object.isCheckingStatus());
    }
    Row* survivor = nullptr;
    // The first row to stop becomes the survivor and deletes the other row. The pointer is
    // captured by reference and set to null, and the guard makes a second call return early.
    auto takeAway = [&survivor](Row* self, Row*& other) {
        if (survivor)
            return;
        survivor = self;
        delete other;
        other = nullptr;
    };
    // The connections use this as their context. This keeps each connection alive even after the
    // row it reaches is deleted.
    connect(&first->object, &SendungsTabellenObjekt::signalStoppeAnimationInTabelle, this,
            [&] { takeAway(first, second); });
    connect(&second->object, &SendungsTabellenObjekt::signalStoppeAnimationInTabelle, this,
            [&] { takeAway(second, first); });

    Clock::setCurrentDateTime(day(0, "10:00:11"));
    // This waits until one of the rows has reached its end and deleted its partner.
    QTRY_VERIFY(survivor);
    QCOMPARE(survivor->object.labelText->text(), QStringLiteral("Finished"));
    QCOMPARE(survivor->stopped.size(), 1);
    // Exactly one of the two pointers has been set to null.
    QVERIFY(!first || !second);
    // Further ticks get time to run, which shows the deleted row is no longer served and the
    // survivor's timer has stopped.
    QTest::qWait(100);
    QVERIFY(!survivor->object.isCheckingStatus());
    // Only the survivor is left to free, because its partner was deleted in the handler.
    delete survivor;
}

// A minimised window's row neither counts nor turns: it shows its share again once the
// window is back, and its end still finishes it while minimised.
void TestSendungsTabellenObjekt::minimisedRowWatchesOnlyItsState()
{
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:10:00"));
    Clock::setCurrentDateTime(day(0, "10:01:00"));
    row.object.statusInterval = 20;
    row.object.checkMyStatus();
    // 60 of 600 seconds gives 10%.
    QCOMPARE(row.object.labelText->text(), QStringLiteral("Immediately broadcast 10%"));

    row.object.showMinimized();
    QTest::qWait(100);
    // The progress count and the frame are taken once the window is minimised. Neither may change
    // while it stays minimised.
    const int progressSignals = row.progress.size();
    const int frame = row.object.frameIndex;
    Clock::setCurrentDateTime(day(0, "10:05:00"));
    // The clock is now at 50%, but the minimised row keeps showing 10%.
    QTest::qWait(300);
    QCOMPARE(row.object.labelText->text(), QStringLiteral("Immediately broadcast 10%"));
    QCOMPARE(row.progress.size(), progressSignals);
    QCOMPARE(row.object.frameIndex, frame);

    // Back in normal view, the next tick shows 300 / 600 = 50%.
    row.object.showNormal();
    QTRY_COMPARE(row.object.labelText->text(), QStringLiteral("Immediately broadcast 50%"));

    // Minimised again, the row still finishes when its end passes.
    row.object.showMinimized();
    Clock::setCurrentDateTime(day(0, "10:10:01"));
    QTRY_COMPARE(row.object.labelText->text(), QStringLiteral("Finished"));
    QCOMPARE(row.stopped.size(), 1);
    QVERIFY(!row.object.isCheckingStatus());
}

// A row the list has scrolled away shows nothing, so it only looks whether its broadcast
// started or ended; the selected row drives the window's progress wherever it is.
void TestSendungsTabellenObjekt::rowScrolledAwayWatchesOnlyItsStateUnlessSelected()
{
    // With 100 rows in a 200-pixel view, row 80 lies outside the visible area.
    QTableWidget list(100, 1);
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    Row row(QStringLiteral("Sofort-Sendung"), day(0, "10:00:00"), day(0, "10:10:00"));
    // The row is placed at row 80, which is out of view. Its text is read through shownText
    // instead of the label.
    row.object.zeigeInListe(&list, list.model()->index(80, 0));
    Clock::setCurrentDateTime(day(0, "10:01:00"));
    row.object.statusInterval = 20;
    row.object.checkMyStatus();
    QCOMPARE(row.object.shownText(), QStringLiteral("Immediately broadcast 10%"));

    const int progressSignals = row.progress.size();
    Clock::setCurrentDateTime(day(0, "10:05:00"));
    // While scrolled away and not selected, the row neither updates its text nor emits progress.
    QTest::qWait(200);
    QCOMPARE(row.object.shownText(), QStringLiteral("Immediately broadcast 10%"));
    QCOMPARE(row.progress.size(), progressSignals);

    // Once selected, the row updates and emits progress even after scrollToTop moves it out of
    // view again.
    list.selectRow(80);
    list.scrollToTop();
    QTRY_COMPARE(row.object.shownText(), QStringLiteral("Immediately broadcast 50%"));
    QVERIFY(row.progress.size() > progressSignals);

    // Without the selection, the scrolled-away row stays at 50% even though the clock stands at
    // 60%.
    list.clearSelection();
    Clock::setCurrentDateTime(day(0, "10:06:00"));
    QTest::qWait(200);
    QCOMPARE(row.object.shownText(), QStringLiteral("Immediately broadcast 50%"));
    // Scrolled back into view, it shows 360 / 600 = 60%.
    list.scrollTo(list.model()->index(80, 0));
    QTRY_COMPARE(row.object.shownText(), QStringLiteral("Immediately broadcast 60%"));

    // Scrolled away again, it still ends on time.
    list.scrollToTop();
    // One second past the end, the row finishes while it is out of view and unselected.
    Clock::setCurrentDateTime(day(0, "10:10:01"));
    QTRY_COMPARE(row.object.shownText(), QStringLiteral("Finished"));
    QCOMPARE(row.stopped.size(), 1);
    QVERIFY(!row.object.isCheckingStatus());
}

// Generates the test program's main for this test class.
KELV_TEST_MAIN(TestSendungsTabellenObjekt)
#include "tst_sendungstabellenobjekt.moc"
