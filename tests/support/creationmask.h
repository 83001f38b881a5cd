#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace KelvTest {

// Sets the process's file creation mask (umask) while it lives and gives the one before back,
// so that a test sees what a file gets under a mask that takes nothing away (0), whatever
// mask the test was started with.
class CreationMask
{
public:
    explicit CreationMask(mode_t mask)
        : previous(::umask(mask))
    {
    }
    ~CreationMask() { ::umask(previous); }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    mode_t previous;
};

// The access bits of the file at path (after links), as in `ls -l`: 0600, 0644 ...; -1 when
// there is no such file.
inline int accessOf(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Gives the file at path (after links) the access bits `mode`; false when the system refused.
inline bool setAccess(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

} // namespace KelvTest
