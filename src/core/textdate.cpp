/*
 * Turns date-times into the text "ddd MMM d HH:mm:ss yyyy" in local time, and reads such texts
 * back. fromText tries ISO 8601 first, then the five-part named form, whose month name
 * monthFromName resolves. Any text that fails both gives an invalid QDateTime.
 */
#include "textdate.h"

#include <QLocale>
#include <QStringList>

namespace TextDate {

namespace {

// Lowercased and with trailing dots dropped, so "Dez." and "dez" compare equal.
QString simplifiedName(const QString& name)
{
    QString n = name.toLower();
    while (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    return n;
}

// Month of a short month name in English, German or the system's language; 0 when unknown.
int monthFromName(const QString& name)
{
    const QString n = simplifiedName(name);
    if (n.isEmpty())
        return 0;
    static const char* const stems[][2] = {{"jan", "jan"}, {"feb", "feb"}, {"mar", "mär"}, {"apr", "apr"},
                                           {"may", "mai"}, {"jun", "jun"}, {"jul", "jul"}, {"aug", "aug"},
                                           {"sep", "sep"}, {"oct", "okt"}, {"nov", "nov"}, {"dec", "dez"}};
    // Only the first three letters count, so "march" and "märz" both match month 3.
    const QString stem = n.left(3);
    for (int month = 1; month <= 12; ++month) {
        if (stem == QLatin1String(stems[month - 1][0]) || stem == QString::fromUtf8(stems[month - 1][1]))
            return month;
    }
    // The system's names are compared whole, after the same simplifying.
    const QLocale system = QLocale::system();
    for (int month = 1; month <= 12; ++month) {
        if (n == simplifiedName(system.monthName(month, QLocale::ShortFormat))
            || n == simplifiedName(system.standaloneMonthName(month, QLocale::ShortFormat)))
            return month;
    }
    return 0;
}

// Day name (not needed), month name, day, time, year.
QDateTime fromNamedForm(const QString& text)
{
    // simplified() collapses runs of spaces, so "Dec  3" still splits into five parts.
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 5)
        return QDateTime();
    const int month = monthFromName(parts.at(1));
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts.at(2).toInt(&dayOk);
    const int year = parts.at(4).toInt(&yearOk);
    const QTime time = QTime::fromString(parts.at(3), QStringLiteral("HH:mm:ss"));
    const QDate date(year, month, day);
    // Numbers that parse but make no real date, such as day 31 in month 2, fail through
    // date.isValid().
    if (month == 0 || !dayOk || !yearOk || !time.isValid() || !date.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace

QString toText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDateTime local = dateTime.toLocalTime();
    // The C locale's names are the English ones, whatever language the system speaks.
    return QLocale::c().toString(local, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

QDateTime fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODate);
    // Converted to local time, so both forms come back the way toText writes them.
    if (iso.isValid())
        return iso.toLocalTime();
    return fromNamedForm(trimmed);
}

} // namespace TextDate
