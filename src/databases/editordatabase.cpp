/*
 * Helpers the editor calls on a rate file beside its table model. They find a row's ID by
 * position, delete rows by ID in one transaction, copy a file under a new name and stamp its
 * modification time. They also judge whether a file is intact, which table it holds and whether
 * changes to it can be stored. Each function is static and takes either the open connection or a
 * path; raw file reads go through SqliteFile, because the editor's connection may hold the file
 * locked.
 */
#include "editordatabase.h"
#include "app/checkedwrite.h"

#include "app/clock.h"
#include "app/sqlitefile.h"
#include "databases/editornames.h"
#include "databases/ratedatabase.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int EditorDatabase::idAtOffset(const QSqlDatabase& db, int offset)
{
    // A negative offset names no row, so -1 comes back without a query.
    if (offset < 0)
        return -1;
    const QString table = RateDatabase::entriesTable(db);
    qDebug() << "nameFirstTable get_SQL_ID_widthTableRow" << table;
    if (table.isEmpty())
        return -1;
    QSqlQuery query(db);
    // Without ORDER BY, the row at an offset is the one SQLite returns in its own order. The table
    // name is quoted and the offset is bound.
    query.prepare(QStringLiteral("SELECT ID FROM %1 LIMIT 1 OFFSET :offset").arg(RateDatabase::quotedIdentifier(table)));
    query.bindValue(QStringLiteral(":offset"), offset);
    const bool ok = query.exec();
    qDebug() << "query filename" << query.lastQuery();
    if (!ok) {
        qDebug().noquote() << QStringLiteral("Fehler beim Ausführen der Abfrage:\n") + query.lastError().text();
        return -1;
    }
    // An offset past the end, such as offset 5 in a table of 5 rows, gives -1 just as a failed
    // query does.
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
    // transaction() and commit() are not const, so a copy of the handle is used; it names the same
    // connection.
    QSqlDatabase connection = db;
    if (!connection.transaction())
        return false;
    QSqlQuery query(db);
    bool ok = query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(RateDatabase::quotedIdentifier(table)));
    // The loop stops at the first failed delete. An empty list commits an empty transaction and
    // returns true, and an ID with no row still succeeds.
    for (int i = 0; ok && i < ids.size(); ++i) {
        query.bindValue(QStringLiteral(":ID"), ids.at(i));
        ok = query.exec();
    }
    if (ok && connection.commit())
        return true;
    qDebug().noquote() << QStringLiteral("Fehler beim Löschen der Zeilen:\n") + query.lastError().text();
    // Any failure rolls back, so rows deleted before it come back.
    connection.rollback();
    return false;
}

EditorDatabase::CopyResult EditorDatabase::copy(const QString& source, const QString& name, QString* destination,
                                                QString* reason)
{
    *destination = EditorNames::databasePath(QFileInfo(source).absolutePath(), name);
    // The path is empty when EditorNames refuses the name, and *destination is then empty too.
    if (destination->isEmpty())
        return CopyResult::InvalidName;
    // An existing file is never overwritten.
    if (QFileInfo::exists(*destination))
        return CopyResult::Exists;
    // Read through SQLite, which the editor's connection may hold locked, and written as every new
    // file of the data folder is: through the folder as it was checked.
    QByteArray bytes;
    if (SqliteFile::readWhole(source, &bytes, reason) && CheckedWrite::saveNewFile(*destination, bytes, reason))
        return CopyResult::Copied;
    qWarning() << "The database was not copied to" << *destination << *reason;
    return CopyResult::Failed;
}

bool EditorDatabase::touch(const QString& path)
{
    // By its path: a descriptor of the file's own would drop the editor connection's locks as it closes.
    // Only a file the user may write is stamped, as a write would.
    const QByteArray name = QFile::encodeName(path);
    const qint64 stamp = Clock::currentDateTime().toMSecsSinceEpoch();
    // The first entry keeps the access time; the second sets the modification time from Clock,
    // split into seconds and nanoseconds, so 1500 ms gives 1 s and 500000000 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(stamp / 1000), long(stamp % 1000) * 1000000}};
    // With AT_EACCESS, write access is tested for the effective user first, so an unwritable file
    // is left unstamped and false comes back.
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0
           && ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}

bool EditorDatabase::looksDamaged(const QString& path)
{
    // Read through SQLite, which the editor's connection may hold locked.
    SqliteFile file;
    // A file that does not open, or an empty one, is not called damaged here.
    if (file.open(path) != SQLITE_OK)
        return false;
    const qint64 size = file.size();
    if (size <= 0)
        return false;
    const QByteArray header = file.read(0, 100);
    // Fewer than 100 header bytes, or a wrong 16-byte magic string, mark a file that is not
    // SQLite.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return true;
    const auto number = [&header](int offset, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(header.at(offset + i));
        return value;
    };
    // The page size is the big-endian 2 bytes at offset 16, where the value 1 stands for 65536.
    quint64 pageSize = number(16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint64 pages = number(28, 4);
    // The page count is only kept by writers that also keep this counter in step.
    const bool countValid = pages != 0 && number(24, 4) == number(92, 4);
    // For example, 10 pages of 4096 bytes need 40960 bytes, so a 32768-byte file is cut off.
    return countValid && quint64(size) < pages * pageSize;
}

EditorDatabase::TableStatus EditorDatabase::inspect(const QSqlDatabase& db, QString* table)
{
    QSqlQuery catalogue(db);
    // Reading the catalogue proves the file opens as a database; the escaped LIKE leaves out
    // SQLite's internal tables.
    if (!catalogue.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1"))) {
        qWarning() << "Rate database not readable:" << db.databaseName() << catalogue.lastError().text();
        return TableStatus::Damaged;
    }
    *table = RateDatabase::entriesTable(db);
    if (table->isEmpty())
        return TableStatus::NoTable;
    // A table that does not read is damaged and never converted.
    QSqlQuery rows(db);
    if (!rows.exec(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(RateDatabase::quotedIdentifier(*table)))) {
        qWarning() << "Rate database table not readable:" << db.databaseName() << rows.lastError().text();
        return TableStatus::Damaged;
    }
    // finish() releases the read statement before needsRebuild queries the same connection.
    rows.finish();
    return RateDatabase::needsRebuild(db, *table) ? TableStatus::NeedsRebuild : TableStatus::Usable;
}

bool EditorDatabase::isWritable(const QSqlDatabase& db, const QString& path)
{
    const QFileInfo file(path);
    // The folder must be writable as well, since SQLite creates its journal there.
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return false;
    // Root may write any file: the owner's choice is read from the file, as every checked write reads it.
    CheckedWrite::Place place;
    // When the place cannot be determined, the owner's choice is not checked.
    if (CheckedWrite::placeOf(path, &place) && !CheckedWrite::mayReplace(place.folder, place.name))
        return false;
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Only for the SQLite driver's handle is the connection asked whether main was opened
    // read-only.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
        if (connection && sqlite3_db_readonly(connection, "main") == 1)
            return false;
    }
    return true;
}
