#pragma once

#include "app/photomove.h"

class QWidget;

// The window side of a photo the camera left in its picture folder: what the user is told.
namespace CameraPhoto {

// For a photo that stays at `photo` (see PhotoMove): while it is still there, tells the user
// where it stays and whether others of this computer can read it. `clientFolder` is where it
// was to be moved, empty for a photo that was only to be removed.
void reportLeft(QWidget* parent, const PhotoMove& move, const QString& photo, const QString& clientFolder = QString());

} // namespace CameraPhoto
