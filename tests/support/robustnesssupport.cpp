#include "robustnesssupport.h"

#include <csignal>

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

} // namespace KelvTest
