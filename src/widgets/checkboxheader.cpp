/*
 * Keeps the header's check state in isChecked, flips it on any press and repaints the viewport so
 * that paintSection draws the box anew; setChecked changes the state without emitting
 * checkBoxClicked.
 */
#include "checkboxheader.h"

#include <QPainter>
#include <QStyleOptionButton>

CheckBoxHeader::CheckBoxHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void CheckBoxHeader::setChecked(bool checked)
{
    // An unchanged state skips the repaint.
    if (isChecked == checked)
        return;
    isChecked = checked;
    updateCheckBox();
}

void CheckBoxHeader::updateCheckBox()
{
    viewport()->update();
}

void CheckBoxHeader::mousePressEvent(QMouseEvent*)
{
    // The press is not passed on to QHeaderView, which is why the header neither sorts nor
    // selects; the button used and the position are ignored.
    isChecked = !isChecked;
    updateCheckBox();
    emit checkBoxClicked(isChecked);
}

void CheckBoxHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;
    // The box sits at the viewport's left edge, wherever the first section is.
    QStyleOptionButton option;
    option.rect = QRect(1, 3, 20, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Off;
    if (isChecked)
        option.state |= QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}
