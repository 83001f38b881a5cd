/*
 * Simulates a camera's state machine. setState records the new state, then steps the status
 * through the stages a real device reports, and starting completes only after a short timer. The
 * frame source runs only from finishStart until the next move out of the active state.
 */
#include "simulatedcameracontrol.h"

#include "simulatedframesource.h"

#include <QTimer>

namespace {
constexpr int startUpMs = 40;
}

SimulatedCameraControl::SimulatedCameraControl(SimulatedFrameSource* frames, QObject* parent)
    : QCameraControl(parent)
    , m_frames(frames)
{
}

QCamera::State SimulatedCameraControl::state() const
{
    return m_state;
}

void SimulatedCameraControl::setState(QCamera::State state)
{
    if (state == m_state)
        return;
    const QCamera::State previous = m_state;
    m_state = state;
    emit stateChanged(m_state);

    // From unloaded to active, the status passes Loading, Loaded and then Starting. From active to
    // loaded, it passes Stopping and then Loaded.
    switch (state) {
    case QCamera::UnloadedState:
        m_frames->setRunning(false);
        setStatus(QCamera::UnloadedStatus);
        break;
    case QCamera::LoadedState:
        if (previous == QCamera::ActiveState) {
            setStatus(QCamera::StoppingStatus);
            m_frames->setRunning(false);
        } else {
            setStatus(QCamera::LoadingStatus);
        }
        setStatus(QCamera::LoadedStatus);
        break;
    case QCamera::ActiveState:
        if (previous == QCamera::UnloadedState) {
            setStatus(QCamera::LoadingStatus);
            setStatus(QCamera::LoadedStatus);
        }
        setStatus(QCamera::StartingStatus);
        // Example: start() followed by stop() within 40 ms leaves the state at Loaded, so
        // finishStart finds the camera not active and does nothing.
        QTimer::singleShot(startUpMs, this, &SimulatedCameraControl::finishStart);
        break;
    }
}

void SimulatedCameraControl::finishStart()
{
    if (m_state != QCamera::ActiveState || m_status != QCamera::StartingStatus)
        return;
    m_frames->setRunning(true);
    setStatus(QCamera::ActiveStatus);
}

QCamera::Status SimulatedCameraControl::status() const
{
    return m_status;
}

void SimulatedCameraControl::setStatus(QCamera::Status status)
{
    // Skips repeats, so a transition that already sits at a status emits nothing for it.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

QCamera::CaptureModes SimulatedCameraControl::captureMode() const
{
    return m_captureMode;
}

void SimulatedCameraControl::setCaptureMode(QCamera::CaptureModes mode)
{
    if (mode == m_captureMode || !isCaptureModeSupported(mode))
        return;
    m_captureMode = mode;
    emit captureModeChanged(m_captureMode);
}

bool SimulatedCameraControl::isCaptureModeSupported(QCamera::CaptureModes mode) const
{
    // The viewfinder mode is the empty set of flags; still pictures and video may be combined.
    const QCamera::CaptureModes supported = QCamera::CaptureModes(QCamera::CaptureStillImage) | QCamera::CaptureVideo;
    // Example: StillImage|Video has no bits outside the supported set and passes, while any other
    // flag fails.
    return (mode & ~supported) == 0;
}

bool SimulatedCameraControl::canChangeProperty(PropertyChangeType, QCamera::Status) const
{
    // Every setting is read at the moment it is used, so nothing needs a restart.
    return true;
}
