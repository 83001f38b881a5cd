#include "simulatedframesource.h"

#include "simulatedframebuffer.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

#include <vector>

namespace {

constexpr int frameIntervalMs = 66;
constexpr int noiseAmplitude = 18;

int clampChannel(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Noise values read from a random place for each row: a random number per pixel made
// the stand-in camera cost more than the window it draws into, and a table as large as a
// frame would be kept for nothing but the noise.
constexpr quint32 noiseTableSize = 1u << 16;

const std::vector<qint8>& noiseTable()
{
    static const std::vector<qint8> table = [] {
        std::vector<qint8> values(noiseTableSize);
        quint32 state = QRandomGenerator::global()->generate() | 1u;
        for (qint8& value : values) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            value = qint8(int(state % (2 * noiseAmplitude + 1)) - noiseAmplitude);
        }
        return values;
    }();
    return table;
}

// Gain and per-pixel noise like a small webcam sensor.
void applySensor(QImage& image, qreal ev)
{
    const int gain = qRound(256.0 * qPow(2.0, ev));
    const std::vector<qint8>& noise = noiseTable();
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        quint32 position = QRandomGenerator::global()->bounded(noiseTableSize);
        for (int x = 0; x < width; ++x) {
            const int n = noise[position++ & (noiseTableSize - 1)];
            const QRgb p = line[x];
            line[x] = qRgb(clampChannel((qRed(p) * gain >> 8) + n), clampChannel((qGreen(p) * gain >> 8) + n),
                           clampChannel((qBlue(p) * gain >> 8) + n));
        }
    }
}

int mix(int from, int to, qreal t)
{
    return from + qRound((to - from) * t);
}

// The scene's colours change with every frame. Their gradients are filled here rather
// than by a painter, which keeps a colour table of every gradient it has drawn.

// Runs from `from` at the top left corner to `to` at the bottom right one.
void fillDiagonalGradient(QImage& image, const QColor& from, const QColor& to)
{
    const int width = image.width();
    const int height = image.height();
    const qreal lengthSquared = qreal(width) * width + qreal(height) * height;
    const int r0 = from.red(), g0 = from.green(), b0 = from.blue();
    const int r1 = to.red(), g1 = to.green(), b1 = to.blue();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qreal t = qBound(0.0, ((x + 0.5) * width + (y + 0.5) * height) / lengthSquared, 1.0);
            line[x] = qRgb(mix(r0, r1, t), mix(g0, g1, t), mix(b0, b1, t));
        }
    }
}

// A disc shading from `inner` at its centre to `outer` at its rim, with a smoothed edge.
void fillRadialDisc(QImage& image, const QPointF& centre, qreal radius, const QColor& inner, const QColor& outer)
{
    const QRect box = QRectF(centre.x() - radius - 1, centre.y() - radius - 1, 2 * radius + 2, 2 * radius + 2)
                          .toAlignedRect()
                      & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const qreal dy = y + 0.5 - centre.y();
        for (int x = box.left(); x <= box.right(); ++x) {
            const qreal dx = x + 0.5 - centre.x();
            const qreal distance = qSqrt(dx * dx + dy * dy);
            const qreal coverage = qMin(radius + 0.5 - distance, 1.0);
            if (coverage <= 0)
                continue;
            const qreal t = qMin(distance / radius, 1.0);
            const QRgb below = line[x];
            line[x] = qRgb(mix(qRed(below), mix(inner.red(), outer.red(), t), coverage),
                           mix(qGreen(below), mix(inner.green(), outer.green(), t), coverage),
                           mix(qBlue(below), mix(inner.blue(), outer.blue(), t), coverage));
        }
    }
}

} // namespace

SimulatedFrameSource::SimulatedFrameSource(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedFrameSource::tick);
}

QSize SimulatedFrameSource::viewfinderSize()
{
    return QSize(640, 480);
}

void SimulatedFrameSource::setRunning(bool running)
{
    if (running == m_timer.isActive())
        return;
    if (running) {
        m_timer.start();
        tick();
    } else {
        m_timer.stop();
        m_frame.reset();
        emit stopped();
    }
}

bool SimulatedFrameSource::isRunning() const
{
    return m_timer.isActive();
}

void SimulatedFrameSource::setExposureCompensation(qreal ev)
{
    m_ev = ev;
}

qreal SimulatedFrameSource::exposureCompensation() const
{
    return m_ev;
}

QImage SimulatedFrameSource::grab(const QSize& size) const
{
    return renderScene(size, m_clock.elapsed(), m_ev);
}

QImage SimulatedFrameSource::renderScene(const QSize& size, qint64 msecs, qreal ev)
{
    QImage image(size, QImage::Format_RGB32);
    renderScene(image, msecs, ev);
    return image;
}

void SimulatedFrameSource::renderScene(QImage& image, qint64 msecs, qreal ev)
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

    applySensor(image, ev);
}

void SimulatedFrameSource::tick()
{
    // A viewfinder keeps the frame it shows until the next one comes. The next is drawn
    // into those same pixels, so a running camera holds one frame instead of two: like
    // the buffer of a capture driver, a frame shows the newest picture, and a receiver
    // that wants to keep a picture copies it.
    const QSize size = viewfinderSize();
    if (!m_frame || m_frame->size() != size)
        m_frame = std::make_shared<QImage>(size, QImage::Format_RGB32);
    renderScene(*m_frame, m_clock.elapsed(), m_ev);
    emit frameReady(QVideoFrame(new SimulatedFrameBuffer(m_frame), size, QVideoFrame::Format_RGB32));
}
