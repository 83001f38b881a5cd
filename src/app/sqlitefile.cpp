/*
 * Reads a database file through SQLite's default file system instead of through descriptors of the
 * program's own. The constructor finds that file system and reserves the memory its open file
 * object needs. open() fills that memory in read-only mode, and isOpen() tells an open file by its
 * method table. readWhole() chains the calls in order: open, shared lock, size, read, size again,
 * then unlock.
 */
#include "sqlitefile.h"

#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <limits>

// The vector starts zero-filled, so pMethods stays null, and isOpen() false, until an open
// succeeds; when SQLite cannot start, m_system is null and the memory empty.
SqliteFile::SqliteFile()
    : m_system(sqlite3_initialize() == SQLITE_OK ? sqlite3_vfs_find(nullptr) : nullptr)
    , m_memory(m_system ? size_t(m_system->szOsFile) : 0)
{
}

SqliteFile::~SqliteFile()
{
    if (isOpen())
        file()->pMethods->xClose(file());
}

int SqliteFile::open(const char* name, int kind)
{
    if (!m_system)
        return SQLITE_MISUSE;
    int outFlags = 0;
    // Cleared so that a failure setting no errno leaves systemError() at 0, which readWhole() then
    // reports as EIO.
    errno = 0;
    const int result = m_system->xOpen(m_system, name, file(), kind | SQLITE_OPEN_READONLY, &outFlags);
    m_systemError = result == SQLITE_OK ? 0 : errno;
    return result;
}

int SqliteFile::open(const QString& path)
{
    return open(QFile::encodeName(path).constData(), SQLITE_OPEN_MAIN_DB);
}

bool SqliteFile::isOpen() const
{
    return !m_memory.empty() && reinterpret_cast<const sqlite3_file*>(m_memory.data())->pMethods;
}

sqlite3_file* SqliteFile::file()
{
    return reinterpret_cast<sqlite3_file*>(m_memory.data());
}

qint64 SqliteFile::size()
{
    sqlite3_int64 size = 0;
    return isOpen() && file()->pMethods->xFileSize(file(), &size) == SQLITE_OK ? qint64(size) : -1;
}

QByteArray SqliteFile::read(qint64 offset, int amount)
{
    const qint64 size = this->size();
    if (size < 0)
        return QByteArray();
    // The count is bounded to what lies past offset: size 1000, offset 900, amount 500 gives 100
    // bytes; an offset at or past the end gives an empty result without a read.
    QByteArray data(int(qBound<qint64>(0, size - offset, amount)), Qt::Uninitialized);
    if (!data.isEmpty() && file()->pMethods->xRead(file(), data.data(), data.size(), offset) != SQLITE_OK)
        return QByteArray();
    return data;
}

int SqliteFile::lockShared()
{
    if (!isOpen())
        return SQLITE_MISUSE;
    // Up to 101 attempts with 100 sleeps of 10000 µs between them.
    int result = SQLITE_BUSY;
    // A second, in steps of 10 ms.
    for (int tries = 0; (result = file()->pMethods->xLock(file(), SQLITE_LOCK_SHARED)) == SQLITE_BUSY && tries < 100;
         ++tries)
        m_system->xSleep(m_system, 10000);
    return result;
}

void SqliteFile::unlock()
{
    if (isOpen())
        file()->pMethods->xUnlock(file(), SQLITE_LOCK_NONE);
}

bool SqliteFile::readWhole(const QString& path, QByteArray* data, QString* reason)
{
    data->clear();
    SqliteFile database;
    if (database.open(path) != SQLITE_OK) {
        *reason = SystemErrorText::forCode(database.systemError() != 0 ? database.systemError() : EIO);
        return false;
    }
    const int locked = database.lockShared();
    if (locked != SQLITE_OK) {
        *reason = SystemErrorText::forCode((locked & 0xff) == SQLITE_BUSY ? EBUSY : EIO);
        return false;
    }
    const qint64 size = database.size();
    // The buffer's size is an int, so a file of INT_MAX bytes or more is refused.
    if (size < 0 || size >= std::numeric_limits<int>::max()) {
        database.unlock();
        *reason = size < 0 ? SystemErrorText::forCode(EIO)
                           : QCoreApplication::translate("CheckedWrite", "the file is too large to be read at once");
        return false;
    }
    data->resize(int(size));
    sqlite3_file* file = database.file();
    const int read = size > 0 ? file->pMethods->xRead(file, data->data(), int(size), 0) : SQLITE_OK;
    // A file that another program changed meanwhile, without SQLite's locks, is never taken for whole.
    const qint64 after = database.size();
    database.unlock();
    // The read succeeded and a second size check still gives, say, 4096 bytes as before.
    if (read == SQLITE_OK && after == size)
        return true;
    data->clear();
    if (read == SQLITE_IOERR_SHORT_READ || after < size)
        *reason = QCoreApplication::translate("CheckedWrite", "only %1 of %2 bytes could be read").arg(after).arg(size);
    else if (read != SQLITE_OK)
        *reason = SystemErrorText::forCode(EIO);
    else
        *reason = QCoreApplication::translate("CheckedWrite", "the file grew while it was read");
    return false;
}
