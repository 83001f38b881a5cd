#include "capturefinisher.h"

#include "capture/deviceholds.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QDebug>
#include <QMediaRecorder>
#include <QVideoWidget>

namespace {
// A backend that never reports back must not keep the device forever.
constexpr int giveUpMs = 10000;
} // namespace

void CaptureFinisher::takeOver(QObject* owner, QCamera* camera, QCameraImageCapture* imageCapture,
                               QMediaRecorder* mediaRecorder, std::shared_ptr<DeviceHold> hold)
{
    QObject::disconnect(camera, nullptr, owner, nullptr);
    QObject::disconnect(imageCapture, nullptr, owner, nullptr);
    QObject::disconnect(mediaRecorder, nullptr, owner, nullptr);
    camera->setViewfinder(static_cast<QVideoWidget*>(nullptr));
    new CaptureFinisher(camera, imageCapture, mediaRecorder, std::move(hold));
}

CaptureFinisher::CaptureFinisher(QCamera* camera, QCameraImageCapture* imageCapture, QMediaRecorder* mediaRecorder,
                                 std::shared_ptr<DeviceHold> hold)
    : m_camera(camera)
    , m_imageCapture(imageCapture)
    , m_mediaRecorder(mediaRecorder)
    , m_hold(std::move(hold))
{
    connect(m_imageCapture, &QCameraImageCapture::imageSaved, this, &CaptureFinisher::photoSaved);
    connect(m_imageCapture, QOverload<int, QCameraImageCapture::Error, const QString&>::of(&QCameraImageCapture::error),
            this, &QObject::deleteLater);
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        qWarning() << "CaptureFinisher: no saved photo reported, releasing the camera";
        deleteLater();
    });
    m_giveUp.start(giveUpMs);
}

CaptureFinisher::~CaptureFinisher()
{
    delete m_mediaRecorder;
    delete m_imageCapture;
    delete m_camera;
    // The hold goes after the camera: the device is free only now.
    m_hold.reset();
}

void CaptureFinisher::photoSaved(int, const QString& fileName)
{
    const PhotoMove removal = CameraPhoto::remove(fileName);
    if (removal.left()) {
        CameraPhoto::logLeft(removal, fileName);
        emit LeftPhotos::instance()->left(removal, fileName);
    }
    deleteLater();
}

LeftPhotos* LeftPhotos::instance()
{
    static LeftPhotos photos;
    return &photos;
}
