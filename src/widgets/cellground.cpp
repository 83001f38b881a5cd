/*
 * Paints a view cell's ground through the style, from a copy of its option with text and picture
 * removed.
 */
#include "cellground.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QWidget>

namespace CellGround {

void draw(QPainter* painter, QStyleOptionViewItem option)
{
    option.text.clear();
    option.icon = QIcon();
    // The feature flags go too, so the style lays out no room for them.
    option.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

} // namespace CellGround
