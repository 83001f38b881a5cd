#pragma once

#include <QList>

class QComboBox;
class QListWidget;
class QWidget;

// Widths that let the main window's side panels show their contents whole at the first start,
// when no width has been stored yet.
namespace PanelWidths {

// Makes the layouts and widget items below the widget measure anew when next asked: they keep
// the sizes they measured until their turn in the event loop.
void forgetCachedSizes(QWidget* root);

// The list's width with every item whole: the widest item as its delegate draws it (check box
// and text), the frame, and the vertical scroll bar a long list shows.
int listWidthShowingAllItems(const QListWidget* list);

// The combo box's width with its longest entry whole, arrow and frame included.
int comboWidthShowingAllItems(const QComboBox* box);

// The smallest width of the panel at which the child gets at least childWidth.
int panelWidthFor(QWidget* panel, QWidget* child, int childWidth);

// The width the container needs beside the panels: its other columns, margins and spacing.
int widthBeside(QWidget* container, const QList<QWidget*>& panels);

struct Panel
{
    int usual;    // the usual share of the window
    int contents; // what the contents need
    int minimum;
    int maximum;
};

struct StartWidths
{
    int datenbanken;
    int konsole;
};

// Each panel starts at its usual share, widened to what its contents need, as far as the room
// beside the other columns allows; the camera panel's result mode is served first, then the
// database names. Each stays within its [minimum, maximum].
StartWidths startWidths(int room, const Panel& datenbanken, const Panel& konsole);

} // namespace PanelWidths
