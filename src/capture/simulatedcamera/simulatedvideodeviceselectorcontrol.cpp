/*
 * Lists the simulated camera devices by index, taking the count, names and descriptions from
 * SimulatedCameraDevice, and keeps which one is selected. An index outside 0 to count − 1 gets an
 * empty name or description.
 */
#include "simulatedvideodeviceselectorcontrol.h"

#include "simulatedcameradevice.h"

SimulatedVideoDeviceSelectorControl::SimulatedVideoDeviceSelectorControl(QObject* parent)
    : QVideoDeviceSelectorControl(parent)
{
}

int SimulatedVideoDeviceSelectorControl::deviceCount() const
{
    return SimulatedCameraDevice::count();
}

QString SimulatedVideoDeviceSelectorControl::deviceName(int index) const
{
    return index >= 0 && index < deviceCount() ? QString::fromLatin1(SimulatedCameraDevice::name(index)) : QString();
}

QString SimulatedVideoDeviceSelectorControl::deviceDescription(int index) const
{
    return index >= 0 && index < deviceCount() ? SimulatedCameraDevice::description(index) : QString();
}

int SimulatedVideoDeviceSelectorControl::defaultDevice() const
{
    return 0;
}

int SimulatedVideoDeviceSelectorControl::selectedDevice() const
{
    return m_selected;
}

void SimulatedVideoDeviceSelectorControl::setSelectedDevice(int index)
{
    // Reselecting the current device emits nothing, and an index out of range leaves the selection
    // as it is.
    if (index == m_selected || index < 0 || index >= deviceCount())
        return;
    m_selected = index;
    emit selectedDeviceChanged(index);
    emit selectedDeviceChanged(deviceName(index));
}
