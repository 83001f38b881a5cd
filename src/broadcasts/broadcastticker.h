#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QSet>

class SendungsTabellenObjekt;

// The one timer behind every row of the list of broadcasts. Each row says when it next
// wants its status checked or its spinner moved; the timer wakes at the earliest of these
// and serves every row that is due. A row that cannot be seen (scrolled away, window
// hidden or minimised) does not animate, so it never asks to be woken for its spinner.
class BroadcastTicker : public QObject
{
    Q_OBJECT

public:
    static BroadcastTicker& instance();

    // Milliseconds on a steady clock, the time base of the rows' due times.
    qint64 now() const;

    void add(SendungsTabellenObjekt* row);
    void remove(SendungsTabellenObjekt* row);
    bool contains(const SendungsTabellenObjekt* row) const;
    // Arms the timer for the earliest due time of all rows.
    void rearm();

private:
    explicit BroadcastTicker(QObject* parent);
    void tick();
    void arm(qint64 due);

    QTimer timer;
    QElapsedTimer clock;
    QSet<SendungsTabellenObjekt*> rows;
    qint64 armedFor = 0;
};
