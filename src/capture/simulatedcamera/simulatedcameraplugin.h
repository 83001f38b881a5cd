/*
 * Declares the plugin object that Qt Multimedia loads to obtain simulated camera services. Besides
 * creating and releasing services, it answers device queries. It lists and describes devices,
 * picks a default, and gives a position and an orientation. Each extra interface is registered
 * with Q_INTERFACES so that the framework can find it by casting the plugin.
 */
#pragma once

#include <QMediaServiceProviderPlugin>

// Entry point that Qt Multimedia loads from the "mediaservice" plugin folder.
class SimulatedCameraPlugin : public QMediaServiceProviderPlugin,
                              public QMediaServiceSupportedDevicesInterface,
                              public QMediaServiceDefaultDeviceInterface,
                              public QMediaServiceCameraInfoInterface
{
    Q_OBJECT
    Q_INTERFACES(QMediaServiceSupportedDevicesInterface)
    Q_INTERFACES(QMediaServiceDefaultDeviceInterface)
    Q_INTERFACES(QMediaServiceCameraInfoInterface)
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.mediaserviceproviderfactory/5.0" FILE "simulatedcamera.json")

public:
    // Returns a new service only for the camera key and null for any other key; the caller must
    // hand the result back through release().
    QMediaService* create(const QString& key) override;
    void release(QMediaService* service) override;

    QList<QByteArray> devices(const QByteArray& service) const override;
    QString deviceDescription(const QByteArray& service, const QByteArray& device) override;
    QByteArray defaultDevice(const QByteArray& service) const override;
    // Every device reports an unspecified position and an orientation of 0 degrees, whichever name
    // is passed.
    QCamera::Position cameraPosition(const QByteArray& device) const override;
    int cameraOrientation(const QByteArray& device) const override;
};
