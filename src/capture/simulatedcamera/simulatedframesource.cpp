#include "simulatedframesource.h"

#include <QLinearGradient>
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

// Noise values read from a random place for each frame: a random number per pixel made
// the stand-in camera cost more than the window it draws into.
constexpr quint32 noiseTableSize = 1u << 18;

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
    quint32 position = QRandomGenerator::global()->bounded(noiseTableSize);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = noise[position++ & (noiseTableSize - 1)];
            const QRgb p = line[x];
            line[x] = qRgb(clampChannel((qRed(p) * gain >> 8) + n), clampChannel((qGreen(p) * gain >> 8) + n),
                           clampChannel((qBlue(p) * gain >> 8) + n));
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
    const qreal t = msecs / 1000.0;
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal unit = qMin(w, h);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const int hue = int(t * 12.0) % 360;
    QLinearGradient background(0, 0, w, h);
    background.setColorAt(0.0, QColor::fromHsv(hue, 120, 170));
    background.setColorAt(1.0, QColor::fromHsv((hue + 140) % 360, 140, 90));
    painter.fillRect(image.rect(), background);

    // Stripes drifting to the right.
    painter.setPen(QPen(QColor(255, 255, 255, 40), unit / 60.0));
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

    // A disc wandering on a Lissajous path.
    const QPointF centre(w * (0.5 + 0.35 * qSin(t * 0.9)), h * (0.5 + 0.3 * qSin(t * 1.3 + 1.0)));
    QRadialGradient disc(centre, unit * 0.13);
    disc.setColorAt(0.0, QColor(255, 250, 220));
    disc.setColorAt(1.0, QColor::fromHsv((hue + 60) % 360, 200, 230));
    painter.setBrush(disc);
    painter.drawEllipse(centre, unit * 0.13, unit * 0.13);
    painter.end();

    applySensor(image, ev);
    return image;
}

void SimulatedFrameSource::tick()
{
    emit frameReady(grab(viewfinderSize()));
}
