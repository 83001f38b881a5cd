#pragma once

#include "app/checkedfolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFile;
class QIODevice;

// Writes that either land whole or leave the old file as it was: every step is checked, where
// QSaveFile and QSettings miss a disk that fills up while their buffers go out.
namespace CheckedWrite {

// Writes all of data and pushes it out of the device's buffer; false when any
// byte did not arrive.
bool writeAll(QIODevice& device, const QByteArray& data);

// Puts `reason` into errorText where given; false.
bool failWith(QString* errorText, const QString& reason);

// Files that hold keys or personal data: read and written by their owner only.
constexpr QFileDevice::Permissions privatePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Where a write to path lands: a link stays a link, and the file at the end of its chain takes the
// content; a path that is no link is its own target. Empty, with a sentence for the user in
// errorText, where the chain leads to no file (dangling, in a circle, or through a closed folder).
QString writeTarget(const QString& path, QString* errorText = nullptr);

// Where a write to a path lands (see writeTarget), its folder opened and checked (see CheckedFolder).
// Another user's link is not followed in the program's folders or where client data goes, and a
// link from a folder of client data leads to one checked as such.
struct Place
{
    CheckedFolder folder;
    // The file's name in the folder, and its path as it was reached.
    QString name;
    QString path;
};

// Places a write to `path`; false, with the folder's refusal or the reason in errorText, when it
// cannot land. `make` makes the folder where it is missing. `forTheUser` tells whether errorText
// is a sentence for the user (a refusal, a link that leads to no file) or the system's reason.
bool placeOf(const QString& path, Place* place, QString* errorText = nullptr,
             CheckedFolder::Make make = CheckedFolder::Make::No, bool* forTheUser = nullptr);

// The program's own hidden folder for the temporary files of writes into one folder, on its file
// system and private to this user (named after the user where another's entry holds the name).
// Made, opened and looked at through the folder's handle, and cleared of what ended writers left
// there, never opening anything in it; removed when the object goes and nothing else is left in it.
class TemporariesFolder
{
public:
    // `folder` must stay open while this object lives.
    explicit TemporariesFolder(const CheckedFolder& folder);
    ~TemporariesFolder();
    TemporariesFolder(const TemporariesFolder&) = delete;
    TemporariesFolder& operator=(const TemporariesFolder&) = delete;

    const CheckedFolder& folder() const { return *m_folder; }
    // Why no temporary file can be made, as the system words it; empty when one can.
    QString errorString() const { return m_error; }

private:
    friend class ProcessTemporary;
    // (Re)makes and opens the folder; under the lock of the temporaries.
    bool open();

    const CheckedFolder* m_folder;
    Descriptor m_handle;
    QString m_name;
    FolderIdentity m_identity;
    QString m_error;
    // Whether what ended writers left in the folder is still to be removed.
    bool m_clearPending = false;
};

// A temporary file for a write, in a TemporariesFolder, which must outlive it, named after `tag`,
// the process number and random characters; files whose names continue it (a journal, a lock) go
// with it. Made once, new, and written through its descriptor; once its name is handed out
// (fileName(), pathThrough()) others may write under it, and the steps after take it by its name.
class ProcessTemporary
{
public:
    ProcessTemporary(TemporariesFolder& temporaries, const QString& tag);
    ~ProcessTemporary();
    ProcessTemporary(const ProcessTemporary&) = delete;
    ProcessTemporary& operator=(const ProcessTemporary&) = delete;

    // Whether the file was made; errorString() says why not, in the user's language.
    bool isValid() const { return !m_name.isEmpty(); }
    QString errorString() const { return m_error; }
    // The file's path; empty when the file could not be made.
    QString fileName() const;
    // The same through the handle of its folder (see CheckedFolder::pathThrough): empty, with the
    // reason in `error`, where no such path can be given safely.
    QString pathThrough(QString* error = nullptr) const;

    // Writes data as the whole content and checks its size, `toDisk` on the disk. False, with the
    // reason in errorText, when any byte did not arrive.
    bool write(const QByteArray& data, bool toDisk, QString* errorText = nullptr);
    // Waits until what was written into the file by its path is on the disk, and checks its size.
    bool syncToDisk(QString* errorText = nullptr) const;
    // Gives the file `permissions` as the folder it is for gives access (CheckedFolder::giveAccess),
    // and `modified` as its time of change when given.
    void finish(QFileDevice::Permissions permissions, const QDateTime& modified = QDateTime());
    // Gives the file the name `name` in `folder` in one step, over what is there when `replace`.
    // False, with the reason in errorText, when it could not be done; then both are as they were.
    bool moveInto(const CheckedFolder& folder, const QString& name, bool replace, QString* errorText = nullptr);

private:
    // The file to finish: the one made, or, once its name was handed out, what holds the name now
    // (opened into `reopened`).
    int descriptor(Descriptor* reopened) const;
    // Marks the name as handed out; whoever opens the file by that name must be able to read and
    // write it, which a creation mask may have taken from the owner.
    void handOut() const;

    TemporariesFolder* m_temporaries;
    Descriptor m_file;
    QString m_name;
    QString m_error;
    // The mode the file has as this object last saw it.
    mode_t m_mode = 0;
    bool m_written = false;
    bool m_moved = false;
    mutable bool m_handedOut = false;
};

// Replaces the file at path with data through a temporary file (see ProcessTemporary) that takes
// its place only once every byte is on the disk; on failure the old file stays whole, nothing is
// left and errorText says why. The new file gets `permissions`, or else keeps the old one's access
// (see mayReplace). Written where placeOf places it; a file its owner made read-only is refused.
bool saveFile(const QString& path, const QByteArray& data, QString* errorText = nullptr,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Writes a new file at path through a temporary file that takes the name only when all of data
// arrived and nothing holds the name yet; the data reaches the disk with the system's write-back
// (large analyses would otherwise wait for it). It gets `permissions`, else the folder's
// (CheckedFolder::newFilePermissions).
bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText = nullptr,
                 std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same for the file `name` in the folder of `temporaries`.
bool saveNewFile(TemporariesFolder& temporaries, const QString& name, const QByteArray& data,
                 QString* errorText = nullptr, std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Reads all the open file `source` holds, from where it stands. False, with the reason in
// errorText, when a read fails or the bytes read are not what the file held when the read
// began: a file cut short or grown meanwhile is never taken for whole.
bool readWhole(QFileDevice& source, QByteArray* data, QString* errorText = nullptr);

// Copies the file `source` (opened here unless it is open) to a new file at target as saveNewFile
// writes it, once all of it was read (see readWhole).
bool copyToNewFile(QFile& source, const QString& target, QString* errorText = nullptr,
                   std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Gives the entry `from` of the open folder `fromFolder` (a finished file or folder) the name `name`
// in `folder` in one step, only where no file, folder or link holds that name yet. False, with
// the reason in errorText, when it could not be done; then both are as they were.
bool giveNewName(int fromFolder, const QString& from, const CheckedFolder& folder, const QString& name,
                 QString* errorText = nullptr);

// Whether a write may replace the file `name` in `folder`: not when its owner made it read-only
// or this user may not write it (errorText then says so, for the user). Where no file is, it may.
// `access`, where given, takes the access the new file keeps: the old file's, or where there is
// none the folder's (CheckedFolder::newFilePermissions).
bool mayReplace(const CheckedFolder& folder, const QString& name, QString* errorText = nullptr,
                QFileDevice::Permissions* access = nullptr);

// Removes the entry `path`, through its folder opened as a write into it is (see CheckedFolder): a
// file, or a link as a link; WithAllItHolds also a folder of this user's (or root's, as client data
// may go there) with all it holds, walked through handles, each folder looked at and opened without
// following a link, and entered only where it is what was looked at; names go as the drive stores
// them. What is not there, or lies in a folder that does not exist, counts as removed. False, with
// the reason for the user in errorText, when anything stays: a folder on the way that cannot be
// opened, or what stopped the walk, named where it lies below `path`.
enum class Removal { FileOnly, WithAllItHolds };
bool remove(const QString& path, QString* errorText = nullptr, Removal removal = Removal::FileOnly);
// The same for the entry `name` of `folder`, for a loop over the entries of one folder: a folder
// not open because it is missing holds nothing to remove.
bool remove(const CheckedFolder& folder, const QString& name, QString* errorText = nullptr,
            Removal removal = Removal::FileOnly);

// Which entries go in a removal that takes only what one writer put there (see remove with a rule).
// The walk asks it about each entry by the entry's path below the entry removed ("" for that entry
// itself), once it has looked at the entry without following a link.
class RemovalRule
{
public:
    enum class Answer { Keep, Take, TakeIfItHolds };
    virtual ~RemovalRule() = default;
    // A folder taken is walked and goes once empty; anything else taken goes as it is, a link as a
    // link, never opened. TakeIfItHolds takes a plain file once holds() says so of the file opened.
    virtual Answer byName(const QString& relative, bool folder) = 0;
    // Whether the plain file at `relative`, open as `file` (the very file looked at), goes.
    virtual bool holds(const QString& relative, int file) = 0;
};

// Removes of the entry `name` of `folder` what `rule` takes, walked as WithAllItHolds walks it; a
// folder of another user's is never entered and stays, and the entry, where it is a link, goes as a
// link. Kept where anything stays because the rule kept it; Failed, with the reason for the user in
// errorText as remove() gives it, where a removal failed or something stopped the walk.
enum class RuleRemoval { Removed, Kept, Failed };
RuleRemoval remove(const CheckedFolder& folder, const QString& name, RemovalRule& rule, QString* errorText = nullptr);

// Whether `name` is that of a folder of the program's own for the temporary files of writes
// (see TemporariesFolder).
bool isTemporariesFolder(const QString& name);
// Whether the file `name` in such a folder is a temporary that a write which has ended left there.
bool isLeftByEndedWrite(const QString& name);

// The folders of a run of removals of files chosen in a list: each opened and checked as remove()
// opens it, and the few used last kept open for the files that follow, so that the run holds only
// a few folders open however many it goes through.
class RemovalFolders
{
public:
    // Removes the file or link at `path` as remove() does.
    bool remove(const QString& path, QString* errorText = nullptr);

private:
    // The folders used last, by their paths, the latest last.
    std::vector<std::pair<QString, CheckedFolder>> m_open;
};

// The folders of a run of many writes (a download): each opened and checked once, with one folder
// for temporaries until the run ends.
class RunFolders
{
public:
    struct Folder
    {
        explicit Folder(CheckedFolder opened);
        CheckedFolder folder;
        TemporariesFolder temporaries;
    };

    // The folder at `path`, made where missing when `make` says so; null, with the reason in
    // errorText, when it cannot be opened; `refused` then tells a refusal (see CheckedFolder).
    Folder* open(const QString& path, CheckedFolder::Make make, QString* errorText = nullptr,
                 CheckedFolder::Purpose purpose = CheckedFolder::Purpose::Any, bool* refused = nullptr);
    // Where a write to `path` lands, as placeOf places it, with the file's name there in `name`.
    Folder* place(const QString& path, CheckedFolder::Make make, QString* name, QString* errorText = nullptr,
                  bool* forTheUser = nullptr);

private:
    std::map<QPair<QString, int>, std::unique_ptr<Folder>> m_folders;
};

} // namespace CheckedWrite
