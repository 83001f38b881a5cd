#pragma once

#include <QtGlobal>

#include <sys/resource.h>

namespace KelvTest {

// Lets no file of this process grow beyond `bytes` while it lives, as a full disk
// would: writes past the limit fail instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous;
};

// Lets this process open at most `spare` more files than it holds open now, while it lives, as a
// process near the system's limit of open files.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(int spare);
    ~OpenFileLimit();
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

    // Whether the limit is in force; the number of files the process may hold open at once.
    bool holds() const { return m_holds; }
    int limit() const { return int(m_limit); }

private:
    rlimit m_previous;
    rlim_t m_limit = 0;
    bool m_holds = false;
};

} // namespace KelvTest
