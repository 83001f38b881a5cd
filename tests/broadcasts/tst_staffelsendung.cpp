/*
 * Drives the broadcast dialog, its time chooser and the send button that opens the dialog, through
 * their widgets, with a fixed clock so that default names and times are known. Each test opens a
 * dialog, fills fields found by object name, presses a button and then checks the message boxes
 * shown or the request carried by the single emitted signal, read back through SendeDaten. Before
 * each test, init sets the clock and clears the message log. After each test, cleanup restores the
 * clock and destroys dialogs that are pending deletion, so no test sees another's windows.
 */
#include "testenvironment.h"

#include "app/clock.h"
#include "app/globals.h"
#include "broadcasts/sendedaten.h"
#include "broadcasts/staffelsendung.h"
#include "broadcasts/timechoosersend.h"
#include "composer/senden.h"
#include "ui_senden.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// The clock value every test starts from; its date and minute show up in the expected default
// names as 13_12_2025_16_46.
const QDateTime fixedNow(QDate(2025, 12, 13), QTime(16, 46, 0));

// Records what the dialog's signalSendung delivered: how many times it fired and the arguments of
// the last emission, so a test can assert that nothing or exactly one request went out.
struct Emitted
{
    int count = 0;
    QJsonObject daten;
    QString name;
    QString typ;
};

// Looks up a widget by object name and aborts the whole run with qFatal when it is missing, so a
// renamed widget fails loudly instead of crashing on a null pointer.
template<typename T>
T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Opens a fresh, shown dialog whose signal fills the given record. The dialog is the connection's
// context object, so the connection ends when the dialog is destroyed. The QPointer lets tests
// tell a deleted dialog from a merely hidden one.
QPointer<StaffelSendung> openDialog(Emitted* emitted)
{
    QPointer<StaffelSendung> dialog = new StaffelSendung;
    QObject::connect(dialog, &StaffelSendung::signalSendung, dialog,
                     [emitted](QJsonObject daten, QString name, QString typ) {
                         ++emitted->count;
                         emitted->daten = daten;
                         emitted->name = name;
                         emitted->typ = typ;
                     });
    dialog->show();
    return dialog;
}

// Clicks any button by name; checkboxes work too, since they are QAbstractButtons.
void click(QWidget* dialog, const char* name)
{
    child<QAbstractButton>(dialog, name)->click();
}

// Collects, in order, the texts of the message boxes recorded since the last
// MessageBox::clearShown().
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

// The weekday and day-mode boxes of the staggered tab as one text: D (daily), S (selected
// days), then Mo..Su as 1 or 0.
QString dayState(QWidget* dialog)
{
    // Index 0 holds the daily flag, index 1 the selected-days flag, index 2 a blank and indexes 3
    // to 9 Monday to Sunday. For example, only Friday checked under selected days gives "-S
    // 0000100".
    QString state;
    state += child<QCheckBox>(dialog, "checkBox_daylyBroadcast_Staffel")->isChecked() ? QLatin1Char('D')
                                                                                      : QLatin1Char('-');
    state += child<QCheckBox>(dialog, "checkBox_selectedDays_Staffel")->isChecked() ? QLatin1Char('S')
                                                                                    : QLatin1Char('-');
    state += QLatin1Char(' ');
    for (const char* day : {"checkBox_Mo_Staffel", "checkBox_Di_Staffel", "checkBox_Mi_Staffel", "checkBox_Do_Staffel",
                            "checkBox_Frei_Staffel", "checkBox_Sa_Staffel", "checkBox_So_Staffel"})
        state += child<QCheckBox>(dialog, day)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

} // namespace

// Each slot is a Qt Test function; the _data slots feed rows to the slot of the same name, and
// initTestCase, init and cleanup frame them.
class TestStaffelSendung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsAndNames();
    void sofortChecks_data();
    void sofortChecks();
    void sofortNowStartsFiveSecondsLater_data();
    void sofortNowStartsFiveSecondsLater();
    void staffelChecks_data();
    void staffelChecks();
    void staffelEndFollowsInputs_data();
    void staffelEndFollowsInputs();
    void startOptionsArePaired();
    void weekdayRules_data();
    void weekdayRules();
    void dauerAndKopie();
    void emptyNamesAreRefused_data();
    void emptyNamesAreRefused();
    void cancelButtonsEmitNothing_data();
    void cancelButtonsEmitNothing();
    void broadcastCodes();
    void helpSaysWhatTheCipherIs();
    void sendButtonOpensDialogWithProject();

    void timeChooserReportsMinutes_data();
    void timeChooserReportsMinutes();
    void timeChooserClosedWithoutOkEndsTheWait();
};

// Sets the current client's names once for the whole run; they end the default broadcast names as
// "_Anonym_Scan".
void TestStaffelSendung::initTestCase()
{
    KlientAktuellCamera.nachname = QStringLiteral("Anonym");
    KlientAktuellCamera.vorname = QStringLiteral("Scan");
}

void TestStaffelSendung::init()
{
    // Each test starts from the same instant and an empty message log, so shownTexts() only shows
    // what that test caused.
    Clock::setCurrentDateTime(fixedNow);
    MessageBox::clearShown();
}

void TestStaffelSendung::cleanup()
{
    Clock::reset();
    // reset() also brings back real pacing; the following tests run without waits.
    Clock::setPacing(0);
    // Delivers pending deferred deletions, so dialogs closed during the test are destroyed before
    // the next one opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestStaffelSendung::defaultsAndNames()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    QCOMPARE(dialog->currentIndex(), 0);
    // The dialog has five tabs and opens on the first one.
    QCOMPARE(dialog->count(), 5);
    // Each default name joins the tab's type, day_month_year_hour_minute of the clock and, except
    // for the copy, the client's surname and first name.
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_nameBroadcastDirekt")->text(),
             QStringLiteral("Sofort-Sendung_13_12_2025_16_46_Anonym_Scan"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_nameSendungStaffel")->text(),
             QStringLiteral("Staffel-Sendung_13_12_2025_16_46_Anonym_Scan"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_nameDauersendung")->text(),
             QStringLiteral("Dauer-Sendung_13_12_2025_16_46_Anonym_Scan"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_nameCopy")->text(), QStringLiteral("Kopie_13_12_2025_16_46"));
    // The later-start edit defaults to one hour ahead (17:46) and stays disabled while "now" is
    // chosen; the end defaults to seven days on.
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->dateTime(), fixedNow.addSecs(3600));
    QVERIFY(!child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->isEnabled());
    QVERIFY(!child<QDateTimeEdit>(dialog, "dateTimeEdit")->isEnabled());
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_end_Staffel")->dateTime(), fixedNow.addDays(7));

    // The default staggered broadcast (now, 7 days, every day, all day) starts at once.
    click(dialog, "pushButton_sendStaffelSendung");
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(emitted.count, 1);
    QCOMPARE(emitted.typ, QStringLiteral("Staffel-Sendung"));
    QCOMPARE(emitted.name, QStringLiteral("Staffel-Sendung_13_12_2025_16_46_Anonym_Scan"));
    const SendeDaten daten(emitted.daten);
    QCOMPARE(daten.startSendung(), fixedNow);
    QCOMPARE(daten.endeSendung(), fixedNow.addDays(7));
    // Daily mode with no single weekday set is how "every day" is encoded in the request.
    QVERIFY(daten.flag(SendeDaten::KeyDaily));
    for (int day = 1; day <= 7; ++day)
        QVERIFY(!daten.weekday(day));
    // After a successful send, the dialog is either gone already or at least hidden.
    QVERIFY(!dialog || !dialog->isVisible());
}

void TestStaffelSendung::sofortChecks_data()
{
    // One row per case: the duration split into days, hours and minutes, whether a later start is
    // chosen and how far it lies from the clock, and the message expected, empty when the send
    // must succeed.
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("later");
    QTest::addColumn<int>("startOffset"); // seconds from now, for a later start
    QTest::addColumn<QString>("message");

    QTest::newRow("zero duration") << 0 << 0 << 0 << false << 0 << QStringLiteral("Duration of broadcast is zero.");
    QTest::newRow("later in the past") << 0 << 0 << 20 << true << -60 << QStringLiteral("Start is in the past.");
    // Offsets -1 and 0 mark the boundary: a later start one second before the clock is refused,
    // one in the same second is accepted.
    QTest::newRow("later one second ago") << 0 << 0 << 20 << true << -1 << QStringLiteral("Start is in the past.");
    QTest::newRow("later in this second") << 0 << 0 << 20 << true << 0 << QString();
    // 1 day, 2 hours and 3 minutes give 86400 + 7200 + 180 = 93780 seconds, starting exactly one
    // day ahead.
    QTest::newRow("later tomorrow") << 1 << 2 << 3 << true << 86400 << QString();
    QTest::newRow("now") << 0 << 0 << 20 << false << 0 << QString();
}

void TestStaffelSendung::sofortChecks()
{
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(bool, later);
    QFETCH(int, startOffset);
    QFETCH(QString, message);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    child<QSpinBox>(dialog, "spinBox_sofortSendungTage")->setValue(days);
    child<QSpinBox>(dialog, "spinBox_sofortSendungStunden")->setValue(hours);
    child<QSpinBox>(dialog, "spinBox_sofortSendungMinuten")->setValue(minutes);
    child<QSpinBox>(dialog, "spinBox_intensitaetDirectSend")->setValue(75);
    QDateTimeEdit* startEdit = child<QDateTimeEdit>(dialog, "dateTimeEdit");
    if (later) {
        click(dialog, "checkBox_later");
        QVERIFY(startEdit->isEnabled());
        startEdit->setDateTime(fixedNow.addSecs(startOffset));
    }
    // The clock moves on while the user fills the tab.
    Clock::setCurrentDateTime(fixedNow);
    click(dialog, "pushButton_sendSofortSenden");

    // A refused send shows exactly one message, emits nothing and keeps the dialog open for
    // correction.
    if (!message.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(emitted.count, 0);
        QVERIFY(dialog && dialog->isVisible());
        // After a start in the past is refused, the start edit has been moved to the current clock
        // time; for an offset of -60, 16:45:00 becomes 16:46:00.
        if (message == QLatin1String("Start is in the past."))
            QCOMPARE(startEdit->dateTime(), fixedNow);
        dialog->close();
        return;
    }
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(emitted.count, 1);
    QCOMPARE(emitted.typ, QStringLiteral("Sofort-Sendung"));
    const SendeDaten daten(emitted.daten);
    // A "now" start lies five seconds after the clock, while a later start is taken exactly as
    // entered.
    const QDateTime start = later ? fixedNow.addSecs(startOffset) : fixedNow.addSecs(5);
    // The days are widened to qint64 before multiplying; for example, 0 days, 0 hours and 20
    // minutes give 1200 seconds.
    const qint64 duration = qint64(days) * 86400 + hours * 3600 + minutes * 60;
    QCOMPARE(daten.startSendung(), start);
    QCOMPARE(daten.endeSendung(), start.addSecs(duration));
    QCOMPARE(daten.durationSeconds(), duration);
    // Exactly one of the two start flags is set, following the checkbox.
    QCOMPARE(daten.flag(SendeDaten::KeyLater), later);
    QCOMPARE(daten.flag(SendeDaten::KeyNow), !later);
    // The intensity travels in the request as text, not as a number.
    QCOMPARE(emitted.daten.value(QStringLiteral("intensitaet")).toString(), QStringLiteral("75"));
}

void TestStaffelSendung::sofortNowStartsFiveSecondsLater_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    // The five-second lead also carries over midnight and the new year: 23:59:58 plus 5 seconds is
    // 00:00:03 on the first of January.
    QTest::newRow("10:00:00") << QDateTime(QDate(2025, 3, 1), QTime(10, 0, 0))
                              << QDateTime(QDate(2025, 3, 1), QTime(10, 0, 5));
    QTest::newRow("before midnight") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))
                                     << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 3));
}

void TestStaffelSendung::sofortNowStartsFiveSecondsLater()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    Clock::setCurrentDateTime(now);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    click(dialog, "pushButton_sendSofortSenden");
    QCOMPARE(emitted.count, 1);
    const SendeDaten daten(emitted.daten);
    QCOMPARE(daten.startSendung(), start);
    // Without any edit, the immediate tab's default duration is 1200 seconds, that is, 20 minutes.
    QCOMPARE(daten.endeSendung(), start.addSecs(1200));
    QCOMPARE(daten.durationSeconds(), qint64(1200));
}

void TestStaffelSendung::staffelChecks_data()
{
    // Rows for the staggered tab, where -1 in laterOffset stands for a start of now; from and to
    // are the daily time window, used only when the daily period is checked.
    QTest::addColumn<int>("laterOffset"); // -1: start now
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("message");

    const QTime eight(8, 0);
    // A later start must lie at least ten seconds ahead: nine seconds are refused as past, ten are
    // accepted.
    QTest::newRow("later 9 s ahead") << 9 << 7 << 0 << false << eight << eight << QStringLiteral("Start is in the past.");
    QTest::newRow("later 10 s ahead") << 10 << 7 << 0 << false << eight << eight << QString();
    QTest::newRow("later in the past") << -3600 << 7 << 0 << false << eight << eight
                                       << QStringLiteral("Start is in the past.");
    // Several staggered messages end in a blank, and the comparison expects it.
    QTest::newRow("zero time") << -1 << 0 << 0 << false << eight << eight << QStringLiteral("Time is zero. ");
    // A span of exactly one minute is refused once the clock has moved on past the start; two
    // minutes pass.
    QTest::newRow("one minute, a second later") << -1 << 0 << 1 << false << eight << eight
                                                << QStringLiteral("Time is too short. Should be >60s. ");
    QTest::newRow("two minutes") << -1 << 0 << 2 << false << eight << eight << QString();
    // With a daily period, equal times are refused as zero and an end before the start is refused;
    // with 24 hours kept, the same reversed times are accepted and passed along unchanged.
    QTest::newRow("daily period zero") << -1 << 7 << 0 << true << eight << eight
                                       << QStringLiteral("Daily duration is zero.");
    QTest::newRow("daily period reversed") << -1 << 7 << 0 << true << QTime(9, 0) << eight
                                           << QStringLiteral("Daily durations end is before start.");
    QTest::newRow("period ignored for 24 hours") << -1 << 7 << 0 << false << QTime(9, 0) << eight << QString();
    QTest::newRow("daily period") << -1 << 7 << 0 << true << eight << QTime(9, 30) << QString();
}

void TestStaffelSendung::staffelChecks()
{
    QFETCH(int, laterOffset);
    QFETCH(int, days);
    QFETCH(int, minutes);
    QFETCH(bool, period);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, message);

    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // Years and hours keep their defaults, so the span is just the days plus the minutes.
    child<QSpinBox>(dialog, "spinBox_days_Staffel")->setValue(days);
    child<QSpinBox>(dialog, "spinBox_minutes_Staffel")->setValue(minutes);
    if (laterOffset != -1) {
        click(dialog, "checkBox_later_Staffel");
        child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->setDateTime(fixedNow.addSecs(laterOffset));
    }
    if (period)
        click(dialog, "checkBox_taeglicherZeitraum_Staffel");
    // The user clicks a moment after the clock display's last tick.
    if (minutes == 1)
        Clock::advance(1000);
    // The daily-period and 24-hour boxes are paired, so checking the period unchecks 24 hours.
    QCOMPARE(child<QCheckBox>(dialog, "checkBox_24Stunden_Staffel")->isChecked(), !period);
    child<QTimeEdit>(dialog, "timeEdit_taeglicheDauer_von_Staffel")->setTime(from);
    child<QTimeEdit>(dialog, "timeEdit_taeglicheDauer_bis_Staffel")->setTime(to);
    click(dialog, "pushButton_sendStaffelSendung");

    if (!message.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(emitted.count, 0);
        QVERIFY(dialog && dialog->isVisible());
        // Unlike the immediate tab, a refused later start here is left exactly as entered.
        if (laterOffset != -1)
            QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->dateTime(), fixedNow.addSecs(laterOffset));
        dialog->close();
        return;
    }
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(emitted.count, 1);
    const SendeDaten daten(emitted.daten);
    const QDateTime start = laterOffset == -1 ? fixedNow : fixedNow.addSecs(laterOffset);
    QCOMPARE(daten.startSendung(), start);
    // The end is the start plus whole days plus the minutes; the "daily period" row ends at 16:46
    // on 20 December.
    QCOMPARE(daten.endeSendung(), start.addDays(days).addSecs(minutes * 60));
    QCOMPARE(daten.flag(SendeDaten::KeyZeitraum), period);
    QCOMPARE(daten.taeglicheZeitVon(), from);
    QCOMPARE(daten.taeglicheZeitBis(), to);
}

void TestStaffelSendung::staffelEndFollowsInputs_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("end");
    // Adding a year to 29 February 2024 lands on 28 February 2025, because QDate clamps to the
    // month's last day.
    QTest::newRow("leap day plus a year") << QDateTime(QDate(2024, 2, 29), QTime(9, 15)) << 1 << 0 << 0 << 0
                                          << QDateTime(QDate(2025, 2, 28), QTime(9, 15));
    QTest::newRow("hours over midnight") << QDateTime(QDate(2025, 12, 31), QTime(22, 0)) << 0 << 0 << 3 << 30
                                         << QDateTime(QDate(2026, 1, 1), QTime(1, 30));
    // 2025-01-31 12:00 plus 2 years is 2027-01-31, plus 1 day is 2027-02-01, plus 25 hours is
    // 2027-02-02 13:00, and plus 61 minutes is 14:01.
    QTest::newRow("all parts") << QDateTime(QDate(2025, 1, 31), QTime(12, 0)) << 2 << 1 << 25 << 61
                               << QDateTime(QDate(2027, 2, 2), QTime(14, 1));
}

void TestStaffelSendung::staffelEndFollowsInputs()
{
    QFETCH(QDateTime, now);
    QFETCH(int, years);
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QDateTime, end);
    Clock::setCurrentDateTime(now);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    child<QSpinBox>(dialog, "spinBox_years_Staffel")->setValue(years);
    child<QSpinBox>(dialog, "spinBox_days_Staffel")->setValue(days);
    child<QSpinBox>(dialog, "spinBox_hours_Staffel")->setValue(hours);
    child<QSpinBox>(dialog, "spinBox_minutes_Staffel")->setValue(minutes);
    // The end edit is recomputed from the spin boxes as soon as they change, with no send needed.
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_end_Staffel")->dateTime(), end);
    dialog->close();
}

void TestStaffelSendung::startOptionsArePaired()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // Clicking the checked "Now" checks "Later" instead and enables its edit.
    click(dialog, "checkBox_now_Staffel");
    QVERIFY(!child<QCheckBox>(dialog, "checkBox_now_Staffel")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "checkBox_later_Staffel")->isChecked());
    QVERIFY(child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->isEnabled());
    QVERIFY(!child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel")->isEnabled());
    // Switching to later makes the end follow the later start's default of now plus one hour, so
    // the end is now plus one hour plus seven days.
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_end_Staffel")->dateTime(), fixedNow.addSecs(3600).addDays(7));
    // The end follows an edited later start without waiting for the clock's next tick.
    child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->setDateTime(fixedNow.addDays(2));
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit_end_Staffel")->dateTime(), fixedNow.addDays(9));
    // Clicking "now" again restores it and disables the later-start edit once more.
    click(dialog, "checkBox_now_Staffel");
    QVERIFY(child<QCheckBox>(dialog, "checkBox_now_Staffel")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBox_later_Staffel")->isChecked());
    QVERIFY(!child<QDateTimeEdit>(dialog, "dateTimeEdit_Staffel_2")->isEnabled());

    // The immediate tab's now/later pair toggles the same way: clicking either box selects the
    // other one.
    click(dialog, "checkBox_now");
    QVERIFY(child<QCheckBox>(dialog, "checkBox_later")->isChecked());
    QVERIFY(child<QDateTimeEdit>(dialog, "dateTimeEdit")->isEnabled());
    click(dialog, "checkBox_later");
    QVERIFY(child<QCheckBox>(dialog, "checkBox_now")->isChecked());
    QVERIFY(!child<QDateTimeEdit>(dialog, "dateTimeEdit")->isEnabled());

    // Unchecking 24 hours checks the daily period and enables its time edits.
    click(dialog, "checkBox_24Stunden_Staffel");
    QVERIFY(child<QCheckBox>(dialog, "checkBox_taeglicherZeitraum_Staffel")->isChecked());
    QVERIFY(child<QTimeEdit>(dialog, "timeEdit_taeglicheDauer_von_Staffel")->isEnabled());
    dialog->close();
}

void TestStaffelSendung::weekdayRules_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("state");
    // Each row lists boxes to click in order and the dayState text expected afterwards.
    const QString mo = QStringLiteral("checkBox_Mo_Staffel");
    const QString fr = QStringLiteral("checkBox_Frei_Staffel");
    const QString daily = QStringLiteral("checkBox_daylyBroadcast_Staffel");
    const QString selected = QStringLiteral("checkBox_selectedDays_Staffel");
    QTest::newRow("default") << QStringList() << QStringLiteral("D- 0000000");
    // Checking a single weekday leaves daily mode and turns on selected days.
    QTest::newRow("a weekday switches to selected days") << QStringList{fr} << QStringLiteral("-S 0000100");
    QTest::newRow("two weekdays") << QStringList{fr, mo} << QStringLiteral("-S 1000100");
    // Unchecking the last checked weekday falls back to daily mode with no day set.
    QTest::newRow("last weekday off returns to daily") << QStringList{fr, fr} << QStringLiteral("D- 0000000");
    QTest::newRow("selected days checks all") << QStringList{selected} << QStringLiteral("-S 1111111");
    QTest::newRow("selected days off") << QStringList{selected, selected} << QStringLiteral("D- 0000000");
    // Turning daily off selects all seven days; turning it on again clears them.
    QTest::newRow("daily off selects all days") << QStringList{daily} << QStringLiteral("-S 1111111");
    QTest::newRow("daily on clears days") << QStringList{fr, daily} << QStringLiteral("D- 0000000");
}

void TestStaffelSendung::weekdayRules()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, state);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    for (const QString& name : clicks)
        child<QCheckBox>(dialog, name.toLatin1().constData())->click();
    QCOMPARE(dayState(dialog), state);
    // The dialog's own day count must match the ones in the weekday part of the state text.
    QCOMPARE(dialog->countCheckedDays(), int(state.mid(3).count(QLatin1Char('1'))));
    // The request carries exactly what the boxes show.
    const SendeDaten daten(dialog->createStaffelSendung());
    QCOMPARE(daten.flag(SendeDaten::KeyDaily), state.at(0) == QLatin1Char('D'));
    QCOMPARE(daten.flag(SendeDaten::KeySelectedDays), state.at(1) == QLatin1Char('S'));
    // Day 1 is Monday, at index 3 of the state text, and day 7 is Sunday, at index 9.
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(daten.weekday(day), state.at(2 + day) == QLatin1Char('1'));
    dialog->close();
}

void TestStaffelSendung::dauerAndKopie()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // The continuous tab has its own intensity box; the request reports it as the number 40.
    child<QSpinBox>(dialog, "spinBox_intensitaetDirectSend_2")->setValue(40);
    click(dialog, "pushButton_startDauerSendung");
    QCOMPARE(emitted.count, 1);
    QCOMPARE(emitted.typ, QStringLiteral("Dauer-Sendung"));
    SendeDaten daten(emitted.daten);
    // A continuous broadcast starts now and is given a fixed end on 31 December 2900.
    QCOMPARE(daten.endeSendung(), QDateTime(QDate(2900, 12, 31), QTime(0, 0)));
    QCOMPARE(daten.startSendung(), fixedNow);
    QCOMPARE(daten.intensitaet(), 40);

    Emitted copy;
    // A second dialog is opened while the first may still exist; each has its own record.
    QPointer<StaffelSendung> second = openDialog(&copy);
    // A copy of zero seconds is accepted, with start and end both at now, unlike an immediate
    // broadcast of zero duration.
    child<QSpinBox>(second, "spinBox_copySeconds")->setValue(0);
    child<QSpinBox>(second, "spinBox_intensitaetDirectSend")->setValue(10);
    click(second, "pushButton_start_copyRemedies");
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(copy.count, 1);
    QCOMPARE(copy.typ, QStringLiteral("Kopie"));
    daten = SendeDaten(copy.daten);
    QCOMPARE(daten.startSendung(), fixedNow);
    QCOMPARE(daten.endeSendung(), fixedNow);
    QCOMPARE(daten.durationSeconds(), qint64(0));
    // The copy carries the intensity "100", whatever the immediate tab's spin box holds, here 10.
    QCOMPARE(copy.daten.value(QStringLiteral("intensitaet")).toString(), QStringLiteral("100"));
}

void TestStaffelSendung::emptyNamesAreRefused_data()
{
    // Each row pairs a tab's name field with its start button and the type string that tab emits.
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("startButton");
    QTest::addColumn<QString>("typ");
    QTest::newRow("immediate") << QStringLiteral("lineEdit_nameBroadcastDirekt")
                               << QStringLiteral("pushButton_sendSofortSenden") << QStringLiteral("Sofort-Sendung");
    QTest::newRow("staggered") << QStringLiteral("lineEdit_nameSendungStaffel")
                               << QStringLiteral("pushButton_sendStaffelSendung") << QStringLiteral("Staffel-Sendung");
    QTest::newRow("continuous") << QStringLiteral("lineEdit_nameDauersendung")
                                << QStringLiteral("pushButton_startDauerSendung") << QStringLiteral("Dauer-Sendung");
    QTest::newRow("copy") << QStringLiteral("lineEdit_nameCopy") << QStringLiteral("pushButton_start_copyRemedies")
                          << QStringLiteral("Kopie");
}

void TestStaffelSendung::emptyNamesAreRefused()
{
    QFETCH(QString, nameField);
    QFETCH(QString, startButton);
    QFETCH(QString, typ);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    QLineEdit* name = child<QLineEdit>(dialog, nameField.toLatin1().constData());
    name->clear();
    click(dialog, startButton.toLatin1().constData());
    // An empty name is refused with one message, nothing is emitted and the dialog stays open.
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Please give a name.")});
    QCOMPARE(emitted.count, 0);
    QVERIFY(dialog->isVisible());

    // A name of blanks is a name.
    MessageBox::clearShown();
    name->setText(QStringLiteral("   "));
    click(dialog, startButton.toLatin1().constData());
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(emitted.count, 1);
    // The name is neither trimmed nor refused; three blanks reach both the signal argument and the
    // request's nameSendung field.
    QCOMPARE(emitted.name, QStringLiteral("   "));
    QCOMPARE(emitted.typ, typ);
    QCOMPARE(emitted.daten.value(QStringLiteral("nameSendung")).toString(), QStringLiteral("   "));
}

void TestStaffelSendung::cancelButtonsEmitNothing_data()
{
    QTest::addColumn<QString>("button");
    // Every tab's cancel button, plus the general one, gets a row named after the button.
    for (const char* name : {"pushButton_cancelSofortSenden", "pushButton_cancelStaffelSendung",
                             "pushButton_contBroadcast", "pushButton_cancelCopyRemedies", "pushButton_cancel"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestStaffelSendung::cancelButtonsEmitNothing()
{
    QFETCH(QString, button);
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    click(dialog, button.toLatin1().constData());
    QCOMPARE(emitted.count, 0);
    QVERIFY(shownTexts().isEmpty());
    // Each cancel closes the dialog and schedules its deletion; once the deferred deletion runs,
    // the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void TestStaffelSendung::broadcastCodes()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    // A code is four consonant–vowel pairs followed by two digits from 1 to 9, ten characters in
    // all, with nothing before or after.
    const QRegularExpression pattern(QStringLiteral("\\A([BCDFGHKLMNPRSTVWZ][AEIOU]){4}[1-9]{2}\\z"));
    QSet<QString> codes;
    QSet<QChar> consonantsSeen;
    QSet<QChar> digitsSeen;
    for (int i = 0; i < 2000; ++i) {
        const QString code = dialog->createBroadcastCode();
        QVERIFY2(pattern.match(code).hasMatch(), qPrintable(code));
        codes.insert(code);
        consonantsSeen.insert(code.at(0));
        digitsSeen.insert(code.at(9));
    }
    // Among 2000 codes, fewer than ten repeats are tolerated.
    QVERIFY(codes.size() > 1990);
    // Over the run, the first letter takes all 17 consonants of the pattern and the last character
    // all nine digits.
    QCOMPARE(consonantsSeen.size(), 17);
    QCOMPARE(digitsSeen.size(), 9);
    QLabel* shown = child<QLabel>(dialog, "label_showCode");
    QVERIFY(pattern.match(shown->text()).hasMatch());
    const QString before = shown->text();
    click(dialog, "pushButton_refreshBroadcastKey");
    QVERIFY(pattern.match(shown->text()).hasMatch());
    // Refreshing shows a new code; the second test allows for the rare case where the random code
    // repeats.
    QVERIFY(shown->text() != before || dialog->createBroadcastCode() != before);
    dialog->close();
}

void TestStaffelSendung::helpSaysWhatTheCipherIs()
{
    Emitted emitted;
    QPointer<StaffelSendung> dialog = openDialog(&emitted);
    click(dialog, "pushButton_helpSendToMobile");
    QCOMPARE(shownTexts().size(), 1);
    const QString help = shownTexts().first();
    // The help text has to say that there is no end-to-end encryption and must not claim the
    // opposite.
    QVERIFY(!help.contains(QLatin1String("end-to-end-crypted")));
    QVERIFY(help.contains(QLatin1String("no end-to-end encryption")));
    QVERIFY(help.contains(QLatin1String("key")));
    dialog->close();
}

void TestStaffelSendung::sendButtonOpensDialogWithProject()
{
    // Finds the visible broadcast dialogs among top-level widgets, since the send button does not
    // hand them back.
    auto openDialogs = [] {
        QList<StaffelSendung*> dialogs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<StaffelSendung*>(widget); dialog && dialog->isVisible())
                dialogs << dialog;
        }
        return dialogs;
    };
    Senden senden;
    senden.ui->pushButtonSend->click();
    // With empty tables, the send button only shows a message and opens no dialog.
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Nothing to broadcast!\n\nPlease fill the tables with content.")});
    QVERIFY(openDialogs().isEmpty());

    // One target row is enough to broadcast; each press opens a dialog of its own.
    senden.addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, QPixmap(), QStringLiteral("Anna"), QString());
    senden.ui->pushButtonSend->click();
    senden.ui->pushButtonSend->click();
    const QList<StaffelSendung*> dialogs = openDialogs();
    QCOMPARE(dialogs.size(), 2);
    // Each dialog is application modal and has no parent, so it is a top-level window of its own.
    QCOMPARE(dialogs.first()->windowModality(), Qt::ApplicationModal);
    QVERIFY(dialogs.first()->parent() == nullptr);
    const QJsonObject project = dialogs.first()->projekt();
    // The dialog holds the composer's project exactly as saveProjectJson() gives it, without any
    // sendeDaten entry.
    QCOMPARE(project, senden.saveProjectJson());
    QVERIFY(!project.contains(QStringLiteral("sendeDaten")));
    for (StaffelSendung* dialog : dialogs)
        dialog->close();
}

void TestStaffelSendung::timeChooserReportsMinutes_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("expected");
    // The chooser reports hours times 60 plus minutes, so 2:30 gives 150.
    QTest::newRow("nothing") << 0 << 0 << 0;
    QTest::newRow("2:30") << 2 << 30 << 150;
    QTest::newRow("largest") << 23 << 59 << 1439;
    // Values past the spin boxes' ranges end up as 23:59, giving the same 1439 as the largest row.
    QTest::newRow("beyond the range") << 30 << 75 << 1439;
}

void TestStaffelSendung::timeChooserReportsMinutes()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, expected);
    TimeChooserSend chooser;
    // The chooser shows itself on construction.
    QVERIFY(chooser.isVisible());
    QSignalSpy chosen(&chooser, &TimeChooserSend::timeChoosen);
    QSignalSpy closedWithout(&chooser, &TimeChooserSend::signalClosedWithoutChoice);
    chooser.hoursSpin->setValue(hours);
    chooser.minutesSpin->setValue(minutes);
    chooser.okButton->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), expected);
    // OK emits the minutes once, stores them in chosenMinutes and hides the chooser without the
    // closed-without-choice signal.
    QCOMPARE(chooser.chosenMinutes, expected);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(closedWithout.count(), 0);
    // Shown again, OK reports the current values again.
    chooser.show();
    chooser.okButton->click();
    QCOMPARE(chosen.count(), 2);
}

void TestStaffelSendung::timeChooserClosedWithoutOkEndsTheWait()
{
    // Finds the visible chooser, sets one hour and then either presses OK or closes the window
    // without it.
    auto closeChooser = [](bool ok) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* chooser = qobject_cast<TimeChooserSend*>(widget); chooser && chooser->isVisible()) {
                chooser->hoursSpin->setValue(1);
                if (ok)
                    chooser->okButton->click();
                else
                    chooser->close();
            }
        }
    };
    // chooseMinutes() waits for the user, so the action is queued with a zero timer and runs
    // inside that wait.
    QTimer::singleShot(0, [&] { closeChooser(false); });
    // Closing without OK ends the wait with -1; OK after one hour gives 60.
    QCOMPARE(TimeChooserSend::chooseMinutes(), -1);
    QTimer::singleShot(0, [&] { closeChooser(true); });
    QCOMPARE(TimeChooserSend::chooseMinutes(), 60);
}

KELV_TEST_MAIN(TestStaffelSendung)
#include "tst_staffelsendung.moc"
