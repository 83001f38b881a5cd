#include "testenvironment.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

// A wait for a signal lasts as long as it was given. One that gave up early would not count as
// run out, so the hang guard would not shorten the later waits of a test that hangs.
class TestHangGuard : public QObject
{
    Q_OBJECT

private slots:
    void waitForASignalLastsItsWholeTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("timer of milliseconds") << 1300;
        // Qt runs a wait of 20 s or more on a timer of whole seconds, rounded to the nearest
        // second and started at a whole or half second: a wait of 21.499 s ends after at most
        // 21.5 s, mostly before 21.499 s.
        QTest::newRow("timer of whole seconds") << 21499;
    }
    void waitForASignalLastsItsWholeTime()
    {
        QFETCH(int, ms);
        QObject silent;
        QSignalSpy spy(&silent, &QObject::objectNameChanged);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!KelvTest::waitForSignalWithin(spy, ms));
        QVERIFY2(waited.elapsed() >= ms, qPrintable(QString::number(waited.elapsed())));
    }

    void waitForASignalEndsWithIt()
    {
        QObject sender;
        QSignalSpy spy(&sender, &QObject::objectNameChanged);
        QTimer::singleShot(50, &sender, [&sender] { sender.setObjectName(QStringLiteral("named")); });
        QVERIFY(KelvTest::waitForSignalWithin(spy, 21300));
        QCOMPARE(spy.count(), 1);
    }
};

KELV_TEST_MAIN(TestHangGuard)
#include "tst_hangguard.moc"
