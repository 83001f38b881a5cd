/*
 * Fills the dialog's codec and resolution boxes from what the capture object reports, and converts
 * between the boxes and a QImageEncoderSettings. The first entry of each box is the default
 * choice. readImageSettings maps the current selections onto the capture's own settings, and
 * presetImageSettings selects the entries that match given settings.
 */
#include "imagesettings.h"
#include "ui_imagesettings.h"

#include <QCameraImageCapture>
#include <QComboBox>
#include <QEvent>

ImageSettings::ImageSettings(QCameraImageCapture* imageCapture, QWidget* parent)
    : ImageSettings(imageCapture, tr("Default image format"), tr("Default Resolution"), parent)
{
}

ImageSettings::ImageSettings(QCameraImageCapture* imageCapture, const QString& defaultFormatText,
                             const QString& defaultResolutionText, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::ImageSettingsUi)
    , imagecapture(imageCapture)
{
    ui->setupUi(this);
    fillBoxes(defaultFormatText, defaultResolutionText);
}

ImageSettings::~ImageSettings()
{
    delete ui;
}

void ImageSettings::fillBoxes(const QString& defaultFormatText, const QString& defaultResolutionText)
{
    // Its data is an empty string, and that empty codec name is what readImageSettings returns
    // while this entry is selected.
    ui->imageCodecBox->addItem(defaultFormatText, QVariant(QString()));
    const QStringList supportedImageCodecs = imagecapture->supportedImageCodecs();
    for (const QString& codecName : supportedImageCodecs) {
        const QString description = imagecapture->imageCodecDescription(codecName);
        ui->imageCodecBox->addItem(codecName + QStringLiteral(": ") + description, QVariant(codecName));
    }

    // The slider positions are the quality enum's values, from VeryLowQuality at 0 up to
    // VeryHighQuality.
    ui->imageQualitySlider->setRange(0, int(QMultimedia::VeryHighQuality));

    // This entry has no data, so reading it yields an invalid QVariant, and the resolution read
    // back is an empty QSize.
    ui->imageResolutionBox->addItem(defaultResolutionText);
    const QList<QSize> supportedResolutions = imagecapture->supportedResolutions();
    for (const QSize& resolution : supportedResolutions) {
        ui->imageResolutionBox->addItem(QStringLiteral("%1x%2").arg(resolution.width()).arg(resolution.height()),
                                        QVariant(resolution));
    }
}

void ImageSettings::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

QImageEncoderSettings ImageSettings::readImageSettings() const
{
    // Starting from the capture's current settings keeps every field the dialog does not show.
    QImageEncoderSettings settings = imagecapture->encodingSettings();
    settings.setCodec(comboBoxValue(ui->imageCodecBox).toString());
    settings.setQuality(QMultimedia::EncodingQuality(ui->imageQualitySlider->value()));
    settings.setResolution(comboBoxValue(ui->imageResolutionBox).toSize());
    return settings;
}

void ImageSettings::presetImageSettings(const QImageEncoderSettings& settings)
{
    // A value that matches no entry leaves that box at its current selection.
    selectComboBoxValue(ui->imageCodecBox, QVariant(settings.codec()));
    selectComboBoxValue(ui->imageResolutionBox, QVariant(settings.resolution()));
    ui->imageQualitySlider->setValue(settings.quality());
}

QVariant ImageSettings::comboBoxValue(const QComboBox* box) const
{
    const int idx = box->currentIndex();
    // An empty box has no current index.
    if (idx == -1)
        return QVariant();
    return box->itemData(idx);
}

void ImageSettings::selectComboBoxValue(QComboBox* box, const QVariant& value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i) == value) {
            box->setCurrentIndex(i);
            break;
        }
    }
}
