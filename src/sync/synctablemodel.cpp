/*
 * A table model over a vector of Row values, one per synchronisation record, with a check box in
 * the name column. Rows arrive whole through setRows, or one at a time through addRow at the place
 * the current sort gives them; they can also be sorted before they reach a model through the
 * static sortRows. All ordering goes through TextOrder, which compares one column's text. sort
 * keeps persistent indexes on their records by mapping each old row to its new place.
 * translateAgain swaps the location, comparison and kind texts, while header texts are translated
 * each time they are asked for.
 */
#include "synctablemodel.h"

#include "sync/syncprotocol.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// Orders rows by one column's text as the toolkit's sortable tables do: by code point.
struct TextOrder
{
    int column;
    Qt::SortOrder order;
    // QString::compare without a locale compares UTF-16 values, so "Z" sorts before "a". Equal
    // texts are never less in either direction, which upper_bound and stable_sort both need.
    bool operator()(const SyncTableModel::Row& a, const SyncTableModel::Row& b) const
    {
        const int c = a.text(column).compare(b.text(column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    }
};
} // namespace

// An unknown column gives empty text, so sorting by it treats every row as equal.
QString SyncTableModel::Row::text(int column) const
{
    switch (column) {
    case NameColumn:
        return name;
    case DateColumn:
        return date;
    case LocationColumn:
        return location;
    case ComparisonColumn:
        return comparison;
    case KindColumn:
        return kind;
    case PathColumn:
        return path;
    default:
        return QString();
    }
}

// Only the pointers are kept, so the header texts must stay valid as long as the model, as string
// literals do.
SyncTableModel::SyncTableModel(const QList<const char*>& headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(headers)
{
}

// A lastModified that is not a valid time shows as an empty date, which puts such rows first when
// sorting by date in ascending order.
SyncTableModel::Row SyncTableModel::rowFor(const SyncFile& file, const QColor& colour)
{
    Row row;
    row.name = file.fileName;
    row.date = SyncProtocol::isTimeText(file.lastModified) ? file.lastModified : QString();
    row.location = file.location;
    row.comparison = file.comparison;
    row.kind = file.kindLabel;
    row.path = file.path;
    row.colour = colour;
    return row;
}

void SyncTableModel::setRows(QVector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// upper_bound needs m_rows already sorted by sortColumn and order, and it places the new row after
// rows with equal text, so those keep their adding order. A negative sortColumn appends at the
// end.
void SyncTableModel::addRow(const Row& row, int sortColumn, Qt::SortOrder order)
{
    int at = m_rows.size();
    if (sortColumn >= 0)
        at = int(std::upper_bound(m_rows.cbegin(), m_rows.cend(), row, TextOrder{sortColumn, order}) - m_rows.cbegin());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, row);
    endInsertRows();
}

// An empty model emits nothing, because index(-1, ...) would be invalid; only the name column,
// which holds the check box, is reported changed.
void SyncTableModel::setAllChecked(bool checked)
{
    if (m_rows.isEmpty())
        return;
    for (Row& row : m_rows)
        row.checked = checked;
    emit dataChanged(index(0, NameColumn), index(m_rows.size() - 1, NameColumn), {Qt::CheckStateRole});
}

// Headers are signalled even without rows, since headerData translates at display time. A text
// absent from translation stays as it is.
void SyncTableModel::translateAgain(const QHash<QString, QString>& translation)
{
    emit headerDataChanged(Qt::Horizontal, 0, m_headers.size() - 1);
    if (m_rows.isEmpty())
        return;
    for (Row& row : m_rows) {
        row.location = translation.value(row.location, row.location);
        row.comparison = translation.value(row.comparison, row.comparison);
        row.kind = translation.value(row.kind, row.kind);
    }
    emit dataChanged(index(0, LocationColumn), index(m_rows.size() - 1, columnCount() - 1));
}

int SyncTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int SyncTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant SyncTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.text(column);
    case Qt::ToolTipRole:
        // Long names and texts are cut at the column's end; the tool tip gives them whole.
        return column == DateColumn ? QVariant() : QVariant(row.text(column));
    case Qt::ForegroundRole:
        // The colour applies only to columns up to DateColumn; an invalid colour leaves the view's
        // default.
        return column <= DateColumn && row.colour.isValid() ? QVariant(row.colour) : QVariant();
    case Qt::CheckStateRole:
        return column == NameColumn ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return column == NameColumn ? QVariant() : QVariant(int(Qt::AlignCenter));
    default:
        return QVariant();
    }
}

// Only the name column's check state can be set; any other edit returns false. A partially checked
// value counts as unchecked, and setting the state a row already has returns true without a
// signal.
bool SyncTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != NameColumn || role != Qt::CheckStateRole)
        return false;
    Row& row = m_rows[index.row()];
    const bool checked = value.toInt() == Qt::Checked;
    if (row.checked == checked)
        return true;
    row.checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Translating in the SyncCenter context on each call lets headers follow the current translator
// without a cached copy.
QVariant SyncTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("SyncCenter", m_headers.at(section));
}

Qt::ItemFlags SyncTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Returns a permutation in which places[i] is the old index of the row that moves to i.
// stable_sort keeps equal rows in their previous order; for example, texts b, a, b ascending give
// 1, 0, 2.
QVector<int> SyncTableModel::sortedPlaces(const QVector<Row>& rows, int column, Qt::SortOrder order)
{
    QVector<int> places(rows.size());
    for (int i = 0; i < places.size(); ++i)
        places[i] = i;
    const TextOrder less{column, order};
    std::stable_sort(places.begin(), places.end(),
                     [&rows, &less](int a, int b) { return less(rows.at(a), rows.at(b)); });
    return places;
}

// Moves the rows out of rows and leaves it holding moved-from entries, so the caller must replace
// it with the result, as sortRows and sort do.
QVector<SyncTableModel::Row> SyncTableModel::reordered(QVector<Row>& rows, const QVector<int>& places)
{
    QVector<Row> sorted;
    sorted.reserve(rows.size());
    for (int place : places)
        sorted.append(std::move(rows[place]));
    return sorted;
}

void SyncTableModel::sortRows(QVector<Row>& rows, int column, Qt::SortOrder order)
{
    rows = reordered(rows, sortedPlaces(rows, column, order));
}

void SyncTableModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the headers leaves the rows as they are and emits nothing.
    if (column < 0 || column >= m_headers.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QVector<int> places = sortedPlaces(m_rows, column, order);
    // newPlace inverts places: for texts c, a, b in ascending order, places is 1, 2, 0 and
    // newPlace is 2, 0, 1.
    QVector<int> newPlace(places.size());
    for (int i = 0; i < places.size(); ++i)
        newPlace[places.at(i)] = i;
    m_rows = reordered(m_rows, places);
    // Persistent indexes, such as a selection's, are moved between the two layout signals so that
    // each still points at the same record.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newPlace.at(old.row()), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
