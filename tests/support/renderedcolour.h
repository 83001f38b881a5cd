#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace KelvTest {

// The colour a widget shows in its fill, as drawn: sampled near its right end, away
// from its frame and from text that starts at the left.
QColor renderedFill(QWidget* widget);

// The name a user would give a fill: "red", "blue", or "plain" for the greys and
// whites of an unmarked field.
QString hueName(const QColor& colour);

} // namespace KelvTest
