/*
 * Checks RangeSlider, a slider with up to two handles: its pixel geometry, how its setters clamp
 * and signal, how range changes reset the handles, how presses step the values and how drags move
 * a handle. Most cases use a 124 px wide horizontal slider over 0..20 with values 1 and 6. On that
 * slider one value step is 5 px of the 100 px valid length. A drag is built from a press followed
 * by synthetic move events that carry a held left button.
 */
#include "testenvironment.h"

#include "widgets/rangeslider.h"

#include <QMouseEvent>
#include <QSignalSpy>

class TestRangeSlider : public QObject
{
    Q_OBJECT

private:
    // The main window's slider: both handles, 0 to 20, values 1 and 6.
    static void setUpMainWindowSlider(RangeSlider& s, int width = 124)
    {
        // Height 20 with 11 px handles puts the handle top at 4. The 5 px groove gets its top at
        // 7, as the geometry checks expect.
        s.resize(width, 20);
        s.setMinimum(0);
        s.setMaximum(20);
        s.setLowerValue(1);
        s.setUpperValue(6);
    }

    // QTest::mouseMove carries no pressed buttons; a drag needs the left one held.
    static void dragTo(RangeSlider& s, const QPoint& pos)
    {
        // sendEvent delivers the move synchronously, so a test can read the values right after
        // dragTo returns.
        QMouseEvent move(QEvent::MouseMove, pos, s.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s, &move);
    }

    // A full click at one point. across defaults to 10, the vertical middle of a 20 px tall
    // slider, where the handles and groove lie.
    static void press(RangeSlider& s, int along, int across = 10)
    {
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(along, across));
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(along, across));
    }

private slots:
    void geometryOfTheMainWindowSlider()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        // 100 is 124 minus two 11 px handles minus 2. Lower at value 1 starts at 1 + 1*5 = 6.
        // Upper at value 6 starts at 1 + 11 + 6*5 = 42, one handle width further along than the
        // lower track.
        QCOMPARE(s.validLength(), 100);
        QCOMPARE(s.lowerHandleRect(), QRect(6, 4, 11, 11));
        QCOMPARE(s.upperHandleRect(), QRect(42, 4, 11, 11));
        QCOMPARE(s.grooveRect(), QRectF(1, 7, 122, 5));
        QCOMPARE(s.minimumSizeHint(), QSize(24, 11));
    }

    void validLengthDependsOnHandles_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("expected");
        QTest::newRow("both") << int(RangeSlider::BothHandles) << 100;
        // With one handle or none, only one 11 px width comes off: 124 - 11 - 2 = 111.
        QTest::newRow("lower only") << int(RangeSlider::LowerHandle) << 111;
        QTest::newRow("upper only") << int(RangeSlider::UpperHandle) << 111;
        QTest::newRow("none") << int(RangeSlider::NoHandles) << 111;
    }
    void validLengthDependsOnHandles()
    {
        QFETCH(int, options);
        QFETCH(int, expected);
        RangeSlider s(Qt::Horizontal, RangeSlider::Options(options));
        s.resize(124, 20);
        QCOMPARE(s.validLength(), expected);
    }

    void verticalSliderPutsLowerValueAtTheTop()
    {
        RangeSlider s(Qt::Vertical, RangeSlider::BothHandles);
        s.resize(20, 124);
        s.setMinimum(0);
        s.setMaximum(20);
        s.setLowerValue(1);
        s.setUpperValue(6);
        // The same numbers as the horizontal case with x and y swapped: value 1 sits 6 px from the
        // top.
        QCOMPARE(s.lowerHandleRect(), QRect(4, 6, 11, 11));
        QCOMPARE(s.upperHandleRect(), QRect(4, 42, 11, 11));
        QCOMPARE(s.grooveRect(), QRectF(7, 1, 5, 122));
    }

    void settersClampAndAlwaysEmit_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("stored");
        QTest::newRow("lower above max") << true << 50 << 20;
        QTest::newRow("lower below min") << true << -3 << 0;
        QTest::newRow("lower unchanged still emits") << true << 1 << 1;
        QTest::newRow("upper above max") << false << 21 << 20;
        QTest::newRow("upper below min") << false << -1 << 0;
        QTest::newRow("upper unchanged still emits") << false << 6 << 6;
    }
    // Each row calls one setter once. The argument is clamped into 0..20, and the matching signal
    // fires exactly once with the stored value, even when nothing changed. The other handle's
    // signal stays silent.
    void settersClampAndAlwaysEmit()
    {
        QFETCH(bool, lower);
        QFETCH(int, argument);
        QFETCH(int, stored);
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        QSignalSpy lowerSpy(&s, &RangeSlider::lowerValueChanged);
        QSignalSpy upperSpy(&s, &RangeSlider::upperValueChanged);
        if (lower)
            s.setLowerValue(argument);
        else
            s.setUpperValue(argument);
        QSignalSpy& spy = lower ? lowerSpy : upperSpy;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), stored);
        QCOMPARE(lower ? s.lowerValue() : s.upperValue(), stored);
        QCOMPARE((lower ? upperSpy : lowerSpy).count(), 0);
    }

    void valuesAreNotKeptInOrderBySetters()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        // A lower value above the upper one is stored as given; only mouse handling keeps the
        // handles from crossing.
        s.setLowerValue(15);
        QCOMPARE(s.lowerValue(), 15);
        QCOMPARE(s.upperValue(), 6);
    }

    void maximumBelowMinimumSwapsAndSignalsInOrder()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.setMaximum(20);
        s.setMinimum(10);
        QList<QString> order;
        connect(&s, &RangeSlider::lowerValueChanged, this, [&](int v) { order << QStringLiteral("lower %1").arg(v); });
        connect(&s, &RangeSlider::upperValueChanged, this, [&](int v) { order << QStringLiteral("upper %1").arg(v); });
        connect(&s, &RangeSlider::rangeChanged, this,
                [&](int a, int b) { order << QStringLiteral("range %1 %2").arg(a).arg(b); });
        // A maximum of 5 under the minimum of 10 swaps them to 5..10. The values move to the new
        // ends, and both value signals arrive before rangeChanged.
        s.setMaximum(5);
        QCOMPARE(s.minimum(), 5);
        QCOMPARE(s.maximum(), 10);
        QCOMPARE(s.lowerValue(), 5);
        QCOMPARE(s.upperValue(), 10);
        QCOMPARE(order, (QList<QString>{QStringLiteral("lower 5"), QStringLiteral("upper 10"),
                                        QStringLiteral("range 5 10")}));
    }

    void minimumAboveMaximumSwaps()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.setRange(0, 20);
        s.setMinimum(30);
        QCOMPARE(s.minimum(), 20);
        QCOMPARE(s.maximum(), 30);
    }

    void rangeChangeMovesHandlesToTheEnds()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        // Any range change puts lower on the new minimum and upper on the new maximum: here 1 and
        // 6 become 0 and 30.
        s.setMaximum(30);
        QCOMPARE(s.lowerValue(), 0);
        QCOMPARE(s.upperValue(), 30);
    }

    void emptyRangeDrawsAndDragsWithoutDividingByZero()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.resize(124, 20);
        // With max - min = 0 there is no span to map values onto pixels. The handles sit at their
        // start positions, 1 and 1 + 11 = 12.
        s.setRange(0, 0);
        QCOMPARE(s.lowerHandleRect().left(), 1);
        QCOMPARE(s.upperHandleRect().left(), 12);
        QImage image(s.size(), QImage::Format_ARGB32);
        s.render(&image);
        // Pressing at x 14 grabs the upper handle (12..22). Dragging far right must still leave
        // both values at 0.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(14, 10));
        dragTo(s, QPoint(80, 10));
        QCOMPARE(s.upperValue(), 0);
        QCOMPARE(s.lowerValue(), 0);
    }

    void sliderSqueezedBelowItsMinimumDoesNotCrash()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.setRange(0, 20);
        s.resize(10, 20);
        // 10 px is below the 24 px minimum size hint, so the valid length is negative (10 - 24 =
        // -14). Painting and dragging must cope with it and keep the value inside the range.
        QVERIFY(s.validLength() < 0);
        QImage image(s.size(), QImage::Format_ARGB32);
        s.render(&image);
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, s.upperHandleRect().center());
        dragTo(s, QPoint(9, 10));
        QVERIFY(s.upperValue() >= s.minimum() && s.upperValue() <= s.maximum());
    }

    void pressSteps_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("lowerStart");
        QTest::addColumn<int>("upperStart");
        QTest::addColumn<int>("along");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("lowerAfter");
        QTest::addColumn<int>("upperAfter");
        // Lower handle at 6..17 and upper at 42..53 for 0..20 with 1 and 6 on 124 px.
        QTest::newRow("left of lower, step 2") << 20 << 1 << 6 << 3 << 10 << 0 << 6;
        // With a range of 20 one press step is 2, so lower 5 moves to 3. In the first row, 1 - 2
        // stops at the minimum 0.
        QTest::newRow("left of lower, range 0..20, lower 5") << 20 << 5 << 10 << 3 << 10 << 3 << 10;
        QTest::newRow("right of upper raises upper") << 20 << 1 << 6 << 100 << 10 << 1 << 8;
        QTest::newRow("on the lower handle only grabs") << 20 << 1 << 6 << 10 << 10 << 1 << 6;
        QTest::newRow("on the upper handle only grabs") << 20 << 1 << 6 << 45 << 10 << 1 << 6;
        // x 20 lies in the gap 17..42 nearer the lower handle, so lower rises one step to 3. x 38
        // is nearer the upper handle, which falls to 4.
        QTest::newRow("between, nearer lower") << 20 << 1 << 6 << 20 << 10 << 3 << 6;
        QTest::newRow("between, nearer upper") << 20 << 1 << 6 << 38 << 10 << 1 << 4;
        // y 1 and y 19 lie outside the handles' rows 4..14, so these presses change nothing.
        QTest::newRow("edge across never steps") << 20 << 1 << 6 << 3 << 1 << 1 << 6;
        QTest::newRow("far edge across never steps") << 20 << 1 << 6 << 3 << 19 << 1 << 6;
    }
    void pressSteps()
    {
        QFETCH(int, maximum);
        QFETCH(int, lowerStart);
        QFETCH(int, upperStart);
        QFETCH(int, along);
        QFETCH(int, across);
        QFETCH(int, lowerAfter);
        QFETCH(int, upperAfter);
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.resize(124, 20);
        s.setRange(0, maximum);
        s.setLowerValue(lowerStart);
        s.setUpperValue(upperStart);
        press(s, along, across);
        QCOMPARE(s.lowerValue(), lowerAfter);
        QCOMPARE(s.upperValue(), upperAfter);
    }

    void stepIsOneBelowAnIntervalOfTen()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.resize(124, 20);
        s.setRange(0, 9);
        s.setLowerValue(5);
        s.setUpperValue(9);
        // Range 0..9 is under ten, so the step is 1: a press 2 px left of the lower handle takes
        // it from 5 to 4.
        press(s, s.lowerHandleRect().left() - 2);
        QCOMPARE(s.lowerValue(), 4);
    }

    void stepBetweenHandlesStopsAtTheOtherValue()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.resize(224, 20);
        s.setRange(0, 100);
        s.setLowerValue(40);
        s.setUpperValue(45);
        // Lower handle 81..92, upper 102..113: 94 lies in the lower half of the gap.
        press(s, 94);
        // The step of the lower value toward the upper one stops at 45 instead of passing it.
        QCOMPARE(s.lowerValue(), 45);
        QCOMPARE(s.upperValue(), 45);
    }

    void overlappingHandlesGrabTheUpperOne()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        s.resize(124, 20);
        s.setRange(0, 20);
        s.setLowerValue(6);
        s.setUpperValue(5);
        // Lower handle covers x 31..41, upper 37..47: x 39 lies in both.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(39, 10));
        // The shared pixel picks the upper handle. The grab offset 39 - 42 = -3 is kept, so the
        // centre goes to 93, and (93 - 17) / 5 = 15.2 truncates to 15.
        dragTo(s, QPoint(90, 10));
        QCOMPARE(s.upperValue(), 15);
        QCOMPARE(s.lowerValue(), 6);
    }

    void draggingLowerOntoUpperStopsThere()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(11, 10));
        // While dragging, lower is capped at the upper value 6. The release ends the drag without
        // moving upper.
        dragTo(s, QPoint(110, 10));
        QCOMPARE(s.lowerValue(), 6);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(110, 10));
        QCOMPARE(s.upperValue(), 6);
    }

    void draggingUpperFollowsThePointer()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        setUpMainWindowSlider(s);
        // Grab the upper handle at its centre (47), so the offset is 0.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(47, 10));
        dragTo(s, QPoint(67, 10)); // (67 - 17) / 100 * 20 = 10
        QCOMPARE(s.upperValue(), 10);
        dragTo(s, QPoint(300, 10));
        QCOMPARE(s.upperValue(), 20);
        // Dragging left of everything stops upper at the lower value 1, not at the minimum 0.
        dragTo(s, QPoint(0, 10));
        QCOMPARE(s.upperValue(), 1);
    }

    void spanColourFollowsEnabledState()
    {
        RangeSlider s(Qt::Horizontal, RangeSlider::BothHandles);
        // The span colour depends only on the enabled state and switches back when the slider is
        // enabled again.
        QCOMPARE(s.currentSpanColor(), QColor(0x1E, 0x90, 0xFF));
        s.setEnabled(false);
        QCOMPARE(s.currentSpanColor(), QColor(Qt::darkGray));
        s.setEnabled(true);
        QCOMPARE(s.currentSpanColor(), QColor(0x1E, 0x90, 0xFF));
    }
};

KELV_TEST_MAIN(TestRangeSlider)
#include "tst_rangeslider.moc"
