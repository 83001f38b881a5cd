#pragma once

#include "clients/timeline.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

// The rows of the client timeline: one listed file each, in the order given. Columns as
// the register shows them: the date, the label on the row's colour, the hidden sort key,
// and the send and print button cells of analyses and broadcasts.
class TimelineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, LabelColumn, SortKeyColumn, SendColumn, PrintColumn, ColumnCount };
    enum Role {
        PathRole = Qt::UserRole, // the file's full path, in every column
        ButtonsRole              // true where the send and print buttons are
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows in one step; `entries` are in the order they are shown.
    void setEntries(const QList<Timeline::TimelineEntry>& entries);
    void clear();

    QString path(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString date;
        QString label;
        QString sortKey;
        QString path;
        QColor colour;
        bool buttons = false;
    };
    QVector<Row> m_rows;
};
