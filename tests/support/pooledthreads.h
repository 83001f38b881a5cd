#pragma once

namespace KelvTest {

// How many threads of Qt's thread pools the system still runs in this process.
int pooledThreadCount();

// Ends the threads of Qt's global thread pool and waits, within the hang guard, until the system
// has let them go. Qt scales and converts large pictures on that pool, whose threads then idle
// for half a minute; the application object ends them as it goes, but they may still be on their
// way out when the process's exit handlers run, and LeakSanitizer's check there, which stops
// every thread of the process, can crash on such a thread. Called by the test main once the
// tests have run.
void endPooledThreads();

} // namespace KelvTest
