#include "editordatabase.h"

#include "app/clock.h"
#include "databases/editornames.h"
#include "databases/ratedatabase.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

int EditorDatabase::idAtOffset(const QSqlDatabase& db, int offset)
{
    if (offset < 0)
        return -1;
    const QString table = RateDatabase::entriesTable(db);
    qDebug() << "nameFirstTable get_SQL_ID_widthTableRow" << table;
    if (table.isEmpty())
        return -1;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT ID FROM %1 LIMIT 1 OFFSET :offset").arg(RateDatabase::quotedIdentifier(table)));
    query.bindValue(QStringLiteral(":offset"), offset);
    const bool ok = query.exec();
    qDebug() << "query filename" << query.lastQuery();
    if (!ok) {
        qDebug().noquote() << QStringLiteral("Fehler beim Ausführen der Abfrage:\n") + query.lastError().text();
        return -1;
    }
    if (query.next()) {
        const int id = query.value(0).toInt();
        qDebug() << "ID Wert für Zeile" << offset + 1 << ":" << id;
        return id;
    }
    qDebug() << "Kein Ergebnis für Zeile" << offset + 1;
    return -1;
}

bool EditorDatabase::deleteRows(const QSqlDatabase& db, const QList<int>& ids)
{
    const QString table = RateDatabase::entriesTable(db);
    if (table.isEmpty())
        return false;
    QSqlDatabase connection = db;
    if (!connection.transaction())
        return false;
    QSqlQuery query(db);
    bool ok = query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(RateDatabase::quotedIdentifier(table)));
    for (int i = 0; ok && i < ids.size(); ++i) {
        query.bindValue(QStringLiteral(":ID"), ids.at(i));
        ok = query.exec();
    }
    if (ok && connection.commit())
        return true;
    qDebug().noquote() << QStringLiteral("Fehler beim Löschen der Zeilen:\n") + query.lastError().text();
    connection.rollback();
    return false;
}

EditorDatabase::CopyResult EditorDatabase::copy(const QString& source, const QString& name, QString* destination)
{
    *destination = EditorNames::databasePath(QFileInfo(source).absolutePath(), name);
    if (destination->isEmpty())
        return CopyResult::InvalidName;
    if (QFileInfo::exists(*destination))
        return CopyResult::Exists;
    return QFile::copy(source, *destination) ? CopyResult::Copied : CopyResult::Failed;
}

bool EditorDatabase::touch(const QString& path)
{
    QFile file(path);
    // Opening for appending writes nothing but allows setting the time.
    if (!file.open(QIODevice::Append))
        return false;
    return file.setFileTime(Clock::currentDateTime(), QFileDevice::FileModificationTime);
}
