/*
 * Works out where top-level windows go so that their client area and frame lie within a screen's
 * available geometry. centredWithin and restoredWithin are pure geometry. placeWithin and
 * restoreWithin pick a screen and apply the result with frameAllowance before showing. For shown
 * windows, frameAround measures the real frame, which roomOnScreen and keptOnScreen use to pull a
 * window back.
 */
#include "screenplacement.h"

#include "panelwidths.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ScreenPlacement {

QScreen* workingScreen()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->screen();
    if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    return QGuiApplication::primaryScreen();
}

QMargins frameAllowance(const QWidget* window)
{
    // Only the top adds the style's title-bar height, so a title bar of 20 gives margins 4, 24, 4,
    // 4.
    const int border = 4;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, titleBar + border, border, border);
}

QRect centredWithin(const QRect& available, const QSize& wanted, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    // boundedTo shrinks each side on its own: 1200x900 wanted in a 1000x1000 room gives 1000x900,
    // which is then centred.
    QRect area(QPoint(), wanted.boundedTo(room.size()));
    area.moveCenter(room.center());
    return area;
}

QRect restoredWithin(const QRect& available, const QPoint& framePos, const QSize& wanted, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    QRect area(framePos + QPoint(frame.left(), frame.top()), wanted.boundedTo(room.size()));
    // right()+1-width is the last left edge that still fits. With the room spanning 0..999, a
    // width of 400 and a left of 700, the maximum is 600, so the area moves to 600.
    area.moveLeft(qBound(room.left(), area.left(), room.right() + 1 - area.width()));
    area.moveTop(qBound(room.top(), area.top(), room.bottom() + 1 - area.height()));
    return area;
}

namespace {

void setClientArea(QWidget* window, const QRect& area, const QMargins& frame)
{
    window->resize(area.size());
    // A position given with the frame is where every window manager puts the frame's corner;
    // a position of the client area alone is taken for the frame's by some, which would push
    // the window's bottom off the screen by its title bar.
    window->move(area.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace

void placeWithin(QWidget* window, const QScreen* screen)
{
    if (!screen)
        screen = workingScreen();
    if (!screen)
        return;
    const QMargins frame = frameAllowance(window);
    setClientArea(window, centredWithin(screen->availableGeometry(), window->size(), frame), frame);
}

QMargins frameAround(const QWidget* window)
{
    if (window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        const QMargins drawn(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // Only a frame with its title bar is all the window manager draws around the window.
        if (drawn.top() > drawn.left())
            return drawn;
    }
    return frameAllowance(window);
}

QRect roomOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry().marginsRemoved(frameAround(window)) : QRect();
}

QSize leastSize(QWidget* window)
{
    PanelWidths::forgetCachedSizes(window);
    return window->minimumSizeHint();
}

QRect keptOnScreen(const QWidget* window, const QRect& area)
{
    const QRect room = roomOnScreen(window);
    if (room.isEmpty())
        return area;
    QRect kept = area;
    // qMax is applied last, so an area wider than the room is pinned to the room's left edge and
    // its top-left corner stays reachable.
    kept.moveLeft(qMax(room.left(), qMin(area.left(), room.right() + 1 - area.width())));
    kept.moveTop(qMax(room.top(), qMin(area.top(), room.bottom() + 1 - area.height())));
    return kept;
}

void keepOnScreen(QWidget* window)
{
    if (!window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = keptOnScreen(window, window->geometry());
    if (area.topLeft() == window->geometry().topLeft())
        return;
    // A shown window is moved by its frame's corner, where the window manager has it.
    window->move(window->pos() + area.topLeft() - window->geometry().topLeft());
}

void restoreWithin(QWidget* window, const QPoint& pos, const QSize& size)
{
    // The centre of the saved rectangle picks the screen first, then its corner.
    const QScreen* screen = QGuiApplication::screenAt(QRect(pos, size).center());
    if (!screen)
        screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = frameAllowance(window);
    setClientArea(window, restoredWithin(screen->availableGeometry(), pos, size, frame), frame);
}

} // namespace ScreenPlacement
