/*
 * Tests the first-paint hooks of WindowEvents. Work registered with onFirstPaint and with
 * afterFirstPaint must each run once, in that order, whether or not the window paints itself.
 * Neither may run for a window deleted before its first paint.
 */
#include "testenvironment.h"

#include "app/windowevents.h"

#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class TestWindowEvents : public QObject
{
    Q_OBJECT

private slots:
    // A window whose contents fill themselves gets no paint event of its own; its first
    // paint is still seen, once, and the waiting work runs after it.
    void firstPaintIsSeenWhetherOrNotTheWindowPaintsItself_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("window paints") << false;
        QTest::newRow("contents cover the window") << true;
    }

    void firstPaintIsSeenWhetherOrNotTheWindowPaintsItself()
    {
        QFETCH(bool, covered);
        QMainWindow window;
        auto* contents = new QWidget;
        // With autoFillBackground the central widget paints over the window, which is the covered
        // case.
        contents->setAutoFillBackground(covered);
        window.setCentralWidget(contents);
        window.resize(200, 150);

        int atPaint = 0;
        int afterPaint = 0;
        WindowEvents::onFirstPaint(&window, [&] { ++atPaint; });
        WindowEvents::afterFirstPaint(&window, [&] {
            // The first-paint callback must already have run when the after-paint work starts.
            QCOMPARE(atPaint, 1);
            ++afterPaint;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(afterPaint, 1);
        // Later paints of the window and its contents must not call either callback again.
        window.update();
        contents->repaint();
        QTest::qWait(20);
        QCOMPARE(atPaint, 1);
        QCOMPARE(afterPaint, 1);
    }

    void nothingRunsForAWindowGoneBeforeItsPaint()
    {
        auto* window = new QWidget;
        bool ran = false;
        WindowEvents::afterFirstPaint(window, [&] { ran = true; });
        // The window is deleted before it is ever shown; another window is then painted, so work
        // left pending would have a chance to run.
        delete window;
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(20);
        QVERIFY(!ran);
    }
};

KELV_TEST_MAIN(TestWindowEvents)

#include "tst_windowevents.moc"
