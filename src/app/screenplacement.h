#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where a window opens: whole on the screen the user works on, its title bar and frame
// included, so that every button of it can be reached.
namespace ScreenPlacement {

// The screen of the active window, else the one under the mouse, else the primary one.
QScreen* workingScreen();

// The frame the window manager will draw around a window that is not shown yet: its title bar
// as the style measures one, and a narrow border.
QMargins frameAllowance(const QWidget* window);

// The client area of a window of the size wanted, centred with its frame in available and made
// smaller where the room is smaller, so that the frame stays inside available.
QRect centredWithin(const QRect& available, const QSize& wanted, const QMargins& frame);

// The client area of a window saved with its frame's corner at framePos and the client size wanted:
// kept as it was where its frame fits in available; otherwise made no larger than the room and
// moved just as far as its frame needs to lie inside available.
QRect restoredWithin(const QRect& available, const QPoint& framePos, const QSize& wanted, const QMargins& frame);

// Sizes and places the top-level window, before it is shown, by centredWithin on the screen given,
// else on the working screen.
void placeWithin(QWidget* window, const QScreen* screen = nullptr);

// The frame around the top-level window: the one its window manager drew around it where it is
// shown with its title bar, else the allowance.
QMargins frameAround(const QWidget* window);

// The room the screen of the top-level window gives its client area, its frame set aside.
QRect roomOnScreen(const QWidget* window);

// The least size the top-level window's layouts ask for with what it shows now; nothing they
// measured before is taken as it stood.
QSize leastSize(QWidget* window);

// The client area moved just as far as the frame of the top-level window around it needs to lie
// within the window's screen's available geometry, as far as its size allows.
QRect keptOnScreen(const QWidget* window, const QRect& area);

// Moves the shown top-level window, unless it is maximised or full screen, just as far as its
// frame needs to lie within its screen's available geometry, as far as its size allows.
void keepOnScreen(QWidget* window);

// Gives the top-level window, before it is shown, the place and size it was saved with (its pos()
// and size()) by restoredWithin, on the screen that place lands on, else on the primary screen. A
// size saved on a larger screen, or a place on a screen that has gone, is thus fitted to this one.
void restoreWithin(QWidget* window, const QPoint& pos, const QSize& size);

} // namespace ScreenPlacement
