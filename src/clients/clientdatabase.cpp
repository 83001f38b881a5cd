#include "clientdatabase.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"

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

#include <cstring>
#include <limits>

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

// The Settings folder a connection was opened through, kept open while the connection lives: it
// goes with the connection's driver, once that has closed the database.
class OpenFolder : public QObject
{
public:
    OpenFolder(CheckedFolder folder, QObject* driver)
        : QObject(driver)
        , m_folder(std::move(folder))
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("kelv_register_folder"); }

private:
    CheckedFolder m_folder;
};

// Where a connection to the register opens it: through the Settings folder, checked as a folder
// of client data, or, where nothing may be written there, by its path and only for reading.
struct Route
{
    CheckedFolder folder;
    QString name;
    QString connectOptions;
    // Why nothing may be written; empty when the route leads through the checked folder.
    QString readOnlyReason;
};

Route routeTo(bool readOnly)
{
    Route route;
    route.folder =
        CheckedFolder::open(settingsFolder(), CheckedFolder::Make::No, CheckedFolder::Purpose::ClientData);
    QString reason = route.folder.error();
    const QString through = route.folder.isOpen() ? route.folder.pathThrough(QLatin1String(fileName), &reason)
                                                  : QString();
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");
    if (!through.isEmpty() && registerFileSystem()) {
        route.name = throughHandleUri(through);
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        // Reading is never refused; the file is read where its path leads.
        route.folder = CheckedFolder();
        route.name = path();
        route.readOnlyReason = reason.isEmpty()
                                   ? QCoreApplication::translate("ClientDatabase",
                                                                 "The client database could not be opened for "
                                                                 "writing; it is only read.")
                                   : reason;
        readOnly = true;
    }
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    route.connectOptions = options;
    return route;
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
        return QFile::exists(file) ? Installation::ReadOnly : Installation::Refused;
    }
    if (QFile::exists(file))
        return Installation::Present;
    if (!settings.isOpen())
        return Installation::Failed;
    // The template in the resources is read-only; the copy is writable by its owner only.
    QFile source(QStringLiteral(":/Clients_Database.db"));
    QByteArray bytes;
    QString reason;
    CheckedWrite::TemporariesFolder temporaries(settings);
    if (!source.open(QIODevice::ReadOnly) || !CheckedWrite::readWhole(source, &bytes, &reason)
        || !CheckedWrite::saveNewFile(temporaries, QLatin1String(fileName), bytes, &reason,
                                      CheckedWrite::privatePermissions)) {
        qWarning() << "The client database could not be installed:" << file << reason;
        return Installation::Failed;
    }
    return Installation::Installed;
}

QSqlDatabase open(bool readOnly, QString* readOnlyReason)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName())
                          ? QSqlDatabase::database(connectionName(), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    db.close();
    delete db.driver()->findChild<QObject*>(OpenFolder::name(), Qt::FindDirectChildrenOnly);
    Route route = routeTo(readOnly);
    db.setDatabaseName(route.name);
    // A lock held by another program is reported after a second, not after SQLite's
    // default five.
    db.setConnectOptions(route.connectOptions);
    if (route.folder.isOpen())
        new OpenFolder(std::move(route.folder), db.driver());
    if (!db.open())
        qDebug() << db.lastError().text();
    if (readOnlyReason)
        *readOnlyReason = route.readOnlyReason;
    return db;
}

Opened openChecked(bool readOnly)
{
    Opened opened;
    const auto fail = [&opened](Problem problem, const QString& detail) {
        opened.problem = problem;
        opened.detail = detail;
        qWarning() << "The client database cannot be used:" << detail;
        return opened;
    };
    if (QFileInfo(path()).isDir())
        return fail(Problem::Folder, QStringLiteral("a folder is in its place"));

    opened.db = open(readOnly, &opened.readOnlyReason);
    if (!opened.db.isOpen())
        return fail(Problem::CannotOpen, opened.db.lastError().text());

    // SQLite reads the file only when asked; the schema shows whether it is a database
    // at all and whether another program locks it.
    QSqlQuery schema(opened.db);
    if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError error = schema.lastError();
        // SQLITE_BUSY and SQLITE_LOCKED
        const bool locked = error.nativeErrorCode() == QLatin1String("5")
                            || error.nativeErrorCode() == QLatin1String("6");
        return fail(locked ? Problem::Locked : Problem::NotADatabase, error.text());
    }
    opened.table = firstTable(opened.db);
    if (opened.table.isEmpty())
        return fail(Problem::NoTable, QStringLiteral("no table"));
    if (!hasClientLayout(opened.db, opened.table))
        return fail(Problem::OtherLayout, QStringLiteral("table %1 has other columns").arg(opened.table));
    return opened;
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
    while (query.next())
        clients.append(fromRecord(query.record()));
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

QList<KlientStruct> readAll()
{
    QList<KlientStruct> clients;
    const QString name = QStringLiteral("kelv_clients_read");
    {
        // Only read: nothing is written into the file, nor beside it (a journal left by a program
        // that ended in a write is left for the register to take back).
        const Route route = routeTo(true);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(route.name);
        db.setConnectOptions(route.connectOptions);
        if (QFileInfo(path()).isFile() && db.open()) {
            const QString table = firstTable(db);
            if (!table.isEmpty())
                clients = readAll(db, table);
            db.close();
        }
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
