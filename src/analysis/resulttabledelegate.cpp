/*
 * A table delegate that paints the intensity column from its Balken role and the levels column
 * from its percentage and level-system roles. Every other cell falls back to CheckPictureDelegate.
 * It also sizes these cells and turns the levels bar into a click target that emits ebenenClicked
 * instead of the base action.
 */
#include "resulttabledelegate.h"

#include "analysis/levelschart.h"
#include "analysis/resulttable.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTableView>

namespace {

constexpr int ebenenHoehe = 40;
// Rows without a level system keep the height their empty placeholder gave them.
const QSize platzhalterGroesse(200, 50);

bool hatEbenen(const QModelIndex& index)
{
    // A levels cell only counts as drawable when its row stored a level system.
    return index.column() == ResultTable::SpalteEbenen && index.data(ResultTable::EbenenSystemRolle).isValid();
}

} // namespace

ResultTableDelegate::ResultTableDelegate(QTableView* view)
    : CheckPictureDelegate(view, ResultTable::SpalteHaken, ResultTable::SpalteBild, QSize(40, 40), 5)
{
}

QRect ResultTableDelegate::ebenenRect(const QRect& zelle)
{
    // The height is capped at the cell height, and the rect shares the cell's centre.
    QRect rect(0, 0, zelle.width(), qMin(ebenenHoehe, zelle.height()));
    rect.moveCenter(zelle.center());
    return rect;
}

void ResultTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (index.column() == ResultTable::SpalteBalken) {
        const QVariant balken = index.data(ResultTable::BalkenRolle);
        if (balken.isValid()) {
            // The background is painted first, so selection and row colours stay beneath the bars.
            paintCellBackground(painter, option, index);
            ResultTable::zeichneBalken(painter, option.rect, balken.value<ResultTable::Balken>(), textColour(option));
            return;
        }
    }
    if (hatEbenen(index)) {
        paintCellBackground(painter, option, index);
        LevelsChart::zeichneEbenenBalken(painter, ebenenRect(option.rect),
                                         index.data(ResultTable::EbenenProzenteRolle).value<QList<int>>(),
                                         index.data(ResultTable::EbenenSystemRolle).value<SingleEbeneStruct>());
        return;
    }
    CheckPictureDelegate::paint(painter, option, index);
}

QSize ResultTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == ResultTable::SpalteBalken && index.data(ResultTable::BalkenRolle).isValid())
        return QSize(option.rect.width(), ResultTable::balkenHoehe() + 6);
    // Result rows without a level system get the fixed placeholder size; cells without a result
    // index use the base size.
    if (index.column() == ResultTable::SpalteEbenen && index.data(ResultTable::ResultListIndexRolle).isValid())
        return hatEbenen(index) ? QSize(option.rect.width(), ebenenHoehe) : platzhalterGroesse;
    return CheckPictureDelegate::sizeHint(option, index);
}

bool ResultTableDelegate::isClickTarget(const QModelIndex& index, const QPoint& pos) const
{
    if (hatEbenen(index))
        return ebenenRect(view()->visualRect(index)).contains(pos);
    return CheckPictureDelegate::isClickTarget(index, pos);
}

void ResultTableDelegate::targetClicked(const QModelIndex& index)
{
    if (hatEbenen(index)) {
        // A levels cell reports the click and skips the base delegate's handling.
        emit ebenenClicked(index);
        return;
    }
    CheckPictureDelegate::targetClicked(index);
}
