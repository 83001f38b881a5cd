#pragma once

#include <QStyleOptionViewItem>

class QPainter;

namespace CellGround {

// Draws a cell as the view's style does (its colour, the selection and hover highlight,
// the focus frame) but without its text and picture, so that a delegate can draw those
// on it in its own way. `option` is already filled from the cell.
void draw(QPainter* painter, QStyleOptionViewItem option);

} // namespace CellGround
