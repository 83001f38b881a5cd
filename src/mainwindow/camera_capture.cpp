#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/clock.h"
#include "app/filedialog.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/photomovenotice.h"
#include "app/screenplacement.h"
#include "app/themes.h"
#include "app/windowevents.h"
#include "capture/camera_02.h"
#include "capture/capturefinisher.h"
#include "capture/capturesession.h"
#include "capture/deviceholds.h"
#include "capture/imagesettings.h"
#include "capture/videosettings.h"
#include "clients/clientfiles.h"

#include <QActionGroup>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>

QCamera* Camera::camera() const
{
    return captureSession->camera();
}

QCameraImageCapture* Camera::imageCapture() const
{
    return captureSession->imageCapture();
}

QMediaRecorder* Camera::mediaRecorder() const
{
    return captureSession->mediaRecorder();
}

QImageEncoderSettings Camera::imageSettings() const
{
    return captureSession->imageSettings();
}

QAudioEncoderSettings Camera::audioSettings() const
{
    return captureSession->audioSettings();
}

QVideoEncoderSettings Camera::videoSettings() const
{
    return captureSession->videoSettings();
}

QString Camera::videoContainerFormat() const
{
    return captureSession->videoContainerFormat();
}

void Camera::createCameraMenu()
{
    captureSession = new CaptureSession(ui->viewfinder, this);
    connect(captureSession, &CaptureSession::cameraStateChanged, this, &Camera::updateCameraState);
    connect(captureSession, &CaptureSession::cameraError, this, &Camera::displayCameraError);
    connect(captureSession, &CaptureSession::recordDurationChanged, this, &Camera::updateRecordTime);
    connect(captureSession, &CaptureSession::recorderError, this, &Camera::displayRecorderError);
    connect(captureSession, &CaptureSession::lockStatusChanged, this, &Camera::updateLockStatus);
    connect(captureSession, &CaptureSession::readyForCaptureChanged, this, &Camera::readyForCapture);
    // The analyses work from the saved file only; the captured picture is not used.
    connect(captureSession, &CaptureSession::imageSaved, this, &Camera::imageSaved);
    connect(captureSession, &CaptureSession::captureError, this, &Camera::displayCaptureError);
    // The capture windows open the same device: the camera waits until the last one has let go.
    connect(DeviceHolds::instance(), &DeviceHolds::taken, this, &Camera::pauseCamera);
    connect(DeviceHolds::instance(), &DeviceHolds::released, this, &Camera::resumeCamera);
    // A photo of a capture window that went during the capture and that stayed in the picture folder.
    connect(LeftPhotos::instance(), &LeftPhotos::left, this,
            [this](const PhotoMove& move, const QString& photo) { CameraPhoto::reportLeft(this, move, photo); });
}

void Camera::lookUpCameras()
{
    if (m_camerasLookedUp)
        return;
    m_camerasLookedUp = true;
    auto* videoDevicesGroup = new QActionGroup(this);
    videoDevicesGroup->setExclusive(true);
    const QCameraInfo defaultCamera = QCameraInfo::defaultCamera();
    const QList<QCameraInfo> availableCameras = QCameraInfo::availableCameras();
    for (const QCameraInfo& cameraInfo : availableCameras) {
        auto* videoDeviceAction = new QAction(cameraInfo.description(), videoDevicesGroup);
        videoDeviceAction->setCheckable(true);
        videoDeviceAction->setData(QVariant::fromValue(cameraInfo));
        if (cameraInfo == defaultCamera)
            videoDeviceAction->setChecked(true);
        ui->menuFile->addAction(videoDeviceAction);
    }
    connect(videoDevicesGroup, &QActionGroup::triggered, this, &Camera::updateCameraDevice);

    setCamera(defaultCamera);
    setCameraIcons();
}

// The form has no control for the focus picture; the viewfinder's page offers both sources,
// on the camera's picture and beside it (where the page shows through while frames come).
void Camera::createFocusPictureMenu()
{
    QWidget* page = ui->viewfinderPage;
    m_focusFromCamera = new QAction(page);
    connect(m_focusFromCamera, &QAction::triggered, this, &Camera::on_pictureFromCameraTriggered);
    m_focusFromFile = new QAction(page);
    connect(m_focusFromFile, &QAction::triggered, this, &Camera::on_pictureFromDiscActionTriggered);
    translateFocusPictureMenu();
    page->addAction(m_focusFromCamera);
    page->addAction(m_focusFromFile);
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void Camera::translateFocusPictureMenu()
{
    if (!m_focusFromCamera)
        return;
    m_focusFromCamera->setText(tr("Focus picture from the camera..."));
    m_focusFromFile->setText(tr("Focus picture from a file..."));
}

void Camera::setCamera(QCameraInfo cameraInfo)
{
    aktuelleKamera = cameraInfo;

    if (captureSession->awaitsPhoto()) {
        // The session hands the capture to the finisher; its photo will not reach the handler.
        qWarning() << "Camera changed during a capture; the photo is dropped";
        isCapturingImage = false;
    }
    captureSession->setCamera(cameraInfo);
    updateCaptureMode();
    startCamera();
}

// Every way of starting the camera comes through here. While a capture window holds the
// device the camera stays stopped; the release of the last hold starts it then, on the
// device chosen last.
void Camera::startCamera()
{
    m_cameraWanted = true;
    if (DeviceHolds::isHeld())
        return;
    captureSession->start();
}

void Camera::stopCamera()
{
    m_cameraWanted = false;
    captureSession->stop();
}

void Camera::pauseCamera()
{
    captureSession->stop();
}

// A camera the user stopped stays stopped when the capture windows and companions are done.
void Camera::resumeCamera()
{
    if (m_cameraWanted && !DeviceHolds::isHeld())
        captureSession->start();
}

void Camera::updateCameraDevice(QAction* action)
{
    setCamera(qvariant_cast<QCameraInfo>(action->data()));
    refreshBackground();
}

void Camera::updateCameraState(QCamera::State state)
{
    switch (state) {
    case QCamera::ActiveState:
        qDebug() << "QCamera::ActiveState:";
        ui->actionStartCamera->setEnabled(false);
        ui->actionStopCamera->setEnabled(true);
        ui->actionSettings->setEnabled(true);
        break;
    case QCamera::UnloadedState:
    case QCamera::LoadedState:
        qDebug() << "QCamera::LoadedState:";
        ui->actionStartCamera->setEnabled(true);
        ui->actionStopCamera->setEnabled(false);
        ui->actionSettings->setEnabled(false);
        break;
    }
}

void Camera::updateCaptureMode()
{
    captureSession->selectStillImageMode();
}

void Camera::readyForCapture(bool ready)
{
    qDebug() << "readyForCapture(bool ready) " << ready;
    kameraIstBereit = ready;
    ui->takeImageButton->setEnabled(ready);
    ui->pushButton_autoDetection->setEnabled(ready);
    ui->pushButton_ResonanzAnalyse->setEnabled(ready);
}

void Camera::displayCaptureError(int, QCameraImageCapture::Error, QString errorString)
{
    MessageBox::warning(this, tr("Image Capture Error"), errorString);
    isCapturingImage = false;
    // A close that waited for this capture is done now; the window must not stay disabled.
    if (applicationExiting) {
        setEnabled(true);
        close();
    }
}

void Camera::displayRecorderError()
{
    MessageBox::warning(this, tr("Capture error"), mediaRecorder()->errorString());
}

void Camera::displayCameraError()
{
    MessageBox::warning(this, tr("Camera error"), camera()->errorString());
}

void Camera::setExposureCompensation(int index)
{
    captureSession->setExposureCompensation(index);
}

void Camera::toggleLock()
{
    captureSession->toggleLock();
}

void Camera::updateLockStatus(QCamera::LockStatus, QCamera::LockChangeReason)
{
    // The main window shows no focus state; the slot only receives it.
}

void Camera::record()
{
    captureSession->record();
}

void Camera::pause()
{
    captureSession->pauseRecording();
}

void Camera::stop()
{
    captureSession->stopRecording();
}

void Camera::setMuted(bool muted)
{
    captureSession->setMuted(muted);
}

void Camera::updateRecordTime()
{
    // The main window shows no recording time.
}

void Camera::displayViewfinder()
{
    // The analyses switch the main window's camera pages themselves.
}

void Camera::displayCapturedImage()
{
    // The main window shows no preview of a captured picture.
}

void Camera::configureCaptureSettings()
{
    switch (camera()->captureMode()) {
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

void Camera::configureImageSettings()
{
    ImageSettings settingsDialog(imageCapture());

    settingsDialog.presetImageSettings(imageSettings());

    if (settingsDialog.exec() != QDialog::Accepted)
        return;
    captureSession->setImageSettings(settingsDialog.readImageSettings());
}

void Camera::configureVideoSettings()
{
    VideoSettings settingsDialog(mediaRecorder());

    settingsDialog.presetAudioSettings(audioSettings());
    settingsDialog.presetVideoSettings(videoSettings());
    settingsDialog.presetContainerFormat(videoContainerFormat());

    if (settingsDialog.exec() != QDialog::Accepted)
        return;
    captureSession->setRecorderSettings(settingsDialog.readAudioSettings(), settingsDialog.readVideoSettings(),
                                        settingsDialog.readContainerFormat());
}

void Camera::setCameraIcons()
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(24);
    layout->setContentsMargins(9, 0, 9, 0);

    int number = 1;
    const QList<QCameraInfo> availableCameras = QCameraInfo::availableCameras();
    for (const QCameraInfo& cameraInfo : availableCameras) {
        auto* button = new QPushButton;
        button->setMaximumSize(40, 20);
        button->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
        // Styles that shade the button colour would turn the transparent one black.
        button->setFlat(true);
        button->setToolTip(tr("Available camera (from operating system)."));
        button->setText(QString::number(number++));
        button->setIcon(QIcon(QStringLiteral(":/video-camera.png")));
        connect(button, &QPushButton::clicked, button, [this, cameraInfo] { setCamera(cameraInfo); });
        layout->addWidget(button);
    }
    // The buttons keep to the left; the rest of the row is room, not width the panel must have.
    layout->addStretch();
    ui->widget_videoControl->setLayout(layout);
    // The buttons come after the theme was applied; their icons must show on its ground too.
    Themes::tintButtonIcons(ui->widget_videoControl, Themes::textColour(actualSkin, fontColor));
}

void Camera::on_pushButton_videoOnOff_clicked(QPushButton* receivedButton)
{
    isStatusPushButtonVideoOn = !isStatusPushButtonVideoOn;
    if (receivedButton) {
        receivedButton->setIcon(QIcon(isStatusPushButtonVideoOn ? QStringLiteral(":/video-camera(1).png")
                                                                 : QStringLiteral(":/video-camera.png")));
        receivedButton->setIconSize(QSize(16, 16));
    }
    if (isStatusPushButtonVideoOn)
        startCamera();
    else
        stopCamera();
}

void Camera::on_cameraNumberButtonClicked(QCameraInfo info)
{
    setCamera(info);
}

void Camera::on_pictureFromCameraTriggered()
{
    // The capture window's hold on the device stops the camera here and starts it again
    // once the window has gone, with or without a picture.
    auto* cameraWindow = new Camera_02(nullptr);
    cameraWindow->show();
    connect(cameraWindow, &Camera_02::camera_02HatBildFertig, this, &Camera::empfangeFertigesBildVonCamera);
    connect(cameraWindow, &Camera_02::camera_02HatBildFertig, cameraWindow, &Camera_02::close);
    connect(cameraWindow, &Camera_02::camera_02HatBildFertig, cameraWindow, &Camera_02::deleteLater);
}

void Camera::showFocusPicture(const QPixmap& picture, int minimumViewfinderHeight)
{
    ui->label_focusBild->clear();
    showInCameraPanel({ui->label_focusBild, ui->pushButton_deleteFocusPicture}, true);
    // A label that was hidden has not been laid out yet: its width would be the one it was made with.
    ui->widget_bedienung->layout()->activate();

    const int width = ui->label_focusBild->width();
    // Never below the least the label shows it at: a viewfinder squeezed on a small screen
    // would otherwise make the picture too small to follow.
    const int height = qMax(ui->label_focusBild->minimumHeight(),
                            ui->viewfinder->height() >= minimumViewfinderHeight ? ui->viewfinder->height() / 2
                                                                                : ui->widget_bedienung->height() / 4);
    if (!picture.isNull())
        ui->label_focusBild->setPixmap(picture.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Camera::empfangeFertigesBildVonCamera(QImage img)
{
    qDebug() << "bild empfangen: " << img.size();
    if (img.isNull()) {
        qWarning() << "No picture received; the focus picture stays as it is";
        return;
    }
    showFocusPicture(QPixmap::fromImage(img), 50);
}

void Camera::on_pictureFromDiscActionTriggered()
{
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open File"),
                                    QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                    tr("Images (*.png *.xpm *.jpg)"));
    const QPixmap picture(fileName);
    if (!fileName.isEmpty() && picture.isNull())
        qWarning() << "The focus picture could not be read:" << fileName;

    showFocusPicture(picture, 100);

    MessageBox::information(
        this, tr("KElV Focus Picture"),
        tr("Please note that the focus image is only a supplement to the focus text. \n\n"
           "It is NOT suitable for evaluating existing images.\n\n"
           " To evaluate images, they must always be held in front of the webcam.\n\n"
           " KElV needs a new image from the webcam for each analysis."));
}

void Camera::on_pushButton_deleteFocusPicture_clicked()
{
    ui->label_focusBild->clear();
    showInCameraPanel({ui->label_focusBild, ui->pushButton_deleteFocusPicture}, false);
}

void Camera::showInCameraPanel(const QList<QWidget*>& parts, bool shown)
{
    const QRect before = geometry();
    // A part shown lays out the window at once, which grows a window too small for it downwards;
    // the window grows once, in fitWindowToWhatItShows().
    layout()->setEnabled(false);
    for (QWidget* part : parts)
        part->setVisible(shown);
    layout()->setEnabled(true);
    fitWindowToWhatItShows(before);
}

QSize Camera::leastSizeFrom(const QSize& size)
{
    // A larger window has a wider picture frame, which asks for a larger window again; the frame
    // takes a fifteenth of the height, so this settles within two or three rounds.
    QSize wanted = size;
    for (int round = 0; round < 8; ++round) {
        keepInsidePictureFrame(wanted);
        const QSize least = wanted.expandedTo(ScreenPlacement::leastSize(this));
        if (least == wanted)
            break;
        wanted = least;
    }
    return wanted;
}

void Camera::fitWindowToWhatItShows(const QRect& before)
{
    QLabel* const arrows[] = {ui->label_pfeil01, ui->label_pfeil02, ui->label_pfeil03};
    const auto setArrowLeast = [&arrows](const QSize& least) {
        for (QLabel* arrow : arrows)
            arrow->setMinimumSize(least);
    };
    setArrowLeast(m_arrowLeast);
    const int over = leastSizeFrom(QSize()).height() - ScreenPlacement::roomOnScreen(this).height();
    if (over > 0 && !ui->frame_manuellerTest->isHidden()) {
        const int side = qMax(1, m_arrowLeast.height() - over);
        setArrowLeast(QSize(m_arrowLeast.width() * side / m_arrowLeast.height(), side));
    }

    if (!isVisible() || isMaximized() || isFullScreen()) {
        m_beforeGrowing = QRect();
        keepInsidePictureFrame(size());
        return;
    }
    // What the user changed since the window grew is theirs; the rest goes back to what it was.
    // (A screen scaled by a fraction may round a place or size it was given by a pixel.)
    const bool remembered = m_beforeGrowing.isValid();
    const auto back = [remembered](int now, int grown, int was) {
        return remembered && qAbs(now - grown) <= 1 ? was : now;
    };
    const QSize kept(back(before.width(), m_grown.width(), m_beforeGrowing.width()),
                     back(before.height(), m_grown.height(), m_beforeGrowing.height()));
    const QPoint place(back(before.x(), m_grown.x(), m_beforeGrowing.x()),
                       back(before.y(), m_grown.y(), m_beforeGrowing.y()));
    // Measured with the picture frame of the size it is given, so that the frame's growing does
    // not grow the window once more.
    const QSize wanted = leastSizeFrom(kept);
    // Grown or made smaller in one step, its frame kept on the screen: grown downwards first and
    // moved up afterwards, its bottom would show below the screen for a moment.
    // The toolkit may have grown the window already, to the least size the arrows had before.
    if (QRect(place, wanted) == geometry())
        return;
    const QRect target = ScreenPlacement::keptOnScreen(this, QRect(place, wanted));
    // The window takes its new least size before it is made smaller, and only once the window
    // manager has given it its new size when it grows. A window manager holds a window at once to
    // a least size larger than the window, where the window stands, and may read it before the
    // geometry asked for just before: the window showed for a frame grown downwards past the
    // screen's bottom.
    if (target.width() < minimumWidth() || target.height() < minimumHeight()) {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        layout()->activate();
    }
    const bool grows = target.width() > width() || target.height() > height();
    if (grows)
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setGeometry(target);
    layout()->activate();
    if (grows)
        WindowEvents::onNextExposure(this, [this] { layout()->setSizeConstraint(QLayout::SetDefaultConstraint); });
    m_beforeGrowing = wanted == kept ? QRect() : QRect(place, kept);
    // What the window manager gave may differ from what was asked for by more than a rounding;
    // what the window got is known once it is exposed at its new size.
    m_grown = geometry();
    if (m_beforeGrowing.isValid())
        WindowEvents::onNextExposure(this, [this] {
            if (m_beforeGrowing.isValid())
                m_grown = geometry();
        });
}

void Camera::on_pushButton_deleteFocusText_clicked()
{
    ui->textEdit->clear();
}

void Camera::takeImage()
{
    qDebug() << "takeImage rein";
    if (!kameraIstBereit) {
        MessageBox::warning(this, tr("Camera not ready"),
                            tr("Camera not ready. \n\n Camera plugged in?\n Active camera is choosen? (Buttons on "
                               "top of preview)\n"));
        return;
    }
    analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("analyse");
    isCapturingImage = true;
    captureSession->capture();
}

void Camera::imageSaved(int id, QString fileName)
{
    qDebug() << "camera. IMage saved. fileName Image captured: " << fileName;
    const QImage photo(fileName);
    qDebug() << "handle Foto:" << photo.size();
    if (photo.isNull())
        qWarning() << "The photo could not be read; no analysis runs:" << fileName;
    else
        dispatchPhoto(id, photo);

    const QString target = getAndCreateClientFolder() + QLatin1Char('/')
                           + Clock::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"))
                           + QLatin1Char('_') + QFileInfo(fileName).fileName();
    // Handled or not, the photo must not pile up in the camera's picture folder.
    const PhotoMove move = ClientFiles::movePhoto(fileName, target, &KlientAktuellCamera);
    if (move.left()) {
        const QString clientFolder = QFileInfo(target).path();
        CameraPhoto::logLeft(move, fileName, clientFolder);
        CameraPhoto::reportLeft(this, move, fileName, clientFolder);
    }

    isCapturingImage = false;
    if (applicationExiting)
        close();
}

void Camera::dispatchPhoto(int id, const QImage& photo)
{
    // Separate tests, not a switch: each kind of analysis hooks in with a test of its own.
    if (analyseOrZauberstabOrResonanzAnalyse == QLatin1String("zauberstab"))
        processDatenbankenAutomatik(id, photo);
    if (analyseOrZauberstabOrResonanzAnalyse == QLatin1String("resonanzAnalyse"))
        resonanzAnalyse(id, photo);
    if (analyseOrZauberstabOrResonanzAnalyse == QLatin1String("analyse"))
        processMatrix(id, photo);
    if (analyseOrZauberstabOrResonanzAnalyse == QLatin1String("testwiederholung"))
        processTestWiederholung(id, photo);
}
