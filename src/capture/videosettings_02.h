#pragma once

#include "capture/videosettings.h"

// The video settings of the capture window: the same dialog as the main window's.
class VideoSettings_02 : public VideoSettings
{
    Q_OBJECT

public:
    explicit VideoSettings_02(QMediaRecorder* mediaRecorder, QWidget* parent = nullptr);
};
