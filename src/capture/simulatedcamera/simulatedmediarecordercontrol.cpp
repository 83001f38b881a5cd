/*
 * Records video from the shared frame source into a file of back-to-back JPEG images. begin()
 * opens the file when a recording starts from stopped. A timer then calls writeFrame() at the
 * frame rate, and each call grabs and encodes one picture. Pausing closes the current time segment
 * and stops the timer. Stopping, or the camera leaving the active state, runs finish(), which
 * closes the file. Duration is the sum of finished segments plus the running one, so paused time
 * is not counted.
 */
#include "simulatedmediarecordercontrol.h"

#include "simulatedcameracontrol.h"
#include "simulatedcameradevice.h"
#include "simulatedframesource.h"
#include "simulatedvideoencodersettingscontrol.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>

SimulatedMediaRecorderControl::SimulatedMediaRecorderControl(SimulatedCameraControl* camera,
                                                             SimulatedVideoEncoderSettingsControl* video,
                                                             SimulatedFrameSource* frames, QObject* parent)
    : QMediaRecorderControl(parent)
    , m_camera(camera)
    , m_video(video)
    , m_frames(frames)
{
    connect(&m_frameTimer, &QTimer::timeout, this, &SimulatedMediaRecorderControl::writeFrame);
    // Any status other than active ends a recording or a pause through the normal stop path, and
    // the file is closed.
    connect(m_camera, &QCameraControl::statusChanged, this, [this](QCamera::Status status) {
        if (status != QCamera::ActiveStatus && m_state != QMediaRecorder::StoppedState)
            setState(QMediaRecorder::StoppedState);
    });
}

QUrl SimulatedMediaRecorderControl::outputLocation() const
{
    return m_location;
}

bool SimulatedMediaRecorderControl::setOutputLocation(const QUrl& location)
{
    // Empty URLs, local files and relative URLs are accepted. Any other URL is refused, and the
    // previous location stays in place.
    if (!location.isEmpty() && !location.isLocalFile() && !location.isRelative())
        return false;
    m_location = location;
    return true;
}

QMediaRecorder::State SimulatedMediaRecorderControl::state() const
{
    return m_state;
}

QMediaRecorder::Status SimulatedMediaRecorderControl::status() const
{
    return m_status;
}

// Paused time is left out, and after a stop the last recording's length stays until the next one
// begins.
qint64 SimulatedMediaRecorderControl::duration() const
{
    return recordedMs();
}

bool SimulatedMediaRecorderControl::isMuted() const
{
    return m_muted;
}

qreal SimulatedMediaRecorderControl::volume() const
{
    return m_volume;
}

// This does nothing on purpose, because begin() and writeFrame() read the encoder settings
// themselves.
void SimulatedMediaRecorderControl::applySettings()
{
    // The settings are read when a recording starts.
}

void SimulatedMediaRecorderControl::setState(QMediaRecorder::State state)
{
    if (state == m_state)
        return;
    switch (state) {
    case QMediaRecorder::RecordingState:
        // A new file is opened only when starting from stopped. Resuming from a pause keeps the
        // open file and the time recorded so far. If begin() fails, the state stays stopped.
        if (m_state == QMediaRecorder::StoppedState && !begin())
            return;
        m_segment.start();
        // The interval is rounded from the frame rate. For example, 15 frames per second gives a
        // frame every 67 ms.
        m_frameTimer.start(qRound(1000.0 / m_video->effectiveFrameRate()));
        changeState(state);
        setStatus(QMediaRecorder::RecordingStatus);
        // The first frame is written at once, so the file has a picture and durationChanged fires
        // before the first timer tick.
        writeFrame();
        break;
    case QMediaRecorder::PausedState:
        if (m_state != QMediaRecorder::RecordingState)
            return;
        // For example, after 3000 ms of recording, m_recordedBefore becomes 3000. With the segment
        // invalidated, the duration stays 3000 until recording resumes.
        m_recordedBefore = recordedMs();
        m_segment.invalidate();
        m_frameTimer.stop();
        changeState(state);
        setStatus(QMediaRecorder::PausedStatus);
        break;
    case QMediaRecorder::StoppedState:
        // finish() runs from both recording and paused. A repeated stop never gets here, because
        // of the early return above.
        finish();
        break;
    }
}

bool SimulatedMediaRecorderControl::begin()
{
    if (m_camera->status() != QCamera::ActiveStatus) {
        emit error(QMediaRecorder::ResourceError, QStringLiteral("The camera is not running."));
        return false;
    }
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QString path;
    // With no location set, the next free "VID_" name in the movies folder is used. Relative
    // locations resolve against that folder.
    if (m_location.isEmpty()) {
        QDir().mkpath(movies);
        path = SimulatedCameraDevice::nextFileName(movies, QStringLiteral("VID_"), QStringLiteral("mjpeg"));
    } else {
        const QFileInfo info(QDir(movies), m_location.isLocalFile() ? m_location.toLocalFile() : m_location.path());
        // A missing suffix gets ".mjpeg". The mkpath result is not checked, so a folder that could
        // not be made shows up as the open error below.
        path = info.suffix().isEmpty() ? info.absoluteFilePath() + QStringLiteral(".mjpeg") : info.absoluteFilePath();
        QDir().mkpath(info.absolutePath());
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly)) {
        emit error(QMediaRecorder::ResourceError,
                   QStringLiteral("Could not write the recording to \"%1\": %2").arg(path, m_file.errorString()));
        return false;
    }
    // The count starts over only here, so stopping keeps the last duration readable.
    m_recordedBefore = 0;
    // This starting status lasts only until setState() switches to recording status right after.
    setStatus(QMediaRecorder::StartingStatus);
    emit actualLocationChanged(QUrl::fromLocalFile(path));
    return true;
}

void SimulatedMediaRecorderControl::finish()
{
    m_frameTimer.stop();
    // The time must be added before the segment is invalidated. Otherwise the running segment's
    // time would be lost.
    m_recordedBefore = recordedMs();
    m_segment.invalidate();
    setStatus(QMediaRecorder::FinalizingStatus);
    // The file is closed between the finalizing and loaded statuses, and the state changes to
    // stopped only after the close.
    m_file.close();
    changeState(QMediaRecorder::StoppedState);
    setStatus(QMediaRecorder::LoadedStatus);
}

void SimulatedMediaRecorderControl::writeFrame()
{
    // Each frame is encoded to a complete JPEG in memory and appended to the file, with no
    // container header or index between frames.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setQuality(m_video->effectiveQuality());
    writer.write(m_frames->grab(m_video->effectiveResolution()));
    // A short write stops the recording. The error text is read before finish() closes the file,
    // and the error is emitted after the state and status report stopped.
    if (m_file.write(jpeg.data()) != jpeg.data().size()) {
        const QString problem = m_file.errorString();
        finish();
        emit error(QMediaRecorder::ResourceError, QStringLiteral("Recording stopped: %1").arg(problem));
        return;
    }
    emit durationChanged(recordedMs());
}

void SimulatedMediaRecorderControl::setStatus(QMediaRecorder::Status status)
{
    // Repeated statuses are ignored, so statusChanged fires only on a real change.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

void SimulatedMediaRecorderControl::changeState(QMediaRecorder::State state)
{
    // Unlike setStatus(), this always emits. Callers change state only when it actually differs.
    m_state = state;
    emit stateChanged(m_state);
}

qint64 SimulatedMediaRecorderControl::recordedMs() const
{
    // For example, 3000 ms before a pause plus 1200 ms into the resumed segment gives 4200. With
    // no running segment, only the stored part counts.
    return m_recordedBefore + (m_segment.isValid() ? m_segment.elapsed() : 0);
}

void SimulatedMediaRecorderControl::setMuted(bool muted)
{
    // Mute is stored and signalled only, since the recording writes pictures and no sound.
    if (muted == m_muted)
        return;
    m_muted = muted;
    emit mutedChanged(m_muted);
}

void SimulatedMediaRecorderControl::setVolume(qreal volume)
{
    // qFuzzyCompare treats nearly equal volumes as unchanged, so tiny differences emit no
    // volumeChanged.
    if (qFuzzyCompare(volume, m_volume))
        return;
    m_volume = volume;
    emit volumeChanged(m_volume);
}
