/*
 * Answers the recorder's format questions from fixed lists and stores any settings it is given
 * without checking them. The effective* methods turn those settings into the values a recording
 * uses, falling back where a value lies outside what is offered.
 */
#include "simulatedvideoencodersettingscontrol.h"

namespace {
const QString motionJpeg = QStringLiteral("jpeg");
}

SimulatedVideoEncoderSettingsControl::SimulatedVideoEncoderSettingsControl(QObject* parent)
    : QVideoEncoderSettingsControl(parent)
{
}

QList<QSize> SimulatedVideoEncoderSettingsControl::supportedResolutions(const QVideoEncoderSettings&,
                                                                        bool* continuous) const
{
    if (continuous)
        *continuous = false;
    return {QSize(320, 240), QSize(640, 480), QSize(1280, 720)};
}

QList<qreal> SimulatedVideoEncoderSettingsControl::supportedFrameRates(const QVideoEncoderSettings&,
                                                                       bool* continuous) const
{
    if (continuous)
        *continuous = false;
    return {15.0, 25.0, 29.97, 30.0};
}

QStringList SimulatedVideoEncoderSettingsControl::supportedVideoCodecs() const
{
    return {motionJpeg};
}

QString SimulatedVideoEncoderSettingsControl::videoCodecDescription(const QString& codec) const
{
    return codec == motionJpeg ? QStringLiteral("Motion JPEG") : QString();
}

QVideoEncoderSettings SimulatedVideoEncoderSettingsControl::videoSettings() const
{
    return m_settings;
}

void SimulatedVideoEncoderSettingsControl::setVideoSettings(const QVideoEncoderSettings& settings)
{
    m_settings = settings;
}

// A size that is not listed, such as an empty default or 800x600, records at 640x480.
QSize SimulatedVideoEncoderSettingsControl::effectiveResolution() const
{
    return supportedResolutions(m_settings).contains(m_settings.resolution()) ? m_settings.resolution()
                                                                              : QSize(640, 480);
}

qreal SimulatedVideoEncoderSettingsControl::effectiveFrameRate() const
{
    // A rate above 0 and up to 60 is kept even when it is not listed, so 50 stays 50. A rate of 0,
    // a negative rate or one above 60 becomes 15.
    return m_settings.frameRate() > 0.0 && m_settings.frameRate() <= 60.0 ? m_settings.frameRate() : 15.0;
}

int SimulatedVideoEncoderSettingsControl::effectiveQuality() const
{
    // Each step of the quality enum adds 18: VeryLowQuality (0) gives 25, NormalQuality (2) gives
    // 61 and VeryHighQuality (4) gives 97.
    return 25 + 18 * int(m_settings.quality());
}
