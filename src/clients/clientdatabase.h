#pragma once

#include "app/klientstruct.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;
class QSqlRecord;

// The client database Settings/Clients_Database.db: one table of clients, installed
// from the built-in template when missing.
namespace ClientDatabase {

// The connection the register and its readers use. It has a name of its own because
// the rate databases switch the default connection to other files while the register
// is open, which would send the register's edits into a rate database.
QString connectionName();

// Settings/Clients_Database.db in the data folder.
QString path();

enum class Installation { Present, Installed, Failed, Refused, ReadOnly };

// Makes the Settings folder and copies ":/Clients_Database.db" there when the file is
// missing. The copy is writable by its owner only (the template in the resources is
// read-only, so a plain copy could not be edited). Where a folder of another user's stands in
// the way of client data (see CheckedFolder), nothing is made there, `refusal` gets the sentence
// for the user, and a register that is there is ReadOnly: it is shown and never written, so
// that no client is written there. Without one it is Refused. Where it Failed, `refusal` gets why,
// in the user's language.
Installation ensureInstalled(QString* refusal = nullptr);

// Why the register cannot work on the database file. Each leaves the file untouched.
enum class Problem {
    None,
    NoTable,      // a database without tables (an empty file is one)
    NotADatabase, // garbage, a file SQLite cannot read, or one with a damaged page
    Folder,       // a folder in the file's place
    Locked,       // another program holds a lock on it
    OtherLayout,  // its first table is not the client table
    NoAccess,     // the user may not reach or read it
    NoCopy,       // the copy it is read through could not be made in the cache
    CannotOpen,
};

struct Opened
{
    QSqlDatabase db;
    QString table;
    Problem problem = Problem::None;
    // The technical reason, for the log.
    QString detail;
    // For NoAccess and NoCopy: why, and what helps, for the user (see problemText()).
    QString why;
    // Why the file was opened for reading only, whatever was asked (see openChecked()); empty when
    // it could be written.
    QString readOnlyReason;
};

// Opens the database file on connectionName(), replacing an earlier one, and checks that SQLite
// can read the whole file and that its first table is the client table the register can read and
// write; nothing is written to the file. Opened to be written, it is opened through the Settings
// folder as it was checked (see CheckedFolder), which stays open while the connection lives, so
// that neither the file nor its journal can be led elsewhere. It is opened only to be read where
// `readOnly` asks, and where that folder may not take client data, no path leads through it, or
// the file or the folder is read-only for the user (by its owner's write permission, which binds
// root too); `readOnlyReason` says which, in a sentence for the user. Opened to be read, the
// connection works on what the file holds committed, and nothing is written into the file nor
// beside it: in place through that folder, SQLite opening it read-only, where it can read it so;
// on a copy (see RegisterSnapshot) where a journal or a log lies beside it, or the folder may not
// take client data. A journal that claims a file larger than what it and the file hold is damage.
// Opened to be written, a write that another program left halfway (a journal or a log beside the
// file) is taken back only where a copy shows that taking it back leaves a sound register; else
// both files are left as they are and the register is damaged.
Opened openChecked(bool readOnly = false);

// What the register's readers tell the user about `problem` (not None; a register without a table
// is damaged): what is wrong, that the file was left as it is, and what the user can do, followed
// by `why` where the problem has one; in the user's language.
QString problemText(Problem problem, const QString& why = QString());

// Why a write into the register failed, as SQLite reports it on `db` right after the failed
// `error`, in the user's language: the cause, worded to follow a colon ("the disk is full"), and
// what helps, a sentence of its own.
struct WriteFailure
{
    QString cause;
    QString help;
};
WriteFailure writeFailure(const QSqlDatabase& db, const QSqlError& error);

// True when the table has the ten client columns, by name (case and blanks aside).
bool hasClientLayout(const QSqlDatabase& db, const QString& table);

// Every row of `table` in table order, read over the whole table whatever a view of it
// has fetched.
QList<KlientStruct> readAll(const QSqlDatabase& db, const QString& table, bool* ok = nullptr);

// The row of the first client whose value in `column` (2 Vorname, 3 Nachname) starts with
// `text`, case-insensitively; -1 when none does.
int firstStartingWith(const QList<KlientStruct>& clients, int column, const QString& text);

// The number a new client gets: one above the largest number in `table`, found over the
// whole table in SQL, whatever order the rows stand in. A number stored as text counts by
// its value. 1 for an empty table; 0 (no number) when the table cannot be read.
int nextNumber(const QSqlDatabase& db, const QString& table);

// The rows other than `row` whose client folder is the same as that of `klient`.
QList<int> sharingFolder(const QList<KlientStruct>& clients, const KlientStruct& klient, int row = -1);

// The first table the database lists ("Klienten" in every file the program writes),
// or an empty text when the file holds none.
QString firstTable(const QSqlDatabase& db);

// One client from the ten values of a table row: column 0 as an integer (no number
// gives 0), columns 1 to 9 as texts.
KlientStruct fromValues(const QStringList& values);
KlientStruct fromRecord(const QSqlRecord& record);

// The clients of the register in table order, read on a connection of its own that only reads,
// as openChecked() reads: what the file holds committed, with nothing written into it nor beside it.
// A register without a table is a problem (NoTable) as in the register window.
struct Clients
{
    QList<KlientStruct> list;
    // Whether the register was there with a table and was read; false with no register, and where
    // `problem` says why it could not be read.
    bool found = false;
    Problem problem = Problem::None;
    // The technical reason, for the log.
    QString detail;
    // As Opened::why.
    QString why;
};
Clients readClients();

// The anonymous client "Anonym" / "Scan".
KlientStruct anonymous();

// True when both records hold the same ten values.
bool sameClient(const KlientStruct& a, const KlientStruct& b);

} // namespace ClientDatabase
