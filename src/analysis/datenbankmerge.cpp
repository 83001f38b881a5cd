/*
 * Merges the selected rate databases of one folder into a single list of records.
 * zusammenfuehren() reads each file through leseDatenbank() on the one fixed connection name and
 * removes that connection right after, so the next file can use the name again. Each call resets
 * the two name lists, so ausgelassen() and inBenutzung() describe only the most recent merge.
 * Every record a file adds gets the shared focus text.
 */
#include "datenbankmerge.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// A selected name is a plain file name of the databases folder, never a path.
bool istDateiName(const QString& name)
{
    // Rejecting "." and ".." as well as both kinds of separator keeps ordner + '/' + name inside
    // the databases folder; an empty name would point at the folder itself.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

const QString DatenbankMerge::connectionName = QStringLiteral("kelv_analysis_merge");

DatenbankMerge::DatenbankMerge(const QString& datenbankOrdner)
    : ordner(datenbankOrdner)
{
}

QList<DatenbankForm> DatenbankMerge::zusammenfuehren(const QStringList& auswahl, const QString& fokusText)
{
    // Both lists are cleared here, so they report only this merge and never carry names over from
    // an earlier one.
    ausgelasseneNamen.clear();
    benutzteNamen.clear();
    QList<DatenbankForm> liste;
    for (int i = 0; i < auswahl.size(); ++i) {
        const int anfang = liste.size();
        const RateDatabase::ReadStatus ergebnis = leseDatenbank(auswahl.at(i), i, liste);
        // Removed here and not inside leseDatenbank(), because its local QSqlDatabase handle has
        // to be gone first; Qt reports a connection still in use otherwise. It runs after every
        // file, a failed open included, so the fixed name is free for the next one.
        QSqlDatabase::removeDatabase(connectionName);
        if (ergebnis == RateDatabase::ReadStatus::InUse)
            benutzteNamen.append(auswahl.at(i));
        // InUse lands in both lists, while Empty counts as read, so an empty database is never
        // reported as left out.
        if (ergebnis != RateDatabase::ReadStatus::Read && ergebnis != RateDatabase::ReadStatus::Empty)
            ausgelasseneNamen.append(auswahl.at(i));
        // Only the records this file appended, from anfang on, get the focus text.
        for (int r = anfang; r < liste.size(); ++r)
            liste[r].fokusText = fokusText;
    }
    return liste;
}

QStringList DatenbankMerge::ausgelassen() const
{
    return ausgelasseneNamen;
}

QStringList DatenbankMerge::inBenutzung() const
{
    return benutzteNamen;
}

RateDatabase::ReadStatus DatenbankMerge::leseDatenbank(const QString& name, int index,
                                                       QList<DatenbankForm>& ziel) const
{
    const QString pfad = ordner + QLatin1Char('/') + name;
    // Opening a missing file would create an empty one, so it is tested first and
    // the file is opened read-only.
    if (!istDateiName(name) || !QFileInfo(pfad).isFile()) {
        qWarning().noquote() << "Datenbank ausgelassen, Datei fehlt:" << pfad;
        return RateDatabase::ReadStatus::Missing;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(pfad);
    db.setConnectOptions(RateDatabase::connectOptions(RateDatabase::Access::ReadOnly));
    if (!db.open()) {
        qWarning().noquote() << "Datenbank ausgelassen, nicht zu oeffnen:" << pfad << db.lastError().text();
        // A busy error is kept apart from other open failures, so that the caller can list the
        // file in inBenutzung().
        return RateDatabase::isBusyError(db.lastError()) ? RateDatabase::ReadStatus::InUse
                                                         : RateDatabase::ReadStatus::CannotOpen;
    }
    const RateDatabase::ReadStatus status =
        RateDatabase::readEntries(db, index, name, RateDatabase::Fallbacks::DescriptionSendTextPicture, ziel);
    // A successful open does not yet mean the entries could be read, so the status from reading is
    // logged again by its kind.
    if (status == RateDatabase::ReadStatus::InUse)
        qWarning().noquote() << "Datenbank ausgelassen, in Benutzung:" << pfad;
    else if (status != RateDatabase::ReadStatus::Read && status != RateDatabase::ReadStatus::Empty)
        qWarning().noquote() << "Datenbank ausgelassen, nicht lesbar:" << pfad;
    return status;
}
