/*
 * Writes and probes SQLite files for tests without going through the program's own database code.
 * writeRateDatabase() and execSql() use the one connection name fixtureConnection inside a block
 * of their own, so the QSqlDatabase and QSqlQuery objects are gone before removeDatabase() drops
 * the connection; those two therefore cannot run nested. ReadTransaction names its connection
 * after its own address instead, so several can live at once beside them. anotherProgramWrites()
 * goes through the sqlite3 shell, so the lock it meets is held against a separate process. The
 * rest give fixed test data: a table statement, folders, a client and a reproducible photo.
 */
#include "datafixtures.h"

#include "app/datafolder.h"
#include "testenvironment.h"

#include <QDebug>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace KelvTest {

namespace {

// Shared by writeRateDatabase() and execSql(); each call adds it and removes it again.
const QString fixtureConnection = QStringLiteral("kelvtest-fixture");

QString quoted(QString identifier)
{
    // Doubling the double quotes keeps a name like a"b one identifier: it becomes "a""b".
    identifier.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

bool writeRateDatabase(const QString& path, const QString& table, const QList<QVariantList>& rows,
                       bool withPictureColumns)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fixtureConnection);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        // The picture columns filename and bilder follow the five text columns, so a row's values
        // go in that order.
        const QString columns = QStringLiteral("column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT")
                                + (withPictureColumns ? QStringLiteral(", filename TEXT, bilder BLOB") : QString());
        const int count = withPictureColumns ? 7 : 5;
        const QString names = withPictureColumns
                                  ? QStringLiteral("column1, column2, column3, column4, column5, filename, bilder")
                                  : QStringLiteral("column1, column2, column3, column4, column5");
        // For 7 columns this gives "?, ?, ?, ?, ?, ?, ?", one placeholder for each named column.
        const QString marks = QStringLiteral("?, ").repeated(count - 1) + QStringLiteral("?");
        // The rows go into one transaction, committed only when every insert succeeded.
        ok = db.open()
             && q.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, %2)")
                           .arg(quoted(table), columns))
             && db.transaction();
        for (int r = 0; ok && r < rows.size(); ++r) {
            ok = q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names, marks));
            for (int i = 0; ok && i < count; ++i)
                q.addBindValue(rows.at(r).value(i));
            ok = ok && q.exec();
        }
        ok = ok && db.commit();
        if (!ok)
            qWarning() << "Fixture database not written:" << path << q.lastError().text() << db.lastError().text();
    }
    // Only after the block, when no object uses the connection any more, can it be removed without
    // Qt warning that it is still in use.
    QSqlDatabase::removeDatabase(fixtureConnection);
    return ok;
}

bool execSql(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fixtureConnection);
        db.setDatabaseName(path);
        // A missing file is created on open, as SQLite does.
        ok = db.open();
        QSqlQuery q(db);
        // Stops at the first failing statement; the statements before it stay applied.
        for (int i = 0; ok && i < statements.size(); ++i) {
            ok = q.exec(statements.at(i));
            if (!ok)
                qWarning() << "Fixture statement failed:" << statements.at(i) << q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(fixtureConnection);
    return ok;
}

ReadTransaction::ReadTransaction(const QString& path)
    : m_connection(QStringLiteral("kelvtest-reader-") + QString::number(quintptr(this), 16))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    QSqlQuery reading(db);
    // BEGIN alone takes no lock; the SELECT, stepped by next(), reads the schema and so takes the
    // shared lock, held until COMMIT.
    m_holds = db.open() && reading.exec(QStringLiteral("BEGIN"))
              && reading.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && reading.next();
    // qFail marks the test failed, but the object is still made, so callers check holds().
    if (!m_holds)
        QTest::qFail(qPrintable(QStringLiteral("No read transaction: ") + reading.lastError().text()), __FILE__,
                     __LINE__);
}

ReadTransaction::~ReadTransaction()
{
    {
        // With false the connection is looked up without being opened again.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        // COMMIT ends the read and lets the shared lock go.
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

OtherWrite anotherProgramWrites(const QString& path)
{
    QProcess shell;
    // -bail stops the shell at the first error, so a lock refused at BEGIN EXCLUSIVE ends it with
    // a non-zero exit before the rest runs.
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-bail"), path,
                 QStringLiteral("BEGIN EXCLUSIVE; CREATE TABLE kelvtest_other (x); DROP TABLE kelvtest_other; "
                                "COMMIT;")});
    if (!waitForFinished(shell) || shell.exitStatus() != QProcess::NormalExit) {
        QTest::qFail(qPrintable(QStringLiteral("sqlite3 did not finish: ") + shell.errorString()), __FILE__,
                     __LINE__);
        return OtherWrite::Failed;
    }
    const QString said = QString::fromLocal8Bit(shell.readAllStandardError());
    if (shell.exitCode() == 0)
        return OtherWrite::Written;
    // A locked database is told apart by sqlite3's own message on standard error; any other
    // failure fails the check.
    if (said.contains(QLatin1String("database is locked")))
        return OtherWrite::Refused;
    QTest::qFail(qPrintable(QStringLiteral("sqlite3 failed otherwise: ") + said), __FILE__, __LINE__);
    return OtherWrite::Failed;
}

QString untypedClientTable()
{
    return QStringLiteral("CREATE TABLE Klienten (Nummer, Anrede TEXT, Vorname TEXT, Nachname TEXT, Geburtsdatum "
                          "TEXT, Strasse TEXT, Postleitzahl TEXT, Wohnort TEXT, \"Bemerkung 1\" TEXT, "
                          "\"Bemerkung 2\" TEXT)");
}

QString anonymClientFolder()
{
    return DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Anonym_Scan");
}

KlientStruct lea()
{
    KlientStruct klient;
    klient.vorname = QStringLiteral("Lea");
    klient.nachname = QStringLiteral("Winter");
    return klient;
}

QString temporariesFolderIn(const QString& folder)
{
    return folder + QStringLiteral("/.kelv-temp");
}

QImage noisyPhoto(const QSize& size, QImage::Format format)
{
    // Drawn in RGB32 and converted last, so every format shows the same pixels.
    QImage img(size, QImage::Format_RGB32);
    // The fixed seed repeats the noise in each run.
    QRandomGenerator noise(4711);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(noise.bounded(16));
            // Each channel is a slow ramp plus noise 0 to 15, wrapped into a byte: at x 16, y 10
            // with n 3, red is 2 + 3 = 5, green 2 + 3 = 5 and blue 26 / 12 + 3 = 5.
            line[x] = qRgb((x / 8 + n) & 255, (y / 5 + n) & 255, ((x + y) / 12 + n) & 255);
        }
    }
    return format == QImage::Format_RGB32 ? img : img.convertToFormat(format);
}

} // namespace KelvTest
