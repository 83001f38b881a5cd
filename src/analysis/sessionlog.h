#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The day's plain-text log of analyses, Sessions/Sessions_from_<yyyy-MM-dd>.txt: one
// block per run, newest at the end.
class SessionLog
{
    Q_DECLARE_TR_FUNCTIONS(SessionLog)

public:
    // The time, the databases, the question and the result lines (`results` holds them
    // ready: four blanks, a name and a line break each), closed by a line of asterisks.
    static QString block(const QDateTime& time, const QStringList& databases, const QString& question,
                         const QString& results);

    static QString filePath(const QString& sessionsFolder, const QDate& day);

    // Appends `text` to the day's file, creating folder and file when missing. The file
    // is only ever extended, so a failed write cannot lose what the day already holds,
    // and a block that did not arrive whole is cut off again. A log its owner made read-only
    // is not written. `errorText` says why.
    static bool append(const QString& sessionsFolder, const QDate& day, const QString& text,
                       QString* errorText = nullptr);
};
