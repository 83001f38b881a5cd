/*
 * Checks the text-block store before the window edits it, and reshapes it when needed. prepare
 * looks only at the first table of the open connection. A primary key makes it Keyed. A single
 * column not named keyColumn() makes it Rebuilt: the file is copied to a free backup name, then
 * the table is rebuilt in one transaction as a key column plus a text column, with rows in rowid
 * order. Anything else stays Unexpected and untouched. A failed rebuild is rolled back and its
 * backup deleted.
 */
#include "textblockstore.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace TextBlockStore {

namespace {

// A name beside the store that no earlier backup holds.
QString freeBackupPath(const QString& store)
{
    // Tries "<store>.backup", then "<store>.backup2", "<store>.backup3" and so on. The first name
    // with no file behind it is returned, so no earlier backup is overwritten.
    QString candidate = store + QStringLiteral(".backup");
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = store + QStringLiteral(".backup%1").arg(n);
    return candidate;
}

// error must not be null. The names are escaped by the driver, so a table or column with spaces or
// quotes still forms valid SQL.
bool rebuildWithKey(QSqlDatabase& db, const QString& table, const QSqlRecord& record, QString* error)
{
    QSqlDriver* driver = db.driver();
    const QString quotedTable = driver->escapeIdentifier(table, QSqlDriver::TableName);
    const QString textColumn = driver->escapeIdentifier(record.fieldName(0), QSqlDriver::FieldName);
    const QString rebuilt = driver->escapeIdentifier(table + QStringLiteral("_keyed"), QSqlDriver::TableName);
    const QString key = driver->escapeIdentifier(keyColumn(), QSqlDriver::FieldName);

    // The first step drops a "_keyed" table left behind by an earlier attempt. Only the text is
    // copied; SQLite gives each inserted row the next key number, so the ids follow the old rowid
    // order. The old table is dropped and the new one takes its name.
    const QStringList steps = {
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(rebuilt),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 TEXT)").arg(rebuilt, key, textColumn),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(rebuilt, textColumn, quotedTable),
        QStringLiteral("DROP TABLE %1").arg(quotedTable),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, quotedTable),
    };
    // All five steps run in one transaction: a failure at any of them rolls back and leaves the
    // old table as it was.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    for (const QString& step : steps) {
        if (!query.exec(step)) {
            *error = query.lastError().text();
            // Releases the statement so that no query is left active on the connection when the
            // transaction ends.
            query.finish();
            db.rollback();
            return false;
        }
    }
    query.finish();
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

QString path()
{
    // Templates is resolved through DataFolder, so the store lies in the data folder chosen by the
    // program.
    return DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/textblocks.db");
}

QString keyColumn()
{
    return QStringLiteral("id");
}

Prepared prepare(QSqlDatabase& db)
{
    // Starts as Damaged with empty fields; each early return keeps that layout with a reason in
    // error.
    Prepared result;
    // A file that is no SQLite database opens, and then lists no tables.
    const QStringList tables = db.isOpen() ? db.tables() : QStringList();
    // Reports the driver's error when there is one, otherwise "no table".
    if (tables.isEmpty()) {
        result.error = db.lastError().isValid() ? db.lastError().text() : QStringLiteral("no table");
        return result;
    }
    // Any further tables in the store are ignored.
    result.table = tables.first();
    const QSqlRecord record = db.record(result.table);
    if (record.isEmpty()) {
        result.error = QStringLiteral("table %1 has no columns").arg(result.table);
        return result;
    }
    // Any primary key counts, whatever its column is named.
    if (!db.primaryIndex(result.table).isEmpty()) {
        result.layout = Layout::Keyed;
        return result;
    }
    result.layout = Layout::Unexpected;
    // Only a single column not already named keyColumn() is rebuilt. Two or more columns, or a
    // lone "id" column, stay Unexpected with an empty error.
    if (record.count() != 1 || record.fieldName(0) == keyColumn())
        return result;

    // The copy is made before any change. A store that cannot be backed up is not touched, and is
    // reported as Unexpected with the reason.
    const QString backup = freeBackupPath(db.databaseName());
    QFile original(db.databaseName());
    QString reason;
    if (!CheckedWrite::copyToNewFile(original, backup, &reason)) {
        result.error = QStringLiteral("no backup could be made at %1: %2").arg(backup, reason);
        return result;
    }
    // The rebuild was rolled back, so the store equals the copy and the copy is removed again.
    if (!rebuildWithKey(db, result.table, record, &result.error)) {
        CheckedWrite::remove(backup);
        return result;
    }
    result.layout = Layout::Rebuilt;
    result.backupPath = backup;
    return result;
}

} // namespace TextBlockStore
