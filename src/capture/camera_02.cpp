/*
 * Wraps a CaptureSession in a window that shows the live picture, takes still pictures and
 * records, and passes each finished picture on through camera_02HatBildFertig. The constructor
 * connects the session's reports to the slots, opens the device through setCamera and fills the
 * device menu. Most slots only copy camera, recorder and focus states onto buttons and the status
 * bar. isCapturingImage and applicationExiting hold back a close while a still capture is under
 * way: closeEvent refuses and disables the window, and imageSaved or displayCaptureError close it
 * once the capture has ended. bildAufnehmen runs the whole window inside a local event loop.
 */
#include "camera_02.h"
#include "ui_camera_02.h"

#include "app/clock.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/photomovenotice.h"
#include "capture/capturesession.h"
#include "capture/imagesettings_02.h"
#include "capture/videosettings_02.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

Camera_02::Camera_02(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Camera_02)
{
    ui->setupUi(this);
    captureSession = new CaptureSession(ui->viewfinder, this);
    // The main window's camera lets go of the device before this one opens it.
    captureSession->holdDevice();
    connect(captureSession, &CaptureSession::cameraStateChanged, this, &Camera_02::updateCameraState);
    connect(captureSession, &CaptureSession::cameraError, this, &Camera_02::displayCameraError);
    connect(captureSession, &CaptureSession::recorderStateChanged, this, &Camera_02::updateRecorderState);
    connect(captureSession, &CaptureSession::recordDurationChanged, this, &Camera_02::updateRecordTime);
    connect(captureSession, &CaptureSession::recorderError, this, &Camera_02::displayRecorderError);
    connect(captureSession, &CaptureSession::lockStatusChanged, this, &Camera_02::updateLockStatus);
    connect(captureSession, &CaptureSession::readyForCaptureChanged, this, &Camera_02::readyForCapture);
    connect(captureSession, &CaptureSession::imageCaptured, this, &Camera_02::processCapturedImage);
    connect(captureSession, &CaptureSession::imageSaved, this, &Camera_02::imageSaved);
    connect(captureSession, &CaptureSession::captureError, this, &Camera_02::displayCaptureError);

    // Nothing else would end a window that the user closes without taking a picture.
    setAttribute(Qt::WA_DeleteOnClose);

    connect(ui->captureWidget, &QTabWidget::currentChanged, this, &Camera_02::updateCaptureMode);
    // The only way to the settings dialogs of this window.
    connect(ui->actionSettings, &QAction::triggered, this, &Camera_02::configureCaptureSettings);

    // The device must be open before the menu below is built, because the menu asks the session
    // which device it actually opened.
    setCamera(aktuelleKamera);

    // The menu ticks the device the window opened: the main window's choice, or the
    // system's default camera when there is none.
    const QCameraInfo usedCamera(*captureSession->camera());
    auto* videoDevicesGroup = new QActionGroup(this);
    videoDevicesGroup->setExclusive(true);
    const QList<QCameraInfo> availableCameras = QCameraInfo::availableCameras();
    for (const QCameraInfo& cameraInfo : availableCameras) {
        auto* videoDeviceAction = new QAction(cameraInfo.description(), videoDevicesGroup);
        videoDeviceAction->setCheckable(true);
        videoDeviceAction->setData(QVariant::fromValue(cameraInfo));
        // Devices are compared by value; if the opened one is not in the available list, no entry
        // is ticked.
        if (cameraInfo == usedCamera)
            videoDeviceAction->setChecked(true);
        ui->menuDevices->addAction(videoDeviceAction);
    }
    // The exclusive group reports the chosen action, whose data carries the QCameraInfo that
    // updateCameraDevice opens.
    connect(videoDevicesGroup, &QActionGroup::triggered, this, &Camera_02::updateCameraDevice);

    ui->captureWidget->hide();
    ui->statusbar->setStyleSheet(QStringLiteral("background-color: transparent;"));
    ui->statusbar->hide();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window gets a third of the primary screen and sits a third of the free space from the
    // left and top edges; on a 1920x1080 screen that is 640x360 at (426, 240).
    resize(screen.width() / 3, screen.height() / 3);
    move((screen.width() - width()) / 3, (screen.height() - height()) / 3);
}

Camera_02::~Camera_02()
{
    // Before the form: the camera draws into its viewfinder.
    delete captureSession;
    delete ui;
}

QImage Camera_02::bildAufnehmen()
{
    // The window may delete itself while the loop runs, so only the guarded pointer tells
    // afterwards whether it still exists.
    QPointer<Camera_02> window = new Camera_02(nullptr);
    QEventLoop loop;
    connect(window, &Camera_02::camera_02HatBildFertig, &loop, &QEventLoop::quit);
    connect(window, &Camera_02::closeSignalCamera_02, &loop, &QEventLoop::quit);
    // Besides the picture and the close signal, destruction also ends the wait, so the loop cannot
    // keep running for a window that is gone.
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    // If the window still exists after a close without a picture, fertigesBild is null anyway,
    // because only processCapturedImage sets it.
    if (!window)
        return QImage();
    const QImage bild = window->fertigesBild;
    // Right after a capture the photo is still being saved, so closeEvent refuses this close;
    // deleteLater removes the window on a later pass of the event loop in any case.
    window->close();
    window->deleteLater();
    return bild;
}

void Camera_02::setCamera(const QCameraInfo& cameraInfo)
{
    // A capture on its way goes to the finisher with the old objects.
    isCapturingImage = false;
    captureSession->setCamera(cameraInfo);

    connect(ui->exposureCompensation, &QAbstractSlider::valueChanged, this, &Camera_02::setExposureCompensation);

    QCamera* camera = captureSession->camera();
    // Tab 0 is for still pictures and tab 1 for video; each is enabled only if the new device
    // supports that mode.
    ui->captureWidget->setTabEnabled(0, camera->isCaptureModeSupported(QCamera::CaptureStillImage));
    ui->captureWidget->setTabEnabled(1, camera->isCaptureModeSupported(QCamera::CaptureVideo));

    // updateCaptureMode always selects still-image mode, whichever tab is current.
    updateCaptureMode();
    captureSession->start();
}

void Camera_02::startCamera()
{
    captureSession->start();
}

void Camera_02::stopCamera()
{
    captureSession->stop();
}

void Camera_02::record()
{
    captureSession->record();
    // Shows the status line right away, before the recorder reports its first duration.
    updateRecordTime();
}

void Camera_02::pause()
{
    captureSession->pauseRecording();
}

void Camera_02::stop()
{
    captureSession->stopRecording();
}

void Camera_02::setMuted(bool muted)
{
    captureSession->setMuted(muted);
}

void Camera_02::toggleLock()
{
    captureSession->toggleLock();
}

void Camera_02::takeImage()
{
    // Set before the capture starts, so a close during it is deferred; imageSaved or
    // displayCaptureError clear it again.
    isCapturingImage = true;
    captureSession->capture();
}

void Camera_02::displayCaptureError(int, QCameraImageCapture::Error, const QString& errorString)
{
    MessageBox::warning(this, tr("Image Capture Error"), errorString);
    isCapturingImage = false;
    // A close that waited for this capture is done now; the window must not stay disabled.
    if (applicationExiting) {
        setEnabled(true);
        close();
    }
}

void Camera_02::configureCaptureSettings()
{
    // Only still-image and video modes have a dialog; any other mode does nothing.
    switch (captureSession->camera()->captureMode()) {
    case QCamera::CaptureStillImage:
        configureImageSettings();
        break;
    case QCamera::CaptureVideo:
        configureVideoSettings();
        break;
    default:
        break;
    }
}

void Camera_02::configureVideoSettings()
{
    VideoSettings_02 settingsDialog(captureSession->mediaRecorder());
    // Removes the context help button from the dialog's title bar.
    settingsDialog.setWindowFlags(settingsDialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);

    settingsDialog.presetAudioSettings(captureSession->audioSettings());
    settingsDialog.presetVideoSettings(captureSession->videoSettings());
    settingsDialog.presetContainerFormat(captureSession->videoContainerFormat());

    // A cancelled dialog leaves the recorder settings untouched.
    if (settingsDialog.exec() != QDialog::Accepted)
        return;
    captureSession->setRecorderSettings(settingsDialog.readAudioSettings(), settingsDialog.readVideoSettings(),
                                        settingsDialog.readContainerFormat());

    // Unloading and starting again reopens the camera after the new recorder settings are set.
    captureSession->camera()->unload();
    captureSession->start();
}

void Camera_02::configureImageSettings()
{
    ImageSettings_02 settingsDialog(captureSession->imageCapture());
    settingsDialog.setWindowFlags(settingsDialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);

    settingsDialog.presetImageSettings(captureSession->imageSettings());

    if (settingsDialog.exec() != QDialog::Accepted)
        return;
    captureSession->setImageSettings(settingsDialog.readImageSettings());
}

void Camera_02::displayRecorderError()
{
    MessageBox::warning(this, tr("Capture Error"), captureSession->mediaRecorder()->errorString());
}

void Camera_02::displayCameraError()
{
    MessageBox::warning(this, tr("Camera Error"), captureSession->camera()->errorString());
}

void Camera_02::updateCameraDevice(QAction* action)
{
    setCamera(qvariant_cast<QCameraInfo>(action->data()));
}

void Camera_02::updateCameraState(QCamera::State state)
{
    // Capture tabs and the settings action work only while the camera is active, so the settings
    // dialogs can open only then.
    switch (state) {
    case QCamera::ActiveState:
        qDebug() << "Camera Active state";
        ui->actionStartCamera->setEnabled(false);
        ui->actionStopCamera->setEnabled(true);
        ui->captureWidget->setEnabled(true);
        ui->actionSettings->setEnabled(true);
        break;
    case QCamera::UnloadedState:
    case QCamera::LoadedState:
        qDebug() << "Camera Loaded state" << state;
        ui->actionStartCamera->setEnabled(true);
        ui->actionStopCamera->setEnabled(false);
        ui->captureWidget->setEnabled(false);
        ui->actionSettings->setEnabled(false);
        break;
    }
}

void Camera_02::updateCaptureMode()
{
    captureSession->selectStillImageMode();
    qDebug() << "Camera CaptureModes";
}

void Camera_02::updateRecorderState(QMediaRecorder::State state)
{
    // Record is disabled only while recording, Stop only while stopped, and Pause only while
    // paused.
    switch (state) {
    case QMediaRecorder::StoppedState:
        ui->recordButton->setEnabled(true);
        ui->pauseButton->setEnabled(true);
        ui->stopButton->setEnabled(false);
        break;
    case QMediaRecorder::PausedState:
        ui->recordButton->setEnabled(true);
        ui->pauseButton->setEnabled(false);
        ui->stopButton->setEnabled(true);
        break;
    case QMediaRecorder::RecordingState:
        ui->recordButton->setEnabled(false);
        ui->pauseButton->setEnabled(true);
        ui->stopButton->setEnabled(true);
        break;
    }
}

void Camera_02::setExposureCompensation(int index)
{
    captureSession->setExposureCompensation(index);
}

void Camera_02::updateRecordTime()
{
    // The duration is in milliseconds and is cut to whole seconds: 2500 ms shows "Recorded 2 sec".
    const QString str = tr("Recorded %1 sec").arg(captureSession->mediaRecorder()->duration() / 1000);
    ui->statusbar->showMessage(str);
}

void Camera_02::processCapturedImage(int, const QImage& img)
{
    qDebug() << "Camera processCapturedImage" << img.size();
    // The camera stops once a picture is taken; after the preview the viewfinder page shows no
    // live picture until the camera is started again.
    captureSession->stop();
    fertigesBild = img;
    // A receiver may delete the window while the signal runs; in that case nothing of the window
    // is touched afterwards.
    const QPointer<Camera_02> self(this);
    emit camera_02HatBildFertig(img);
    if (!self)
        return;

    // The image is fitted into the viewfinder's size with its proportions kept: 4000x3000 into
    // 640x360 gives 480x360.
    const QImage scaledImage =
        img.scaled(ui->viewfinder->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui->lastImagePreviewLabel->setPixmap(QPixmap::fromImage(scaledImage));
    displayCapturedImage();
    // The timer has this window as its context, so it does not fire for a window that has been
    // deleted.
    QTimer::singleShot(Clock::paced(4000), this, &Camera_02::displayViewfinder);
}

void Camera_02::updateLockStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason)
{
    QColor indicationColor = Qt::black;

    switch (status) {
    case QCamera::Searching:
        indicationColor = Qt::yellow;
        ui->statusbar->showMessage(tr("Focusing..."));
        ui->lockButton->setText(tr("Focusing..."));
        break;
    case QCamera::Locked:
        indicationColor = Qt::darkGreen;
        ui->lockButton->setText(tr("Unlock"));
        ui->statusbar->showMessage(tr("Focused"), 2000);
        break;
    case QCamera::Unlocked:
        // Red appears only when focusing failed; any other unlock shows black text.
        indicationColor = reason == QCamera::LockFailed ? Qt::red : Qt::black;
        ui->lockButton->setText(tr("Focus"));
        if (reason == QCamera::LockFailed)
            ui->statusbar->showMessage(tr("Focus Failed"), 2000);
        break;
    }

    QPalette palette = ui->lockButton->palette();
    palette.setColor(QPalette::ButtonText, indicationColor);
    ui->lockButton->setPalette(palette);
}

void Camera_02::displayViewfinder()
{
    // Page 0 holds the viewfinder and page 1 the preview label.
    ui->stackedWidget->setCurrentIndex(0);
}

void Camera_02::displayCapturedImage()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void Camera_02::readyForCapture(bool ready)
{
    qDebug() << "Camera readyForCapture";
    ui->takeImageButton->setEnabled(ready);
}

void Camera_02::imageSaved(int, const QString& fileName)
{
    qDebug() << "Camera imageSaved" << fileName;
    captureSession->stop();

    // The picture is read back from the saved file and delivered a second time, after the one from
    // processCapturedImage.
    const QImage bild(fileName);
    // Guarded before the emit, because a receiver may delete the window during the signal.
    const QPointer<Camera_02> self(this);
    // An unreadable file must not replace the picture already delivered with an empty one.
    if (bild.isNull())
        qWarning() << "Camera_02: the saved photo could not be read:" << fileName;
    else
        emit camera_02HatBildFertig(bild);

    // The picture went to the opener; the photo must not stay in the picture folder.
    const PhotoMove removal = CameraPhoto::remove(fileName);
    // A file that could not be removed is logged and reported; reportLeft receives the guard,
    // which may already be null.
    if (removal.left()) {
        CameraPhoto::logLeft(removal, fileName);
        CameraPhoto::reportLeft(self, removal, fileName);
    }
    if (!self)
        return;

    ui->statusbar->showMessage(tr("Captured \"%1\"").arg(QDir::toNativeSeparators(fileName)));

    // The capture is over; if closeEvent refused a close meanwhile, that close happens now.
    isCapturingImage = false;
    if (applicationExiting)
        close();
}

void Camera_02::closeEvent(QCloseEvent* event)
{
    if (isCapturingImage) {
        // Disabling the window blocks further input while the refused close waits for the capture
        // to end.
        setEnabled(false);
        applicationExiting = true;
        event->ignore();
        return;
    }
    // The device stays busy otherwise, even though the window is gone.
    captureSession->stop();
    event->accept();
    emit closeSignalCamera_02();
}

void Camera_02::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding a key focuses or captures only once.
    if (event->isAutoRepeat())
        return;

    switch (event->key()) {
    case Qt::Key_CameraFocus:
        displayViewfinder();
        // Pressing the focus key starts focusing and keeps it locked; keyReleaseEvent unlocks it
        // when the key is released.
        captureSession->camera()->searchAndLock();
        event->accept();
        break;
    case Qt::Key_Camera:
        // In still mode the camera key takes a picture; otherwise it starts or stops recording.
        if (captureSession->camera()->captureMode() == QCamera::CaptureStillImage) {
            takeImage();
        } else if (captureSession->mediaRecorder()->state() == QMediaRecorder::RecordingState) {
            captureSession->stopRecording();
        } else {
            record();
        }
        event->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Camera_02::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;

    if (event->key() == Qt::Key_CameraFocus)
        captureSession->camera()->unlock();
    else
        QWidget::keyReleaseEvent(event);
}
