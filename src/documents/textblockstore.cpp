#include "textblockstore.h"

#include "app/datafolder.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace TextBlockStore {

QString path()
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/textblocks.db");
}

QString keyColumn()
{
    return QStringLiteral("id");
}

bool ensureKey(QSqlDatabase& db, const QString& table, QString* error)
{
    if (!db.primaryIndex(table).isEmpty())
        return true;
    const QSqlRecord record = db.record(table);
    if (record.isEmpty()) {
        *error = QStringLiteral("table %1 has no columns").arg(table);
        return false;
    }
    QSqlDriver* driver = db.driver();
    const QString quotedTable = driver->escapeIdentifier(table, QSqlDriver::TableName);
    const QString textColumn = driver->escapeIdentifier(record.fieldName(0), QSqlDriver::FieldName);
    const QString rebuilt = driver->escapeIdentifier(table + QStringLiteral("_keyed"), QSqlDriver::TableName);
    const QString key = driver->escapeIdentifier(keyColumn(), QSqlDriver::FieldName);

    const QStringList steps = {
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(rebuilt),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 TEXT)").arg(rebuilt, key, textColumn),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(rebuilt, textColumn, quotedTable),
        QStringLiteral("DROP TABLE %1").arg(quotedTable),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, quotedTable),
    };
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    for (const QString& step : steps) {
        if (!query.exec(step)) {
            *error = query.lastError().text();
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

} // namespace TextBlockStore
