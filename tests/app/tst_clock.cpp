/*
 * Tests the Clock used in place of the system clock: a fixed date-time that moves only through
 * advance, a pacing factor that scales delays, a wait that sleeps in the event loop, and a single
 * read of the time zone into TZ. cleanup runs after every test function and sets the clock back to
 * system time and pacing to zero, so each function starts with real time and no delays.
 */
#include "cputimer.h"
#include "testenvironment.h"

#include "app/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Clock::reset();
        Clock::setPacing(0);
    }

    void fixedTimeMovesOnlyWhenAdvanced()
    {
        // 28 February 2024 falls in a leap year, so 23:59:30 plus 45 seconds is 00:00:15 on 29
        // February; the date check shows that advancing rolls the date over.
        const QDateTime start(QDate(2024, 2, 28), QTime(23, 59, 30));
        Clock::setCurrentDateTime(start);
        QCOMPARE(Clock::currentDateTime(), start);
        Clock::advance(45 * 1000);
        QCOMPARE(Clock::currentDateTime(), start.addSecs(45));
        QCOMPARE(Clock::currentDate(), QDate(2024, 2, 29));

        Clock::reset();
        // After reset the clock follows the system clock again; five seconds of slack allow for a
        // slow run.
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(QDateTime::currentDateTime())) < 5);
        // Without a fixed time there is nothing to move on.
        Clock::advance(24 * 3600 * 1000);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void pacingScalesDelays_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("paced");

        QTest::newRow("real time") << 1.0 << 30 << 30;
        QTest::newRow("off") << 0.0 << 4000 << 0;
        // 0.5 × 25 = 12.5, which is rounded up to 13.
        QTest::newRow("half, rounded") << 0.5 << 25 << 13;
        QTest::newRow("negative counts as off") << -2.0 << 30 << 0;
    }

    void pacingScalesDelays()
    {
        QFETCH(double, factor);
        QFETCH(int, delay);
        QFETCH(int, paced);

        Clock::setPacing(factor);
        QCOMPARE(Clock::paced(delay), paced);
    }

    void waitWithoutPacingReturnsAtOnce()
    {
        Clock::setPacing(0);
        KelvTest::WaitTimer waited;
        // A hundred waits of 30 ms would take 3000 ms if they slept; the 1000 ms bound shows that
        // none of them did.
        for (int i = 0; i < 100; ++i)
            Clock::wait(30);
        KELV_VERIFY_WAITED_LESS(waited, 1000);
    }

    void waitRunsTheEventLoop()
    {
        // A timer due during the wait fires inside it: the wait sleeps in the event loop.
        Clock::setPacing(1);
        bool fired = false;
        QTimer::singleShot(10, this, [&fired] { fired = true; });
        QElapsedTimer elapsed;
        elapsed.start();
        Clock::wait(200);
        QVERIFY(fired);
        // 190 rather than 200 leaves room for a timer that ends slightly early.
        QVERIFY(elapsed.elapsed() >= 190);
    }

    // The zone is named only where the environment names none, and local times keep their
    // offsets: the same file is read, once.
    void timeZoneIsReadOnceFromTheSameFile()
    {
        // The value and whether TZ was set at all are kept apart, so that an unset variable is
        // restored as unset and not as an empty value.
        const QByteArray saved = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const QList<QDateTime> moments{QDateTime(QDate(2026, 1, 15), QTime(12, 0)),
                                       QDateTime(QDate(2026, 7, 15), QTime(12, 0))};

        qunsetenv("TZ");
        QList<int> offsets;
        for (const QDateTime& moment : moments)
            offsets.append(QDateTime(moment.date(), moment.time()).offsetFromUtc());
        Clock::readTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        for (int i = 0; i < moments.size(); ++i)
            QCOMPARE(QDateTime(moments.at(i).date(), moments.at(i).time()).offsetFromUtc(), offsets.at(i));

        // With TZ already set, readTimeZoneOnce leaves the value as it is.
        qputenv("TZ", "UTC");
        Clock::readTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));

        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
    }
};

KELV_TEST_MAIN(TestClock)
#include "tst_clock.moc"
