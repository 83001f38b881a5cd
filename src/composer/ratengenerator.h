#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// Shows a running random number in a popup while a random button is held.
class RatenGenerator : public QWidget
{
    Q_OBJECT

public:
    explicit RatenGenerator(QWidget* parent = nullptr);
    ~RatenGenerator() override;

    // Shows the popup and starts generating; does nothing while already running.
    void start();
    // Stops generating and returns the last number; the popup goes 40 ms later.
    quint32 stop();

    // Maps one 32-bit random value onto 100000000 .. 1000000000, both ends included.
    static quint32 rateFromRandom(quint32 value);

public slots:
    // Makes one new number between 100000000 and 1000000000 and shows it.
    void update();

private:
    quint32 rate = 0;
    QTimer* timer = nullptr;
    QLabel* popup = nullptr;
};
