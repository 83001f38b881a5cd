#include "simulatedscene.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

int mix(int from, int to, qreal t)
{
    return from + qRound((to - from) * t);
}

// `value` / 2^bits, rounded as qRound rounds (halves upwards).
inline int roundedShift(qint64 value, int bits)
{
    return int((value + (qint64(1) << (bits - 1))) >> bits);
}

} // namespace

namespace SimulatedScene {

void fillDiagonalGradient(QImage& image, const QColor& from, const QColor& to)
{
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0)
        return;
    // The gradient's colours at 4096 places along it, worked out once a frame; a pixel takes
    // the colour of the place it lies in (an error of 1/8192 of the way, a thirtieth of a
    // level at most).
    constexpr int placeBits = 12;
    constexpr int places = 1 << placeBits;
    QRgb colours[places];
    const int r0 = from.red(), g0 = from.green(), b0 = from.blue();
    const int r1 = to.red(), g1 = to.green(), b1 = to.blue();
    for (int i = 0; i < places; ++i) {
        const qreal t = (i + 0.5) / places;
        colours[i] = qRgb(mix(r0, r1, t), mix(g0, g1, t), mix(b0, b1, t));
    }
    // A pixel's place is ((x + ½)·w + (y + ½)·h) / (w² + h²), below 1; counted in 1/2³² it
    // grows by the same step from one pixel to the next.
    const quint64 whole = 2 * (quint64(width) * quint64(width) + quint64(height) * quint64(height));
    const quint64 step = (quint64(2 * width) << 32) / whole;
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        quint64 place = ((quint64(width) + quint64(2 * y + 1) * quint64(height)) << 32) / whole;
        for (int x = 0; x < width; ++x) {
            line[x] = colours[place >> (32 - placeBits)];
            place += step;
        }
    }
}

void fillRadialDisc(QImage& image, const QPointF& centre, qreal radius, const QColor& inner, const QColor& outer)
{
    if (!(radius > 0))
        return;
    const QRect box = QRectF(centre.x() - radius - 1, centre.y() - radius - 1, 2 * radius + 2, 2 * radius + 2)
                          .toAlignedRect()
                      & image.rect();
    // Lengths in 1/4096 of a pixel: only the distance from the centre takes a square root.
    constexpr int lengthBits = 12;
    constexpr qint64 pixel = qint64(1) << lengthBits;
    const qint64 cx = qRound64(centre.x() * pixel);
    const qint64 cy = qRound64(centre.y() * pixel);
    const qint64 r = qMax<qint64>(qRound64(radius * pixel), 1);
    // Half a pixel beyond the radius the edge has faded out.
    const qint64 rim = r + pixel / 2;
    const qint64 rimSquared = rim * rim;
    // The way from the centre to the rim in 1/65536, by the radius's reciprocal.
    constexpr int wayBits = 16;
    const qint64 perRadius = (qint64(1) << (wayBits + 32)) / r;
    const int innerRed = inner.red(), innerGreen = inner.green(), innerBlue = inner.blue();
    const int redSpan = outer.red() - innerRed;
    const int greenSpan = outer.green() - innerGreen;
    const int blueSpan = outer.blue() - innerBlue;
    const auto over = [](int below, int colour, int coverage) {
        return below + roundedShift(qint64(colour - below) * coverage, lengthBits);
    };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const qint64 dy = (qint64(y) << lengthBits) + pixel / 2 - cy;
        const qint64 dySquared = dy * dy;
        if (dySquared >= rimSquared)
            continue;
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const qint64 dx = (qint64(x) << lengthBits) + pixel / 2 - cx;
            const qint64 squared = dx * dx + dySquared;
            if (squared >= rimSquared)
                continue;
            const qint64 distance = qint64(std::sqrt(double(squared)));
            const int coverage = int(qMin(rim - distance, pixel));
            const qint64 way = (qMin(distance, r) * perRadius) >> 32;
            const QRgb below = line[x];
            line[x] = qRgb(over(qRed(below), innerRed + roundedShift(redSpan * way, wayBits), coverage),
                           over(qGreen(below), innerGreen + roundedShift(greenSpan * way, wayBits), coverage),
                           over(qBlue(below), innerBlue + roundedShift(blueSpan * way, wayBits), coverage));
        }
    }
}

void draw(QImage& image, qint64 msecs)
{
    const qreal t = msecs / 1000.0;
    const qreal w = image.width();
    const qreal h = image.height();
    const qreal unit = qMin(w, h);

    const int hue = int(t * 12.0) % 360;
    fillDiagonalGradient(image, QColor::fromHsv(hue, 120, 170), QColor::fromHsv((hue + 140) % 360, 140, 90));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Stripes drifting to the right.
    const QPen stripePen(QColor(255, 255, 255, 40), unit / 60.0);
    painter.setPen(stripePen);
    const qreal spacing = unit / 8.0;
    const qreal offset = std::fmod(t * spacing * 0.7, spacing);
    for (qreal x = -h + offset; x < w + h; x += spacing)
        painter.drawLine(QPointF(x, 0), QPointF(x - h * 0.4, h));

    // A bar turning about the centre.
    painter.save();
    painter.translate(w / 2, h / 2);
    painter.rotate(t * 40.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 40, 170));
    painter.drawRoundedRect(QRectF(-unit * 0.35, -unit * 0.04, unit * 0.7, unit * 0.08), unit * 0.02, unit * 0.02);
    painter.restore();
    painter.end();

    // A disc wandering on a Lissajous path, ringed like the stripes.
    const QPointF centre(w * (0.5 + 0.35 * qSin(t * 0.9)), h * (0.5 + 0.3 * qSin(t * 1.3 + 1.0)));
    const qreal radius = unit * 0.13;
    fillRadialDisc(image, centre, radius, QColor(255, 250, 220), QColor::fromHsv((hue + 60) % 360, 200, 230));
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(stripePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.end();
}

} // namespace SimulatedScene
