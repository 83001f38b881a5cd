/*
 * Presents one table of a database connection as a Qt table model that loads rows lazily and
 * writes edits straight back to the file. select reads the column layout with an empty query and
 * then the first page, and fetchMore appends further pages keyed on rowid. rowIds and rows stay
 * index-aligned, so a view row always maps to the file row it came from. atEnd tells the view
 * whether more can be fetched, and error keeps the latest reason a read or write recorded, which
 * is also passed on through readFailed or writeFailed.
 */
#include "editortablemodel.h"

#include "databases/ratedatabase.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <limits>

EditorTableModel::EditorTableModel(const QSqlDatabase& db, const QString& table, QObject* parent)
    : QAbstractTableModel(parent)
    , db(db)
    , table(table)
{
}

bool EditorTableModel::select()
{
    beginResetModel();
    rowIds.clear();
    rows.clear();
    columns = QSqlRecord();
    // Cleared state with atEnd true means that a failed select leaves a model with no rows and no
    // columns that the view will not ask to fetch from.
    atEnd = true;
    QSqlQuery query(db);
    // LIMIT 0 returns no rows but still yields the column record, which fixes the column count for
    // every later read.
    const bool ok = query.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(RateDatabase::quotedIdentifier(table)));
    if (ok) {
        columns = query.record();
        atEnd = false;
    } else {
        error = query.lastError().text();
    }
    endResetModel();
    return ok && fetchRows(pageSize);
}

bool EditorTableModel::refresh()
{
    // Read first and only then replace: a file that cannot be read now keeps what was last read on screen.
    QVector<qint64> newIds;
    QVector<QVector<QVariant>> newRows;
    // Rereads at least as many rows as are shown now. For example, with 300 rows fetched, 300 are
    // asked for, and atEnd stays false only if all 300 came back.
    const int wanted = qMax(rows.size(), pageSize);
    // The smallest qint64 stands for "before the first row", so the read starts at the beginning
    // of the table.
    if (!readRows(std::numeric_limits<qint64>::min(), wanted, &newIds, &newRows))
        return false;
    beginResetModel();
    rowIds = newIds;
    rows = newRows;
    atEnd = newRows.size() < wanted;
    endResetModel();
    return true;
}

void EditorTableModel::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

void EditorTableModel::setReadOnly(bool on)
{
    readOnly = on;
}

bool EditorTableModel::isReadOnly() const
{
    return readOnly;
}

bool EditorTableModel::readRows(qint64 after, int count, QVector<qint64>* ids, QVector<QVector<QVariant>>* values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Pages follow the row ID, the order in which the table returns its rows, so
    // that no page costs more than its own rows.
    query.prepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > :last ORDER BY rowid LIMIT :count")
                      .arg(RateDatabase::quotedIdentifier(table)));
    query.bindValue(QStringLiteral(":last"), after);
    query.bindValue(QStringLiteral(":count"), count);
    if (!query.exec()) {
        error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        *ids << query.value(0).toLongLong();
        // Each row gets exactly columns.count() values; rowid is result column 0, so the table's
        // columns start at index 1.
        QVector<QVariant> row(columns.count());
        for (int column = 0; column < row.size(); ++column)
            row[column] = query.value(column + 1);
        *values << row;
    }
    // A step that fails partway shows up only in lastError after next() returns false, and it is
    // reported as a failed read even if some rows were collected.
    if (query.lastError().isValid()) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

bool EditorTableModel::fetchRows(int count)
{
    if (atEnd || count <= 0)
        return true;
    QVector<qint64> newIds;
    QVector<QVector<QVariant>> newRows;
    // Continues after the last fetched row ID; with nothing fetched yet, it starts from the
    // beginning.
    const bool ok =
        readRows(rowIds.isEmpty() ? std::numeric_limits<qint64>::min() : rowIds.last(), count, &newIds, &newRows);
    // A failure also sets atEnd, so the view stops asking for more pages from a file that broke
    // off; a short page means the table is exhausted.
    atEnd = !ok || newRows.size() < count;
    // Rows read before a failure are still shown; beginInsertRows gets the inclusive range of the
    // new rows, e.g. 256 to 511 for the second full page.
    if (!newRows.isEmpty()) {
        beginInsertRows(QModelIndex(), rows.size(), rows.size() + newRows.size() - 1);
        rowIds += newIds;
        rows += newRows;
        endInsertRows();
    }
    if (!ok) {
        qWarning() << "Editor: reading the table broke off:" << error;
        emit readFailed(error);
    }
    return ok;
}

bool EditorTableModel::readRow(qint64 rowId, QVector<QVariant>* values)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = :rowid").arg(RateDatabase::quotedIdentifier(table)));
    query.bindValue(QStringLiteral(":rowid"), rowId);
    // On failure the values are left untouched; the vector's size decides how many columns are
    // copied, so the caller passes a vector of the right size.
    if (!query.exec() || !query.next())
        return false;
    for (int column = 0; column < values->size(); ++column)
        (*values)[column] = query.value(column);
    return true;
}

int EditorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int EditorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns.count();
}

QVariant EditorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= columns.count())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return rows.at(index.row()).at(index.column());
}

bool EditorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole writes; any other role, or a cell outside what is fetched, is refused without
    // a message.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows.size() || index.column() >= columns.count())
        return false;
    // Leaving a cell or a panel field hands back what it shows; when that is what the
    // cell holds, nothing changed: nothing is written and the file keeps its time.
    if (value.toString() == rows.at(index.row()).at(index.column()).toString())
        return true;
    if (readOnly) {
        error = QStringLiteral("The database is read-only.");
        emit writeFailed(error);
        return false;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = :value WHERE rowid = :rowid")
                      .arg(RateDatabase::quotedIdentifier(table),
                           RateDatabase::quotedIdentifier(columns.fieldName(index.column()))));
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":rowid"), rowIds.at(index.row()));
    // Zero affected rows means the row with this rowid no longer exists; then there is no SQL
    // error, and "The row is gone." is the reason given.
    if (!query.exec() || query.numRowsAffected() != 1) {
        error = query.lastError().isValid() ? query.lastError().text() : QStringLiteral("The row is gone.");
        qWarning() << "Editor: a cell was not written:" << error;
        emit writeFailed(error);
        return false;
    }
    // The cell shows what the file holds now.
    QVector<QVariant>& values = rows[index.row()];
    // Rereading takes over whatever the file now stores, which may differ from the value given.
    // Only when the reread fails does the given value stand in for the cell.
    if (!readRow(rowIds.at(index.row()), &values))
        values[index.column()] = value;
    // The whole row is announced as changed, because the reread replaced every value in it.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columns.count() - 1));
    return true;
}

Qt::ItemFlags EditorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return readOnly ? flags : flags | Qt::ItemIsEditable;
}

QVariant EditorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // Headers set through setHeaderData take precedence over the column names from the file.
    const auto it = headers.constFind(section);
    if (it != headers.constEnd())
        return it.value();
    return section < columns.count() ? QVariant(columns.fieldName(section)) : QVariant();
}

bool EditorTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.count()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    headers.insert(section, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool EditorTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd;
}

void EditorTableModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        fetchRows(pageSize);
}

int EditorTableModel::fieldIndex(const QString& name) const
{
    return columns.indexOf(name);
}

QSqlRecord EditorTableModel::record(int row) const
{
    QSqlRecord result = columns;
    // Out of range, the result is a copy of the column layout with no values set.
    if (row < 0 || row >= rows.size())
        return result;
    for (int column = 0; column < result.count(); ++column)
        result.setValue(column, rows.at(row).at(column));
    return result;
}

bool EditorTableModel::fetchedValue(int id, const QString& field, QVariant* value) const
{
    // Only the rows fetched so far are searched, one by one; a row whose ID is NULL never matches.
    const int idColumn = columns.indexOf(QStringLiteral("ID"));
    const int fieldColumn = columns.indexOf(field);
    if (idColumn < 0 || fieldColumn < 0)
        return false;
    for (const QVector<QVariant>& row : rows) {
        if (!row.at(idColumn).isNull() && row.at(idColumn).toInt() == id) {
            *value = row.at(fieldColumn);
            return true;
        }
    }
    return false;
}

bool EditorTableModel::appendEmptyEntry()
{
    if (readOnly) {
        error = QStringLiteral("The database is read-only.");
        emit writeFailed(error);
        return false;
    }
    QStringList texts;
    // Only the column1 to column5 columns the table really has get an empty text literal; with
    // none of them present, the row is inserted with all defaults.
    for (const QString& name : {QStringLiteral("column1"), QStringLiteral("column2"), QStringLiteral("column3"),
                                QStringLiteral("column4"), QStringLiteral("column5")}) {
        if (columns.contains(name))
            texts << RateDatabase::quotedIdentifier(columns.field(name).name());
    }
    QStringList values;
    for (int i = 0; i < texts.size(); ++i)
        values << QStringLiteral("''");
    QSqlQuery query(db);
    const QString statement =
        texts.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(RateDatabase::quotedIdentifier(table))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(RateDatabase::quotedIdentifier(table), texts.join(QStringLiteral(", ")),
                                   values.join(QStringLiteral(", ")));
    if (!query.exec(statement)) {
        error = query.lastError().text();
        qWarning() << "Editor: a row was not added:" << error;
        emit writeFailed(error);
        return false;
    }
    // Shown at once when every row before it is shown; otherwise it comes with the last page.
    if (atEnd) {
        atEnd = false;
        fetchRows(pageSize);
    }
    return true;
}

QString EditorTableModel::lastError() const
{
    return error;
}
