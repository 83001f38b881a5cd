#pragma once

#include <QDateTime>

// The one source of the current time and of the pacing of waits and animations.
// Tests fix the time (and move it on) and set the pacing to zero, so that nothing
// in the program depends on the wall clock or sleeps for real during a test.
class Clock
{
public:
    static QDateTime currentDateTime();
    static QDate currentDate();
    // The same moment as milliseconds since the epoch; reading it asks no time zone.
    static qint64 currentMSecsSinceEpoch();

    // Fixes the time that currentDateTime() returns until reset() or the next call.
    static void setCurrentDateTime(const QDateTime& dateTime);
    // Moves a fixed time on; has no effect on the system time.
    static void advance(qint64 milliseconds);
    // Back to the system time and to real pacing.
    static void reset();

    // Factor applied to every paced delay: 1 is real time, 0 makes waits return at once.
    static void setPacing(double factor);
    static double pacing();
    // A delay in milliseconds after pacing.
    static int paced(int milliseconds);

    // Waits in the event loop (without spinning) for the paced delay.
    static void wait(int milliseconds);

    // Without TZ in its environment the C library looks at the system's time zone file
    // again for every conversion of a local time, and Qt converts local times all the
    // time: a list of dated rows costs a file look-up per date. Naming that same file in
    // TZ has it read once; a change of the system's time zone then takes effect at the
    // next start. The environment may change only before threads start: called first in main.
    static void readTimeZoneOnce();
};
