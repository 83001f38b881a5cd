/*
 * Holds one row per timeline entry and serves it to a table view by column and role. setEntries
 * copies each entry's shown date, label, sort key and path, and derives the row colour and whether
 * the send and print cells have buttons. data() then answers display, tooltip, alignment, colour
 * and the two custom roles from these stored rows.
 */
#include "timelinemodel.h"

#include <QBrush>
#include <QCoreApplication>

void TimelineModel::setEntries(const QList<Timeline::TimelineEntry>& entries)
{
    // A full reset makes views drop every index and selection, so old row numbers are never reused
    // against the new list.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(entries.size());
    for (const Timeline::TimelineEntry& entry : entries) {
        Row row;
        row.date = Timeline::shownDate(entry.date);
        row.label = entry.label;
        row.sortKey = entry.sortKey;
        row.path = entry.path;
        row.colour = Timeline::colour(entry.path);
        // Alpha 75 of 255 makes the colour translucent, so it mixes with the window behind it.
        row.colour.setAlpha(75);
        row.buttons = Timeline::hasButtons(entry.path);
        m_rows.append(row);
    }
    endResetModel();
}

void TimelineModel::clear()
{
    // Clearing is a reset to no entries, so views are told in the same way as for a new list.
    setEntries({});
}

QString TimelineModel::path(int row) const
{
    // A row out of range, including -1 from an invalid index, gives an empty path instead of
    // failing.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).path : QString();
}

int TimelineModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: a valid parent has no children, so views never see a tree.
    return parent.isValid() ? 0 : m_rows.size();
}

int TimelineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TimelineModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index kept from before a reset that left fewer rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    const int column = index.column();
    // The send and print cells return no display text in any row.
    switch (role) {
    case Qt::DisplayRole:
        if (column == DateColumn)
            return row.date;
        if (column == LabelColumn)
            return row.label;
        if (column == SortKeyColumn)
            return row.sortKey;
        return QVariant();
    case Qt::ToolTipRole:
        // A label elided by a narrow column is read in full here.
        if (column == LabelColumn)
            return row.label;
        // Tooltips for the send and print cells appear only in rows that have buttons.
        if (row.buttons && column == SendColumn)
            return QCoreApplication::translate("Klient", "open data in send area");
        if (row.buttons && column == PrintColumn)
            return QCoreApplication::translate("Klient", "print data");
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == LabelColumn)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // The date and sort key cells keep the view's own background; only the label and button
        // cells carry the row colour.
        if (column == LabelColumn || column == SendColumn || column == PrintColumn)
            return QBrush(row.colour);
        return QVariant();
    case Qt::ForegroundRole:
        // The label is read on the mixed colour over the light window.
        if (column == LabelColumn)
            return QBrush(QColor(0x20, 0x1d, 0x14));
        return QVariant();
    // Path and buttons are answered for every column, so a click on any cell can find the file.
    case PathRole:
        return row.path;
    case ButtonsRole:
        return row.buttons;
    default:
        return QVariant();
    }
}
