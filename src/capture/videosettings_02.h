#pragma once

#include "capture/videosettings.h"

// The video settings of the capture window: the same dialog, titled "Video Settings"
// after a language change.
class VideoSettings_02 : public VideoSettings
{
    Q_OBJECT

public:
    explicit VideoSettings_02(QMediaRecorder* mediaRecorder, QWidget* parent = nullptr);

protected:
    QString titleAfterLanguageChange() const override;
};
