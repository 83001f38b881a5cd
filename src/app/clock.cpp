/*
 * Keeps a fixed time and a pacing factor in file-level state shared by all static Clock calls;
 * while fixedTime is valid, every time reading returns it instead of the system time.
 */
#include "clock.h"

#include <QEventLoop>
#include <QTimer>

namespace {
QDateTime fixedTime;
double pacingFactor = 1.0;
}

QDateTime Clock::currentDateTime()
{
    return fixedTime.isValid() ? fixedTime : QDateTime::currentDateTime();
}

qint64 Clock::currentMSecsSinceEpoch()
{
    return fixedTime.isValid() ? fixedTime.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

QDate Clock::currentDate()
{
    return currentDateTime().date();
}

void Clock::setCurrentDateTime(const QDateTime& dateTime)
{
    fixedTime = dateTime;
}

void Clock::advance(qint64 milliseconds)
{
    // Has no effect while the system time is in use.
    if (fixedTime.isValid())
        fixedTime = fixedTime.addMSecs(milliseconds);
}

void Clock::reset()
{
    fixedTime = QDateTime();
    pacingFactor = 1.0;
}

void Clock::setPacing(double factor)
{
    // A negative factor is clamped to 0.
    pacingFactor = factor < 0 ? 0 : factor;
}

double Clock::pacing()
{
    return pacingFactor;
}

int Clock::paced(int milliseconds)
{
    // A wait of 250 ms at pacing 0.5 gives 125; at pacing 0 it gives 0, and wait returns at once.
    return qRound(milliseconds * pacingFactor);
}

void Clock::wait(int milliseconds)
{
    const int delay = paced(milliseconds);
    if (delay <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(delay, &loop, &QEventLoop::quit);
    loop.exec();
}

void Clock::readTimeZoneOnce()
{
    // A TZ that is already set to a non-empty value is kept as it is.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}
