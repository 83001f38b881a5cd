/*
 * Simulates focus locking on a timer. searchAndLock reports Searching, then 300 ms later locks if
 * the camera is active, and otherwise fails. Lock types other than focus are ignored.
 */
#include "simulatedcameralockscontrol.h"

#include "simulatedcameracontrol.h"

namespace {
constexpr int searchMs = 300;
}

SimulatedCameraLocksControl::SimulatedCameraLocksControl(SimulatedCameraControl* camera, QObject* parent)
    : QCameraLocksControl(parent)
    , m_camera(camera)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(searchMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &SimulatedCameraLocksControl::finishSearch);
    // Leaving the active status while searching or locked stops any search and reports the lock as
    // lost.
    connect(m_camera, &QCameraControl::statusChanged, this, [this](QCamera::Status status) {
        if (status != QCamera::ActiveStatus && m_focus != QCamera::Unlocked) {
            m_searchTimer.stop();
            setFocusStatus(QCamera::Unlocked, QCamera::LockLost);
        }
    });
}

QCamera::LockTypes SimulatedCameraLocksControl::supportedLocks() const
{
    return QCamera::LockFocus;
}

QCamera::LockStatus SimulatedCameraLocksControl::lockStatus(QCamera::LockType lock) const
{
    // Focus is the only lock kept, so every other type reads Unlocked.
    return lock == QCamera::LockFocus ? m_focus : QCamera::Unlocked;
}

void SimulatedCameraLocksControl::searchAndLock(QCamera::LockTypes locks)
{
    if (!(locks & QCamera::LockFocus))
        return;
    // A search already running starts over with a fresh 300 ms.
    setFocusStatus(QCamera::Searching, QCamera::UserRequest);
    m_searchTimer.start();
}

void SimulatedCameraLocksControl::unlock(QCamera::LockTypes locks)
{
    if (!(locks & QCamera::LockFocus))
        return;
    m_searchTimer.stop();
    setFocusStatus(QCamera::Unlocked, QCamera::UserRequest);
}

void SimulatedCameraLocksControl::finishSearch()
{
    if (m_camera->status() == QCamera::ActiveStatus)
        setFocusStatus(QCamera::Locked, QCamera::LockAcquired);
    else
        setFocusStatus(QCamera::Unlocked, QCamera::LockFailed);
}

void SimulatedCameraLocksControl::setFocusStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason)
{
    // Emits even when the status is unchanged, for example an unlock while already unlocked.
    m_focus = status;
    emit lockStatusChanged(QCamera::LockFocus, status, reason);
}
