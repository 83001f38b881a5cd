#pragma once

#include <QImage>
#include <QList>

namespace CalculationMatrix {

// Reduces a photo to `anzahlZahlen` numbers, one per horizontal band from the top.
// Each band's pixel sum, mixed with draws of the global generator, seeds the band's
// number; empty when `anzahlZahlen` is not positive.
QList<quint32> radionicCalculationMatrix(const QImage& img, int anzahlZahlen);

} // namespace CalculationMatrix
