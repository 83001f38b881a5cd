#include "calculationmatrix.h"

#include "core/radionicrandom.h"

#include <QDebug>

namespace {

// Values are added in runs of this many: a run of bytes sums to at most 255 * 256, which
// fits a 16-bit lane, so the compiler keeps many narrow sums side by side; the fixed
// length lets it do so without a remainder inside the run.
constexpr int lauf = 256;

// The sum of n bytes.
quint32 byteSumme(const uchar* bytes, int n)
{
    quint32 summe = 0;
    int i = 0;
    for (; i + lauf <= n; i += lauf) {
        quint16 teil = 0;
        for (int k = 0; k < lauf; ++k)
            teil += bytes[i + k];
        summe += teil;
    }
    for (; i < n; ++i)
        summe += bytes[i];
    return summe;
}

// The sum of the three colour bytes of n words whose colour sits in the low three bytes
// once shifted right by `farbe`. Red and blue are summed in the two halves of one word,
// green on its own, each run folded before a half can overflow.
template<int farbe>
quint32 farbSumme(const quint32* pixel, int n)
{
    quint32 summe = 0;
    int x = 0;
    for (; x + lauf <= n; x += lauf) {
        quint32 rotBlau = 0;
        quint32 gruen = 0;
        for (int k = 0; k < lauf; ++k) {
            const quint32 p = pixel[x + k] >> farbe;
            rotBlau += p & 0x00ff00ff;
            gruen += p & 0x0000ff00;
        }
        summe += (rotBlau & 0xffff) + (rotBlau >> 16) + (gruen >> 8);
    }
    for (; x < n; ++x) {
        const quint32 p = pixel[x] >> farbe;
        summe += (p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff);
    }
    return summe;
}

// Red + green + blue of the pixels 1 … width - 2 of row y, as pixel() would give them,
// read straight from the scan line in the formats it can be summed from.
quint32 zeilenSumme(const QImage& img, int y)
{
    const int n = img.width() - 2;
    const uchar* zeile = img.constScanLine(y);
    switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return farbSumme<0>(reinterpret_cast<const quint32*>(zeile) + 1, n);
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        // The same three bytes in either order, so the row is one run of bytes to add.
        return byteSumme(zeile + 3, 3 * n);
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        // Read as words; the colour bytes come first in memory.
        return farbSumme<Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 8>(reinterpret_cast<const quint32*>(zeile) + 1, n);
    case QImage::Format_Grayscale8:
        return 3 * byteSumme(zeile + 1, n);
    default:
        // lesbar() hands every other format over converted.
        Q_UNREACHABLE();
    }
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
