/*
 * Each mouse release on a section toggles that section's check state, which is kept in the model
 * as header data under Qt::CheckStateRole, then repaints and reports the state the section had.
 * Only section 0 is drawn with a style check box, centred in it.
 */
#include "myheader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

MyHeader::MyHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
}

void MyHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    if (!model())
        return;
    // The position along the header picks the section: x for a horizontal header, y for a vertical
    // one. A click past the last section gives -1 and is ignored.
    const int section = logicalIndexAt(orientation() == Qt::Horizontal ? event->x() : event->y());
    if (section < 0)
        return;
    const bool checked = model()->headerData(section, orientation(), Qt::CheckStateRole).toBool();
    model()->setHeaderData(section, orientation(), !checked, Qt::CheckStateRole);
    viewport()->update();
    // Reports the state before the toggle, so 1 means the click has just unchecked the section.
    emit mouseClick(checked ? 1 : 0);
}

void MyHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    // Save and restore keep the base painter's pen and clip changes out of the check box drawing.
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0 || !model())
        return;
    const int width = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    QStyleOptionButton option;
    // Centres the indicator: a section at x 0 and width 100 with a 13-pixel indicator puts the box
    // at x 50 - 6 = 44.
    option.rect = QRect(rect.x() + rect.width() / 2 - width / 2, rect.y() + rect.height() / 2 - height / 2, width,
                        height);
    const bool checked = model()->headerData(0, orientation(), Qt::CheckStateRole).toBool();
    option.state = checked ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}
