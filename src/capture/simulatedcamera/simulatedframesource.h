#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <QVideoFrame>

#include <memory>

// The simulated camera's frames: the scene in front of it (SimulatedScene) with sensor
// noise, so that two pictures taken one after the other always differ.
class SimulatedFrameSource : public QObject
{
    Q_OBJECT

public:
    explicit SimulatedFrameSource(QObject* parent = nullptr);

    static QSize viewfinderSize();

    void setRunning(bool running);
    bool isRunning() const;

    // Brightness correction in EV steps, as set through the exposure control.
    void setExposureCompensation(qreal ev);
    qreal exposureCompensation() const;

    // The scene as it looks now, at the given size.
    QImage grab(const QSize& size) const;

    static QImage renderScene(const QSize& size, qint64 msecs, qreal ev);
    // Draws the scene over the whole of `image`, in place.
    static void renderScene(QImage& image, qint64 msecs, qreal ev);

signals:
    void frameReady(const QVideoFrame& frame);
    void stopped();

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    // The pixels every viewfinder frame shows.
    std::shared_ptr<QImage> m_frame;
    qreal m_ev = 0.0;
};
