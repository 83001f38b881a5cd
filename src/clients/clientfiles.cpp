#include "clientfiles.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "analysis/analysisfile.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "clients/timeline.h"
#include "app/entrypicture.h"
#include "app/systemerrortext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace ClientFiles {

namespace {

// Replaces `path` whole through the checked write: a failed write leaves the old file.
bool writeChecked(const QString& path, const QByteArray& data, QString* error)
{
    QString reason;
    if (!CheckedWrite::saveFile(path, data, &reason, CheckedWrite::privatePermissions)) {
        qWarning() << "Writing a client file failed:" << path << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

bool writePng(const QString& path, const QImage& image, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        if (error)
            *error = QStringLiteral("the picture could not be encoded as PNG");
        return false;
    }
    return writeChecked(path, bytes, error);
}

QString stamped(const QString& folder, const QDateTime& dateTime, const QString& rest)
{
    return folder + QLatin1Char('/') + dateTime.toString(Timeline::stampFormat()) + rest;
}

// By how many bytes the longest name given after the client is longer than a name may be.
// The folder's name is part of an analysis file's name, which gets a counter when two
// analyses share a second.
int bytesTooMany(const KlientStruct& klient, int maximum)
{
    const QDateTime stamp(QDate(2000, 1, 1), QTime(0, 0));
    const QString longest = AnalysisFile::fileName(stamp, klient, 99);
    return QFile::encodeName(longest).size() - maximum;
}

} // namespace

int nameExcess(const KlientStruct& klient)
{
    const int maximum = ClientFolder::maximumNameLength();
    KlientStruct shortened = klient;
    int cut = 0;
    while (bytesTooMany(shortened, maximum) > 0) {
        QString& longer =
            shortened.vorname.size() >= shortened.nachname.size() ? shortened.vorname : shortened.nachname;
        if (longer.isEmpty())
            break;
        longer.chop(1);
        ++cut;
    }
    return cut;
}

QString createTextFile(const QString& folder, const QDateTime& dateTime, QString* error)
{
    if (!DataFolder::makeFolder(folder, error))
        return QString();
    const QString path = stamped(folder, dateTime, QStringLiteral("___KElV_Text.html"));
    // An existing text is opened as it is, never emptied; it is only read here, and written
    // through the checked writes when it is saved.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return QString();
        }
        return path;
    }
    if (!CheckedWrite::saveNewFile(path, QByteArray(), error, CheckedWrite::privatePermissions))
        return QString();
    return path;
}

QString picturePath(const QString& folder, const QDateTime& dateTime)
{
    return stamped(folder, dateTime, QStringLiteral("___KElV_Picture.png"));
}

bool saveImage(const QString& folder, const QImage& image, const QDateTime& dateTime, QString* error)
{
    return DataFolder::makeFolder(folder, error) && writePng(picturePath(folder, dateTime), image, error);
}

CopyResult copyExternalFile(const QString& source, const QString& folder, const QDateTime& dateTime)
{
    CopyResult result;
    if (!DataFolder::makeFolder(folder, &result.reason))
        return result;
    result.target = stamped(folder, dateTime, QStringLiteral("___Extern_") + QFileInfo(source).fileName());
    if (!QFileInfo(source).isFile())
        return result;
    QFile file(source);
    result.ok = CheckedWrite::copyToNewFile(file, result.target, &result.reason, CheckedWrite::privatePermissions);
    return result;
}

namespace {

// Copies the photo into `folder` under `name` as CheckedWrite::copyToNewFile copies, through
// the folder that was opened.
bool copyInto(const CheckedFolder& folder, QFile& photo, const QString& name, QString* reason)
{
    if (!photo.isOpen() && !photo.open(QIODevice::ReadOnly)) {
        *reason = photo.errorString();
        return false;
    }
    QByteArray bytes;
    CheckedWrite::TemporariesFolder temporaries(folder);
    return CheckedWrite::readWhole(photo, &bytes, reason)
           && CheckedWrite::saveNewFile(temporaries, name, bytes, reason, CheckedWrite::privatePermissions);
}

} // namespace

PhotoMove movePhoto(const QString& source, const QString& target, const KlientStruct* klient)
{
    QFile photo(source);
    return movePhoto(photo, target, klient);
}

PhotoMove movePhoto(QFile& photo, const QString& target, const KlientStruct* klient)
{
    PhotoMove move;
    // The client's folder is made here; where it cannot be, or a folder of another user's
    // stands in the way, the user is told why the photo stays.
    const CheckedFolder folder = CheckedFolder::open(QFileInfo(target).absolutePath(), CheckedFolder::Make::IfMissing,
                                                     CheckedFolder::Purpose::ClientData);
    if (!folder.isOpen()) {
        move.reason = folder.error();
        move.cause = folder.isRefused()
                         ? folder.error()
                         : QCoreApplication::translate("ClientFiles", "The client's folder could not be made: %1")
                               .arg(klient ? ClientFolder::reasonForClientName(folder.error(), *klient)
                                           : folder.error());
    } else if (copyInto(folder, photo, QFileInfo(target).fileName(), &move.reason)) {
        photo.close();
        PhotoMove removal = CameraPhoto::remove(photo.fileName());
        if (removal.outcome == PhotoMove::Outcome::Removed)
            removal.outcome = PhotoMove::Outcome::Moved;
        return removal;
    } else {
        move.cause = QCoreApplication::translate("ClientFiles", "The photo could not be copied: %1").arg(move.reason);
    }
    photo.close();
    // It stays where the camera left it, often readable by all: it is made the owner's alone there.
    move.leftPrivate = DataFolder::makePrivate(photo.fileName());
    return move;
}

QImage readPicture(const QString& path, const QSize& shown, QString* error)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid()) {
        if (error)
            *error = reader.errorString();
        return QImage();
    }
    if (qint64(size.width()) * size.height() > EntryPicture::maxPixels) {
        if (error)
            *error = QStringLiteral("picture of %1 x %2 pixels is too large to decode").arg(size.width()).arg(size.height());
        return QImage();
    }
    if (shown.isValid() && !shown.isEmpty() && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = reader.errorString();
    return picture;
}

QString profilePicturePath(const QString& folder)
{
    return folder + QStringLiteral("/Profil_Picture.png");
}

bool saveProfilePicture(const QString& folder, const QImage& image, QString* error)
{
    return DataFolder::makeFolder(folder, error) && writePng(profilePicturePath(folder), image, error);
}

QImage loadProfilePicture(const QString& folder)
{
    return QImage(profilePicturePath(folder));
}

ProfileRemoval removeProfilePicture(const QString& folder, QString* error)
{
    const QString path = profilePicturePath(folder);
    // Only a picture that is not there is none: one in a folder that cannot be reached may well be.
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return ProfileRemoval::None;
    return removeEntry(path, error) == RemoveOutcome::Removed ? ProfileRemoval::Removed : ProfileRemoval::Failed;
}

bool isRealFolder(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}

RemoveOutcome removeEntry(const QString& path, QString* error)
{
    // The entry is looked at and removed through its folder's handle, the folder opened from the
    // data folder down: nothing goes through a folder or link of another user's on the way, and a
    // link is unlinked and never followed, even when it points at a folder.
    const QFileInfo entry(QFileInfo(path).absoluteFilePath());
    const CheckedFolder folder = CheckedFolder::open(entry.absolutePath(), CheckedFolder::Make::No,
                                                     CheckedFolder::Purpose::ClientData);
    if (!folder.isOpen()) {
        CheckedWrite::failWith(error, folder.removalError());
        return RemoveOutcome::Failed;
    }
    struct stat status;
    if (::fstatat(folder.handle(), QFile::encodeName(entry.fileName()).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // Gone meanwhile: the user is told that nothing was deleted.
        CheckedWrite::failWith(error, SystemErrorText::forCode(errno));
        return RemoveOutcome::Failed;
    }
    if (S_ISDIR(status.st_mode))
        return RemoveOutcome::Folder;
    return CheckedWrite::remove(folder, entry.fileName(), error) ? RemoveOutcome::Removed : RemoveOutcome::Failed;
}

CopyOutcome copyDocument(const QString& fileName, QTextDocument* document, const QString& folder, bool overwrite,
                         QString* error)
{
    if (!document || fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return CopyOutcome::Skipped;
    if (!DataFolder::makeFolder(folder, error))
        return CopyOutcome::Failed;
    const QString target = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    // The document was saved into the client folder itself: the copy is that file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(fileName).canonicalFilePath()
        && QFileInfo::exists(fileName))
        return CopyOutcome::Written;
    if (QFileInfo::exists(target) && !overwrite)
        return CopyOutcome::Exists;
    // The writer writes in place; into a buffer first, so the file is replaced whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QFileInfo(target).suffix().toLower().toLatin1());
    if (!writer.write(document)) {
        if (error)
            *error = QStringLiteral("the document could not be written in the format of ") + QFileInfo(target).fileName();
        return CopyOutcome::Failed;
    }
    return writeChecked(target, bytes, error) ? CopyOutcome::Written : CopyOutcome::Failed;
}

} // namespace ClientFiles
