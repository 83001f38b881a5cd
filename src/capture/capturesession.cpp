/*
 * Drives one camera device for a window. setCamera builds a QCamera with its recorder and still
 * capture, and the session re-emits their signals, so the window's connections survive a device
 * change. Reports that receivers act on pass through CaptureReports::deliver, with the reports
 * object of the set of objects that sent them. releaseCameraObjects either deletes the three
 * objects or, while a photo is owed or a report is still running, hands them to CaptureFinisher
 * together with the hold and the reports. The destructor releases the objects before it drops the
 * hold.
 */
#include "capturesession.h"

#include "capture/capturefinisher.h"
#include "capture/deviceholds.h"
#include "capture/viewfinderopacity.h"

#include <QCameraExposure>
#include <QMediaMetaData>
#include <QVideoWidget>

CaptureSession::CaptureSession(QVideoWidget* viewfinder, QObject* parent)
    : QObject(parent)
    , m_viewfinder(viewfinder)
{
    // A session may run without a viewfinder, and then no opacity helper is created.
    if (viewfinder)
        new ViewfinderOpacity(viewfinder);
}

CaptureSession::~CaptureSession()
{
    // Released first, so that when a finisher takes the objects over, the hold has been passed to
    // it before the session drops its own reference.
    releaseCameraObjects();
    // Only now that the camera objects are gone is the device free for the next user.
    m_hold.reset();
}

void CaptureSession::holdDevice()
{
    // Repeated calls keep the one hold, so the device count rises only once per session.
    if (!m_hold)
        m_hold = std::make_shared<DeviceHold>();
}

void CaptureSession::releaseCameraObjects()
{
    // With no capture object there is nothing to finish. The hold and the reports go along with
    // the objects.
    if (m_imageCapture && (m_awaitsPhoto || m_reports->underWay())) {
        CaptureFinisher::takeOver(this, m_camera, m_imageCapture, m_mediaRecorder, m_hold, m_reports, m_awaitsPhoto);
    } else {
        // The capture and the recorder were built on the camera, so they are deleted before it.
        delete m_imageCapture;
        delete m_mediaRecorder;
        delete m_camera;
    }
    // Cleared in every case, so a second call (from setCamera and then from the destructor)
    // deletes nothing twice. An owed photo now belongs to the finisher.
    m_imageCapture = nullptr;
    m_mediaRecorder = nullptr;
    m_camera = nullptr;
    m_awaitsPhoto = false;
}

void CaptureSession::setCamera(const QCameraInfo& cameraInfo)
{
    releaseCameraObjects();

    // The receivers of a report run inside the signal of the object that sent it, for as long
    // as their boxes and analyses take: a device chosen or a session ended meanwhile hands
    // the objects to the finisher, which keeps them until the report has returned, instead
    // of deleting the ones whose signal is still running.
    const auto reports = std::make_shared<CaptureReports>();
    // The lambdas below capture this local copy, so the replaced objects keep delivering through
    // their own reports, not through the ones made for new objects.
    m_reports = reports;

    m_camera = new QCamera(cameraInfo);
    connect(m_camera, &QCamera::stateChanged, this, &CaptureSession::cameraStateChanged);
    connect(m_camera, &QCamera::errorOccurred, this, [this, reports] {
        CaptureReports::deliver(reports, [this] { emit cameraError(m_camera->errorString()); });
    });

    m_mediaRecorder = new QMediaRecorder(m_camera);
    connect(m_mediaRecorder, &QMediaRecorder::stateChanged, this, &CaptureSession::recorderStateChanged);
    connect(m_mediaRecorder, &QMediaRecorder::durationChanged, this, &CaptureSession::recordDurationChanged);
    connect(m_mediaRecorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), this, [this, reports] {
        CaptureReports::deliver(reports, [this] { emit recorderError(m_mediaRecorder->errorString()); });
    });
    m_mediaRecorder->setMetaData(QMediaMetaData::Title, QVariant(QStringLiteral("Test Title")));

    m_imageCapture = new QCameraImageCapture(m_camera);

    m_camera->setViewfinder(m_viewfinder);

    // Reported at once, so the window's form matches the new objects before any of their own
    // signals arrive.
    emit cameraStateChanged(m_camera->state());
    emit lockStatusChanged(m_camera->lockStatus(), QCamera::UserRequest);
    emit recorderStateChanged(m_mediaRecorder->state());

    connect(m_imageCapture, &QCameraImageCapture::readyForCaptureChanged, this,
            &CaptureSession::readyForCaptureChanged);
    connect(m_imageCapture, &QCameraImageCapture::imageCaptured, this, [this, reports](int id, const QImage& image) {
        CaptureReports::deliver(reports, [&] { emit imageCaptured(id, image); });
    });
    connect(m_imageCapture, &QCameraImageCapture::imageSaved, this,
            [this, reports](int id, const QString& fileName) {
                // Cleared before the receivers run, so a receiver that asks for the next picture
                // inside imageSaved is not undone afterwards.
                answered(id);
                CaptureReports::deliver(reports, [&] { emit imageSaved(id, fileName); });
            });
    connect(m_imageCapture, QOverload<int, QCameraImageCapture::Error, const QString&>::of(&QCameraImageCapture::error),
            this, [this, reports](int id, QCameraImageCapture::Error error, const QString& errorString) {
                answered(id);
                CaptureReports::deliver(reports, [&] { emit captureError(id, error, errorString); });
            });
    connect(m_camera, QOverload<QCamera::LockStatus, QCamera::LockChangeReason>::of(&QCamera::lockStatusChanged),
            this, &CaptureSession::lockStatusChanged);
}

void CaptureSession::start()
{
    if (m_camera)
        m_camera->start();
}

void CaptureSession::stop()
{
    if (m_camera)
        m_camera->stop();
}

void CaptureSession::selectStillImageMode()
{
    if (m_camera && m_camera->isCaptureModeSupported(QCamera::CaptureStillImage))
        m_camera->setCaptureMode(QCamera::CaptureStillImage);
}

void CaptureSession::setExposureCompensation(int index)
{
    // The form's index counts half steps: index 3 gives 1.5 EV, and index -4 gives -2 EV.
    if (m_camera)
        m_camera->exposure()->setExposureCompensation(index * 0.5);
}

void CaptureSession::toggleLock()
{
    if (!m_camera)
        return;
    // Searching counts as locked here, so a second press cancels a focus search.
    switch (m_camera->lockStatus()) {
    case QCamera::Searching:
    case QCamera::Locked:
        m_camera->unlock();
        break;
    case QCamera::Unlocked:
        m_camera->searchAndLock();
        break;
    }
}

void CaptureSession::capture()
{
    if (!m_imageCapture)
        return;
    m_awaitsPhoto = true;
    // Only the latest id is kept, and answered compares against it.
    m_requestId = m_imageCapture->capture(QString());
}

// Example: capture() gives id 1, then id 2 before photo 1 is saved. imageSaved(1) leaves the flag
// set because photo 2 is still owed, and imageSaved(2) clears it.
void CaptureSession::answered(int id)
{
    // A receiver may already have asked for the next picture.
    if (id == m_requestId)
        m_awaitsPhoto = false;
}

void CaptureSession::record()
{
    if (m_mediaRecorder)
        m_mediaRecorder->record();
}

void CaptureSession::pauseRecording()
{
    if (m_mediaRecorder)
        m_mediaRecorder->pause();
}

void CaptureSession::stopRecording()
{
    if (m_mediaRecorder)
        m_mediaRecorder->stop();
}

void CaptureSession::setMuted(bool muted)
{
    if (m_mediaRecorder)
        m_mediaRecorder->setMuted(muted);
}

void CaptureSession::setImageSettings(const QImageEncoderSettings& settings)
{
    // Kept whether or not a capture object exists; the getter returns it either way.
    m_imageSettings = settings;
    if (m_imageCapture)
        m_imageCapture->setEncodingSettings(m_imageSettings);
}

void CaptureSession::setRecorderSettings(const QAudioEncoderSettings& audio, const QVideoEncoderSettings& video,
                                         const QString& containerFormat)
{
    m_audioSettings = audio;
    m_videoSettings = video;
    m_videoContainerFormat = containerFormat;
    if (m_mediaRecorder)
        m_mediaRecorder->setEncodingSettings(m_audioSettings, m_videoSettings, m_videoContainerFormat);
}
