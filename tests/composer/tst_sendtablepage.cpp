/*
 * Tests two static helpers of SendTablePage: percentLabel, which turns a value within a
 * minimum–maximum range into a whole-percent text, and fittingPointSize, which picks a point size
 * at which text fits a box. Both tests are data-driven: each _data slot adds named columns and
 * rows, and the matching test slot fetches the columns by those names and types, so the two must
 * stay in step.
 */
#include "composer/sendtablepage.h"

#include "testenvironment.h"

#include <QFontMetrics>

class TestSendTablePage : public QObject
{
    Q_OBJECT

private slots:
    void percentLabel_data();
    void percentLabel();
    void fittingPointSize_data();
    void fittingPointSize();
};

void TestSendTablePage::percentLabel_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half") << 0 << 100 << 50 << "50 %";
    // 59 of 60 is 98.33 %, and the label must show 98 with no fraction.
    QTest::newRow("truncated") << 0 << 60 << 59 << "98 %";
    QTest::newRow("all") << 0 << 60 << 60 << "100 %";
    // Values outside the range give an empty label and are not clamped to 0 % or 100 %.
    QTest::newRow("above") << 0 << 100 << 150 << "";
    QTest::newRow("negative") << 0 << 100 << -5 << "";
    // A range of one step at its start still shows 0 %, so a short range is not treated as empty.
    QTest::newRow("waiting signal") << 0 << 1 << 0 << "0 %";
    QTest::newRow("empty range") << 0 << 0 << 0 << "";
    QTest::newRow("empty range, value") << 7 << 7 << 3 << "";
    // Here value × 100 is 3 153 600 000, which is past the int maximum of 2 147 483 647, so this
    // row checks that the label still comes out as 50 %.
    QTest::newRow("long broadcast") << 0 << 63072000 << 31536000 << "50 %";
}

// An empty range shows nothing instead of dividing by zero.
void TestSendTablePage::percentLabel()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(SendTablePage::percentLabel(minimum, maximum, value), expected);
}

void TestSendTablePage::fittingPointSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("box");

    QTest::newRow("short text, large box") << "Mo" << QSize(800, 600);
    QTest::newRow("settings text") << "The broadcast is active.\n\n\nSettings: \n\nMo\nMi\n" << QSize(400, 300);
    QTest::newRow("does not fit at all") << QString(400, QLatin1Char('W')) << QSize(20, 10);
    QTest::newRow("empty box") << "text" << QSize(0, 0);
}

// The search steps down from 70 in steps of 5 and always ends, at 5 points at the least.
void TestSendTablePage::fittingPointSize()
{
    QFETCH(QString, text);
    QFETCH(QSize, box);

    const int size = SendTablePage::fittingPointSize(text, box);
    QVERIFY(size >= 5 && size <= 70);
    QCOMPARE(size % 5, 0);
    // At the floor of 5 the text need not fit, as in "does not fit at all", so the fit is checked
    // only above it.
    if (size > 5) {
        const QRect area(QPoint(0, 0), box);
        // The text is measured centred and word-wrapped in the box placed at the origin. A size
        // above 5 must fit in both width and height.
        const QRect needed = QFontMetrics(QFont(QStringLiteral("Roboto"), size))
                                 .boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        QVERIFY(needed.width() <= box.width() && needed.height() <= box.height());
        // The size must also be the largest step that fits. Unless it is already at the cap of 70,
        // the next step up must overflow the box in at least one direction.
        if (size < 70) {
            const QRect larger = QFontMetrics(QFont(QStringLiteral("Roboto"), size + 5))
                                     .boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
            QVERIFY(larger.width() > box.width() || larger.height() > box.height());
        }
    }
}

KELV_TEST_MAIN(TestSendTablePage)
#include "tst_sendtablepage.moc"
