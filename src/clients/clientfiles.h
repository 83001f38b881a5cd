#pragma once

#include "app/klientstruct.h"
#include "app/photomove.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

class QFile;
class QTextDocument;

// The files the client register writes into a client folder. They hold personal data:
// each is readable and writable by its owner only, and each write that replaces a file
// lands whole or leaves the old file.
namespace ClientFiles {

// How many characters the client's name is too long for its folder: cut from the end of
// the longer of first name and surname, every name the program gives after the client
// (its folder, its analysis files) fits the file system. 0 when the
// name fits; above 0 nothing can be kept for the client.
int nameExcess(const KlientStruct& klient);

// <folder>/<stamp>___KElV_Text.html, created empty when missing; an existing one must
// open for reading. Returns the path, or an empty text (with the reason in `error`) when the
// file cannot be made or read.
QString createTextFile(const QString& folder, const QDateTime& dateTime, QString* error = nullptr);

// <folder>/<stamp>___KElV_Picture.png, through the checked write: an existing file is
// replaced whole or, when the write fails, left byte for byte (the reason in `error`).
QString picturePath(const QString& folder, const QDateTime& dateTime);
bool saveImage(const QString& folder, const QImage& image, const QDateTime& dateTime, QString* error = nullptr);

// Copies `source` to <folder>/<stamp>___Extern_<its file name>. An existing target is
// not overwritten. The copy is readable and writable by its owner only. Nothing is copied into
// a folder that may not take client data (see ClientFolder::makeFolder): `reason` says why.
struct CopyResult
{
    bool ok = false;
    QString target;
    QString reason;
};
CopyResult copyExternalFile(const QString& source, const QString& folder, const QDateTime& dateTime);

// Moves the photo the camera left at `source` to `target` in a client folder. The copy is
// readable and writable by its owner only from the moment it carries its name, and an
// existing file there is never replaced. The photo is removed only once its copy is whole:
// every byte read and written; a read that fails or comes short leaves no copy (NotCopied).
// A photo that stays at `source` (no copy was made, or it could not be removed) is made the
// owner's alone there; `leftPrivate` says whether that worked. Where `klient` is given, the
// client whose folder `target` lies in, a folder name the drive cannot store is told as the
// client's name, which the user can change (ClientFolder::reasonForClientName).
PhotoMove movePhoto(const QString& source, const QString& target, const KlientStruct* klient = nullptr);
// The same for the photo `photo` names, read through it.
PhotoMove movePhoto(QFile& photo, const QString& target, const KlientStruct* klient = nullptr);

// The picture in the file at `path`, decoded no larger than `shown` (keeping its aspect
// ratio) when that is given. Null, with the reason in `error`, when the file holds no
// readable picture or one too large to decode.
QImage readPicture(const QString& path, const QSize& shown = QSize(), QString* error = nullptr);

// The profile picture <folder>/Profil_Picture.png.
QString profilePicturePath(const QString& folder);
// Writes it as PNG, replacing an earlier one whole; makes the folder when missing. False, with
// the reason in `error`, when it could not be written.
bool saveProfilePicture(const QString& folder, const QImage& image, QString* error = nullptr);
// The picture, or a null picture when there is none or it is unreadable.
QImage loadProfilePicture(const QString& folder);
// Removes it as removeEntry removes a file: Removed; None where the client has none (no such
// file, or no client folder); Failed, with the reason in `error`, where it stays, also where its
// folder cannot be reached to look.
enum class ProfileRemoval { Removed, None, Failed };
ProfileRemoval removeProfilePicture(const QString& folder, QString* error = nullptr);

// Removes exactly the timeline entry at `path`: a file, or a link as a link (its
// target, file or folder, stays untouched). A real folder is never removed here, and nothing is
// removed through a folder or link of another user's on the way (see CheckedWrite::remove).
// Failed, with the reason for the user in `error` (a refusal that names what is in the way, or
// the system's reason), when the entry stays or was not there.
enum class RemoveOutcome { Removed, Failed, Folder };
RemoveOutcome removeEntry(const QString& path, QString* error = nullptr);
// A folder itself, not a link to one.
bool isRealFolder(const QString& path);

// Writes `document` into the client folder under the file-name part of `fileName`,
// in the format its suffix names. A file of that name in the folder is replaced only
// when `overwrite` is true. The document is written into memory and then through the
// checked write, so a failure (its reason in `error`) leaves the old file whole.
enum class CopyOutcome { Written, Exists, Failed, Skipped };
CopyOutcome copyDocument(const QString& fileName, QTextDocument* document, const QString& folder, bool overwrite,
                         QString* error = nullptr);

} // namespace ClientFiles
