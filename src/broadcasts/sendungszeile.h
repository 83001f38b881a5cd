#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// What one row of the list of broadcasts shows, derived from a stored broadcast as
// read back (the file object with the in-memory keys in its "sendeDaten").
struct SendungsZeile
{
    QDateTime erstellt;
    QString erstelltText;   // "dd.MM.yyyy hh:mm"
    QString sortKey;        // "yyyy.MM.dd.hh.mm:ss"
    QString name;
    QString startText;      // "dd.MM.yyyy hh:mm:ss"
    QDateTime start;        // the start as its text reads, local time to the second
    QString endeText;       // "dd.MM.yyyy hh:mm:ss", "∞" or empty
    QDateTime ende;
    QString status;         // "Aborted", empty or "Kein Status"
    QString typ;
    QString intensitaetText;
    QString path;
    QString zeitplanText;

    static SendungsZeile fromFile(const QJsonObject& fileObject);

    // A date-time as its column text reads it back: the same digits in local time, to the second.
    static QDateTime asColumnReads(const QDateTime& dateTime);

    // The selected weekdays and the daily period of a staggered request, one per line.
    static QString zeitplanTextOf(const QJsonObject& request);
};
