/*
 * The same dialog, with its default texts translated in this class's context.
 */
#include "imagesettings_02.h"

ImageSettings_02::ImageSettings_02(QCameraImageCapture* imageCapture, QWidget* parent)
    : ImageSettings(imageCapture, tr("Default image format"), tr("Default Resolution"), parent)
{
}
