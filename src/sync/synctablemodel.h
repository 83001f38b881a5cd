#pragma once

#include "sync/syncfile.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVector>

// One table of the synchronisation window. Every row stands for one SyncFile: its name with a
// check box, its date, location, comparison, kind and origin, as many of these as the table
// has columns. A listing hands over all rows at once, so thousands of files show without a
// pause.
class SyncTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, DateColumn, LocationColumn, ComparisonColumn, KindColumn, PathColumn };

    struct Row
    {
        QString name;
        QString date;
        QString location;
        QString comparison;
        QString kind;
        QString path;
        QColor colour;
        bool checked = false;

        QString text(int column) const;
    };

    // The header texts are English and translated in the window's context when shown.
    SyncTableModel(const QList<const char*>& headers, QObject* parent = nullptr);

    // The row for one record, drawn in colour; a date that does not read as one shows empty.
    static Row rowFor(const SyncFile& file, const QColor& colour);

    // Orders rows by the text of one column; rows of equal text keep their order.
    static void sortRows(QVector<Row>& rows, int column, Qt::SortOrder order);

    // Replaces every row in one step.
    void setRows(QVector<Row> rows);
    // Adds one row; with a sort column it takes its sorted place, else the end.
    void addRow(const Row& row, int sortColumn, Qt::SortOrder order);
    const QVector<Row>& rows() const { return m_rows; }
    // Sets every check box at once, with one change report.
    void setAllChecked(bool checked);
    // After a change of language: the headers anew, and each location, comparison and kind
    // text that translation holds in its new form.
    void translateAgain(const QHash<QString, QString>& translation);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Where each row goes when sorted: the row standing at places[i] comes to i.
    static QVector<int> sortedPlaces(const QVector<Row>& rows, int column, Qt::SortOrder order);
    static QVector<Row> reordered(QVector<Row>& rows, const QVector<int>& places);

    QList<const char*> m_headers;
    QVector<Row> m_rows;
};
