// A capture session hands its camera objects on when the device changes or the session ends.
// Objects whose report (the picture, the saved photo, an error) the session's receivers are
// still at work on outlive that report, however long the receivers take and whatever timers
// run meanwhile: a photo still owed is waited for and removed, and nothing that was reported
// is given up on.
#include "testenvironment.h"

#include "capturetesthelpers.h"
#include "logcapture.h"

#include "app/globals.h"
#include "capture/capturefinisher.h"
#include "capture/capturesession.h"
#include "capture/deviceholds.h"

#include <QPointer>

using namespace CaptureTest;

namespace {

enum class Report { Picture, Photo, Failure };

} // namespace

Q_DECLARE_METATYPE(Report)

class TestCaptureSession : public QObject
{
    Q_OBJECT

    QPointer<CaptureSession> session;

private slots:
    void initTestCase()
    {
        QVERIFY(useDefaultCamera());
        // Well within the time the receivers below take.
        CaptureFinisher::setGiveUpMs(100);
    }

    void init()
    {
        startWithoutPhotos();
        QTRY_VERIFY(!DeviceHolds::isHeld());
    }

    void cleanup() { delete session.data(); }

    void objectsOutliveTheReportTheyAreIn_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<bool>("sessionEnds");
        const struct
        {
            const char* name;
            Report report;
        } reports[] = {{"picture", Report::Picture}, {"saved photo", Report::Photo}, {"capture error", Report::Failure}};
        for (const auto& report : reports) {
            QTest::addRow("%s, device changed", report.name) << report.report << false;
            QTest::addRow("%s, session ended", report.name) << report.report << true;
        }
    }

    void objectsOutliveTheReportTheyAreIn()
    {
        QFETCH(Report, report);
        QFETCH(bool, sessionEnds);
        session = new CaptureSession(nullptr);
        session->holdDevice();
        session->setCamera(aktuelleKamera);
        session->selectStillImageMode();
        session->start();
        QVERIFY(KelvTest::waitFor([this] { return session->imageCapture()->isReadyForCapture(); }));
        const QPointer<QCameraImageCapture> reporting = session->imageCapture();

        KelvTest::LogCapture log;
        bool atWork = false;
        bool keptWhileAtWork = false;
        bool heldWhileAtWork = false;
        const auto receiver = [&] {
            atWork = true;
            if (sessionEnds)
                delete session.data();
            else
                session->setCamera(aktuelleKamera);
            // The receivers take their time: a box stays open, the event loop runs.
            QTest::qWait(5 * CaptureFinisher::giveUpMs());
            keptWhileAtWork = !reporting.isNull();
            heldWhileAtWork = DeviceHolds::isHeld();
        };
        switch (report) {
        case Report::Picture:
            connect(session, &CaptureSession::imageCaptured, this, receiver);
            break;
        case Report::Photo:
            connect(session, &CaptureSession::imageSaved, this, receiver);
            break;
        case Report::Failure:
            connect(session, &CaptureSession::captureError, this, receiver);
            break;
        }
        session->capture();
        // Stopped before the exposure, the camera reports an error instead of the picture.
        if (report == Report::Failure)
            session->stop();
        QTRY_VERIFY(atWork);

        QVERIFY(keptWhileAtWork);
        QVERIFY(heldWhileAtWork);
        QTRY_VERIFY(reporting.isNull());
        if (!sessionEnds) {
            QVERIFY(DeviceHolds::isHeld());
            delete session.data();
        }
        QTRY_VERIFY(!DeviceHolds::isHeld());
        QVERIFY2(log.containing(QStringLiteral("no saved photo reported")).isEmpty(),
                 qPrintable(log.containing(QStringLiteral("no saved photo reported")).join(QLatin1Char('\n'))));
        // A photo whose receivers were told keeps to them; one still owed when the objects
        // changed hands is removed.
        QCOMPARE(picturesOnDisk().size(), report == Report::Photo ? 1 : 0);
    }
};

KELV_TEST_MAIN(TestCaptureSession)
#include "tst_capturesession.moc"
