/*
 * Hands the camera objects of a closing capture window to a finisher that outlives the window.
 * takeOver cuts the objects' connections to their owner, detaches them from the viewfinder and
 * creates a finisher that deletes itself. With no photo owed the finisher ends at once; otherwise
 * it ends on the saved photo, on a capture error or when the give-up timer fires. It is deleted
 * only when no report is under way: CaptureReports::deliver counts reports in flight and calls
 * reportsReturned when the count drops back to zero.
 */
#include "capturefinisher.h"

#include "capture/deviceholds.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QDebug>
#include <QMediaRecorder>
#include <QVideoWidget>

namespace {
// A backend that never reports back must not keep the device forever.
int giveUpDelay = 10000;
} // namespace

void CaptureReports::deliver(std::shared_ptr<CaptureReports> reports, const std::function<void()>& toReceivers)
{
    // Nested deliveries stack up: the count goes 1, 2, 1, 0, and only the return to 0 can delete
    // the finisher.
    ++reports->m_underWay;
    toReceivers();
    --reports->m_underWay;
    if (reports->m_underWay == 0 && reports->m_finisher)
        reports->m_finisher->reportsReturned();
}

void CaptureFinisher::takeOver(QObject* owner, QCamera* camera, QCameraImageCapture* imageCapture,
                               QMediaRecorder* mediaRecorder, std::shared_ptr<DeviceHold> hold,
                               std::shared_ptr<CaptureReports> reports, bool photoOwed)
{
    QObject::disconnect(camera, nullptr, owner, nullptr);
    QObject::disconnect(imageCapture, nullptr, owner, nullptr);
    QObject::disconnect(mediaRecorder, nullptr, owner, nullptr);
    // The cast selects the QVideoWidget overload, so the camera no longer draws into the widget of
    // the window that is closing.
    camera->setViewfinder(static_cast<QVideoWidget*>(nullptr));
    // The finisher has no parent; end or reportsReturned delete it through deleteLater.
    new CaptureFinisher(camera, imageCapture, mediaRecorder, std::move(hold), std::move(reports), photoOwed);
}

int CaptureFinisher::giveUpMs()
{
    return giveUpDelay;
}

void CaptureFinisher::setGiveUpMs(int milliseconds)
{
    giveUpDelay = milliseconds;
}

CaptureFinisher::CaptureFinisher(QCamera* camera, QCameraImageCapture* imageCapture, QMediaRecorder* mediaRecorder,
                                 std::shared_ptr<DeviceHold> hold, std::shared_ptr<CaptureReports> reports,
                                 bool photoOwed)
    : m_camera(camera)
    , m_imageCapture(imageCapture)
    , m_mediaRecorder(mediaRecorder)
    , m_hold(std::move(hold))
    , m_reports(std::move(reports))
{
    // Registered so deliver can reach this finisher; the QPointer becomes null once the finisher
    // is deleted.
    if (m_reports)
        m_reports->m_finisher = this;
    if (!photoOwed) {
        end();
        return;
    }
    connect(m_imageCapture, &QCameraImageCapture::imageSaved, this, &CaptureFinisher::photoSaved);
    // QOverload selects the error signal over the error() getter of the same name; end takes no
    // arguments, so the signal's arguments are dropped.
    connect(m_imageCapture, QOverload<int, QCameraImageCapture::Error, const QString&>::of(&QCameraImageCapture::error),
            this, &CaptureFinisher::end);
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        qWarning() << "CaptureFinisher: no saved photo reported, releasing the camera";
        end();
    });
    // The delay is read here, so setGiveUpMs affects only finishers created later.
    m_giveUp.start(giveUpDelay);
}

CaptureFinisher::~CaptureFinisher()
{
    // The recorder and image capture are deleted before the camera they are attached to.
    delete m_mediaRecorder;
    delete m_imageCapture;
    delete m_camera;
    // The hold goes after the camera: the device is free only now.
    m_hold.reset();
}

void CaptureFinisher::photoSaved(int, const QString& fileName)
{
    // The file is removed first, and end comes before the notice.
    const PhotoMove removal = CameraPhoto::remove(fileName);
    // First: the objects and the device are let go before the notice comes.
    end();
    if (removal.left()) {
        CameraPhoto::logLeft(removal, fileName);
        // The notice is queued, so LeftPhotos reaches its receivers from the event loop and not
        // from inside the backend's signal.
        QMetaObject::invokeMethod(
            LeftPhotos::instance(), [removal, fileName] { emit LeftPhotos::instance()->left(removal, fileName); },
            Qt::QueuedConnection);
    }
}

void CaptureFinisher::end()
{
    m_giveUp.stop();
    // A late error or saved photo after this point cannot call end or photoSaved a second time.
    disconnect(m_imageCapture, nullptr, this, nullptr);
    m_ended = true;
    // While a report is under way, deletion waits for reportsReturned.
    if (!m_reports || !m_reports->underWay())
        deleteLater();
}

void CaptureFinisher::reportsReturned()
{
    // Reports that return before the photo has come in do not delete the finisher, because m_ended
    // is still false then.
    if (m_ended)
        deleteLater();
}

LeftPhotos* LeftPhotos::instance()
{
    // Created on the first call and kept until the program exits.
    static LeftPhotos photos;
    return &photos;
}
