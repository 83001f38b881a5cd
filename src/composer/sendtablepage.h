#pragma once

#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QFontMetrics;

// Small computations of the send-table page that need no window.
namespace SendTablePage {

// The percentage shown beside the progress bar: "p %" for p from 0 to 100, else empty.
// An empty range shows nothing rather than dividing by zero.
QString percentLabel(int minimum, int maximum, int value);

// The width of the widest text percentLabel gives, in the font of metrics.
int widestPercentLabel(const QFontMetrics& metrics);

// The largest point size of "Roboto", from 70 down in steps of 5, at which text laid out
// word-wrapped and centred fits into box; the search ends at 5 points.
int fittingPointSize(const QString& text, const QSize& box);

// The side of the square a preview row's picture is drawn into, and the height of a row.
constexpr int previewPictureSide = 60;
constexpr int previewRowHeight = 70;
// The margin around a preview row's rate.
constexpr int previewRateMargin = 6;

// Draws the preview tables of the selected broadcast, whose rows are SendRows items: the
// picture, decoded only when its row is shown, fills a centred square; the rate keeps a
// margin around it. The other columns are drawn as plain items.
class PreviewDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace SendTablePage
