/*
 * Sits between frame producer and viewfinder surface: present() delivers frames and stop() ends
 * the session. It never deletes the surface.
 */
#pragma once

#include <QVideoFrame>
#include <QVideoRendererControl>

// Hands the live frames to the viewfinder's video surface.
class SimulatedVideoRendererControl : public QVideoRendererControl
{
    Q_OBJECT

public:
    explicit SimulatedVideoRendererControl(QObject* parent);

    QAbstractVideoSurface* surface() const override;
    void setSurface(QAbstractVideoSurface* surface) override;

    void present(const QVideoFrame& frame);
    void stop();

private:
    QAbstractVideoSurface* m_surface = nullptr;
};
