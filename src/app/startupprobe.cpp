#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int settleMs = 2000;

void report(const char* what)
{
    std::printf("%s %ld\n", what, StartupProbe::peakMemoryKb());
    std::fflush(stdout);
}

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            report("KELV_SHOWN");
            QTimer::singleShot(settleMs, qApp, [] {
                report("KELV_SETTLED");
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

namespace StartupProbe {

bool requested()
{
    return qEnvironmentVariableIsSet(environmentVariable);
}

void watch(QWidget* window)
{
    window->installEventFilter(new FirstPaint(window));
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
