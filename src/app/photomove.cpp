/*
 * Removes a camera photo with unlink. When that fails, it keeps the system's reason for the log
 * and a cause line for the user, then tries to make the remaining file private and records whether
 * that worked. logLeft picks its log sentence from whether a client folder was given and from the
 * outcome.
 */
#include "app/photomove.h"

#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/systemerrortext.h"

#include <QDebug>
#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace CameraPhoto {

PhotoMove remove(const QString& photo)
{
    PhotoMove move;
    // Removed here rather than by QFile, whose reason is its own English wording for some causes.
    if (::unlink(QFile::encodeName(photo).constData()) == 0) {
        move.outcome = PhotoMove::Outcome::Removed;
        return move;
    }
    move.outcome = PhotoMove::Outcome::NotRemoved;
    // errno is read right after the failed unlink, before any other call can change it.
    move.reason = SystemErrorText::forCode(errno);
    move.cause = FailureReason::line(move.reason);
    move.leftPrivate = DataFolder::makePrivate(photo);
    return move;
}

void logLeft(const PhotoMove& move, const QString& photo, const QString& clientFolder)
{
    const char* what = "The photo could not be removed:";
    // A client folder means the photo was to be moved; NotRemoved then means the copy succeeded
    // and only the removal failed.
    if (!clientFolder.isEmpty())
        what = move.outcome == PhotoMove::Outcome::NotRemoved
                   ? "The photo was copied into the client folder but could not be removed:"
                   : "The photo could not be copied into the client folder:";
    qWarning().noquote() << what << (clientFolder.isEmpty() ? photo : clientFolder) << move.reason << "- it stays at"
                         << photo
                         << (move.leftPrivate ? "readable by its owner only" : "and could not be made private");
}

} // namespace CameraPhoto
