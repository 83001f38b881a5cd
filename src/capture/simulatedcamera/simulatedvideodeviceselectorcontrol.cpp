#include "simulatedvideodeviceselectorcontrol.h"

#include "simulatedcameradevice.h"

SimulatedVideoDeviceSelectorControl::SimulatedVideoDeviceSelectorControl(QObject* parent)
    : QVideoDeviceSelectorControl(parent)
{
}

int SimulatedVideoDeviceSelectorControl::deviceCount() const
{
    return 1;
}

QString SimulatedVideoDeviceSelectorControl::deviceName(int index) const
{
    return index == 0 ? QString::fromLatin1(SimulatedCameraDevice::name()) : QString();
}

QString SimulatedVideoDeviceSelectorControl::deviceDescription(int index) const
{
    return index == 0 ? SimulatedCameraDevice::description() : QString();
}

int SimulatedVideoDeviceSelectorControl::defaultDevice() const
{
    return 0;
}

int SimulatedVideoDeviceSelectorControl::selectedDevice() const
{
    return 0;
}

void SimulatedVideoDeviceSelectorControl::setSelectedDevice(int)
{
}
