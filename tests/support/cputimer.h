#pragma once

#include <QtGlobal>

namespace KelvTest {

// Measures the processor time the whole process spends, in all its threads, not the time
// on the wall clock. A bound on how much work something does then holds on a busy machine
// too, where other processes take the processor away and the wall clock runs on meanwhile;
// work handed to another thread still counts. Waits that sleep (time-outs, locks) do not
// count: bound those with WaitTimer.
class CpuTimer
{
public:
    CpuTimer();

    void start();
    // Milliseconds of the process's processor time since start() or construction.
    qint64 elapsed() const;

private:
    qint64 m_startNs = 0;
};

// Measures the time the calling thread spends waiting for something (asleep in a time-out,
// blocked on a lock, a socket or the disk): the wall clock less the time it ran and the
// time it was ready to run but had to wait for a processor. A busy machine stretches the
// last alone, so a bound on how long something waits holds there too.
class WaitTimer
{
public:
    WaitTimer();

    void start();
    // Milliseconds the thread waited since start() or construction; -1 where !available().
    qint64 elapsed() const;

    // Whether the kernel counts the time a thread was ready to run but had to wait for a
    // processor (scheduler statistics). Without that count the wall clock is all there is,
    // and a busy machine stretches it: a bound on waiting cannot be checked there.
    static bool available();

private:
    qint64 m_startNs = 0;
};

} // namespace KelvTest

// Checks that `timer` (a KelvTest::WaitTimer) saw less than `boundMs` of waiting; where the
// kernel keeps no scheduler statistics, skips the rest of the test function and says why.
#define KELV_VERIFY_WAITED_LESS(timer, boundMs)                                                           \
    do {                                                                                                  \
        if (!KelvTest::WaitTimer::available())                                                            \
            QSKIP("The kernel keeps no scheduler statistics (/proc/thread-self/schedstat), so the time "  \
                  "spent waiting cannot be told from the time a busy machine held the test off");         \
        const qint64 kelvWaited = (timer).elapsed();                                                      \
        QVERIFY2(kelvWaited < (boundMs),                                                                  \
                 qPrintable(QStringLiteral("waited %1 ms, bound %2 ms").arg(kelvWaited).arg(boundMs)));   \
    } while (false)
