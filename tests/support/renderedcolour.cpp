/*
 * Judges widget colours as they are actually drawn, from grabbed images. renderedFill reads one
 * pixel six in from the right edge at mid height, and renderedInk and inkContrast read every pixel
 * to find the colour that stands out most in lightness. The QWidget form of renderedInk grabs the
 * widget and hands the image to the QImage form, which takes its fill from that same point.
 * checkMenuEntries walks a menu and its submenus and passes each entry's image to a callback. None
 * of these functions keeps state.
 */
#include "renderedcolour.h"

#include "app/themes.h"

#include <QHash>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

namespace KelvTest {

QColor renderedFill(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

QColor renderedInk(QWidget* widget)
{
    return renderedInk(widget->grab().toImage());
}

QImage shownArea(QWidget* widget)
{
    QWidget* window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint()), widget->size())).toImage();
}

QColor renderedInk(const QImage& image)
{
    // The same point renderedFill samples, so fill and ink are judged against each other
    // consistently.
    const int fillLightness = image.pixelColor(image.width() - 6, image.height() / 2).lightness();
    QColor ink;
    int farthest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            const int distance = qAbs(colour.lightness() - fillLightness);
            // farthest starts at -1, so the first pixel is always taken; with strict > a tie keeps
            // the earlier pixel, and a uniform image returns the fill itself.
            if (distance > farthest) {
                farthest = distance;
                ink = colour;
            }
        }
    }
    return ink;
}

double inkContrast(const QImage& image, QColor* drawn)
{
    QHash<QRgb, int> counts;
    QRgb ground = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A pixel replaces the ground only once its count passes the current ground's count,
            // so on a tie the colour counted first stays the ground.
            if (++counts[pixel] > counts.value(ground))
                ground = pixel;
        }
    }
    const int groundLightness = QColor(ground).lightness();
    QColor ink(ground);
    // Runs over the distinct colours only. Because ink starts as the ground, an image of one
    // colour gives a ratio of 1.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (qAbs(QColor(it.key()).lightness() - groundLightness) > qAbs(ink.lightness() - groundLightness))
            ink = QColor(it.key());
    }
    if (drawn)
        *drawn = ink;
    return Themes::contrastRatio(ink, QColor(ground));
}

QString hueName(const QColor& colour)
{
    // Clearly tinted only; frames, text and plain fields stay near grey.
    if (colour.saturation() < 60 || colour.alpha() < 128)
        return QStringLiteral("plain");
    const int hue = colour.hue();
    // Red wraps around 0/360, so it takes the bands at both ends; any other hue falls through to
    // the colour's hex name.
    if (hue < 20 || hue > 340)
        return QStringLiteral("red");
    if (hue > 170 && hue < 250)
        return QStringLiteral("blue");
    return colour.name();
}

void checkMenuEntries(QMenu* menu, const QString& name,
                      const std::function<void(const QString&, const QImage&)>& check)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled() || action->text().isEmpty())
            continue;
        check(name + QStringLiteral(" > ") + action->text(),
              menu->grab(menu->actionGeometry(action).adjusted(2, 2, -2, -2)).toImage());
        if (QMenu* sub = action->menu()) {
            // The submenu is shown at the entry's right edge so that its entries are laid out and
            // drawn before they are grabbed; it is hidden again once they are checked.
            sub->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
            // Names chain down the menu tree, as in "File > Export > PDF".
            checkMenuEntries(sub, name + QStringLiteral(" > ") + action->text(), check);
            sub->hide();
        }
    }
}

} // namespace KelvTest
