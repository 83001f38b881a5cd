#include "calculationmatrix.h"

#include "core/radionicrandom.h"

#include <QDebug>

namespace {

// Red + green + blue of the pixels 1 … width - 2 of row y.
quint32 zeilenSumme(const QImage& img, int y)
{
    const int ende = img.width() - 1;
    quint32 summe = 0;
    switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        // Camera photos arrive in these formats; reading the scan line gives the same
        // components as pixel() at a fraction of the cost.
        const QRgb* zeile = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 1; x < ende; ++x)
            summe += (zeile[x] & 0xff) + ((zeile[x] >> 8) & 0xff) + ((zeile[x] >> 16) & 0xff);
        break;
    }
    default:
        for (int x = 1; x < ende; ++x) {
            const QRgb p = img.pixel(x, y);
            summe += quint32(qRed(p) + qGreen(p) + qBlue(p));
        }
        break;
    }
    return summe;
}

} // namespace

namespace CalculationMatrix {

QList<quint32> radionicCalculationMatrix(const QImage& img, int anzahlZahlen)
{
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
