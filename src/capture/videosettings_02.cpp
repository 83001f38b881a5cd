#include "videosettings_02.h"

#include <QCoreApplication>

VideoSettings_02::VideoSettings_02(QMediaRecorder* mediaRecorder, QWidget* parent)
    : VideoSettings(mediaRecorder, parent)
{
}

QString VideoSettings_02::titleAfterLanguageChange() const
{
    return QCoreApplication::translate("VideoSettingsUi", "Video Settings");
}
