#pragma once

#include <QtGlobal>

namespace KelvTest {

// Measures the processor time the calling thread spends, not the time on the wall clock.
// A bound on how much work something does then holds on a busy machine too, where other
// processes take the processor away and the wall clock runs on meanwhile. Waits that sleep
// (time-outs, locks) do not count: bound those with QElapsedTimer.
class CpuTimer
{
public:
    CpuTimer();

    void start();
    // Milliseconds of this thread's processor time since start() or construction.
    qint64 elapsed() const;

private:
    qint64 m_startNs = 0;
};

} // namespace KelvTest
