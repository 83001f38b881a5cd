#include "spreadsheettransfer.h"

#include "app/checkedwrite.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheet.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int columnCount = 7;
// An import stops after this many empty rows.
constexpr int emptyRowsToEnd = 10;

QString cellName(int column, int row)
{
    return QChar(QLatin1Char('A').unicode() + column) + QString::number(row);
}

// Inserts the rows in one transaction; on failure `reason` says why for the user.
bool insertRows(const QList<QStringList>& rows, const ProgressCallback& progress, bool* aborted, QString* reason)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        *reason = RateDatabase::writeFailureReason(db, db.lastError());
        return false;
    }
    QSqlQuery query(db);
    bool ok = query.prepare(QStringLiteral("INSERT INTO main (column1, column2, column3, column4, column5, filename, "
                                           "bilder) VALUES (:column1, :column2, :column3, :column4, :column5, "
                                           ":filename, :bilder)"));
    static const char* const placeholders[columnCount] = {":column1", ":column2", ":column3", ":column4",
                                                          ":column5", ":filename", ":bilder"};
    for (int i = 0; ok && i < rows.size(); ++i) {
        if (progress && !progress(i, rows.size())) {
            *aborted = true;
            break;
        }
        // Texts are never NULL, not even for a cell that is there but empty.
        for (int column = 0; column < columnCount; ++column) {
            const QString value = rows.at(i).value(column);
            query.bindValue(QLatin1String(placeholders[column]), value.isNull() ? QStringLiteral("") : value);
        }
        ok = query.exec();
        qDebug() << "xls to sql row" << i + 1 << query.lastQuery() << query.lastError().text();
    }
    if (!ok)
        *reason = RateDatabase::writeFailureReason(db, query.lastError());
    if (progress && ok && !*aborted)
        progress(rows.size(), rows.size());
    if (ok && !*aborted) {
        if (db.commit())
            return true;
        qWarning() << "Import not committed:" << db.lastError().text();
        *reason = RateDatabase::writeFailureReason(db, db.lastError());
    }
    db.rollback();
    return false;
}

// For the user: which database was not written, and why.
QString notWritten(const QString& targetPath, const QString& reason)
{
    return QDir::toNativeSeparators(targetPath) + QStringLiteral(": ") + reason;
}

} // namespace

QString SpreadsheetTransfer::exportSheetName()
{
    return QStringLiteral("Tabelle1");
}

QString SpreadsheetTransfer::exportFileName(const QString& chosen)
{
    if (chosen.isEmpty() || QFileInfo(chosen).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

SpreadsheetTransfer::Result SpreadsheetTransfer::exportRows(const QList<QStringList>& rows, const QString& fileName,
                                                            const ProgressCallback& progress, QString* error)
{
    // A cell the workbook cannot hold would fail the whole save at its end; it is named before anything is written.
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < columnCount; ++column) {
            const int length = rows.at(i).value(column).size();
            if (length <= maximumCellLength)
                continue;
            qWarning() << "Export refused: cell" << cellName(column, i + 1) << "holds" << length << "characters";
            if (error)
                *error = tr("Row %1 (entry ID %2), cell %3 holds %4 characters; a workbook cell holds at most "
                            "%5.\nNothing was saved.")
                             .arg(i + 1)
                             .arg(rows.at(i).value(0))
                             .arg(cellName(column, i + 1))
                             .arg(length)
                             .arg(maximumCellLength);
            return Result::Failed;
        }
    }
    Spreadsheet workbook;
    workbook.addSheet(exportSheetName());
    for (int i = 0; i < rows.size(); ++i) {
        if (progress && !progress(i + 1, rows.size() + 1))
            return Result::Aborted;
        for (int column = 0; column < columnCount; ++column) {
            const QString cell = cellName(column, i + 1);
            const QString text = rows.at(i).value(column);
            qDebug() << cell << text;
            workbook.write(cell, text);
        }
    }
    if (progress)
        progress(rows.size() + 1, rows.size() + 1);
    if (workbook.saveAs(fileName))
        return Result::Done;
    qWarning() << "Export not saved:" << fileName << workbook.errorString();
    if (error)
        *error = tr("The workbook could not be written (the disk may be full or the folder not writable).\n"
                    "A file that was there before is unchanged.");
    return Result::Failed;
}

QList<QStringList> SpreadsheetTransfer::importRows(const Spreadsheet& workbook, QString* error)
{
    QList<QStringList> rows;
    // One shared text may stand in any number of cells: what the import would write is
    // counted cell by cell, and a workbook past the limits is refused before the database exists.
    qint64 characters = 0;
    int emptyRows = 0;
    for (int i = 1; emptyRows < emptyRowsToEnd; ++i) {
        QStringList row;
        bool anyPresent = false;
        for (int column = 0; column < columnCount; ++column) {
            const QString cell = cellName(column, i);
            const QVariant value = workbook.read(cell);
            anyPresent = anyPresent || value.isValid();
            const QString text = value.isValid() ? value.toString() : QStringLiteral("");
            if (text.size() > maximumCellLength) {
                qWarning() << "Import refused: cell" << cell << "holds" << text.size() << "characters";
                if (error)
                    *error = tr("Cell %1 of the workbook holds %2 characters; a workbook cell holds at most "
                                "%3.\nNothing was imported.")
                                 .arg(cell)
                                 .arg(text.size())
                                 .arg(maximumCellLength);
                return {};
            }
            characters += text.size();
            if (characters > maximumImportCharacters) {
                qWarning() << "Import refused: more than" << maximumImportCharacters << "characters by cell" << cell;
                if (error)
                    *error = tr("The workbook holds more text than one import takes: at most %1 characters in "
                                "all.\nNothing was imported.")
                                 .arg(QLocale().toString(maximumImportCharacters));
                return {};
            }
            row << text;
        }
        if (!anyPresent && i > 1) {
            ++emptyRows;
            continue;
        }
        rows << row;
    }
    return rows;
}

QString SpreadsheetTransfer::importBaseName(const QString& workbookFile)
{
    const QString fileName = QFileInfo(workbookFile).fileName();
    return fileName.left(fileName.indexOf(QLatin1Char('.')));
}

SpreadsheetTransfer::Result SpreadsheetTransfer::importIntoDatabase(const QList<QStringList>& rows,
                                                                    const QString& givenPath,
                                                                    const ProgressCallback& progress,
                                                                    QString* error)
{
    // A link stays a link; the database it leads to is the one replaced.
    CheckedWrite::Place place;
    if (!CheckedWrite::placeOf(givenPath, &place, error))
        return Result::Failed;
    const QString targetPath = place.path;
    // A database its owner made read-only is refused before any work, by root too.
    if (!CheckedWrite::mayReplace(place.folder, place.name, error))
        return Result::NotReplaced;
    // A file of this import's own, made new among the program's temporaries beside the
    // target: a leftover of an earlier run, or a link in its place, is never written through,
    // and no list shows the file while it is being built.
    CheckedWrite::TemporariesFolder temporaries(place.folder);
    CheckedWrite::ProcessTemporary reserved(temporaries, QStringLiteral("import"));
    const QString building = reserved.fileName();
    if (building.isEmpty()) {
        qWarning() << "Import not started: no temporary file beside" << targetPath << reserved.errorString();
        if (error)
            *error = notWritten(targetPath, reserved.errorString());
        return Result::Failed;
    }
    // Like every other database once it takes the target's place.
    reserved.finish(place.folder.newFilePermissions());
    QString reason;
    if (!RateDatabase::fill(building, QStringLiteral("main"), RateRow::adminPlaceholders(), {}, &reason)) {
        if (error)
            *error = notWritten(targetPath, reason);
        return Result::Failed;
    }
    bool aborted = false;
    const bool opened = RateDatabase::open(building);
    if (!opened) {
        const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        reason = RateDatabase::writeFailureReason(db, db.lastError());
    }
    const bool ok = opened && insertRows(rows, progress, &aborted, &reason);
    RateDatabase::close();
    if (aborted)
        return Result::Aborted;
    if (!ok) {
        if (error)
            *error = notWritten(targetPath, reason);
        return Result::Failed;
    }
    // The old database goes only in the step that puts the new one in its place.
    if (!CheckedWrite::mayReplace(place.folder, place.name, &reason)
        || !reserved.moveInto(place.folder, place.name, true, &reason)) {
        qWarning() << "Import not moved into place:" << targetPath << reason;
        if (!QFileInfo::exists(targetPath)) {
            if (error)
                *error = notWritten(targetPath, reason);
            return Result::Failed;
        }
        // For the user: the checked writes' refusal names the file, the system's reason gets its name.
        if (error && CheckedWrite::mayReplace(place.folder, place.name))
            *error = notWritten(targetPath, reason);
        else if (error)
            *error = reason;
        return Result::NotReplaced;
    }
    return Result::Done;
}
