/*
 * Replaces unlinkat for the whole process and passes every call on to the next definition found by
 * the dynamic linker. Before passing on a folder removal, it runs the step registered by the one
 * live BeforeFolderRemoval, at most once. The hook's settings sit in file-scope state under a
 * mutex, with an atomic flag that lets calls skip the lock while no hook is set. The folder is
 * matched by device and inode of the caller's descriptor against the registered path, both taken
 * at the moment of the call.
 */
#include "beforeremoval.h"

#include <QFile>

#include <atomic>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex hookMutex;
// Read without the lock, so calls skip locking when no hook is set.
std::atomic<bool> standing{false};
QByteArray hookFolder;
QByteArray hookName;
std::function<void()> hookStep;
bool hookRan = false;

// Takes the step where the call removes the folder the hook waits for; once.
void stepBefore(int folder, const char* name, int flags)
{
    if (!standing.load() || !(flags & AT_REMOVEDIR))
        return;
    std::function<void()> step;
    {
        const std::lock_guard<std::mutex> lock(hookMutex);
        struct stat called;
        struct stat awaited;
        // The folder is compared by device and inode, so another path to the same folder matches,
        // and a folder swapped in under the same path after the call started does not.
        if (hookRan || hookName != name || ::fstat(folder, &called) != 0
            || ::stat(hookFolder.constData(), &awaited) != 0 || called.st_dev != awaited.st_dev
            || called.st_ino != awaited.st_ino)
            return;
        hookRan = true;
        step = hookStep;
    }
    // The step runs after the lock is released, so it may remove folders itself; those calls find
    // hookRan set and return without running it again.
    step();
}

} // namespace

namespace KelvTest {

BeforeFolderRemoval::BeforeFolderRemoval(const QString& folder, const QString& name, std::function<void()> step)
{
    const std::lock_guard<std::mutex> lock(hookMutex);
    hookFolder = QFile::encodeName(folder);
    hookName = QFile::encodeName(name);
    hookStep = std::move(step);
    hookRan = false;
    standing = true;
}

BeforeFolderRemoval::~BeforeFolderRemoval()
{
    // The flag is cleared before locking so new calls stop early; the stored step is then dropped
    // under the lock.
    standing = false;
    const std::lock_guard<std::mutex> lock(hookMutex);
    hookStep = nullptr;
}

bool BeforeFolderRemoval::ran() const
{
    const std::lock_guard<std::mutex> lock(hookMutex);
    return hookRan;
}

} // namespace KelvTest

// The process's own definition takes the place of the system library's for every caller.
extern "C" int unlinkat(int folder, const char* name, int flags)
{
    // The system's unlinkat is looked up once, on the first call, past this definition.
    static const auto system = reinterpret_cast<int (*)(int, const char*, int)>(::dlsym(RTLD_NEXT, "unlinkat"));
    stepBefore(folder, name, flags);
    return system(folder, name, flags);
}
