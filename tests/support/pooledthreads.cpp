#include "pooledthreads.h"

#include "testenvironment.h"

#include <QThreadPool>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace KelvTest {

int pooledThreadCount()
{
    namespace fs = std::filesystem;
    // The name Qt gives every thread of a pool, as the system keeps it.
    static const std::string pooledName = "Thread (pooled)";
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == pooledName)
            ++count;
    }
    return count;
}

void endPooledThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    // waitForDone() returns once every thread has left its loop, not once the system has ended it.
    if (!waitFor([] { return pooledThreadCount() == 0; }))
        qWarning("%d threads of a thread pool still run as the test process ends", pooledThreadCount());
}

} // namespace KelvTest
