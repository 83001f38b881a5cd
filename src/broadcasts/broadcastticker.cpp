#include "broadcastticker.h"

#include "app/clock.h"
#include "broadcasts/sendungstabellenobjekt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

#include <limits>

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

void BroadcastTicker::tick()
{
    const qint64 at = now();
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
    if (queue.isEmpty())
        timer.stop();
    else
        arm(queue.firstKey());
    // What the rows changed is laid out and painted within this wake-up rather than at one more
    // turn of the event loop: a spinner wakes the program eight times a second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}
