#pragma once

#include <QDateTime>
#include <QString>

// The text form of date-times in broadcast requests and the files that travel with them:
// "Sat Dec 13 16:46:05 2025", local time to the second, always with the English day and
// month names so that a file reads back the same under every system language.
namespace TextDate {

// The date-time in that form; an empty text for an invalid one.
QString toText(const QDateTime& dateTime);

// Reads that form, the same form with the German or the system's own short names (as
// older files were written under such systems) and ISO 8601 ("2025-12-13T16:46:05");
// an invalid date-time for anything else.
QDateTime fromText(const QString& text);

} // namespace TextDate
