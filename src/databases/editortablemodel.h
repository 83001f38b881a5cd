#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

// The entries table of the database open in the editor. Rows come from the file
// page by page as the view asks for them, in the order the table returns them;
// every edit is written to the file at once, and a cell shows what the file holds
// after the write: an edit the file refused is never shown. Table and column
// names are quoted as SQLite requires, so tables named like `v1.2` or `my "odd"
// table` open like any other.
class EditorTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    EditorTableModel(const QSqlDatabase& db, const QString& table, QObject* parent = nullptr);

    // Reads the columns and the first page of rows; false (with the reason in
    // lastError()) when the table cannot be read.
    bool select();
    // Reads the table again, as far as it had been fetched before.
    bool refresh();
    void fetchAll();

    // A model that may not write shows the file and refuses every edit.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

    // The column of the field, or -1.
    int fieldIndex(const QString& name) const;
    // The values of a fetched row by field name; an empty record for another row.
    QSqlRecord record(int row) const;
    // The field of the fetched row whose ID is `id`; false when no such row has been
    // fetched or the table has no such field.
    bool fetchedValue(int id, const QString& field, QVariant* value) const;

    // Appends an entry with empty texts in column1 to column5 (the picture columns
    // stay NULL); SQLite numbers it.
    bool appendEmptyEntry();

    // Why the last read or write failed, for the log.
    QString lastError() const;

    // Rows fetched per page.
    static constexpr int pageSize = 256;

signals:
    // A write the file refused; `detail` is for the log.
    void writeFailed(const QString& detail);
    // Reading the file broke off (a damaged file).
    void readFailed(const QString& detail);

private:
    bool fetchRows(int count);
    bool readRows(qint64 after, int count, QVector<qint64>* ids, QVector<QVector<QVariant>>* values);
    bool readRow(qint64 rowId, QVector<QVariant>* values);

    QSqlDatabase db;
    QString table;
    QSqlRecord columns;
    QVector<qint64> rowIds;
    QVector<QVector<QVariant>> rows;
    QHash<int, QVariant> headers;
    bool atEnd = true;
    bool readOnly = false;
    QString error;
};
