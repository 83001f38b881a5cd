#pragma once

#include <QString>

#include <functional>

namespace KelvTest {

// While it lives, the first removal by this process of the folder `name` from the folder at `folder`
// (unlinkat with AT_REMOVEDIR, the folder compared as the system knows it when the call comes) first
// runs `step`, in the caller's thread: what another program does at that moment.
class BeforeFolderRemoval
{
public:
    BeforeFolderRemoval(const QString& folder, const QString& name, std::function<void()> step);
    ~BeforeFolderRemoval();
    BeforeFolderRemoval(const BeforeFolderRemoval&) = delete;
    BeforeFolderRemoval& operator=(const BeforeFolderRemoval&) = delete;

    // Whether the step ran.
    bool ran() const;
};

} // namespace KelvTest
