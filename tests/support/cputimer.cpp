#include "cputimer.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <time.h>

namespace KelvTest {

namespace {

qint64 nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Nanoseconds the calling thread ran and waited to run, as the scheduler counts them.
// Without that count (a kernel that keeps none) it is the thread's processor time alone,
// and a busy machine adds to what WaitTimer reports.
qint64 runningOrReadyNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        if (fields.size() >= 2)
            return fields.at(0).toLongLong() + fields.at(1).toLongLong();
    }
    return nanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

qint64 waitedNs()
{
    return nanoseconds(CLOCK_MONOTONIC) - runningOrReadyNs();
}

} // namespace

CpuTimer::CpuTimer()
{
    start();
}

void CpuTimer::start()
{
    m_startNs = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

qint64 CpuTimer::elapsed() const
{
    return (nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - m_startNs) / 1000000;
}

WaitTimer::WaitTimer()
{
    start();
}

void WaitTimer::start()
{
    m_startNs = waitedNs();
}

qint64 WaitTimer::elapsed() const
{
    return (waitedNs() - m_startNs) / 1000000;
}

} // namespace KelvTest
