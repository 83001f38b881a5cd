#include "readonlypaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KelvTest {

ReadOnlyPaths::ReadOnlyPaths(const QStringList& paths, Access access)
    : m_paths(paths)
    , m_access(access)
{
    for (const QString& path : m_paths) {
        if (access == Access::ReadOnly)
            QFile::setPermissions(path, QFileInfo(path).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                : QFileDevice::ReadOwner);
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    }
}

ReadOnlyPaths::~ReadOnlyPaths()
{
    for (const QString& path : m_paths) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        if (m_access == Access::ReadOnly)
            QFile::setPermissions(path, QFileInfo(path).isDir()
                                            ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

namespace {

constexpr quint32 accessOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The capabilities are the thread's own: the raw calls change only the calling thread.
bool capabilities(__user_cap_data_struct* data, bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

WithoutAccessOverride::WithoutAccessOverride()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (!capabilities(data, false) || !(data[0].effective & accessOverride))
        return;
    m_effective = data[0].effective;
    data[0].effective &= ~accessOverride;
    m_changed = capabilities(data, true);
}

WithoutAccessOverride::~WithoutAccessOverride()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (capabilities(data, false)) {
        data[0].effective = m_effective;
        capabilities(data, true);
    }
}

} // namespace KelvTest
