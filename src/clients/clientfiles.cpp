#include "clientfiles.h"

#include "clients/timeline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace ClientFiles {

namespace {

bool writePng(const QString& path, const QImage& image)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString stamped(const QString& folder, const QDateTime& dateTime, const QString& rest)
{
    return folder + QLatin1Char('/') + dateTime.toString(Timeline::stampFormat()) + rest;
}

} // namespace

QString createTextFile(const QString& folder, const QDateTime& dateTime)
{
    QDir().mkpath(folder);
    const QString path = stamped(folder, dateTime, QStringLiteral("___KElV_Text.html"));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    return path;
}

QString picturePath(const QString& folder, const QDateTime& dateTime)
{
    return stamped(folder, dateTime, QStringLiteral("___KElV_Picture.png"));
}

bool saveImage(const QString& folder, const QImage& image, const QDateTime& dateTime)
{
    QDir().mkpath(folder);
    return writePng(picturePath(folder, dateTime), image);
}

CopyResult copyExternalFile(const QString& source, const QString& folder, const QDateTime& dateTime)
{
    CopyResult result;
    QDir().mkpath(folder);
    result.target = stamped(folder, dateTime, QStringLiteral("___Extern_") + QFileInfo(source).fileName());
    if (!QFileInfo(source).isFile() || !QFile::copy(source, result.target))
        return result;
    const QFile::Permissions kept = QFile::permissions(result.target)
                                    & ~(QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(result.target, kept | QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                             | QFile::WriteUser);
    result.ok = true;
    return result;
}

QString profilePicturePath(const QString& folder)
{
    return folder + QStringLiteral("/Profil_Picture.png");
}

bool saveProfilePicture(const QString& folder, const QImage& image)
{
    QDir().mkpath(folder);
    return writePng(profilePicturePath(folder), image);
}

QImage loadProfilePicture(const QString& folder)
{
    return QImage(profilePicturePath(folder));
}

bool removeProfilePicture(const QString& folder)
{
    return QFile::remove(profilePicturePath(folder));
}

bool isRealFolder(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}

RemoveOutcome removeEntry(const QString& path)
{
    // A link is unlinked and never followed, even when it points at a folder.
    if (isRealFolder(path))
        return RemoveOutcome::Folder;
    return QFile::remove(path) ? RemoveOutcome::Removed : RemoveOutcome::Failed;
}

CopyOutcome copyDocument(const QString& fileName, QTextDocument* document, const QString& folder, bool overwrite)
{
    if (!document || fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return CopyOutcome::Skipped;
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    // The document was saved into the client folder itself: the copy is that file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(fileName).canonicalFilePath()
        && QFileInfo::exists(fileName))
        return CopyOutcome::Written;
    if (QFileInfo::exists(target) && !overwrite)
        return CopyOutcome::Exists;
    QTextDocumentWriter writer(target);
    return writer.write(document) ? CopyOutcome::Written : CopyOutcome::Failed;
}

} // namespace ClientFiles
