#pragma once

#include "databases/editorprogress.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// A rate database whose entries are consecutive numbers with a text before and
// after each one, written into a table named "main".
class NumberDatabase
{
    Q_DECLARE_TR_FUNCTIONS(NumberDatabase)

public:
    // The range the generator's spin boxes offer.
    static constexpr int minimumNumber = 0;
    static constexpr int maximumNumber = 10000000;

    enum class WriteResult { Written, Kept, InvalidName, NotRemoved, CannotOpen, Failed, Aborted };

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

    // Writes the database "<name>.pro" with the admin row and one row per entry,
    // asking before an existing file is replaced, and tells the user the outcome.
    // The entries go in as one transaction; an abort through the progress leaves no file.
    static WriteResult write(const QString& databasesFolder, const QString& name, const QStringList& entries,
                             const ProgressCallback& progress = {});
};
