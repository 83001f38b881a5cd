#include "limiteddrive.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// 0 while no drive stands in, else 1 + the Limit.
std::atomic<int> standingIn{0};
std::atomic<int> refusedCount{0};
// The isolated home and temporary folder as the system resolves them: the full drive.
std::string fullFolders[2];

bool limitIs(KelvTest::LimitedDrive::Limit limit)
{
    return standingIn.load() == 1 + int(limit);
}

int refuse(int code)
{
    ++refusedCount;
    errno = code;
    return -1;
}

// Whether a write to the descriptor lands in a file on the drive whose writes fail.
bool full(int descriptor)
{
    using Limit = KelvTest::LimitedDrive::Limit;
    if (!limitIs(Limit::Full) && !limitIs(Limit::FullUnnoticed) && !limitIs(Limit::Unreachable))
        return false;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0)
        return false;
    const std::string path(buffer, std::size_t(length));
    for (const std::string& folder : fullFolders) {
        if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0
            && path[folder.size()] == '/')
            return true;
    }
    return false;
}

std::string resolved(const char* variable)
{
    const char* path = std::getenv(variable);
    char* real = path ? ::realpath(path, nullptr) : nullptr;
    const std::string folder = real ? real : "";
    std::free(real);
    return folder;
}

// The error the drive answers when the entry `path` is to get its name, or 0 where it takes it.
int nameRefusal(const char* path)
{
    using Limit = KelvTest::LimitedDrive::Limit;
    if (!path || standingIn.load() == 0)
        return 0;
    const char* slash = std::strrchr(path, '/');
    const std::string name = slash ? slash + 1 : path;
    if (limitIs(Limit::AsciiNamesOnly)) {
        for (const char c : name) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return EILSEQ;
        }
        return 0;
    }
    const bool windowsRefuses = name.find_first_of("\\:*?\"<>|") != std::string::npos
                                || (!name.empty() && (name.back() == '.' || name.back() == ' ') && name != "." && name != "..");
    if (!windowsRefuses)
        return 0;
    if (limitIs(Limit::WindowsNamesInvalid))
        return EINVAL;
    if (limitIs(Limit::WindowsNamesNotPermitted))
        return EPERM;
    return limitIs(Limit::WindowsNamesMissing) ? ENOENT : 0;
}

// The mode of an open() that makes a file.
mode_t modeOf(int flags, va_list arguments)
{
    return __OPEN_NEEDS_MODE(flags) ? mode_t(va_arg(arguments, unsigned int)) : 0;
}

// The name an open() with these flags may give a file, which the drive then has to store.
const char* madeBy(int flags, const char* path)
{
    return (flags & O_CREAT) ? path : nullptr;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Calls the system's function with `arguments`, unless it would give an entry the name `made`,
// which the drive refuses.
template <typename Function, typename... Arguments>
int unlessNameRefused(const char* made, Function system, Arguments... arguments)
{
    const int code = nameRefusal(made);
    return code ? refuse(code) : system(arguments...);
}

// Calls the system's function with `arguments`, unless it writes `size` bytes into a file on the
// drive whose writes fail.
template <typename Function, typename... Arguments>
ssize_t unlessFull(int descriptor, size_t size, Function system, Arguments... arguments)
{
    using Limit = KelvTest::LimitedDrive::Limit;
    if (size == 0 || !full(descriptor))
        return system(descriptor, arguments...);
    if (!limitIs(Limit::FullUnnoticed))
        return refuse(limitIs(Limit::Unreachable) ? ENOLINK : ENOSPC);
    ++refusedCount;
    return ssize_t(size);
}

} // namespace

// The mode that follows the flags of an open() that makes a file.
#define KELV_OPEN_MODE(flags)                     \
    va_list arguments;                            \
    va_start(arguments, flags);                   \
    const mode_t mode = modeOf(flags, arguments); \
    va_end(arguments)

// The process's own definitions take the place of the system library's for every caller.
extern "C" {

ssize_t write(int descriptor, const void* data, size_t size)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t)>("write");
    return unlessFull(descriptor, size, system, data, size);
}

ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return unlessFull(descriptor, size, system, data, size, offset);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return unlessFull(descriptor, size, system, data, size, offset);
}

ssize_t writev(int descriptor, const struct iovec* parts, int count)
{
    static const auto system = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        size += parts[i].iov_len;
    return unlessFull(descriptor, size, system, parts, count);
}

// The toolkit opens its files with open64(), the program's checked writes with openat().
int open(const char* path, int flags, ...)
{
    KELV_OPEN_MODE(flags);
    static const auto system = next<int (*)(const char*, int, ...)>("open");
    return unlessNameRefused(madeBy(flags, path), system, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    KELV_OPEN_MODE(flags);
    static const auto system = next<int (*)(const char*, int, ...)>("open64");
    return unlessNameRefused(madeBy(flags, path), system, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    KELV_OPEN_MODE(flags);
    static const auto system = next<int (*)(int, const char*, int, ...)>("openat");
    return unlessNameRefused(madeBy(flags, path), system, folder, path, flags, mode);
}

int mkdir(const char* path, mode_t mode)
{
    static const auto system = next<int (*)(const char*, mode_t)>("mkdir");
    return unlessNameRefused(path, system, path, mode);
}

int mkdirat(int folder, const char* path, mode_t mode)
{
    static const auto system = next<int (*)(int, const char*, mode_t)>("mkdirat");
    return unlessNameRefused(path, system, folder, path, mode);
}

int rename(const char* from, const char* to)
{
    static const auto system = next<int (*)(const char*, const char*)>("rename");
    return unlessNameRefused(to, system, from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto system = next<int (*)(int, const char*, int, const char*)>("renameat");
    return unlessNameRefused(to, system, fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static const auto system = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return unlessNameRefused(to, system, fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to)
{
    static const auto system = next<int (*)(const char*, const char*)>("link");
    return unlessNameRefused(to, system, from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static const auto system = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return unlessNameRefused(to, system, fromFolder, from, toFolder, to, flags);
}

int symlink(const char* target, const char* path)
{
    static const auto system = next<int (*)(const char*, const char*)>("symlink");
    return unlessNameRefused(path, system, target, path);
}

int symlinkat(const char* target, int folder, const char* path)
{
    static const auto system = next<int (*)(const char*, int, const char*)>("symlinkat");
    return unlessNameRefused(path, system, target, folder, path);
}

} // extern "C"

namespace KelvTest {

LimitedDrive::LimitedDrive(Limit limit)
{
    fullFolders[0] = resolved("HOME");
    fullFolders[1] = resolved("TMPDIR");
    refusedCount = 0;
    standingIn = 1 + int(limit);
}

LimitedDrive::~LimitedDrive()
{
    standingIn = 0;
}

int LimitedDrive::refused() const
{
    return refusedCount.load();
}

} // namespace KelvTest
