/*
 * Keeps still-image encoder settings as the caller gave them. The effective* methods turn those
 * settings into what a capture actually uses. An empty or oversized resolution falls back to
 * 1280x960, and an unknown codec falls back to JPEG. Each quality level maps to a writer quality
 * between 25 and 98.
 */
#include "simulatedimageencodercontrol.h"

#include <QDebug>

namespace {
const QString jpegCodec = QStringLiteral("jpeg");
const QString pngCodec = QStringLiteral("png");
// Any asked-for side longer than this many pixels is replaced by the default size.
constexpr int largestSide = 4096;
} // namespace

SimulatedImageEncoderControl::SimulatedImageEncoderControl(QObject* parent)
    : QImageEncoderControl(parent)
{
}

QStringList SimulatedImageEncoderControl::supportedImageCodecs() const
{
    return {jpegCodec, pngCodec};
}

QString SimulatedImageEncoderControl::imageCodecDescription(const QString& codec) const
{
    if (codec == jpegCodec)
        return QStringLiteral("JPEG image");
    if (codec == pngCodec)
        return QStringLiteral("PNG image");
    return QString();
}

// The list is fixed, whatever settings are passed. effectiveResolution() does not check against
// it, so an in-range size like 800x600 still gets used.
QList<QSize> SimulatedImageEncoderControl::supportedResolutions(const QImageEncoderSettings&, bool* continuous) const
{
    if (continuous)
        *continuous = false;
    return {QSize(640, 480), QSize(1280, 720), QSize(1280, 960), QSize(1920, 1080)};
}

QImageEncoderSettings SimulatedImageEncoderControl::imageSettings() const
{
    return m_settings;
}

void SimulatedImageEncoderControl::setImageSettings(const QImageEncoderSettings& settings)
{
    // The settings are stored without checks. Validation and fallbacks happen only when the
    // effective* methods read them.
    m_settings = settings;
}

QSize SimulatedImageEncoderControl::effectiveResolution() const
{
    const QSize asked = m_settings.resolution();
    // A size is empty when either side is zero or negative, so a caller who set no resolution gets
    // 1280x960.
    if (asked.isEmpty())
        return QSize(1280, 960);
    // For example, 5000x3000 exceeds 4096 in width. It logs a warning and is captured at 1280x960
    // instead of being scaled down.
    if (asked.width() > largestSide || asked.height() > largestSide) {
        qWarning() << "Simulated camera: resolution" << asked << "too large, using" << QSize(1280, 960);
        return QSize(1280, 960);
    }
    return asked;
}

QString SimulatedImageEncoderControl::effectiveCodec() const
{
    const QString asked = m_settings.codec();
    // An unset codec and "jpeg" both give JPEG. Only an unknown name logs a warning before the
    // same fallback.
    if (asked.isEmpty() || asked == jpegCodec)
        return jpegCodec;
    if (asked == pngCodec)
        return pngCodec;
    qWarning() << "Simulated camera: unknown image codec" << asked << "- saving JPEG";
    return jpegCodec;
}

int SimulatedImageEncoderControl::effectiveQuality() const
{
    switch (m_settings.quality()) {
    case QMultimedia::VeryLowQuality:
        return 25;
    case QMultimedia::LowQuality:
        return 50;
    case QMultimedia::NormalQuality:
        return 75;
    case QMultimedia::HighQuality:
        return 90;
    case QMultimedia::VeryHighQuality:
        return 98;
    }
    // A quality value that matches none of the cases above gets 75, the same as normal quality.
    return 75;
}
