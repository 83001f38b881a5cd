#pragma once

#include <QList>
#include <QWidget>

// The companion windows the main window keeps at most one of (composer, client
// register, database editor, text editor): each lives in its own list from its
// opening until its close signal arrives.
namespace TrackedWindows {

// Shows the window in front and active; a minimised one comes back in the state it
// had before (normal or maximised).
inline void bringToFront(QWidget* window, bool show = true)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (show)
        window->show();
    window->raise();
    window->activateWindow();
}

// Brings the listed window to the front (showing it first when show is true);
// false when none is listed, so that the caller makes a new one.
template <typename Window>
bool raiseListed(const QList<Window*>& list, bool show = true)
{
    if (list.isEmpty())
        return false;
    bringToFront(list.first(), show);
    return true;
}

// Closes every listed window (a window already closing is left to finish), deletes
// it once the close that reported it has returned, and empties the list.
template <typename Window>
void closeAndDelete(QList<Window*>& list)
{
    const QList<Window*> windows = list;
    list.clear();
    for (Window* window : windows) {
        window->close();
        window->deleteLater();
    }
}

} // namespace TrackedWindows
