// A capture asked for by another window: the pictures go to the asker, and the end of
// the capture is reported once, after the capture window has gone and let go of the
// device, however the capture ends.
#include "testenvironment.h"

#include "capturetesthelpers.h"

#include "app/globals.h"
#include "capture/camera_02.h"
#include "capture/capturerequest.h"
#include "capture/deviceholds.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace CaptureTest;

namespace {

enum class Ending { Picture, WindowClosed, AskerEnded, AskerEndedDuringPhoto, AskerDeletedDuringPhoto };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestCaptureRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(useDefaultCamera());
    }

    void init()
    {
        startWithoutPhotos();
        QTRY_VERIFY(!DeviceHolds::isHeld());
    }

    void cleanup()
    {
        QVERIFY(endCaptureWindows());
    }

    void endIsReportedAfterTheWindowHasGone_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("pictureForTheAsker");
        QTest::addColumn<int>("ends");
        QTest::addColumn<int>("boxes");
        // A delivered picture lets the window go at once; a photo still being saved then
        // holds the device a moment longer on its own.
        QTest::addColumn<bool>("deviceFreeAtTheEnd");

        QTest::newRow("picture delivered") << Ending::Picture << true << 1 << 0 << false;
        QTest::newRow("capture window closed") << Ending::WindowClosed << false << 1 << 0 << true;
        QTest::newRow("asker ends its captures") << Ending::AskerEnded << false << 1 << 0 << true;
        // The photo under way keeps the window and the device; the user hears it was not kept.
        QTest::newRow("asker ends its captures during the photo")
            << Ending::AskerEndedDuringPhoto << false << 1 << 1 << true;
        // Nobody is left to hear of the end.
        QTest::newRow("asker deleted during the photo") << Ending::AskerDeletedDuringPhoto << false << 0 << 1 << false;
    }

    void endIsReportedAfterTheWindowHasGone()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, pictureForTheAsker);
        QFETCH(int, ends);
        QFETCH(int, boxes);
        QFETCH(bool, deviceFreeAtTheEnd);

        auto asker = std::make_unique<QObject>();
        QPointer<CaptureRequest> request = new CaptureRequest(asker.get());
        QPointer<Camera_02> window = topLevels<Camera_02>().value(0);
        QVERIFY(window);
        QVERIFY(DeviceHolds::isHeld());
        QSignalSpy pictures(request, &CaptureRequest::bildFertig);
        QSignalSpy ended(request, &CaptureRequest::beendet);
        const auto heldAtTheEnd = std::make_shared<bool>(false);
        connect(request, &CaptureRequest::beendet, this, [heldAtTheEnd] { *heldAtTheEnd = DeviceHolds::isHeld(); });
        QVERIFY(waitUntilReady(window));

        switch (ending) {
        case Ending::Picture:
            takePhoto(window);
            break;
        case Ending::WindowClosed:
            QVERIFY(window->close());
            break;
        case Ending::AskerEnded:
            CaptureRequest::endAll(asker.get());
            break;
        case Ending::AskerEndedDuringPhoto:
            takePhoto(window);
            CaptureRequest::endAll(asker.get());
            QVERIFY(window);
            QVERIFY(ended.isEmpty());
            break;
        case Ending::AskerDeletedDuringPhoto:
            takePhoto(window);
            asker.reset();
            QVERIFY(window);
            break;
        }

        // The request goes once its window has.
        QTRY_VERIFY(request.isNull());
        QVERIFY(window.isNull());
        QCOMPARE(ended.size(), ends);
        if (deviceFreeAtTheEnd)
            QVERIFY(!*heldAtTheEnd);
        QCOMPARE(!pictures.isEmpty(), pictureForTheAsker);
        QTRY_VERIFY(!DeviceHolds::isHeld());
        QCOMPARE(MessageBox::shown().size(), boxes);
    }

    // The box that tells of a picture nobody waits for comes while the camera reports the
    // picture. It can stay open while the photo is saved and its window goes under it.
    void pictureNotKeptBoxOutlastsItsWindow()
    {
        QObject asker;
        QPointer<CaptureRequest> request = new CaptureRequest(&asker);
        QPointer<Camera_02> window = topLevels<Camera_02>().value(0);
        QVERIFY(window);
        QVERIFY(waitUntilReady(window));
        bool windowWentWhileShown = false;
        QString text;
        const BoxHeldOpen box(QMessageBox::Ok, [&](QMessageBox* shown) {
            text = shown->text();
            windowWentWhileShown = KelvTest::waitFor([&window] { return window.isNull(); });
        });
        takePhoto(window);
        CaptureRequest::endAll(&asker);
        QTRY_VERIFY(box.answered());
        QVERIFY2(text.startsWith(QStringLiteral("The picture was taken after")), qPrintable(text));
        QVERIFY(windowWentWhileShown);
        QTRY_VERIFY(request.isNull());
        QTRY_VERIFY(!DeviceHolds::isHeld());
        QVERIFY(picturesOnDisk().isEmpty());
    }

    // The asker's children ask too: a device row of a register ends with the register.
    void endAllReachesTheCapturesOfTheAskersChildrenOnly()
    {
        QObject asker;
        auto* row = new QObject(&asker);
        QObject stranger;
        QPointer<CaptureRequest> ofRow = new CaptureRequest(row);
        QPointer<CaptureRequest> ofStranger = new CaptureRequest(&stranger);
        QSignalSpy rowEnded(ofRow, &CaptureRequest::beendet);
        QSignalSpy strangerEnded(ofStranger, &CaptureRequest::beendet);

        CaptureRequest::endAll(&asker);
        QTRY_COMPARE(rowEnded.size(), 1);
        QVERIFY(strangerEnded.isEmpty());
        QCOMPARE(topLevels<Camera_02>().size(), 1);
        QVERIFY(DeviceHolds::isHeld());

        CaptureRequest::endAll(&stranger);
        QTRY_COMPARE(strangerEnded.size(), 1);
        QTRY_VERIFY(!DeviceHolds::isHeld());
    }
};

KELV_TEST_MAIN(TestCaptureRequest)
#include "tst_capturerequest.moc"
