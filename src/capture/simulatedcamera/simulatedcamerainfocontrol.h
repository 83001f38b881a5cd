#pragma once

#include <QCameraInfoControl>

// Position and orientation of the simulated camera: an ordinary desk camera.
class SimulatedCameraInfoControl : public QCameraInfoControl
{
    Q_OBJECT

public:
    explicit SimulatedCameraInfoControl(QObject* parent);

    QCamera::Position cameraPosition(const QString& deviceName) const override;
    int cameraOrientation(const QString& deviceName) const override;
};
