#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/klientstruct.h"

// Files in the data folder as the tests need them, written without the program's own code.
namespace KelvTest {

// Writes a rate database into `path`: a table with an ID column, column1 … column5 and, when
// `withPictureColumns`, filename and bilder; one row per entry of `rows` (rows[0] is the
// admin row), its values in that column order, missing ones NULL. False on any SQL error.
bool writeRateDatabase(const QString& path, const QString& table, const QList<QVariantList>& rows,
                       bool withPictureColumns = true);

// Runs `statements` in order on the SQLite file `path`, made when missing. False on the first
// statement that fails.
bool execSql(const QString& path, const QStringList& statements);

// A read transaction that a connection of this program holds on the SQLite file `path` while this
// lives, as a view holds one until it has fetched all its rows. holds() is false, with the check
// failed, where it could not be started.
class ReadTransaction
{
public:
    explicit ReadTransaction(const QString& path);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    bool holds() const { return m_holds; }

private:
    QString m_connection;
    bool m_holds = false;
};

// What became of another program's write into the SQLite file `path`: sqlite3 starts it with
// "BEGIN EXCLUSIVE", changes the schema and commits, waiting for no lock.
enum class OtherWrite {
    Written,
    Refused, // a lock held it off
    Failed,  // anything else, with the check failed
};
OtherWrite anotherProgramWrites(const QString& path);

// The statement that makes the client table "Klienten" as another program may write it: its
// column Nummer has no type, so a number stored as text stays text.
QString untypedClientTable();

// The folder of the default client "Anonym" / "Scan", where analyses and photos also go.
QString anonymClientFolder();

// A client of the tests', Lea Winter, with a folder of her own.
KlientStruct lea();

// The program's folder for the temporary files of writes into `folder`, where no other user's
// entry holds its name.
QString temporariesFolderIn(const QString& folder);

// A camera-like photo of `size`: smooth gradients with sensor noise from a fixed seed, so
// every run sees the same pixels.
QImage noisyPhoto(const QSize& size, QImage::Format format = QImage::Format_RGB32);

} // namespace KelvTest
