#pragma once

#include <QObject>

// The capture windows that hold the camera device, counted for the main window, whose
// camera uses the same device: it stops when the first hold is taken and starts again
// when the last one has gone, if it ran before or was asked to start meanwhile. A capture window holds the device from its construction
// until it is deleted; a photo still on its way then keeps the hold until it is in.
class DeviceHolds : public QObject
{
    Q_OBJECT

public:
    static DeviceHolds* instance();
    // True while any capture window or a photo it left holds the device.
    static bool isHeld();

signals:
    // The first hold was taken.
    void taken();
    // The last hold has gone and with it the device.
    void released();

private:
    friend class DeviceHold;
    DeviceHolds() = default;

    int m_count = 0;
};

// One hold on the device, for as long as the object lives.
class DeviceHold
{
public:
    DeviceHold();
    ~DeviceHold();
    DeviceHold(const DeviceHold&) = delete;
    DeviceHold& operator=(const DeviceHold&) = delete;
};
