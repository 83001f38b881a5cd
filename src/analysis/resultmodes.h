#pragma once

#include "app/datenbankform.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

// The three ways an analysis picks its results from the merged databases, and the
// sorts that order each mode's picks. Every pick reads three consecutive numbers of
// the picture's number list: the index, the intensity and the level seed.
class ResultModes
{
    Q_DECLARE_TR_FUNCTIONS(ResultModes)

public:
    struct Settings
    {
        int lowerValue = 1; // the number of results is drawn from lowerValue … upperValue
        int upperValue = 6;
        bool intensityIsPlusMinus = false;
        int intensityRange = 100;
        QString ebenenSystemName;
        int anzahlEbenen = 0;
    };

    explicit ResultModes(const Settings& settings);

    // Each mode returns its picks. When the drawn count is zero it returns none and sets
    // `meldung` to the text the user is shown; it stays empty otherwise.

    // "of all selected db": one pool for all databases.
    QList<DatenbankForm> gesamtDatenbankModusMatrix(const QList<quint32>& matrixList,
                                                    const QList<DatenbankForm>& BigList,
                                                    QString* meldung = nullptr) const;
    // "of every selected db": each database draws its own count; a zero count only skips that database.
    QList<DatenbankForm> jedeDatenbankModusMatrix(const QList<quint32>& matrixList,
                                                  const QList<DatenbankForm>& BigList) const;
    // "of all selected db, Database fairness": the count is spread over the databases by seeded quotas.
    QList<DatenbankForm> datenbankFairness(const QList<quint32>& matrixList, const QList<DatenbankForm>& BigList,
                                           QString* meldung = nullptr) const;

    static QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList);
    static QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList);
    static QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList);

    // The intensity that the number m gives on the configured scale.
    int intensitaet(quint32 m) const;

private:
    // Takes the candidate chosen by matrixList[p] out of `kandidaten` (positions in
    // BigList) and returns its copy with the values of matrixList[p + 1] and [p + 2].
    DatenbankForm ziehe(const QList<DatenbankForm>& BigList, QVector<int>& kandidaten,
                        const QList<quint32>& matrixList, int p) const;

    Settings settings;
};
