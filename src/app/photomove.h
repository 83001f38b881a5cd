#pragma once

#include <QString>

// What became of a photo the camera backend saved in its picture folder, where other users
// of the computer may be able to read it: it left the folder, or it stays there.
struct PhotoMove
{
    // Moved into a client folder, or Removed because nothing keeps it; NotCopied and
    // NotRemoved leave it in the picture folder.
    enum class Outcome { Moved, Removed, NotCopied, NotRemoved };
    Outcome outcome = Outcome::NotCopied;
    // A photo that stays was made readable and writable by its owner only.
    bool leftPrivate = false;
    // Why the photo stays, for the log.
    QString reason;
    // Why it stays, for the user: what could not be done (the client's folder made, the photo
    // copied or removed) and why, or the refusal of a folder of another user's in the way.
    QString cause;

    bool left() const { return outcome == Outcome::NotCopied || outcome == Outcome::NotRemoved; }
};

namespace CameraPhoto {

// Removes a photo that nothing keeps (its picture was delivered already). One that cannot be
// removed stays NotRemoved, with why in `cause`, and is made its owner's alone there.
PhotoMove remove(const QString& photo);

// Logs a photo that stays at `photo`: why, and whether others can still read it.
// `clientFolder` is where it was to be moved, empty for a photo that was only to be removed.
void logLeft(const PhotoMove& move, const QString& photo, const QString& clientFolder = QString());

} // namespace CameraPhoto
