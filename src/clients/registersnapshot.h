#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The register as it stands committed, read without writing anything where it lies.
//
// SQLite's own ways to only read do not give that. Opened read-only ("mode=ro") it cannot take
// back a write that a program left halfway (it refuses to read past that program's journal), and
// a database in WAL mode makes it create the log and its index ("-wal", "-shm") beside the file,
// in a folder that may be another user's. Opened as unchanging ("immutable=1") it creates nothing
// but reads the database file as it lies: with the half-done write in it, and without the
// transactions committed into the log and not yet copied back.
//
// So the database file and what SQLite keeps beside it (a journal left by a writer that ended,
// the log) are copied into memory, under a shared lock as SQLite's readers take it, and SQLite
// opens the copy under a file system of the program's own that keeps every file in memory. There
// it takes back the half-done write or reads the log's committed transactions as it would in the
// folder, and nothing it writes on the way reaches the disk.
class RegisterSnapshot
{
public:
    enum class Outcome {
        Taken,
        Missing, // no file at the path
        Busy,    // another program writes it and did not stop within a second
        Failed,  // it could not be read
    };

    // Copies the database file at `path` with its journal and log. Null, with `outcome` and a
    // technical `detail` for the log, where no copy was made.
    static std::unique_ptr<RegisterSnapshot> take(const QString& path, Outcome* outcome, QString* detail);
    ~RegisterSnapshot();
    RegisterSnapshot(const RegisterSnapshot&) = delete;
    RegisterSnapshot& operator=(const RegisterSnapshot&) = delete;

    // The name to open the copy by; the connection takes it as a URI (QSQLITE_OPEN_URI). What is
    // written into the copy stays in memory and goes with this object.
    QString uri() const;

private:
    explicit RegisterSnapshot(const QByteArray& name);
    QByteArray m_name;
};
