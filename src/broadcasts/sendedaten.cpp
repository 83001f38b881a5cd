/*
 * Wraps the stored request object. Builders fill a fresh QJsonObject for each kind with that
 * kind's own keys, and readers look keys up on demand, so a key a kind never writes reads as
 * empty, zero, false or an invalid date. Date-times pass through TextDate, and daily times through
 * the HH:mm:ss form, which also reads HH:mm. setAborted and setStatus change the held object, and
 * toJson hands it back for storing.
 */
#include "sendedaten.h"

#include "core/textdate.h"

namespace {

// Indexed Monday first, matching StaffelWerte::weekdays and Qt's day numbers 1 to 7 less one.
const QLatin1String weekdayKeys[7] = {SendeDaten::KeyMo, SendeDaten::KeyDi, SendeDaten::KeyMi, SendeDaten::KeyDo,
                                      SendeDaten::KeyFr, SendeDaten::KeySa, SendeDaten::KeySo};

} // namespace

SendeDaten::SendeDaten(const QJsonObject& object)
    : object(object)
{
}

QLatin1String SendeDaten::weekdayKey(int dayOfWeek)
{
    // Any other number gives an empty key, which weekday() treats as false.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QLatin1String();
    return weekdayKeys[dayOfWeek - 1];
}

SendeDaten SendeDaten::sofortSendung(const QString& name, const QDateTime& start, qint64 durationSeconds, bool now,
                                     bool later, int intensitaet, const QDateTime& created)
{
    QJsonObject o;
    o.insert(KeyStart, dateTimeToText(start));
    // The end is derived: a start at 10:00 with 5400 seconds ends at 11:30.
    o.insert(KeyEnde, dateTimeToText(start.addSecs(durationSeconds)));
    o.insert(KeyDuration, durationSeconds);
    o.insert(KeyName, name);
    o.insert(KeyTyp, TypSofort);
    o.insert(KeyNow, now);
    o.insert(KeyLater, later);
    o.insert(KeyErstellung, dateTimeToText(created));
    // The intensity is stored as text, while intensitaet() reads both text and numbers.
    o.insert(KeyIntensitaet, QString::number(intensitaet));
    return SendeDaten(o);
}

SendeDaten SendeDaten::staffelSendung(const QString& name, const StaffelWerte& werte, const QDateTime& start,
                                      const QDateTime& end, int intensitaet, const QDateTime& created)
{
    QJsonObject o;
    o.insert(KeyDaily, werte.daily);
    o.insert(KeySelectedDays, werte.selectedDays);
    for (int i = 0; i < 7; ++i)
        o.insert(weekdayKeys[i], werte.weekdays[i]);
    o.insert(Key24Stunden, werte.allDay);
    o.insert(KeyZeitraum, werte.dailyPeriod);
    o.insert(KeyZeitVon, timeToText(werte.periodFrom));
    o.insert(KeyZeitBis, timeToText(werte.periodTo));
    o.insert(KeyName, name);
    o.insert(KeyTyp, TypStaffel);
    o.insert(KeyErstellung, dateTimeToText(created));
    o.insert(KeyStart, dateTimeToText(start));
    o.insert(KeyIntensitaet, QString::number(intensitaet));
    o.insert(KeyEnde, dateTimeToText(end));
    return SendeDaten(o);
}

SendeDaten SendeDaten::dauerSendung(const QString& name, int intensitaet, const QDateTime& created)
{
    QJsonObject o;
    o.insert(KeyTyp, TypDauer);
    o.insert(KeyName, name);
    // A continuous broadcast has no duration; its end is the fixed far date and its start is the
    // creation time.
    o.insert(KeyEnde, dateTimeToText(dauerSendungEnde()));
    o.insert(KeyErstellung, dateTimeToText(created));
    o.insert(KeyIntensitaet, QString::number(intensitaet));
    o.insert(KeyStart, dateTimeToText(created));
    return SendeDaten(o);
}

SendeDaten SendeDaten::kopieSendung(const QString& name, qint64 seconds, const QDateTime& created)
{
    QJsonObject o;
    o.insert(KeyStart, dateTimeToText(created));
    o.insert(KeyEnde, dateTimeToText(created.addSecs(seconds)));
    o.insert(KeyDuration, seconds);
    o.insert(KeyTyp, TypKopie);
    o.insert(KeyName, name);
    o.insert(KeyErstellung, dateTimeToText(created));
    // A copy's intensity is written as 100, whatever the caller passes.
    o.insert(KeyIntensitaet, QStringLiteral("100"));
    return SendeDaten(o);
}

SendeDaten SendeDaten::uploadSendung(const QString& code, const QString& notiz, const QDateTime& created)
{
    QJsonObject o;
    o.insert(KeyTyp, TypUpload);
    // The upload's code is stored as its name; no start, end or intensity is written.
    o.insert(KeyName, code);
    o.insert(KeyErstellung, dateTimeToText(created));
    o.insert(KeyNotiz, notiz);
    return SendeDaten(o);
}

SendeDaten SendeDaten::sicherung()
{
    QJsonObject o;
    o.insert(KeyTyp, TypSicherung);
    // A backup carries only its kind and the saved status.
    o.insert(KeyStatus, StatusSaved);
    return SendeDaten(o);
}

QDateTime SendeDaten::dauerSendungEnde()
{
    return QDateTime(QDate(2900, 12, 31), QTime(0, 0));
}

QString SendeDaten::typ() const
{
    // Only a missing key yields Datei; a key holding something other than a string reads as an
    // empty string.
    if (!object.contains(KeyTyp))
        return TypDatei;
    return object.value(KeyTyp).toString();
}

QString SendeDaten::nameSendung() const
{
    return object.value(KeyName).toString();
}

QDateTime SendeDaten::zeitErstellungSendung() const
{
    return dateTime(KeyErstellung);
}

QDateTime SendeDaten::startSendung() const
{
    return dateTime(KeyStart);
}

QDateTime SendeDaten::endeSendung() const
{
    return dateTime(KeyEnde);
}

qint64 SendeDaten::durationSeconds() const
{
    // JSON numbers are doubles; the fraction is cut off, and a missing key gives 0.
    return qint64(object.value(KeyDuration).toDouble());
}

int SendeDaten::intensitaet() const
{
    const QJsonValue value = object.value(KeyIntensitaet);
    // Numbers are taken as they are; text such as " 80 " is trimmed to 80, and unreadable text
    // gives 0.
    if (value.isDouble())
        return value.toInt();
    return value.toString().trimmed().toInt();
}

QString SendeDaten::status() const
{
    return object.value(KeyStatus).toString();
}

bool SendeDaten::isAborted() const
{
    return status() == StatusAborted;
}

QString SendeDaten::notiz() const
{
    return object.value(KeyNotiz).toString();
}

bool SendeDaten::flag(QLatin1String key) const
{
    return object.value(key).toBool();
}

bool SendeDaten::weekday(int dayOfWeek) const
{
    const QLatin1String key = weekdayKey(dayOfWeek);
    // The empty key of an invalid day is caught before any lookup.
    return key.size() > 0 && flag(key);
}

QTime SendeDaten::taeglicheZeitVon() const
{
    return timeFromText(object.value(KeyZeitVon).toString());
}

QTime SendeDaten::taeglicheZeitBis() const
{
    return timeFromText(object.value(KeyZeitBis).toString());
}

void SendeDaten::setAborted(const QDateTime& when)
{
    setStatus(StatusAborted);
    // The end is overwritten with the stop time, so endeSendung() then reports the stop, not the
    // planned end.
    object.insert(KeyEnde, dateTimeToText(when));
}

void SendeDaten::setStatus(const QString& status)
{
    object.insert(KeyStatus, status);
}

QString SendeDaten::dateTimeToText(const QDateTime& dateTime)
{
    return TextDate::toText(dateTime);
}

QDateTime SendeDaten::dateTimeFromText(const QString& text)
{
    return TextDate::fromText(text);
}

QString SendeDaten::timeToText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QTime SendeDaten::timeFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    QTime time = QTime::fromString(trimmed, QStringLiteral("HH:mm:ss"));
    // Times stored without seconds, e.g. "08:30", are read by the second form; if neither form
    // matches, the QTime is invalid.
    if (!time.isValid())
        time = QTime::fromString(trimmed, QStringLiteral("HH:mm"));
    return time;
}

QDateTime SendeDaten::dateTime(QLatin1String key) const
{
    return dateTimeFromText(object.value(key).toString());
}
