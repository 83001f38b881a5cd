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
    // Milliseconds the thread waited since start() or construction.
    qint64 elapsed() const;

private:
    qint64 m_startNs = 0;
};

} // namespace KelvTest
