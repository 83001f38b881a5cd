/*
 * Gives Qt Multimedia a simulated camera. create() hands out a new service object only for the
 * camera key, and release() deletes it. The device queries build their answers from the
 * SimulatedCameraDevice list. Position and orientation are fixed for every device.
 */
#include "simulatedcameraplugin.h"

#include "simulatedcameradevice.h"
#include "simulatedcameraservice.h"

QMediaService* SimulatedCameraPlugin::create(const QString& key)
{
    // Any other service key gets no service, so the simulated camera answers only camera requests.
    if (key == QLatin1String(Q_MEDIASERVICE_CAMERA))
        return new SimulatedCameraService;
    return nullptr;
}

void SimulatedCameraPlugin::release(QMediaService* service)
{
    // release() deletes the object that create() allocated, so a service must be passed back here
    // exactly once.
    delete service;
}

QList<QByteArray> SimulatedCameraPlugin::devices(const QByteArray& service) const
{
    QList<QByteArray> list;
    // Only the camera service has devices, and they are listed in index order. For any other key
    // the list stays empty.
    if (service == Q_MEDIASERVICE_CAMERA) {
        for (int i = 0; i < SimulatedCameraDevice::count(); ++i)
            list << SimulatedCameraDevice::name(i);
    }
    return list;
}

QString SimulatedCameraPlugin::deviceDescription(const QByteArray& service, const QByteArray& device)
{
    // A negative index marks a name that SimulatedCameraDevice does not know. Such a name gets an
    // empty description, as does a non-camera service.
    const int index = SimulatedCameraDevice::indexOf(device);
    if (service == Q_MEDIASERVICE_CAMERA && index >= 0)
        return SimulatedCameraDevice::description(index);
    return QString();
}

QByteArray SimulatedCameraPlugin::defaultDevice(const QByteArray& service) const
{
    const QList<QByteArray> list = devices(service);
    // The first listed device is the default. If the service has no devices, the result is an
    // empty byte array.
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
