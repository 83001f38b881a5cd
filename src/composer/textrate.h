#pragma once

#include <QString>
#include <QVector>

class QPushButton;
class QWidget;

namespace TextRate {

// The token values of a text in scan order: longest token first, spaces add nothing,
// characters outside the token table count 0.
QVector<int> tokenValues(const QString& text);

// The Park-Miller minimal standard generator (multiplier 16807, modulus 2^31 - 1).
class MinimalStandardGenerator
{
public:
    explicit MinimalStandardGenerator(quint32 seed);
    quint32 next();
    // A uniform integer in [0, b] by rejection sampling, b < 2147483645.
    quint32 uniform(quint32 b);

private:
    quint64 state;
};

// Shuffles the digits with two exchanges per draw; the list length must be even.
void shuffleDigits(QVector<int>& digits, MinimalStandardGenerator& generator);

} // namespace TextRate

// Eight decimal digits that depend on nothing but the text.
QString calculateRateText(const QString& text);

// The text rate of the digits of every push button below `page`, skipping the ones
// whose digits equal the current text of `totalButton`; written into `totalButton`.
QString calculateGesamtRate(const QWidget* page, QPushButton* totalButton);
