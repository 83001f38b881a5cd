#include "windowevents.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint is put on the screen before the action starts.
            QTimer::singleShot(0, watched, m_action);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

class Exposure : public QObject
{
public:
    Exposure(QWindow* window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            m_action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

namespace WindowEvents {

void afterFirstPaint(QWidget* window, std::function<void()> action)
{
    window->installEventFilter(new FirstPaint(window, std::move(action)));
}

void whenNextExposed(QWidget* window, std::function<void()> action)
{
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    if (handle->isExposed())
        action();
    else
        handle->installEventFilter(new Exposure(handle, std::move(action)));
}

} // namespace WindowEvents
