#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Client registers as programs leave them: half written, in WAL mode, damaged, locked.
namespace KelvTest {

// Leaves the register at `file` as a program leaves it that ended in the middle of a write: part
// of the change in the file, and beside it the journal that takes the change back. What was
// committed: 400 clients "Winter" whose note 1 is 300 characters "x" and whose note 2 is empty;
// the change copies note 1 into note 2. False, with the check failed, where that state did not
// come about.
bool leaveHalfWritten(const QString& file);

// The same, with the journal's record of how many pages the file held before the write damaged to
// `pages`, as a failing drive leaves it: far more than the file and the journal hold.
bool leaveWithDamagedJournal(const QString& file, quint32 pages);

// Writes a register at `file` with `clients` clients, each with every field filled, note 2 with
// `noteLength` characters.
bool writeRegister(const QString& file, int clients, int noteLength = 0);

// How a register in WAL mode is left.
enum class WalState {
    CopiedBack,      // closed as SQLite closes it: every transaction in the file, no log beside it
    InTheLog,        // left by a program that ended: the last transactions only in the log, with its index
    InTheLogNoIndex, // the same, without the index ("-shm")
    AllInTheLog,     // left by a program that ended before it copied anything back: the file holds no table
};

// Writes the register at `file` in WAL mode, left as `state` says, and gives the first names of
// its clients, which are all committed, in table order. Empty, with the check failed, where that
// state did not come about.
QStringList leaveInWalMode(const QString& file, WalState state);

// Writes a register at `file` with `clients` clients "Winter" (first names "Lea1", "Lea2" ...),
// and damages the first page of the client table as a failing drive would, the file's first page
// left whole: SQLite still lists the table but finds it malformed. False, with the check failed,
// where the file is not so.
bool writeDamagedRegister(const QString& file, int clients = 60);

// A second program holding a lock on the database at `file` while it lives: `begin` starts its
// transaction ("BEGIN IMMEDIATE", or "PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE"). holds()
// is false, with the reason in error(), where it could not start or did not take the lock.
class LockingProgram
{
public:
    LockingProgram(const QString& file, const char* begin);
    ~LockingProgram();
    LockingProgram(const LockingProgram&) = delete;
    LockingProgram& operator=(const LockingProgram&) = delete;

    bool holds() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QProcess shell;
    QString m_error;
};

} // namespace KelvTest
