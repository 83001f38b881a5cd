#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class QTextDocument;

// The files the client register writes into a client folder.
namespace ClientFiles {

// <folder>/<stamp>___KElV_Text.html, opened (and so created) for reading and writing.
// Returns the path, or an empty text when the file cannot be opened.
QString createTextFile(const QString& folder, const QDateTime& dateTime);

// <folder>/<stamp>___KElV_Picture.png. An existing file is replaced whole, never
// left with the tail of a longer earlier picture.
QString picturePath(const QString& folder, const QDateTime& dateTime);
bool saveImage(const QString& folder, const QImage& image, const QDateTime& dateTime);

// Copies `source` to <folder>/<stamp>___Extern_<its file name>. An existing target is
// not overwritten. The copy is writable by its owner and by nobody else.
struct CopyResult
{
    bool ok = false;
    QString target;
};
CopyResult copyExternalFile(const QString& source, const QString& folder, const QDateTime& dateTime);

// The profile picture <folder>/Profil_Picture.png.
QString profilePicturePath(const QString& folder);
// Writes it as PNG, replacing an earlier one whole; makes the folder when missing.
bool saveProfilePicture(const QString& folder, const QImage& image);
// The picture, or a null picture when there is none or it is unreadable.
QImage loadProfilePicture(const QString& folder);
bool removeProfilePicture(const QString& folder);

// Removes exactly the timeline entry at `path`: a file, or a link as a link (its
// target, file or folder, stays untouched). A real folder is never removed here.
enum class RemoveOutcome { Removed, Failed, Folder };
RemoveOutcome removeEntry(const QString& path);
// A folder itself, not a link to one.
bool isRealFolder(const QString& path);

// Writes `document` into the client folder under the file-name part of `fileName`,
// in the format its suffix names. A file of that name in the folder is replaced only
// when `overwrite` is true.
enum class CopyOutcome { Written, Exists, Failed, Skipped };
CopyOutcome copyDocument(const QString& fileName, QTextDocument* document, const QString& folder, bool overwrite);

} // namespace ClientFiles
