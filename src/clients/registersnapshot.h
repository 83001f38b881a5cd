#pragma once

#include "app/checkedwrite.h"

#include <QString>

#include <memory>

// The register as it stands committed, read without writing anything where it lies.
//
// SQLite's own ways to only read do not always give that. Opened read-only ("mode=ro") it cannot
// take back a write that a program left halfway (it refuses to read past that program's journal),
// and a database in WAL mode makes it create the log and its index ("-wal", "-shm") beside the
// file, in a folder that may be another user's. Opened as unchanging ("immutable=1") it creates
// nothing but reads the database file as it lies: with the half-done write in it, and without the
// transactions committed into the log and not yet copied back.
//
// So the database file and what SQLite keeps beside it (a journal left by a writer that ended, the
// log) are copied, under a shared lock as SQLite's readers take it, into a temporary file of the
// program's cache, which is its user's alone. SQLite opens the copy as it opens any database and
// takes back the half-done write or reads the log's committed transactions there, on the disk: a
// journal that claims a file far larger than it was leaves a sparse file, not a memory that grows
// with the claim. Nothing it writes reaches the register, and the copy goes with this object.
class RegisterSnapshot
{
public:
    enum class Outcome {
        Taken,
        Missing, // no file at the path
        Busy,    // another program writes it and did not stop within a second
        NoCopy,  // the cache could not hold the copy
        Failed,  // it could not be read
    };

    // Copies the database file at `path` with its journal and log. Null, with `outcome` and a
    // technical `detail` for the log, where no copy was made; for NoCopy `cause` gets why, in the
    // user's language.
    static std::unique_ptr<RegisterSnapshot> take(const QString& path, Outcome* outcome, QString* detail,
                                                  QString* cause);
    ~RegisterSnapshot();
    RegisterSnapshot(const RegisterSnapshot&) = delete;
    RegisterSnapshot& operator=(const RegisterSnapshot&) = delete;

    // The copy as a path through its folder's handle (see CheckedFolder::pathThrough), for SQLite to
    // open to be written: what it writes beside the copy goes with it.
    QString path() const { return m_path; }

    // Whether a journal of a write left halfway was copied with the file.
    bool withJournal() const { return m_withJournal; }

    // The copy's size in bytes as it is now; -1 where it cannot be told.
    qint64 size() const;

private:
    RegisterSnapshot() = default;

    CheckedFolder m_cache;
    std::unique_ptr<CheckedWrite::TemporariesFolder> m_temporaries;
    std::unique_ptr<CheckedWrite::ProcessTemporary> m_copy;
    QString m_path;
    bool m_withJournal = false;
};
