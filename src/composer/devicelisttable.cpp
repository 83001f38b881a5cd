/*
 * Sets up a table for one cell widget per row: a single stretched column, no headers, wrapped text
 * and alternating row colours.
 */
#include "composer/devicelisttable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace DeviceListTable {

void setUp(QTableWidget* table)
{
    table->setColumnCount(1);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Drops any rows already present, so the table starts empty.
    table->setRowCount(0);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
}

} // namespace DeviceListTable
