/*
 * Checks the drawing of SimulatedScene against plain floating-point versions written here:
 * fillDiagonalGradient against gradientByFormula, fillRadialDisc against discByFormula over a
 * gradient background, and draw for giving the same picture for the same moment, covering every
 * pixel and changing over time. moreThanOneLevelApart compares two images channel by channel and
 * reports the worst pixel, so a failure shows how far off and where. Rows are fixed edge cases and
 * sizes plus four seeded random cases, which come out the same on every run.
 */
#include "capture/simulatedcamera/simulatedscene.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

// The simulated camera fills its gradient and its disc in integers. Their pictures must be
// those of the plain floating-point formulas below, each channel within one level.
namespace {

int mix(int from, int to, qreal t)
{
    // Linear blend from one level to another at fraction t, rounded to the nearest integer; for 10
    // to 20 at t 0.25 it gives 10 + qRound(2.5) = 13.
    return from + qRound((to - from) * t);
}

QImage gradientByFormula(const QSize& size, const QColor& from, const QColor& to)
{
    QImage image(size, QImage::Format_RGB32);
    // t projects the pixel centre onto the diagonal and divides by its squared length, giving 0 at
    // the top-left corner and 1 at the bottom-right. For 640x480 lengthSquared is 640000, and
    // pixel (320, 240) gets (320.5*640 + 240.5*480) / 640000 = 320560 / 640000 ≈ 0.501.
    const qreal lengthSquared = qreal(size.width()) * size.width() + qreal(size.height()) * size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const qreal t =
                qBound(0.0, ((x + 0.5) * size.width() + (y + 0.5) * size.height()) / lengthSquared, 1.0);
            image.setPixel(x, y, qRgb(mix(from.red(), to.red(), t), mix(from.green(), to.green(), t),
                                      mix(from.blue(), to.blue(), t)));
        }
    }
    return image;
}

void discByFormula(QImage& image, const QPointF& centre, qreal radius, const QColor& inner, const QColor& outer)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Distance from the pixel centre (x + 0.5, y + 0.5) to the disc centre.
            const qreal distance = qSqrt(qPow(x + 0.5 - centre.x(), 2) + qPow(y + 0.5 - centre.y(), 2));
            // Coverage smooths the edge: 1 up to radius - 0.5, falling linearly to 0 at radius +
            // 0.5; for radius 40 a pixel centre 40 away gets 0.5.
            const qreal coverage = qMin(radius + 0.5 - distance, 1.0);
            // Pixels with no coverage keep the background.
            if (coverage <= 0)
                continue;
            // t runs from the inner colour at the centre to the outer colour at the radius and
            // stays at the outer colour in the edge band beyond it.
            const qreal t = qMin(distance / radius, 1.0);
            const QRgb below = image.pixel(x, y);
            // Each channel of the disc colour is blended over the pixel below by the coverage.
            image.setPixel(x, y, qRgb(mix(qRed(below), mix(inner.red(), outer.red(), t), coverage),
                                      mix(qGreen(below), mix(inner.green(), outer.green(), t), coverage),
                                      mix(qBlue(below), mix(inner.blue(), outer.blue(), t), coverage)));
        }
    }
}

// Empty when every channel of every pixel of `drawn` is within one level of `expected`;
// otherwise the largest difference and where it lies.
QString moreThanOneLevelApart(const QImage& drawn, const QImage& expected)
{
    int largest = 0;
    QPoint where;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            const QRgb q = expected.pixel(x, y);
            const int difference = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                        qAbs(qBlue(p) - qBlue(q)));
            if (difference > largest) {
                largest = difference;
                where = QPoint(x, y);
            }
        }
    }
    // One level per channel is allowed for rounding between the integer and floating-point sums.
    if (largest <= 1)
        return QString();
    return QStringLiteral("%1 levels apart at %2, %3").arg(largest).arg(where.x()).arg(where.y());
}

QColor randomColour(QRandomGenerator& random)
{
    // bounded(256) gives 0 to 255 for each channel.
    return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
}

} // namespace

Q_DECLARE_METATYPE(QColor)

class TestSimulatedScene : public QObject
{
    Q_OBJECT

private slots:
    void gradientFollowsTheFormula_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");

        QTest::newRow("viewfinder frame") << QSize(640, 480) << QColor::fromHsv(30, 120, 170)
                                          << QColor::fromHsv(170, 140, 90);
        QTest::newRow("black to white, the widest span") << QSize(640, 480) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white to black, falling") << QSize(640, 480) << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("one colour") << QSize(64, 48) << QColor(90, 90, 90) << QColor(90, 90, 90);
        QTest::newRow("one pixel") << QSize(1, 1) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("one row") << QSize(500, 1) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("one column") << QSize(1, 500) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("still picture size") << QSize(1920, 1080) << QColor(12, 200, 99) << QColor(250, 3, 140);
        QRandomGenerator random;
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            // Reseeding before each row fixes its size and colours for every run; 1 + bounded(n)
            // keeps each side at least one pixel.
            random.seed(seed);
            const QSize size(1 + random.bounded(900), 1 + random.bounded(700));
            const QColor from = randomColour(random);
            QTest::addRow("seed %u", seed) << size << from << randomColour(random);
        }
    }

    void gradientFollowsTheFormula()
    {
        QFETCH(QSize, size);
        QFETCH(QColor, from);
        QFETCH(QColor, to);

        QImage drawn(size, QImage::Format_RGB32);
        // Magenta is filled first so that any pixel the gradient leaves untouched stands out.
        drawn.fill(Qt::magenta);
        SimulatedScene::fillDiagonalGradient(drawn, from, to);
        const QString apart = moreThanOneLevelApart(drawn, gradientByFormula(size, from, to));
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    void discFollowsTheFormula_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QColor>("inner");
        QTest::addColumn<QColor>("outer");

        QTest::newRow("viewfinder frame") << QSize(640, 480) << QPointF(371.3, 198.75) << 62.4 << QColor(255, 250, 220)
                                          << QColor::fromHsv(90, 200, 230);
        QTest::newRow("on a pixel's centre") << QSize(200, 200) << QPointF(100.5, 100.5) << 40.0 << QColor(Qt::white)
                                             << QColor(Qt::black);
        QTest::newRow("on a pixel's corner") << QSize(200, 200) << QPointF(100, 100) << 40.0 << QColor(Qt::black)
                                             << QColor(Qt::white);
        QTest::newRow("cut by the top left corner") << QSize(160, 120) << QPointF(5.2, -10.7) << 30.0
                                                    << QColor(Qt::yellow) << QColor(Qt::darkBlue);
        QTest::newRow("cut by the bottom right corner") << QSize(160, 120) << QPointF(158.9, 118.1) << 25.5
                                                        << QColor(Qt::cyan) << QColor(Qt::darkRed);
        QTest::newRow("smaller than a pixel") << QSize(20, 20) << QPointF(10.3, 9.8) << 0.4 << QColor(Qt::white)
                                              << QColor(Qt::white);
        QTest::newRow("larger than the picture") << QSize(120, 90) << QPointF(60, 45) << 300.0 << QColor(Qt::red)
                                                 << QColor(Qt::green);
        QTest::newRow("outside the picture") << QSize(120, 90) << QPointF(-80, 200) << 20.0 << QColor(Qt::red)
                                             << QColor(Qt::green);
        QTest::newRow("still picture size") << QSize(1920, 1080) << QPointF(1200.7, 333.3) << 140.4
                                            << QColor(255, 250, 220) << QColor(17, 80, 230);
        QRandomGenerator random;
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            random.seed(seed);
            const QSize size(40 + random.bounded(700), 40 + random.bounded(500));
            const QPointF centre(random.bounded(double(size.width())), random.bounded(double(size.height())));
            // The radius lies between 1 and 1 plus a fifth of the shorter side.
            const qreal radius = 1 + random.bounded(0.2 * qMin(size.width(), size.height()));
            const QColor inner = randomColour(random);
            QTest::addRow("seed %u", seed) << size << centre << radius << inner << randomColour(random);
        }
    }

    void discFollowsTheFormula()
    {
        QFETCH(QSize, size);
        QFETCH(QPointF, centre);
        QFETCH(qreal, radius);
        QFETCH(QColor, inner);
        QFETCH(QColor, outer);

        // The disc is drawn over a gradient, as in the scene, so the smoothed edge shows on
        // a background that changes.
        QImage drawn = gradientByFormula(size, QColor(20, 160, 60), QColor(120, 30, 170));
        // Both images start from the same gradient; the scene draws on one and the formula on the
        // other.
        QImage expected = drawn;
        SimulatedScene::fillRadialDisc(drawn, centre, radius, inner, outer);
        discByFormula(expected, centre, radius, inner, outer);
        const QString apart = moreThanOneLevelApart(drawn, expected);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // The whole scene at several moments: the disc and the stripes move, the colours change,
    // and every pixel is drawn.
    void sceneMovesAndFillsTheFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("msecs");

        QTest::newRow("start") << QSize(640, 480) << qint64(0);
        QTest::newRow("after a minute") << QSize(640, 480) << qint64(60000);
        QTest::newRow("after a day") << QSize(640, 480) << qint64(86400000);
        QTest::newRow("still picture size") << QSize(1920, 1080) << qint64(4321);
        QTest::newRow("tiny") << QSize(3, 2) << qint64(1000);
    }

    void sceneMovesAndFillsTheFrame()
    {
        QFETCH(QSize, size);
        QFETCH(qint64, msecs);

        QImage now(size, QImage::Format_RGB32);
        // The same size and moment are drawn over magenta and then over black, and the results
        // must be equal.
        now.fill(Qt::magenta);
        SimulatedScene::draw(now, msecs);
        QCOMPARE(now.size(), size);
        QImage again(size, QImage::Format_RGB32);
        again.fill(Qt::black);
        SimulatedScene::draw(again, msecs);
        // Nothing of what the image held before shows through.
        QCOMPARE(again, now);
        // Images narrower than 16 pixels skip the check that the picture changes.
        if (size.width() < 16)
            return;
        QImage later(size, QImage::Format_RGB32);
        SimulatedScene::draw(later, msecs + 500);
        // Half a second later the picture must differ.
        QVERIFY(later != now);
    }
};

QTEST_GUILESS_MAIN(TestSimulatedScene)
#include "tst_simulatedscene.moc"
