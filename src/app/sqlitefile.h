#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct sqlite3_file;
struct sqlite3_vfs;

// A file read through SQLite's own file system. Every read of a database file that SQLite may
// hold open in this program (the client register, a rate database) goes through it, never
// through a QFile or a descriptor of one's own: the system drops every lock a process holds on a
// file as soon as any of its descriptors of that file closes, SQLite's locks of the program's
// connections among them, and SQLite's file system keeps its descriptor of such a file open until
// those locks are gone.
class SqliteFile
{
public:
    SqliteFile();
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens the file `name` to be read only, as SQLite opens a file of the kind `kind`
    // (SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_MAIN_JOURNAL or SQLITE_OPEN_WAL; a journal and a log by the
    // names sqlite3_create_filename() gives them). Gives SQLite's result code; where it failed,
    // systemError() gives the system's error number.
    int open(const char* name, int kind);
    int open(const QString& path);
    bool isOpen() const;
    int systemError() const { return m_systemError; }

    // The open file, for SQLite's own methods (xRead, xLock, ...).
    sqlite3_file* file();

    // The file's size in bytes; -1 where it cannot be told.
    qint64 size();
    // Up to `amount` bytes from `offset`, fewer where the file ends before; empty where the read failed.
    QByteArray read(qint64 offset, int amount);

    // Takes the shared lock SQLite's readers take (no writer of a rollback journal changes the file
    // while it is held), waiting for a writer as long as SQLite's own busy wait on the register: a
    // second. SQLITE_BUSY where a writer held it that long.
    int lockShared();
    void unlock();

    // All the database file at `path` holds, read under the shared lock. False, with the reason in
    // the user's language, where it could not be read whole.
    static bool readWhole(const QString& path, QByteArray* data, QString* reason);

private:
    sqlite3_vfs* m_system = nullptr;
    std::vector<char> m_memory;
    int m_systemError = 0;
};
