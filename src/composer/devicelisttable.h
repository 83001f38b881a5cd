#pragma once

class QTableWidget;

// The one-column table the extern device windows list their devices in: one widget per row,
// stretched to the width, without headers, with alternating row colours.
namespace DeviceListTable {

void setUp(QTableWidget* table);

} // namespace DeviceListTable
