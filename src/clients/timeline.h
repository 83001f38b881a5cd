#pragma once

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// The rules by which the client timeline reads the files of a client folder: their
// kind, label, colour, date and preview. All markers are case-sensitive.
namespace Timeline {

// The stamp that begins analyses, texts, pictures and external files.
QString stampFormat();

// The kind a file name is labelled with; the first rule that matches wins.
enum class Kind { Analysis, Picture, Send, Text, Invoice, Print, Extern };
Kind kind(const QString& fileName);

// "Analysis", "Picture", ... translated; an external file gives "Extern: " + the file
// name up to its first dot.
QString label(const QString& fileName);

// The eight timeline colours; the colour rule uses the first seven.
QList<QColor> colours();

// The row colour, by markers of the full path (".txt" is not among them).
QColor colour(const QString& path);

// Analyses and broadcasts get a send and a print button.
bool hasButtons(const QString& path);

// Which preview the file gets; differs from the label rule (".txt" is unknown,
// session logs are text).
enum class Preview { Analysis, Send, Text, Picture, Unknown };
Preview preview(const QString& path);

// The date and time of a stamp in the first 21 characters of the name, as
// QDateTime::fromString reads them with stampFormat(); invalid when they hold none. A time
// the clock shows twice, in the hour it is set back, is the first of the two.
QDateTime stamp(const QString& fileName);

// One listed file.
struct TimelineEntry
{
    QDateTime date;
    QString fileName;
    QString label;
    QString path;
    // sortKey(date), made once by entry().
    QString sortKey;
};

// Every entry of the folder except "." and "..", files and folders alike, hidden ones
// left out, sorted as text (case-sensitive).
QFileInfoList listing(const QString& folder);

// A file of the listing of `folder`. Its date is the stamp of the first 21 characters of
// its name, else its last modification, whole seconds (read only then).
TimelineEntry entry(const QString& folder, const QFileInfo& file);

// Column 0 and the hidden sort column 2 of a row.
QString shownDate(const QDateTime& date);
QString sortKey(const QDateTime& date);

// The entries in the order the timeline shows them: by minute (their sort keys), and
// within one minute in the order of their names.
QList<TimelineEntry> sorted(QList<TimelineEntry> entries);

} // namespace Timeline
