/*
 * Exercises RateDatabase and DatabaseConversion on SQLite files in a fresh temporary folder for
 * each test. Helpers build the files through a connection of their own. The tests then read them
 * back through RateDatabase and check the raw tables with their own queries. The first row of each
 * table describes the database: readers skip it as an entry and use it as a fallback for the other
 * rows. Conversion tests check that a rebuild leaves a backup under backupPath, replaces the file
 * only when the whole rebuild succeeds, and leaves no stray files when it stops. SHA-1 hashes
 * taken before and after prove that reads and refused rebuilds wrote nothing.
 */
#include "testenvironment.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "otheruser.h"
#include "robustnesssupport.h"

#include "app/datafolder.h"
#include "databases/databaseconversion.h"
#include "databases/ratedatabase.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Every picture here goes through this one call with the same second argument, so two calls with
// one colour give bytes that can be compared directly, as the rebuild test does with the stored
// blob.
QByteArray pngBytes(const QColor& colour)
{
    return KelvTest::pngBytes(colour, 4);
}

// Runs statements on a file through a connection of its own, as an older program version would have.
void makeFile(const QString& path, const QStringList& statements)
{
    // QVERIFY only returns from this helper; the calling test keeps running but is already
    // recorded as failed.
    QVERIFY(KelvTest::execSql(path, statements));
}

// Each inner list holds one result row in the SELECT's column order, which is why the tests index
// with at(row).at(column).
QList<QVariantList> rows(const QString& path, const QString& sql)
{
    return KelvTest::queryRows(path, sql);
}

// The hash serves only to compare whole file contents, proving that a file was left byte for byte
// as it was.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// A file of an early version: no ID column, the first row describes the database.
void makeFileWithoutId(const QString& path, bool withPictures)
{
    // For example, withPictures true ends the table with "extra TEXT, filename TEXT, bilder
    // BLOB)"; false leaves six text columns.
    const QString columns = withPictures ? QStringLiteral(", filename TEXT, bilder BLOB") : QString();
    // Rows go in as 'Alt', 'Eins', 'Zwei'. With no ID column, a rebuild must number them 1, 2, 3
    // in this order, and 'Alt' becomes the describing row.
    makeFile(path, {QStringLiteral("CREATE TABLE main (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, "
                                   "column5 TEXT, extra TEXT%1)")
                        .arg(columns),
                    QStringLiteral("INSERT INTO main (column1, column2) VALUES ('Alt', 'Alte Beschreibung')"),
                    QStringLiteral("INSERT INTO main (column1, column2) VALUES ('Eins', 'erste')"),
                    QStringLiteral("INSERT INTO main (column1, column2) VALUES ('Zwei', 'zweite')")});
    if (!withPictures)
        return;
    {
        // A named connection keeps the default connection, which RateDatabase reaches through
        // QSqlDatabase::database(), untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pic"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Only 'Eins' gets a picture, so the rebuild test looks for it in the second rebuilt row.
        query.prepare(QStringLiteral("UPDATE main SET filename = 'eins.png', bilder = :b WHERE column1 = 'Eins'"));
        query.bindValue(QStringLiteral(":b"), pngBytes(Qt::red));
        QVERIFY(query.exec());
    }
    // The inner block has already destroyed db and query, so the connection is no longer in use
    // when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("pic"));
}

} // namespace

// Each slot is one case. Those ending in _data supply rows to the slot of the same name without
// the suffix.
class TestRateDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void createWritesTheFormatAndReadsBack();
    void readEntriesAppliesTheFallbacksOfEachReader();
    void adminRowAloneYieldsNoEntries();
    void openingAMissingPathCreatesNothing();
    void createRefusesAnExistingFile();
    void damagedFilesAreReadAsEmptyAndLeftUnchanged_data();
    void damagedFilesAreReadAsEmptyAndLeftUnchanged();
    void tableNamesAreQuoted();

    void upgradeAddsMissingPictureColumnsOnce();
    void needsRebuild_data();
    void needsRebuild();
    void backupPath_data();
    void backupPath();
    void rebuildRenumbersAndKeepsPictures_data();
    void rebuildRenumbersAndKeepsPictures();
    void rebuildDoesNotStartWithoutBackup();
    void conversionKeepsABackup();
    void conversionThatCannotBeWrittenSaysWhy();
    void conversionTakesNoLinkOfAnotherUser_data();
    void conversionTakesNoLinkOfAnotherUser();

private:
    // Replaced by init before every test function and data row; deleting the old one removes the
    // previous case's files.
    QTemporaryDir* dir = nullptr;
    QString path(const QString& name) const { return dir->filePath(name); }
};

void TestRateDatabase::init()
{
    delete dir;
    dir = new QTemporaryDir;
    // Cleared so that MessageBox::shown() checks see only boxes raised by the current case.
    MessageBox::clearShown();
}

void TestRateDatabase::createWritesTheFormatAndReadsBack()
{
    const QString file = path(QStringLiteral("Neu.pro"));
    RateRow entry;
    entry.column1 = QStringLiteral("Rot");
    entry.column2 = QStringLiteral("warm");
    entry.column3 = QStringLiteral("Rot wärmt.");
    entry.column4 = QStringLiteral("Quelle");
    entry.column5 = QStringLiteral("https://example.org/rot");
    entry.filename = QStringLiteral("rot.png");
    entry.bilder = pngBytes(Qt::red);
    // The entry is written after the placeholder admin row, so it lands as the second row.
    QVERIFY(RateDatabase::create(file, QStringLiteral("table1"), RateRow::adminPlaceholders(), {entry}));

    const QList<QVariantList> schema = rows(file, QStringLiteral("SELECT name, type, pk FROM pragma_table_info('table1')"));
    const QStringList expectedColumns = {QStringLiteral("ID"),      QStringLiteral("column1"), QStringLiteral("column2"),
                                         QStringLiteral("column3"), QStringLiteral("column4"), QStringLiteral("column5"),
                                         QStringLiteral("filename"), QStringLiteral("bilder")};
    QCOMPARE(schema.size(), expectedColumns.size());
    for (int i = 0; i < schema.size(); ++i)
        QCOMPARE(schema.at(i).at(0).toString(), expectedColumns.at(i));
    // An INTEGER primary key is the form SQLite numbers by itself, which the later ID checks rely
    // on.
    QCOMPARE(schema.at(0).at(1).toString(), QStringLiteral("INTEGER"));
    QCOMPARE(schema.at(0).at(2).toInt(), 1);
    QCOMPARE(schema.at(7).at(1).toString(), QStringLiteral("BLOB"));

    // typeof(bilder) reports 'text' for the admin row, because its placeholder "DB_Bild" is stored
    // as a string, not a blob.
    const QList<QVariantList> admin = rows(file, QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, "
                                                                "filename, bilder, typeof(bilder) FROM table1"));
    QCOMPARE(admin.size(), 2);
    QCOMPARE(admin.at(0),
             (QVariantList{1, QStringLiteral("DB_Name"), QStringLiteral("DB_Beschreibung"),
                           QStringLiteral("DB_Sendetext"), QStringLiteral("DB_Quelle"),
                           QStringLiteral("DB_Externer_Link"), QStringLiteral("DB_Bild_DateiName"),
                           QStringLiteral("DB_Bild"), QStringLiteral("text")}));
    // The entry's ID 2 follows the admin row's ID 1.
    QCOMPARE(admin.at(1).at(0).toInt(), 2);

    // The index 3 and the name are not in the file; each returned entry carries them as passed.
    const QList<DatenbankForm> entries = RateDatabase::readEntries(
        file, 3, QStringLiteral("Neu.pro"), RateDatabase::Fallbacks::DescriptionSendTextPicture);
    // Only the entry comes back; the admin row is never returned as an entry.
    QCOMPARE(entries.size(), 1);
    const DatenbankForm& read = entries.first();
    QCOMPARE(read.datenbankIndex, 3);
    QCOMPARE(read.datenbankName, QStringLiteral("Neu.pro"));
    QCOMPARE(read.text, QStringLiteral("Rot"));
    QCOMPARE(read.beschreibung, QStringLiteral("warm"));
    QCOMPARE(read.sendeText, QStringLiteral("Rot wärmt."));
    QCOMPARE(read.column4, QStringLiteral("Quelle"));
    QCOMPARE(read.column5, QStringLiteral("https://example.org/rot"));
    QCOMPARE(read.filename, QStringLiteral("rot.png"));
    QCOMPARE(read.picture.toImage().pixelColor(1, 1), QColor(Qt::red));
    // Fields with no column in the file keep their defaults.
    QVERIFY(read.picture2.isNull());
    QCOMPARE(read.trefferAnzahl, 0);
    QVERIFY(read.potenz.isEmpty());
}

void TestRateDatabase::readEntriesAppliesTheFallbacksOfEachReader()
{
    const QString file = path(QStringLiteral("Fallback.pro"));
    RateRow admin = RateRow::adminPlaceholders();
    // A real picture in the admin row acts as the group picture that entries fall back to.
    admin.bilder = pngBytes(Qt::blue);
    RateRow bare;
    bare.column1 = QStringLiteral("Ohne alles");
    RateRow broken;
    broken.column1 = QStringLiteral("Kaputtes Bild");
    broken.column2 = QStringLiteral("eigene");
    // Bytes that are not an image, to show that a picture that fails to decode is treated as a
    // missing one.
    broken.bilder = QByteArray("no picture");
    QVERIFY(RateDatabase::create(file, QStringLiteral("main"), admin, {bare, broken}));

    // Worked through: bare has no column2, so it gets "DB_Beschreibung" from the admin row; broken
    // keeps its own "eigene", but its picture does not decode, so it shows the blue one.
    const QList<DatenbankForm> merged = RateDatabase::readEntries(
        file, 0, QStringLiteral("Fallback.pro"), RateDatabase::Fallbacks::DescriptionSendTextPicture);
    QCOMPARE(merged.size(), 2);
    QCOMPARE(merged.at(0).beschreibung, QStringLiteral("DB_Beschreibung"));
    QCOMPARE(merged.at(0).sendeText, QStringLiteral("DB_Sendetext"));
    QCOMPARE(merged.at(0).picture.toImage().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(merged.at(1).beschreibung, QStringLiteral("eigene"));
    QCOMPARE(merged.at(1).picture.toImage().pixelColor(0, 0), QColor(Qt::blue));

    // PictureOnly leaves empty text fields empty but still takes the group picture.
    const QList<DatenbankForm> searched = RateDatabase::readEntries(file, 0, QStringLiteral("Fallback.pro"),
                                                                    RateDatabase::Fallbacks::PictureOnly);
    QCOMPARE(searched.size(), 2);
    QVERIFY(searched.at(0).beschreibung.isEmpty());
    QVERIFY(searched.at(0).sendeText.isEmpty());
    QCOMPARE(searched.at(0).picture.toImage().pixelColor(0, 0), QColor(Qt::blue));

    // The placeholder "DB_Bild" does not decode: a fresh database has no group picture.
    const QString fresh = path(QStringLiteral("Frisch.pro"));
    QVERIFY(RateDatabase::create(fresh, QStringLiteral("table1"), RateRow::adminPlaceholders(), {bare}));
    const QList<DatenbankForm> freshEntries = RateDatabase::readEntries(
        fresh, 0, QStringLiteral("Frisch.pro"), RateDatabase::Fallbacks::DescriptionSendTextPicture);
    QCOMPARE(freshEntries.size(), 1);
    QVERIFY(freshEntries.first().picture.isNull());
}

void TestRateDatabase::adminRowAloneYieldsNoEntries()
{
    const QString file = path(QStringLiteral("Leer.pro"));
    // Called with the path alone, create writes a file whose only row is the admin row.
    QVERIFY(RateDatabase::create(file));
    QVERIFY(RateDatabase::readEntries(file, 0, QString(), RateDatabase::Fallbacks::PictureOnly).isEmpty());
    QString description;
    // The description is the admin row's column2.
    QVERIFY(RateDatabase::readDescription(file, &description));
    QCOMPARE(description, QStringLiteral("DB_Beschreibung"));
    QPixmap picture;
    // The call succeeds, yet no picture results, since the placeholder is not image data.
    QVERIFY(RateDatabase::readGroupPicture(file, &picture));
    QVERIFY(picture.isNull());
}

// The SQLite driver normally creates an empty file when it opens a missing path. The last two
// checks prove that none of these calls let that happen, and that no backup was made.
void TestRateDatabase::openingAMissingPathCreatesNothing()
{
    const QString missing = path(QStringLiteral("Fehlt.pro"));
    QVERIFY(!RateDatabase::open(missing));
    QVERIFY(RateDatabase::readEntries(missing, 0, QString(), RateDatabase::Fallbacks::PictureOnly).isEmpty());
    QString description;
    QVERIFY(!RateDatabase::readDescription(missing, &description));
    QPixmap picture;
    QVERIFY(!RateDatabase::readGroupPicture(missing, &picture));
    QVERIFY(!DatabaseConversion::rebuild(missing));
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!QFileInfo::exists(RateDatabase::backupPath(missing)));
}

void TestRateDatabase::createRefusesAnExistingFile()
{
    const QString file = path(QStringLiteral("Da.pro"));
    QFile existing(file);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("user data");
    existing.close();
    // create refuses a path that already exists, whatever it holds, and the hash shows the content
    // stayed.
    QVERIFY(!RateDatabase::create(file));
    QCOMPARE(fileHash(file), QCryptographicHash::hash("user data", QCryptographicHash::Sha1));
}

void TestRateDatabase::damagedFilesAreReadAsEmptyAndLeftUnchanged_data()
{
    // content is written raw when statements is empty; hasTable says whether the readers should
    // find a table and report success.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("hasTable");

    QTest::newRow("not sqlite") << QByteArray("This is a text file, not a database.\n") << QStringList() << false;
    QTest::newRow("zero bytes") << QByteArray() << QStringList() << false;
    // A view is not a table, so the readers find nothing to read.
    QTest::newRow("no table") << QByteArray() << QStringList{QStringLiteral("CREATE VIEW v AS SELECT 1")} << false;
    // Row 1 counts as the admin row and row 2 as the one entry, which is why hasTable cases expect
    // one entry.
    QTest::newRow("only an ID column")
        << QByteArray()
        << QStringList{QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY)"),
                       QStringLiteral("INSERT INTO t VALUES (1)"), QStringLiteral("INSERT INTO t VALUES (2)")}
        << true;
    // Lacking filename and bilder, the file is still read, and the hash check shows no columns
    // were added.
    QTest::newRow("no picture columns")
        << QByteArray()
        << QStringList{QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT)"),
                       QStringLiteral("INSERT INTO main VALUES (1, 'DB', 'Beschreibung')"),
                       QStringLiteral("INSERT INTO main VALUES (2, 'Eintrag', '')")}
        << true;
}

void TestRateDatabase::damagedFilesAreReadAsEmptyAndLeftUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statements);
    QFETCH(bool, hasTable);

    const QString file = path(QStringLiteral("Kaputt.pro"));
    // An empty statement list means raw bytes, including the zero-byte case; otherwise the file is
    // built through SQL.
    if (statements.isEmpty()) {
        // The block closes f before hashing, so the written bytes are in the file when fileHash
        // reads it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else {
        makeFile(file, statements);
    }
    const QByteArray before = fileHash(file);

    QString description;
    // Both readers return true exactly when a table exists, and neither yields a picture in any
    // case.
    QCOMPARE(RateDatabase::readDescription(file, &description), hasTable);
    QPixmap picture;
    QCOMPARE(RateDatabase::readGroupPicture(file, &picture), hasTable);
    QVERIFY(picture.isNull());
    const QList<DatenbankForm> entries = RateDatabase::readEntries(
        file, 0, QString(), RateDatabase::Fallbacks::DescriptionSendTextPicture);
    QCOMPARE(entries.size(), hasTable ? 1 : 0);
    // An unchanged hash proves that reading never writes, not even to add missing columns.
    QCOMPARE(fileHash(file), before);
}

void TestRateDatabase::tableNamesAreQuoted()
{
    const QString table = QStringLiteral("Tabelle \"x\"; DROP TABLE y");
    // The name is wrapped in double quotes and each inner quote is doubled, so the semicolon and
    // DROP stay part of one identifier.
    QCOMPARE(RateDatabase::quotedIdentifier(table), QStringLiteral("\"Tabelle \"\"x\"\"; DROP TABLE y\""));
    const QString file = path(QStringLiteral("Seltsam.pro"));
    RateRow entry;
    entry.column1 = QStringLiteral("Eintrag");
    QVERIFY(RateDatabase::create(file, table, RateRow::adminPlaceholders(), {entry}));
    QVERIFY(RateDatabase::open(file));
    // entriesTable gives the name found after opening, and it must come back exactly as created.
    QCOMPARE(RateDatabase::entriesTable(), table);
    // Closed first, because readEntries takes the path and opens the file itself.
    RateDatabase::close();
    const QList<DatenbankForm> entries =
        RateDatabase::readEntries(file, 0, QString(), RateDatabase::Fallbacks::PictureOnly);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().text, QStringLiteral("Eintrag"));
}

void TestRateDatabase::upgradeAddsMissingPictureColumnsOnce()
{
    const QString file = path(QStringLiteral("Alt.pro"));
    makeFile(file, {QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                   "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT)"),
                    QStringLiteral("INSERT INTO main (column1) VALUES ('DB')"),
                    QStringLiteral("INSERT INTO main (column1) VALUES ('Eintrag')")});
    QVERIFY(RateDatabase::open(file));
    // Called twice: the second call must find both columns present and add nothing, which the size
    // of 8 proves.
    RateDatabase::upgradeColumns(QSqlDatabase::database(), RateDatabase::entriesTable());
    RateDatabase::upgradeColumns(QSqlDatabase::database(), RateDatabase::entriesTable());
    const QStringList columns = RateDatabase::columnNames(QSqlDatabase::database(), QStringLiteral("main"));
    RateDatabase::close();
    // After ID and column1 to column5, the two added columns come last, in this order.
    QCOMPARE(columns.mid(6), (QStringList{QStringLiteral("filename"), QStringLiteral("bilder")}));
    QCOMPARE(columns.size(), 8);
    const QList<QVariantList> values = rows(file, QStringLiteral("SELECT filename, bilder FROM main"));
    QCOMPARE(values.size(), 2);
    for (const QVariantList& row : values) {
        // Existing rows get NULL in the new columns rather than placeholders.
        QVERIFY(row.at(0).isNull());
        QVERIFY(row.at(1).isNull());
    }
}

void TestRateDatabase::needsRebuild_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("expected");
    // A rebuild is expected when the table has no ID column or has no rows; only an ID with at
    // least one row counts as current.
    QTest::newRow("no ID column") << QStringList{QStringLiteral("CREATE TABLE t (column1 TEXT)"),
                                                 QStringLiteral("INSERT INTO t VALUES ('a')")}
                                  << true;
    QTest::newRow("ID but no rows") << QStringList{QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, column1 TEXT)")}
                                    << true;
    QTest::newRow("current") << QStringList{QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, column1 TEXT)"),
                                            QStringLiteral("INSERT INTO t (column1) VALUES ('a')")}
                             << false;
}

void TestRateDatabase::needsRebuild()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, expected);
    const QString file = path(QStringLiteral("Pruefen.pro"));
    makeFile(file, statements);
    QVERIFY(RateDatabase::open(file));
    QCOMPARE(RateDatabase::needsRebuild(QSqlDatabase::database(), QStringLiteral("t")), expected);
    RateDatabase::close();
}

void TestRateDatabase::backupPath_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("backup");
    // Only a final ".pro", matched in any case, becomes ".old"; other names get ".old" appended.
    // For example, "/d/Farben.db" gives "/d/Farben.db.old".
    QTest::newRow("plain") << "/d/Farben.pro" << "/d/Farben.old";
    QTest::newRow(".pro earlier in the name") << "/d/a.pro.b.pro" << "/d/a.pro.b.old";
    QTest::newRow(".pro in the folder") << "/x.pro/Farben.pro" << "/x.pro/Farben.old";
    QTest::newRow("capital suffix") << "/d/Farben.PRO" << "/d/Farben.old";
    QTest::newRow("other suffix") << "/d/Farben.db" << "/d/Farben.db.old";
}

void TestRateDatabase::backupPath()
{
    QFETCH(QString, file);
    QFETCH(QString, backup);
    QCOMPARE(RateDatabase::backupPath(file), backup);
}

void TestRateDatabase::rebuildRenumbersAndKeepsPictures_data()
{
    QTest::addColumn<bool>("withPictures");
    QTest::newRow("text columns only") << false;
    QTest::newRow("with pictures") << true;
}

void TestRateDatabase::rebuildRenumbersAndKeepsPictures()
{
    QFETCH(bool, withPictures);
    const QString file = path(QStringLiteral("Frueh.pro"));
    makeFileWithoutId(file, withPictures);
    const QByteArray original = fileHash(file);
    // A stale backup of an earlier conversion is replaced.
    QFile stale(RateDatabase::backupPath(file));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    QVERIFY(DatabaseConversion::rebuild(file));

    // The backup now matches the original bytes, so the stale file was replaced by a copy taken
    // before any change.
    QCOMPARE(fileHash(RateDatabase::backupPath(file)), original);
    const QList<QVariantList> rebuilt =
        rows(file, QStringLiteral("SELECT ID, column1, column2, filename, bilder FROM main"));
    QCOMPARE(rebuilt.size(), 3);
    // IDs run 1, 2, 3 in the old row order.
    for (int i = 0; i < rebuilt.size(); ++i)
        QCOMPARE(rebuilt.at(i).at(0).toInt(), i + 1);
    QCOMPARE(rebuilt.at(0).at(1).toString(), QStringLiteral("Alt"));
    QCOMPARE(rebuilt.at(2).at(1).toString(), QStringLiteral("Zwei"));
    // Both data rows expect 8 columns, so the rebuilt table has the same columns whether or not
    // the old file had picture columns.
    QCOMPARE(rows(file, QStringLiteral("SELECT name FROM pragma_table_info('main')")).size(), 8);
    // The temporary table used during the rebuild must not remain in the file.
    QVERIFY(rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'kelv_temp_table'")).isEmpty());
    if (withPictures) {
        // Row index 1 is 'Eins', the only row given a picture by makeFileWithoutId.
        QCOMPARE(rebuilt.at(1).at(3).toString(), QStringLiteral("eins.png"));
        QCOMPARE(rebuilt.at(1).at(4).toByteArray(), pngBytes(Qt::red));
    } else {
        QVERIFY(rebuilt.at(1).at(4).isNull());
    }

    // The old first row is the admin row now.
    QString description;
    QVERIFY(RateDatabase::readDescription(file, &description));
    QCOMPARE(description, QStringLiteral("Alte Beschreibung"));
}

void TestRateDatabase::rebuildDoesNotStartWithoutBackup()
{
    const QString file = path(QStringLiteral("Geschuetzt.pro"));
    makeFileWithoutId(file, true);
    const QByteArray original = fileHash(file);
    // A folder in the backup's place cannot be removed as a file, so no backup can be made.
    QVERIFY(QDir().mkpath(RateDatabase::backupPath(file) + QStringLiteral("/inhalt")));

    QString error;
    QVERIFY(!DatabaseConversion::rebuild(file, &error));
    // The error names the backup path and the reason, and comes back through the out-parameter
    // without a message box.
    QVERIFY(error.contains(RateDatabase::backupPath(file)));
    QVERIFY2(error.contains(QStringLiteral("it is a folder")), qPrintable(error));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(fileHash(file), original);
}

void TestRateDatabase::conversionKeepsABackup()
{
    const QString file = path(QStringLiteral("Frage.pro"));
    makeFileWithoutId(file, false);
    const QByteArray original = fileHash(file);
    // Sets access 0640, which the rebuilt file must carry over.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    QString error;
    QVERIFY(DatabaseConversion::rebuild(file, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(fileHash(RateDatabase::backupPath(file)), original);
    // The rebuilt copy took the file's place with its access, and nothing of the rebuild is left.
    QCOMPARE(KelvTest::accessOf(file), 0640);
    // entryList sorts by name; only the backup and the database may remain, with no temporary or
    // journal files.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Frage.old"), QStringLiteral("Frage.pro")}));
    QVERIFY(RateDatabase::open(file));
    // Reopened, the converted file no longer counts as needing a rebuild.
    QVERIFY(!RateDatabase::needsRebuild(QSqlDatabase::database(), RateDatabase::entriesTable()));
    RateDatabase::close();
}

// The backup and the copy fit below the limit on a file's size, the rebuilt table does not: the
// file stays as it was, nothing of the rebuild is left, and the text says why.
void TestRateDatabase::conversionThatCannotBeWrittenSaysWhy()
{
    const QString file = path(QStringLiteral("Gross.pro"));
    makeFileWithoutId(file, false);
    // 32768 random bytes give 65536 hex characters, a row large enough that the rebuilt table
    // outgrows the limit.
    makeFile(file, {QStringLiteral("UPDATE main SET column3 = hex(randomblob(32768)) WHERE column1 = 'Eins'")});
    const QByteArray original = fileHash(file);

    QString error;
    {
        // The limit is the file size plus 4096 bytes, and the block ends it before the file is
        // checked.
        const KelvTest::FileSizeLimit limit(QFileInfo(file).size() + 4096);
        // The rebuild logs a warning with this start; ignoreMessage keeps it out of the output and
        // fails the test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database not converted")));
        QVERIFY(!DatabaseConversion::rebuild(file, &error));
    }
    // The message shows the path with native separators, then a fixed sentence and "Reason: ".
    QVERIFY2(error.startsWith(QStringLiteral("The database \"%1\" was not converted and was left as it was.\n\nReason: ")
                                  .arg(QDir::toNativeSeparators(file))),
             qPrintable(error));
    QCOMPARE(fileHash(file), original);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Gross.old"), QStringLiteral("Gross.pro")}));
}

void TestRateDatabase::conversionTakesNoLinkOfAnotherUser_data()
{
    QTest::addColumn<bool>("linkedFolder");

    // The databases folder itself: the backup would go where the link leads.
    QTest::newRow("databases folder") << true;
    // A database in a databases folder open to all: the file the link leads to would be rebuilt.
    QTest::newRow("database file") << false;
}

// The file is read, backed up and rebuilt through the databases folder as it was checked: another
// user's link, in the folder's place or the database's, leading to a file of the user's outside
// that folder, has nothing written there.
void TestRateDatabase::conversionTakesNoLinkOfAnotherUser()
{
    QFETCH(bool, linkedFolder);

    // Giving a link to another user needs rights the test may lack, so the case is skipped without
    // them.
    if (!KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    const QString privat = path(QStringLiteral("Privat"));
    QVERIFY(QDir().mkpath(privat));
    const QString file = privat + QStringLiteral("/Frueh.pro");
    makeFileWithoutId(file, false);
    // A backup of the user's own that the refused rebuild must leave as it is.
    QFile backup(RateDatabase::backupPath(file));
    QVERIFY(backup.open(QIODevice::WriteOnly));
    QVERIFY(backup.write("eigene Sicherung") > 0);
    backup.close();
    const QByteArray original = fileHash(file);
    const QByteArray kept = fileHash(backup.fileName());
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QVERIFY(QDir().mkpath(DataFolder::path()));
    // The databases folder is cleared so that a link or a fresh folder can take its place.
    QVERIFY(QDir(folder).removeRecursively());
    QString link = folder;
    if (linkedFolder) {
        QVERIFY(QFile::link(privat, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        // 0x7777 sets every read, write and execute flag of QFileDevice for owner, user, group and
        // others, so the folder is open to all.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        link = folder + QStringLiteral("/Frueh.pro");
        QVERIFY(QFile::link(file, link));
    }
    // Once the link belongs to another user, the rebuild must refuse to follow it.
    QVERIFY(KelvTest::giveLinkToOtherUser(link));
    const QStringList privatBefore = QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QString error;
    // The path goes through the databases folder, as the program would reach the database.
    QVERIFY(!DatabaseConversion::rebuild(folder + QStringLiteral("/Frueh.pro"), &error));
    QVERIFY2(error.contains(QStringLiteral("belongs to another user")), qPrintable(error));
    QCOMPARE(fileHash(file), original);
    QCOMPARE(fileHash(backup.fileName()), kept);
    // Nothing was added to or removed from the private folder.
    QCOMPARE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), privatBefore);
    if (!linkedFolder) {
        // Only the link remains in the databases folder; no backup or copy was written beside it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Frueh.pro")});
    }
    // Removes the link so the databases folder holds none for later cases.
    QVERIFY(QFile::remove(link));
}

KELV_TEST_MAIN(TestRateDatabase)
#include "tst_ratedatabase.moc"
