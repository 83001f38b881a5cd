/*
 * Fills each box from what the recorder reports it supports, and the item data holds the raw
 * value. preset* selects the items matching given settings, and read* lays the selected items over
 * the recorder's current settings. Items are matched by exact data, except frame rates, which are
 * compared fuzzily.
 */
#include "videosettings.h"
#include "ui_videosettings.h"

#include <QComboBox>
#include <QEvent>
#include <QMediaRecorder>

VideoSettings::VideoSettings(QMediaRecorder* mediaRecorder, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VideoSettingsUi)
    , mediaRecorder(mediaRecorder)
{
    ui->setupUi(this);

    // The default entry carries an empty codec string, and that is what reading it gives back.
    ui->audioCodecBox->addItem(tr("Default audio codec"), QVariant(QString()));
    const QStringList supportedAudioCodecs = mediaRecorder->supportedAudioCodecs();
    for (const QString& codecName : supportedAudioCodecs) {
        const QString description = mediaRecorder->audioCodecDescription(codecName);
        ui->audioCodecBox->addItem(codecName + QStringLiteral(": ") + description, QVariant(codecName));
    }

    // There is no default entry here; with an empty list the box has no item and reads back as
    // sample rate 0.
    const QList<int> supportedAudioSampleRates = mediaRecorder->supportedAudioSampleRates();
    for (int sampleRate : supportedAudioSampleRates)
        ui->audioSampleRateBox->addItem(QString::number(sampleRate), QVariant(sampleRate));

    // Slider positions are the quality enum's values, from 0 (VeryLowQuality) to 4
    // (VeryHighQuality), and the read methods cast them back.
    ui->audioQualitySlider->setRange(0, int(QMultimedia::VeryHighQuality));

    ui->videoCodecBox->addItem(tr("Default video codec"), QVariant(QString()));
    const QStringList supportedVideoCodecs = mediaRecorder->supportedVideoCodecs();
    for (const QString& codecName : supportedVideoCodecs) {
        const QString description = mediaRecorder->videoCodecDescription(codecName);
        ui->videoCodecBox->addItem(codecName + QStringLiteral(": ") + description, QVariant(codecName));
    }

    ui->videoQualitySlider->setRange(0, int(QMultimedia::VeryHighQuality));

    // The Default entries for resolution and frame rate carry no data, so they read back as an
    // invalid size and as rate 0.
    ui->videoResolutionBox->addItem(tr("Default"));
    const QList<QSize> supportedResolutions = mediaRecorder->supportedResolutions();
    for (const QSize& resolution : supportedResolutions) {
        ui->videoResolutionBox->addItem(QStringLiteral("%1x%2").arg(resolution.width()).arg(resolution.height()),
                                        QVariant(resolution));
    }

    ui->videoFramerateBox->addItem(tr("Default"));
    const QList<qreal> supportedFrameRates = mediaRecorder->supportedFrameRates();
    for (qreal rate : supportedFrameRates)
        ui->videoFramerateBox->addItem(QStringLiteral("%1").arg(rate, 0, 'f', 2), QVariant(rate));

    ui->containerFormatBox->addItem(tr("Default container"), QVariant(QString()));
    const QStringList formats = mediaRecorder->supportedContainers();
    for (const QString& format : formats) {
        ui->containerFormatBox->addItem(format + QStringLiteral(": ") + mediaRecorder->containerDescription(format),
                                        QVariant(format));
    }
}

VideoSettings::~VideoSettings()
{
    delete ui;
}

void VideoSettings::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

QAudioEncoderSettings VideoSettings::readAudioSettings() const
{
    // Starting from the recorder's settings keeps the fields this dialog does not show.
    QAudioEncoderSettings settings = mediaRecorder->audioSettings();
    settings.setCodec(comboBoxValue(ui->audioCodecBox).toString());
    settings.setQuality(QMultimedia::EncodingQuality(ui->audioQualitySlider->value()));
    settings.setSampleRate(comboBoxValue(ui->audioSampleRateBox).toInt());
    return settings;
}

QVideoEncoderSettings VideoSettings::readVideoSettings() const
{
    QVideoEncoderSettings settings = mediaRecorder->videoSettings();
    settings.setCodec(comboBoxValue(ui->videoCodecBox).toString());
    settings.setQuality(QMultimedia::EncodingQuality(ui->videoQualitySlider->value()));
    settings.setResolution(comboBoxValue(ui->videoResolutionBox).toSize());
    settings.setFrameRate(comboBoxValue(ui->videoFramerateBox).value<qreal>());
    return settings;
}

QString VideoSettings::readContainerFormat() const
{
    return comboBoxValue(ui->containerFormatBox).toString();
}

void VideoSettings::presetAudioSettings(const QAudioEncoderSettings& settings)
{
    selectComboBoxValue(ui->audioCodecBox, QVariant(settings.codec()));
    selectComboBoxValue(ui->audioSampleRateBox, QVariant(settings.sampleRate()));
    ui->audioQualitySlider->setValue(settings.quality());
}

void VideoSettings::presetVideoSettings(const QVideoEncoderSettings& settings)
{
    selectComboBoxValue(ui->videoCodecBox, QVariant(settings.codec()));
    // An invalid size does not equal the Default entry's empty data, so the box then keeps its
    // current item.
    selectComboBoxValue(ui->videoResolutionBox, QVariant(settings.resolution()));
    ui->videoQualitySlider->setValue(settings.quality());

    // Frame rates are doubles: 29.97 must find 29.97, not 30.00.
    for (int i = 0; i < ui->videoFramerateBox->count(); ++i) {
        const qreal itemRate = ui->videoFramerateBox->itemData(i).value<qreal>();
        // A rate of 0 matches the Default entry, whose empty data reads as 0. A rate found nowhere
        // leaves the current item selected.
        if (qFuzzyCompare(itemRate, settings.frameRate())) {
            ui->videoFramerateBox->setCurrentIndex(i);
            break;
        }
    }
}

void VideoSettings::presetContainerFormat(const QString& format)
{
    selectComboBoxValue(ui->containerFormatBox, QVariant(format));
}

// Returns an empty QVariant when nothing is selected; the read methods turn that into an empty
// string, 0 or an invalid size.
QVariant VideoSettings::comboBoxValue(const QComboBox* box) const
{
    const int idx = box->currentIndex();
    if (idx == -1)
        return QVariant();
    return box->itemData(idx);
}

// Selects the first item whose data equals value as QVariant compares them. With no match, the
// current item stays.
void VideoSettings::selectComboBoxValue(QComboBox* box, const QVariant& value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i) == value) {
            box->setCurrentIndex(i);
            break;
        }
    }
}
