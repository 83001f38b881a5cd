#include "simulatedvideorenderercontrol.h"

#include <QAbstractVideoSurface>
#include <QDebug>
#include <QVideoFrame>
#include <QVideoSurfaceFormat>

SimulatedVideoRendererControl::SimulatedVideoRendererControl(QObject* parent)
    : QVideoRendererControl(parent)
{
}

QAbstractVideoSurface* SimulatedVideoRendererControl::surface() const
{
    return m_surface;
}

void SimulatedVideoRendererControl::setSurface(QAbstractVideoSurface* surface)
{
    if (surface == m_surface)
        return;
    stop();
    m_surface = surface;
}

void SimulatedVideoRendererControl::present(const QImage& frame)
{
    if (!m_surface)
        return;
    const QVideoFrame videoFrame(frame);
    if (!m_surface->isActive() || m_surface->surfaceFormat().frameSize() != frame.size()) {
        m_surface->stop();
        if (!m_surface->start(QVideoSurfaceFormat(frame.size(), videoFrame.pixelFormat()))) {
            qWarning() << "Simulated camera: the viewfinder does not take the frames:" << m_surface->error();
            return;
        }
    }
    m_surface->present(videoFrame);
}

void SimulatedVideoRendererControl::stop()
{
    if (m_surface && m_surface->isActive())
        m_surface->stop();
}
