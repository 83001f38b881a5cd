#include "clientfiles.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "clients/timeline.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace ClientFiles {

namespace {

// Replaces `path` whole through the checked write: a failed write leaves the old file.
bool writeChecked(const QString& path, const QByteArray& data)
{
    QString error;
    if (!CheckedWrite::saveFile(path, data, &error)) {
        qWarning() << "Writing a client file failed:" << path << error;
        return false;
    }
    ClientFolder::makePrivate(path);
    return true;
}

bool writePng(const QString& path, const QImage& image)
{
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return writeChecked(path, png);
}

QString stamped(const QString& folder, const QDateTime& dateTime, const QString& rest)
{
    return folder + QLatin1Char('/') + dateTime.toString(Timeline::stampFormat()) + rest;
}

} // namespace

QString createTextFile(const QString& folder, const QDateTime& dateTime)
{
    ClientFolder::makeFolder(folder);
    const QString path = stamped(folder, dateTime, QStringLiteral("___KElV_Text.html"));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    ClientFolder::makePrivate(path);
    return path;
}

QString picturePath(const QString& folder, const QDateTime& dateTime)
{
    return stamped(folder, dateTime, QStringLiteral("___KElV_Picture.png"));
}

bool saveImage(const QString& folder, const QImage& image, const QDateTime& dateTime)
{
    ClientFolder::makeFolder(folder);
    return writePng(picturePath(folder, dateTime), image);
}

CopyResult copyExternalFile(const QString& source, const QString& folder, const QDateTime& dateTime)
{
    CopyResult result;
    ClientFolder::makeFolder(folder);
    result.target = stamped(folder, dateTime, QStringLiteral("___Extern_") + QFileInfo(source).fileName());
    if (!QFileInfo(source).isFile() || !QFile::copy(source, result.target))
        return result;
    ClientFolder::makePrivate(result.target);
    result.ok = true;
    return result;
}

QString profilePicturePath(const QString& folder)
{
    return folder + QStringLiteral("/Profil_Picture.png");
}

bool saveProfilePicture(const QString& folder, const QImage& image)
{
    ClientFolder::makeFolder(folder);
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

CopyOutcome copyDocument(const QString& fileName, QTextDocument* document, const QString& folder, bool overwrite)
{
    if (!document || fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return CopyOutcome::Skipped;
    ClientFolder::makeFolder(folder);
    const QString target = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    // The document was saved into the client folder itself: the copy is that file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(fileName).canonicalFilePath()
        && QFileInfo::exists(fileName))
        return CopyOutcome::Written;
    if (QFileInfo::exists(target) && !overwrite)
        return CopyOutcome::Exists;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QFileInfo(target).suffix().toLower().toLatin1());
    if (!writer.write(document))
        return CopyOutcome::Failed;
    return writeChecked(target, bytes) ? CopyOutcome::Written : CopyOutcome::Failed;
}

} // namespace ClientFiles
