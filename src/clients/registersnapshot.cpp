#include "registersnapshot.h"

#include "app/datafolder.h"
#include "app/sqlitefile.h"
#include "app/systemerrortext.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies the whole open `file` into the open, empty file `target`, a piece at a time.
// SQLITE_IOERR_SHORT_READ where the file shrank meanwhile: it was changed, and the caller looks
// again. A write that fails gives SQLITE_IOERR_WRITE with the system's reason in errno.
int copyInto(SqliteFile& file, int target)
{
    const qint64 size = file.size();
    if (size < 0)
        return SQLITE_IOERR_FSTAT;
    std::vector<char> piece(size_t(std::min<qint64>(size, 1 << 20)));
    for (qint64 offset = 0; offset < size; offset += qint64(piece.size())) {
        const int amount = int(std::min<qint64>(qint64(piece.size()), size - offset));
        const int result = file.file()->pMethods->xRead(file.file(), piece.data(), amount, offset);
        if (result != SQLITE_OK)
            return result;
        // Zeros are left out, as a sparse file leaves them out: the size at the end adds them.
        if (std::all_of(piece.cbegin(), piece.cbegin() + amount, [](char byte) { return byte == 0; }))
            continue;
        for (int written = 0; written < amount;) {
            const ssize_t step = ::pwrite(target, piece.data() + written, size_t(amount - written), offset + written);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return SQLITE_IOERR_WRITE;
            written += int(step);
        }
    }
    return ::ftruncate(target, size) == 0 ? SQLITE_OK : SQLITE_IOERR_WRITE;
}

// The size of a log's header; a log started anew gets another.
constexpr qint64 logHeaderSize = 32;

enum class Read { Done, Missing, Changed, Busy, Failed };

// Where one copy goes: the database file's copy, and beside it, by the names SQLite gives them,
// those of the journal and the log.
struct Target
{
    QString database;
    // The system's reason where writing the copy failed.
    int writeError = 0;
    bool withJournal = false;
    bool withLog = false;
};

Descriptor openTarget(const QString& path, int flags)
{
    return Descriptor(::open(QFile::encodeName(path).constData(), flags | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                             S_IRUSR | S_IWUSR));
}

Read copied(int result, Target* target)
{
    if (result == SQLITE_IOERR_WRITE) {
        target->writeError = errno;
        return Read::Failed;
    }
    return result == SQLITE_OK ? Read::Done : result == SQLITE_IOERR_SHORT_READ ? Read::Changed : Read::Failed;
}

// Copies the file `name`, where it exists, into the file `copy` made new, or where `copy` is empty
// reads its first bytes, a log's header, into `head`.
Read copyIfThere(sqlite3_vfs* system, const char* name, int type, const QString& copy, Target* target, bool* there,
                 QByteArray* head = nullptr)
{
    int exists = 0;
    *there = false;
    if (system->xAccess(system, name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK)
        return Read::Failed;
    if (!exists)
        return Read::Done;
    SqliteFile file;
    const int opened = file.open(name, type);
    // Gone since the look: a writer has finished with it.
    if (opened != SQLITE_OK)
        return system->xAccess(system, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists ? Read::Changed
                                                                                                    : Read::Failed;
    *there = true;
    if (head) {
        const qint64 size = file.size();
        if (size < 0)
            return Read::Failed;
        head->resize(int(std::min(size, logHeaderSize)));
        return copied(file.file()->pMethods->xRead(file.file(), head->data(), head->size(), 0), target);
    }
    const Descriptor out = openTarget(copy, O_CREAT | O_TRUNC);
    if (!out.isValid()) {
        target->writeError = errno;
        return Read::Failed;
    }
    return copied(copyInto(file, out.get()), target);
}

// The first bytes of the copy `file`, as many as a log's header holds.
QByteArray headOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.read(logHeaderSize) : QByteArray();
}

// One copy of the database file, its journal and its log, under a shared lock on the database
// file as SQLite's readers take it: no writer of a rollback journal changes the file meanwhile,
// nor takes back a half-done write. A writer of a log may add to it meanwhile, and copy what it
// holds into the database file; what it copied back is still in the log, unless the log was
// started anew, which its header tells (Changed).
Read copyOnce(sqlite3_vfs* system, const char* names, Target* target, int* code)
{
    const QString journalCopy = target->database + QStringLiteral("-journal");
    const QString logCopy = target->database + QStringLiteral("-wal");
    for (const QString& earlier : {journalCopy, logCopy})
        ::unlink(QFile::encodeName(earlier).constData());
    target->withJournal = target->withLog = false;

    SqliteFile database;
    *code = database.open(names, SQLITE_OPEN_MAIN_DB);
    if (*code != SQLITE_OK) {
        int exists = 1;
        system->xAccess(system, names, SQLITE_ACCESS_EXISTS, &exists);
        return exists ? Read::Failed : Read::Missing;
    }
    *code = database.lockShared();
    if (*code != SQLITE_OK)
        return (*code & 0xff) == SQLITE_BUSY ? Read::Busy : Read::Failed;
    const auto unlock = [&database](Read read) {
        database.unlock();
        return read;
    };
    sqlite3_file* file = database.file();

    bool logBefore = false;
    QByteArray head;
    Read read = copyIfThere(system, sqlite3_filename_wal(names), SQLITE_OPEN_WAL, QString(), target, &logBefore, &head);
    if (read != Read::Done)
        return unlock(read);
    const Descriptor out = openTarget(target->database, O_TRUNC);
    if (!out.isValid()) {
        target->writeError = errno;
        return unlock(Read::Failed);
    }
    *code = copyInto(database, out.get());
    read = copied(*code, target);
    if (read != Read::Done)
        return unlock(read);
    // A journal is hot, a write left halfway, only while no writer holds the file: the journal of
    // a write under way changed nothing in the file yet.
    int reserved = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK)
        return unlock(Read::Failed);
    if (!reserved) {
        read = copyIfThere(system, sqlite3_filename_journal(names), SQLITE_OPEN_MAIN_JOURNAL, journalCopy, target,
                           &target->withJournal);
        if (read != Read::Done)
            return unlock(read);
    }
    read = copyIfThere(system, sqlite3_filename_wal(names), SQLITE_OPEN_WAL, logCopy, target, &target->withLog);
    if (read != Read::Done)
        return unlock(read);
    const bool sameLog = logBefore == target->withLog && headOf(logCopy).startsWith(head);
    return unlock(sameLog ? Read::Done : Read::Changed);
}

QString described(const char* what, int code)
{
    return QStringLiteral("%1: %2 (%3)").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errstr(code))).arg(code);
}

} // namespace

std::unique_ptr<RegisterSnapshot> RegisterSnapshot::take(const QString& path, Outcome* outcome, QString* detail,
                                                         QString* cause)
{
    *outcome = Outcome::Failed;
    sqlite3_vfs* system = sqlite3_initialize() == SQLITE_OK ? sqlite3_vfs_find(nullptr) : nullptr;
    if (!system) {
        *detail = QStringLiteral("SQLite has no file system");
        return nullptr;
    }
    std::unique_ptr<RegisterSnapshot> snapshot(new RegisterSnapshot);
    // The copy holds clients: it is made where client data may go, in the user's own cache.
    snapshot->m_cache = CheckedFolder::open(DataFolder::cacheFolder(), CheckedFolder::Make::IfMissing,
                                            CheckedFolder::Purpose::ClientData);
    snapshot->m_temporaries = std::make_unique<CheckedWrite::TemporariesFolder>(snapshot->m_cache);
    snapshot->m_copy = std::make_unique<CheckedWrite::ProcessTemporary>(*snapshot->m_temporaries,
                                                                        QStringLiteral("register"));
    QString reason;
    snapshot->m_path = snapshot->m_copy->pathThrough(&reason);
    if (snapshot->m_path.isEmpty()) {
        *outcome = Outcome::NoCopy;
        *cause = reason;
        *detail = QStringLiteral("no copy could be made in the cache: ") + reason;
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
    Target target;
    target.database = snapshot->m_path;
    Read read = Read::Changed;
    int code = SQLITE_OK;
    // A log started anew while it was copied is copied again, a few times.
    for (int attempt = 0; attempt < 3 && read == Read::Changed; ++attempt)
        read = copyOnce(system, names, &target, &code);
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
        if (target.writeError == 0) {
            *detail = described("it could not be read", code);
            return nullptr;
        }
        *outcome = Outcome::NoCopy;
        *cause = SystemErrorText::forCode(target.writeError);
        *detail = QStringLiteral("the copy in the cache could not be written: ") + *cause;
        return nullptr;
    }
    snapshot->m_withJournal = target.withJournal;
    *outcome = Outcome::Taken;
    return snapshot;
}

RegisterSnapshot::~RegisterSnapshot() = default;

qint64 RegisterSnapshot::size() const
{
    struct stat status;
    return ::stat(QFile::encodeName(m_path).constData(), &status) == 0 ? qint64(status.st_size) : -1;
}
