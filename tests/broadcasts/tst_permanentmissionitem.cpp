/*
 * Tests the row widget for a permanent mission and the console progress bar. The widget tests call
 * the row's timer slot by hand, watch the bar value and the delete signal, and check that the
 * cycle timer runs only while the row is shown. The console tests send standard output into a
 * temporary file to compare the exact frames that draw writes.
 */
#include "broadcasts/consoleprogressbar.h"
#include "broadcasts/permanentmissionitem.h"

#include "testenvironment.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// What the calls print to standard output.
QByteArray capturedStdout(const std::function<void()>& calls)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArray();
    // Flushing before the redirect keeps earlier buffered output out of the capture. Flushing
    // again before restoring makes sure all output from the calls lands in the file.
    std::fflush(stdout);
    // Keeps a copy of the original descriptor so standard output can be put back afterwards.
    const int saved = dup(fileno(stdout));
    dup2(file.handle(), fileno(stdout));
    calls();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestPermanentMissionItem : public QObject
{
    Q_OBJECT

private slots:
    void barCycles();
    void deleteButtonAsksOwner();
    void cyclesOnlyWhileVisible();
    void consoleFrames_data();
    void consoleFrames();
    void finishStartsTheBlockAgain();
};

void TestPermanentMissionItem::barCycles()
{
    QWidget owner;
    PermanentMissionItem item(&owner);
    // The bar starts at 1 and each tick adds one, so 98 ticks reach 99 and the next tick wraps to
    // 0.
    QCOMPARE(item.progressBar->value(), 1);
    for (int i = 0; i < 98; ++i)
        item.timer();
    QCOMPARE(item.progressBar->value(), 99);
    item.timer();
    QCOMPARE(item.progressBar->value(), 0);
}

void TestPermanentMissionItem::deleteButtonAsksOwner()
{
    QWidget owner;
    auto* item = new PermanentMissionItem(&owner);
    QSignalSpy spy(item, &PermanentMissionItem::pushButtonDeleteMission);
    item->abortButton->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().value<PermanentMissionItem*>(), item);
    // The click only emits the signal with the item. The item stays a child of its owner, which
    // decides what to delete.
    QCOMPARE(owner.findChildren<PermanentMissionItem*>().size(), 1);
}

// The bar moves while the row is on screen and leaves the event loop alone once hidden.
void TestPermanentMissionItem::cyclesOnlyWhileVisible()
{
    QWidget owner;
    PermanentMissionItem item(&owner);
    QTimer* cycle = item.findChild<QTimer*>();
    QVERIFY(cycle);
    QVERIFY(!cycle->isActive());
    owner.show();
    QVERIFY(cycle->isActive());
    // The timer starts only once the owner is shown, and it runs every 10 ms.
    QCOMPARE(cycle->interval(), 10);
    const int before = item.progressBar->value();
    QTRY_VERIFY(item.progressBar->value() != before);
    owner.hide();
    QVERIFY(!cycle->isActive());
}

void TestPermanentMissionItem::consoleFrames_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<QByteArray>("expected");

    // 50 of 200 is 25%, and 12 '#' plus '>' plus 37 spaces make 50 columns. 3 of 2 fills 75 '#'
    // and shows 150%. Without a total, a block of three '#' is drawn and no percent is shown.
    QTest::newRow("a quarter") << qint64(50) << qint64(200)
                               << "\r[" + QByteArray(12, '#') + ">" + QByteArray(37, ' ') + "]  25% Lade     ";
    QTest::newRow("more than all") << qint64(3) << qint64(2) << "\r[" + QByteArray(75, '#') + "] 150% Lade     ";
    QTest::newRow("no total") << qint64(5) << qint64(0) << QByteArray("\r[###    ]      Lade      ");
}

void TestPermanentMissionItem::consoleFrames()
{
    QFETCH(qint64, value);
    QFETCH(qint64, maximum);
    QFETCH(QByteArray, expected);

    ConsoleProgressBar bar;
    bar.setLabel(QStringLiteral("Lade"));
    bar.setProgress(value, maximum);
    QCOMPARE(capturedStdout([&] { bar.draw(); }), expected);
}

void TestPermanentMissionItem::finishStartsTheBlockAgain()
{
    ConsoleProgressBar bar;
    // Before any setProgress the maximum is -1, and each draw shifts the block one column to the
    // right.
    QCOMPARE(bar.maximum, qint64(-1));
    const QByteArray two = capturedStdout([&] {
        bar.draw();
        bar.draw();
    });
    QCOMPARE(two, QByteArray("\r[###    ]            \r[ ###     ]            "));
    bar.setProgress(1, 4);
    const QByteArray afterFinish = capturedStdout([&] {
        bar.finish();
        bar.draw();
    });
    // finish writes a newline and resets the value, so the next draw starts the block at its first
    // position again with one tick counted.
    QCOMPARE(afterFinish, QByteArray("\n\r[###    ]            "));
    QCOMPARE(bar.ticks, 1);
    QCOMPARE(bar.value, qint64(0));
}

KELV_TEST_MAIN(TestPermanentMissionItem)
#include "tst_permanentmissionitem.moc"
