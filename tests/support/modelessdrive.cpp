#include "modelessdrive.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// 0 while no drive stands in, else 1 + the Answer.
std::atomic<int> standingIn{0};
std::atomic<int> askedCount{0};

// Whether a drive stands in, and what the change then returns.
bool answered(int* result)
{
    const int answer = standingIn.load();
    if (answer == 0)
        return false;
    ++askedCount;
    if (answer - 1 == int(KelvTest::ModelessDrive::Answer::Refused)) {
        errno = EPERM;
        *result = -1;
    } else {
        *result = 0;
    }
    return true;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The process's own definitions take the place of the system library's for every caller.
extern "C" {

int chmod(const char* path, mode_t mode)
{
    int result;
    if (answered(&result))
        return result;
    static const auto system = next<int (*)(const char*, mode_t)>("chmod");
    return system(path, mode);
}

int fchmod(int descriptor, mode_t mode)
{
    int result;
    if (answered(&result))
        return result;
    static const auto system = next<int (*)(int, mode_t)>("fchmod");
    return system(descriptor, mode);
}

int fchmodat(int folder, const char* path, mode_t mode, int flags)
{
    int result;
    if (answered(&result))
        return result;
    static const auto system = next<int (*)(int, const char*, mode_t, int)>("fchmodat");
    return system(folder, path, mode, flags);
}

} // extern "C"

namespace KelvTest {

ModelessDrive::ModelessDrive(Answer answer)
{
    askedCount = 0;
    standingIn = 1 + int(answer);
}

ModelessDrive::~ModelessDrive()
{
    standingIn = 0;
}

int ModelessDrive::asked() const
{
    return askedCount.load();
}

} // namespace KelvTest
