/*
 * Keeps paths from being written by this process while an object lives, and gives them back as it
 * goes. ReadOnlyPaths first tries the permission bits, then tests each path with a real write
 * attempt; only where that write still gets through does it fall back to the immutable attribute.
 * FileMadeReadOnlyEarlier sets a file to 0444 and checks that the program's checked writes refuse
 * to replace it. WithoutAccessOverride drops the calling thread's permission-passing capabilities.
 * Each destructor undoes only what its constructor recorded as changed.
 */
#include "readonlypaths.h"

#include "creationmask.h"

#include "app/checkedwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KelvTest {

namespace {

// Only these three codes count as a refusal, so a missing path or any other failure reads as not
// refused.
bool isRefusal(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

// Sets or clears the immutable attribute; false, with the system's reason, where it cannot.
bool setImmutable(const QString& path, bool on, QString* error = nullptr)
{
    // O_NOFOLLOW keeps the attribute off a link's target, and O_NONBLOCK keeps a pipe from
    // blocking the open. Read access is enough because the flags change through ioctl.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    int flags = 0;
    // The current flags are read first, so setting or clearing the immutable bit leaves every
    // other attribute as it was.
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno is saved before close, which may overwrite it.
    const int code = errno;
    ::close(descriptor);
    if (!done && error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return done;
}

// Whether this process is refused a write to path: a file is opened for writing (nothing is
// written to it), a folder is asked to take a new file (removed again at once).
bool writeRefused(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        // mkstemp fills the six X's with a unique name, so the probe never meets an existing file.
        QByteArray probe = QFile::encodeName(path + QStringLiteral("/.readonly-probe-XXXXXX"));
        const int descriptor = ::mkstemp(probe.data());
        if (descriptor < 0)
            return isRefusal(errno);
        ::close(descriptor);
        ::unlink(probe.constData());
        return false;
    }
    // There is no O_CREAT or O_TRUNC, so the open tests permission and leaves the file's content
    // untouched.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return isRefusal(errno);
    ::close(descriptor);
    return false;
}

// Whether the access of path refuses to be changed: it is set to what it is, which changes
// nothing where it is allowed.
bool accessChangeRefused(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    // The mask keeps the permission, setuid, setgid and sticky bits. Only a refusal code counts,
    // so other chmod failures read as not refused.
    return ::chmod(QFile::encodeName(path).constData(), status.st_mode & 07777) != 0 && isRefusal(errno);
}

} // namespace

// Paths are handled in order, and work stops at the first one that cannot be held. Every path
// reached is recorded first, so the destructor can undo it.
ReadOnlyPaths::ReadOnlyPaths(const QStringList& paths, Access access)
{
    // Under Kept, a path holds only if both a write and a change of its access are refused. Under
    // ReadOnly, a refused write is enough.
    const auto holds = [access](const QString& path) {
        return writeRefused(path) && (access == Access::ReadOnly || accessChangeRefused(path));
    };
    for (const QString& path : paths) {
        const QByteArray encoded = QFile::encodeName(path);
        struct stat status;
        if (::stat(encoded.constData(), &status) != 0) {
            m_reason = QStringLiteral("%1 cannot be made read-only: %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        Made made{path, uint(status.st_mode & 07777)};
        if (access == Access::ReadOnly) {
            // Folders keep read and search for the owner so their contents stay reachable, while
            // files keep read only. For example, a folder at 0755 becomes 0500 and a file at 0644
            // becomes 0400.
            const mode_t readOnly = S_ISDIR(status.st_mode) ? S_IRUSR | S_IXUSR : S_IRUSR;
            made.modeChanged = ::chmod(encoded.constData(), readOnly) == 0;
        }
        // Where the bits do not bind, as for root, or were left as they were under Kept, only the
        // immutable attribute can make the path hold.
        if (!holds(path)) {
            QString error;
            made.immutable = setImmutable(path, true, &error);
            if (!made.immutable) {
                m_reason = access == Access::Kept
                               ? QStringLiteral("%1 cannot be kept from changes of its access: only the immutable "
                                                "attribute does that, and it cannot be set here (%2)")
                                     .arg(path, error)
                               : QStringLiteral("%1 cannot be made read-only for this process: its permission bits "
                                                "do not bind it, and the immutable attribute cannot be set here (%2)")
                                     .arg(path, error);
            } else if (!holds(path)) {
                m_reason = QStringLiteral("%1 stays writable for this process, even with the immutable attribute")
                               .arg(path);
            }
        }
        // The path is recorded even when it failed, so a mode already changed on it is still
        // restored.
        m_made << made;
        if (!m_reason.isEmpty())
            return;
    }
}

ReadOnlyPaths::~ReadOnlyPaths()
{
    // Changes are undone in reverse order. The attribute is cleared before chmod, which the
    // immutable attribute would refuse.
    for (auto made = m_made.crbegin(); made != m_made.crend(); ++made) {
        if (made->immutable)
            setImmutable(made->path, false);
        if (made->modeChanged)
            ::chmod(QFile::encodeName(made->path).constData(), mode_t(made->mode));
    }
}
// Null content takes the file as it stands, while empty but non-null content writes an empty file.
FileMadeReadOnlyEarlier::FileMadeReadOnlyEarlier(const QString& path, const QByteArray& content)
    : m_path(path)
{
    if (!content.isNull()) {
        // Removing the file first lets it be written anew even where an earlier run left it
        // read-only.
        QFile::remove(path);
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
            || file.write(content) != content.size() || !file.flush()) {
            m_reason = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
            return;
        }
    }
    // accessOf is negative where the path is no file. m_access then stays negative, and the
    // destructor restores nothing.
    m_access = accessOf(path);
    if (m_access < 0) {
        m_reason = QStringLiteral("%1 is no file").arg(path);
        return;
    }
    // The access is read back, so a set that reports success yet leaves another mode still fails.
    // The reason shows the mode found, in octal.
    if (!setAccess(path, 0444) || accessOf(path) != 0444) {
        m_reason = QStringLiteral("%1 could not be made read-only: its access is %2")
                       .arg(path, QString::number(accessOf(path), 8));
        return;
    }
    CheckedWrite::Place place;
    if (!CheckedWrite::placeOf(path, &place, &m_reason))
        return;
    // mayReplace must refuse and fill m_refusal, and that text must name the file with native
    // separators.
    if (CheckedWrite::mayReplace(place.folder, place.name, &m_refusal))
        m_reason = QStringLiteral("%1 is read-only, yet a write may replace it").arg(path);
    else if (!m_refusal.contains(QDir::toNativeSeparators(path)))
        m_reason = QStringLiteral("The refusal does not name the file: ") + m_refusal;
}

FileMadeReadOnlyEarlier::~FileMadeReadOnlyEarlier()
{
    if (m_access >= 0)
        setAccess(m_path, m_access);
}

namespace {

// Both capabilities let a process pass file permission checks. Both lie in the first 32-bit word
// of the capability data.
constexpr quint32 accessOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The capabilities are the thread's own: the raw calls change only the calling thread.
bool capabilities(__user_cap_data_struct* data, bool set)
{
    // A pid of 0 names the calling thread. Version 3 uses two data words, of which only the first
    // is touched.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

WithoutAccessOverride::WithoutAccessOverride()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // Where the sets cannot be read or neither capability is effective, nothing changes. m_changed
    // then stays false, and the destructor does nothing.
    if (!capabilities(data, false) || !(data[0].effective & accessOverride))
        return;
    m_effective = data[0].effective;
    // Only the effective set is cleared. The permitted set still holds both capabilities, which is
    // what lets the destructor raise them again.
    data[0].effective &= ~accessOverride;
    m_changed = capabilities(data, true);
}

WithoutAccessOverride::~WithoutAccessOverride()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // The current sets are read again, so only the effective word is put back and anything else
    // stays as it now is.
    if (capabilities(data, false)) {
        data[0].effective = m_effective;
        capabilities(data, true);
    }
}

} // namespace KelvTest
