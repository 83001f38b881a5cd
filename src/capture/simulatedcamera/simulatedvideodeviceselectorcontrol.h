#pragma once

#include <QVideoDeviceSelectorControl>

// Which of the simulated devices a camera opens; they all show the same scene.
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

private:
    int m_selected = 0;
};
