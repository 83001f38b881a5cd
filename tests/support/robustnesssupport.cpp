#include "robustnesssupport.h"

#include <csignal>

#include <unistd.h>

namespace KelvTest {

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Without this the kernel ends the process at the first write past the limit.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
}

OpenFileLimit::OpenFileLimit(int spare)
{
    if (getrlimit(RLIMIT_NOFILE, &m_previous) != 0)
        return;
    // The system gives the lowest free number to a new descriptor: the one it gives now counts
    // those open below it.
    const int free = dup(0);
    if (free < 0)
        return;
    close(free);
    rlimit limit = m_previous;
    m_limit = limit.rlim_cur = rlim_t(free + spare);
    m_holds = m_limit <= m_previous.rlim_cur && setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

OpenFileLimit::~OpenFileLimit()
{
    if (m_holds)
        setrlimit(RLIMIT_NOFILE, &m_previous);
}

} // namespace KelvTest
