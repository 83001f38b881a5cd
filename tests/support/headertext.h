#pragma once

#include <QString>

class QComboBox;
class QTableView;

namespace KelvTest {

// Where a column header of the table does not show its text whole, what of it is cut; empty
// when every text is whole. A text may break between words onto further lines, but each word
// must fit its section and all lines the header's height.
QString cutHeaderText(const QTableView* table);

// The width the combo box gives the text of its current entry, as its style lays it out.
int comboTextRoom(const QComboBox* box);

} // namespace KelvTest
