#pragma once

#include <QList>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class QRandomGenerator;

// A draw in [a, b], both ends included, from the program's global generator.
int randomIntInRange(int a, int b);

// A draw in [a, b] from the first value of a generator seeded with `seed`.
int seededRandomIntInRange(int a, int b, uint seed);

namespace RadionicRandom {

// The generator behind randomIntInRange: QRandomGenerator::global() unless replaced.
QRandomGenerator* globalGenerator();

// Tests and benchmarks install a seeded generator here so that a whole analysis is
// reproducible; nullptr restores the system-seeded one. The caller keeps ownership.
void setGlobalGenerator(QRandomGenerator* generator);

// Maps one 32-bit draw into [a, b]: the value read as signed, its absolute value
// (2^31 for -2^31) modulo the width of the range.
int valueInRange(quint32 value, int a, int b);

// The first `count` values of a fresh generator seeded with `seed`, exactly as
// QRandomGenerator(seed) delivers them.
QVector<quint32> seededValues(uint seed, int count);

// The first value of a fresh generator seeded with `seed`: seededValues(seed, 1).
quint32 firstSeededValue(uint seed);

// The first value for each of the seeds, computed many seeds side by side; the same
// as firstSeededValue on each, several times faster for long lists.
QVector<quint32> firstSeededValues(const QVector<quint32>& seeds);

// The ways of computing firstSeededValues that this processor offers, fastest first; the
// first is the one in use. Tests compare every one of them.
QStringList firstSeededValueKernels();

// firstSeededValues computed the named way; empty for a name the processor does not offer.
QVector<quint32> firstSeededValues(const QVector<quint32>& seeds, const QString& kernel);

// One percentage per value: its share of the sum, floored. Values that sum to zero
// have no shares, so each gets an equal one.
QList<int> prozenteAusWerten(const QVector<quint32>& values);

// The level percentages of one result.
QList<int> randomEbenenList(uint seed, int anzahlEbenen);

// One quota per database: every value adds one to the quota of (value mod anzahlDatenbanken).
QVector<int> quotenAusWerten(const QVector<quint32>& values, int anzahlDatenbanken);

// How many of `anzahlResultate` results each database gets in the fairness mode.
QVector<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate);

} // namespace RadionicRandom
