#pragma once

#include <functional>

class QWidget;

// Work bound to the moments a window reaches the screen. The first paint is what a user
// waits for at a start, so work that can wait (loading plugins, looking up devices) runs
// after it; work that depends on the window's final size runs when the window is exposed,
// since a window manager settles a maximized window's size only after mapping it.
namespace WindowEvents {

// Runs `action` once, as `window` (or anything in it) starts painting for the first time.
// Nothing runs when the window goes first.
void onFirstPaint(QWidget* window, std::function<void()> action);

// Runs `action` once from the event loop, after `window` has painted for the first time.
// Nothing runs when the window goes first.
void afterFirstPaint(QWidget* window, std::function<void()> action);

// Runs `action` once, when the top-level `window` is next exposed, before it paints; at
// once when it is exposed already. Nothing runs for a window that has not been created.
void whenNextExposed(QWidget* window, std::function<void()> action);

// Runs `action` once, at the next exposure of the top-level `window`, before it paints, even where
// it is exposed already: a window manager answers a change of a shown window's size before the
// window is exposed at the size it gave. Nothing runs for a window that has not been created.
void onNextExposure(QWidget* window, std::function<void()> action);

} // namespace WindowEvents
