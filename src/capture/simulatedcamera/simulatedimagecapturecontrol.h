#pragma once

#include <QCamera>
#include <QCameraImageCaptureControl>
#include <QTimer>

class SimulatedCameraControl;
class SimulatedFrameSource;
class SimulatedImageEncoderControl;

// Still capture: takes the scene at the asked-for size, writes the file and then
// reports readiness, the captured picture and, a little later, the saved file.
class SimulatedImageCaptureControl : public QCameraImageCaptureControl
{
    Q_OBJECT

public:
    SimulatedImageCaptureControl(SimulatedCameraControl* camera, SimulatedImageEncoderControl* encoder,
                                 SimulatedFrameSource* frames, QObject* parent);

    bool isReadyForCapture() const override;
    QCameraImageCapture::DriveMode driveMode() const override;
    void setDriveMode(QCameraImageCapture::DriveMode mode) override;
    int capture(const QString& fileName) override;
    void cancelCapture() override;

private:
    void expose();
    void cameraStatusChanged(QCamera::Status status);
    void updateReadiness();
    void failLater(int id, QCameraImageCapture::Error error, const QString& message);
    QString targetPath(const QString& location, const QString& suffix, QString* problem) const;

    SimulatedCameraControl* m_camera;
    SimulatedImageEncoderControl* m_encoder;
    SimulatedFrameSource* m_frames;
    QTimer m_exposureTimer;
    bool m_ready = false;
    int m_lastId = 0;
    int m_pendingId = 0;
    QString m_pendingLocation;
};
