#pragma once

#include <QString>

class QComboBox;
class QTableView;

namespace KelvTest {

// Where a column header of the table does not show its text whole, what of it is cut; empty
// when every text is whole. A text may break between words onto further lines, but each word
// must fit its section and all lines the header's height.
QString cutHeaderText(const QTableView* table);

// Where an entry of the combo box needs more room than the box gives its text, as its style lays
// it out, which entry and by how much; empty when every entry shows whole.
QString cutComboText(const QComboBox* box);

} // namespace KelvTest
