#pragma once

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QImage>
#include <QMediaRecorder>
#include <QWidget>

namespace Ui {
class Camera_02;
}

class CaptureSession;
class QAction;

// The capture window: a live picture and one button that delivers a still picture
// to whoever opened the window. It opens the camera the main window used last.
//
// Openers create it without a parent, show it and connect camera_02HatBildFertig to
// their receiver, to close() and to deleteLater(); the picture can arrive twice (once
// captured, once read back from the saved file). Closed without a picture, the window
// stops its camera, emits closeSignalCamera_02 and deletes itself. An opener that
// waits for the picture where it is calls bildAufnehmen() instead of keeping a window
// of its own. Every capture window holds the device (DeviceHolds) until it is deleted:
// the main window's camera waits for the last one. A window that asked for the main
// camera to stop opens it through a CaptureRequest, which reports the end however the
// capture ends.
class Camera_02 : public QWidget
{
    Q_OBJECT

public:
    explicit Camera_02(QWidget* parent = nullptr);
    ~Camera_02() override;

    // The last picture captured.
    QImage fertigesBild;

    // Opens a capture window and waits in a local loop until it delivers a picture or
    // is closed. Returns the picture, or a null picture when it was closed without one.
    static QImage bildAufnehmen();

signals:
    void camera_02HatBildFertig(QImage bild);
    // The window has closed, with or without having delivered a picture.
    void closeSignalCamera_02();

private slots:
    void startCamera();
    void stopCamera();

    void record();
    void pause();
    void stop();
    void setMuted(bool muted);

    void toggleLock();
    void takeImage();
    void displayCaptureError(int id, QCameraImageCapture::Error error, const QString& errorString);

    void configureCaptureSettings();
    void configureVideoSettings();
    void configureImageSettings();

    void displayRecorderError();
    void displayCameraError();

    void updateCameraDevice(QAction* action);
    void updateCameraState(QCamera::State state);
    void updateCaptureMode();

    void updateRecorderState(QMediaRecorder::State state);
    void setExposureCompensation(int index);
    void updateRecordTime();

    void processCapturedImage(int requestId, const QImage& img);

    void updateLockStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason);

    void displayViewfinder();
    void displayCapturedImage();

    void readyForCapture(bool ready);
    void imageSaved(int id, const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setCamera(const QCameraInfo& cameraInfo);

    Ui::Camera_02* ui;
    // The camera with its capture, recorder and encoder settings.
    CaptureSession* captureSession;
    bool isCapturingImage = false;
    bool applicationExiting = false;
};
