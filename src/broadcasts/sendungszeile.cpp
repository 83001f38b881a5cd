/*
 * Builds one display row for the list of broadcasts from a stored broadcast's file object, reading
 * every value from its "sendeDaten" sub-object. fromFile picks each field from a preferred key, a
 * fallback key or a fixed default, then formats the date-times as column text and as a sortable
 * key. It uses asColumnReads for the start value and zeitplanTextOf for the schedule text. Missing
 * keys give empty texts or invalid date-times, not errors.
 */
#include "sendungszeile.h"

#include "broadcasts/sendedaten.h"

namespace {

// An invalid date-time gives empty text, so a missing or unreadable value leaves its column blank.
QString dateTimeColumnText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
}

} // namespace

SendungsZeile SendungsZeile::fromFile(const QJsonObject& fileObject)
{
    // Without "sendeDaten" this is an empty object, so every lookup below falls back to its
    // default.
    const QJsonObject request = fileObject.value(QStringLiteral("sendeDaten")).toObject();
    SendungsZeile zeile;

    // The request's own creation time is preferred, and the file's birth time is used only when
    // that key is absent.
    const QString erstelltStored = request.contains(QStringLiteral("zeitErstellungSendung"))
        ? request.value(QStringLiteral("zeitErstellungSendung")).toString()
        : request.value(QStringLiteral("fileInfo_birthTime")).toString();
    zeile.erstellt = SendeDaten::dateTimeFromText(erstelltStored);
    if (zeile.erstellt.isValid()) {
        zeile.erstelltText = zeile.erstellt.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        // Each field has a fixed width with leading zeros and runs from year down to second, so
        // sorting the text sorts by creation time. An invalid creation time leaves both texts
        // empty, and such rows sort ahead of all others in ascending order.
        zeile.sortKey = zeile.erstellt.toString(QStringLiteral("yyyy.MM.dd.hh.mm:ss"));
    }

    if (request.contains(QStringLiteral("nameSendung")))
        zeile.name = request.value(QStringLiteral("nameSendung")).toString();
    else
        zeile.name = request.value(QStringLiteral("fileName")).toString().remove(QStringLiteral(".json"));

    zeile.typ = request.contains(QStringLiteral("typ")) ? request.value(QStringLiteral("typ")).toString()
                                                        : QStringLiteral("Datei");

    const QDateTime start = SendeDaten::dateTimeFromText(request.value(QStringLiteral("startSendung")).toString());
    zeile.startText = dateTimeColumnText(start);
    // The start is kept only to whole seconds in local time, so it equals what its column text
    // shows.
    zeile.start = asColumnReads(start);
    if (request.contains(QStringLiteral("endeSendung"))) {
        zeile.ende = SendeDaten::dateTimeFromText(request.value(QStringLiteral("endeSendung")).toString());
        // A "Dauer-Sendung" shows the infinity sign whatever end is stored. Without "endeSendung",
        // endeText stays empty and ende stays invalid.
        zeile.endeText = zeile.typ == QLatin1String("Dauer-Sendung") ? QStringLiteral("\u221E") : dateTimeColumnText(zeile.ende);
    }

    // A missing key gives "Kein Status" and "Aborted" is kept. Any other stored value leaves
    // status empty.
    if (!request.contains(QStringLiteral("status")))
        zeile.status = QStringLiteral("Kein Status");
    else if (request.value(QStringLiteral("status")).toString() == QLatin1String("Aborted"))
        zeile.status = QStringLiteral("Aborted");

    // The intensity defaults to 100, and the percent sign is appended, so a stored "80" reads "80
    // %".
    zeile.intensitaetText = (request.contains(QStringLiteral("intensitaet"))
                                 ? request.value(QStringLiteral("intensitaet")).toString()
                                 : QStringLiteral("100"))
        + QStringLiteral(" %");
    zeile.path = request.value(QStringLiteral("path")).toString();
    zeile.zeitplanText = zeitplanTextOf(request);
    return zeile;
}

QDateTime SendungsZeile::asColumnReads(const QDateTime& dateTime)
{
    // The date and the clock digits are copied unchanged and labelled local time; they are not
    // converted. Milliseconds are dropped, so 10:15:30.750 becomes 10:15:30.000.
    if (!dateTime.isValid())
        return QDateTime();
    const QTime time = dateTime.time();
    return QDateTime(dateTime.date(), QTime(time.hour(), time.minute(), time.second()), Qt::LocalTime);
}

QString SendungsZeile::zeitplanTextOf(const QJsonObject& request)
{
    // The days run from Monday to Sunday. Each checked day adds its abbreviation on its own line,
    // and Sunday adds an extra blank line.
    static const struct
    {
        const char* key;
        const char* text;
    } days[] = {
        {"checkBox_Mo", "Mo\n"}, {"checkBox_Di", "Di\n"}, {"checkBox_Mi", "Mi\n"}, {"checkBox_Do", "Do\n"},
        {"checkBox_Fr", "Fr\n"}, {"checkBox_Sa", "Sa\n"}, {"checkBox_So", "So\n\n"},
    };
    QString text;
    for (const auto& day : days) {
        if (request.value(QLatin1String(day.key)).toBool())
            text += QLatin1String(day.text);
    }
    // Both flags are checked on their own, so both texts appear when both are set. For example,
    // Mo, Mi and 24h give "Mo\nMi\ntäglich 24h\n".
    if (request.value(QStringLiteral("checkBox_24Stunden")).toBool())
        text += QStringLiteral("täglich 24h\n");
    if (request.value(QStringLiteral("checkBox_taeglicherZeitraum")).toBool()) {
        text += QStringLiteral("Täglicher Zeitraum:\n\n");
        // The period's bounds are copied as stored text, each on its own line after the heading
        // and a blank line.
        text += request.value(QStringLiteral("taeglicheZeit_von")).toString() + QLatin1Char('\n');
        text += request.value(QStringLiteral("taeglicheZeit_bis")).toString() + QLatin1Char('\n');
    }
    return text;
}
