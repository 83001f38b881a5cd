#include "app/photomove.h"

#include "app/datafolder.h"

#include <QDebug>
#include <QFile>

namespace CameraPhoto {

PhotoMove remove(const QString& photo)
{
    PhotoMove move;
    QFile file(photo);
    if (file.remove()) {
        move.outcome = PhotoMove::Outcome::Removed;
        return move;
    }
    move.outcome = PhotoMove::Outcome::NotRemoved;
    move.reason = file.errorString();
    move.leftPrivate = DataFolder::makePrivate(photo);
    return move;
}

void logLeft(const PhotoMove& move, const QString& photo, const QString& clientFolder)
{
    const char* what = "The photo could not be removed:";
    if (!clientFolder.isEmpty())
        what = move.outcome == PhotoMove::Outcome::NotRemoved
                   ? "The photo was copied into the client folder but could not be removed:"
                   : "The photo could not be copied into the client folder:";
    qWarning().noquote() << what << (clientFolder.isEmpty() ? photo : clientFolder) << move.reason << "- it stays at"
                         << photo
                         << (move.leftPrivate ? "readable by its owner only" : "and could not be made private");
}

} // namespace CameraPhoto
