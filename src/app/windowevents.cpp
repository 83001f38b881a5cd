/*
 * Two one-shot filter objects carry out the header's window hooks. FirstPaint watches every paint
 * event in the application and fires when one reaches the window or anything inside it. Exposure
 * sits on the window's native handle and fires at the first expose that leaves the window exposed.
 * Each removes itself and queues its own deletion before it runs the action, so a paint or expose
 * raised by the action cannot fire it again. Each is a child of the object it watches, so it goes
 * away with that object when the event never comes.
 */
#include "windowevents.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A window whose children hide it wholly gets no paint event of its own: the first paint of
// the window is the first paint of anything in it.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* window, std::function<void()> action)
        : QObject(window)
        , m_window(window)
        , m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_window || m_window->isAncestorOf(widget)) {
                qApp->removeEventFilter(this);
                deleteLater();
                m_action();
            }
        }
        // Returning false lets every event go on as usual: the filters only watch.
        return false;
    }

private:
    QWidget* m_window;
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
        // The cast holds because onNextExposure installs this filter only on a QWindow.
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

void onFirstPaint(QWidget* window, std::function<void()> action)
{
    // Owned by window through its QObject parent; no pointer to it is kept.
    new FirstPaint(window, std::move(action));
}

void afterFirstPaint(QWidget* window, std::function<void()> action)
{
    // Queued: the paint is put on the screen before the action starts.
    onFirstPaint(window, [window, action = std::move(action)] { QTimer::singleShot(0, window, action); });
}

void whenNextExposed(QWidget* window, std::function<void()> action)
{
    QWindow* handle = window->windowHandle();
    if (handle && handle->isExposed())
        action();
    else
        onNextExposure(window, std::move(action));
}

void onNextExposure(QWidget* window, std::function<void()> action)
{
    // Without a native handle the action is dropped and no filter is made.
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(new Exposure(handle, std::move(action)));
}

} // namespace WindowEvents
