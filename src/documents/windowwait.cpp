/*
 * Counts the live guards of each window in a dynamic property, so nested waits stack and the
 * window stays waiting until the last guard ends.
 */
#include "windowwait.h"

#include <QVariant>

namespace {
const char* const waitsProperty = "kelvWindowWaits";
}

WindowWait::WindowWait(QWidget* window)
    : m_window(window)
{
    window->setProperty(waitsProperty, window->property(waitsProperty).toInt() + 1);
}

WindowWait::~WindowWait()
{
    // Skipped when the window was deleted during the wait.
    if (m_window)
        m_window->setProperty(waitsProperty, m_window->property(waitsProperty).toInt() - 1);
}

bool WindowWait::isWaiting(const QWidget* window)
{
    return window->property(waitsProperty).toInt() > 0;
}
