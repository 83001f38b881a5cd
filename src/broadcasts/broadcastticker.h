#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <limits>

class SendungsTabellenObjekt;

// The one timer behind every row of the list of broadcasts. Each row says when it next
// wants its status checked or its spinner moved; the timer wakes at the earliest of these
// and serves only the rows that are due. A row that cannot be seen (scrolled away, window
// hidden or minimised) does not animate, so it never asks to be woken for its spinner, and
// a spinner's wake-up costs the rows on screen, not every row of the list.
class BroadcastTicker : public QObject
{
    Q_OBJECT

public:
    static BroadcastTicker& instance();

    // Milliseconds on a steady clock, the time base of the rows' due times.
    qint64 now() const;

    // Schedules a row for its next due time (again, after a change); a row with nothing
    // due is not woken.
    void add(SendungsTabellenObjekt* row);
    void remove(SendungsTabellenObjekt* row);

private:
    explicit BroadcastTicker(QObject* parent);
    void tick();
    void takeFromQueue(SendungsTabellenObjekt* row, qint64 due);
    void arm(qint64 due);

    QTimer timer;
    QElapsedTimer clock;
    // Rows by their due time: rows on the same grid share a due time and so one entry. The due
    // time of each known row; unscheduled while it is served or has nothing due.
    static constexpr qint64 unscheduled = std::numeric_limits<qint64>::max();
    QMap<qint64, QVector<SendungsTabellenObjekt*>> queue;
    QHash<SendungsTabellenObjekt*, qint64> dueOf;
    // The rows of the running tick (of each, should a tick run within another) not served yet.
    QVector<QVector<SendungsTabellenObjekt*>*> serving;
    qint64 armedFor = 0;
};
