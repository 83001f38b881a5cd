#pragma once

#include "core/latin1literal.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <QTime>

// The broadcast request: the JSON object stored under "sendeDaten" of a broadcast
// file. It says what kind of broadcast it is, its name, when it was made, when it
// starts and ends, its intensity and the settings of its kind. A broadcast is no
// process: the stored request and the clock alone decide what its row shows.
//
// Date-times are written in the text date form with English names ("Sat Dec 13 16:46:05
// 2025", see core/textdate.h); files written with German names or in ISO 8601 still load.
class SendeDaten
{
public:
    // --- kinds, compared exactly and case-sensitively
    static constexpr QLatin1String TypSofort = latin1Literal("Sofort-Sendung");
    static constexpr QLatin1String TypStaffel = latin1Literal("Staffel-Sendung");
    static constexpr QLatin1String TypDauer = latin1Literal("Dauer-Sendung");
    static constexpr QLatin1String TypKopie = latin1Literal("Kopie");
    static constexpr QLatin1String TypUpload = latin1Literal("Upload");
    static constexpr QLatin1String TypSicherung = latin1Literal("Sicherung");
    // What a reader takes a request without "typ" for (a project stored without a broadcast).
    static constexpr QLatin1String TypDatei = latin1Literal("Datei");

    // --- status values
    static constexpr QLatin1String StatusAborted = latin1Literal("Aborted");
    static constexpr QLatin1String StatusSaved = latin1Literal("Successful saved");

    // --- keys
    static constexpr QLatin1String KeyTyp = latin1Literal("typ");
    static constexpr QLatin1String KeyName = latin1Literal("nameSendung");
    static constexpr QLatin1String KeyErstellung = latin1Literal("zeitErstellungSendung");
    static constexpr QLatin1String KeyStart = latin1Literal("startSendung");
    static constexpr QLatin1String KeyEnde = latin1Literal("endeSendung");
    static constexpr QLatin1String KeyDuration = latin1Literal("durationSeconds");
    static constexpr QLatin1String KeyIntensitaet = latin1Literal("intensitaet");
    static constexpr QLatin1String KeyNow = latin1Literal("now");
    static constexpr QLatin1String KeyLater = latin1Literal("later");
    static constexpr QLatin1String KeyDaily = latin1Literal("checkBox_daylyBroadcast");
    static constexpr QLatin1String KeySelectedDays = latin1Literal("checkBox_selectedDays");
    static constexpr QLatin1String KeyMo = latin1Literal("checkBox_Mo");
    static constexpr QLatin1String KeyDi = latin1Literal("checkBox_Di");
    static constexpr QLatin1String KeyMi = latin1Literal("checkBox_Mi");
    static constexpr QLatin1String KeyDo = latin1Literal("checkBox_Do");
    static constexpr QLatin1String KeyFr = latin1Literal("checkBox_Fr");
    static constexpr QLatin1String KeySa = latin1Literal("checkBox_Sa");
    static constexpr QLatin1String KeySo = latin1Literal("checkBox_So");
    static constexpr QLatin1String Key24Stunden = latin1Literal("checkBox_24Stunden");
    static constexpr QLatin1String KeyZeitraum = latin1Literal("checkBox_taeglicherZeitraum");
    static constexpr QLatin1String KeyZeitVon = latin1Literal("taeglicheZeit_von");
    static constexpr QLatin1String KeyZeitBis = latin1Literal("taeglicheZeit_bis");
    static constexpr QLatin1String KeyNotiz = latin1Literal("notiz");
    static constexpr QLatin1String KeyStatus = latin1Literal("status");
    // Added in memory by the reader of a broadcast file; never stored.
    static constexpr QLatin1String KeyBirthTime = latin1Literal("fileInfo_birthTime");
    static constexpr QLatin1String KeyFileName = latin1Literal("fileName");
    static constexpr QLatin1String KeyPath = latin1Literal("path");

    // The key of a weekday flag, for Qt's day of week 1 (Monday) to 7 (Sunday);
    // empty for any other number.
    static QLatin1String weekdayKey(int dayOfWeek);

    // The settings of a staggered broadcast as the dialog shows them.
    struct StaffelWerte
    {
        bool daily = true;
        bool selectedDays = false;
        bool weekdays[7] = {false, false, false, false, false, false, false}; // Monday first
        bool allDay = true;
        bool dailyPeriod = false;
        QTime periodFrom;
        QTime periodTo;
    };

    SendeDaten() = default;
    explicit SendeDaten(const QJsonObject& object);

    QJsonObject toJson() const { return object; }
    bool isEmpty() const { return object.isEmpty(); }

    // --- builders of each kind
    static SendeDaten sofortSendung(const QString& name, const QDateTime& start, qint64 durationSeconds, bool now,
                                    bool later, int intensitaet, const QDateTime& created);
    static SendeDaten staffelSendung(const QString& name, const StaffelWerte& werte, const QDateTime& start,
                                     const QDateTime& end, int intensitaet, const QDateTime& created);
    static SendeDaten dauerSendung(const QString& name, int intensitaet, const QDateTime& created);
    static SendeDaten kopieSendung(const QString& name, qint64 seconds, const QDateTime& created);
    static SendeDaten uploadSendung(const QString& code, const QString& notiz, const QDateTime& created);
    static SendeDaten sicherung();

    // The end of a continuous broadcast: 31 December 2900, midnight.
    static QDateTime dauerSendungEnde();

    // --- readers
    // "Datei" when the request has no "typ".
    QString typ() const;
    QString nameSendung() const;
    QDateTime zeitErstellungSendung() const;
    QDateTime startSendung() const;
    QDateTime endeSendung() const;
    qint64 durationSeconds() const;
    // The intensity text as a number; 0 when missing or not a number.
    int intensitaet() const;
    QString status() const;
    bool isAborted() const;
    QString notiz() const;
    // A flag of the staggered kind (false when missing).
    bool flag(QLatin1String key) const;
    bool weekday(int dayOfWeek) const;
    QTime taeglicheZeitVon() const;
    QTime taeglicheZeitBis() const;

    // The rewrite of a stop or an abort: "status" "Aborted" and the end moved to the stop.
    void setAborted(const QDateTime& when);
    void setStatus(const QString& status);

    // --- text forms
    static QString dateTimeToText(const QDateTime& dateTime);
    // Both forward to TextDate.
    static QDateTime dateTimeFromText(const QString& text);
    static QString timeToText(const QTime& time);
    static QTime timeFromText(const QString& text);

private:
    QDateTime dateTime(QLatin1String key) const;

    QJsonObject object;
};
