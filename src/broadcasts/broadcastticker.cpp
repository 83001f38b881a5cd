#include "broadcastticker.h"

#include "app/clock.h"
#include "broadcasts/sendungstabellenobjekt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

#include <algorithm>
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
    auto known = dueOf.find(row);
    if (known != dueOf.end() && known.value() != unscheduled)
        takeFromQueue(row, known.value());
    const qint64 due = row->nextDue();
    if (known == dueOf.end())
        known = dueOf.insert(row, due);
    else
        known.value() = due;
    if (due == unscheduled)
        return;
    queue[due].append(row);
    // Filling a list adds every row: only an earlier due time moves the timer.
    if (!timer.isActive() || due < armedFor)
        arm(due);
}

void BroadcastTicker::remove(SendungsTabellenObjekt* row)
{
    const auto known = dueOf.find(row);
    if (known != dueOf.end()) {
        if (known.value() != unscheduled)
            takeFromQueue(row, known.value());
        dueOf.erase(known);
    }
    for (QVector<SendungsTabellenObjekt*>* rows : qAsConst(serving))
        std::replace(rows->begin(), rows->end(), row, static_cast<SendungsTabellenObjekt*>(nullptr));
    if (queue.isEmpty())
        timer.stop();
}

void BroadcastTicker::takeFromQueue(SendungsTabellenObjekt* row, qint64 due)
{
    const auto bucket = queue.find(due);
    if (bucket == queue.end())
        return;
    bucket->removeOne(row);
    if (bucket->isEmpty())
        queue.erase(bucket);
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
    while (!queue.isEmpty() && queue.firstKey() <= at) {
        const auto bucket = queue.begin();
        if (due.isEmpty())
            due.swap(bucket.value());
        else
            due += bucket.value();
        queue.erase(bucket);
    }
    for (SendungsTabellenObjekt* row : qAsConst(due))
        dueOf[row] = unscheduled;
    // A row may leave the list (or a window close) while another is served: it is taken out
    // of the rows still to serve. One reading of the time of day serves every row of the tick.
    serving.append(&due);
    const qint64 clockNow = Clock::currentMSecsSinceEpoch();
    for (int i = 0; i < due.size(); ++i) {
        if (SendungsTabellenObjekt* row = due.at(i))
            row->serveTick(at, clockNow);
        if (SendungsTabellenObjekt* row = due.at(i))
            add(row);
    }
    serving.removeLast();
    if (queue.isEmpty())
        timer.stop();
    else
        arm(queue.firstKey());
}
