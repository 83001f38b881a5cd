/*
 * Draws analysis results from the merged database list by reading a number list in a fixed order.
 * The first number it uses seeds a result count, and each pick then uses three consecutive numbers
 * (candidate index, intensity, level seed) through ziehe. The three modes differ in how the count
 * is split over the databases and which candidates share a pool. The sort helpers order each
 * mode's picks by intensity and then hit count; the single-database mode also merges repeated
 * names within a database.
 */
#include "resultmodes.h"

#include "core/radionicrandom.h"

#include <QDebug>

#include <algorithm>
#include <numeric>

namespace {

// Positions in BigList of the entries of each database, indexed by datenbankIndex.
QVector<QVector<int>> positionenJeDatenbank(const QList<DatenbankForm>& BigList)
{
    // Entries with a negative database index are skipped; the outer vector grows to the highest
    // index seen, and indices without entries get empty groups.
    QVector<QVector<int>> gruppen;
    for (int i = 0; i < BigList.size(); ++i) {
        const int k = BigList.at(i).datenbankIndex;
        if (k < 0)
            continue;
        if (k >= gruppen.size())
            gruppen.resize(k + 1);
        gruppen[k].append(i);
    }
    return gruppen;
}

void meldeKeineResultate(QString* meldung)
{
    if (meldung)
        *meldung = ResultModes::tr("Zero results.");
}

QList<DatenbankForm> sortiereNachIntensitaetUndTreffern(QList<DatenbankForm> liste)
{
    // The first sort orders by intensity, high first. The second sort only reorders the first
    // `mehrfach` positions, by hit count, and its stability keeps the intensity order among equal
    // counts.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const DatenbankForm& a, const DatenbankForm& b) { return a.intensity > b.intensity; });
    const auto mehrfach = std::count_if(liste.cbegin(), liste.cend(),
                                        [](const DatenbankForm& e) { return e.trefferAnzahl > 1; });
    std::stable_sort(liste.begin(), liste.begin() + mehrfach,
                     [](const DatenbankForm& a, const DatenbankForm& b) { return a.trefferAnzahl > b.trefferAnzahl; });
    return liste;
}

} // namespace

ResultModes::ResultModes(const Settings& settings)
    : settings(settings)
{
    // A scale needs at least two steps; a damaged settings file must not divide by zero.
    this->settings.intensityRange = qMax(2, settings.intensityRange);
}

int ResultModes::intensitaet(quint32 m) const
{
    const quint32 r = quint32(settings.intensityRange);
    if (settings.intensityIsPlusMinus)
        return int(m % (2 * r - 1)) - int(r) + 1;
    return int(m % (r - 1)) + 1;
}

DatenbankForm ResultModes::ziehe(const QList<DatenbankForm>& BigList, QVector<int>& kandidaten,
                                 const QList<quint32>& matrixList, int p) const
{
    // Callers pass a non-empty candidate list. takeAt removes the chosen position, so no entry is
    // drawn twice from the same pool.
    const int index = int(matrixList.at(p) % quint32(kandidaten.size()));
    DatenbankForm pick = BigList.at(kandidaten.takeAt(index));
    pick.intensity = intensitaet(matrixList.at(p + 1));
    // Every fresh pick counts as one hit; only handleDoppelteUndSort_einzelModus raises it.
    pick.trefferAnzahl = 1;
    pick.ebenenProzente = RadionicRandom::randomEbenenList(matrixList.at(p + 2), settings.anzahlEbenen);
    pick.ebenenSystem.name = settings.ebenenSystemName;
    return pick;
}

QList<DatenbankForm> ResultModes::gesamtDatenbankModusMatrix(const QList<quint32>& matrixList,
                                                             const QList<DatenbankForm>& BigList,
                                                             QString* meldung) const
{
    if (meldung)
        meldung->clear();
    QList<DatenbankForm> resultate;
    if (matrixList.isEmpty())
        return resultate;
    const int anzahl = seededRandomIntInRange(settings.lowerValue, settings.upperValue, matrixList.at(0));
    if (anzahl <= 0) {
        meldeKeineResultate(meldung);
        return resultate;
    }
    QVector<int> pool(BigList.size());
    std::iota(pool.begin(), pool.end(), 0);
    const int n = qMin(anzahl, BigList.size());
    // Pick j reads numbers 3j+1 … 3j+3, so the loop also stops when the list cannot supply all
    // three. A list of 7 numbers allows picks 0 and 1, which read positions 1–3 and 4–6.
    for (int j = 0; j < n && 3 * j + 3 < matrixList.size(); ++j)
        resultate.append(ziehe(BigList, pool, matrixList, 3 * j + 1));
    return resultate;
}

QList<DatenbankForm> ResultModes::jedeDatenbankModusMatrix(const QList<quint32>& matrixList,
                                                           const QList<DatenbankForm>& BigList) const
{
    QList<DatenbankForm> resultate;
    const QVector<QVector<int>> gruppen = positionenJeDatenbank(BigList);
    int p = 0;
    // The first database without entries ends the mode; later ones are not reached.
    for (int k = 0; k < gruppen.size() && !gruppen.at(k).isEmpty() && p < matrixList.size(); ++k) {
        QVector<int> eigene = gruppen.at(k);
        // Each database's count is seeded by the next unread number. That number is consumed even
        // when the count is zero or the database's entries run out early.
        const int anzahl = seededRandomIntInRange(settings.lowerValue, settings.upperValue, matrixList.at(p));
        ++p;
        // Three numbers must remain from p onward for ziehe; a database whose own entries run out
        // stops early.
        for (int pick = 0; pick < anzahl && !eigene.isEmpty() && p + 2 < matrixList.size(); ++pick) {
            resultate.append(ziehe(BigList, eigene, matrixList, p));
            p += 3;
        }
    }
    qDebug() << "matrixZaehler gebraucht jede:" << p;
    return resultate;
}

QList<DatenbankForm> ResultModes::datenbankFairness(const QList<quint32>& matrixList,
                                                    const QList<DatenbankForm>& BigList, QString* meldung) const
{
    if (meldung)
        meldung->clear();
    QList<DatenbankForm> resultate;
    // At least two numbers are needed: one seeds the count and one seeds the quotas.
    if (matrixList.size() < 2)
        return resultate;
    const int anzahl = seededRandomIntInRange(settings.lowerValue, settings.upperValue, matrixList.at(0));
    if (anzahl <= 0) {
        meldeKeineResultate(meldung);
        return resultate;
    }
    if (BigList.isEmpty())
        return resultate;
    // The number of databases is taken from the last entry's index plus one.
    const int datenbanken = BigList.constLast().datenbankIndex + 1;
    // The quotas spread min(count, entries) picks over the databases, each number modulo the
    // database count.
    const QVector<int> quota = RadionicRandom::randomDatenbankenFairnessList(
        matrixList.at(1), datenbanken, qMin(anzahl, BigList.size()));
    const QVector<QVector<int>> gruppen = positionenJeDatenbank(BigList);
    // The first pick's index is the number that seeded the quotas.
    int p = 1;
    for (int k = 0; k < quota.size(); ++k) {
        // value(k) yields an empty group for an index that positionenJeDatenbank never filled.
        QVector<int> eigene = gruppen.value(k);
        // A quota above the database's entry count is cut; the surplus is not passed on.
        const int b = qMin(quota.at(k), eigene.size());
        for (int pick = 0; pick < b && p + 2 < matrixList.size(); ++pick) {
            resultate.append(ziehe(BigList, eigene, matrixList, p));
            p += 3;
        }
    }
    return resultate;
}

QList<DatenbankForm> ResultModes::handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList)
{
    return sortiereNachIntensitaetUndTreffern(rawList);
}

QList<DatenbankForm> ResultModes::handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList)
{
    return sortiereNachIntensitaetUndTreffern(kalkList);
}

QList<DatenbankForm> ResultModes::handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList)
{
    QList<DatenbankForm> resultat;
    int hoechsterIndex = -1;
    for (const DatenbankForm& e : qAsConst(rawList))
        hoechsterIndex = qMax(hoechsterIndex, e.datenbankIndex);

    // Databases are processed in ascending index from 0, and their sorted groups are appended one
    // after another. Entries with a negative index are never grouped and so drop out.
    for (int k = 0; k <= hoechsterIndex; ++k) {
        QList<DatenbankForm> gruppe;
        for (const DatenbankForm& e : qAsConst(rawList)) {
            if (e.datenbankIndex == k)
                gruppe.append(e);
        }
        // Of a name picked t times only the last pick stays, with t hits and intensity 100.
        QList<DatenbankForm> behalten;
        for (int i = 0; i < gruppe.size(); ++i) {
            bool spaeterGleich = false;
            for (int j = i + 1; j < gruppe.size(); ++j) {
                // Example: a name at group positions 0, 2 and 4. Pass i = 0 raises positions 2 and
                // 4 to two hits, and pass i = 2 raises position 4 to three. Only position 4 has no
                // later twin, so it alone is kept.
                if (gruppe.at(j).text == gruppe.at(i).text) {
                    gruppe[j].intensity = 100;
                    ++gruppe[j].trefferAnzahl;
                    spaeterGleich = true;
                }
            }
            if (!spaeterGleich)
                behalten.append(gruppe.at(i));
        }
        resultat.append(sortiereNachIntensitaetUndTreffern(behalten));
    }
    return resultat;
}
