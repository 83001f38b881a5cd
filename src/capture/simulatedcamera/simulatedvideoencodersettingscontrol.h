/*
 * Declares the recording format control. Beside the overridden queries it adds effective* getters
 * that turn the stored settings, whatever they hold, into a resolution, frame rate and quality to
 * record with.
 */
#pragma once

#include <QVideoEncoderSettingsControl>

// Recording formats of the simulated camera: Motion JPEG at a few sizes and rates.
class SimulatedVideoEncoderSettingsControl : public QVideoEncoderSettingsControl
{
    Q_OBJECT

public:
    explicit SimulatedVideoEncoderSettingsControl(QObject* parent);

    QList<QSize> supportedResolutions(const QVideoEncoderSettings& settings,
                                      bool* continuous = nullptr) const override;
    QList<qreal> supportedFrameRates(const QVideoEncoderSettings& settings,
                                     bool* continuous = nullptr) const override;
    QStringList supportedVideoCodecs() const override;
    QString videoCodecDescription(const QString& codec) const override;
    QVideoEncoderSettings videoSettings() const override;
    void setVideoSettings(const QVideoEncoderSettings& settings) override;

    QSize effectiveResolution() const;
    qreal effectiveFrameRate() const;
    int effectiveQuality() const;

private:
    // Kept exactly as set; only the effective* getters compare it against the lists.
    QVideoEncoderSettings m_settings;
};
