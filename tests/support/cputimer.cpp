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

// Nanoseconds the calling thread ran and waited to run, as the scheduler counts them; -1
// where the kernel keeps no such count. A kernel built or run without scheduler statistics
// gives no file or "0 0 0", while a thread that reads the file has run for certain.
qint64 runningOrReadyNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return -1;
    const qint64 ran = fields.at(0).toLongLong();
    const qint64 ready = fields.at(1).toLongLong();
    return ran > 0 && ready >= 0 ? ran + ready : -1;
}

qint64 waitedNs()
{
    const qint64 runningOrReady = runningOrReadyNs();
    return runningOrReady < 0 ? -1 : nanoseconds(CLOCK_MONOTONIC) - runningOrReady;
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
    const qint64 now = waitedNs();
    return now < 0 || m_startNs < 0 ? -1 : (now - m_startNs) / 1000000;
}

bool WaitTimer::available()
{
    return runningOrReadyNs() >= 0;
}

} // namespace KelvTest
