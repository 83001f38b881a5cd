#pragma once

#include "databases/editorprogress.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

// The entries a generator run asks for, made one at a time as they are written,
// so that ten million numbers never sit in memory as a list.
struct NumberRange
{
    int begin = 0;
    int end = -1;
    QString textPre;
    QString textPost;

    int count() const { return end >= begin ? end - begin + 1 : 0; }
    QString text(int index) const;
};
Q_DECLARE_METATYPE(NumberRange);

// A rate database whose entries are consecutive numbers with a text before and
// after each one, written into a table named "main".
class NumberDatabase
{
    Q_DECLARE_TR_FUNCTIONS(NumberDatabase)

public:
    // The range the generator's spin boxes offer.
    static constexpr int minimumNumber = 0;
    static constexpr int maximumNumber = 10000000;

    enum class WriteResult {
        Written,
        InvalidName, // the name would leave the folder (see EditorNames)
        CannotOpen, // no database file could be made in the folder
        NotReplaced, // complete, but the database already there could not be replaced
        Failed, // a statement failed or the written file did not read back whole
        Aborted, // the progress said stop
    };

    // The text before, one space, the number, one space, the text after.
    static QString entryText(const QString& textPre, int number, const QString& textPost);

    // True when end lies above begin and both lie in the offered range.
    static bool isRangeValid(int begin, int end);

    // One entry for every number from begin up to and including end; empty when
    // the range is not valid.
    static QStringList entryTexts(int begin, int end, const QString& textPre, const QString& textPost);

    // The file "<name>.pro" in the folder (".pro" is not doubled), or empty when
    // the name is refused (see EditorNames).
    static QString filePath(const QString& databasesFolder, const QString& name);

    // Writes the database "<name>.pro" with the admin row and one row per entry, the
    // entries in one transaction. It is built in a temporary file of its own (see
    // CheckedWrite::ProcessTemporary), read back, and only then moved into place,
    // replacing a database of that name in the same step. Whatever fails, an existing
    // database stays as it was and nothing is left behind; `error` (when given) then says
    // why, in the user's language, for the log and the box (where a database could not be
    // replaced, NotReplaced, it names the file); the driver's own words go to the log only.
    // A database its owner made read-only is not replaced. A link named so stays a link: the
    // database it leads to is replaced; a dangling link is refused (CannotOpen).
    static WriteResult write(const QString& databasesFolder, const QString& name, const QStringList& entries,
                             const ProgressCallback& progress = {}, QString* error = nullptr);
    // The same for a range, each entry made as it is written.
    static WriteResult write(const QString& databasesFolder, const QString& name, const NumberRange& range,
                             const ProgressCallback& progress = {}, QString* error = nullptr);

    // Rows written between two reports to the progress.
    static constexpr int progressStep = 1024;

private:
    static WriteResult write(const QString& databasesFolder, const QString& name, int count,
                             const std::function<QString(int)>& entryAt, const ProgressCallback& progress,
                             QString* error);
};
