#include "cputimer.h"

#include <time.h>

namespace KelvTest {

namespace {

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

CpuTimer::CpuTimer()
{
    start();
}

void CpuTimer::start()
{
    m_startNs = threadCpuNs();
}

qint64 CpuTimer::elapsed() const
{
    return (threadCpuNs() - m_startNs) / 1000000;
}

} // namespace KelvTest
