/*
 * Serves the client table through QSqlTableModel: a tool tip repeats the cell's display text, and
 * each edit either emits fieldWritten or is reverted and reported through writeFailed.
 */
#include "clienttablemodel.h"

#include <QDebug>
#include <QSqlError>

ClientTableModel::ClientTableModel(QObject* parent, const QSqlDatabase& db)
    : QSqlTableModel(parent, db)
{
}

QVariant ClientTableModel::data(const QModelIndex& index, int role) const
{
    // Long names and notes are elided in their cells; the tool tip shows them whole.
    if (role == Qt::ToolTipRole)
        return QSqlTableModel::data(index, Qt::DisplayRole);
    return QSqlTableModel::data(index, role);
}

bool ClientTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Other roles and invalid indexes go to the base class unchanged and emit no signal.
    if (role != Qt::EditRole || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    if (QSqlTableModel::setData(index, value, role)) {
        emit fieldWritten(index);
        return true;
    }
    const QString detail = lastError().text();
    qWarning() << "Writing a client field failed:" << detail;
    // The error text is taken before revertRow drops the row's unsubmitted change.
    revertRow(index.row());
    emit writeFailed(detail);
    return false;
}

void ClientTableModel::fetchUpTo(int row)
{
    // Stops once the row is loaded or nothing more can be fetched, so a row beyond the table just
    // leaves every row loaded.
    while (rowCount() <= row && canFetchMore())
        fetchMore();
}
