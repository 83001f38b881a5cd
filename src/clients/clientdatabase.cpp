#include "clientdatabase.h"

#include "clients/registersnapshot.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/sqlitefile.h"
#include "app/systemerrortext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClientDatabase {

namespace {

const char* const fileName = "Clients_Database.db";

QString settingsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Settings"));
}

// SQLite spells out every link in a database's path when it opens the file and from then on
// works by the path it found: the journal, and its look whether the file has moved, would go by
// the folder's own path again, which another user may swap meanwhile. The register is opened
// under a variant of the system's SQLite file system that keeps an absolute path as it is given,
// so that a path through the handle of the checked folder leads every step through that folder.
const char* const throughHandle = "kelv-through-handle";

sqlite3_vfs* systemFileSystem = nullptr;

int keepAbsolutePath(sqlite3_vfs*, const char* name, int size, char* full)
{
    if (name[0] != '/')
        return systemFileSystem->xFullPathname(systemFileSystem, name, size, full);
    const size_t length = std::strlen(name);
    if (length >= size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(full, name, length + 1);
    return SQLITE_OK;
}

bool registerFileSystem()
{
    static sqlite3_vfs fileSystem;
    static const bool registered = [] {
        systemFileSystem = sqlite3_vfs_find(nullptr);
        if (!systemFileSystem)
            return false;
        fileSystem = *systemFileSystem;
        fileSystem.pNext = nullptr;
        fileSystem.zName = throughHandle;
        fileSystem.xFullPathname = keepAbsolutePath;
        return sqlite3_vfs_register(&fileSystem, 0) == SQLITE_OK;
    }();
    return registered;
}

// The name SQLite opens `path` by under that file system.
QString throughHandleUri(const QString& path)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
           + QStringLiteral("?vfs=") + QLatin1String(throughHandle);
}

// What a connection to the register holds while it lives: the Settings folder it was opened
// through, or the copy in memory it reads. It goes with the connection's driver, once that has
// closed the database.
class Keep : public QObject
{
public:
    Keep(CheckedFolder folder, std::unique_ptr<RegisterSnapshot> snapshot, QObject* driver)
        : QObject(driver)
        , m_folder(std::move(folder))
        , m_snapshot(std::move(snapshot))
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("kelv_register_keep"); }

private:
    CheckedFolder m_folder;
    std::unique_ptr<RegisterSnapshot> m_snapshot;
};

// Why the user's own register cannot be written, in a sentence for the user; empty where it can.
// Decided as the checked writes decide for a file made read-only (CheckedWrite::mayReplace): by
// the owner's write permission, which binds root too, and by the user's access. Every write of
// the register makes its journal beside the file, so a read-only folder counts as well.
QString readOnlyReason(const CheckedFolder& folder)
{
    const auto refused = [](int result) { return result != 0 && (errno == EACCES || errno == EPERM); };
    const QByteArray name = QFile::encodeName(QLatin1String(fileName));
    struct stat status;
    if (::fstatat(folder.handle(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
        && (!(status.st_mode & S_IWUSR) || refused(::faccessat(folder.handle(), name.constData(), W_OK, 0))))
        return QCoreApplication::translate("ClientDatabase",
                                           "The client database\n%1\nis read-only: its clients can be looked at, but "
                                           "not added, changed or removed.\n\nTo change clients, make the file "
                                           "writable (in its properties in the file manager) and open the client "
                                           "register again.")
            .arg(QDir::toNativeSeparators(path()));
    if (::fstat(folder.handle(), &status) == 0
        && (!(status.st_mode & S_IWUSR) || refused(::faccessat(folder.handle(), ".", W_OK, 0))))
        return QCoreApplication::translate("ClientDatabase",
                                           "The folder that holds the client database\n%1\nis read-only: its "
                                           "clients can be looked at, but not added, changed or removed, since every "
                                           "change needs a file of its own in that folder for a moment.\n\nTo "
                                           "change clients, make the folder writable (in its properties in the "
                                           "file manager) and open the client register again.")
            .arg(QDir::toNativeSeparators(settingsFolder()));
    return QString();
}

// Whether a journal or a log lies beside the file `name` in `folder`: a write under way, or one
// left halfway.
bool hasJournal(const CheckedFolder& folder, const QByteArray& name)
{
    struct stat status;
    for (const char* beside : {"-journal", "-wal"}) {
        if (::fstatat(folder.handle(), (name + beside).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
            && status.st_size > 0)
            return true;
    }
    return false;
}

// Whether SQLite, opened only to read the file `name` in `folder` (at `path`, through that folder)
// in place, could not read it as it stands committed, or would make a file beside it: a journal
// left there (a write that may have been left halfway, which only a connection that writes can
// take back), or the file in WAL mode (its log and index).
bool needsCopy(const CheckedFolder& folder, const QByteArray& name, const QString& path)
{
    struct stat status;
    if (hasJournal(folder, name)
        || ::fstatat(folder.handle(), (name + "-wal").constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    // The header's versions for writing and reading: 2 is WAL mode. Read through SQLite, which the
    // register's connections in this program may hold locked.
    SqliteFile file;
    const QByteArray versions = file.open(path) == SQLITE_OK ? file.read(18, 2) : QByteArray();
    return versions.contains('\x02');
}

// Whether there is no register: its path leads nowhere, rather than through a folder the user may
// not pass.
bool isMissing()
{
    struct stat status;
    return ::stat(QFile::encodeName(path()).constData(), &status) != 0 && errno != EACCES && errno != EPERM;
}

// Why the register could not be read through a copy in the cache, whose writes failed for
// `cause`, and what helps: paragraphs for the user.
QString whyNoCopy(const QString& cause)
{
    const int code = SystemErrorText::codeOf(cause);
    QString help;
    if (code == ENOSPC || code == EDQUOT || code == EFBIG)
        help = QCoreApplication::translate("ClientDatabase",
                                           "Make room on the drive of the cache folder, for instance by deleting "
                                           "files you no longer need, and try again.");
    else if (code == EROFS || code == EACCES || code == EPERM)
        help = QCoreApplication::translate("ClientDatabase",
                                           "Make the cache folder writable (in its properties in the file manager), "
                                           "and try again.");
    else
        help = QCoreApplication::translate("ClientDatabase",
                                           "Check that the drive of the cache folder is connected and works, and try "
                                           "again.");
    return QCoreApplication::translate("ClientDatabase",
                                       "It is read through a copy in the cache folder\n%1\nwhich could not hold the "
                                       "copy.")
               .arg(QDir::toNativeSeparators(DataFolder::cacheFolder()))
           + QStringLiteral("\n\n") + FailureReason::line(cause) + QStringLiteral("\n\n") + help;
}

// Where this user may not reach or read the register: why, and what helps, in paragraphs for the
// user; empty where the user may, or where there is no register. The file is tried as SQLite opens
// it, which keeps the locks of the register's connections, and the folders on the way by looking
// into them: what the system lets this process do decides.
QString whyNoAccess()
{
    SqliteFile file;
    if (file.open(path()) == SQLITE_OK || (file.systemError() != EACCES && file.systemError() != EPERM))
        return QString();
    const int code = file.systemError();
    // The first folder on the way that does not let the user in, else the file itself.
    const QStringList parts = path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString refusing;
    QString way;
    for (int part = 0; part + 1 < parts.size() && refusing.isEmpty(); ++part) {
        way += QLatin1Char('/') + parts.at(part);
        struct stat status;
        if (::stat(QFile::encodeName(way + QStringLiteral("/.")).constData(), &status) != 0
            && (errno == EACCES || errno == EPERM))
            refusing = way;
    }
    struct stat status;
    const QString entry = refusing.isEmpty() ? path() : refusing;
    const bool own = ::lstat(QFile::encodeName(entry).constData(), &status) == 0 && status.st_uid == ::geteuid();
    QString help;
    if (refusing.isEmpty() && own)
        help = QCoreApplication::translate("ClientDatabase",
                                           "Give yourself the right to read the file (in its properties in the file "
                                           "manager), and try again.");
    else if (refusing.isEmpty())
        help = QCoreApplication::translate("ClientDatabase",
                                           "The file belongs to another user: ask that user or an administrator to "
                                           "give you the right to read it, and try again.");
    else if (own)
        help = QCoreApplication::translate("ClientDatabase",
                                           "The folder\n%1\ndoes not let you in. Give yourself access to it (in its "
                                           "properties in the file manager), and try again.")
                   .arg(QDir::toNativeSeparators(refusing));
    else
        help = QCoreApplication::translate("ClientDatabase",
                                           "The folder\n%1\nbelongs to another user and does not let you in. Ask "
                                           "that user or an administrator to give you access to it, and try again.")
                   .arg(QDir::toNativeSeparators(refusing));
    return FailureReason::line(SystemErrorText::forCode(code)) + QStringLiteral("\n\n") + help;
}

// Where a connection to the register opens it: to be written, through the Settings folder checked
// as a folder of client data; to be read, in place through that folder where SQLite can read it
// there without writing, else on a copy of what the file holds committed (see RegisterSnapshot),
// read through that folder or, where nothing may be written there, by its path.
struct Route
{
    CheckedFolder folder;
    std::unique_ptr<RegisterSnapshot> snapshot;
    QString name;
    QString connectOptions;
    // Why nothing may be written, where that was not asked for.
    QString readOnlyReason;
    // Why no copy could be read.
    Problem problem = Problem::None;
    QString detail;
    QString why;
    // Whether the connection may write the file, and a journal or a log lies beside it.
    bool writesOverJournal = false;
};

// `copy` asks for the copy where the file could be read in place.
Route routeTo(bool readOnly, bool copy)
{
    Route route;
    if (!registerFileSystem()) {
        route.problem = Problem::CannotOpen;
        route.detail = QStringLiteral("SQLite has no file system");
        return route;
    }
    route.folder =
        CheckedFolder::open(settingsFolder(), CheckedFolder::Make::No, CheckedFolder::Purpose::ClientData);
    QString reason = route.folder.error();
    QString source = route.folder.isOpen() ? route.folder.pathThrough(QLatin1String(fileName), &reason) : QString();
    if (source.isEmpty()) {
        // Reading is never refused; the file is read where its path leads.
        source = path();
        route.readOnlyReason = reason.isEmpty()
                                   ? QCoreApplication::translate("ClientDatabase",
                                                                 "The client database could not be opened for "
                                                                 "writing; it is only read.")
                                   : reason;
        readOnly = true;
        copy = true;
    } else if (!readOnly) {
        route.readOnlyReason = readOnlyReason(route.folder);
        readOnly = !route.readOnlyReason.isEmpty();
    }
    if (!readOnly) {
        route.name = throughHandleUri(source);
        // A lock held by another program is reported after a second, not after SQLite's default five.
        route.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_URI");
        route.writesOverJournal = hasJournal(route.folder, QFile::encodeName(QLatin1String(fileName)));
        return route;
    }
    if (!copy && !needsCopy(route.folder, QFile::encodeName(QLatin1String(fileName)), source)) {
        route.name = throughHandleUri(source);
        route.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
        return route;
    }
    RegisterSnapshot::Outcome outcome = RegisterSnapshot::Outcome::Failed;
    QString cause;
    route.snapshot = RegisterSnapshot::take(source, &outcome, &route.detail, &cause);
    route.folder = CheckedFolder();
    switch (outcome) {
    case RegisterSnapshot::Outcome::Taken:
        route.name = throughHandleUri(route.snapshot->path());
        route.connectOptions = QStringLiteral("QSQLITE_OPEN_URI");
        break;
    case RegisterSnapshot::Outcome::Busy:
        route.problem = Problem::Locked;
        break;
    case RegisterSnapshot::Outcome::NoCopy:
        route.problem = Problem::NoCopy;
        route.why = whyNoCopy(cause);
        break;
    case RegisterSnapshot::Outcome::Missing:
    case RegisterSnapshot::Outcome::Failed:
        route.problem = Problem::CannotOpen;
        break;
    }
    return route;
}

// The primary result code of SQLite in `error` (SQLITE_BUSY for every kind of busy).
int primaryCode(const QSqlError& error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number ? code & 0xff : SQLITE_ERROR;
}

// Whether `error` says that another program holds the file.
bool isLocked(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Closes the connection `db` and lets go of what it held (see Keep): a copy goes as soon as it is
// not read.
void release(QSqlDatabase& db)
{
    db.close();
    delete db.driver()->findChild<QObject*>(Keep::name(), Qt::FindDirectChildrenOnly);
}

// Opens the register on `connection` as openChecked() describes; `copy` reads it on a copy where
// it is only read. A register of another layout is left open, to be read.
Opened openOn(const QString& connection, bool readOnly, bool copy = false)
{
    Opened opened;
    opened.db = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    const auto fail = [&opened](Problem problem, const QString& detail) {
        release(opened.db);
        opened.problem = problem;
        opened.detail = detail;
        qWarning() << "The client database cannot be used:" << detail;
        return opened;
    };
    if (QFileInfo(path()).isDir())
        return fail(Problem::Folder, QStringLiteral("a folder is in its place"));
    // What an earlier open held.
    release(opened.db);
    opened.why = whyNoAccess();
    if (!opened.why.isEmpty())
        return fail(Problem::NoAccess, QStringLiteral("access to it is denied"));
    Route route = routeTo(readOnly, copy);
    opened.readOnlyReason = route.readOnlyReason;
    opened.why = route.why;
    if (route.problem != Problem::None)
        return fail(route.problem, route.detail);
    // The first connection that writes takes back a write left halfway, in the file itself. Only
    // where a copy shows that this leaves a sound register with its table, within what the files
    // hold: a journal whose record of the file's size before the write is damaged (which no
    // checksum guards) would cut the file short, or make it grow to what it claims, and a log the
    // copy cannot take would lose the transactions it holds. Otherwise both files are left as they are.
    if (route.writesOverJournal) {
        const QString probe = connection + QStringLiteral("_journal");
        Opened copy = openOn(probe, true, true);
        release(copy.db);
        copy.db = QSqlDatabase();
        QSqlDatabase::removeDatabase(probe);
        if (copy.problem != Problem::None && copy.problem != Problem::OtherLayout) {
            opened.why = copy.why;
            return fail(copy.problem == Problem::NoTable ? Problem::NotADatabase : copy.problem,
                        QStringLiteral("taking back the write left beside it would leave: ") + copy.detail);
        }
    }
    opened.db.setDatabaseName(route.name);
    opened.db.setConnectOptions(route.connectOptions);
    const RegisterSnapshot* snapshot = route.snapshot.get();
    if (route.folder.isOpen() || snapshot)
        new Keep(std::move(route.folder), std::move(route.snapshot), opened.db.driver());
    if (!opened.db.open())
        return fail(Problem::CannotOpen, opened.db.lastError().text());
    // The copy takes back a half-done write on its own; no statement may change it.
    if (snapshot) {
        QSqlQuery readOnlyCopy(opened.db);
        readOnlyCopy.exec(QStringLiteral("PRAGMA query_only = ON"));
    }

    // SQLite reads the file only when asked; the schema shows whether it is a database
    // at all and whether another program locks it.
    QSqlQuery schema(opened.db);
    if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError error = schema.lastError();
        // A write left halfway since the look beside the file: only the copy can take it back.
        if (primaryCode(error) == SQLITE_READONLY && !snapshot) {
            schema.clear();
            return openOn(connection, readOnly, true);
        }
        return fail(isLocked(error) ? Problem::Locked : Problem::NotADatabase, error.text());
    }
    opened.table = firstTable(opened.db);
    if (opened.table.isEmpty())
        return fail(Problem::NoTable, QStringLiteral("no table"));
    // A damaged page elsewhere in the file shows only when it is read: the table would show no
    // clients, or some, and a write could spread the damage.
    QSqlQuery check(opened.db);
    check.setForwardOnly(true);
    QStringList found;
    if (check.exec(QStringLiteral("PRAGMA quick_check"))) {
        while (check.next())
            found.append(check.value(0).toString());
    }
    if (check.lastError().isValid())
        return fail(isLocked(check.lastError()) ? Problem::Locked : Problem::NotADatabase, check.lastError().text());
    if (found != QStringList{QStringLiteral("ok")})
        return fail(Problem::NotADatabase, found.join(QLatin1Char('\n')));
    // Taking back a write makes the file as large as its journal says it was before; a journal
    // damaged there leaves the file larger than the pages the database holds.
    if (snapshot && snapshot->withJournal()) {
        QSqlQuery pages(opened.db);
        const qint64 held = pages.exec(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), "
                                                      "pragma_page_size()"))
                                    && pages.next()
                                ? pages.value(0).toLongLong()
                                : -1;
        if (snapshot->size() != held)
            return fail(Problem::NotADatabase, QStringLiteral("the journal left beside the file claims %1 bytes for a "
                                                              "database of %2")
                                                   .arg(snapshot->size())
                                                   .arg(held));
    }
    if (!hasClientLayout(opened.db, opened.table)) {
        opened.problem = Problem::OtherLayout;
        opened.detail = QStringLiteral("table %1 has other columns").arg(opened.table);
    }
    return opened;
}

} // namespace

QString connectionName()
{
    return QStringLiteral("kelv_clients");
}

QString path()
{
    return settingsFolder() + QLatin1Char('/') + QLatin1String(fileName);
}

Installation ensureInstalled(QString* refusal)
{
    // The register of clients lives here: the folder is its owner's alone. Where a folder of
    // another user's stands in the way, no register is made there and none is written; one that
    // is there is still shown.
    const CheckedFolder settings =
        CheckedFolder::open(settingsFolder(), CheckedFolder::Make::IfMissing, CheckedFolder::Purpose::ClientData);
    const QString file = path();
    if (!settings.isOpen() && settings.isRefused()) {
        if (refusal)
            *refusal = settings.error();
        return isMissing() ? Installation::Refused : Installation::ReadOnly;
    }
    // One the user may not reach is there too: the open says why it cannot be read.
    if (!isMissing())
        return Installation::Present;
    if (!settings.isOpen()) {
        if (refusal)
            *refusal = settings.error();
        return Installation::Failed;
    }
    // The template in the resources is read-only; the copy is writable by its owner only.
    QFile source(QStringLiteral(":/Clients_Database.db"));
    QByteArray bytes;
    QString reason;
    CheckedWrite::TemporariesFolder temporaries(settings);
    if (!source.open(QIODevice::ReadOnly) || !CheckedWrite::readWhole(source, &bytes, &reason)
        || !CheckedWrite::saveNewFile(temporaries, QLatin1String(fileName), bytes, &reason,
                                      CheckedWrite::privatePermissions)) {
        qWarning() << "The client database could not be installed:" << file << reason;
        if (refusal)
            *refusal = reason.isEmpty() ? SystemErrorText::translated(source.errorString()) : reason;
        return Installation::Failed;
    }
    return Installation::Installed;
}

Opened openChecked(bool readOnly)
{
    Opened opened = openOn(connectionName(), readOnly);
    // The register window neither shows nor writes a table of another layout.
    if (opened.problem == Problem::OtherLayout) {
        qWarning() << "The client database cannot be used:" << opened.detail;
        release(opened.db);
    }
    return opened;
}

QString problemText(Problem problem, const QString& why)
{
    switch (problem) {
    case Problem::NoTable:
    case Problem::NotADatabase:
        return QCoreApplication::translate("ClientDatabase",
                                           "The client database is damaged or is not a database. It was left as it "
                                           "is; no clients are shown.\n\nRestore it from a backup, or move it away to "
                                           "start with a new client database.");
    case Problem::Folder:
        return QCoreApplication::translate("ClientDatabase",
                                           "In the place of the client database there is a folder. It was left as it "
                                           "is; no clients are shown.\n\nMove it away to start with a new client "
                                           "database.");
    case Problem::Locked:
        return QCoreApplication::translate("ClientDatabase",
                                           "The client database is locked by another program. It was left as it is; "
                                           "no clients are shown.\n\nClose that program and try again.");
    case Problem::OtherLayout:
        return QCoreApplication::translate("ClientDatabase",
                                           "The client database holds a table of another layout. It was left as it "
                                           "is; no clients are shown and none is written into it.");
    case Problem::NoAccess:
    case Problem::NoCopy:
        return QCoreApplication::translate("ClientDatabase",
                                           "The client database cannot be read. It was left as it is; no clients are "
                                           "shown.")
               + QStringLiteral("\n\n") + why;
    case Problem::CannotOpen:
    case Problem::None:
        break;
    }
    return QCoreApplication::translate("ClientDatabase",
                                       "The client database could not be opened. It was left as it is; no clients are "
                                       "shown.");
}

WriteFailure writeFailure(const QSqlDatabase& db, const QSqlError& error)
{
    const int code = primaryCode(error);
    // The system's error number, which SQLite keeps for a failed open, read or write.
    int systemError = 0;
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        systemError = sqlite3_system_errno(*static_cast<sqlite3* const*>(handle.data()));
    qWarning() << "Writing the client database failed:" << error.text() << error.nativeErrorCode() << systemError;
    WriteFailure failure;
    if (code == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) {
        failure.cause = SystemErrorText::forCode(systemError == EDQUOT ? EDQUOT : ENOSPC);
        failure.help = QCoreApplication::translate("ClientDatabase",
                                                   "Make room on the drive, for instance by deleting or moving files "
                                                   "you no longer need, and try again.");
    } else if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        failure.cause = QCoreApplication::translate("ClientDatabase", "another program is using it");
        failure.help = QCoreApplication::translate("ClientDatabase",
                                                   "Close the other program that uses the client database and try "
                                                   "again.");
    } else if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_CANTOPEN || systemError == EROFS
               || systemError == EACCES || systemError == EPERM) {
        // A write that cannot make its journal beside the file reports that it cannot open it.
        failure.cause = systemError == EROFS ? SystemErrorText::forCode(EROFS)
                                             : QCoreApplication::translate("ClientDatabase",
                                                                           "the file, its folder or its drive is "
                                                                           "read-only");
        failure.help = QCoreApplication::translate("ClientDatabase",
                                                   "Make the client database and its folder writable (in their "
                                                   "properties in the file manager), or keep the data folder on a "
                                                   "drive that can be written, and open the client register again.");
    } else {
        failure.cause = SystemErrorText::forCode(systemError != 0 ? systemError : EIO);
        failure.help = QCoreApplication::translate("ClientDatabase",
                                                   "Check that the drive is connected and works, then try again.");
    }
    return failure;
}

bool hasClientLayout(const QSqlDatabase& db, const QString& table)
{
    static const QStringList names = {QStringLiteral("nummer"),       QStringLiteral("anrede"),
                                      QStringLiteral("vorname"),      QStringLiteral("nachname"),
                                      QStringLiteral("geburtsdatum"), QStringLiteral("strasse"),
                                      QStringLiteral("postleitzahl"), QStringLiteral("wohnort"),
                                      QStringLiteral("bemerkung1"),   QStringLiteral("bemerkung2")};
    const QSqlRecord record = db.record(table);
    if (record.count() != names.size())
        return false;
    for (int column = 0; column < names.size(); ++column) {
        QString name = record.fieldName(column).toLower();
        name.remove(QLatin1Char(' '));
        name.remove(QLatin1Char('_'));
        if (name != names.at(column))
            return false;
    }
    return true;
}

QList<KlientStruct> readAll(const QSqlDatabase& db, const QString& table, bool* ok)
{
    QList<KlientStruct> clients;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The table name comes from the file; quoted as an identifier.
    const bool done =
        query.exec(QStringLiteral("SELECT * FROM ") + db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
    if (!done)
        qWarning() << "Reading the client table failed:" << query.lastError().text();
    // The values by column: a record per row would describe every column anew.
    const int columns = qMin(10, query.record().count());
    QStringList values;
    while (query.next()) {
        values.clear();
        for (int column = 0; column < columns; ++column)
            values.append(query.value(column).toString());
        clients.append(fromValues(values));
    }
    if (ok)
        *ok = done;
    return clients;
}

int firstStartingWith(const QList<KlientStruct>& clients, int column, const QString& text)
{
    for (int row = 0; row < clients.size(); ++row) {
        const QString& value = column == 2 ? clients.at(row).vorname : clients.at(row).nachname;
        if (value.startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int nextNumber(const QSqlDatabase& db, const QString& table)
{
    // Numbers may repeat, stand in any order, or be stored as text by another program;
    // the cast reads "12" as 12 and a text that is no number as 0.
    const QSqlDriver* driver = db.driver();
    QSqlQuery query(db);
    const bool done = query.exec(
        QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2")
            .arg(driver->escapeIdentifier(db.record(table).fieldName(0), QSqlDriver::FieldName),
                 driver->escapeIdentifier(table, QSqlDriver::TableName)));
    if (!done || !query.next()) {
        qWarning() << "Reading the largest client number failed:" << query.lastError().text();
        return 0;
    }
    // Past the largest number a client number can hold, no new one is larger.
    const qlonglong largest = qMax(0LL, query.value(0).toLongLong());
    return int(qMin<qlonglong>(largest + 1, std::numeric_limits<int>::max()));
}

QList<int> sharingFolder(const QList<KlientStruct>& clients, const KlientStruct& klient, int row)
{
    QList<int> rows;
    const QString folder = ClientFolder::folderName(klient);
    for (int other = 0; other < clients.size(); ++other) {
        if (other != row && ClientFolder::folderName(clients.at(other)) == folder)
            rows.append(other);
    }
    return rows;
}

QString firstTable(const QSqlDatabase& db)
{
    return db.tables().value(0);
}

KlientStruct fromValues(const QStringList& values)
{
    KlientStruct klient;
    klient.nummer = values.value(0).toInt();
    klient.anrede = values.value(1);
    klient.vorname = values.value(2);
    klient.nachname = values.value(3);
    klient.geburtsdatum = values.value(4);
    klient.strasse = values.value(5);
    klient.postleitzahl = values.value(6);
    klient.wohnort = values.value(7);
    klient.bemerkung_1 = values.value(8);
    klient.bemerkung_2 = values.value(9);
    return klient;
}

KlientStruct fromRecord(const QSqlRecord& record)
{
    QStringList values;
    for (int column = 0; column < 10; ++column)
        values.append(record.value(column).toString());
    return fromValues(values);
}

Clients readClients()
{
    Clients clients;
    if (isMissing())
        return clients;
    const QString name = QStringLiteral("kelv_clients_read");
    {
        Opened opened = openOn(name, true);
        clients.problem = opened.problem;
        clients.detail = opened.detail;
        clients.why = opened.why;
        switch (opened.problem) {
        case Problem::None:
        // Every reader of the register reads its first table.
        case Problem::OtherLayout: {
            bool ok = false;
            clients.list = readAll(opened.db, opened.table, &ok);
            clients.found = ok;
            clients.problem = ok ? Problem::None : Problem::NotADatabase;
            break;
        }
        // A register without a table is damaged, as the register window says: a file cut short
        // or a log whose transactions SQLite could not take.
        case Problem::NoTable:
        case Problem::NotADatabase:
        case Problem::Folder:
        case Problem::Locked:
        case Problem::NoAccess:
        case Problem::NoCopy:
        case Problem::CannotOpen:
            break;
        }
        opened.db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return clients;
}

KlientStruct anonymous()
{
    KlientStruct klient;
    klient.vorname = QStringLiteral("Scan");
    klient.nachname = QStringLiteral("Anonym");
    return klient;
}

bool sameClient(const KlientStruct& a, const KlientStruct& b)
{
    return a.nummer == b.nummer && a.anrede == b.anrede && a.vorname == b.vorname && a.nachname == b.nachname
           && a.geburtsdatum == b.geburtsdatum && a.strasse == b.strasse && a.postleitzahl == b.postleitzahl
           && a.wohnort == b.wohnort && a.bemerkung_1 == b.bemerkung_1 && a.bemerkung_2 == b.bemerkung_2;
}

} // namespace ClientDatabase
