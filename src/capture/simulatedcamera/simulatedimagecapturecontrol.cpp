/*
 * Simulates still capture on top of the frame source and the image encoder settings. capture()
 * gives each request an id, marks the control busy and starts a short exposure timer. When the
 * timer fires, expose() grabs the scene at the encoder's resolution, writes the file, and becomes
 * ready again. It then reports the captured picture at once and the saved file after a delay. A
 * camera that leaves the active state during the exposure cancels the request with a deferred
 * error. Readiness depends on three things: no pending request, an active camera, and a capture
 * mode that includes still images.
 */
#include "simulatedimagecapturecontrol.h"

#include "simulatedcameracontrol.h"
#include "simulatedcameradevice.h"
#include "simulatedframesource.h"
#include "simulatedimageencodercontrol.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>

namespace {
// This is the delay between capture() and the moment the picture is taken in expose().
constexpr int exposureMs = 120;
// This is the gap between imageCaptured and imageSaved for the same id.
constexpr int writerDelayMs = 40;
} // namespace

SimulatedImageCaptureControl::SimulatedImageCaptureControl(SimulatedCameraControl* camera,
                                                           SimulatedImageEncoderControl* encoder,
                                                           SimulatedFrameSource* frames, QObject* parent)
    : QCameraImageCaptureControl(parent)
    , m_camera(camera)
    , m_encoder(encoder)
    , m_frames(frames)
{
    m_exposureTimer.setSingleShot(true);
    m_exposureTimer.setInterval(exposureMs);
    connect(&m_exposureTimer, &QTimer::timeout, this, &SimulatedImageCaptureControl::expose);
    // Status changes can abort a pending exposure and change readiness. Capture-mode changes only
    // affect readiness.
    connect(m_camera, &QCameraControl::statusChanged, this, &SimulatedImageCaptureControl::cameraStatusChanged);
    connect(m_camera, &QCameraControl::captureModeChanged, this, &SimulatedImageCaptureControl::updateReadiness);
}

bool SimulatedImageCaptureControl::isReadyForCapture() const
{
    return m_ready;
}

QCameraImageCapture::DriveMode SimulatedImageCaptureControl::driveMode() const
{
    return QCameraImageCapture::SingleImageCapture;
}

// The requested mode is ignored; driveMode() always reports single-image capture.
void SimulatedImageCaptureControl::setDriveMode(QCameraImageCapture::DriveMode)
{
}

int SimulatedImageCaptureControl::capture(const QString& fileName)
{
    // Ids start at 1 and increase on every call, including rejected ones. The value 0 is reserved
    // to mean that nothing is pending in m_pendingId.
    const int id = ++m_lastId;
    // A rejected request still returns its id. The error for that id arrives only after this call
    // has returned.
    if (!m_ready) {
        failLater(id, QCameraImageCapture::NotReadyError, QStringLiteral("The camera is not ready to capture."));
        return id;
    }
    m_pendingId = id;
    m_pendingLocation = fileName;
    // With an id pending, readiness turns false and readyForCaptureChanged(false) is emitted. Any
    // capture() before expose() finishes is therefore rejected as not ready.
    updateReadiness();
    m_exposureTimer.start();
    return id;
}

void SimulatedImageCaptureControl::cancelCapture()
{
    // A cancelled request emits no error and no saved signal. Its id simply never gets a result.
    m_exposureTimer.stop();
    m_pendingId = 0;
    updateReadiness();
}

void SimulatedImageCaptureControl::expose()
{
    // The id is copied because m_pendingId is cleared before the result signals go out.
    const int id = m_pendingId;
    emit imageExposed(id);
    const QImage picture = m_frames->grab(m_encoder->effectiveResolution());
    const QString codec = m_encoder->effectiveCodec();
    // effectiveCodec() yields only "jpeg" or "png". Every result other than png is saved with a
    // .jpg suffix.
    const QString suffix = codec == QLatin1String("png") ? QStringLiteral("png") : QStringLiteral("jpg");

    QString problem;
    const QString path = targetPath(m_pendingLocation, suffix, &problem);
    bool written = false;
    // An empty path means the target folder could not be created. In that case targetPath() has
    // already filled in the problem.
    if (!path.isEmpty()) {
        QImageWriter writer(path, codec.toLatin1());
        writer.setQuality(m_encoder->effectiveQuality());
        written = writer.write(picture);
        if (!written)
            problem = writer.errorString();
    }
    // Readiness is restored before the result signals, so receivers of imageCaptured or of the
    // error may start the next capture at once.
    m_pendingId = 0;
    updateReadiness();
    if (!written) {
        const QString message = path.isEmpty()
                                    ? QStringLiteral("Could not save the picture: %1").arg(problem)
                                    : QStringLiteral("Could not save the picture to \"%1\": %2").arg(path, problem);
        emit error(id, QCameraImageCapture::ResourceError, message);
        return;
    }
    // A real camera writes the file on a worker and reports it a moment after the picture,
    // whatever the receivers of the picture are still doing then.
    QTimer::singleShot(writerDelayMs, this, [this, id, path] { emit imageSaved(id, path); });
    emit imageCaptured(id, picture);
}

void SimulatedImageCaptureControl::cameraStatusChanged(QCamera::Status status)
{
    // Only a request still in its exposure is cancelled. Once expose() has run, the timer is idle
    // and the request is already complete.
    if (m_pendingId != 0 && m_exposureTimer.isActive() && status != QCamera::ActiveStatus) {
        const int id = m_pendingId;
        m_exposureTimer.stop();
        m_pendingId = 0;
        failLater(id, QCameraImageCapture::NotReadyError,
                  QStringLiteral("The camera stopped before the picture was taken."));
    }
    updateReadiness();
}

void SimulatedImageCaptureControl::updateReadiness()
{
    // For example, with an active camera in still-image mode and nothing pending, the control
    // becomes ready. Switching to video-only mode, or starting a capture, makes it not ready. A
    // signal goes out only when the value actually changes.
    const bool ready = m_pendingId == 0 && m_camera->status() == QCamera::ActiveStatus
                       && (m_camera->captureMode() & QCamera::CaptureStillImage);
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyForCaptureChanged(m_ready);
}

void SimulatedImageCaptureControl::failLater(int id, QCameraImageCapture::Error error, const QString& message)
{
    // Errors arrive after capture() has returned its id, as with a real backend.
    QTimer::singleShot(0, this, [this, id, error, message] { emit this->error(id, error, message); });
}

QString SimulatedImageCaptureControl::targetPath(const QString& location, const QString& suffix,
                                                 QString* problem) const
{
    // Relative locations resolve against the user's pictures folder, which is also the folder used
    // when no location is given.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString folder = pictures;
    QString file;
    if (!location.isEmpty()) {
        const QFileInfo info(QDir(pictures), location);
        // For an existing folder, a new file name is generated inside it. Any other location is
        // taken as a file name, and a missing suffix is added. For example, "holiday" becomes
        // "holiday.jpg" in the pictures folder.
        if (info.isDir()) {
            folder = info.absoluteFilePath();
        } else {
            folder = info.absolutePath();
            file = info.suffix().isEmpty() ? info.absoluteFilePath() + QLatin1Char('.') + suffix
                                           : info.absoluteFilePath();
        }
    }
    // mkpath also succeeds when the folder already exists. It fails only if the folder cannot be
    // created, and then the capture reports a resource error.
    if (!QDir().mkpath(folder)) {
        *problem = QStringLiteral("cannot create the folder \"%1\"").arg(folder);
        return QString();
    }
    // Without an explicit file name, SimulatedCameraDevice picks the next free "IMG_" name in the
    // folder.
    return file.isEmpty() ? SimulatedCameraDevice::nextFileName(folder, QStringLiteral("IMG_"), suffix) : file;
}
