/*
 * Sizes and paints parts of the send-table page. percentLabel and widestPercentLabel size the
 * progress text, and fittingPointSize picks a font size by trial layout. PreviewDelegate draws the
 * picture and rate columns itself and leaves the rest to QStyledItemDelegate. Its paint and
 * sizeHint share the picture side and rate margin, so each cell asks for the room paint uses.
 */
#include "sendtablepage.h"

#include "composer/sendrows.h"
#include "widgets/cellground.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace SendTablePage {

QString percentLabel(int minimum, int maximum, int value)
{
    // 64-bit arithmetic keeps the span and value * 100 from overflowing int; e.g. minimum 0,
    // maximum 200 and value 50 give "25 %".
    const qint64 span = qint64(maximum) - minimum;
    if (span == 0)
        return QString();
    const qint64 percent = qint64(value) * 100 / span;
    return percent >= 0 && percent <= 100 ? QString::number(percent) + QStringLiteral(" %") : QString();
}

int widestPercentLabel(const QFontMetrics& metrics)
{
    int widest = 0;
    // Every label is measured because digits need not share one width in a proportional font.
    for (int percent = 0; percent <= 100; ++percent)
        widest = qMax(widest, metrics.horizontalAdvance(percentLabel(0, 100, percent)));
    return widest;
}

int fittingPointSize(const QString& text, const QSize& box)
{
    const int smallest = 5;
    QFont font(QStringLiteral("Roboto"), 70);
    const QRect area(QPoint(0, 0), box);
    for (;;) {
        const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        // The sizes tried are 70, 65 and so on down to 5, at most 14 layouts. 5 is returned even
        // when the text still does not fit.
        if ((needed.width() <= box.width() && needed.height() <= box.height()) || font.pointSize() <= smallest)
            return font.pointSize();
        font.setPointSize(font.pointSize() - 5);
    }
}

void PreviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    if (column != SendRows::PictureColumn && column != SendRows::RateColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The ground, a highlight among it, covers the whole cell; what the cell shows is drawn on it.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    CellGround::draw(painter, opt);

    // Saving and restoring keeps the font, pen and smooth-pixmap hint from reaching the next cell
    // this painter draws.
    painter->save();
    if (column == SendRows::RateColumn) {
        const QRect inner = option.rect.adjusted(previewRateMargin, previewRateMargin, -previewRateMargin,
                                                 -previewRateMargin);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
        painter->drawText(inner, int(opt.displayAlignment), text);
    } else {
        const QSize side(previewPictureSide, previewPictureSide);
        const QPixmap picture = SendRows::shownPicture(index, side);
        if (!picture.isNull()) {
            // The square shrinks to the cell when the cell is smaller and is centred in it. A null
            // picture, as for a removed one, leaves only the ground.
            QRect target(QPoint(), side.boundedTo(option.rect.size()));
            target.moveCenter(option.rect.center());
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, picture);
        }
    }
    painter->restore();
}

QSize PreviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == SendRows::PictureColumn)
        return QSize(previewPictureSide, previewPictureSide);
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Twice the margin, once on each side, matches the inner rectangle paint draws the rate into.
    if (index.column() == SendRows::RateColumn)
        return size + QSize(2 * previewRateMargin, 2 * previewRateMargin);
    return size;
}

} // namespace SendTablePage
