/*
 * Declares the focus-lock control built on a simulated camera control. It holds a single focus
 * status that starts unlocked, runs searches on a timer that ends in finishSearch(), and reports
 * each status change together with its reason through setFocusStatus().
 */
#pragma once

#include <QCameraLocksControl>
#include <QTimer>

class SimulatedCameraControl;

// Focus lock: searching takes a short while and succeeds while the camera runs.
class SimulatedCameraLocksControl : public QCameraLocksControl
{
    Q_OBJECT

public:
    SimulatedCameraLocksControl(SimulatedCameraControl* camera, QObject* parent);

    QCamera::LockTypes supportedLocks() const override;
    QCamera::LockStatus lockStatus(QCamera::LockType lock) const override;
    void searchAndLock(QCamera::LockTypes locks) override;
    void unlock(QCamera::LockTypes locks) override;

private:
    void finishSearch();
    void setFocusStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason);

    SimulatedCameraControl* m_camera;
    QTimer m_searchTimer;
    QCamera::LockStatus m_focus = QCamera::Unlocked;
};
