#include "simulatedframesource.h"

#include "simulatedframebuffer.h"
#include "simulatedscene.h"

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
    SimulatedScene::draw(image, msecs);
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
