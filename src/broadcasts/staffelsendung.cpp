/*
 * A tabbed window where the user sets up a broadcast request: immediate, staggered (start,
 * duration, weekdays, daily window), continuous or copy. It can also publish a broadcast for the
 * mobile app under a random code. Each start button checks its tab, builds the request as JSON
 * through SendeDaten, emits signalSendung with the request type and closes. The mobile tab runs an
 * asynchronous chain: a local and a server check of the code, then enciphering the project with
 * the publishing key, then the upload, each step through a SendungAnServer remembered in server.
 * The busy and closeWhenIdle flags tie closing to that chain, and a one-second timer keeps the
 * staggered "now" start and its end current.
 */
#include "staffelsendung.h"
#include "ui_staffelsendung.h"

#include "app/bytecipher.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/screenplacement.h"
#include "app/themes.h"
#include "broadcasts/broadcastfile.h"
#include "broadcasts/sendedaten.h"
#include "broadcasts/sendunganserver.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QIcon>
#include <QJsonDocument>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// Codes alternate one letter from each set, then end in digits.
const QString consonants = QStringLiteral("BCDFGHKLMNPRSTVWZ");
const QString vowels = QStringLiteral("AEIOU");
// The ground of every page, as the form's style sheet sets it.
const QColor pageColour(244, 242, 236);

} // namespace

StaffelSendung::StaffelSendung(QWidget* parent)
    : QTabWidget(parent)
    , ui(new Ui::StaffelSendung)
    , clockTimer(new QTimer(this))
{
    ui->setupUi(this);
    // The window deletes itself once closed, which is why closeEvent holds off while a request is
    // waiting.
    setAttribute(Qt::WA_DeleteOnClose);
    // The pages keep their light ground under every theme; the icon takes the text colour on it.
    ui->pushButton_refreshBroadcastKey->setIcon(
        Themes::tintedIcon(QIcon(QStringLiteral(":/refresh.png")), Themes::textColourOn(pageColour)));
    // The connections come first, so the values set below already drive the staggered end
    // calculation.
    connectForm();

    const QDateTime now = Clock::currentDateTime();
    // The later start defaults to one hour ahead and stays disabled until "later" is chosen in
    // startOptionClicked.
    ui->dateTimeEdit_Staffel_2->setDateTime(now.addSecs(3600));
    ui->dateTimeEdit_Staffel_2->setEnabled(false);
    ui->dateTimeEdit_Staffel->setDateTime(now);
    // Every second the displayed "now" start takes the clock's time and the end is recomputed from
    // it.
    connect(clockTimer, &QTimer::timeout, this, [this] {
        ui->dateTimeEdit_Staffel->setDateTime(Clock::currentDateTime());
        calculateDateTimeFromDurationStaffel();
    });
    clockTimer->start(1000);
    calculateDateTimeFromDurationStaffel();
    enable_disable_calendar_timeEdit();

    // All names share one stamp to the minute. The first three also carry the current camera
    // client's surname and first name, for example "Sofort-Sendung_<stamp>_<surname>_<first
    // name>". The copy name has no client part.
    const QString stamp = now.toString(QStringLiteral("dd_MM_yyyy_hh_mm"));
    const QString client =
        QLatin1Char('_') + KlientAktuellCamera.nachname + QLatin1Char('_') + KlientAktuellCamera.vorname;
    ui->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Sofort-Sendung_") + stamp + client);
    ui->lineEdit_nameSendungStaffel->setText(QStringLiteral("Staffel-Sendung_") + stamp + client);
    ui->lineEdit_nameDauersendung->setText(QStringLiteral("Dauer-Sendung_") + stamp + client);
    ui->lineEdit_nameCopy->setText(QStringLiteral("Kopie_") + stamp);
    ui->dateTimeEdit->setDateTime(now);
    ui->spinBox_days_Staffel->setFocus();
    // The mobile tab gets its first code right away.
    set_UI_mobilBroadcast();
    // Left to the window manager, the window may open partly below the screen's edge.
    ScreenPlacement::placeWithin(this);
}

StaffelSendung::~StaffelSendung()
{
    delete ui;
}

void StaffelSendung::connectForm()
{
    using S = StaffelSendung;
    connect(ui->pushButton_sendStaffelSendung, &QPushButton::clicked, this, &S::on_pushButton_sendStaffelSendung_clicked);
    connect(ui->pushButton_cancelStaffelSendung, &QPushButton::clicked, this,
            &S::on_pushButton_cancelStaffelSendung_clicked);
    connect(ui->pushButton_startDauerSendung, &QPushButton::clicked, this, &S::on_pushButton_startDauerSendung_clicked);
    connect(ui->pushButton_sendSofortSenden, &QPushButton::clicked, this, &S::on_pushButton_sendSofortSenden_clicked);
    connect(ui->pushButton_cancelSofortSenden, &QPushButton::clicked, this, &S::on_pushButton_cancelSofortSenden_clicked);
    connect(ui->pushButton_contBroadcast, &QPushButton::clicked, this, &S::on_pushButton_contBroadcast_clicked);
    connect(ui->pushButton_cancelCopyRemedies, &QPushButton::clicked, this, &S::on_pushButton_cancelCopyRemedies_clicked);
    connect(ui->pushButton_start_copyRemedies, &QPushButton::clicked, this, &S::on_pushButton_start_copyRemedies_clicked);
    connect(ui->pushButton_refreshBroadcastKey, &QPushButton::clicked, this,
            &S::on_pushButton_refreshBroadcastKey_clicked);
    connect(ui->pushButton_cancel, &QPushButton::clicked, this, &S::on_pushButton_cancel_clicked);
    connect(ui->pushButton_uploadToServer, &QPushButton::clicked, this, &S::on_pushButton_uploadToServer_clicked);
    connect(ui->pushButton_helpSendToMobile, &QPushButton::clicked, this, &S::on_pushButton_helpSendToMobile_clicked);

    // The staggered end follows its inputs and the running clock.
    for (QSpinBox* box : {ui->spinBox_years_Staffel, ui->spinBox_days_Staffel, ui->spinBox_hours_Staffel,
                          ui->spinBox_minutes_Staffel})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &S::calculateDateTimeFromDurationStaffel);
    // A change of the displayed "now" start, including each timer tick, recomputes the end.
    connect(ui->dateTimeEdit_Staffel, &QDateTimeEdit::dateTimeChanged, this, &S::calculateDateTimeFromDurationStaffel);
    // An edited later start moves the end at once, so a start pressed within the same
    // second never takes the end of the start shown before.
    connect(ui->dateTimeEdit_Staffel_2, &QDateTimeEdit::dateTimeChanged, this,
            &S::calculateDateTimeFromDurationStaffel);

    // Paired options: a click on one toggles its partner, so exactly one stays checked.
    auto pair = [](QCheckBox* a, QCheckBox* b) {
        // clicked fires only on a user's click, not on setChecked, so the partner's toggle does
        // not echo back. A pair that starts opposite stays opposite.
        QObject::connect(a, &QCheckBox::clicked, b, [b] { b->setChecked(!b->isChecked()); });
        QObject::connect(b, &QCheckBox::clicked, a, [a] { a->setChecked(!a->isChecked()); });
    };
    pair(ui->checkBox_now_Staffel, ui->checkBox_later_Staffel);
    // Slots run in connection order, so startOptionClicked runs after the partner box has already
    // been toggled and sees both new states.
    connect(ui->checkBox_now_Staffel, &QCheckBox::clicked, this, &S::startOptionClicked);
    connect(ui->checkBox_later_Staffel, &QCheckBox::clicked, this, &S::startOptionClicked);
    pair(ui->checkBox_24Stunden_Staffel, ui->checkBox_taeglicherZeitraum_Staffel);
    pair(ui->checkBox_now, ui->checkBox_later);
    // As above, the edit is enabled after the partner box has flipped.
    connect(ui->checkBox_now, &QCheckBox::clicked, this, &S::enable_disable_calendar_timeEdit);
    connect(ui->checkBox_later, &QCheckBox::clicked, this, &S::enable_disable_calendar_timeEdit);

    connect(ui->checkBox_daylyBroadcast_Staffel, &QCheckBox::clicked, this, &S::dailyClicked);
    connect(ui->checkBox_selectedDays_Staffel, &QCheckBox::clicked, this, &S::selectedDaysClicked);
    for (QCheckBox* day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                           ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                           ui->checkBox_So_Staffel})
        connect(day, &QCheckBox::clicked, this, &S::weekdayClicked);
}

void StaffelSendung::setProjekt(const QJsonObject& projekt)
{
    // The project is kept so that, on upload, the upload request can be put into its "sendeDaten"
    // before enciphering.
    projektObjekt = projekt;
}

void StaffelSendung::message(const QString& text)
{
    // The message box has no parent and no icon.
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text);
}

// --- timing of the staggered tab

void StaffelSendung::startOptionClicked()
{
    // The end is recomputed from the newly chosen start, and then only the editor that belongs to
    // that start is enabled.
    calculateDateTimeFromDurationStaffel();
    const bool now = ui->checkBox_now_Staffel->isChecked();
    ui->dateTimeEdit_Staffel->setEnabled(now);
    ui->dateTimeEdit_Staffel_2->setEnabled(!now);
}

void StaffelSendung::calculateDateTimeFromDurationStaffel()
{
    // If neither box is checked, the start stays invalid and so does the computed end.
    QDateTime start;
    if (ui->checkBox_now_Staffel->isChecked())
        start = Clock::currentDateTime();
    else if (ui->checkBox_later_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel_2->dateTime();
    // Years and days follow the calendar, and hours and minutes are added as seconds in 64 bits.
    // For example, 0 years, 2 days, 3 h and 30 min give the start plus 2 calendar days plus 12600
    // s.
    const QDateTime end = start.addYears(ui->spinBox_years_Staffel->value())
                              .addDays(ui->spinBox_days_Staffel->value())
                              .addSecs(qint64(ui->spinBox_hours_Staffel->value()) * 3600
                                       + qint64(ui->spinBox_minutes_Staffel->value()) * 60);
    ui->dateTimeEdit_end_Staffel->setDateTime(end);
}

void StaffelSendung::enable_disable_calendar_timeEdit()
{
    ui->dateTimeEdit->setEnabled(ui->checkBox_later->isChecked());
}

int StaffelSendung::countCheckedDays() const
{
    // Used by weekdayClicked to notice when the last selected day has been unchecked.
    int count = 0;
    for (const QCheckBox* day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                                 ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                                 ui->checkBox_So_Staffel})
        count += day->isChecked() ? 1 : 0;
    return count;
}

void StaffelSendung::setAllWeekdays(bool checked)
{
    for (QCheckBox* day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                           ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                           ui->checkBox_So_Staffel})
        day->setChecked(checked);
}

void StaffelSendung::dailyClicked()
{
    // Checking "daily" clears every weekday and "selected days".
    if (ui->checkBox_daylyBroadcast_Staffel->isChecked()) {
        setAllWeekdays(false);
        ui->checkBox_selectedDays_Staffel->setChecked(false);
    } else {
        // Unchecking "daily" flips "selected days" instead of setting it, and then checks all
        // seven weekdays.
        ui->checkBox_selectedDays_Staffel->setChecked(!ui->checkBox_selectedDays_Staffel->isChecked());
        setAllWeekdays(true);
    }
}

void StaffelSendung::selectedDaysClicked()
{
    // This mirrors dailyClicked: choosing selected days checks all weekdays and clears "daily".
    if (ui->checkBox_selectedDays_Staffel->isChecked()) {
        setAllWeekdays(true);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(false);
    } else {
        ui->checkBox_daylyBroadcast_Staffel->setChecked(!ui->checkBox_daylyBroadcast_Staffel->isChecked());
        setAllWeekdays(false);
    }
}

void StaffelSendung::weekdayClicked(bool checked)
{
    // Checking a day while "selected days" is off switches the mode to selected days.
    if (!ui->checkBox_selectedDays_Staffel->isChecked() && checked) {
        ui->checkBox_selectedDays_Staffel->setChecked(true);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(false);
    }
    // Unchecking the last day in selected-days mode falls back to daily. For example, with only Mo
    // checked, unchecking Mo gives a count of 0, so "daily" is checked.
    if (ui->checkBox_selectedDays_Staffel->isChecked() && countCheckedDays() == 0) {
        ui->checkBox_selectedDays_Staffel->setChecked(false);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(true);
    }
}

// --- the requests

QJsonObject StaffelSendung::createSofortSendung()
{
    const QDateTime now = Clock::currentDateTime();
    QDateTime start;
    // "now" is tested last, so it wins if both boxes are checked. The start is then five seconds
    // ahead. With neither box checked, the start stays invalid.
    if (ui->checkBox_later->isChecked())
        start = ui->dateTimeEdit->dateTime();
    if (ui->checkBox_now->isChecked())
        start = now.addSecs(5);
    // The duration is in seconds. For example, 1 day, 2 h and 30 min give 86400 + 7200 + 1800 =
    // 95400.
    const qint64 duration = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
        + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
        + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    return SendeDaten::sofortSendung(ui->lineEdit_nameBroadcastDirekt->text(), start, duration,
                                     ui->checkBox_now->isChecked(), ui->checkBox_later->isChecked(),
                                     ui->spinBox_intensitaetDirectSend->value(), now)
        .toJson();
}

QJsonObject StaffelSendung::createStaffelSendung()
{
    const QDateTime now = Clock::currentDateTime();
    SendeDaten::StaffelWerte werte;
    werte.daily = ui->checkBox_daylyBroadcast_Staffel->isChecked();
    werte.selectedDays = ui->checkBox_selectedDays_Staffel->isChecked();
    // The boxes are listed Monday to Sunday, so weekdays[0] is Monday and weekdays[6] is Sunday.
    const QCheckBox* days[7] = {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                                ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                                ui->checkBox_So_Staffel};
    for (int i = 0; i < 7; ++i)
        werte.weekdays[i] = days[i]->isChecked();
    werte.allDay = ui->checkBox_24Stunden_Staffel->isChecked();
    werte.dailyPeriod = ui->checkBox_taeglicherZeitraum_Staffel->isChecked();
    werte.periodFrom = ui->timeEdit_taeglicheDauer_von_Staffel->time();
    werte.periodTo = ui->timeEdit_taeglicheDauer_bis_Staffel->time();
    QDateTime start;
    // A "now" start takes the displayed time, which the timer refreshes each second, not a fresh
    // clock reading.
    if (ui->checkBox_now_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel->dateTime();
    else if (ui->checkBox_later_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel_2->dateTime();
    // The end is taken as displayed, as calculateDateTimeFromDurationStaffel last computed it.
    return SendeDaten::staffelSendung(ui->lineEdit_nameSendungStaffel->text(), werte, start,
                                      ui->dateTimeEdit_end_Staffel->dateTime(),
                                      ui->spinBox_intenitaetStaffel->value(), now)
        .toJson();
}

QJsonObject StaffelSendung::createDauerSendung()
{
    return SendeDaten::dauerSendung(ui->lineEdit_nameDauersendung->text(),
                                    ui->spinBox_intensitaetDirectSend_2->value(), Clock::currentDateTime())
        .toJson();
}

QJsonObject StaffelSendung::createKopieSendung()
{
    return SendeDaten::kopieSendung(ui->lineEdit_nameCopy->text(), ui->spinBox_copySeconds->value(),
                                    Clock::currentDateTime())
        .toJson();
}

QJsonObject StaffelSendung::createUploadSendung()
{
    // The upload request carries the displayed code and the note text from the mobile tab.
    return SendeDaten::uploadSendung(ui->label_showCode->text(), ui->plainTextEdit->toPlainText(),
                                     Clock::currentDateTime())
        .toJson();
}

// --- the start buttons

void StaffelSendung::on_pushButton_sendSofortSenden_clicked()
{
    const qint64 duration = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
        + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
        + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    // A duration of 0 days, 0 h and 0 min is refused before anything is built.
    if (duration == 0) {
        message(tr("Duration of broadcast is zero."));
        return;
    }
    if (ui->checkBox_later->isChecked()) {
        const QDateTime start = ui->dateTimeEdit->dateTime();
        // A later start already past is refused and the editor is reset to now. A start exactly
        // now (0 seconds ahead) passes.
        const qint64 ahead = Clock::currentDateTime().secsTo(start);
        qDebug() << "staffelStartDirekt: " << start << ahead;
        if (ahead < 0) {
            message(tr("Start is in the past."));
            ui->dateTimeEdit->setDateTime(Clock::currentDateTime());
            return;
        }
    }
    const QString name = ui->lineEdit_nameBroadcastDirekt->text();
    if (name.isEmpty()) {
        message(tr("Please give a name."));
        return;
    }
    // The request is built only after every check has passed.
    const QJsonObject daten = createSofortSendung();
    emit signalSendung(daten, name, SendeDaten::TypSofort);
    close();
}

void StaffelSendung::on_pushButton_sendStaffelSendung_clicked()
{
    // The request is built before the checks from the same widget values, and it is dropped if a
    // check fails.
    const QJsonObject daten = createStaffelSendung();
    const QString name = ui->lineEdit_nameSendungStaffel->text();
    if (name.isEmpty()) {
        message(tr("Please give a name."));
        return;
    }
    const QDateTime now = Clock::currentDateTime();
    QDateTime start;
    if (ui->checkBox_now_Staffel->isChecked()) {
        start = ui->dateTimeEdit_Staffel->dateTime();
    } else if (ui->checkBox_later_Staffel->isChecked()) {
        start = ui->dateTimeEdit_Staffel_2->dateTime();
        // A later start must be at least 10 seconds ahead: 9 seconds is refused and 10 passes.
        if (now.secsTo(start) <= 9) {
            message(tr("Start is in the past."));
            return;
        }
    }
    const QDateTime end = ui->dateTimeEdit_end_Staffel->dateTime();
    // A start equal to the end, for example a duration of all zeros, is refused.
    if (start.secsTo(end) == 0) {
        message(tr("Time is zero. "));
        return;
    }
    // The end must lie at least 60 seconds after the current time.
    if (now.secsTo(end) <= 59) {
        message(tr("Time is too short. Should be >60s. "));
        return;
    }
    if (ui->checkBox_taeglicherZeitraum_Staffel->isChecked()) {
        // QTime::secsTo stays within one day, so a period cannot cross midnight. 22:00 to 02:00
        // gives a negative span and is refused.
        const int period =
            ui->timeEdit_taeglicheDauer_von_Staffel->time().secsTo(ui->timeEdit_taeglicheDauer_bis_Staffel->time());
        if (period < 0) {
            message(tr("Daily durations end is before start."));
            return;
        }
        if (period == 0) {
            message(tr("Daily duration is zero."));
            return;
        }
    }
    emit signalSendung(daten, name, SendeDaten::TypStaffel);
    qDebug() << "emit signalStaffelSendung(staffelDaten, staffelName);";
    close();
}

void StaffelSendung::on_pushButton_startDauerSendung_clicked()
{
    const QJsonObject daten = createDauerSendung();
    const QString name = ui->lineEdit_nameDauersendung->text();
    if (name.isEmpty()) {
        message(tr("Please give a name."));
        return;
    }
    emit signalSendung(daten, name, SendeDaten::TypDauer);
    close();
}

void StaffelSendung::on_pushButton_start_copyRemedies_clicked()
{
    const QJsonObject daten = createKopieSendung();
    const QString name = ui->lineEdit_nameCopy->text();
    if (name.isEmpty()) {
        message(tr("Please give a name."));
        return;
    }
    emit signalSendung(daten, name, SendeDaten::TypKopie);
    close();
}

void StaffelSendung::on_pushButton_cancelSofortSenden_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancelStaffelSendung_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_contBroadcast_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancelCopyRemedies_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancel_clicked()
{
    close();
}

void StaffelSendung::closeEvent(QCloseEvent* event)
{
    // The window goes only once the request's wait has ended; deleting it inside that
    // wait would pull it from under the code that waits.
    if (busy) {
        // The flag makes the request handlers close the window once the reply arrives. The cancel
        // asks the running request to stop, hiding gives immediate feedback, and ignoring the
        // event keeps the self-deleting widget alive meanwhile.
        closeWhenIdle = true;
        cancelRequest();
        hide();
        event->ignore();
        return;
    }
    QTabWidget::closeEvent(event);
}

// --- publishing for the mobile app

QString StaffelSendung::createBroadcastCode()
{
    // The system generator is used for code characters.
    QRandomGenerator* random = QRandomGenerator::system();
    auto pick = [random](const QString& from) {
        // Each draw is read as a signed 32-bit value and made non-negative, and its remainder by
        // the set's size picks the character. With 17 consonants, a draw of -20 gives index 3.
        return from.at(int(qAbs(qint64(qint32(random->generate()))) % from.size()));
    };
    QString code;
    // Four consonant-vowel pairs followed by two digits give a 10-character code.
    for (int i = 0; i < 4; ++i) {
        code += pick(consonants);
        code += pick(vowels);
    }
    for (int i = 0; i < 2; ++i)
        code += QString::number(1 + qAbs(qint64(qint32(random->generate()))) % 9);
    return code;
}

void StaffelSendung::set_UI_mobilBroadcast()
{
    QFont font(QStringLiteral("Arial"), 18);
    // A large font with wide letter spacing keeps the code easy to read off and type into the app.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    ui->label_showCode->setFont(font);
    ui->label_showCode->setText(createBroadcastCode());
    // The default note names the time of creation and the current camera client.
    ui->plainTextEdit->setPlainText(QStringLiteral("Sendung an Mobilgerät \n")
                                    + Clock::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                    + QStringLiteral("Uhr \n") + KlientAktuellCamera.nachname + QStringLiteral(", ")
                                    + KlientAktuellCamera.vorname);
}

void StaffelSendung::on_pushButton_refreshBroadcastKey_clicked()
{
    ui->label_showCode->setText(createBroadcastCode());
}

void StaffelSendung::on_pushButton_helpSendToMobile_clicked()
{
    message(tr("Here you can provide a broadcast for the free KElV mobil app.\n\n"
               "1. In the app, the user enter the code of the broadcast,\n"
               "2. Download it to the mobile device,\n"
               "3. Apply broadcast manually.\n\n"
               "The broadcast is scrambled with a key that this program shares with the app. "
               "This keeps it from being read in passing, but it is no end-to-end encryption: "
               "whoever has the app and the code can open it."));
}

bool StaffelSendung::storedLocally(const QString& name) const
{
    // A name that would lead outside its folder counts as taken: it could not be stored.
    const QString broadcast = BroadcastFile::pathForName(name);
    const QString clientCopy = BroadcastFile::clientCopyPath(name, KlientAktuellCamera);
    return broadcast.isEmpty() || clientCopy.isEmpty() || QFile::exists(broadcast) || QFile::exists(clientCopy);
}

void StaffelSendung::showBusy(const QString& state)
{
    // Setting busy and disabling upload and refresh keeps the code from changing or a second chain
    // starting while a request runs.
    busy = true;
    ui->label_uploadState->setText(state);
    ui->pushButton_uploadToServer->setEnabled(false);
    ui->pushButton_refreshBroadcastKey->setEnabled(false);
    if (!busyDialog) {
        // The dialog is created once and reused. A range of 0 to 0 shows an activity indicator,
        // and with auto reset and auto close off it stays until endBusy hides it. Its cancel
        // button reaches cancelRequest.
        busyDialog = new QProgressDialog(tr("Uploading..."), tr("Cancel"), 0, 0, this);
        busyDialog->setWindowModality(Qt::WindowModal);
        busyDialog->setMinimumDuration(0);
        busyDialog->setAutoReset(false);
        busyDialog->setAutoClose(false);
        connect(busyDialog, &QProgressDialog::canceled, this, &StaffelSendung::cancelRequest);
    }
    busyDialog->show();
}

void StaffelSendung::endBusy(const QString& state)
{
    // Clearing busy lets closeEvent close normally again.
    busy = false;
    ui->label_uploadState->setText(state);
    ui->pushButton_uploadToServer->setEnabled(true);
    ui->pushButton_refreshBroadcastKey->setEnabled(true);
    if (busyDialog)
        busyDialog->hide();
}

void StaffelSendung::cancelRequest()
{
    // Without a running request there is nothing to cancel.
    if (server)
        server->cancelDownload();
}

void StaffelSendung::on_pushButton_uploadToServer_clicked()
{
    // A click while a chain is running is ignored.
    if (busy)
        return;
    quint64 key = 0;
    // Only the key's state is used here; the key value itself is read again in cryptSendung.
    const SendungAnServer::KeyState keyState = SendungAnServer::publishingKeyState(&key);
    if (keyState == SendungAnServer::KeyState::Missing) {
        MessageBox::warning(this, tr("Upload failed"),
                            tr("No publishing key is set.\n\nEnter the key that this program shares with the mobile "
                               "app as \"publishingKey\" in the settings file. Nothing was uploaded."));
        return;
    }
    // The key itself is not shown: it is a secret shared with the mobile app.
    if (keyState == SendungAnServer::KeyState::NotANumber) {
        MessageBox::warning(this, tr("Upload failed"),
                            tr("The publishing key in the settings file is not valid: it must be a whole number from "
                               "0 to 18446744073709551615, or a hexadecimal number that starts with \"0x\".\n\nEnter "
                               "the key that this program shares with the mobile app as \"publishingKey\" in the "
                               "settings file. Nothing was uploaded."));
        return;
    }
    const QString code = ui->label_showCode->text();
    // The published broadcast is stored here under its code afterwards; a code that is
    // taken here would leave it published but not stored, so it is not sent.
    if (storedLocally(code)) {
        message(tr("A broadcast named %1 is already stored on this computer.\nPlease create another code.")
                    .arg(code));
        return;
    }
    showBusy(tr("Checking the broadcast code with the server..."));
    auto* check = new SendungAnServer(this);
    // server records the running request so that cancelRequest and the handlers can ask whether it
    // was cancelled.
    server = check;
    // A reply arrives in handleSignalNameIsUsed, and a failure arrives in handleNameCheckFailed.
    connect(check, &SendungAnServer::signal_checkedIfNameExists_done, this, &StaffelSendung::handleSignalNameIsUsed);
    connect(check, &SendungAnServer::signal_nameCheckFailed, this, &StaffelSendung::handleNameCheckFailed);
    check->checkIfNameExists(code);
    check->deleteLater();
}

void StaffelSendung::handleNameCheckFailed(const QString& error)
{
    // Whether the user cancelled is read before endBusy, and it chooses both the status text and
    // whether a warning appears.
    const bool canceled = server && server->canceled();
    endBusy(canceled ? tr("Cancelled. Nothing was uploaded.") : tr("The name check failed. Nothing was uploaded."));
    // A close requested during the wait wins over showing the failure.
    if (closeWhenIdle) {
        close();
        return;
    }
    // The reason says what the user can do; it is not repeated here.
    if (!canceled)
        MessageBox::warning(this, tr("Upload failed"),
                            tr("The server could not check the broadcast code:\n%1\n\nNothing was uploaded.").arg(error));
}

void StaffelSendung::handleSignalNameIsUsed(int number)
{
    // A close requested during the check ends the chain here, whatever the result.
    if (closeWhenIdle) {
        endBusy(QString());
        close();
        return;
    }
    // A count above zero means the server already knows the code, so nothing is sent.
    if (number > 0) {
        endBusy(tr("The code was used before. Nothing was uploaded."));
        message(tr("Sorry, the code of this broadcast was used in past.\n Please create another one."));
        return;
    }
    // The request and the code are kept in members because the upload ends later in
    // handleSignalUploadReactionServer.
    uploadSendung = createUploadSendung();
    uploadCode = ui->label_showCode->text();
    // The request goes under "sendeDaten", the key from which SendungsZeile::fromFile reads a
    // stored broadcast.
    projektObjekt.insert(QStringLiteral("sendeDaten"), uploadSendung);
    qDebug() << "before encryption ";
    const QByteArray enciphered = cryptSendung(projektObjekt);
    qDebug() << "after encryption ";
    // An empty result means the key could not be read, and nothing is sent.
    if (enciphered.isEmpty()) {
        endBusy(tr("Nothing was uploaded."));
        message(tr("The broadcast could not be enciphered. Nothing was uploaded."));
        return;
    }
    uploadSendungToServer(uploadCode, enciphered);
}

QByteArray StaffelSendung::cryptSendung(QJsonObject sendungsObjekt)
{
    quint64 key = 0;
    // Without a readable publishing key the result is empty, which the caller treats as failure.
    if (!SendungAnServer::publishingKey(&key))
        return QByteArray();
    ByteCipher cipher;
    cipher.setKey(key);
    // The indented JSON text of the whole project is what gets enciphered with the 64-bit key.
    return cipher.encipherBytes(QJsonDocument(sendungsObjekt).toJson(QJsonDocument::Indented));
}

void StaffelSendung::uploadSendungToServer(QString name, QByteArray sendungsArray)
{
    // This is the second step of the chain and follows the same pattern as the name check, with
    // its own SendungAnServer.
    showBusy(tr("Uploading the broadcast..."));
    auto* upload = new SendungAnServer(this);
    server = upload;
    connect(upload, &SendungAnServer::signal_uploadSendung_done, this,
            &StaffelSendung::handleSignalUploadReactionServer);
    connect(upload, &SendungAnServer::signal_uploadFailed, this, &StaffelSendung::handleUploadFailed);
    upload->uploadSendung(name, sendungsArray);
    upload->deleteLater();
}

void StaffelSendung::handleUploadFailed(const QString& error)
{
    const bool canceled = server && server->canceled();
    // A cancelled upload may already have reached the server, and the status text says so.
    endBusy(canceled ? tr("Cancelled. The server may still have received the broadcast.")
                     : tr("The upload failed."));
    if (closeWhenIdle) {
        close();
        return;
    }
    if (!canceled)
        MessageBox::warning(this, tr("Upload failed"), error);
}

void StaffelSendung::handleSignalUploadReactionServer(QString uploadReaction)
{
    qDebug() << "upload Server Reaktion: " << uploadReaction;
    // The upload counts as published only when the success text is present and none of the known
    // error markers is.
    const bool published = uploadReaction.contains(QLatin1String("New record created successfully"))
        && !uploadReaction.contains(QLatin1String("error-file-too-large"))
        && !uploadReaction.contains(QLatin1String("error-no-php-files"))
        && !uploadReaction.contains(QLatin1String("error-ip"))
        && !uploadReaction.contains(QLatin1String("error-name-used"));
    endBusy(published ? tr("Published under the code %1.").arg(uploadCode) : tr("The server refused the upload."));

    // The first matching error marker picks the message. Other refusals take the server's refusal
    // text when refusalText finds one.
    if (uploadReaction.contains(QLatin1String("error-file-too-large")))
        message(tr("File too large!"));
    else if (uploadReaction.contains(QLatin1String("error-no-php-files")))
        message(tr("Wrong file type!"));
    else if (uploadReaction.contains(QLatin1String("error-ip")))
        message(tr("File limit reached for today!"));
    else if (uploadReaction.contains(QLatin1String("error-name-used")))
        message(tr("Name is used in past!"));
    else if (published)
        message(tr("Upload successful"));
    else if (const QString refusal = SendungAnServer::refusalText(uploadReaction); !refusal.isEmpty())
        message(refusal);
    else
        message(tr("Unknown upload error."));

    // An unpublished broadcast ends the chain here, closing only if a close was requested during
    // the wait.
    if (!published) {
        if (closeWhenIdle)
            close();
        return;
    }
    // The published request is handed on with TypUpload under its code as name. Right after the
    // emit, the file is looked for under that code, and its absence brings a warning that it is
    // published but not listed here.
    emit signalSendung(uploadSendung, uploadCode, SendeDaten::TypUpload);
    if (!QFile::exists(BroadcastFile::pathForName(uploadCode)))
        MessageBox::warning(this, tr("Not stored here"),
                            tr("The broadcast was published under the code %1, but it could not be stored on this "
                               "computer.\n\nThe mobile app can fetch it with this code; it is not listed among your "
                               "broadcasts here.")
                                .arg(uploadCode));
    close();
}
