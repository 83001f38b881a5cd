/*
 * Measures widths by briefly changing size constraints, making the layouts measure anew, reading a
 * minimum size hint, and then restoring the constraints. forgetCachedSizes runs after each change
 * and after each restore, so neither that measurement nor a later one sees cached values.
 * startWidths then divides the room between two panels from such measurements.
 */
#include "panelwidths.h"

#include <QComboBox>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace PanelWidths {

void forgetCachedSizes(QWidget* root)
{
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->updateGeometry();
    const QList<QLayout*> layouts = root->findChildren<QLayout*>();
    for (QLayout* layout : layouts)
        layout->invalidate();
}

int listWidthShowingAllItems(const QListWidget* list)
{
    // The scroll bar's extent is counted whether or not the list scrolls now.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    return list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar;
}

int comboWidthShowingAllItems(const QComboBox* box)
{
    int widest = 0;
    for (int row = 0; row < box->count(); ++row)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(row)));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QSize contents(widest, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
}

int panelWidthFor(QWidget* panel, QWidget* child, int childWidth)
{
    const int childMinimum = child->minimumWidth();
    // qMax keeps a child that is already wider from being lowered; the old minimum is put back, so
    // the panel keeps its real constraints.
    child->setMinimumWidth(qMax(childMinimum, childWidth));
    forgetCachedSizes(panel);
    const int needed = panel->minimumSizeHint().width();
    child->setMinimumWidth(childMinimum);
    forgetCachedSizes(panel);
    return needed;
}

int widthBeside(QWidget* container, const QList<QWidget*>& panels)
{
    QList<QPair<int, int>> limits;
    for (QWidget* panel : panels) {
        limits.append({panel->minimumWidth(), panel->maximumWidth()});
        // Each panel is pinned to one pixel, so the hint counts one pixel per panel, which the
        // next line subtracts. For example, a hint of 412 with two panels gives 410.
        panel->setFixedWidth(1);
    }
    forgetCachedSizes(container);
    const int needed = container->minimumSizeHint().width() - panels.size();
    for (int i = 0; i < panels.size(); ++i) {
        panels.at(i)->setMinimumWidth(limits.at(i).first);
        panels.at(i)->setMaximumWidth(limits.at(i).second);
    }
    forgetCachedSizes(container);
    return needed;
}

StartWidths startWidths(int room, const Panel& datenbanken, const Panel& konsole)
{
    int konsoleWidth = qMax(konsole.usual, konsole.contents);
    int datenbankenWidth = qMax(datenbanken.usual, datenbanken.contents);
    // For example, with room 600, konsole at 350 and datenbanken at 300 come to 650. datenbanken
    // then becomes max(usual 250, 600 − 350) = 250, and both fit. konsole shrinks only if the sum
    // still exceeds the room, and never below its usual share.
    if (konsoleWidth + datenbankenWidth > room)
        datenbankenWidth = qMax(datenbanken.usual, room - konsoleWidth);
    if (konsoleWidth + datenbankenWidth > room)
        konsoleWidth = qMax(konsole.usual, room - datenbankenWidth);
    return {qBound(datenbanken.minimum, datenbankenWidth, datenbanken.maximum),
            qBound(konsole.minimum, konsoleWidth, konsole.maximum)};
}

} // namespace PanelWidths
