#include "simulatedcameraplugin.h"

#include "simulatedcameradevice.h"
#include "simulatedcameraservice.h"

QMediaService* SimulatedCameraPlugin::create(const QString& key)
{
    if (key == QLatin1String(Q_MEDIASERVICE_CAMERA))
        return new SimulatedCameraService;
    return nullptr;
}

void SimulatedCameraPlugin::release(QMediaService* service)
{
    delete service;
}

QList<QByteArray> SimulatedCameraPlugin::devices(const QByteArray& service) const
{
    if (service == Q_MEDIASERVICE_CAMERA && SimulatedCameraDevice::isListed())
        return {SimulatedCameraDevice::name()};
    return {};
}

QString SimulatedCameraPlugin::deviceDescription(const QByteArray& service, const QByteArray& device)
{
    if (service == Q_MEDIASERVICE_CAMERA && device == SimulatedCameraDevice::name())
        return SimulatedCameraDevice::description();
    return QString();
}

QByteArray SimulatedCameraPlugin::defaultDevice(const QByteArray& service) const
{
    const QList<QByteArray> list = devices(service);
    return list.isEmpty() ? QByteArray() : list.first();
}

QCamera::Position SimulatedCameraPlugin::cameraPosition(const QByteArray&) const
{
    return QCamera::UnspecifiedPosition;
}

int SimulatedCameraPlugin::cameraOrientation(const QByteArray&) const
{
    return 0;
}
