#pragma once

#include "databases/editorprogress.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class Spreadsheet;

// Moves rate database entries to and from .xlsx workbooks. The export writes one
// worksheet "Tabelle1" without a header, one entry per row, its first seven fields
// (ID, column1 to column5, filename) in cells A to G. The import reads cells A to G
// of each row of the active worksheet into column1 to column5, filename and bilder
// of a new database with the table "main".
class SpreadsheetTransfer
{
    Q_DECLARE_TR_FUNCTIONS(SpreadsheetTransfer)

public:
    enum class Result { Done, Aborted, Failed, NotReplaced };

    static QString exportSheetName();

    // The most characters a workbook cell holds.
    static constexpr int maximumCellLength = 32767;

    // The file an export writes to: the chosen name, with ".xlsx" added when it has
    // another suffix or none, so that the import finds it again.
    static QString exportFileName(const QString& chosen);

    // Writes the rows (seven texts each) to the workbook file, whole or not at all:
    // an abort or a failure leaves an existing file as it was. On failure `error`
    // says for the user what went wrong; the detail goes to the log.
    static Result exportRows(const QList<QStringList>& rows, const QString& fileName,
                             const ProgressCallback& progress = {}, QString* error = nullptr);

    // The most characters one import takes in all cells together. A text the workbook
    // holds once may stand in many cells, and each of them becomes text in the database.
    static constexpr qint64 maximumImportCharacters = 64 * 1024 * 1024;

    // The rows an import takes from the workbook: every row from row 1 on, row 1
    // even when empty, until ten empty rows have been passed in all. None, with the
    // reason for the user in `error`, when a cell holds more than a workbook cell can
    // (maximumCellLength) or the cells together more than maximumImportCharacters.
    static QList<QStringList> importRows(const Spreadsheet& workbook, QString* error = nullptr);

    // The database name an imported workbook gives: its file name cut before the first dot.
    static QString importBaseName(const QString& workbookFile);

    // Writes a new database with the admin row and the rows at the target path, all
    // or nothing. It is built beside the target and only then takes its place, so
    // an existing target stays whole unless the new database is complete and the
    // old file could be removed. A database its owner made read-only is not replaced
    // (NotReplaced). Where the old file stays (NotReplaced) or nothing could be written
    // (Failed), `error` says for the user which file and why. A link at the target stays a link: the database it leads to
    // is replaced; a dangling link is refused (Failed).
    static Result importIntoDatabase(const QList<QStringList>& rows, const QString& targetPath,
                                     const ProgressCallback& progress = {}, QString* error = nullptr);
};
