/*
 * Passes frames to the surface the viewfinder set. The surface is started, or restarted, in the
 * frame's format whenever it is inactive or the frame's size changes.
 */
#include "simulatedvideorenderercontrol.h"

#include <QAbstractVideoSurface>
#include <QDebug>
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
    // The old surface is stopped before it is let go, so it is not left started.
    stop();
    m_surface = surface;
}

void SimulatedVideoRendererControl::present(const QVideoFrame& frame)
{
    if (!m_surface)
        return;
    if (!m_surface->isActive() || m_surface->surfaceFormat().frameSize() != frame.size()) {
        m_surface->stop();
        // If the surface refuses the format, this frame is dropped and the next frame tries again.
        if (!m_surface->start(QVideoSurfaceFormat(frame.size(), frame.pixelFormat()))) {
            qWarning() << "Simulated camera: the viewfinder does not take the frames:" << m_surface->error();
            return;
        }
    }
    m_surface->present(frame);
}

void SimulatedVideoRendererControl::stop()
{
    if (m_surface && m_surface->isActive())
        m_surface->stop();
}
