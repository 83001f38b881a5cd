/*
 * Reads, creates and repairs rate databases, which are SQLite files whose first ordinary table
 * holds an admin row and then the entries, all through the process-wide default Qt SQL connection.
 * Methods given a path point that connection at the file with open() and call close() before they
 * return, so only one file is open through them at a time. The writers create, fill and
 * rebuildWithoutId run their statements inside one transaction. On failure they turn the error
 * into a reason for the user through writeFailureReason while the connection is still open. The
 * readers first run checkEntriesTable, then map columns by position and skip the first row as the
 * admin row.
 */
#include "ratedatabase.h"

#include "app/systemerrortext.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// open() compares the connection's driver against this name and replaces a default connection that
// was made with any other driver.
const QLatin1String driverName("QSQLITE");

// Texts are never written as NULL; only the two picture columns may be NULL.
QString text(const QString& value)
{
    // The test is isNull, not isEmpty: a value that is empty but not null is passed on unchanged.
    return value.isNull() ? QStringLiteral("") : value;
}

// No database is passed, so the query runs on the default connection, the file that open() last
// pointed it at. On either failure the error is logged and, when `failure` is given, copied there
// for writeFailureReason.
bool insertRow(const QString& table, const RateRow& row, QSqlError* failure = nullptr)
{
    QSqlQuery query;
    // A table name cannot be bound as a parameter, so it is quoted into the statement text while
    // every value goes through a placeholder.
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (column1, column2, column3, column4, column5, filename, bilder) "
                                      "VALUES (:column1, :column2, :column3, :column4, :column5, :filename, :bilder)")
                           .arg(RateDatabase::quotedIdentifier(table)))) {
        qWarning() << "Insert into rate database failed:" << query.lastError().text();
        if (failure)
            *failure = query.lastError();
        return false;
    }
    query.bindValue(QStringLiteral(":column1"), text(row.column1));
    query.bindValue(QStringLiteral(":column2"), text(row.column2));
    query.bindValue(QStringLiteral(":column3"), text(row.column3));
    query.bindValue(QStringLiteral(":column4"), text(row.column4));
    query.bindValue(QStringLiteral(":column5"), text(row.column5));
    // The two picture columns are bound as the QVariant they hold, so a null variant stays NULL in
    // the file.
    query.bindValue(QStringLiteral(":filename"), row.filename);
    query.bindValue(QStringLiteral(":bilder"), row.bilder);
    if (!query.exec()) {
        qWarning() << "Insert into rate database failed:" << query.lastError().text();
        if (failure)
            *failure = query.lastError();
        return false;
    }
    return true;
}

// Counts columns of that name without regard to case. When the check itself fails, count stays 0
// and the ALTER is tried anyway; its failure is only logged.
void addColumnIfMissing(const QSqlDatabase& db, const QString& table, const QString& column, const QString& type)
{
    QSqlQuery check(db);
    int count = 0;
    if (check.prepare(
            QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(:table) WHERE name = :column COLLATE NOCASE"))) {
        check.bindValue(QStringLiteral(":table"), table);
        check.bindValue(QStringLiteral(":column"), column);
        check.exec();
    }
    // isActive is false when either prepare or exec failed, so both cases take the logging branch.
    if (check.isActive() && check.next())
        count = check.value(0).toInt();
    else
        qDebug().noquote() << QStringLiteral("Fehler beim Check PRAGMA Column:\n") + check.lastError().text();
    if (count != 0)
        return;
    QSqlQuery alter(db);
    // Only the table name is quoted; column and type are inserted as given, and upgradeColumns
    // passes fixed literals for them.
    if (!alter.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(RateDatabase::quotedIdentifier(table), column, type)))
        qDebug().noquote() << QStringLiteral("Fehler beim Erstellen von Column %1:\n").arg(column)
                                  + alter.lastError().text();
}

// The picture bytes; the format is detected from the bytes when the picture is shown.
EntryPicture pictureOf(const QVariant& value, const EntryPicture& fallback = EntryPicture())
{
    // A NULL value gives the fallback without reading any bytes; otherwise the bytes go to
    // EntryPicture::fromBytes together with the fallback.
    return value.isNull() ? fallback : EntryPicture::fromBytes(value.toByteArray(), fallback);
}

// One value of the admin row (ID 1); a failure is logged and gives an empty value.
QVariant adminValue(const QSqlDatabase& db, const QString& table, const char* column, const char* errorText)
{
    QSqlQuery query(db);
    // `table` arrives already quoted (readEntries passes quotedIdentifier), and the column comes
    // from fixed literals.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(QLatin1String(column), table));
    query.bindValue(QStringLiteral(":ID"), 1);
    if (!query.exec()) {
        qDebug().noquote() << QLatin1String(errorText) + query.lastError().text();
        return QVariant();
    }
    // A missing row with ID 1 gives the same null QVariant as a failed query, and its toString()
    // is empty, so the fallbacks then stay empty.
    return query.next() ? query.value(0) : QVariant();
}

// These are the eight names in the order that checkEntriesTable compares by position. readEntries
// relies on this same order when it copies column i into a field.
const QStringList rateColumns{QStringLiteral("ID"),      QStringLiteral("column1"), QStringLiteral("column2"),
                              QStringLiteral("column3"), QStringLiteral("column4"), QStringLiteral("column5"),
                              QStringLiteral("filename"), QStringLiteral("bilder")};
// A table with fewer columns leaves the missing fields empty, but it starts with ID.
constexpr int requiredColumns = 1;

} // namespace

RateRow RateRow::adminPlaceholders()
{
    RateRow row;
    row.column1 = QStringLiteral("DB_Name");
    row.column2 = QStringLiteral("DB_Beschreibung");
    row.column3 = QStringLiteral("DB_Sendetext");
    row.column4 = QStringLiteral("DB_Quelle");
    row.column5 = QStringLiteral("DB_Externer_Link");
    row.filename = QStringLiteral("DB_Bild_DateiName");
    // Stored as text in the BLOB column; it never decodes as a picture.
    row.bilder = QStringLiteral("DB_Bild");
    return row;
}

// The isFile check comes first because the driver would create a missing path. The connection is
// fetched with open=false so that nothing is opened before the options are set.
bool RateDatabase::open(const QString& path, Access access)
{
    if (!QFileInfo(path).isFile()) {
        qWarning() << "Rate database not found:" << path;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                               : QSqlDatabase::addDatabase(driverName);
    if (db.driverName() != driverName)
        db = QSqlDatabase::addDatabase(driverName);
    // Connect options and file name only take effect on the next open, so whatever file the
    // connection still holds is closed first.
    db.close();
    db.setConnectOptions(connectOptions(access));
    db.setDatabaseName(path);
    if (!db.open()) {
        qWarning() << "Cannot open rate database" << path << db.lastError().text();
        return false;
    }
    return true;
}

QString RateDatabase::openFailureReason(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // A failed stat gives errno directly, for example ENOENT for a missing file or EACCES when a
    // folder on the path cannot be searched.
    if (::stat(name.constData(), &status) != 0)
        return SystemErrorText::forCode(errno);
    // A folder passes stat, so it is reported as EISDIR.
    if (S_ISDIR(status.st_mode))
        return SystemErrorText::forCode(EISDIR);
    // The driver falls back to reading where it may not write; it fails where it may not read.
    // Asked with this process's own rights, as the driver opens.
    if (::faccessat(AT_FDCWD, name.constData(), R_OK, AT_EACCESS) != 0)
        return SystemErrorText::forCode(errno);
    // Every file-system check passed, so the trouble lies in the contents and only a general text
    // is given.
    return tr("the file could not be opened as a database");
}

// The connection stays registered after close, so the next open() reuses it with new options and a
// new file name.
void RateDatabase::close()
{
    if (QSqlDatabase::contains())
        QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

bool RateDatabase::create(const QString& path, const QString& table, const RateRow& adminRow,
                          const QList<RateRow>& entries)
{
    // Creates the empty file, so that open() accepts the path. It is made new: a name
    // that is taken, by a file or by a link that leads anywhere, is never written through.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning() << "Cannot create rate database" << path << file.errorString();
        return false;
    }
    // Closed before SQLite opens it; a zero-byte file is accepted by SQLite as an empty database.
    file.close();
    if (fill(path, table, adminRow, entries))
        return true;
    // Only reached for a file this call made itself, since NewOnly refused any existing name.
    QFile::remove(path);
    return false;
}

// Each step runs only if every step before it succeeded, and `failure` keeps the first error. The
// order is: open, begin the transaction, create the table, insert the admin row, insert the
// entries in list order, commit.
bool RateDatabase::fill(const QString& path, const QString& table, const RateRow& adminRow,
                        const QList<RateRow>& entries, QString* reason)
{
    QSqlError failure;
    bool ok = open(path);
    // Fetched even when open failed, so that its lastError is available; open=false keeps this
    // from opening anything.
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!ok)
        failure = db.lastError();
    if (ok && !(ok = db.transaction()))
        failure = db.lastError();
    if (ok) {
        QSqlQuery query;
        ok = query.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                       "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, "
                                       "bilder BLOB)")
                            .arg(quotedIdentifier(table)));
        if (!ok) {
            qWarning() << "Creating the rate database table failed:" << query.lastError().text();
            failure = query.lastError();
        }
    }
    // The admin row goes in before any entry: in the fresh AUTOINCREMENT table it takes ID 1, the
    // ID that adminValue and readGroupPicture select, and it is the first row that readers skip.
    ok = ok && insertRow(table, adminRow, &failure);
    for (const RateRow& entry : entries) {
        if (!ok)
            break;
        ok = insertRow(table, entry, &failure);
    }
    if (ok && !(ok = db.commit())) {
        failure = db.lastError();
        qWarning() << "Committing the rate database failed:" << failure.text();
    }
    // Worked out before the rollback and close, because writeFailureReason may fall back on the
    // open connection's last SQLite code.
    if (!ok && reason)
        *reason = writeFailureReason(db, failure);
    // When open failed, no transaction exists, so there is nothing to roll back.
    if (!ok && db.isOpen())
        db.rollback();
    close();
    return ok;
}

QString RateDatabase::writeFailureReason(const QSqlDatabase& db, const QSqlError& error)
{
    bool known = false;
    // A driver error without a numeric code leaves `known` false. The code is then read straight
    // from the SQLite handle, but only while the connection is open; otherwise it stays 0 and ends
    // in the default case.
    int code = error.nativeErrorCode().toInt(&known);
    if (!known && db.isOpen()) {
        const QVariant handle = db.driver()->handle();
        // The driver handle holds a sqlite3* only for the SQLite driver, and the type-name check
        // keeps the cast to that case.
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            code = sqlite3_errcode(*static_cast<sqlite3* const*>(handle.constData()));
    }
    // Only the primary part of an extended result code matters here.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return tr("the disk is full");
    // Extended codes land here through the mask: an extended write error of 778 becomes 778 & 0xff
    // = 10, which is SQLITE_IOERR.
    case SQLITE_IOERR:
        return tr("the disk refused the write (it may be full)");
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return tr("the file or its folder may not be written");
    default:
        return tr("the database could not be written");
    }
}

// Takes the first name in the list returned by db.tables that does not begin with "sqlite_" in any
// case. checkEntriesTable finds its table through its own query, ordered by rowid.
QString RateDatabase::entriesTable(const QSqlDatabase& db)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString& table : tables) {
        if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return table;
    }
    return QString();
}

// Inner double quotes are doubled, so my"tab becomes "my""tab" and can never end the identifier
// early.
QString RateDatabase::quotedIdentifier(const QString& identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A failed query gives an empty list, which the caller cannot tell apart from a table without
// columns.
QStringList RateDatabase::columnNames(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:table)"))) {
        query.bindValue(QStringLiteral(":table"), table);
        query.exec();
    }
    if (!query.isActive()) {
        qWarning() << "Cannot read the columns of" << table << query.lastError().text();
        return names;
    }
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QString RateDatabase::connectOptions(Access access)
{
    // A reader would otherwise wait five seconds for another program's lock and then
    // call the file faulty; writers keep the driver's longer wait.
    if (access == Access::ReadWrite)
        return QString();
    // With busyTimeoutMs at 250 this gives "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=250". The
    // empty string for ReadWrite leaves the driver's defaults in place.
    return QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
}

bool RateDatabase::isBusyError(const QSqlError& error)
{
    // SQLITE_BUSY and SQLITE_LOCKED, also in their extended forms.
    bool ok = false;
    // The mask keeps the primary code, so an extended busy code of 261 becomes 5. A code that is
    // not a number leaves ok false and the result false.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 5 || code == 6);
}

RateDatabase::ReadStatus RateDatabase::checkEntriesTable(const QSqlDatabase& db, QString* table)
{
    // Cleared first, so a caller sees an empty name whenever the check fails before a table is
    // found.
    table->clear();
    QSqlQuery tables(db);
    // In LIKE an unescaped _ matches any single character; the escape makes the pattern match only
    // names that really begin with "sqlite_".
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1"))) {
        qWarning().noquote() << "Rate database not readable:" << db.databaseName() << tables.lastError().text();
        return isBusyError(tables.lastError()) ? ReadStatus::InUse : ReadStatus::Damaged;
    }
    // A file with no ordinary table is Empty, not an error: it is a database without entries.
    if (!tables.next())
        return ReadStatus::Empty;
    *table = tables.value(0).toString();

    QSqlQuery columns(db);
    columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:table)"));
    columns.bindValue(QStringLiteral(":table"), *table);
    if (!columns.exec()) {
        qWarning().noquote() << "Rate database not readable:" << db.databaseName() << columns.lastError().text();
        return isBusyError(columns.lastError()) ? ReadStatus::InUse : ReadStatus::Damaged;
    }
    // Columns beyond the eight of a rate database are ignored by every reader.
    int position = 0;
    // Compares names position by position without regard to case. The loop stops at the first
    // mismatch, after eight matches, or when the columns run out.
    while (columns.next() && position < rateColumns.size()) {
        if (columns.value(0).toString().compare(rateColumns.at(position), Qt::CaseInsensitive) != 0)
            break;
        ++position;
    }
    // isValid is false only when next() ran out of columns. Example: ID, column1, column2 gives
    // position 3 with the columns exhausted, so the result is Read. ID, name breaks at position 1
    // while still on "name", so it is WrongColumns. A table whose first column is not ID stays at
    // position 0 and is WrongColumns as well.
    const bool allMatched = position == rateColumns.size() || !columns.isValid();
    if (position < requiredColumns || !allMatched) {
        qWarning().noquote() << "Not a rate database, its columns differ:" << db.databaseName() << *table;
        return ReadStatus::WrongColumns;
    }
    return ReadStatus::Read;
}

RateDatabase::ReadStatus RateDatabase::readEntries(const QSqlDatabase& db, int datenbankIndex,
                                                   const QString& datenbankName, Fallbacks fallbacks,
                                                   QList<DatenbankForm>& entries)
{
    QString name;
    const ReadStatus checked = checkEntriesTable(db, &name);
    if (checked != ReadStatus::Read)
        return checked;
    // Quoted once here; adminValue and the SELECT below both insert this quoted form.
    const QString table = quotedIdentifier(name);

    // PictureOnly skips the two text fallbacks, but the group picture is read for both kinds.
    const bool withTexts = fallbacks == Fallbacks::DescriptionSendTextPicture;
    const EntryPicture groupPicture =
        pictureOf(adminValue(db, table, "bilder", "Fehler beim Laden des Gruppen-Bildes aus der Datenbank:\n"));
    QString defaultDescription;
    QString defaultSendText;
    if (withTexts) {
        defaultDescription =
            adminValue(db, table, "column2", "Fehler beim Laden der globalen Beschreibung aus der Datenbank:\n")
                .toString();
        defaultSendText =
            adminValue(db, table, "column3", "Fehler beim Laden der globalen Beschreibung aus der Datenbank:\n")
                .toString();
    }

    // Straight through SQLite's own interface on the connection's handle: through
    // QSqlQuery every value would pass a UTF-16 copy and a QVariant, which made the
    // merge of a large selection half again as slow as the sqlite3 shell.
    const QVariant handle = db.driver()->handle();
    sqlite3* connection = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(handle.constData())
                              : nullptr;
    // Any driver other than SQLite offers no sqlite3 handle, and the file is then treated as one
    // that cannot be opened.
    if (!connection)
        return ReadStatus::CannotOpen;
    // SELECT * returns the columns in table order, the order checkEntriesTable has just verified.
    const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(table).toUtf8();
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, sql.constData(), sql.size(), &statement, nullptr);
    // `result` is captured by reference, so the lambda classifies whichever code was stored last:
    // from prepare, or from the step that broke off.
    const auto failed = [&](const char* what) {
        qWarning().noquote() << what << db.databaseName() << QString::fromUtf8(sqlite3_errmsg(connection));
        sqlite3_finalize(statement);
        const int code = result & 0xff;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED ? ReadStatus::InUse : ReadStatus::Damaged;
    };
    if (result != SQLITE_OK)
        return failed("Rate database not readable:");
    const int columns = sqlite3_column_count(statement);
    // Many columns are empty: those share one empty text instead of allocating one each.
    static const QString emptyText = QStringLiteral("");
    const auto text = [statement](int column) {
        // SQLite returns a null pointer for a NULL column, which gives a null QString. The byte
        // count is asked for after the text, so it matches the UTF-8 text just fetched.
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (!value)
            return QString();
        const int bytes = sqlite3_column_bytes(statement, column);
        return bytes == 0 ? emptyText : QString::fromUtf8(value, bytes);
    };
    // Remembers where this file's entries begin, so that a failure removes only these and keeps
    // the entries of files read before.
    const int start = entries.size();
    // Every entry starts as a copy of one blank record of this database and is filled in
    // place: a record is large, and the analysis reads thousands.
    DatenbankForm blank;
    blank.datenbankIndex = datenbankIndex;
    blank.datenbankName = datenbankName;
    // The first row returned is the admin row.
    bool adminRow = true;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (adminRow) {
            adminRow = false;
            continue;
        }
        entries.append(blank);
        DatenbankForm& entry = entries.last();
        // Index 0 is ID and is never copied. Indexes 1 to 6 map column1 to column5 and filename
        // onto the entry in table order.
        QString* const fields[] = {nullptr, &entry.text, &entry.beschreibung, &entry.sendeText,
                                   &entry.column4, &entry.column5, &entry.filename};
        // A table with only ID, column1 and column2 fills text and beschreibung; the other fields
        // keep the values of the blank record.
        for (int column = 1; column < 7 && column < columns; ++column)
            *fields[column] = text(column);
        // Older tables without the picture columns get no fallback picture either.
        if (columns > 7) {
            // A NULL picture gets the group picture. A stored blob, even a zero-length one, goes
            // to fromBytes with the group picture as fallback.
            if (sqlite3_column_type(statement, 7) == SQLITE_NULL) {
                entry.picture = groupPicture;
            } else {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 7));
                entry.picture =
                    EntryPicture::fromBytes(QByteArray(bytes, sqlite3_column_bytes(statement, 7)), groupPicture);
            }
        }
        if (withTexts) {
            // The fallback also covers a stored empty text, not only NULL, because both test
            // isEmpty.
            if (entry.beschreibung.isEmpty())
                entry.beschreibung = defaultDescription;
            if (entry.sendeText.isEmpty())
                entry.sendeText = defaultSendText;
        }
    }
    // A file that breaks off while being read is left out whole, not taken in part.
    if (result != SQLITE_DONE) {
        // Erases only the rows this call appended, from `start` onwards.
        entries.erase(entries.begin() + start, entries.end());
        return failed("Rate database left out, broke off while reading:");
    }
    sqlite3_finalize(statement);
    return ReadStatus::Read;
}

QList<DatenbankForm> RateDatabase::readEntries(const QString& path, int datenbankIndex,
                                               const QString& datenbankName, Fallbacks fallbacks, ReadStatus* status)
{
    QList<DatenbankForm> entries;
    ReadStatus result = ReadStatus::Missing;
    // Stays Missing when the path is not a regular file, and the list is then empty.
    if (QFileInfo(path).isFile()) {
        if (open(path, Access::ReadOnly)) {
            result = readEntries(QSqlDatabase::database(), datenbankIndex, datenbankName, fallbacks, entries);
            close();
        } else {
            const QSqlError error =
                QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).lastError();
            // An open that fails on a lock counts as InUse; every other failure counts as
            // CannotOpen.
            result = isBusyError(error) ? ReadStatus::InUse : ReadStatus::CannotOpen;
        }
    }
    if (status)
        *status = result;
    return entries;
}

bool RateDatabase::readDescription(const QString& path, QString* description)
{
    // Cleared first, so the description is empty on every path that does not find a value.
    description->clear();
    if (!open(path, Access::ReadOnly))
        return false;
    const QString table = entriesTable();
    if (table.isEmpty()) {
        close();
        return false;
    }
    {
        QSqlQuery query;
        // No WHERE clause is used: the first row returned is taken, which is the admin row as fill
        // writes it. A failed query is only logged, and true is still returned.
        if (query.exec(QStringLiteral("SELECT column2 FROM %1").arg(quotedIdentifier(table))) && query.next())
            *description = query.value(0).toString();
        else if (query.lastError().isValid())
            qDebug().noquote() << QStringLiteral("Fehler beim Laden der Beschreibung aus der Datenbank:\n") + query.lastError().text();
    }
    close();
    return true;
}

bool RateDatabase::readGroupPicture(const QString& path, QPixmap* picture)
{
    *picture = QPixmap();
    if (!open(path, Access::ReadOnly))
        return false;
    const QString table = entriesTable();
    if (table.isEmpty()) {
        close();
        return false;
    }
    {
        QSqlQuery query;
        // A failed prepare leaves the query inactive, which sends it to the logging branch below.
        // Reading no row leaves the picture null.
        if (query.prepare(QStringLiteral("SELECT bilder FROM %1 WHERE ID = :ID").arg(quotedIdentifier(table)))) {
            query.bindValue(QStringLiteral(":ID"), QStringLiteral("1"));
            query.exec();
        }
        if (!query.isActive())
            qDebug().noquote() << QStringLiteral("Fehler beim Laden des Bildes aus der Datenbank:\n") + query.lastError().text();
        else if (query.next())
            *picture = pictureOf(query.value(0)).pixmap();
    }
    close();
    return true;
}

void RateDatabase::upgradeColumns(const QSqlDatabase& db, const QString& table)
{
    // filename is added before bilder so that a table ending at column5 gets both in the
    // positional order that readers map.
    addColumnIfMissing(db, table, QStringLiteral("filename"), QStringLiteral("TEXT"));
    addColumnIfMissing(db, table, QStringLiteral("bilder"), QStringLiteral("BLOB"));
}

bool RateDatabase::needsRebuild(const QSqlDatabase& db, const QString& table)
{
    // ID unquoted: SQLite reads an unknown double-quoted name as a text literal.
    QSqlQuery query(db);
    // Any failure of the query, not only a missing ID column, is taken to mean the table needs a
    // rebuild.
    if (!query.exec(QStringLiteral("SELECT ID FROM %1").arg(quotedIdentifier(table))))
        return true;
    return !query.next();
}

QString RateDatabase::backupPath(const QString& path)
{
    // "rates.PRO" becomes "rates.old", matched without regard to case; "rates.db" becomes
    // "rates.db.old".
    if (path.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + QStringLiteral(".old");
    return path + QStringLiteral(".old");
}

bool RateDatabase::rebuildWithoutId(const QString& path, QString* reason)
{
    if (!QFileInfo(path).isFile()) {
        qWarning() << "Rate database not found:" << path;
        return false;
    }
    if (!open(path))
        return false;
    QSqlDatabase db = QSqlDatabase::database();
    const QString table = entriesTable(db);
    if (table.isEmpty()) {
        close();
        return false;
    }

    // The text columns and, unlike a bare text copy, the pictures where the old table has them.
    const QStringList oldColumns = columnNames(db, table);
    QStringList carried;
    // Only the data columns that the old table has are copied, matched without regard to case. ID
    // is left out, so the new table numbers the rows afresh.
    for (const QString& column : {QStringLiteral("column1"), QStringLiteral("column2"), QStringLiteral("column3"),
                                  QStringLiteral("column4"), QStringLiteral("column5"), QStringLiteral("filename"),
                                  QStringLiteral("bilder")}) {
        if (oldColumns.contains(column, Qt::CaseInsensitive))
            carried << column;
    }

    const QString quotedTable = quotedIdentifier(table);
    QStringList steps;
    // The first DROP clears a copy left behind by an earlier run before the new copy is made under
    // the same name.
    steps << QStringLiteral("DROP TABLE IF EXISTS kelv_temp_table")
          << QStringLiteral("CREATE TABLE kelv_temp_table AS SELECT * FROM %1").arg(quotedTable)
          << QStringLiteral("DROP TABLE %1").arg(quotedTable)
          << QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                            "column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, bilder BLOB)")
                 .arg(quotedTable);
    // With no shared column nothing is copied, and the new table starts empty.
    if (!carried.isEmpty()) {
        const QString list = carried.join(QStringLiteral(", "));
        // Copying in rowid order keeps the old first row, the admin row, in first place, where it
        // takes ID 1 in the new table.
        steps << QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM kelv_temp_table ORDER BY rowid")
                     .arg(quotedTable, list);
    }
    steps << QStringLiteral("DROP TABLE kelv_temp_table");

    // Every step in one transaction: a step that fails must not leave the ones before it done.
    QSqlError failure;
    bool ok = db.transaction();
    if (!ok)
        failure = db.lastError();
    // Stops at the first failing step; the rollback below then undoes the steps already run,
    // including the DROP of the old table.
    for (int i = 0; ok && i < steps.size(); ++i) {
        QSqlQuery query(db);
        if (!query.exec(steps.at(i))) {
            qDebug().noquote() << QStringLiteral("One of the query failed to execute. Error detail: ") + query.lastError().text();
            failure = query.lastError();
            ok = false;
        }
    }
    // Readers skip the first row as the admin row; a table that had no rows gets one,
    // so that the first entry the user adds is never taken for it.
    if (ok) {
        QSqlQuery count(db);
        ok = count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedTable)) && count.next();
        if (!ok)
            failure = count.lastError();
        else if (count.value(0).toInt() == 0)
            ok = insertRow(table, RateRow::adminPlaceholders(), &failure);
    }
    if (ok && !db.commit()) {
        failure = db.lastError();
        ok = false;
    }
    if (!ok) {
        // The reason is taken before the rollback, for the same reason as in fill.
        if (reason)
            *reason = writeFailureReason(db, failure);
        db.rollback();
    }
    // The connection is closed on success and on failure alike once open() has succeeded.
    close();
    return ok;
}
