/*
 * Declares the exposure control of the simulated camera. It reads and writes compensation in the
 * frame source it is given and supports no other exposure parameter.
 */
#pragma once

#include <QCameraExposureControl>

class SimulatedFrameSource;

// Exposure compensation from -2 to +2 EV; it brightens or darkens the scene.
class SimulatedCameraExposureControl : public QCameraExposureControl
{
    Q_OBJECT

public:
    SimulatedCameraExposureControl(SimulatedFrameSource* frames, QObject* parent);

    bool isParameterSupported(ExposureParameter parameter) const override;
    QVariantList supportedParameterRange(ExposureParameter parameter, bool* continuous) const override;
    QVariant requestedValue(ExposureParameter parameter) const override;
    QVariant actualValue(ExposureParameter parameter) const override;
    bool setValue(ExposureParameter parameter, const QVariant& value) override;

private:
    SimulatedFrameSource* m_frames;
};
