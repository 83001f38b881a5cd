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

// Sizes and places the top-level window, before it is shown, by centredWithin on the working screen.
void placeWithin(QWidget* window);

} // namespace ScreenPlacement
