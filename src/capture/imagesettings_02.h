#pragma once

#include "capture/imagesettings.h"

// The image settings of the capture window: the same dialog, with its "Default"
// entries translated.
class ImageSettings_02 : public ImageSettings
{
    Q_OBJECT

public:
    explicit ImageSettings_02(QCameraImageCapture* imageCapture, QWidget* parent = nullptr);
};
