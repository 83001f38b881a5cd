#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

// What stands in front of the simulated camera, drawn without the sensor's noise: a moving
// pattern whose colours change with every frame. The gradient and the disc are filled
// here rather than by a painter, which keeps a colour table of every gradient it has drawn;
// their per-pixel work is integer arithmetic, with what depends only on the frame worked out
// once per frame.
namespace SimulatedScene {

// Draws the scene at `msecs` after the camera started over the whole of `image`
// (Format_RGB32), in place.
void draw(QImage& image, qint64 msecs);

// Runs from `from` at the top left corner to `to` at the bottom right one.
void fillDiagonalGradient(QImage& image, const QColor& from, const QColor& to);

// A disc shading from `inner` at its centre to `outer` at its rim, with a smoothed edge,
// over what the image holds.
void fillRadialDisc(QImage& image, const QPointF& centre, qreal radius, const QColor& inner, const QColor& outer);

} // namespace SimulatedScene
