#pragma once

#include "app/datenbankform.h"

#include <QCoreApplication>
#include <QList>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

// The values of one row of a rate database table, by column.
struct RateRow
{
    QString column1; // entry name; in the admin row the database name
    QString column2; // description
    QString column3; // send text
    QString column4; // source
    QString column5; // external link
    QVariant filename; // picture file name, or NULL
    QVariant bilder; // picture bytes, or NULL

    // The admin row that a new database starts with.
    static RateRow adminPlaceholders();
};

// Access to one rate database file (*.pro): an SQLite file whose first ordinary
// table holds the entries and whose first row (the admin row) describes the
// database. Files are opened under the process-wide default connection.
class RateDatabase
{
    Q_DECLARE_TR_FUNCTIONS(RateDatabase)

public:
    enum class Access { ReadOnly, ReadWrite };

    // Which admin row values stand in for missing entry values while reading.
    enum class Fallbacks {
        DescriptionSendTextPicture, // the analysis merge
        PictureOnly, // the global search
    };

    // What a reader of entries found in a file. Every reader leaves out a file that
    // is not Read or Empty, so the analysis and the global search see the same
    // databases.
    enum class ReadStatus {
        Read,
        Empty, // no table: a database without entries
        Missing,
        CannotOpen,
        InUse, // locked by another program
        WrongColumns, // a table, but not the columns of a rate database
        Damaged, // broke off while being read
    };

    // How long a reader waits for another program's lock before it calls the file in use.
    static constexpr int busyTimeoutMs = 250;
    // The connect options: a reader opens read-only with the short busy time-out.
    static QString connectOptions(Access access);

    // Points the default connection at an existing file. A missing path is not
    // created: SQLite would otherwise leave an empty database behind.
    static bool open(const QString& path, Access access = Access::ReadWrite);
    static void close();
    // Why open() could not open the file at `path`, in the user's language: it is missing, a
    // folder, or closed to this user, or else the driver could not open it as a database. Asked
    // without opening the file, so that no lock SQLite holds on it is dropped.
    static QString openFailureReason(const QString& path);

    // Creates a new file with the entries table, the admin row and the entries.
    // Refuses to touch a file that already exists, and removes the file when filling it fails.
    static bool create(const QString& path, const QString& table = QStringLiteral("table1"),
                       const RateRow& adminRow = RateRow::adminPlaceholders(),
                       const QList<RateRow>& entries = QList<RateRow>());
    // The same in an empty file the caller has just made for it; when that fails, `reason` says
    // why for the user and the caller removes the file, through the folder it made it in.
    static bool fill(const QString& path, const QString& table = QStringLiteral("table1"),
                     const RateRow& adminRow = RateRow::adminPlaceholders(),
                     const QList<RateRow>& entries = QList<RateRow>(), QString* reason = nullptr);
    // Why a write to a database failed, in the user's language: a full disk is named as such;
    // the driver's own words go to the log only. Asked before the connection closes: where the
    // driver's error carries no code (a failed commit), the connection's last one counts.
    static QString writeFailureReason(const QSqlDatabase& db, const QSqlError& error);

    // The first ordinary table of the connection's catalogue, or empty.
    static QString entriesTable(const QSqlDatabase& db = QSqlDatabase::database());
    static QString quotedIdentifier(const QString& identifier);
    static QStringList columnNames(const QSqlDatabase& db, const QString& table);

    // Every row but the admin row, mapped by column position; nothing when the file
    // is left out (the reason in `status`).
    static QList<DatenbankForm> readEntries(const QString& path, int datenbankIndex, const QString& datenbankName,
                                            Fallbacks fallbacks, ReadStatus* status = nullptr);
    // The same on a connection that is open already; appends to `entries` only when
    // the whole file could be read.
    static ReadStatus readEntries(const QSqlDatabase& db, int datenbankIndex, const QString& datenbankName,
                                  Fallbacks fallbacks, QList<DatenbankForm>& entries);

    // The check every reader makes before it reads: the entries table (into `table`)
    // and its columns, which must begin with those of a rate database in their order,
    // at least with ID (readers map columns by position).
    static ReadStatus checkEntriesTable(const QSqlDatabase& db, QString* table);
    // True when the error says another program holds the file locked.
    static bool isBusyError(const QSqlError& error);

    // The admin row's description (column2 of the first row). False when the
    // file lists no table.
    static bool readDescription(const QString& path, QString* description);
    // The admin row's group picture; a null picture when it is missing or does
    // not decode. False when the file lists no table.
    static bool readGroupPicture(const QString& path, QPixmap* picture);

    // Adds the columns filename and bilder where they are missing.
    static void upgradeColumns(const QSqlDatabase& db, const QString& table);

    // True when the table has no ID column or no rows.
    static bool needsRebuild(const QSqlDatabase& db, const QString& table);
    // The backup name: the final ".pro" becomes ".old".
    static QString backupPath(const QString& path);
    // Rebuilds the entries table with the ID column; the caller has made the backup. Where a write
    // failed, `reason` says why (see writeFailureReason) and the file is as it was.
    static bool rebuildWithoutId(const QString& path, QString* reason);
};
