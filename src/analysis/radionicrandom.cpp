/*
 * Maps 32-bit random numbers into integer ranges, from a replaceable global generator or from a
 * seed, and turns seeded number lists into level percentages and per-database quotas. A given seed
 * always yields the same values, so every seeded result can be reproduced.
 */
#include "radionicrandom.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdlib>

namespace {
// When set, globalGenerator hands this out instead of Qt's global generator; null restores the
// default.
QRandomGenerator* replacedGenerator = nullptr;
}

int randomIntInRange(int a, int b)
{
    return RadionicRandom::valueInRange(RadionicRandom::globalGenerator()->generate(), a, b);
}

int seededRandomIntInRange(int a, int b, uint seed)
{
    return RadionicRandom::valueInRange(QRandomGenerator(seed).generate(), a, b);
}

namespace RadionicRandom {

QRandomGenerator* globalGenerator()
{
    return replacedGenerator ? replacedGenerator : QRandomGenerator::global();
}

void setGlobalGenerator(QRandomGenerator* generator)
{
    replacedGenerator = generator;
}

int valueInRange(quint32 value, int a, int b)
{
    if (b <= a)
        return a;
    // The value is read as signed 32-bit, and its absolute value is taken modulo the width. With a
    // = 1, b = 6 and value 0xFFFFFFFF: -1 → 1 → 1 % 6 = 1 → 2. The width is computed in 64 bits,
    // so even the full int range cannot overflow.
    const qint64 signedValue = qint32(value);
    const qint64 width = qint64(b) - a + 1;
    return int(a + std::llabs(signedValue) % width);
}

QVector<quint32> seededValues(uint seed, int count)
{
    QVector<quint32> values(qMax(0, count));
    if (count > 0)
        QRandomGenerator(seed).fillRange(values.data(), values.size());
    return values;
}

QList<int> prozenteAusWerten(const QVector<quint32>& values)
{
    QList<int> prozente;
    double sum = 0;
    for (quint32 v : values)
        sum += v;
    for (quint32 v : values) {
        // An all-zero list gives each entry an even share, and the loop only runs on a non-empty
        // list, so size is never zero here. Flooring can leave the total below 100: the values 1,
        // 1, 1 give 33 each, 99 in all.
        if (sum == 0)
            prozente.append(100 / values.size());
        else
            prozente.append(int(std::floor(double(v) / sum * 100)));
    }
    return prozente;
}

QList<int> randomEbenenList(uint seed, int anzahlEbenen)
{
    return prozenteAusWerten(seededValues(seed, anzahlEbenen));
}

QVector<int> quotenAusWerten(const QVector<quint32>& values, int anzahlDatenbanken)
{
    if (anzahlDatenbanken <= 0)
        return {};
    QVector<int> quota(anzahlDatenbanken, 0);
    for (quint32 v : values)
        ++quota[int(v % quint32(anzahlDatenbanken))];
    return quota;
}

QVector<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate)
{
    return quotenAusWerten(seededValues(seed, anzahlResultate), anzahlDatenbanken);
}

} // namespace RadionicRandom
