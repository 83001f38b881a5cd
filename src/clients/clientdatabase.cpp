#include "clientdatabase.h"

#include "app/datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ClientDatabase {

QString connectionName()
{
    return QStringLiteral("kelv_clients");
}

QString path()
{
    return DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
}

Installation ensureInstalled()
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    const QString file = path();
    if (QFile::exists(file))
        return Installation::Present;
    if (!QFile::copy(QStringLiteral(":/Clients_Database.db"), file))
        return Installation::Failed;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    return Installation::Installed;
}

QSqlDatabase open()
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName())
                          ? QSqlDatabase::database(connectionName(), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    db.close();
    db.setDatabaseName(path());
    if (!db.open())
        qDebug() << db.lastError().text();
    return db;
}

QString firstTable(const QSqlDatabase& db)
{
    return db.tables().value(0);
}

KlientStruct fromValues(const QStringList& values)
{
    KlientStruct klient;
    klient.nummer = values.value(0).toInt();
    klient.anrede = values.value(1);
    klient.vorname = values.value(2);
    klient.nachname = values.value(3);
    klient.geburtsdatum = values.value(4);
    klient.strasse = values.value(5);
    klient.postleitzahl = values.value(6);
    klient.wohnort = values.value(7);
    klient.bemerkung_1 = values.value(8);
    klient.bemerkung_2 = values.value(9);
    return klient;
}

KlientStruct fromRecord(const QSqlRecord& record)
{
    QStringList values;
    for (int column = 0; column < 10; ++column)
        values.append(record.value(column).toString());
    return fromValues(values);
}

QList<KlientStruct> readAll()
{
    QList<KlientStruct> clients;
    const QString name = QStringLiteral("kelv_clients_read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path());
        if (QFile::exists(path()) && db.open()) {
            const QString table = firstTable(db);
            if (!table.isEmpty()) {
                QSqlQuery query(db);
                // The table name comes from the file; quoted as an identifier.
                query.exec(QStringLiteral("SELECT * FROM ")
                           + db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
                while (query.next())
                    clients.append(fromRecord(query.record()));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return clients;
}

int nextNumber(const QString& lastRowNummer)
{
    return lastRowNummer.toInt() + 1;
}

KlientStruct anonymous()
{
    KlientStruct klient;
    klient.vorname = QStringLiteral("Scan");
    klient.nachname = QStringLiteral("Anonym");
    return klient;
}

bool sameClient(const KlientStruct& a, const KlientStruct& b)
{
    return a.nummer == b.nummer && a.anrede == b.anrede && a.vorname == b.vorname && a.nachname == b.nachname
           && a.geburtsdatum == b.geburtsdatum && a.strasse == b.strasse && a.postleitzahl == b.postleitzahl
           && a.wohnort == b.wohnort && a.bemerkung_1 == b.bemerkung_1 && a.bemerkung_2 == b.bemerkung_2;
}

} // namespace ClientDatabase
