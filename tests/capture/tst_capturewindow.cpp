/*
 * Drives the capture window, Camera_02, through the simulated default camera the way its openers
 * use it: created without a parent, shown, then watched through its signals, widgets and slots. A
 * capture reports camera_02HatBildFertig twice, first with the image and then with the one read
 * back from the saved file. After that the camera is stopped and the file is gone. Each test
 * starts with no photos, and cleanup checks that every capture window has ended. Other tests
 * follow the device hold shared by all windows, and the warning boxes that MessageBox::shown()
 * records. Modal settings dialogs are answered through whenModalDialogShows, which is set up
 * before the dialog opens.
 */
#include "testenvironment.h"

#include "capturetesthelpers.h"

#include "app/globals.h"
#include "capture/camera_02.h"
#include "capture/deviceholds.h"
#include "capture/imagesettings_02.h"
#include "capture/videosettings_02.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>

using namespace CaptureTest;

namespace {

template<typename T>
T* part(QWidget* window, const char* name)
{
    // Looks up any child by object name and stops the run on a miss, so a renamed widget is
    // reported by name.
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the capture window", name);
    return found;
}

QAction* action(QWidget* window, const char* name)
{
    return part<QAction>(window, name);
}

// The camera keys have no text, which QTest's key helpers insist on.
void sendKey(QWidget* window, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    // Delivered synchronously, so the button text can be checked on the very next line.
    QApplication::sendEvent(window, &event);
}

bool invoke(QObject* object, const char* slot)
{
    // Calls a slot by name, private ones included. Because the window lives in this thread the
    // call runs at once, and it returns false if no such method exists.
    return QMetaObject::invokeMethod(object, slot);
}

// Selects the entry whose text is `text`; fails the lookup loudly.
void choose(QDialog* dialog, const char* box, const QString& text)
{
    auto* combo = dialog->findChild<QComboBox*>(QLatin1String(box));
    // A missing box takes the same fatal path as a missing entry.
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        qFatal("no entry %s in %s", qPrintable(text), box);
    combo->setCurrentIndex(index);
}

} // namespace

class TestCaptureWindow : public QObject
{
    Q_OBJECT

    // Opens a window the way the openers do: without parent, shown.
    QPointer<Camera_02> open()
    {
        // Returned as a QPointer, so tests can see the window delete itself.
        QPointer<Camera_02> window = new Camera_02(nullptr);
        window->show();
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(useDefaultCamera());
    }

    void init()
    {
        startWithoutPhotos();
    }

    void cleanup()
    {
        QVERIFY(endCaptureWindows());
    }

    void showsTheViewfinderMenusAndOneButton()
    {
        QPointer<Camera_02> window = open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Camera"));
        const QList<QAction*> devices = part<QMenu>(window, "menuDevices")->actions();
        // The simulated camera is the only device offered. Its menu entry is checked and carries
        // its QCameraInfo as data.
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first()->text(), QStringLiteral("Simulated Camera"));
        QVERIFY(devices.first()->isChecked());
        QCOMPARE(qvariant_cast<QCameraInfo>(devices.first()->data()), QCameraInfo::defaultCamera());

        QVERIFY(!part<QWidget>(window, "captureWidget")->isVisible());
        QVERIFY(!part<QStatusBar>(window, "statusbar")->isVisible());
        auto* button = part<QPushButton>(window, "takeImageButton");
        QCOMPARE(button->text(), QStringLiteral("Capture Photo"));
        QVERIFY(!button->icon().isNull());
        QVERIFY(waitUntilReady(window));
        // Once ready, the camera counts as running, so Start is disabled and Stop is enabled.
        QVERIFY(!action(window, "actionStartCamera")->isEnabled());
        QVERIFY(action(window, "actionStopCamera")->isEnabled());
        QVERIFY(action(window, "actionSettings")->isEnabled());
    }

    void openerReceivesThePictureAndTheWindowGoes()
    {
        QPointer<Camera_02> window = open();
        QList<QImage> received;
        // Connected first, so the picture is stored before the close and before the deletion that
        // the next two connections ask for.
        connect(window, &Camera_02::camera_02HatBildFertig, this, [&](const QImage& bild) { received << bild; });
        connect(window, &Camera_02::camera_02HatBildFertig, window, &Camera_02::close);
        // deleteLater defers the deletion to the event loop, which is why the window's
        // disappearance is waited for with QTRY.
        connect(window, &Camera_02::camera_02HatBildFertig, window, &Camera_02::deleteLater);

        QVERIFY(waitUntilReady(window));
        QTest::mouseClick(part<QPushButton>(window, "takeImageButton"), Qt::LeftButton);

        QTRY_VERIFY(window.isNull());
        QVERIFY(!received.isEmpty());
        // Every delivery is checked, since the window can report twice before it goes.
        for (const QImage& bild : qAsConst(received))
            QCOMPARE(bild.size(), QSize(1280, 960));
        // The window was gone before the file was saved; it must not stay behind.
        QTRY_VERIFY(picturesOnDisk().isEmpty());
    }

    void deliversTwiceShowsThePreviewAndReturnsToTheViewfinder()
    {
        QPointer<Camera_02> window = open();
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        QVERIFY(waitUntilReady(window));
        QTest::mouseClick(part<QPushButton>(window, "takeImageButton"), Qt::LeftButton);

        // Waits only for the first delivery, the in-memory image. At that point the preview page
        // of the stacked widget is showing.
        QVERIFY(KelvTest::waitForSignal(delivered));
        auto* pages = part<QStackedWidget>(window, "stackedWidget");
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!part<QLabel>(window, "lastImagePreviewLabel")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(window->fertigesBild, delivered.first().first().value<QImage>());

        QTRY_COMPARE(delivered.size(), 2);
        // The second delivery is the picture read back from the saved file. It matches the first
        // in size and the status bar names the file, yet no file remains on disk.
        const QImage fromFile = delivered.at(1).first().value<QImage>();
        QCOMPARE(fromFile.size(), window->fertigesBild.size());
        QVERIFY(part<QStatusBar>(window, "statusbar")->currentMessage().startsWith(QStringLiteral("Captured \"")));
        QVERIFY(picturesOnDisk().isEmpty());

        // The camera stays stopped after a delivery.
        QVERIFY(action(window, "actionStartCamera")->isEnabled());
        QVERIFY(!part<QPushButton>(window, "takeImageButton")->isEnabled());
        // The preview is shown only for a while before the viewfinder page comes back.
        QTRY_COMPARE(pages->currentIndex(), 0);
    }

    void closingWithoutPictureStopsTheCameraAndEndsTheWindow()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QSignalSpy closed(window, &Camera_02::closeSignalCamera_02);
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);

        // With no capture running the close is accepted at once and the close signal fires exactly
        // once. The window then deletes itself later.
        QVERIFY(window->close());
        QCOMPARE(closed.size(), 1);
        QVERIFY(action(window, "actionStartCamera")->isEnabled());
        QTRY_VERIFY(window.isNull());
        QVERIFY(delivered.isEmpty());
    }

    void closeDuringACaptureHappensAfterTheSave()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        QSignalSpy closed(window, &Camera_02::closeSignalCamera_02);

        QTest::mouseClick(part<QPushButton>(window, "takeImageButton"), Qt::LeftButton);
        // During a capture the close is refused and the window is disabled but stays visible,
        // until the saved photo has been delivered; then it goes.
        QVERIFY(!window->close());
        QVERIFY(!window->isEnabled());
        QVERIFY(window->isVisible());

        QTRY_VERIFY(window.isNull());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(delivered.size(), 2);
    }

    void waitingOpenerGetsThePicture()
    {
        QTimer clicker;
        // Runs every 20 ms inside the event loop that bildAufnehmen keeps running. It clicks the
        // first capture window's button once the camera is ready, and does nothing while no window
        // is open.
        connect(&clicker, &QTimer::timeout, this, [] {
            const QList<Camera_02*> windows = topLevels<Camera_02>();
            if (windows.isEmpty())
                return;
            auto* button = windows.first()->findChild<QPushButton*>(QStringLiteral("takeImageButton"));
            if (button->isEnabled())
                button->click();
        });
        clicker.start(20);

        // Blocks until the opened window is done and returns the picture it delivered.
        const QImage bild = Camera_02::bildAufnehmen();
        clicker.stop();
        QCOMPARE(bild.size(), QSize(1280, 960));
        QTRY_VERIFY(topLevels<Camera_02>().isEmpty());
    }

    void waitingOpenerIsReleasedWhenTheWindowIsClosed()
    {
        // Closing every capture window after 200 ms, without a picture, must still let
        // bildAufnehmen return, with a null image.
        QTimer::singleShot(200, this, [] {
            for (Camera_02* window : topLevels<Camera_02>())
                window->close();
        });
        const QImage bild = Camera_02::bildAufnehmen();
        QVERIFY(bild.isNull());
        QTRY_VERIFY(topLevels<Camera_02>().isEmpty());
    }

    // The main window's camera uses the same device and waits for the last capture window.
    void windowsHoldTheDeviceUntilTheLastHasGone()
    {
        QTRY_VERIFY(!DeviceHolds::isHeld());
        QSignalSpy taken(DeviceHolds::instance(), &DeviceHolds::taken);
        QSignalSpy released(DeviceHolds::instance(), &DeviceHolds::released);
        QPointer<Camera_02> first = open();
        QPointer<Camera_02> second = open();
        // Two open windows take the device once; the hold is counted and not repeated.
        QCOMPARE(taken.size(), 1);

        // Closing the first window keeps the hold, because the second still uses the device.
        QVERIFY(first->close());
        QTRY_VERIFY(first.isNull());
        QVERIFY(DeviceHolds::isHeld());
        QVERIFY(released.isEmpty());

        QVERIFY(second->close());
        QTRY_VERIFY(second.isNull());
        QCOMPARE(released.size(), 1);
        QVERIFY(!DeviceHolds::isHeld());
        QCOMPARE(taken.size(), 1);
    }

    // A window deleted while its photo is on its way leaves the device to that photo.
    void aPhotoOnItsWayKeepsTheDevice()
    {
        QTRY_VERIFY(!DeviceHolds::isHeld());
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QSignalSpy released(DeviceHolds::instance(), &DeviceHolds::released);
        takePhoto(window);
        // Deleted while the photo is still pending. The hold stays until that photo has been dealt
        // with, is released exactly once, and no file is left behind.
        delete window;
        QVERIFY(DeviceHolds::isHeld());
        QTRY_COMPARE(released.size(), 1);
        QVERIFY(picturesOnDisk().isEmpty());
    }

    void captureErrorKeepsTheWindowOpenForAnotherTry()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        // The camera is stopped before takeImage, so the capture fails at once with a not-ready
        // warning rather than a picture.
        QVERIFY(invoke(window, "stopCamera"));
        QVERIFY(invoke(window, "takeImage"));

        QTRY_COMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Image Capture Error"));
        QCOMPARE(box.text, QStringLiteral("The camera is not ready to capture."));
        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
        QVERIFY(delivered.isEmpty());

        // The capture is over, so a close is no longer refused.
        QVERIFY(window->close());
    }

    void captureErrorFinishesAPendingClose()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        bool enabledWhenClosed = false;
        connect(window, &Camera_02::closeSignalCamera_02, this,
                [&] { enabledWhenClosed = window && window->isEnabled(); });

        QVERIFY(invoke(window, "takeImage"));
        // The close is refused while the capture runs. Stopping the camera before the exposure
        // turns that capture into an error, which completes the pending close.
        QVERIFY(!window->close());
        QVERIFY(!window->isEnabled());
        // Stopping before the exposure makes the camera report an error instead of a photo.
        QVERIFY(invoke(window, "stopCamera"));

        QTRY_VERIFY(window.isNull());
        // The window is enabled again before the close signal fires, so whoever handles the signal
        // sees a usable window.
        QVERIFY(enabledWhenClosed);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("The camera stopped before the picture was taken."));
    }

    void errorBoxes_data()
    {
        QTest::addColumn<QByteArray>("trigger");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        QTest::newRow("recorder") << QByteArray("record") << "Capture Error" << "The camera is not running.";
        // Each trigger is a slot name invoked on a stopped camera. The camera error row expects an
        // empty text.
        QTest::newRow("camera") << QByteArray("displayCameraError") << "Camera Error" << QString();
    }

    void errorBoxes()
    {
        QFETCH(QByteArray, trigger);
        QFETCH(QString, title);
        QFETCH(QString, text);

        QPointer<Camera_02> window = open();
        QVERIFY(invoke(window, "stopCamera"));
        QVERIFY(invoke(window, trigger.constData()));
        // Checked without waiting, so the box is shown within the invoked slot itself.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QCOMPARE(MessageBox::shown().first().title, title);
        QCOMPARE(MessageBox::shown().first().text, text);
    }

    void focusLockIsShownOnTheButton_data()
    {
        QTest::addColumn<bool>("cameraRunning");
        QTest::addColumn<bool>("waitForResult");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("searching") << true << false << "Focusing..." << "Focusing..." << QColor(Qt::yellow);
        QTest::newRow("locked") << true << true << "Unlock" << "Focused" << QColor(Qt::darkGreen);
        // With the camera stopped, the lock attempt fails, and the button shows the plain "Focus"
        // text in red.
        QTest::newRow("failed") << false << true << "Focus" << "Focus Failed" << QColor(Qt::red);
    }

    void focusLockIsShownOnTheButton()
    {
        QFETCH(bool, cameraRunning);
        QFETCH(bool, waitForResult);
        QFETCH(QString, buttonText);
        QFETCH(QString, statusText);
        QFETCH(QColor, colour);

        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        if (!cameraRunning)
            QVERIFY(invoke(window, "stopCamera"));
        auto* lockButton = part<QPushButton>(window, "lockButton");
        QVERIFY(invoke(window, "toggleLock"));
        // Rows that wait let the lock search finish. The searching row checks at once, while the
        // button still says "Focusing...".
        if (waitForResult)
            QTRY_VERIFY(lockButton->text() != QStringLiteral("Focusing..."));

        QCOMPARE(lockButton->text(), buttonText);
        QCOMPARE(part<QStatusBar>(window, "statusbar")->currentMessage(), statusText);
        // Both the active and the disabled palette groups carry the colour, so it shows even when
        // the button is disabled.
        QCOMPARE(lockButton->palette().color(QPalette::Active, QPalette::ButtonText), colour);
        QCOMPARE(lockButton->palette().color(QPalette::Disabled, QPalette::ButtonText), colour);
    }

    void focusKeysLockAndUnlock()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        auto* lockButton = part<QPushButton>(window, "lockButton");
        // Pressing the focus key starts the lock search, and releasing it unlocks again at once.
        sendKey(window, QEvent::KeyPress, Qt::Key_CameraFocus);
        QCOMPARE(lockButton->text(), QStringLiteral("Focusing..."));
        sendKey(window, QEvent::KeyRelease, Qt::Key_CameraFocus);
        QCOMPARE(lockButton->text(), QStringLiteral("Focus"));
    }

    void cameraKeyTakesAPicture()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        // The camera key alone takes a picture, delivered twice like a click.
        sendKey(window, QEvent::KeyPress, Qt::Key_Camera);
        QVERIFY(KelvTest::waitForSignal(delivered));
        QTRY_COMPARE(delivered.size(), 2);
    }

    void recorderButtonsFollowTheRecorder()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        auto* record = part<QPushButton>(window, "recordButton");
        auto* pause = part<QPushButton>(window, "pauseButton");
        auto* stop = part<QPushButton>(window, "stopButton");
        // The enabled state of record, pause and stop, in that order.
        const auto states = [&] { return QList<bool>{record->isEnabled(), pause->isEnabled(), stop->isEnabled()}; };

        QCOMPARE(states(), QList<bool>({true, true, false}));
        QVERIFY(invoke(window, "record"));
        QCOMPARE(states(), QList<bool>({false, true, true}));
        QCOMPARE(part<QStatusBar>(window, "statusbar")->currentMessage(), QStringLiteral("Recorded 0 sec"));
        QVERIFY(invoke(window, "pause"));
        QCOMPARE(states(), QList<bool>({true, false, true}));
        QVERIFY(invoke(window, "stop"));
        QCOMPARE(states(), QList<bool>({true, true, false}));
        // Removes the whole writable movies location, so the recorded file does not pile up
        // between runs.
        QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).removeRecursively();
    }

    void exposureSliderBrightensThePicture()
    {
        QPointer<Camera_02> window = open();
        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        auto* slider = part<QSlider>(window, "exposureCompensation");
        // The slider runs from -4 to 4.
        QCOMPARE(slider->minimum(), -4);
        QCOMPARE(slider->maximum(), 4);

        slider->setValue(-4);
        QVERIFY(waitUntilReady(window));
        // The first capture runs with the slider at -4. A delivery stops the camera, so it is
        // started again before the capture at +4.
        QVERIFY(invoke(window, "takeImage"));
        QTRY_COMPARE(delivered.size(), 2);

        slider->setValue(4);
        QVERIFY(invoke(window, "startCamera"));
        QVERIFY(waitUntilReady(window));
        QVERIFY(invoke(window, "takeImage"));
        QTRY_COMPARE(delivered.size(), 4);

        // Indexes 0 and 2 are the in-memory images of the two captures, since each capture
        // delivers twice.
        const double dark = meanBrightness(delivered.at(0).first().value<QImage>());
        const double bright = meanBrightness(delivered.at(2).first().value<QImage>());
        // The bright picture must more than double the dark one's mean: with a dark mean of 40,
        // bright must exceed 80.
        QVERIFY2(bright > dark * 2, qPrintable(QStringLiteral("%1 / %2").arg(dark).arg(bright)));
    }

    void choosingTheDeviceStartsItAgain()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QVERIFY(invoke(window, "stopCamera"));
        QVERIFY(!part<QPushButton>(window, "takeImageButton")->isEnabled());
        // Triggering the device entry again starts the stopped camera, without a call to
        // startCamera.
        part<QMenu>(window, "menuDevices")->actions().first()->trigger();
        QVERIFY(waitUntilReady(window));
    }

    void imageSettingsReachTheNextCapture()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        QStringList codecs;
        bool helpButton = true;
        // Registered before the dialog opens, since the dialog runs modally and the trigger below
        // returns only after the handler has accepted it.
        whenModalDialogShows([&](QDialog* dialog) {
            QVERIFY(qobject_cast<ImageSettings_02*>(dialog));
            helpButton = dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
            auto* codecBox = dialog->findChild<QComboBox*>(QStringLiteral("imageCodecBox"));
            for (int i = 0; i < codecBox->count(); ++i)
                codecs << codecBox->itemText(i);
            choose(dialog, "imageResolutionBox", QStringLiteral("640x480"));
            choose(dialog, "imageCodecBox", QStringLiteral("png: PNG image"));
            dialog->accept();
        });
        action(window, "actionSettings")->trigger();
        QCOMPARE(codecs, QStringList({"Default image format", "jpeg: JPEG image", "png: PNG image"}));
        // The capture-window dialog has no context help button in its title bar.
        QVERIFY(!helpButton);

        QSignalSpy delivered(window, &Camera_02::camera_02HatBildFertig);
        QVERIFY(invoke(window, "takeImage"));
        QTRY_COMPARE(delivered.size(), 2);
        // The 640x480 choice reaches the very next capture.
        QCOMPARE(delivered.first().first().value<QImage>().size(), QSize(640, 480));

        // Opened again, the dialog shows what was chosen; Cancel keeps it.
        QString shownResolution;
        // Reopened, the dialog preselects the earlier choice, and rejecting it discards the
        // 1920x1080 pick.
        whenModalDialogShows([&](QDialog* dialog) {
            shownResolution = dialog->findChild<QComboBox*>(QStringLiteral("imageResolutionBox"))->currentText();
            choose(dialog, "imageResolutionBox", QStringLiteral("1920x1080"));
            dialog->reject();
        });
        QVERIFY(invoke(window, "configureImageSettings"));
        QCOMPARE(shownResolution, QStringLiteral("640x480"));
        // Started again because the camera stays stopped after the last delivery.
        QVERIFY(invoke(window, "startCamera"));
        QVERIFY(waitUntilReady(window));
        QVERIFY(invoke(window, "takeImage"));
        QTRY_COMPARE(delivered.size(), 4);
        QCOMPARE(delivered.at(2).first().value<QImage>().size(), QSize(640, 480));
    }

    void videoSettingsAreKeptAndTheCameraRestarts()
    {
        QPointer<Camera_02> window = open();
        QVERIFY(waitUntilReady(window));
        whenModalDialogShows([&](QDialog* dialog) {
            QVERIFY(qobject_cast<VideoSettings_02*>(dialog));
            choose(dialog, "videoResolutionBox", QStringLiteral("320x240"));
            choose(dialog, "videoFramerateBox", QStringLiteral("29.97"));
            choose(dialog, "containerFormatBox", QStringLiteral("mjpeg: Motion JPEG stream (.mjpeg)"));
            dialog->accept();
        });
        QVERIFY(invoke(window, "configureVideoSettings"));
        // Accepting the video dialog restarts the camera, which has to become ready again.
        QVERIFY(waitUntilReady(window));

        QStringList shown;
        // Reopened, the dialog shows all three earlier choices, so they were kept.
        whenModalDialogShows([&](QDialog* dialog) {
            for (const char* box : {"videoResolutionBox", "videoFramerateBox", "containerFormatBox"})
                shown << dialog->findChild<QComboBox*>(QLatin1String(box))->currentText();
            dialog->reject();
        });
        QVERIFY(invoke(window, "configureVideoSettings"));
        QCOMPARE(shown, QStringList({"320x240", "29.97", "mjpeg: Motion JPEG stream (.mjpeg)"}));
    }
};

KELV_TEST_MAIN(TestCaptureWindow)
#include "tst_capturewindow.moc"
