/*
 * Adds nothing to VideoSettings and passes construction straight through.
 */
#include "videosettings_02.h"

VideoSettings_02::VideoSettings_02(QMediaRecorder* mediaRecorder, QWidget* parent)
    : VideoSettings(mediaRecorder, parent)
{
}
