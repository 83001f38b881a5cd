#include "registersnapshot.h"

#include <QFile>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// --- a file system that keeps its files in memory

const char* const memoryFileSystemName = "kelv-memory";

struct Stored
{
    std::vector<char> bytes;
    // The log's index, which SQLite keeps in memory shared beside the database file.
    std::vector<std::unique_ptr<char[]>> index;
};

struct Store
{
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Stored>> byName;
};

Store& store()
{
    static Store files;
    return files;
}

struct Handle
{
    std::shared_ptr<Stored> stored;
    std::string name;
    bool deleteOnClose = false;
};

// What SQLite keeps of an open file: the methods first, then ours.
struct OpenFile
{
    sqlite3_file base;
    Handle* handle;
};

Handle& handleOf(sqlite3_file* file)
{
    return *reinterpret_cast<OpenFile*>(file)->handle;
}

std::vector<char>& bytesOf(sqlite3_file* file)
{
    return handleOf(file).stored->bytes;
}

int closeFile(sqlite3_file* file)
{
    auto* open = reinterpret_cast<OpenFile*>(file);
    if (open->handle->deleteOnClose && !open->handle->name.empty()) {
        const std::lock_guard<std::mutex> lock(store().mutex);
        store().byName.erase(open->handle->name);
    }
    delete open->handle;
    open->handle = nullptr;
    return SQLITE_OK;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const std::vector<char>& bytes = bytesOf(file);
    const sqlite3_int64 size = sqlite3_int64(bytes.size());
    const int available = offset >= size ? 0 : int(std::min<sqlite3_int64>(amount, size - offset));
    if (available > 0)
        std::memcpy(buffer, bytes.data() + offset, size_t(available));
    if (available == amount)
        return SQLITE_OK;
    // SQLite takes the missing part as zeros, and must be given them.
    std::memset(static_cast<char*>(buffer) + available, 0, size_t(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    std::vector<char>& bytes = bytesOf(file);
    if (offset < 0 || offset + amount > sqlite3_int64(INT_MAX))
        return SQLITE_FULL;
    if (size_t(offset + amount) > bytes.size())
        bytes.resize(size_t(offset + amount));
    std::memcpy(bytes.data() + offset, data, size_t(amount));
    return SQLITE_OK;
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    if (size < 0 || size > sqlite3_int64(INT_MAX))
        return SQLITE_IOERR_TRUNCATE;
    bytesOf(file).resize(size_t(size));
    return SQLITE_OK;
}

int syncFile(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    *size = sqlite3_int64(bytesOf(file).size());
    return SQLITE_OK;
}

// One connection works on a copy: nothing to lock against.
int lockFile(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int checkReservedLock(sqlite3_file*, int* reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int sectorSize(sqlite3_file*)
{
    return 512;
}

int deviceCharacteristics(sqlite3_file*)
{
    return 0;
}

int mapIndex(sqlite3_file* file, int region, int regionSize, int extend, void volatile** mapped)
{
    std::vector<std::unique_ptr<char[]>>& index = handleOf(file).stored->index;
    if (size_t(region) >= index.size()) {
        if (!extend) {
            *mapped = nullptr;
            return SQLITE_OK;
        }
        while (size_t(region) >= index.size())
            index.push_back(std::make_unique<char[]>(size_t(regionSize)));
    }
    *mapped = index.at(size_t(region)).get();
    return SQLITE_OK;
}

int lockIndex(sqlite3_file*, int, int, int)
{
    return SQLITE_OK;
}

void indexBarrier(sqlite3_file*)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

int unmapIndex(sqlite3_file* file, int deleteIndex)
{
    if (deleteIndex)
        handleOf(file).stored->index.clear();
    return SQLITE_OK;
}

const sqlite3_io_methods memoryFileMethods = {
    2, // with the shared memory of the log's index, without memory-mapped reads
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    lockFile,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    mapIndex,
    lockIndex,
    indexBarrier,
    unmapIndex,
    nullptr,
    nullptr,
};

int openMemoryFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* open = reinterpret_cast<OpenFile*>(file);
    open->base.pMethods = nullptr;
    auto handle = std::make_unique<Handle>();
    handle->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    if (name) {
        handle->name = name;
        const std::lock_guard<std::mutex> lock(store().mutex);
        std::shared_ptr<Stored>& stored = store().byName[handle->name];
        if (!stored) {
            if (!(flags & SQLITE_OPEN_CREATE)) {
                store().byName.erase(handle->name);
                return SQLITE_CANTOPEN;
            }
            stored = std::make_shared<Stored>();
        }
        handle->stored = stored;
    } else {
        handle->stored = std::make_shared<Stored>();
    }
    open->handle = handle.release();
    open->base.pMethods = &memoryFileMethods;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int deleteMemoryFile(sqlite3_vfs*, const char* name, int)
{
    const std::lock_guard<std::mutex> lock(store().mutex);
    store().byName.erase(name);
    return SQLITE_OK;
}

int memoryFileAccess(sqlite3_vfs*, const char* name, int, int* result)
{
    const std::lock_guard<std::mutex> lock(store().mutex);
    *result = store().byName.count(name) ? 1 : 0;
    return SQLITE_OK;
}

int memoryFullPathname(sqlite3_vfs*, const char* name, int size, char* full)
{
    const size_t length = std::strlen(name);
    if (length >= size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(full, name, length + 1);
    return SQLITE_OK;
}

// The system's file system, with the one in memory registered beside it; null where SQLite has
// none.
sqlite3_vfs* systemFileSystem()
{
    static sqlite3_vfs memory;
    static sqlite3_vfs* const system = []() -> sqlite3_vfs* {
        if (sqlite3_initialize() != SQLITE_OK)
            return nullptr;
        sqlite3_vfs* found = sqlite3_vfs_find(nullptr);
        if (!found)
            return nullptr;
        // Time, randomness and sleeping come from the system's.
        memory = *found;
        memory.iVersion = 2;
        memory.szOsFile = int(sizeof(OpenFile));
        memory.mxPathname = 512;
        memory.pNext = nullptr;
        memory.zName = memoryFileSystemName;
        memory.pAppData = nullptr;
        memory.xOpen = openMemoryFile;
        memory.xDelete = deleteMemoryFile;
        memory.xAccess = memoryFileAccess;
        memory.xFullPathname = memoryFullPathname;
        memory.xSetSystemCall = nullptr;
        memory.xGetSystemCall = nullptr;
        memory.xNextSystemCall = nullptr;
        return sqlite3_vfs_register(&memory, 0) == SQLITE_OK ? found : nullptr;
    }();
    return system;
}

// --- reading the files where they lie

// A file opened through the system's file system, closed when this goes. Opening the database
// file through it, rather than on a descriptor of our own, keeps the locks that connections of
// this process hold on the file: the system drops every lock of a process on a file when any of
// its descriptors of that file closes, and SQLite's file system keeps such a descriptor open until
// the locks are gone.
class SystemFile
{
public:
    explicit SystemFile(sqlite3_vfs* system)
        : m_system(system)
        , m_memory(size_t(system->szOsFile))
    {
    }
    ~SystemFile()
    {
        if (file()->pMethods)
            file()->pMethods->xClose(file());
    }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(m_memory.data()); }
    int open(const char* name, int flags)
    {
        int outFlags = 0;
        return m_system->xOpen(m_system, name, file(), flags | SQLITE_OPEN_READONLY, &outFlags);
    }
    // The first `most` bytes of the file (every byte when negative).
    int read(std::vector<char>* bytes, sqlite3_int64 most = -1)
    {
        sqlite3_int64 size = 0;
        int result = file()->pMethods->xFileSize(file(), &size);
        if (result != SQLITE_OK)
            return result;
        if (most >= 0)
            size = std::min(size, most);
        if (size > sqlite3_int64(INT_MAX))
            return SQLITE_TOOBIG;
        bytes->resize(size_t(size));
        // A file that shrank meanwhile was changed: the caller looks again.
        return size == 0 ? SQLITE_OK : file()->pMethods->xRead(file(), bytes->data(), int(size), 0);
    }

private:
    sqlite3_vfs* m_system;
    std::vector<char> m_memory;
};

// The size of a log's header; a log started anew gets another.
constexpr sqlite3_int64 logHeaderSize = 32;

enum class Read { Done, Missing, Changed, Busy, Failed };

struct Copy
{
    std::vector<char> database;
    std::vector<char> journal;
    std::vector<char> log;
    bool withJournal = false;
    bool withLog = false;
};

// Reads the file `name` whole (or its first `most` bytes) where it exists.
Read readIfThere(sqlite3_vfs* system, const char* name, int type, std::vector<char>* bytes, bool* there,
                 sqlite3_int64 most = -1)
{
    int exists = 0;
    *there = false;
    if (system->xAccess(system, name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK)
        return Read::Failed;
    if (!exists)
        return Read::Done;
    SystemFile file(system);
    const int opened = file.open(name, type);
    // Gone since the look: a writer has finished with it.
    if (opened != SQLITE_OK)
        return system->xAccess(system, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists ? Read::Changed
                                                                                                    : Read::Failed;
    *there = true;
    const int result = file.read(bytes, most);
    return result == SQLITE_OK ? Read::Done : result == SQLITE_IOERR_SHORT_READ ? Read::Changed : Read::Failed;
}

// One copy of the database file, its journal and its log, under a shared lock on the database
// file as SQLite's readers take it: no writer of a rollback journal changes the file meanwhile,
// nor takes back a half-done write. A writer of a log may add to it meanwhile, and copy what it
// holds into the database file; what it copied back is still in the log, unless the log was
// started anew, which its header tells (Changed).
Read copyOnce(sqlite3_vfs* system, const char* names, Copy* copy, int* code)
{
    SystemFile database(system);
    *code = database.open(names, SQLITE_OPEN_MAIN_DB);
    if (*code != SQLITE_OK) {
        int exists = 1;
        system->xAccess(system, names, SQLITE_ACCESS_EXISTS, &exists);
        return exists ? Read::Failed : Read::Missing;
    }
    sqlite3_file* file = database.file();
    // As long as SQLite's own busy wait on the register: a second, in steps of 10 ms.
    for (int tries = 0; (*code = file->pMethods->xLock(file, SQLITE_LOCK_SHARED)) == SQLITE_BUSY && tries < 100;
         ++tries)
        system->xSleep(system, 10000);
    if (*code != SQLITE_OK)
        return (*code & 0xff) == SQLITE_BUSY ? Read::Busy : Read::Failed;
    const auto unlock = [file](Read read) {
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
        return read;
    };

    std::vector<char> logHeader;
    bool logBefore = false;
    Read read = readIfThere(system, sqlite3_filename_wal(names), SQLITE_OPEN_WAL, &logHeader, &logBefore,
                            logHeaderSize);
    if (read != Read::Done)
        return unlock(read);
    *code = database.read(&copy->database);
    if (*code != SQLITE_OK)
        return unlock(*code == SQLITE_IOERR_SHORT_READ ? Read::Changed : Read::Failed);
    // A journal is hot, a write left halfway, only while no writer holds the file: the journal of
    // a write under way changed nothing in the file yet.
    int reserved = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK)
        return unlock(Read::Failed);
    if (!reserved) {
        read = readIfThere(system, sqlite3_filename_journal(names), SQLITE_OPEN_MAIN_JOURNAL, &copy->journal,
                           &copy->withJournal);
        if (read != Read::Done)
            return unlock(read);
    }
    read = readIfThere(system, sqlite3_filename_wal(names), SQLITE_OPEN_WAL, &copy->log, &copy->withLog);
    if (read != Read::Done)
        return unlock(read);
    const bool sameLog = logBefore == copy->withLog && copy->log.size() >= logHeader.size()
                         && std::equal(logHeader.cbegin(), logHeader.cend(), copy->log.cbegin());
    return unlock(sameLog ? Read::Done : Read::Changed);
}

QString described(const char* what, int code)
{
    return QStringLiteral("%1: %2 (%3)").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errstr(code))).arg(code);
}

std::atomic<int> snapshots{0};

} // namespace

std::unique_ptr<RegisterSnapshot> RegisterSnapshot::take(const QString& path, Outcome* outcome, QString* detail)
{
    *outcome = Outcome::Failed;
    sqlite3_vfs* system = systemFileSystem();
    if (!system) {
        *detail = QStringLiteral("SQLite has no file system");
        return nullptr;
    }
    const QByteArray database = QFile::encodeName(path);
    // The names as SQLite hands them to a file system, with those of the journal and the log.
    const char* names = sqlite3_create_filename(database.constData(), (database + "-journal").constData(),
                                                (database + "-wal").constData(), 0, nullptr);
    if (!names) {
        *detail = QStringLiteral("out of memory");
        return nullptr;
    }
    Copy copy;
    Read read = Read::Changed;
    int code = SQLITE_OK;
    // A log started anew while it was copied is copied again, a few times.
    for (int attempt = 0; attempt < 3 && read == Read::Changed; ++attempt) {
        copy = Copy();
        read = copyOnce(system, names, &copy, &code);
    }
    sqlite3_free_filename(names);
    switch (read) {
    case Read::Done:
        break;
    case Read::Missing:
        *outcome = Outcome::Missing;
        *detail = QStringLiteral("no file");
        return nullptr;
    case Read::Changed:
    case Read::Busy:
        *outcome = Outcome::Busy;
        *detail = described("another program writes it", code);
        return nullptr;
    case Read::Failed:
        *detail = described("it could not be read", code);
        return nullptr;
    }

    const QByteArray name = QStringLiteral("/kelv-register-%1.db").arg(++snapshots).toLatin1();
    const auto keep = [&name](const char* ending, std::vector<char>& bytes) {
        auto stored = std::make_shared<Stored>();
        stored->bytes.swap(bytes);
        store().byName[(name + ending).toStdString()] = std::move(stored);
    };
    {
        const std::lock_guard<std::mutex> lock(store().mutex);
        keep("", copy.database);
        if (copy.withJournal)
            keep("-journal", copy.journal);
        if (copy.withLog)
            keep("-wal", copy.log);
    }
    *outcome = Outcome::Taken;
    return std::unique_ptr<RegisterSnapshot>(new RegisterSnapshot(name));
}

RegisterSnapshot::RegisterSnapshot(const QByteArray& name)
    : m_name(name)
{
}

RegisterSnapshot::~RegisterSnapshot()
{
    // The copy and whatever SQLite made beside it ("-journal", "-wal").
    const std::lock_guard<std::mutex> lock(store().mutex);
    const std::string prefix = m_name.toStdString();
    for (auto entry = store().byName.lower_bound(prefix);
         entry != store().byName.end() && entry->first.compare(0, prefix.size(), prefix) == 0;)
        entry = store().byName.erase(entry);
}

QString RegisterSnapshot::uri() const
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(m_name), "/"))
           + QStringLiteral("?vfs=") + QLatin1String(memoryFileSystemName);
}
