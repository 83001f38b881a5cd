#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace KelvTest {

// The colour a widget shows in its fill, as drawn: sampled near its right end, away
// from its frame and from text that starts at the left.
QColor renderedFill(QWidget* widget);

// The name a user would give a fill: "red", "blue", or "plain" for the greys and
// whites of an unmarked field.
QString hueName(const QColor& colour);

// The colour of what is drawn on the fill (text, for a label or a menu bar): the drawn
// colour whose lightness lies farthest from the fill's, so edge smoothing does not count.
QColor renderedInk(QWidget* widget);
QColor renderedInk(const QImage& image);

// How well what is drawn in the image reads on its ground: the contrast (1 to 21) between the
// image's most frequent colour, taken as the ground, and the drawn colour farthest from it in
// lightness. An image of the text area alone keeps frames and arrows from counting as text.
// `ink`, when given, receives that drawn colour.
double inkContrast(const QImage& image, QColor* ink = nullptr);

// The widget's area as the user sees it in its window, with whatever shows through it.
QImage shownArea(QWidget* widget);

// Gives `check` the texts a user reads in a shown menu, each as drawn with its name: its enabled
// entries and those of its submenus. Disabled entries are meant to look unavailable.
void checkMenuEntries(QMenu* menu, const QString& name,
                      const std::function<void(const QString&, const QImage&)>& check);

} // namespace KelvTest
