#pragma once

#include <QFileDevice>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// An open file descriptor that is closed when the object goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept
        : m_descriptor(other.release())
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isValid() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    int release()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return descriptor;
    }
    void reset(int descriptor = -1);

private:
    int m_descriptor;
};

// A folder as the system knows it, however it was reached.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    static FolderIdentity of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
    bool operator==(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};

// A folder opened to write into, and what it is to the program. A folder in the data folder or its
// cache is reached from there down, each opened from the handle of the one above and looked at on
// its own handle; writers then make, rename and remove their files through handle(), so nothing
// swapped meanwhile can take the write.
//
// Whether a folder lies in the data folder and holds client data (DataFolder::clientDataFolders())
// is decided on what the folders are, not on how the path is spelt. Where client data goes, a
// folder on the way of another user's (neither this user nor root) is refused: its owner could read
// and change what is written there. Another user's link is refused in the program's folders and
// wherever client data goes; the user's own and root's are followed. Modes refuse nothing: a folder
// open to all is the user's or the mount's choice. Nothing is ever refused for reading.
class CheckedFolder
{
public:
    enum class Make { No, IfMissing };
    // ClientData makes the folder count as one for client data wherever it lies: the folder a
    // link in a client folder leads to.
    enum class Purpose { Any, ClientData };

    // Opens `folder`, made with the folders above it where missing when `make` says so (0700 in
    // the program's folders and on the way to them). Not open on failure: error() says why.
    static CheckedFolder open(const QString& folder, Make make = Make::IfMissing, Purpose purpose = Purpose::Any);

    bool isOpen() const { return m_handle.isValid(); }
    int handle() const { return m_handle.get(); }
    // The folder as it was asked for.
    QString path() const { return m_path; }

    // Why the folder is not open, in the user's language: for a refusal a sentence that names the
    // folder in the way and what to do.
    QString error() const { return m_error; }
    // The same for a removal from the folder: a refusal says that nothing was removed.
    QString removalError() const { return m_refused ? m_removalError : m_error; }
    bool isRefused() const { return m_refused; }
    // Whether it is not open because it, or a folder on the way to it, does not exist.
    bool isMissing() const { return m_missing; }

    bool holdsClientData() const { return m_clientData; }
    // Whether a link of another user's in this folder is refused to a write: in the program's
    // folders and wherever client data goes.
    bool refusesOthersLinks() const { return m_inside || m_clientData; }
    // The access of a new file here: its owner's alone in the program's folders, else readable by all.
    QFileDevice::Permissions newFilePermissions() const;

    // The entry `name` as a path through the handle, for interfaces that take only a path; valid
    // while this object is open. Without such paths (no /proc), the folder's own path serves only
    // where no other user can change the way to it, link by link; else empty, with a sentence for
    // the user in `error`.
    QString pathThrough(const QString& name, QString* error = nullptr) const;

    // The entry `name` of the folder open as `descriptor` as a path through the descriptor; empty
    // where the system offers no such paths.
    static QString descriptorPath(int descriptor, const QString& name);

    // Gives the open file or folder `descriptor` in this folder the access `permissions`. Where the
    // drive keeps no modes, the log says so once for the folder and the write goes on.
    void giveAccess(int descriptor, QFileDevice::Permissions permissions) const;

    // The refusal for a client file through the link `shown` of another user's.
    static QString refusalForLink(const QString& shown);

private:
    friend class FolderWalk;
    Descriptor m_handle;
    QString m_path;
    FolderIdentity m_identity;
    QString m_error;
    QString m_removalError;
    bool m_refused = false;
    bool m_missing = false;
    bool m_inside = false;
    bool m_clientData = false;
};

// The user the program runs as.
uid_t thisUser();

// Whether a file or folder that `owner` owns may hold what this user writes about clients.
bool mayHoldClientData(uid_t owner);

// Why the entry `name` could not be made in the open folder `folder`, or given that name there, for
// the system's error `code`: as SystemErrorText::forName tells it, where the drive takes a plain
// name in that folder but not this one, whatever error it answered.
QString nameRefusal(int folder, const QString& name, int code);

// The path the system resolves `path` to, every link followed; empty where that leads to nothing
// (errno says why: a link that leads nowhere, runs in a circle, or through a folder not readable).
QString realPath(const QString& path);

// Mode bits from Qt's permission flags (the owner's, group's and others' read, write, execute),
// and back.
mode_t modeOf(QFileDevice::Permissions permissions);
QFileDevice::Permissions permissionsOf(mode_t mode);
