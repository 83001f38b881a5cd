#include "renderedcolour.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace KelvTest {

QColor renderedFill(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

QString hueName(const QColor& colour)
{
    // Clearly tinted only; frames, text and plain fields stay near grey.
    if (colour.saturation() < 60 || colour.alpha() < 128)
        return QStringLiteral("plain");
    const int hue = colour.hue();
    if (hue < 20 || hue > 340)
        return QStringLiteral("red");
    if (hue > 170 && hue < 250)
        return QStringLiteral("blue");
    return colour.name();
}

} // namespace KelvTest
