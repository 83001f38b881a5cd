/*
 * Prints the process's CPU time and peak memory at the window's first paint, then again two
 * seconds later, and then quits.
 */
#include "startupprobe.h"

#include "app/windowevents.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr int settleMs = 2000;

void report(const char* what)
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // Microseconds are tv_sec·10⁶ + tv_nsec/1000, so 1 s and 500000000 ns print as 1500000.
    std::printf("%s_CPU_US %lld\n%s %ld\n", what, static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000,
                what, StartupProbe::peakMemoryKb());
    std::fflush(stdout);
}

} // namespace

namespace StartupProbe {

bool requested()
{
    return qEnvironmentVariableIsSet(environmentVariable);
}

void watch(QWidget* window)
{
    WindowEvents::onFirstPaint(window, [] {
        report("KELV_SHOWN");
        QTimer::singleShot(settleMs, qApp, [] {
            report("KELV_SETTLED");
            QCoreApplication::quit();
        });
    });
}

long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace StartupProbe
