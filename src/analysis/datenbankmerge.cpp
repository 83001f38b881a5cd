#include "datenbankmerge.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

QString quoted(QString identifier)
{
    return QLatin1Char('"') + identifier.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A selected name is a plain file name of the databases folder, never a path.
bool istDateiName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// One value of the admin row (ID 1); a failure is logged and gives an empty value.
QVariant adminWert(QSqlDatabase& db, const QString& tabelle, const char* spalte, const char* fehlerText)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(QLatin1String(spalte), tabelle));
    query.bindValue(QStringLiteral(":ID"), 1);
    if (!query.exec()) {
        qDebug().noquote() << QLatin1String(fehlerText) + query.lastError().text();
        return QVariant();
    }
    return query.next() ? query.value(0) : QVariant();
}

QPixmap bildAus(const QVariant& wert)
{
    QPixmap bild;
    const QByteArray bytes = wert.toByteArray();
    if (!bytes.isEmpty())
        bild.loadFromData(bytes);
    return bild;
}

} // namespace

const QString DatenbankMerge::connectionName = QStringLiteral("kelv_analysis_merge");

DatenbankMerge::DatenbankMerge(const QString& datenbankOrdner)
    : ordner(datenbankOrdner)
{
}

QList<DatenbankForm> DatenbankMerge::zusammenfuehren(const QStringList& auswahl, const QString& fokusText)
{
    ausgelasseneNamen.clear();
    QList<DatenbankForm> liste;
    for (int i = 0; i < auswahl.size(); ++i) {
        const Lesen ergebnis = leseDatenbank(auswahl.at(i), i, fokusText, liste);
        QSqlDatabase::removeDatabase(connectionName);
        if (ergebnis == Lesen::Unlesbar)
            ausgelasseneNamen.append(auswahl.at(i));
    }
    return liste;
}

QStringList DatenbankMerge::ausgelassen() const
{
    return ausgelasseneNamen;
}

DatenbankMerge::Lesen DatenbankMerge::leseDatenbank(const QString& name, int index, const QString& fokusText,
                                                    QList<DatenbankForm>& ziel) const
{
    const QString pfad = ordner + QLatin1Char('/') + name;
    // Opening a missing file would create an empty one, so it is tested first and
    // the file is opened read-only.
    if (!istDateiName(name) || !QFileInfo(pfad).isFile()) {
        qWarning().noquote() << "Datenbank ausgelassen, Datei fehlt:" << pfad;
        return Lesen::Unlesbar;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(pfad);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        qWarning().noquote() << "Datenbank ausgelassen, nicht zu oeffnen:" << pfad << db.lastError().text();
        return Lesen::Unlesbar;
    }

    QSqlQuery tabellen(db);
    if (!tabellen.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1"))) {
        qWarning().noquote() << "Datenbank ausgelassen, nicht lesbar:" << pfad << tabellen.lastError().text();
        return Lesen::Unlesbar;
    }
    // A file without any table holds no entries.
    if (!tabellen.next())
        return Lesen::Gelesen;
    const QString tabelle = quoted(tabellen.value(0).toString());

    const QPixmap adminBild =
        bildAus(adminWert(db, tabelle, "bilder", "Fehler beim Laden des Gruppen-Bildes aus der Datenbank:\n"));
    const QString adminBeschreibung =
        adminWert(db, tabelle, "column2", "Fehler beim Laden der globalen Beschreibung aus der Datenbank:\n").toString();
    const QString adminSendeText =
        adminWert(db, tabelle, "column3", "Fehler beim Laden der globalen Beschreibung aus der Datenbank:\n").toString();

    QSqlQuery zeilen(db);
    zeilen.setForwardOnly(true);
    if (!zeilen.exec(QStringLiteral("SELECT * FROM %1").arg(tabelle))) {
        qWarning().noquote() << "Datenbank ausgelassen, nicht lesbar:" << pfad << zeilen.lastError().text();
        return Lesen::Unlesbar;
    }
    const int spalten = zeilen.record().count();
    // Columns are taken by position; a table with fewer columns leaves the rest empty.
    const auto text = [&zeilen, spalten](int spalte) {
        return spalte < spalten ? zeilen.value(spalte).toString() : QString();
    };
    const int anfang = ziel.size();
    // The first row is the admin row, which describes the database and is no entry.
    bool adminZeile = true;
    while (zeilen.next()) {
        if (adminZeile) {
            adminZeile = false;
            continue;
        }
        // Filled in place: a record is large, and the merge runs on every analysis.
        ziel.append(DatenbankForm());
        DatenbankForm& eintrag = ziel.last();
        eintrag.datenbankIndex = index;
        eintrag.datenbankName = name;
        eintrag.text = text(1);
        eintrag.beschreibung = text(2);
        if (eintrag.beschreibung.isEmpty())
            eintrag.beschreibung = adminBeschreibung;
        eintrag.sendeText = text(3);
        if (eintrag.sendeText.isEmpty())
            eintrag.sendeText = adminSendeText;
        eintrag.column4 = text(4);
        eintrag.column5 = text(5);
        eintrag.filename = text(6);
        if (spalten > 7) {
            eintrag.picture = bildAus(zeilen.value(7));
            if (eintrag.picture.isNull())
                eintrag.picture = adminBild;
        }
        eintrag.fokusText = fokusText;
    }
    // A file that breaks off while being read is left out whole, not taken in part.
    if (zeilen.lastError().isValid()) {
        qWarning().noquote() << "Datenbank ausgelassen, nicht lesbar:" << pfad << zeilen.lastError().text();
        ziel.erase(ziel.begin() + anfang, ziel.end());
        return Lesen::Unlesbar;
    }
    return Lesen::Gelesen;
}
