#pragma once

#include <QAudioEncoderSettings>
#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QImageEncoderSettings>
#include <QMediaRecorder>
#include <QObject>
#include <QVideoEncoderSettings>

#include <memory>

class CaptureReports;
class DeviceHold;
class QImage;
class QVideoWidget;

// One camera device as a window uses it: the camera, its still capture and its
// recorder, the encoder settings the user accepted, and the capture on its way.
// The window wires its form to the session's signals and shows what they report;
// the session shows nothing itself.
//
// Choosing another device replaces the three objects; the session's signals stay
// connected across the change. A capture whose photo is still owed when the
// objects go (another device, or the session's end) is handed to CaptureFinisher,
// which removes the photo once the backend has saved it; so are objects whose
// report (a picture, a saved photo, an error) the session's receivers are still at
// work on. A session that holds the device (holdDevice) passes its hold on to the
// finisher as well.
class CaptureSession : public QObject
{
    Q_OBJECT

public:
    explicit CaptureSession(QVideoWidget* viewfinder, QObject* parent = nullptr);
    ~CaptureSession() override;

    // Builds the camera objects for the device, shows the camera in the viewfinder
    // and reports the new objects' state, lock status and recorder state. The camera
    // is not started.
    void setCamera(const QCameraInfo& cameraInfo);
    // Counts this session among the holders of the device until it ends (DeviceHolds);
    // a capture window calls it before its camera starts.
    void holdDevice();

    QCamera* camera() const { return m_camera; }
    QCameraImageCapture* imageCapture() const { return m_imageCapture; }
    QMediaRecorder* mediaRecorder() const { return m_mediaRecorder; }

    void start();
    void stop();
    // Still-image capture where the camera supports it; the windows never select video.
    void selectStillImageMode();
    // index × 0.5 EV.
    void setExposureCompensation(int index);
    // Focus lock: searches when unlocked, unlocks when searching or locked.
    void toggleLock();

    // Asks for a still picture in the backend's default picture location; the
    // answer is imageSaved or captureError.
    void capture();
    // True from capture() until the backend has saved the photo or failed.
    bool awaitsPhoto() const { return m_awaitsPhoto; }

    void record();
    void pauseRecording();
    void stopRecording();
    void setMuted(bool muted);

    // The settings last accepted; a device change keeps them for the run.
    QImageEncoderSettings imageSettings() const { return m_imageSettings; }
    QAudioEncoderSettings audioSettings() const { return m_audioSettings; }
    QVideoEncoderSettings videoSettings() const { return m_videoSettings; }
    QString videoContainerFormat() const { return m_videoContainerFormat; }
    // Keep the settings and hand them to the capture or the recorder.
    void setImageSettings(const QImageEncoderSettings& settings);
    void setRecorderSettings(const QAudioEncoderSettings& audio, const QVideoEncoderSettings& video,
                             const QString& containerFormat);

signals:
    void cameraStateChanged(QCamera::State state);
    void lockStatusChanged(QCamera::LockStatus status, QCamera::LockChangeReason reason);
    void readyForCaptureChanged(bool ready);
    void recorderStateChanged(QMediaRecorder::State state);
    void recordDurationChanged(qint64 duration);
    void imageCaptured(int id, const QImage& image);
    void imageSaved(int id, const QString& fileName);
    // The texts come from the multimedia backend.
    void cameraError(const QString& errorString);
    void recorderError(const QString& errorString);
    void captureError(int id, QCameraImageCapture::Error error, const QString& errorString);

private:
    void releaseCameraObjects();
    void answered(int id);

    QVideoWidget* m_viewfinder;
    QCamera* m_camera = nullptr;
    QCameraImageCapture* m_imageCapture = nullptr;
    QMediaRecorder* m_mediaRecorder = nullptr;
    QImageEncoderSettings m_imageSettings;
    QAudioEncoderSettings m_audioSettings;
    QVideoEncoderSettings m_videoSettings;
    QString m_videoContainerFormat;
    bool m_awaitsPhoto = false;
    int m_requestId = -1;
    std::shared_ptr<DeviceHold> m_hold;
    // The reports of the current objects that their receivers are at work on.
    std::shared_ptr<CaptureReports> m_reports;
};
