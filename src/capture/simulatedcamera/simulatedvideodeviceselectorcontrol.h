#pragma once

#include <QVideoDeviceSelectorControl>

// The simulated camera is the only device of its service.
class SimulatedVideoDeviceSelectorControl : public QVideoDeviceSelectorControl
{
    Q_OBJECT

public:
    explicit SimulatedVideoDeviceSelectorControl(QObject* parent);

    int deviceCount() const override;
    QString deviceName(int index) const override;
    QString deviceDescription(int index) const override;
    int defaultDevice() const override;
    int selectedDevice() const override;

public slots:
    void setSelectedDevice(int index) override;
};
