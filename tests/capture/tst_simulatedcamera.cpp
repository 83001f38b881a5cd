/*
 * Drives the simulated camera through the Qt Multimedia API the way an application would: listing
 * it, starting and stopping it, reading viewfinder frames, taking still pictures, locking focus
 * and recording. Each test builds a fresh Rig, which ties a QCamera for the default device to a
 * QCameraImageCapture and a QMediaRecorder, and calls startAndWaitUntilReady before it captures.
 * FrameCollector and NewestFrameKeeper stand in for a viewfinder: the first copies every frame,
 * the second keeps only the latest frame unread beside a copy taken when it came. init empties the
 * pictures and movies folders before each test, so the checks on files see only what that test
 * wrote.
 */
#include "testenvironment.h"

#include "capturetesthelpers.h"

#include <QAbstractVideoSurface>
#include <QCamera>
#include <QCameraViewfinder>
#include <QCameraExposure>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QImageReader>
#include <QMediaRecorder>
#include <QStandardPaths>

#include <memory>

namespace {

// Takes the frames a viewfinder would get.
class FrameCollector : public QAbstractVideoSurface
{
public:
    // Offers only memory-backed frames (NoHandle) in two 32-bit RGB formats; for any other handle
    // type the empty list tells the camera this surface cannot take them.
    QList<QVideoFrame::PixelFormat> supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override
    {
        if (type != QAbstractVideoBuffer::NoHandle)
            return {};
        return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32};
    }

    bool present(const QVideoFrame& frame) override
    {
        // present gets a const frame but map is non-const, so a shallow copy sharing the same
        // buffer is mapped instead.
        QVideoFrame mapped(frame);
        // A frame that cannot be mapped for reading is refused by returning false, and nothing is
        // stored.
        if (!mapped.map(QAbstractVideoBuffer::ReadOnly))
            return false;
        // The QImage built over the mapped bits only borrows them; copy() takes the pixels out
        // before unmap, so the stored image stays valid after the buffer is released or drawn into
        // again.
        frames.append(QImage(mapped.bits(), mapped.width(), mapped.height(), mapped.bytesPerLine(),
                             QVideoFrame::imageFormatFromPixelFormat(mapped.pixelFormat()))
                          .copy());
        mapped.unmap();
        return true;
    }

    // Every presented frame in arrival order; the tests compare neighbouring entries to see the
    // picture move.
    QList<QImage> frames;
};

// Returns a deep copy of the frame's picture, or a null QImage when the frame cannot be mapped for
// reading. The frame is taken by value so that it can be mapped here.
QImage pictureOf(QVideoFrame frame)
{
    if (!frame.map(QAbstractVideoBuffer::ReadOnly))
        return QImage();
    const QImage picture = QImage(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(),
                                  QVideoFrame::imageFormatFromPixelFormat(frame.pixelFormat()))
                               .copy();
    frame.unmap();
    return picture;
}

// Keeps the newest frame, unread, as a viewfinder does, beside the picture it showed
// when it came.
class NewestFrameKeeper : public QAbstractVideoSurface
{
public:
    QList<QVideoFrame::PixelFormat> supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override
    {
        if (type != QAbstractVideoBuffer::NoHandle)
            return {};
        // Only RGB32 is offered, so pictureOf and the image comparisons in the tests always work
        // on that one format.
        return {QVideoFrame::Format_RGB32};
    }

    bool present(const QVideoFrame& frame) override
    {
        // The frame is kept unmapped and still shares the camera's buffer, while pictureOnArrival
        // is copied now; comparing the two later shows whether that buffer was drawn over
        // afterwards.
        newest = frame;
        pictureOnArrival = pictureOf(frame);
        // Counts presentations, so tests can wait for a new frame and check that none arrive after
        // stop.
        ++presented;
        return true;
    }

    QVideoFrame newest;
    QImage pictureOnArrival;
    int presented = 0;
};

// One simulated camera with its still capture and recorder.
struct Rig
{
    // camera is declared before capture and recorder, and members are built in declaration order,
    // so the camera exists when both are handed its address.
    Rig()
        : camera(QCameraInfo::defaultCamera())
        , capture(&camera)
        , recorder(&camera)
    {
        // The capture mode is set once here, before any test calls start.
        camera.setCaptureMode(QCamera::CaptureStillImage);
    }

    // Returns false when the capture does not report readiness within the wait of
    // KelvTest::waitFor; callers wrap the call in QVERIFY.
    bool startAndWaitUntilReady()
    {
        camera.start();
        return KelvTest::waitFor([this] { return capture.isReadyForCapture(); });
    }

    QCamera camera;
    QCameraImageCapture capture;
    QMediaRecorder recorder;
};

using CaptureErrorSignal = void (QCameraImageCapture::*)(int, QCameraImageCapture::Error, const QString&);
// QCameraImageCapture::error is both a getter and a signal, so QOverload picks the three-argument
// signal for QSignalSpy.
const CaptureErrorSignal captureError = QOverload<int, QCameraImageCapture::Error, const QString&>::of(
    &QCameraImageCapture::error);

} // namespace

using namespace CaptureTest;

class TestSimulatedCamera : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both a folder and a plain file at the pictures path are removed, because captureErrors
        // leaves a file there to block the folder.
        QDir(picturesPath()).removeRecursively();
        QFile::remove(picturesPath());
        QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).removeRecursively();
    }

    void isListedAndTheDefaultCamera()
    {
        const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
        // Exactly one camera is expected, with the given device name and description, and it must
        // also be the default.
        QCOMPARE(cameras.size(), 1);
        QCOMPARE(cameras.first().deviceName(), QStringLiteral("kelv-simulated-camera"));
        QCOMPARE(cameras.first().description(), QStringLiteral("Simulated Camera"));
        QCOMPARE(QCameraInfo::defaultCamera(), cameras.first());

        Rig rig;
        QCOMPARE(rig.camera.availability(), QMultimedia::Available);
        QVERIFY(rig.capture.isAvailable());
        QVERIFY(rig.recorder.isAvailable());
        // Building QCameraInfo from the opened camera checks that the Rig really opened the
        // simulated device.
        QCOMPARE(QCameraInfo(rig.camera).deviceName(), cameras.first().deviceName());
    }

    // 0 asks for no simulated camera beside a real one, as no value does; without a real one the
    // simulated camera stays, so that pictures can still be taken.
    void zeroSimulatedCamerasLeavesOneToCaptureWith()
    {
        // The list is taken once with the variable at "0" and once with it unset, and the two
        // lists must be equal.
        qputenv("KELV_SIMULATED_CAMERA", "0");
        const QList<QCameraInfo> withZero = QCameraInfo::availableCameras();
        qunsetenv("KELV_SIMULATED_CAMERA");
        const QList<QCameraInfo> unasked = QCameraInfo::availableCameras();
        // The variable is set back to "1" before the comparison, so a failing QCOMPARE, which
        // returns at once, cannot leave it changed for the following tests.
        qputenv("KELV_SIMULATED_CAMERA", "1");
        QCOMPARE(withZero, unasked);
    }

    void startsLikeADeviceAndBecomesReady()
    {
        Rig rig;
        QSignalSpy statuses(&rig.camera, &QCamera::statusChanged);
        // Readiness must start false and only turn true after start.
        QVERIFY(!rig.capture.isReadyForCapture());
        QVERIFY(rig.startAndWaitUntilReady());
        QCOMPARE(rig.camera.state(), QCamera::ActiveState);
        // The last status the camera emitted while starting must be ActiveStatus.
        QCOMPARE(statuses.last().first().value<QCamera::Status>(), QCamera::ActiveStatus);

        QSignalSpy readiness(&rig.capture, &QCameraImageCapture::readyForCaptureChanged);
        // The spy is read right after stop with no event loop in between, so
        // readyForCaptureChanged(false) must be emitted once inside stop itself, and the status
        // falls back to LoadedStatus.
        rig.camera.stop();
        QCOMPARE(readiness.size(), 1);
        QCOMPARE(readiness.first().first().toBool(), false);
        QCOMPARE(rig.camera.status(), QCamera::LoadedStatus);
    }

    void viewfinderFramesMove()
    {
        Rig rig;
        FrameCollector surface;
        rig.camera.setViewfinder(&surface);
        rig.camera.start();
        // QTRY_VERIFY spins the event loop and polls until three frames have arrived or its
        // timeout passes.
        QTRY_VERIFY(surface.frames.size() >= 3);
        // 640x480 is the viewfinder size the simulated camera delivers.
        QCOMPARE(surface.frames.first().size(), QSize(640, 480));
        // Consecutive frames must differ, so the picture is animated from frame to frame.
        QVERIFY(surface.frames.at(0) != surface.frames.at(1));
        QVERIFY(surface.frames.at(1) != surface.frames.at(2));

        rig.camera.stop();
        // Stopping the camera must stop the surface at once, and no frame may arrive in the 300 ms
        // after.
        QVERIFY(!surface.isActive());
        const int framesWhenStopped = surface.frames.size();
        QTest::qWait(300);
        QCOMPARE(surface.frames.size(), framesWhenStopped);
    }

    // The camera draws each frame into the pixels of the one before: what a viewfinder
    // holds must be the picture it was last given, never one drawn after it.
    void heldFrameShowsThePictureLastPresented()
    {
        // The surface is declared before the Rig, so it is destroyed after the camera, since
        // locals are destroyed in reverse order.
        NewestFrameKeeper surface;
        Rig rig;
        rig.camera.setViewfinder(&surface);
        rig.camera.start();
        // Two presentations are awaited so that the remembered picture comes from a running
        // stream.
        QTRY_VERIFY(surface.presented >= 2);
        QImage previous = surface.pictureOnArrival;
        const int seen = surface.presented;
        // Waits for one more frame, whose picture must differ from the one remembered.
        QTRY_VERIFY(surface.presented > seen);
        QVERIFY(surface.pictureOnArrival != previous);
        rig.camera.stop();
        // After stop the count must stay put, so no later frame replaces newest.
        const int presented = surface.presented;
        QTest::qWait(200);
        QCOMPARE(surface.presented, presented);
        QVERIFY(!surface.pictureOnArrival.isNull());
        // Maps the frame held since it came and compares it with the copy taken then; had the
        // camera drawn a later picture into the same pixels, the two would differ.
        QCOMPARE(pictureOf(surface.newest), surface.pictureOnArrival);
    }

    void framesAreReadOnly()
    {
        NewestFrameKeeper surface;
        Rig rig;
        rig.camera.setViewfinder(&surface);
        rig.camera.start();
        QTRY_VERIFY(surface.presented >= 1);
        rig.camera.stop();
        QVideoFrame frame = surface.newest;
        // Write-only and read-write mapping must both be refused; only read-only mapping succeeds,
        // and it is released again.
        QVERIFY(!frame.map(QAbstractVideoBuffer::WriteOnly));
        QVERIFY(!frame.map(QAbstractVideoBuffer::ReadWrite));
        QVERIFY(frame.map(QAbstractVideoBuffer::ReadOnly));
        frame.unmap();
    }

    void viewfinderWidgetShowsTheMovingPicture()
    {
        QCamera camera(QCameraInfo::defaultCamera());
        QCameraViewfinder viewfinder;
        // The widget is shown and exposed before the camera starts, so grab() renders a real
        // window.
        viewfinder.resize(320, 240);
        camera.setViewfinder(&viewfinder);
        viewfinder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewfinder));
        camera.start();
        QTRY_COMPARE(camera.status(), QCamera::ActiveStatus);

        const auto shown = [&viewfinder] { return viewfinder.grab().toImage(); };
        QImage before;
        // Grabs until the widget shows a picture with mean brightness above 20, so a blank widget
        // is not taken as the first picture, then waits until a later grab differs from it.
        QTRY_VERIFY((before = shown(), meanBrightness(before) > 20));
        QTRY_VERIFY(shown() != before);
    }

    void stillCaptureReportsInTheOrderOfARealCamera()
    {
        Rig rig;
        QVERIFY(rig.startAndWaitUntilReady());

        // Records each signal by name in the order it fires.
        QStringList events;
        QString savedName;
        bool fileExistedWhenCaptured = false;
        connect(&rig.capture, &QCameraImageCapture::readyForCaptureChanged, this,
                [&](bool ready) { events << (ready ? QStringLiteral("ready") : QStringLiteral("busy")); });
        connect(&rig.capture, &QCameraImageCapture::imageCaptured, this, [&](int, const QImage&) {
            events << QStringLiteral("captured");
            // Notes whether the pictures folder already holds a file at the moment imageCaptured
            // fires.
            fileExistedWhenCaptured = !picturesOnDisk().isEmpty();
        });
        connect(&rig.capture, &QCameraImageCapture::imageSaved, this, [&](int, const QString& fileName) {
            events << QStringLiteral("saved");
            savedName = fileName;
        });

        const int id = rig.capture.capture();
        // capture() returns a request id; a positive id means the request was taken.
        QVERIFY(id > 0);
        QTRY_VERIFY(!savedName.isEmpty());
        // Readiness drops, comes back, and only then come imageCaptured and imageSaved; the file
        // is already on disk when imageCaptured fires.
        QCOMPARE(events, QStringList({"busy", "ready", "captured", "saved"}));
        QVERIFY(fileExistedWhenCaptured);

        QCOMPARE(QFileInfo(savedName).absolutePath(), QDir(picturesPath()).absolutePath());
        // The default name is IMG_ with eight digits and .jpg, placed in the pictures folder.
        QVERIFY(QRegularExpression(QStringLiteral("^IMG_\\d{8}\\.jpg$"))
                    .match(QFileInfo(savedName).fileName())
                    .hasMatch());
        QImageReader reader(savedName);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // By default the still is a JPEG of 1280x960.
        QCOMPARE(reader.size(), QSize(1280, 960));
    }

    void twoCapturesGiveTwoDifferentFiles()
    {
        Rig rig;
        QVERIFY(rig.startAndWaitUntilReady());
        QSignalSpy saved(&rig.capture, &QCameraImageCapture::imageSaved);

        rig.capture.capture();
        QVERIFY(KelvTest::waitForSignal(saved));
        // The second capture waits until readiness returns, because the capture is busy in
        // between.
        QTRY_VERIFY(rig.capture.isReadyForCapture());
        rig.capture.capture();
        QVERIFY(KelvTest::waitForSignal(saved));

        // Argument 1 of imageSaved is the file name; the two names and the two pictures must both
        // differ.
        const QString first = saved.at(0).at(1).toString();
        const QString second = saved.at(1).at(1).toString();
        QVERIFY(first != second);
        QCOMPARE(picturesOnDisk().size(), 2);
        QVERIFY(QImage(first) != QImage(second));
    }

    void encoderSettingsAreHonoured_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("size");

        // An empty codec and an invalid size mean defaults, which come out as JPEG at 1280x960.
        QTest::newRow("defaults") << QString() << QSize() << QByteArray("jpeg") << "jpg" << QSize(1280, 960);
        QTest::newRow("png 640x480") << "png" << QSize(640, 480) << QByteArray("png") << "png" << QSize(640, 480);
        QTest::newRow("jpeg full hd") << "jpeg" << QSize(1920, 1080) << QByteArray("jpeg") << "jpg"
                                      << QSize(1920, 1080);
        // An unknown codec keeps the requested size but is saved as JPEG.
        QTest::newRow("unknown codec falls back to jpeg")
            << "tiff" << QSize(320, 240) << QByteArray("jpeg") << "jpg" << QSize(320, 240);
        // A size larger than supported falls back to the default 1280x960 while the codec stays.
        QTest::newRow("oversized resolution falls back")
            << "jpeg" << QSize(10000, 10000) << QByteArray("jpeg") << "jpg" << QSize(1280, 960);
    }

    void encoderSettingsAreHonoured()
    {
        QFETCH(QString, codec);
        QFETCH(QSize, resolution);
        QFETCH(QByteArray, format);
        QFETCH(QString, suffix);
        QFETCH(QSize, size);

        Rig rig;
        // png and 640x480 must be advertised before they are asked for.
        QVERIFY(rig.capture.supportedImageCodecs().contains(QStringLiteral("png")));
        QVERIFY(rig.capture.supportedResolutions().contains(QSize(640, 480)));
        QImageEncoderSettings settings;
        settings.setCodec(codec);
        settings.setResolution(resolution);
        rig.capture.setEncodingSettings(settings);
        // The codec reads back as it was set, even tiff, although the file written is JPEG.
        QCOMPARE(rig.capture.encodingSettings().codec(), codec);

        QVERIFY(rig.startAndWaitUntilReady());
        QSignalSpy saved(&rig.capture, &QCameraImageCapture::imageSaved);
        rig.capture.capture();
        QVERIFY(KelvTest::waitForSignal(saved));
        const QString fileName = saved.first().at(1).toString();
        QCOMPARE(QFileInfo(fileName).suffix(), suffix);
        QImageReader reader(fileName);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), size);
    }

    void captureToAGivenLocation()
    {
        Rig rig;
        QVERIFY(rig.startAndWaitUntilReady());
        QSignalSpy saved(&rig.capture, &QCameraImageCapture::imageSaved);
        // A location given without suffix gets .jpg appended, and nothing is written to the
        // pictures folder.
        const QString target = KelvTest::homePath() + QStringLiteral("/elsewhere/shot");
        rig.capture.capture(target);
        QVERIFY(KelvTest::waitForSignal(saved));
        QCOMPARE(saved.first().at(1).toString(), target + QStringLiteral(".jpg"));
        QVERIFY(QFile::exists(target + QStringLiteral(".jpg")));
        QVERIFY(picturesOnDisk().isEmpty());
    }

    void captureErrors_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");

        // Each row names a situation captureErrors sets up, the expected error and the start of
        // the message; only the start is compared, as the blocked-folder message goes on with more
        // text.
        QTest::newRow("camera not started") << "stopped" << int(QCameraImageCapture::NotReadyError)
                                            << "The camera is not ready to capture.";
        QTest::newRow("stopped before the exposure")
            << "stopBeforeExposure" << int(QCameraImageCapture::NotReadyError)
            << "The camera stopped before the picture was taken.";
        QTest::newRow("pictures folder unusable") << "picturesBlocked" << int(QCameraImageCapture::ResourceError)
                                                  << "Could not save the picture: cannot create the folder";
    }

    void captureErrors()
    {
        QFETCH(QString, situation);
        QFETCH(int, error);
        QFETCH(QString, message);

        Rig rig;
        // A plain file at the pictures path makes creating that folder fail; the QFile closes at
        // the end of the block but the file stays.
        if (situation == QLatin1String("picturesBlocked")) {
            QFile blocker(picturesPath());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // Only the stopped case leaves the camera unstarted.
        if (situation != QLatin1String("stopped"))
            QVERIFY(rig.startAndWaitUntilReady());

        QSignalSpy errors(&rig.capture, captureError);
        QSignalSpy captured(&rig.capture, &QCameraImageCapture::imageCaptured);
        QSignalSpy saved(&rig.capture, &QCameraImageCapture::imageSaved);
        // In the stop-before-exposure case the camera is stopped right after capture() returns,
        // before the picture can be taken.
        const int id = rig.capture.capture();
        if (situation == QLatin1String("stopBeforeExposure"))
            rig.camera.stop();
        QVERIFY(KelvTest::waitForSignal(errors));
        // The error must carry the id that capture() returned.
        QCOMPARE(errors.first().at(0).toInt(), id);
        QCOMPARE(int(errors.first().at(1).value<QCameraImageCapture::Error>()), error);
        QVERIFY2(errors.first().at(2).toString().startsWith(message), qPrintable(errors.first().at(2).toString()));
        // Waits a further 200 ms so that a late imageCaptured, imageSaved or file would still be
        // caught.
        QTest::qWait(200);
        QVERIFY(captured.isEmpty());
        QVERIFY(saved.isEmpty());
        QVERIFY(picturesOnDisk().isEmpty());
    }

    void exposureCompensationChangesTheBrightness()
    {
        Rig rig;
        // A small still size keeps the two captures quick.
        QImageEncoderSettings small;
        small.setResolution(QSize(320, 240));
        rig.capture.setEncodingSettings(small);
        QVERIFY(rig.startAndWaitUntilReady());
        QSignalSpy captured(&rig.capture, &QCameraImageCapture::imageCaptured);

        rig.camera.exposure()->setExposureCompensation(-2.0);
        QCOMPARE(rig.camera.exposure()->exposureCompensation(), -2.0);
        rig.capture.capture();
        QVERIFY(KelvTest::waitForSignal(captured));
        QTRY_VERIFY(rig.capture.isReadyForCapture());
        rig.camera.exposure()->setExposureCompensation(2.0);
        rig.capture.capture();
        QVERIFY(KelvTest::waitForSignal(captured));

        // Argument 1 of imageCaptured is the preview image; with +2 compensation the mean
        // brightness must be more than twice that at -2.
        const double dark = meanBrightness(captured.at(0).at(1).value<QImage>());
        const double bright = meanBrightness(captured.at(1).at(1).value<QImage>());
        QVERIFY2(bright > dark * 2, qPrintable(QStringLiteral("%1 / %2").arg(dark).arg(bright)));
    }

    void focusLock()
    {
        Rig rig;
        QVERIFY(rig.startAndWaitUntilReady());
        QSignalSpy lock(&rig.camera,
                        QOverload<QCamera::LockStatus, QCamera::LockChangeReason>::of(&QCamera::lockStatusChanged));
        rig.camera.searchAndLock();
        // searchAndLock must go to Searching at once and reach Locked later with LockAcquired;
        // unlock returns to Unlocked immediately.
        QCOMPARE(rig.camera.lockStatus(), QCamera::Searching);
        QTRY_COMPARE(rig.camera.lockStatus(), QCamera::Locked);
        QCOMPARE(lock.last().at(1).value<QCamera::LockChangeReason>(), QCamera::LockAcquired);
        rig.camera.unlock();
        QCOMPARE(rig.camera.lockStatus(), QCamera::Unlocked);

        rig.camera.stop();
        // On a stopped camera the lock attempt must end with LockFailed and leave the status
        // Unlocked.
        rig.camera.searchAndLock();
        QTRY_COMPARE(lock.last().at(1).value<QCamera::LockChangeReason>(), QCamera::LockFailed);
        QCOMPARE(rig.camera.lockStatus(), QCamera::Unlocked);
    }

    void recorderWritesMotionJpeg()
    {
        Rig rig;
        // Only the mjpeg container is offered, and no audio codec.
        QCOMPARE(rig.recorder.supportedContainers(), QStringList{QStringLiteral("mjpeg")});
        QVERIFY(rig.recorder.supportedResolutions().contains(QSize(320, 240)));
        QVERIFY(rig.recorder.supportedAudioCodecs().isEmpty());

        QVideoEncoderSettings video;
        video.setResolution(QSize(320, 240));
        video.setFrameRate(25.0);
        rig.recorder.setEncodingSettings(QAudioEncoderSettings(), video, QStringLiteral("mjpeg"));
        QCOMPARE(rig.recorder.videoSettings().resolution(), QSize(320, 240));

        QVERIFY(rig.startAndWaitUntilReady());
        rig.recorder.record();
        QCOMPARE(rig.recorder.state(), QMediaRecorder::RecordingState);
        // Records until the reported duration reaches 300 ms; the state turns to StoppedState
        // inside stop.
        QTRY_VERIFY(rig.recorder.duration() >= 300);
        rig.recorder.stop();
        QCOMPARE(rig.recorder.state(), QMediaRecorder::StoppedState);

        // actualLocation is the URL of the file the recorder wrote.
        QFile file(rig.recorder.actualLocation().toLocalFile());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray data = file.readAll();
        QVERIFY(data.startsWith("\xFF\xD8"));
        QVERIFY(data.count("\xFF\xD8\xFF") >= 3);
        QImage firstFrame;
        // loadFromData decodes the first image in the data, which must have the configured 320x240
        // size.
        QVERIFY(firstFrame.loadFromData(data, "JPEG"));
        QCOMPARE(firstFrame.size(), QSize(320, 240));
    }

    void recordingNeedsARunningCamera()
    {
        Rig rig;
        QSignalSpy errors(&rig.recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error));
        // Recording before the camera runs must emit one error inside record, with ResourceError
        // and the given text, and the recorder stays stopped.
        rig.recorder.record();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(rig.recorder.error(), QMediaRecorder::ResourceError);
        QCOMPARE(rig.recorder.errorString(), QStringLiteral("The camera is not running."));
        QCOMPARE(rig.recorder.state(), QMediaRecorder::StoppedState);
    }
};

KELV_TEST_MAIN(TestSimulatedCamera)
#include "tst_simulatedcamera.moc"
