// The main window's camera and the capture windows open the same device. Whatever asks the
// main camera to start while a capture window holds the device, it stays stopped, and it
// runs once the last hold has gone: on the device chosen last. A camera the user stopped
// stays stopped, also when a companion window that needed the device is done with it. The
// capture window opens, and ticks in its menu, the device chosen last.
#include "testenvironment.h"
#include "camerafixture.h"
#include "capturetesthelpers.h"

#include "mainwindow/camera.h"
#include "capture/deviceholds.h"
#include "composer/externdevices.h"
#include "ui_camera.h"

#include <QMenu>

#include <memory>

using namespace CaptureTest;

namespace {

// Each way the main window can be asked to start its camera; the first test runs every one of them
// while capture windows hold the device.
enum class Path { StartUp, CameraMenu, NumberButton, StartCameraAction, VideoToggle, VideoSettings };

// Reads the device from the camera object the window has now, so it shows which device a restart
// actually opened.
QCameraInfo runningDevice(Camera* window)
{
    return QCameraInfo(*window->camera());
}

// Only the active state counts as running; a loaded or unloaded camera counts as stopped.
bool isRunning(Camera* window)
{
    return window->camera()->state() == QCamera::ActiveState;
}

} // namespace

// Registering the enum lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Path)

class TestMainCameraWaits : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;

private slots:
    // The variable must be set before any camera list is read; the count check stops the test case
    // if the simulated cameras were not picked up.
    void initTestCase()
    {
        // Two cameras to choose from, so that the device the camera runs on tells which was chosen.
        qputenv("KELV_SIMULATED_CAMERA", "2");
        QCOMPARE(QCameraInfo::availableCameras().size(), 2);
    }

    void cleanup() { fixture.tearDown(); }

    // The camera menu and the number buttons choose device 1, which differs from the default, so
    // the device that finally runs shows that the choice was kept. The other paths keep device 0.
    void staysStoppedUntilTheLastHoldHasGone_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("device");

        QTest::newRow("start-up") << Path::StartUp << 0;
        QTest::newRow("camera menu") << Path::CameraMenu << 1;
        QTest::newRow("number button") << Path::NumberButton << 1;
        QTest::newRow("start camera") << Path::StartCameraAction << 0;
        QTest::newRow("video toggle") << Path::VideoToggle << 0;
        QTest::newRow("video settings") << Path::VideoSettings << 0;
    }

    void staysStoppedUntilTheLastHoldHasGone()
    {
        QFETCH(Path, path);
        QFETCH(int, device);
        const QCameraInfo chosen = QCameraInfo::availableCameras().at(device);

        // Two capture windows at once, opened before the main window or while its camera
        // runs; they let go one after the other.
        std::unique_ptr<DeviceHold> firstHold;
        std::unique_ptr<DeviceHold> secondHold;
        const auto takeHolds = [&] {
            firstHold = std::make_unique<DeviceHold>();
            secondHold = std::make_unique<DeviceHold>();
        };
        // For start-up, the holds exist before the window is built. For the other paths, the
        // camera first reaches readiness and is then held, so the test expects that taking a hold
        // stops a running camera.
        if (path == Path::StartUp)
            takeHolds();
        Camera* window = fixture.setUp();
        if (path != Path::StartUp) {
            QVERIFY(fixture.waitUntilReady());
            takeHolds();
        }
        QVERIFY(!isRunning(window));

        switch (path) {
        case Path::StartUp:
            break;
        case Path::CameraMenu: {
            const QList<QAction*> menu = window->ui->menuFile->actions();
            // The device entries are the last two actions of the file menu. With seven actions,
            // device 0 is index 5 and device 1 is index 6.
            menu.at(menu.size() - 2 + device)->trigger();
            break;
        }
        case Path::NumberButton:
            window->ui->widget_videoControl->findChildren<QPushButton*>().at(device)->click();
            break;
        case Path::StartCameraAction:
            window->ui->actionStartCamera->trigger();
            break;
        case Path::VideoToggle:
            // Two presses, with no sender, turn video off and back on. The second press is the
            // request to start.
            for (int press = 0; press < 2; ++press)
                QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_videoOnOff_clicked",
                                                  Q_ARG(QPushButton*, nullptr)));
            QVERIFY(window->isStatusPushButtonVideoOn);
            break;
        case Path::VideoSettings:
            // The handler is registered before the dialog opens, because the modal dialog would
            // otherwise block the invoke.
            whenModalDialogShows([](QDialog* dialog) { dialog->accept(); });
            QVERIFY(fixture.invoke("configureVideoSettings"));
            break;
        }
        // Lets queued work run, so a start that was only deferred would show up here.
        QCoreApplication::processEvents();
        QVERIFY(!isRunning(window));
        // The choice is recorded even though the camera stays stopped.
        QCOMPARE(aktuelleKamera, chosen);

        firstHold.reset();
        QCoreApplication::processEvents();
        QVERIFY(!isRunning(window));

        // No events are processed before the check, so the restart must happen as the last hold
        // goes.
        secondHold.reset();
        QVERIFY(isRunning(window));
        QCOMPARE(runningDevice(window), chosen);
        QVERIFY(fixture.waitUntilReady());
    }

    void stoppedCameraStaysStoppedAfterTheCapture_data()
    {
        QTest::addColumn<int>("captureWindows");
        QTest::addColumn<bool>("startAskedMeanwhile");

        QTest::newRow("one capture window") << 1 << false;
        QTest::newRow("two capture windows") << 2 << false;
        QTest::newRow("started again while a capture window is open") << 2 << true;
    }

    void stoppedCameraStaysStoppedAfterTheCapture()
    {
        QFETCH(int, captureWindows);
        QFETCH(bool, startAskedMeanwhile);
        Camera* window = fixture.setUp();
        QVERIFY(fixture.waitUntilReady());
        // This stop comes from the user, which the later restarts must respect.
        window->ui->actionStopCamera->trigger();
        QVERIFY(!isRunning(window));

        for (int opened = 0; opened < captureWindows; ++opened)
            QVERIFY(fixture.invoke("on_pictureFromCameraTriggered"));
        const QList<Camera_02*> open = topLevels<Camera_02>();
        QCOMPARE(open.size(), captureWindows);
        // The start is asked for while the device is still held, so it must wait rather than run
        // now.
        if (startAskedMeanwhile)
            window->ui->actionStartCamera->trigger();
        QVERIFY(!isRunning(window));

        // Closing can finish later, so the loop waits until the window has left the top levels.
        // While any hold remains, the camera must stay stopped.
        for (Camera_02* captureWindow : open) {
            QVERIFY(captureWindow->close());
            QTRY_VERIFY(!topLevels<Camera_02>().contains(captureWindow));
            if (DeviceHolds::isHeld())
                QVERIFY(!isRunning(window));
        }
        QVERIFY(!DeviceHolds::isHeld());
        // Only a start asked for after the user's stop brings the camera back.
        QCOMPARE(isRunning(window), startAskedMeanwhile);
    }

    void companionGivesTheCameraBackAsItWas_data()
    {
        QTest::addColumn<bool>("stoppedByTheUser");
        QTest::newRow("running") << false;
        QTest::newRow("stopped by the user") << true;
    }

    void companionGivesTheCameraBackAsItWas()
    {
        QFETCH(bool, stoppedByTheUser);
        Camera* window = fixture.setUp();
        QVERIFY(fixture.waitUntilReady());
        if (stoppedByTheUser)
            window->ui->actionStopCamera->trigger();
        QVERIFY(fixture.invoke("on_pushButton_inputOutput_clicked"));
        QCOMPARE(topLevels<ExternDevices>().size(), 1);
        ExternDevices* companion = topLevels<ExternDevices>().first();

        // The checks follow each emit without event processing, so the window must react at once.
        // The restart request is honoured only if the user had not stopped the camera.
        emit companion->bitteHauptCameraAusschalten();
        QVERIFY(!isRunning(window));
        emit companion->bitteHauptCameraEinschalten();
        QCOMPARE(isRunning(window), !stoppedByTheUser);
        delete companion;
    }

    void captureWindowTicksTheDeviceItOpens_data()
    {
        QTest::addColumn<int>("device");
        QTest::newRow("first camera") << 0;
        QTest::newRow("second camera") << 1;
    }

    void captureWindowTicksTheDeviceItOpens()
    {
        QFETCH(int, device);
        Camera* window = fixture.setUp();
        const QList<QAction*> menu = window->ui->menuFile->actions();
        // Picks the device through the file menu, using the same indexing as in the first test,
        // before the capture window opens.
        menu.at(menu.size() - 2 + device)->trigger();
        QVERIFY(fixture.invoke("on_pictureFromCameraTriggered"));
        QCOMPARE(topLevels<Camera_02>().size(), 1);

        const QList<QAction*> devices =
            topLevels<Camera_02>().first()->findChild<QMenu*>(QStringLiteral("menuDevices"))->actions();
        // One entry per simulated camera, in the order of the available-camera list. Only the
        // chosen one is ticked, and each entry's data holds its device.
        QCOMPARE(devices.size(), 2);
        for (int index = 0; index < devices.size(); ++index) {
            QCOMPARE(devices.at(index)->isChecked(), index == device);
            QCOMPARE(qvariant_cast<QCameraInfo>(devices.at(index)->data()), QCameraInfo::availableCameras().at(index));
        }
    }
};

KELV_TEST_MAIN(TestMainCameraWaits)
#include "tst_maincamerawaits.moc"
