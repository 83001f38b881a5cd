#pragma once

#include "app/checkedfolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QFile;
class QIODevice;

// Writes that either land whole or leave the old file as it was. QSaveFile and
// QSettings buffer small writes, and a disk that fills up while the buffer goes
// out is easily missed; every step here is checked.
namespace CheckedWrite {

// Writes all of data and pushes it out of the device's buffer; false when any
// byte did not arrive.
bool writeAll(QIODevice& device, const QByteArray& data);

// Puts `reason` into errorText where given; false.
bool failWith(QString* errorText, const QString& reason);

// Files that hold keys or personal data: read and written by their owner only.
constexpr QFileDevice::Permissions privatePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Where a write to path lands. A link stays a link: the file at the end of its chain
// (every link followed in turn) takes the content. A path that is no link is its own
// target, whether it exists or not. Empty, with a sentence for the user in errorText,
// when the chain leads to no file: a dangling link, links that run in a circle, or a
// link this program may not read (in a folder closed to it).
QString writeTarget(const QString& path, QString* errorText = nullptr);

// Where a write to a path lands, its folder opened and checked (see CheckedFolder): the file at
// the end of a link's chain (see writeTarget) in the folder that holds it. In a folder of client
// data a link of another user's is not followed, and the folder a link leads to is checked as one
// of client data wherever it lies.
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

// The program's own hidden folder for the temporary files of writes into one folder: on that
// folder's file system, so that a finished file takes its name in one rename, and private to this
// user. Where another user's folder or a file stands under its name, a folder named after this
// user takes its place. It is made, opened and looked at through the folder's handle, and cleared
// of what writers that have ended left there, killed at whatever step: nothing outside it is ever
// removed, and nothing in it is opened (a pipe or a device found there is only removed). A run of
// many writes into one folder keeps one; it is removed when the object goes and nothing else is
// left in it.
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

// A temporary file for a write, in a TemporariesFolder, which must outlive it. Its name holds
// `tag` (a short word that names the write), the process number and random characters; files whose
// names continue it (a database's journal, the settings class's own temporary and lock files) count
// with it, and go with it when the object goes. The file is made once, new, and kept open: what
// this object writes goes through that descriptor. Once its name is handed out (fileName(),
// pathThrough()) others may write under that name, and the steps after take the file by its name.
class ProcessTemporary
{
public:
    ProcessTemporary(TemporariesFolder& temporaries, const QString& tag);
    ~ProcessTemporary();
    ProcessTemporary(const ProcessTemporary&) = delete;
    ProcessTemporary& operator=(const ProcessTemporary&) = delete;

    // Whether the file was made; errorString() says why not, in the user's language (a folder
    // that cannot be written: "access was denied").
    bool isValid() const { return !m_name.isEmpty(); }
    QString errorString() const { return m_error; }
    // The file's path; empty when the file could not be made.
    QString fileName() const;
    // The same through the handle of its folder (see CheckedFolder::pathThrough): empty, with the
    // reason in `error`, where no such path can be given safely.
    QString pathThrough(QString* error = nullptr) const;

    // Writes data as the whole content of the file as made and checks its size; `toDisk` also
    // waits until it is on the disk. False, with the reason in errorText, when any byte did not
    // arrive.
    bool write(const QByteArray& data, bool toDisk, QString* errorText = nullptr);
    // Waits until what was written into the file by its path is on the disk, and checks its size.
    bool syncToDisk(QString* errorText = nullptr) const;
    // Gives the file `permissions` as the folder it is for gives access (CheckedFolder::giveAccess),
    // and `modified` as its time of change when given.
    void finish(QFileDevice::Permissions permissions, const QDateTime& modified = QDateTime());
    // Gives the file the name `name` in `folder` in one step: in the place of what is there
    // when `replace`, or only where no file or link holds the name yet. False, with the reason
    // in errorText, when it could not be done; then both are as they were.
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

// Replaces the file at path with data through a temporary file of its own (see
// ProcessTemporary), which takes the old one's place only once every byte is on the disk
// (written, synced and its size checked). On failure the old file stays whole, no temporary
// file is left and errorText (when given) says why. The new file gets `permissions` before it
// takes its name; without them it keeps the old one's access, and a new one gets
// the folder's (CheckedFolder::newFilePermissions). A link is written through (see placeOf); a dangling one is refused, and so
// is a file its owner made read-only (see mayReplace), and a file about clients where a folder
// of another user's stands in the way (see CheckedFolder, its sentence in errorText): then
// nothing is made there, not even the temporary file.
bool saveFile(const QString& path, const QByteArray& data, QString* errorText = nullptr,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Writes a new file at path through a temporary file of its own (see ProcessTemporary),
// which takes the final name only when all of data arrived and no file or link of that name
// exists; a failed write or a killed program leaves nothing under the final name. The data
// reaches the disk with the system's write-back, not before the call returns: large
// analyses would otherwise wait a second for it.
// The finished file gets `permissions`, the folder's new file access unless the caller says otherwise.
// A file about clients is refused as saveFile refuses it.
bool saveNewFile(const QString& path, const QByteArray& data, QString* errorText = nullptr,
                 std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same for the file `name` in the folder of `temporaries`.
bool saveNewFile(TemporariesFolder& temporaries, const QString& name, const QByteArray& data,
                 QString* errorText = nullptr, std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Reads all the open file `source` holds, from where it stands. False, with the reason in
// errorText, when a read fails or the bytes read are not what the file held when the read
// began: a file cut short or grown meanwhile is never taken for whole.
bool readWhole(QFileDevice& source, QByteArray* data, QString* errorText = nullptr);

// Copies the file `source` (opened here for reading, unless it is open) to a new file at
// target as saveNewFile writes it: the copy takes its name only when every byte of the source
// was read (see readWhole) and has arrived. On failure no file is left at target.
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

// Removes the entry `path`: a file, or a link as a link, never what it leads to; WithAllItHolds
// also a folder of this user's with everything in it, walked folder by folder through their
// handles, never through a name that could be swapped meanwhile. The folder that holds it is
// opened as a write into it is (see CheckedFolder), so nothing is removed through a folder or link
// of another user's on the way. What is not there counts as removed. False, with the reason for
// the user in errorText, when anything stays.
enum class Removal { FileOnly, WithAllItHolds };
bool remove(const QString& path, QString* errorText = nullptr, Removal removal = Removal::FileOnly);
// The same for the entry `name` of `folder`.
bool remove(const CheckedFolder& folder, const QString& name, QString* errorText = nullptr,
            Removal removal = Removal::FileOnly);

// The folders of a run of many writes (a download of many files): each is opened and checked
// once (see CheckedFolder) and keeps one folder for temporaries until the run ends, instead of
// making and removing it for every file.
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
    // Where a write to `path` lands, as placeOf places it: the folder, and the file's name there
    // in `name`. Null, with the reason in errorText, when it cannot land; `forTheUser` then tells
    // a sentence for the user (a refusal, a link that leads to no file) from the system's reason.
    Folder* place(const QString& path, CheckedFolder::Make make, QString* name, QString* errorText = nullptr,
                  bool* forTheUser = nullptr);

private:
    std::map<QPair<QString, int>, std::unique_ptr<Folder>> m_folders;
};

} // namespace CheckedWrite
