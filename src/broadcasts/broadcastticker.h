#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMultiMap>
#include <QObject>
#include <QSet>
#include <QTimer>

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
    void unschedule(SendungsTabellenObjekt* row);
    void arm(qint64 due);

    QTimer timer;
    QElapsedTimer clock;
    // Rows by their due time, and the due time of each scheduled row.
    QMultiMap<qint64, SendungsTabellenObjekt*> queue;
    QHash<SendungsTabellenObjekt*, qint64> dueOf;
    // Rows taken from the queue by the running tick and not served yet.
    QSet<SendungsTabellenObjekt*> serving;
    qint64 armedFor = 0;
};
