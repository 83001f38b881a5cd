#include "broadcastticker.h"

#include "app/clock.h"
#include "broadcasts/sendungstabellenobjekt.h"

#include <QCoreApplication>
#include <QPointer>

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
    rows.insert(row);
    // Filling a list adds every row: only an earlier due time moves the timer.
    const qint64 due = row->nextDue();
    if (due != std::numeric_limits<qint64>::max() && (!timer.isActive() || due < armedFor))
        arm(due);
}

void BroadcastTicker::remove(SendungsTabellenObjekt* row)
{
    rows.remove(row);
    if (rows.isEmpty())
        timer.stop();
}

bool BroadcastTicker::contains(const SendungsTabellenObjekt* row) const
{
    return rows.contains(const_cast<SendungsTabellenObjekt*>(row));
}

void BroadcastTicker::rearm()
{
    qint64 next = std::numeric_limits<qint64>::max();
    for (const SendungsTabellenObjekt* row : qAsConst(rows))
        next = qMin(next, row->nextDue());
    if (next == std::numeric_limits<qint64>::max()) {
        timer.stop();
        return;
    }
    arm(next);
}

void BroadcastTicker::arm(qint64 due)
{
    armedFor = due;
    const qint64 wait = qBound<qint64>(0, due - now(), std::numeric_limits<int>::max());
    timer.start(static_cast<int>(wait));
}

void BroadcastTicker::tick()
{
    // A row may leave the list (or a window close) while another is served. One reading of
    // the time of day and of the steady clock serves every row of the tick.
    const QSet<SendungsTabellenObjekt*> due = rows;
    const qint64 at = now();
    const qint64 clockNow = Clock::currentMSecsSinceEpoch();
    for (SendungsTabellenObjekt* row : due) {
        if (rows.contains(row))
            row->serveTick(at, clockNow);
    }
    rearm();
}
