#include "broadcastticker.h"

#include "app/clock.h"
#include "broadcasts/sendungslistedelegate.h"
#include "broadcasts/sendungstabellenobjekt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

#include <limits>
#include <utility>

BroadcastTicker& BroadcastTicker::instance()
{
    // A child of the application, so that its timer goes before the event loop does.
    static QPointer<BroadcastTicker> ticker;
    if (!ticker)
        ticker = new BroadcastTicker(QCoreApplication::instance());
    return *ticker;
}

BroadcastTicker::BroadcastTicker(QObject* parent)
    : QObject(parent)
{
    clock.start();
    timer.setSingleShot(true);
    // A coarse timer may wake before the shared due time and serve nobody.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &BroadcastTicker::tick);
}

qint64 BroadcastTicker::now() const
{
    return clock.elapsed();
}

void BroadcastTicker::add(SendungsTabellenObjekt* row)
{
    unschedule(row);
    const qint64 due = row->nextDue();
    if (due == std::numeric_limits<qint64>::max())
        return;
    dueOf.insert(row, due);
    queue.insert(due, row);
    // Filling a list adds every row: only an earlier due time moves the timer.
    if (!timer.isActive() || due < armedFor)
        arm(due);
}

void BroadcastTicker::remove(SendungsTabellenObjekt* row)
{
    unschedule(row);
    serving.remove(row);
    if (queue.isEmpty())
        timer.stop();
}

void BroadcastTicker::unschedule(SendungsTabellenObjekt* row)
{
    const auto scheduled = dueOf.find(row);
    if (scheduled == dueOf.end())
        return;
    queue.remove(scheduled.value(), row);
    dueOf.erase(scheduled);
}

void BroadcastTicker::arm(qint64 due)
{
    armedFor = due;
    const qint64 wait = qBound<qint64>(0, due - now(), std::numeric_limits<int>::max());
    timer.start(static_cast<int>(wait));
}

BroadcastTicker::Pass& BroadcastTicker::passOf(QWidget* widget)
{
    for (Pass& pass : toPaint) {
        if (pass.widget == widget)
            return pass;
    }
    toPaint.append(Pass{widget, {}, {}, true});
    return toPaint.last();
}

bool BroadcastTicker::paintAtEndOfTick(QWidget* widget, const QRect& rect)
{
    if (!ticking)
        return false;
    Pass& pass = passOf(widget);
    pass.region += rect;
    pass.spinnersOnly = false;
    return true;
}

bool BroadcastTicker::paintSpinnerAtEndOfTick(QWidget* widget, SendungsTabellenObjekt* row, const QRect& cell)
{
    if (!ticking)
        return false;
    Pass& pass = passOf(widget);
    pass.region += SendungsListeDelegate::spinnerRect(cell);
    // Only a strip the row fills with its colour may be drawn without the list behind it.
    const QColor fill = row->fillColour();
    if (fill.isValid() && fill.alpha() == 255)
        pass.spinners.append({row, cell});
    else
        pass.spinnersOnly = false;
    return true;
}

const BroadcastTicker::Pass* BroadcastTicker::spinnerPass(const QObject* widget) const
{
    return painting && painting->widget == widget ? painting : nullptr;
}

void BroadcastTicker::paintCollected()
{
    // Painted at once rather than through update(): a posted update wakes the event loop
    // once more after the tick, and a spinner ticks eight times a second.
    const QVector<Pass> collected = std::exchange(toPaint, {});
    for (const Pass& pass : collected) {
        QWidget* widget = pass.widget;
        if (!widget || !widget->isVisible())
            continue;
        if (!pass.spinnersOnly) {
            widget->repaint(pass.region);
            continue;
        }
        // The spinners cover their strips whole: the widget's background there, styled or
        // not, would be painted over at once.
        const bool opaqueBefore = widget->testAttribute(Qt::WA_OpaquePaintEvent);
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
        painting = &pass;
        widget->repaint(pass.region);
        painting = nullptr;
        widget->setAttribute(Qt::WA_OpaquePaintEvent, opaqueBefore);
    }
}

void BroadcastTicker::tick()
{
    const qint64 at = now();
    ticking = true;
    QVector<SendungsTabellenObjekt*> due;
    for (auto it = queue.begin(); it != queue.end() && it.key() <= at; it = queue.erase(it)) {
        due.append(it.value());
        dueOf.remove(it.value());
    }
    serving = QSet<SendungsTabellenObjekt*>(due.cbegin(), due.cend());
    // A row may leave the list (or a window close) while another is served. One reading of
    // the time of day serves every row of the tick.
    const qint64 clockNow = Clock::currentMSecsSinceEpoch();
    for (SendungsTabellenObjekt* row : qAsConst(due)) {
        if (!serving.remove(row))
            continue;
        row->serveTick(at, clockNow);
        add(row);
    }
    ticking = false;
    if (queue.isEmpty())
        timer.stop();
    else
        arm(queue.firstKey());
    // What the rows changed is laid out and painted within this wake-up rather than at one more
    // turn of the event loop: a spinner wakes the program eight times a second. Updates waiting
    // from elsewhere go first, so that a pass of spinners paints nothing but spinners.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    paintCollected();
}
