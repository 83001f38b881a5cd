/*
 * Pure helpers for the smaller analyses: they map drawn numbers onto names, a resonance scale and
 * the range 0 to 99, and pick a random potency. Number mappings use the number modulo the list
 * size, so any quint32 lands on a valid entry. PfeilPuls holds a counter that sweeps up and down
 * between 0 and 100, and pfeilMitAlpha applies such a value as opacity to an image.
 */
#include "furtheranalyses.h"

#include "core/radionicrandom.h"

#include <QPainter>

namespace FurtherAnalyses {

int automatikAnzahl(int lower, int upper, int anzahlNamen)
{
    const int anzahl = lower + randomIntInRange(0, qMax(0, upper - lower));
    // With lower 2 and upper 5 the count is 2 plus a draw of 0 to 3, then capped by the number of
    // names; upper below lower always yields lower.
    return qMin(anzahl, anzahlNamen);
}

QStringList automatikAuswahl(const QList<quint32>& zahlen, const QStringList& namen)
{
    QStringList gewaehlt;
    if (namen.isEmpty())
        return gewaehlt;
    for (const quint32 zahl : zahlen)
        gewaehlt << namen.at(int(zahl % quint32(namen.size())));
    return gewaehlt;
}

QStringList resonanzSkala()
{
    QStringList skala;
    for (int prozent = 0; prozent <= 100; prozent += 10)
        skala << QString::number(prozent) + QStringLiteral("% Resonanz");
    return skala;
}

QString resonanzStufe(const QList<quint32>& zahlen)
{
    if (zahlen.isEmpty())
        return QString();
    const QStringList skala = resonanzSkala();
    // The scale has eleven entries, so 25 gives 25 mod 11 = 3, "30% Resonanz"; only the first
    // number is used.
    return skala.at(int(zahlen.first() % quint32(skala.size())));
}

QString resonanzZeile(const QString& stufe, const QString& fokusText)
{
    return stufe + QStringLiteral(" (") + fokusText + QLatin1Char(')');
}

QString resonanzPopup(const QString& stufe, const QString& fokusText)
{
    QString text = stufe + QStringLiteral("\n\n0% = Keine Resonanz\n100% = maximale Resonanz");
    if (!fokusText.isEmpty())
        text += QStringLiteral("\n\n[ ") + fokusText + QStringLiteral(" ]");
    return text;
}

QList<int> wiederholungsListe(const QList<quint32>& zahlen)
{
    QList<int> liste;
    for (const quint32 zahl : zahlen)
        liste << int(zahl % 100u);
    return liste;
}

QString zufallsPotenz(const QStringList& potenzen)
{
    // The draw is bounded by the list itself, so a shorter list is never read past its end.
    if (potenzen.isEmpty())
        return QString();
    return potenzen.at(randomIntInRange(0, potenzen.size() - 1));
}

PfeilPuls::PfeilPuls(int start)
    : zaehler(start)
{
}

void PfeilPuls::schritt()
{
    if (aufwaerts) {
        // The direction turns on reaching 100 or 0, so the value goes 99, 100, 99, and from 1 to 0
        // and back up.
        if (++zaehler >= 100)
            aufwaerts = false;
    } else {
        if (--zaehler <= 0)
            aufwaerts = true;
    }
}

QImage pfeilMitAlpha(const QImage& bild, int alpha)
{
    // Premultiplied format makes DestinationIn scale the colour channels along with alpha.
    QImage ergebnis = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&ergebnis);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // DestinationIn keeps each pixel scaled by the fill's alpha; the fill's colour is ignored. 128
    // about halves the opacity; values outside 0 to 255 are clamped.
    painter.fillRect(ergebnis.rect(), QColor(0, 0, 0, qBound(0, alpha, 255)));
    painter.end();
    return ergebnis;
}

} // namespace FurtherAnalyses
