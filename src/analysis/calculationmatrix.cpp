#include "calculationmatrix.h"

#include "core/radionicrandom.h"

#include <QDebug>

namespace {

// Red + green + blue of the pixels 1 … width - 2 of row y, as pixel() would give them,
// read straight from the scan line in the formats it can be summed from.
quint32 zeilenSumme(const QImage& img, int y)
{
    const int ende = img.width() - 1;
    const uchar* zeile = img.constScanLine(y);
    quint32 summe = 0;
    switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(zeile);
        for (int x = 1; x < ende; ++x)
            summe += (pixel[x] & 0xff) + ((pixel[x] >> 8) & 0xff) + ((pixel[x] >> 16) & 0xff);
        break;
    }
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        // The same three bytes in either order, so the row is one run of bytes to add.
        for (int i = 3; i < 3 * ende; ++i)
            summe += zeile[i];
        break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    {
        // Read as words, which adds many pixels at once; the colour bytes come first in memory.
        const quint32* pixel = reinterpret_cast<const quint32*>(zeile);
        constexpr int farbe = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 8;
        for (int x = 1; x < ende; ++x) {
            const quint32 p = pixel[x] >> farbe;
            summe += (p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff);
        }
        break;
    }
    case QImage::Format_Grayscale8:
        for (int x = 1; x < ende; ++x)
            summe += 3 * quint32(zeile[x]);
        break;
    default:
        // lesbar() hands every other format over converted.
        Q_UNREACHABLE();
    }
    return summe;
}

// The picture in a format that zeilenSumme reads directly: the camera's own formats as
// they are, any other converted once (premultiplied ones stay premultiplied, as pixel()
// reads them).
QImage lesbar(const QImage& img)
{
    switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_Grayscale8:
        return img;
    default:
        return img.convertToFormat(img.pixelFormat().premultiplied() == QPixelFormat::Premultiplied
                                       ? QImage::Format_ARGB32_Premultiplied
                                       : QImage::Format_ARGB32);
    }
}

} // namespace

namespace CalculationMatrix {

QList<quint32> radionicCalculationMatrix(const QImage& foto, int anzahlZahlen)
{
    const QImage img = lesbar(foto);
    const int breite = img.width();
    const int hoehe = img.height();
    qDebug() << "Foto: " << breite << hoehe;

    QList<quint32> zahlen;
    if (anzahlZahlen <= 0)
        return zahlen;
    // The seeds first, then their first values in one go, which computes many at once.
    QVector<quint32> seeds;
    seeds.reserve(anzahlZahlen);

    const int bandHoehe = hoehe / anzahlZahlen;
    // Per row the pixel counter c adds c, c + 1, …, c + n - 1 to the sum, n being the
    // number of pixels read; all of it is arithmetic modulo 2^32.
    const quint32 n = breite > 2 ? quint32(breite - 2) : 0;
    const quint32 zaehlerAnteil = quint32(quint64(n) * (n > 0 ? n - 1 : 0) / 2);

    quint32 c = quint32(randomIntInRange(0, anzahlZahlen));
    for (int band = 0; band < anzahlZahlen; ++band) {
        quint32 s = quint32(randomIntInRange(0, anzahlZahlen));
        if (n > 0) {
            for (int y = band * bandHoehe; y < (band + 1) * bandHoehe; ++y) {
                s += zeilenSumme(img, y) + n * c + zaehlerAnteil;
                c += n;
            }
        }
        seeds.append(s);
        c = quint32(randomIntInRange(0, anzahlZahlen));
    }
    const QVector<quint32> werte = RadionicRandom::firstSeededValues(seeds);
    zahlen.reserve(anzahlZahlen);
    for (quint32 wert : werte)
        zahlen.append(wert);
    return zahlen;
}

} // namespace CalculationMatrix
