#pragma once

#include <QSize>
#include <QString>

// Small computations of the send-table page that need no window.
namespace SendTablePage {

// The percentage shown beside the progress bar: "p %" for p from 0 to 100, else empty.
// An empty range shows nothing rather than dividing by zero.
QString percentLabel(int minimum, int maximum, int value);

// The largest point size of "Roboto", from 70 down in steps of 5, at which text laid out
// word-wrapped and centred fits into box; the search ends at 5 points.
int fittingPointSize(const QString& text, const QSize& box);

} // namespace SendTablePage
