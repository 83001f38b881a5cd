/*
 * Reports every simulated device, whatever its name, as having no particular position and no
 * rotation.
 */
#include "simulatedcamerainfocontrol.h"

SimulatedCameraInfoControl::SimulatedCameraInfoControl(QObject* parent)
    : QCameraInfoControl(parent)
{
}

QCamera::Position SimulatedCameraInfoControl::cameraPosition(const QString&) const
{
    return QCamera::UnspecifiedPosition;
}

int SimulatedCameraInfoControl::cameraOrientation(const QString&) const
{
    return 0;
}
