#pragma once

#include "app/photomove.h"

#include <QObject>
#include <QTimer>

#include <memory>

class DeviceHold;
class QCamera;
class QCameraImageCapture;
class QMediaRecorder;

// A window that drops its camera while a still capture is under way would leave the
// photo in the pictures folder, where nobody handles it. The finisher keeps the
// camera objects alive until the photo is saved or has failed, removes the file (one
// that stays is made private and reported through LeftPhotos), and then deletes the
// objects and itself. Until then it keeps the hold on the device of the session it
// took over from, if that session held one.
class CaptureFinisher : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the three objects and cuts their connections to `owner`.
    static void takeOver(QObject* owner, QCamera* camera, QCameraImageCapture* imageCapture,
                         QMediaRecorder* mediaRecorder, std::shared_ptr<DeviceHold> hold);

    ~CaptureFinisher() override;

private:
    CaptureFinisher(QCamera* camera, QCameraImageCapture* imageCapture, QMediaRecorder* mediaRecorder,
                    std::shared_ptr<DeviceHold> hold);
    void photoSaved(int id, const QString& fileName);

    QCamera* m_camera;
    QCameraImageCapture* m_imageCapture;
    QMediaRecorder* m_mediaRecorder;
    QTimer m_giveUp;
    std::shared_ptr<DeviceHold> m_hold;
};

// The photos finishers could not remove. The window they were taken for has gone, so the
// main window tells the user of them.
class LeftPhotos : public QObject
{
    Q_OBJECT

public:
    static LeftPhotos* instance();

signals:
    void left(const PhotoMove& move, const QString& photo);

private:
    LeftPhotos() = default;
};
