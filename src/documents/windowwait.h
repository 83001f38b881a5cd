#pragma once

#include <QPointer>
#include <QWidget>

// Marks a window as waiting for one of its own dialogs or questions while the guard
// lives. The window refuses to close meanwhile (its caller still needs it), and the
// caller learns afterwards whether the window was deleted from outside during the wait.
class WindowWait
{
public:
    explicit WindowWait(QWidget* window);
    ~WindowWait();
    WindowWait(const WindowWait&) = delete;
    WindowWait& operator=(const WindowWait&) = delete;

    bool windowGone() const { return m_window.isNull(); }

    static bool isWaiting(const QWidget* window);

private:
    QPointer<QWidget> m_window;
};
