#include "imagesettings_02.h"

#include <QCoreApplication>

ImageSettings_02::ImageSettings_02(QCameraImageCapture* imageCapture, QWidget* parent)
    : ImageSettings(imageCapture, tr("Default image format"), tr("Default Resolution"), parent)
{
}

QString ImageSettings_02::titleAfterLanguageChange() const
{
    return QCoreApplication::translate("ImageSettingsUi", "Image Settings");
}
