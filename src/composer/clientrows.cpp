#include "composer/clientrows.h"

#include "app/datafolder.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace ClientRows {

QString text(const KlientStruct& klient)
{
    if (klient.nachname == QLatin1String("Anonym"))
        return QString();
    return klient.anrede + QLatin1Char('\n') + klient.vorname + QLatin1Char(' ') + klient.nachname +
        QLatin1Char('\n') + klient.strasse + QStringLiteral("\n\n") + klient.postleitzahl + QLatin1Char(' ') +
        klient.wohnort;
}

QList<KlientStruct> readClientDatabase(bool* found)
{
    *found = false;
    QList<KlientStruct> clients;
    const QString path = DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
    if (!QFileInfo(path).isFile())
        return clients;
    const QString connection = QStringLiteral("composerClients_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open() && !db.tables().isEmpty()) {
            *found = true;
            const QString table = db.tables().first();
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT * FROM \"") + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QLatin1Char('"'));
            while (query.next()) {
                KlientStruct klient;
                klient.nummer = query.value(0).toInt();
                QString* texts[] = {&klient.anrede,   &klient.vorname,      &klient.nachname,
                                    &klient.geburtsdatum, &klient.strasse, &klient.postleitzahl,
                                    &klient.wohnort,  &klient.bemerkung_1, &klient.bemerkung_2};
                for (int i = 0; i < 9; ++i)
                    *texts[i] = query.value(i + 1).toString();
                clients.append(klient);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return clients;
}

} // namespace ClientRows
