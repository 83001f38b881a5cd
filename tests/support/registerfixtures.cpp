/*
 * Builds client registers, SQLite databases with a Klienten table, in states the program must cope
 * with. These are: left halfway through a write with its rollback journal, with a journal header
 * that claims another file size, large, left in WAL mode with or without log and index, or with a
 * damaged table page. LockingProgram holds a register locked from a separate sqlite3 shell. Each
 * builder checks that the state it was asked for really came about. It reports any miss through a
 * failed test check and returns false or an empty list.
 */
#include "registerfixtures.h"

#include "datafixtures.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace KelvTest {

namespace {

// Gives an empty array where the file cannot be opened.
QByteArray bytesOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

bool failed(const QString& what)
{
    // qFail only records the failure; returning false lets a builder fail and return in one
    // statement.
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    return false;
}

// A folder of its own in the isolated home, empty, where a register is written before it is put
// in place.
QString emptyFolder(const QString& name)
{
    // Leftovers of an earlier call are removed first, so the folder starts empty. It is an empty
    // string where either step fails, which callers check.
    const QString folder = homePath() + QLatin1Char('/') + name;
    return QDir(folder).removeRecursively() && QDir().mkpath(folder) ? folder : QString();
}

QString insertClient(const QString& vorname, const QString& note = QString())
{
    // Nummer is one more than the rows already there, so the fourth client inserted gets 4.
    return QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, \"Bemerkung 1\") VALUES ((SELECT "
                          "count(*) + 1 FROM Klienten), '%1', 'Winter', '%2')")
        .arg(vorname, note);
}

// Runs `sql` on an open connection; false, with the check failed, on an error.
bool run(sqlite3* connection, const QString& sql)
{
    // sqlite3_exec sets message only on error, and it must be freed with sqlite3_free.
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    const QString error = QString::fromUtf8(message);
    sqlite3_free(message);
    return failed(QStringLiteral("%1: %2").arg(sql, error));
}

} // namespace

// Builds a 400-row register in a side folder, then starts an update of every row under a tiny
// cache. While that transaction is still open, the file and its journal are copied to file, as a
// crash would leave them. The side copy is then rolled back.
bool leaveHalfWritten(const QString& file)
{
    const QString halfway = emptyFolder(QStringLiteral("halfway"));
    const QString source = halfway + QStringLiteral("/Clients_Database.db");
    QStringList statements{untypedClientTable(), QStringLiteral("BEGIN")};
    // 400 notes of 300 characters come to about 120 kB, so the update touches far more pages than
    // a 10-page cache keeps.
    for (int n = 1; n <= 400; ++n)
        statements << QStringLiteral("INSERT INTO Klienten (Nummer, Nachname, \"Bemerkung 1\") VALUES (%1, 'Winter', "
                                     "'%2')")
                          .arg(n)
                          .arg(QString(300, QLatin1Char('x')));
    statements << QStringLiteral("COMMIT");
    if (halfway.isEmpty() || !execSql(source, statements))
        return failed(QStringLiteral("The register could not be made"));
    // The untouched bytes are kept to prove afterwards that the open transaction really wrote into
    // the file.
    const QByteArray whole = bytesOf(source);
    sqlite3* connection = nullptr;
    bool copied = false;
    // A cache smaller than the change makes SQLite write part of it into the file before the end.
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(connection,
                        "PRAGMA cache_size = 10; BEGIN; UPDATE Klienten SET \"Bemerkung 2\" = \"Bemerkung 1\"",
                        nullptr, nullptr, nullptr)
               == SQLITE_OK)
        copied = bytesOf(source) != whole && QFile::copy(source, file)
                 && QFile::copy(source + QStringLiteral("-journal"), file + QStringLiteral("-journal"));
    // The rollback restores only the side copy; the copies under file keep the half-written state.
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    // A journal under 512 bytes is taken as holding no saved pages, so it could not roll anything
    // back.
    if (!copied || QFileInfo(file + QStringLiteral("-journal")).size() < 512)
        return failed(QStringLiteral("No register was left half written"));
    return true;
}

// pages is written big-endian into the four header bytes at offset 16, so pages = 3 gives 00 00 00
// 03.
bool leaveWithDamagedJournal(const QString& file, quint32 pages)
{
    if (!leaveHalfWritten(file))
        return false;
    // The journal's header: its mark, the number of its pages, their checksum's start, then the
    // file's size before the write in pages, big-endian.
    QFile journal(file + QStringLiteral("-journal"));
    const char size[] = {char(pages >> 24), char(pages >> 16), char(pages >> 8), char(pages)};
    // ReadWrite without Truncate leaves the rest of the journal as it was.
    if (!journal.open(QIODevice::ReadWrite) || !journal.seek(16) || journal.write(size, 4) != 4)
        return failed(QStringLiteral("The journal could not be damaged"));
    return true;
}

// A recursive query makes rows numbered 1 to clients in one statement. Each note takes the first
// noteLength hex characters of a zero blob, so noteLength 4 gives '0000'.
bool writeRegister(const QString& file, int clients, int noteLength)
{
    const QString insert = QStringLiteral(
        "INSERT INTO Klienten WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT i, 'Frau', 'Lea' || i, 'Winter' || i, '01.02.1970', 'Lindenstraße ' || i, '53111', 'Bonn', "
        "'Kommt jeden zweiten Dienstag', substr(hex(zeroblob(%2)), 1, %2) FROM n");
    if (!QDir().mkpath(QFileInfo(file).path())
        || !execSql(file, {untypedClientTable(), insert.arg(clients).arg(noteLength)}))
        return failed(QStringLiteral("The register could not be made"));
    return true;
}

// Returns the first names a full read with the log shows: Lea1, Lea3 to Lea5 and Mia1 to Mia3.
// CopiedBack closes normally and copies the file alone. The other states copy the file and log
// while the connection is open, and copy the index too except for InTheLogNoIndex. AllInTheLog
// never checkpoints, so the file holds no table.
QStringList leaveInWalMode(const QString& file, WalState state)
{
    const QString writing = emptyFolder(QStringLiteral("walwriting"));
    const QString source = writing + QStringLiteral("/Clients_Database.db");
    const QString log = QStringLiteral("-wal");
    const QString index = QStringLiteral("-shm");
    sqlite3* connection = nullptr;
    if (writing.isEmpty()
        || sqlite3_open_v2(QFile::encodeName(source).constData(), &connection,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               != SQLITE_OK) {
        sqlite3_close(connection);
        failed(QStringLiteral("The register could not be made"));
        return {};
    }
    QStringList committed;
    // For AllInTheLog, automatic checkpoints are off before the table exists, so nothing reaches
    // the file itself.
    bool done = run(connection, QStringLiteral("PRAGMA journal_mode = WAL"))
                && (state != WalState::AllInTheLog || run(connection, QStringLiteral("PRAGMA wal_autocheckpoint = 0")))
                && run(connection, untypedClientTable());
    for (int n = 1; done && n <= 5; ++n) {
        committed << QStringLiteral("Lea%1").arg(n);
        done = run(connection, insertClient(committed.last()));
    }
    // The first clients are copied back into the file; what follows stays in the log, where a
    // client is removed too: the file alone still holds it.
    done = done
           && (state == WalState::AllInTheLog || run(connection, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
           && run(connection, QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    // These inserts and the deletion of Lea2 stay in the log, because automatic checkpoints are
    // off by now.
    for (int n = 1; done && n <= 3; ++n) {
        committed << QStringLiteral("Mia%1").arg(n);
        done = run(connection, insertClient(committed.last()));
    }
    done = done && run(connection, QStringLiteral("DELETE FROM Klienten WHERE Vorname = 'Lea2'"));
    // Lea2 leaves the expected names even if the delete failed, since the list is discarded then.
    committed.removeAll(QStringLiteral("Lea2"));
    // Every state but CopiedBack is copied while the connection is still open, as a program that
    // ended without closing leaves it.
    const bool leftByAnEndedProgram = state != WalState::CopiedBack;
    if (done && leftByAnEndedProgram) {
        // As a program leaves it that ended before it closed the register.
        done = QFile::copy(source, file) && QFile::copy(source + log, file + log)
               && (state == WalState::InTheLogNoIndex || QFile::copy(source + index, file + index));
    }
    sqlite3_close(connection);
    // Closing the only connection merges the log into the file and removes the log, so the copy is
    // the file alone.
    if (done && !leftByAnEndedProgram)
        done = !QFileInfo::exists(source + log) && QFile::copy(source, file);
    // The copies must fit the state: a non-empty log exactly when left by an ended program, and an
    // index only for InTheLog and AllInTheLog.
    if (!done || QFileInfo::exists(file + log) != leftByAnEndedProgram
        || (leftByAnEndedProgram && QFileInfo(file + log).size() == 0)
        || QFileInfo::exists(file + index) != (state == WalState::InTheLog || state == WalState::AllInTheLog)) {
        failed(QStringLiteral("The register was not left in WAL mode as asked"));
        return {};
    }
    // The file alone, read without its log.
    const QString alone = writing + QStringLiteral("/alone.db");
    // A copy read without its log must list nothing in sqlite_master, proving that even the
    // table's creation lives only in the log.
    if (state == WalState::AllInTheLog
        && (!QFile::copy(file, alone)
            || queryRows(alone, QStringLiteral("SELECT count(*) FROM sqlite_master"))
                   != QList<QVariantList>{QVariantList{0}})) {
        failed(QStringLiteral("The file holds a table without its log"));
        return {};
    }
    return committed;
}

bool writeDamagedRegister(const QString& file, int clients)
{
    QStringList statements{untypedClientTable(), QStringLiteral("BEGIN")};
    for (int n = 1; n <= clients; ++n)
        statements << QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Strasse) VALUES (%1, 'Lea%1', "
                                     "'Winter', '%2')")
                          .arg(n)
                          .arg(QString(200, QLatin1Char('x')));
    statements << QStringLiteral("COMMIT");
    if (!QDir().mkpath(QFileInfo(file).path()) || !execSql(file, statements))
        return failed(QStringLiteral("The register could not be made"));
    const QList<QVariantList> root =
        queryRows(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Klienten'"));
    const QList<QVariantList> pageSize = queryRows(file, QStringLiteral("PRAGMA page_size"));
    // Page 1 holds the schema, so a root below 2 has no page of its own. Pages count from 1: with
    // root page 2 and 4096-byte pages, the page starts at 4096 and the damage at 4104.
    const qint64 page = root.value(0).value(0).toLongLong();
    const qint64 size = pageSize.value(0).value(0).toLongLong();
    if (page < 2 || size < 512)
        return failed(QStringLiteral("The client table has no page of its own"));
    // The page's header and pointers to its cells, past the file's first page.
    QFile damaged(file);
    if (!damaged.open(QIODevice::ReadWrite) || !damaged.seek((page - 1) * size + 8)
        || damaged.write(QByteArray(56, '\xff')) != 56)
        return failed(QStringLiteral("The register could not be damaged"));
    damaged.close();

    sqlite3* connection = nullptr;
    QString check;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                check += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                         + QLatin1Char('\n');
        }
        sqlite3_finalize(statement);
        // The connection's error message is added too, since the damage may stop the check with an
        // error instead of a row.
        check += QString::fromUtf8(sqlite3_errmsg(connection));
    }
    sqlite3_close(connection);
    if (!check.contains(QLatin1String("malformed")))
        return failed(QStringLiteral("The register is not malformed: ") + check);
    return true;
}

// Starts the sqlite3 shell on the file and begins the transaction with `begin`. It then waits for
// 'ready', which the shell prints only after the empty update has run inside that transaction. Any
// failure leaves m_error set.
LockingProgram::LockingProgram(const QString& file, const char* begin)
{
    shell.start(QStringLiteral("sqlite3"), {file});
    if (!guardedWait([this](int ms) { return shell.waitForStarted(ms); })) {
        m_error = QStringLiteral("sqlite3 did not start: ") + shell.errorString();
        return;
    }
    shell.write(QByteArray(begin) + ";\nSELECT 'locked';\n");
    // A write inside the transaction takes the lock for certain.
    shell.write("UPDATE Klienten SET Nummer = Nummer WHERE 0;\nSELECT 'ready';\n");
    QByteArray output;
    // Output accumulates across reads because 'ready' may arrive in pieces. Each wait is bounded
    // by the hang guard.
    while (!(output += shell.readAllStandardOutput()).contains("ready")) {
        if (!guardedWait([this](int ms) { return shell.waitForReadyRead(ms); })) {
            m_error = QStringLiteral("sqlite3 did not take the lock: ")
                      + QString::fromLocal8Bit(shell.readAllStandardError()) + shell.errorString();
            return;
        }
    }
}

LockingProgram::~LockingProgram()
{
    // There is nothing to end where the shell never started or has already quit.
    if (shell.state() == QProcess::NotRunning)
        return;
    // Rolling back releases the lock without changing the register. Closing the input lets the
    // shell end even if it never reads .quit.
    shell.write("ROLLBACK;\n.quit\n");
    shell.closeWriteChannel();
    waitForFinished(shell);
}

} // namespace KelvTest
