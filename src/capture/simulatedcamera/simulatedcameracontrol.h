#pragma once

#include <QCameraControl>

class SimulatedFrameSource;

// Camera state and status. Starting takes a moment, as with a real device; the
// scene runs only while the camera is active.
class SimulatedCameraControl : public QCameraControl
{
    Q_OBJECT

public:
    SimulatedCameraControl(SimulatedFrameSource* frames, QObject* parent);

    QCamera::State state() const override;
    void setState(QCamera::State state) override;
    QCamera::Status status() const override;
    QCamera::CaptureModes captureMode() const override;
    void setCaptureMode(QCamera::CaptureModes mode) override;
    bool isCaptureModeSupported(QCamera::CaptureModes mode) const override;
    bool canChangeProperty(PropertyChangeType changeType, QCamera::Status status) const override;

private:
    void setStatus(QCamera::Status status);
    void finishStart();

    SimulatedFrameSource* m_frames;
    QCamera::State m_state = QCamera::UnloadedState;
    QCamera::Status m_status = QCamera::UnloadedStatus;
    QCamera::CaptureModes m_captureMode = QCamera::CaptureStillImage;
};
