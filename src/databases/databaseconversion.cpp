#include "databaseconversion.h"

#include "app/checkedwrite.h"
#include "app/failurereason.h"
#include "app/systemerrortext.h"

#include "databases/ratedatabase.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// All the file `name` of the checked folder holds, read through the folder: a link put in its
// place after the look is not followed.
bool readThrough(const CheckedFolder& folder, const QString& name, QByteArray* content, QString* reason)
{
    const int descriptor =
        ::openat(folder.handle(), QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status;
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int code = descriptor < 0 ? errno : EISDIR;
        if (descriptor >= 0)
            ::close(descriptor);
        *reason = SystemErrorText::forCode(code);
        return false;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        *reason = file.errorString();
        return false;
    }
    return CheckedWrite::readWhole(file, content, reason);
}

} // namespace

bool DatabaseConversion::rebuild(const QString& path, QString* error)
{
    // The file is read, rebuilt and put back through the folder as it was checked: another user's
    // link in its place is refused, and nothing outside that folder is written.
    const auto notConverted = [error, &path](const QString& reason) {
        qWarning() << "Database not converted:" << path << reason;
        const QString text = tr("The database \"%1\" was not converted and was left as it was.")
                                 .arg(QDir::toNativeSeparators(path));
        return CheckedWrite::failWith(error, FailureReason::addedTo(text, reason));
    };
    CheckedWrite::Place place;
    QString reason;
    bool forTheUser = false;
    if (!CheckedWrite::placeOf(path, &place, &reason, CheckedFolder::Make::No, &forTheUser))
        return forTheUser ? CheckedWrite::failWith(error, reason) : notConverted(reason);
    // A file its owner made read-only is not rebuilt, by root either; nor is its backup made.
    QFileDevice::Permissions access;
    if (!CheckedWrite::mayReplace(place.folder, place.name, error, &access))
        return false;
    QByteArray content;
    if (!readThrough(place.folder, place.name, &content, &reason))
        return notConverted(reason);

    // Without a backup the user's data would hang on the rebuild alone. An earlier one gives
    // way, through the folder as it was checked.
    const QString backup = RateDatabase::backupPath(path);
    if (!CheckedWrite::remove(backup, &reason) || !CheckedWrite::saveNewFile(backup, content, &reason)) {
        qWarning() << "Cannot make the backup" << backup << reason;
        const QString text = tr("The old version could not be saved as \"%1\".\n\n"
                                "The database was not converted.")
                                 .arg(backup);
        return CheckedWrite::failWith(error, FailureReason::addedTo(text, reason));
    }

    // The rebuild works on a copy among the program's temporaries beside the file, which takes the
    // file's place, with its access, only once it is rebuilt and on the disk.
    CheckedWrite::TemporariesFolder temporaries(place.folder);
    CheckedWrite::ProcessTemporary copy(temporaries, QStringLiteral("converting"));
    if (!copy.write(content, false, &reason))
        return notConverted(reason);
    const QString through = copy.pathThrough(&reason);
    if (through.isEmpty())
        return notConverted(reason);
    if (!RateDatabase::rebuildWithoutId(through, &reason))
        return notConverted(reason);
    copy.finish(access);
    if (!copy.syncToDisk(&reason) || !CheckedWrite::mayReplace(place.folder, place.name, &reason)
        || !copy.moveInto(place.folder, place.name, true, &reason))
        return notConverted(reason);
    return true;
}
