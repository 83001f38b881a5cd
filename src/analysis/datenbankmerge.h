#pragma once

#include "app/datenbankform.h"
#include "databases/ratedatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reads every entry of the selected rate databases into one list of records, in
// selection order, with the database's admin row filling in a missing description,
// send text or picture. Each file is read on a connection of its own that is
// released before the next file, so no other window's connection is disturbed.
class DatenbankMerge
{
public:
    static const QString connectionName;

    explicit DatenbankMerge(const QString& datenbankOrdner);

    QList<DatenbankForm> zusammenfuehren(const QStringList& auswahl, const QString& fokusText);

    // The selected databases that the last merge could not read and left out.
    QStringList ausgelassen() const;
    // Of those, the ones that another program held locked.
    QStringList inBenutzung() const;

private:
    RateDatabase::ReadStatus leseDatenbank(const QString& name, int index, QList<DatenbankForm>& ziel) const;

    QString ordner;
    QStringList ausgelasseneNamen;
    QStringList benutzteNamen;
};
