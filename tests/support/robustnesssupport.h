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

} // namespace KelvTest
