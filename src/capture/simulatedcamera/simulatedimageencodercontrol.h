#pragma once

#include <QImageEncoderControl>

// Still-picture formats and sizes of the simulated camera.
class SimulatedImageEncoderControl : public QImageEncoderControl
{
    Q_OBJECT

public:
    explicit SimulatedImageEncoderControl(QObject* parent);

    QStringList supportedImageCodecs() const override;
    QString imageCodecDescription(const QString& codec) const override;
    QList<QSize> supportedResolutions(const QImageEncoderSettings& settings,
                                      bool* continuous = nullptr) const override;
    QImageEncoderSettings imageSettings() const override;
    void setImageSettings(const QImageEncoderSettings& settings) override;

    // What a capture uses: the asked-for values, or the camera's defaults where none were asked for.
    QSize effectiveResolution() const;
    QString effectiveCodec() const;
    int effectiveQuality() const;

private:
    QImageEncoderSettings m_settings;
};
