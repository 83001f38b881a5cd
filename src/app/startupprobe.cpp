#include "startupprobe.h"

#include "app/windowevents.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int settleMs = 2000;

void report(const char* what)
{
    std::printf("%s %ld\n", what, StartupProbe::peakMemoryKb());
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
