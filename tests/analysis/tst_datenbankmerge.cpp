// Merging the selected rate databases: order, admin-row fallbacks, old files,
// unreadable files and the merge's own connection.
#include "testenvironment.h"
#include "datafixtures.h"

#include "analysis/datenbankmerge.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Picture bytes of a single-coloured square, `side` pixels wide, for the picture columns of the
// fixtures.
QByteArray png(const QColor& color, int side = 4)
{
    return KelvTest::pngBytes(color, side, QImage::Format_RGB32);
}

// The first pixel's colour is enough, as every fixture picture has one colour.
QColor colorOf(const QPixmap& picture)
{
    return picture.toImage().pixelColor(0, 0);
}

// Writes a rate database; rows[0] is the admin row.
void makeDatabase(const QString& path, const QString& table, const QList<QVariantList>& rows,
                  bool withPictureColumns = true)
{
    // rows[0] is the admin row; with withPictureColumns false the file has the older layout
    // without picture columns.
    QVERIFY(KelvTest::writeRateDatabase(path, table, rows, withPictureColumns));
}

// Entries are flattened to "index:database:text", so order, selection position and text compare in
// one step.
QStringList texts(const QList<DatenbankForm>& list)
{
    QStringList out;
    for (const DatenbankForm& e : list)
        out << QStringLiteral("%1:%2:%3").arg(e.datenbankIndex).arg(e.datenbankName, e.text);
    return out;
}

// Collects the debug and warning lines written while it lives.
class MessageCapture
{
public:
    // The list is cleared first, so count sees only lines written while this capture lives.
    MessageCapture()
    {
        lines().clear();
        // A lambda without captures converts to a plain function pointer, which is why the lines
        // live in a static and not in a member; messages are not passed on to the previous
        // handler.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines().append(text);
        });
    }
    // The previous handler is restored here, so a capture ends with its scope; the tests give it a
    // block of its own.
    ~MessageCapture() { qInstallMessageHandler(previous); }
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }
    // Only the fixed start of a message is matched, as the messages go on with details such as
    // paths.
    int count(const QString& start) const
    {
        return int(std::count_if(lines().cbegin(), lines().cend(), [&](const QString& l) { return l.startsWith(start); }));
    }

private:
    QtMessageHandler previous;
};

} // namespace

// Each test writes rate databases into a fresh temporary folder and merges a selection of them
// through DatenbankMerge.
class TestDatenbankMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void selectionOrderAndIndices();
    void adminRowFallbacks_data();
    void adminRowFallbacks();
    void adminPictureForEntriesWithout();
    void placeholderAdminRow();
    void oldFileWithoutPictureColumns();
    void adminRowOnlyGivesNothing();
    void fileWithoutTableIsEmptyNotLeftOut();
    void firstTableIsTheEntriesTable();
    void unreadableDatabasesAreLeftOutAndReported_data();
    void unreadableDatabasesAreLeftOutAndReported();
    void fileBreakingOffIsLeftOutWhole();
    void noReportWhenNothingWasLeftOut();
    void ownConnectionLeavesTheDefaultOneAlone();

private:
    QString folder;
    QScopedPointer<QTemporaryDir> tempDir;
};

void TestDatenbankMerge::init()
{
    // init runs before each test, so every test gets an empty folder; reset deletes the previous
    // QTemporaryDir along with its files.
    tempDir.reset(new QTemporaryDir);
    QVERIFY(tempDir->isValid());
    folder = tempDir->path();
    MessageBox::clearShown();
}

void TestDatenbankMerge::selectionOrderAndIndices()
{
    // The two files use differently named tables, "main" and "table1", and both are read.
    makeDatabase(folder + "/Heilpflanzen.pro", "main",
                 {{"Heilpflanzen", "DB", "S"}, {"Arnika"}, {"Baldrian"}, {"Kamille"}});
    makeDatabase(folder + "/Farben.pro", "table1", {{"Farben", "DB", "S"}, {"Rot"}, {"Blau"}});
    DatenbankMerge merge(folder);
    // The selection order decides the list, not file names: Farben comes first and gets index 0,
    // and the admin rows appear nowhere.
    const QList<DatenbankForm> list = merge.zusammenfuehren({"Farben.pro", "Heilpflanzen.pro"}, "Fokus\nzwei Zeilen");
    QCOMPARE(texts(list), (QStringList{"0:Farben.pro:Rot", "0:Farben.pro:Blau", "1:Heilpflanzen.pro:Arnika",
                                       "1:Heilpflanzen.pro:Baldrian", "1:Heilpflanzen.pro:Kamille"}));
    for (const DatenbankForm& e : list) {
        // The focus text is copied unchanged into every entry, line break included.
        QCOMPARE(e.fokusText, QStringLiteral("Fokus\nzwei Zeilen"));
        QCOMPARE(e.trefferAnzahl, 0);
        QVERIFY(e.ebenenProzente.isEmpty());
    }
    QVERIFY(merge.ausgelassen().isEmpty());
}

void TestDatenbankMerge::adminRowFallbacks_data()
{
    QTest::addColumn<QVariantList>("admin");
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QStringList>("expected"); // beschreibung, sendeText, column4, column5, filename

    // The admin row supplies defaults; only beschreibung and sendeText fall back to it, as
    // column4, column5 and filename stay empty in the rows below.
    const QVariantList admin{"DB", "Standard-Beschreibung", "Standard-Sendetext", "Quelle", "https://x", "g.png"};
    QTest::newRow("own values") << admin << QVariantList{"E", "eigene", "eigener", "q", "l", "e.png"}
                                << QStringList{"eigene", "eigener", "q", "l", "e.png"};
    QTest::newRow("empty texts take the admin row's")
        << admin << QVariantList{"E", "", "", "", "", ""}
        << QStringList{"Standard-Beschreibung", "Standard-Sendetext", "", "", ""};
    // A missing or NULL value is treated like an empty text.
    QTest::newRow("NULL texts take the admin row's")
        << admin << QVariantList{"E", QVariant(), QVariant()}
        << QStringList{"Standard-Beschreibung", "Standard-Sendetext", "", "", ""};
    // Only a real NULL falls back; the four-letter text is kept as written.
    QTest::newRow("the text NULL is kept") << admin << QVariantList{"E", "NULL", "NULL"}
                                           << QStringList{"NULL", "NULL", "", "", ""};
    QTest::newRow("empty admin send text stays empty")
        << QVariantList{"DB", "", ""} << QVariantList{"E", "", ""} << QStringList{"", "", "", "", ""};
}

void TestDatenbankMerge::adminRowFallbacks()
{
    QFETCH(QVariantList, admin);
    QFETCH(QVariantList, row);
    QFETCH(QStringList, expected);
    makeDatabase(folder + "/db.pro", "main", {admin, row});
    const QList<DatenbankForm> list = DatenbankMerge(folder).zusammenfuehren({"db.pro"}, QString());
    // The admin row is no entry, so the single remaining row gives one entry.
    QCOMPARE(list.size(), 1);
    const DatenbankForm& e = list.first();
    QCOMPARE(e.text, QStringLiteral("E"));
    QCOMPARE((QStringList{e.beschreibung, e.sendeText, e.column4, e.column5, e.filename}), expected);
}

void TestDatenbankMerge::adminPictureForEntriesWithout()
{
    // The admin row's picture is red; the entries have their own blue picture, none, empty bytes,
    // and bytes that do not decode.
    makeDatabase(folder + "/bilder.pro", "main",
                 {{"DB", "", "", "", "", "gruppe.png", png(Qt::red)},
                  {"eigenes Bild", "", "", "", "", "e.png", png(Qt::blue)},
                  {"kein Bild", "", "", "", "", "", QVariant()},
                  {"leere Bytes", "", "", "", "", "", QByteArray()},
                  {"kaputtes Bild", "", "", "", "", "", QByteArray("kein Bild")}});
    const QList<DatenbankForm> list = DatenbankMerge(folder).zusammenfuehren({"bilder.pro"}, QString());
    // Five rows minus the admin row leave 4 entries.
    QCOMPARE(list.size(), 4);
    QCOMPARE(colorOf(list.at(0).picture), QColor(Qt::blue));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(colorOf(list.at(i).picture), QColor(Qt::red));
    // picture2 is not filled from the picture columns.
    QVERIFY(list.at(0).picture2.isNull());
}

void TestDatenbankMerge::placeholderAdminRow()
{
    // A fresh database's admin row holds placeholders; "DB_Bild" is no picture.
    makeDatabase(folder + "/neu.pro", "table1",
                 {{"DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle", "DB_Externer_Link", "DB_Bild_DateiName",
                   QByteArray("DB_Bild")},
                  {"Eintrag", "", "", "", "", QVariant(), QVariant()}});
    const QList<DatenbankForm> list = DatenbankMerge(folder).zusammenfuehren({"neu.pro"}, QString());
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().beschreibung, QStringLiteral("DB_Beschreibung"));
    QCOMPARE(list.first().sendeText, QStringLiteral("DB_Sendetext"));
    // The placeholder bytes do not decode, so the entry gets no picture, while the placeholder
    // texts are taken over as they stand.
    QVERIFY(list.first().picture.isNull());
}

void TestDatenbankMerge::oldFileWithoutPictureColumns()
{
    // Old layout: only the three text columns exist.
    makeDatabase(folder + "/alt.pro", "main",
                 {{"Alt", "alte Beschreibung", "alter Sendetext"}, {"Eins", "", ""}, {"Zwei", "b", "s"}}, false);
    QList<DatenbankForm> list;
    {
        MessageCapture capture;
        list = DatenbankMerge(folder).zusammenfuehren({"alt.pro"}, QString());
        // The missing picture column is reported once, not once per entry, and the description
        // still loads.
        QCOMPARE(capture.count("Fehler beim Laden des Gruppen-Bildes aus der Datenbank:\n"), 1);
        QCOMPARE(capture.count("Fehler beim Laden der globalen Beschreibung aus der Datenbank:\n"), 0);
    }
    QCOMPARE(texts(list), (QStringList{"0:alt.pro:Eins", "0:alt.pro:Zwei"}));
    // Eins has empty texts, so the fallback to the admin row works in the old layout too.
    QCOMPARE(list.at(0).beschreibung, QStringLiteral("alte Beschreibung"));
    QCOMPARE(list.at(0).sendeText, QStringLiteral("alter Sendetext"));
    for (const DatenbankForm& e : list) {
        QVERIFY(e.filename.isEmpty());
        QVERIFY(e.picture.isNull());
    }
}

void TestDatenbankMerge::adminRowOnlyGivesNothing()
{
    makeDatabase(folder + "/leer.pro", "main", {{"Leer", "b", "s"}});
    makeDatabase(folder + "/voll.pro", "main", {{"Voll", "b", "s"}, {"Eintrag"}});
    DatenbankMerge merge(folder);
    // leer.pro gives no entries but keeps position 0, so voll.pro's entry has index 1, and the
    // empty file is not reported as left out.
    QCOMPARE(texts(merge.zusammenfuehren({"leer.pro", "voll.pro"}, QString())), QStringList{"1:voll.pro:Eintrag"});
    QVERIFY(merge.ausgelassen().isEmpty());
}

void TestDatenbankMerge::fileWithoutTableIsEmptyNotLeftOut()
{
    {
        // A separately named connection leaves the default one alone; the inner block destroys
        // `db` before removeDatabase, as Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(folder + "/ohneTabelle.pro");
        QVERIFY(db.open());
        // Setting user_version makes SQLite write a database header, so the file is a valid
        // database with no table.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 1"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    DatenbankMerge merge(folder);
    // A readable file without a table gives nothing and is not reported as left out.
    QVERIFY(merge.zusammenfuehren({"ohneTabelle.pro"}, QString()).isEmpty());
    QVERIFY(merge.ausgelassen().isEmpty());
}

void TestDatenbankMerge::firstTableIsTheEntriesTable()
{
    // A table name with a quote, then a second table and a view: the first table is read.
    const QString path = folder + "/themen.pro";
    // The name holds a space and double quotes, so the merge has to quote it when it builds its
    // query.
    makeDatabase(path, "Themen \"A\"", {{"DB"}, {"Erstes Thema"}});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE zweite (ID INTEGER PRIMARY KEY, column1 TEXT)"));
        // The row "falsch" would show up if the second table were read.
        QVERIFY(q.exec("INSERT INTO zweite (column1) VALUES ('admin'), ('falsch')"));
        // A view is no table, so it must not be taken as the entries table either.
        QVERIFY(q.exec("CREATE VIEW ansicht AS SELECT * FROM zweite"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QCOMPARE(texts(DatenbankMerge(folder).zusammenfuehren({"themen.pro"}, QString())),
             QStringList{"0:themen.pro:Erstes Thema"});
}

void TestDatenbankMerge::unreadableDatabasesAreLeftOutAndReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::newRow("missing file") << "fehlt.pro" << QByteArray();
    // 4096 bytes of 'x' carry no SQLite header.
    QTest::newRow("not a database") << "kaputt.pro" << QByteArray(4096, 'x');
    // A path climbing out of the folder; its content is empty, so no file is written for it.
    QTest::newRow("path outside the folder") << "../draussen.pro" << QByteArray();
}

void TestDatenbankMerge::unreadableDatabasesAreLeftOutAndReported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    makeDatabase(folder + "/a.pro", "main", {{"A"}, {"a1"}});
    makeDatabase(folder + "/c.pro", "main", {{"C"}, {"c1"}, {"c2"}});
    if (!content.isEmpty()) {
        QFile file(folder + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The directory listing from before the merge shows afterwards whether the merge created any
    // file.
    const QStringList before = QDir(folder).entryList(QDir::Files);

    DatenbankMerge merge(folder);
    QList<DatenbankForm> list;
    {
        MessageCapture capture;
        list = merge.zusammenfuehren({"a.pro", name, "c.pro"}, QString());
        // Exactly one report for the one unreadable file.
        QCOMPARE(capture.count("Datenbank ausgelassen"), 1);
    }
    // The merge goes on after the unreadable file; positions stay those of the selection.
    QCOMPARE(texts(list), (QStringList{"0:a.pro:a1", "2:c.pro:c1", "2:c.pro:c2"}));
    // ausgelassen holds the name as it was selected, "../draussen.pro" included.
    QCOMPARE(merge.ausgelassen(), QStringList{name});
    // No empty database is made for a missing path.
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    QVERIFY(!QFileInfo::exists(tempDir->path() + "/../draussen.pro"));
}

void TestDatenbankMerge::fileBreakingOffIsLeftOutWhole()
{
    // Many pages of entries, then the pages after the first few overwritten: the
    // catalogue still reads, the entries break off part-way.
    QList<QVariantList> rows{{"DB"}};
    // 400 entries of 300 bytes each make about 120 000 bytes, so the file spans well over 20 pages
    // of 4096 bytes, as checked below.
    for (int i = 0; i < 400; ++i)
        rows << QVariantList{QStringLiteral("Eintrag %1").arg(i), QString(300, QLatin1Char('b'))};
    const QString path = folder + "/beschaedigt.pro";
    makeDatabase(path, "main", rows);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 20 * 4096);
    // Everything from the ninth page on is overwritten, and the first 8 pages stay intact.
    file.seek(8 * 4096);
    file.write(QByteArray(int(file.size()) - 8 * 4096, '\xA5'));
    file.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Reading the first entry through a separate connection shows that the file still opens
        // and its start still reads, so the merge meets a file that breaks off part-way, not one
        // that fails to open.
        QVERIFY(q.exec("SELECT column1 FROM main WHERE ID = 2"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Eintrag 0"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    makeDatabase(folder + "/gut.pro", "main", {{"G"}, {"g1"}});

    DatenbankMerge merge(folder);
    // ignoreMessage also fails the test if this warning never comes; it expects "nicht lesbar" as
    // the reason.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Datenbank ausgelassen, nicht lesbar: .*beschaedigt.pro"));
    // None of the still-readable entries of beschaedigt.pro are kept; only gut.pro's entry
    // remains.
    QCOMPARE(texts(merge.zusammenfuehren({"gut.pro", "beschaedigt.pro"}, QString())), QStringList{"0:gut.pro:g1"});
    QCOMPARE(merge.ausgelassen(), QStringList{"beschaedigt.pro"});
}

void TestDatenbankMerge::noReportWhenNothingWasLeftOut()
{
    makeDatabase(folder + "/a.pro", "main", {{"A"}, {"a1"}});
    DatenbankMerge merge(folder);
    // A missing file is reported with the reason "Datei fehlt".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Datenbank ausgelassen, Datei fehlt: .*fehlt.pro$"));
    merge.zusammenfuehren({"fehlt.pro"}, QString());
    QCOMPARE(merge.ausgelassen(), QStringList{"fehlt.pro"});
    // A later merge starts afresh.
    merge.zusammenfuehren({"a.pro"}, QString());
    QVERIFY(merge.ausgelassen().isEmpty());
}

void TestDatenbankMerge::ownConnectionLeavesTheDefaultOneAlone()
{
    makeDatabase(folder + "/fenster.pro", "main", {{"F"}, {"offen"}});
    makeDatabase(folder + "/analyse.pro", "main", {{"A"}, {"x"}, {"y"}});
    // Another window works on the default connection while the analysis merges.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    other.setDatabaseName(folder + "/fenster.pro");
    // The default connection keeps fenster.pro open while the merge reads the same file.
    QVERIFY(other.open());

    // 2 entries from analyse.pro and 1 from fenster.pro give 3.
    QCOMPARE(DatenbankMerge(folder).zusammenfuehren({"analyse.pro", "fenster.pro"}, QString()).size(), 3);

    // The merge's own connection is removed once the call is done.
    QVERIFY(!QSqlDatabase::contains(DatenbankMerge::connectionName));
    // database() without a name returns the default connection; it must still point to fenster.pro
    // and answer queries.
    QSqlDatabase stillThere = QSqlDatabase::database();
    QVERIFY(stillThere.isOpen());
    QCOMPARE(stillThere.databaseName(), folder + "/fenster.pro");
    QSqlQuery q(stillThere);
    QVERIFY(q.exec("SELECT column1 FROM main WHERE ID = 2"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("offen"));
    // Teardown runs in this order: finish the query, close, and drop every handle before
    // removeDatabase, since Qt warns about a connection still in use otherwise.
    q.finish();
    stillThere.close();
    other.close();
    other = QSqlDatabase();
    stillThere = QSqlDatabase();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

KELV_TEST_MAIN(TestDatenbankMerge)
#include "tst_datenbankmerge.moc"
