#include "timeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVector>

#include <algorithm>

namespace Timeline {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> markers)
{
    for (const char* marker : markers) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

// The offset from UTC the C library's local time has at a UTC midnight.
int offsetAt(const QDateTime& utcMidnight)
{
    const QDateTime local = utcMidnight.toLocalTime();
    return int(utcMidnight.secsTo(QDateTime(local.date(), local.time(), Qt::UTC)));
}

// The days of the year on or around which the local clock is set back, as Julian days: the
// offset at one UTC midnight is larger than at the next. A time shown twice lies within a
// day of that, since no zone is more than fourteen hours off UTC.
QVector<qint64> daysAroundClockSetBack(int year)
{
    QVector<qint64> days;
    QDateTime probe(QDate(year, 1, 1).addDays(-1), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(year + 1, 1, 1).addDays(1), QTime(0, 0), Qt::UTC);
    int offset = offsetAt(probe);
    while (probe < end) {
        const QDateTime next = probe.addDays(1);
        const int nextOffset = offsetAt(next);
        if (nextOffset < offset) {
            for (qint64 day = probe.date().toJulianDay() - 1; day <= next.date().toJulianDay() + 1; ++day)
                days.append(day);
        }
        probe = next;
        offset = nextOffset;
    }
    return days;
}

// Whether the local clock may show a time of the day twice. Checking every stamp itself cost
// the listing two more conversions per file; the days are found once per year and zone (the
// C library's, which follows TZ).
bool clockSetBackAround(const QDate& day)
{
    thread_local QByteArray zone;
    thread_local QHash<int, QVector<qint64>> years;
    const QByteArray tz = qgetenv("TZ");
    if (tz != zone || tz.isNull() != zone.isNull()) {
        zone = tz;
        years.clear();
    }
    auto year = years.find(day.year());
    if (year == years.end())
        year = years.insert(day.year(), daysAroundClockSetBack(day.year()));
    return year->contains(day.toJulianDay());
}

} // namespace

QString stampFormat()
{
    return QStringLiteral("yyyy_MM_dd___hh-mm-ss");
}

Kind kind(const QString& fileName)
{
    if (fileName.contains(QLatin1String("KElV_Analyse")))
        return Kind::Analysis;
    if (containsAny(fileName, {"KElV_Picture", ".jpg", ".png", ".jpeg", ".bmp", "Profil_Picture"}))
        return Kind::Picture;
    if (fileName.contains(QLatin1String("KElV_Send")))
        return Kind::Send;
    if (containsAny(fileName, {"KElV_Text", ".txt"}))
        return Kind::Text;
    if (fileName.contains(QLatin1String("KElV_Invoice")))
        return Kind::Invoice;
    if (fileName.contains(QLatin1String("KElV_Print")))
        return Kind::Print;
    return Kind::Extern;
}

QString label(const QString& fileName)
{
    switch (kind(fileName)) {
    case Kind::Analysis:
        return QCoreApplication::translate("Klient", "Analysis");
    case Kind::Picture:
        return QCoreApplication::translate("Klient", "Picture");
    case Kind::Send:
        return QCoreApplication::translate("Klient", "Send");
    case Kind::Text:
        return QCoreApplication::translate("Klient", "Text");
    case Kind::Invoice:
        return QCoreApplication::translate("Klient", "Invoice");
    case Kind::Print:
        return QCoreApplication::translate("Klient", "Print results.");
    case Kind::Extern:
        break;
    }
    return QCoreApplication::translate("Klient", "Extern: ") + fileName.section(QLatin1Char('.'), 0, 0);
}

QList<QColor> colours()
{
    return {QColor(0xff, 0xad, 0xad), QColor(0xff, 0xd6, 0xa5), QColor(0xfd, 0xff, 0xb6), QColor(0xca, 0xff, 0xbf),
            QColor(0x9b, 0xf6, 0xff), QColor(0xa0, 0xc4, 0xff), QColor(0xbd, 0xb2, 0xff), QColor(0xff, 0xc6, 0xff)};
}

QColor colour(const QString& path)
{
    const QList<QColor> palette = colours();
    if (path.contains(QLatin1String("KElV_Analyse")))
        return palette.at(0);
    if (path.contains(QLatin1String("KElV_Send")))
        return palette.at(1);
    if (path.contains(QLatin1String("KElV_Text")))
        return palette.at(2);
    if (containsAny(path, {"KElV_Picture", ".jpg", ".png", ".jpeg", ".bmp", "Profil_Picture"}))
        return palette.at(3);
    if (path.contains(QLatin1String("KElV_Invoice")))
        return palette.at(4);
    if (path.contains(QLatin1String("KElV_Print")))
        return palette.at(5);
    return palette.at(6);
}

bool hasButtons(const QString& path)
{
    return containsAny(path, {"KElV_Analyse", "KElV_Send"});
}

Preview preview(const QString& path)
{
    if (path.contains(QLatin1String("KElV_Analyse")))
        return Preview::Analysis;
    if (path.contains(QLatin1String("KElV_Send")))
        return Preview::Send;
    if (containsAny(path, {"KElV_Text", "KElV_Invoice", "Sessions_from", "KElV_Print"}))
        return Preview::Text;
    if (containsAny(path, {"KElV_Picture", ".jpg", ".png", ".jpeg", ".bmp", "Profil_Picture"}))
        return Preview::Picture;
    return Preview::Unknown;
}

QDateTime stamp(const QString& fileName)
{
    // "yyyy_MM_dd___hh-mm-ss" has a fixed width: a digit wherever the form has a letter.
    // QDateTime::fromString also takes a plus sign for the first digit of a number.
    static const char form[] = "dddd_dd_dd___dd-dd-dd";
    const int width = int(sizeof(form)) - 1;
    if (fileName.size() < width)
        return QDateTime();
    int number[6] = {};
    int field = -1;
    for (int i = 0; i < width; ++i) {
        const ushort c = fileName.at(i).unicode();
        if (form[i] != 'd') {
            if (c != ushort(form[i]))
                return QDateTime();
            continue;
        }
        const bool first = i == 0 || form[i - 1] != 'd';
        if (first)
            ++field;
        if (first && c == '+')
            continue;
        if (c < '0' || c > '9')
            return QDateTime();
        number[field] = number[field] * 10 + (c - '0');
    }
    const QDate day(number[0], number[1], number[2]);
    const QTime time(number[3], number[4], number[5]);
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    // A local time that the clock skipped (the hour of the change to summer time) is none.
    const QDateTime result(day, time);
    if (!result.isValid())
        return QDateTime();
    if (!clockSetBackAround(day))
        return result;
    // One the clock shows twice: which of the two the C library picks depends on what it
    // was asked before. The first is the one with the offset of the day before.
    const QDateTime asUtc(day, time, Qt::UTC);
    const int offsetBefore = asUtc.addDays(-1).toLocalTime().offsetFromUtc();
    const QDateTime first = asUtc.addSecs(-offsetBefore).toLocalTime();
    return first.date() == day && first.time() == time ? first : result;
}

namespace {

QDateTime dateOf(const QString& fileName, const QFileInfo& file)
{
    const QDateTime stamped = stamp(fileName);
    if (stamped.isValid())
        return stamped;
    QDateTime modified = file.lastModified();
    const QTime time = modified.time();
    modified.setTime(QTime(time.hour(), time.minute(), time.second()));
    return modified;
}

} // namespace

QFileInfoList listing(const QString& folder)
{
    // QDir::Name without IgnoreCase or LocaleAware compares the names as text, case-sensitive.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

TimelineEntry entry(const QString& folder, const QFileInfo& file)
{
    TimelineEntry e;
    e.fileName = file.fileName();
    e.path = folder + QLatin1Char('/') + e.fileName;
    e.date = dateOf(e.fileName, file);
    e.label = label(e.fileName);
    e.sortKey = sortKey(e.date);
    return e;
}

QString shownDate(const QDateTime& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy   hh:mm"));
}

QString sortKey(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd___hh-mm"));
}

QList<TimelineEntry> sorted(QList<TimelineEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TimelineEntry& a, const TimelineEntry& b) { return a.sortKey < b.sortKey; });
    return entries;
}

} // namespace Timeline
