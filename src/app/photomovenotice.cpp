/*
 * Warns the user that a camera photo stayed in the picture folder. The warning says where the
 * photo stays and what was to happen to it, why it stayed, whether making disk room would help,
 * and whether others can read it. Nothing is shown when the photo did not stay or is no longer on
 * disk.
 */
#include "app/photomovenotice.h"

#include "app/failurereason.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CameraPhoto {

void reportLeft(QWidget* parent, const PhotoMove& move, const QString& photo, const QString& clientFolder)
{
    // A photo that is gone meanwhile exposes nothing, so it needs no notice.
    if (!move.left() || !QFileInfo::exists(photo))
        return;
    const QString left = QDir::toNativeSeparators(photo);
    const QString folder = QDir::toNativeSeparators(clientFolder);
    QString text;
    // The title says what happened: a photo that was copied, or needed no copy, was only not removed.
    const bool moved = clientFolder.isEmpty() || move.outcome == PhotoMove::Outcome::NotRemoved;
    if (clientFolder.isEmpty()) {
        text = QCoreApplication::translate("CameraPhoto", "The photo could not be removed from\n%1\n").arg(left);
    } else if (move.outcome == PhotoMove::Outcome::NotRemoved) {
        text = QCoreApplication::translate("CameraPhoto", "The photo was copied into the client's folder\n%1\n"
                                                          "but could not be removed from\n%2\n")
                   .arg(folder, left);
    } else {
        text = QCoreApplication::translate("CameraPhoto", "The photo could not be moved into the client's folder\n%1\n\n"
                                                          "It stays at\n%2\n")
                   .arg(folder, left);
    }
    if (!move.cause.isEmpty())
        text += QLatin1Char('\n') + SystemErrorText::translated(move.cause) + QLatin1Char('\n');
    // The request to make room is added only when the cause is a full disk, where freeing space
    // can help.
    if (FailureReason::noRoom(move.cause))
        text += QLatin1Char('\n') + FailureReason::roomRequest() + QLatin1Char('\n');
    text += QLatin1Char('\n');
    // Whether the photo could be made private decides whether the user must restrict its access by
    // hand.
    text += move.leftPrivate
                ? QCoreApplication::translate("CameraPhoto", "Only you can read it there.")
                : QCoreApplication::translate("CameraPhoto", "It could not be made private there: other users of "
                                                             "this computer may be able to read it. Remove it or "
                                                             "restrict its access yourself.");
    MessageBox::warning(parent,
                        moved ? QCoreApplication::translate("CameraPhoto", "Photo not removed")
                              : QCoreApplication::translate("CameraPhoto", "Photo not moved"),
                        text);
}

} // namespace CameraPhoto
