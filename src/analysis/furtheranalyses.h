#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The parts of the smaller analyses (automatic database choice, resonance, follow-up
// numbers, potency, manual test) that do not depend on the main window.
namespace FurtherAnalyses {

// How many databases the automatic choice picks: lower plus a draw over 0 … (upper - lower)
// from the global generator, at most `anzahlNamen`.
int automatikAnzahl(int lower, int upper, int anzahlNamen);

// The names the numbers point at, number mod the count of names; a name may come more
// than once. Empty when there are no names.
QStringList automatikAuswahl(const QList<quint32>& zahlen, const QStringList& namen);

// "0% Resonanz" … "100% Resonanz" in steps of ten.
QStringList resonanzSkala();

// The scale text the first number points at; empty without numbers.
QString resonanzStufe(const QList<quint32>& zahlen);

// The result row text: the scale text and the focus text in brackets.
QString resonanzZeile(const QString& stufe, const QString& fokusText);

// The popup text: the scale text, its explanation and, with a focus text, the focus text.
QString resonanzPopup(const QString& stufe, const QString& fokusText);

// Each number reduced to 0 … 99.
QList<int> wiederholungsListe(const QList<quint32>& zahlen);

// A potency drawn from the global generator; empty when there is none to draw from.
QString zufallsPotenz(const QStringList& potenzen);

// The brightness of one pulsing arrow: counts 0 … 100 and back, one step per tick.
class PfeilPuls
{
public:
    explicit PfeilPuls(int start);

    void schritt();
    int wert() const { return zaehler; }

private:
    int zaehler;
    bool aufwaerts = true;
};

// `bild` with its alpha scaled by `alpha` of 255.
QImage pfeilMitAlpha(const QImage& bild, int alpha);

} // namespace FurtherAnalyses
