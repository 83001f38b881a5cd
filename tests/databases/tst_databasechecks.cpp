// What readers of rate databases leave out, the same for the analysis merge and the
// global search: files with other columns, damaged files, files locked by another
// program; bounded picture decoding; and the global search's database building
// that keeps its target whole when the disk fills up.
#include "testenvironment.h"

#include "analysis/datenbankmerge.h"
#include "app/datafolder.h"
#include "databases/databaselist.h"
#include "app/entrypicture.h"
#include "databases/globalesuche.h"
#include "databases/ratedatabase.h"
#include "cputimer.h"
#include "sanitizedbuild.h"
#include "datafixtures.h"
#include "robustnesssupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtEndian>

namespace {

// Full path of a file in the data folder's Databases subfolder.
QString databasePath(const QString& name)
{
    return DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + name;
}

// Entry texts in the order given, duplicates kept.
QStringList texts(const QList<DatenbankForm>& records)
{
    QStringList result;
    for (const DatenbankForm& record : records)
        result << record.text;
    return result;
}

// Database names in the order they first appear, each once, so a comparison checks both which
// databases gave entries and their order.
QStringList databasesOf(const QList<DatenbankForm>& records)
{
    QStringList names;
    for (const DatenbankForm& record : records) {
        if (!names.contains(record.datenbankName))
            names << record.datenbankName;
    }
    return names;
}

// Square PNG of seeded random pixels: the same seed always gives the same bytes. Random pixels
// compress badly, so the file stays close to its raw size.
QByteArray noisePng(int side, int seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator noise{quint32(seed)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, noise.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitwise reflected CRC-32, as PNG chunks carry it: it starts from all ones and is inverted at the
// end. 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
// is applied only then, without a branch.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds a PNG chunk: the content's length in four big-endian bytes (type and CRC not counted),
// then type and content, then the CRC over type and content. A decoder therefore accepts the chunk
// and reads its header.
QByteArray chunk(const QByteArray& type, const QByteArray& content)
{
    char field[4];
    qToBigEndian(quint32(content.size()), field);
    QByteArray bytes(field, 4);
    bytes.append(type + content);
    qToBigEndian(crc32(type + content), field);
    bytes.append(field, 4);
    return bytes;
}

// A PNG whose header claims the given size; its image data is a stub, so it costs
// nothing to make and is only ever read as far as the header.
QByteArray claimedPng(quint32 width, quint32 height)
{
    char header[13] = {0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0};
    // Width and height are written big-endian over the first eight bytes; the remaining bytes stay
    // as given.
    qToBigEndian(width, header);
    qToBigEndian(height, header + 4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", QByteArray(header, 13))
           + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

} // namespace

class TestDatabaseChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This runs once, so every test below shares these files and the cleared home.
        KelvTest::clearHome();
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Databases"))));
        QVERIFY(KelvTest::writeRateDatabase(databasePath(QStringLiteral("Gut.pro")), QStringLiteral("main"),
                                            {{"Gut", "Vorgabe"}, {"Rose", "Blüte"}, {"Salbei", "Hals"}}));
        // This file is written with false as the last argument, and it must still read fully, as
        // the "old columns" row checks.
        QVERIFY(KelvTest::writeRateDatabase(databasePath(QStringLiteral("Alt.pro")), QStringLiteral("main"),
                                            {{"Alt", "Alte Datenbank"}, {"Rosmarin", "Gedächtnis"}}, false));
        // A valid SQLite file of another program.
        QVERIFY(KelvTest::execSql(databasePath(QStringLiteral("Fremd.pro")),
                                  {QStringLiteral("CREATE TABLE kunden (name TEXT, strasse TEXT, ort TEXT, plz TEXT)"),
                                   QStringLiteral("INSERT INTO kunden VALUES ('Admin', 'x', 'y', 'z')"),
                                   QStringLiteral("INSERT INTO kunden VALUES ('Rose Meier', 'Gasse 1', 'Bern', '3000')")}));
        // The rate columns, but shifted: no ID in front.
        QVERIFY(KelvTest::execSql(databasePath(QStringLiteral("OhneId.pro")),
                                  {QStringLiteral("CREATE TABLE main (column1 TEXT, column2 TEXT, column3 TEXT, "
                                                  "column4 TEXT, column5 TEXT)"),
                                   QStringLiteral("INSERT INTO main VALUES ('A', 'B', 'C', 'D', 'E')"),
                                   QStringLiteral("INSERT INTO main VALUES ('Rose', 'Blüte', '', '', '')")}));
        // Many rows, then the file cut in half: the first rows still read, the rest is gone.
        const QString damaged = databasePath(QStringLiteral("Kaputt.pro"));
        QList<QVariantList> rows{{"Kaputt", "Vorgabe"}};
        // Four hundred rows of 200-character filler make about 80 000 bytes of text, enough that
        // half of the file still holds the table's start.
        for (int i = 0; i < 400; ++i)
            rows << QVariantList{QStringLiteral("Rose %1").arg(i), QString(200, QLatin1Char('x'))};
        QVERIFY(KelvTest::writeRateDatabase(damaged, QStringLiteral("main"), rows));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    }

    void init()
    {
        // Clearing before each test keeps the single-box check of the full-disk test limited to
        // that test's box.
        MessageBox::clearShown();
        InputDialog::clearShown();
    }

    void analysisAndSearchLeaveOutTheSameFiles()
    {
        const QStringList all{QStringLiteral("Alt.pro"), QStringLiteral("Fremd.pro"), QStringLiteral("Gut.pro"),
                              QStringLiteral("Kaputt.pro"), QStringLiteral("OhneId.pro")};
        // The list holds every file in the folder, readable or not, in name order.
        QCOMPARE(DatabaseList::databaseFiles(), all);

        DatenbankMerge merge(DataFolder::subFolder(QStringLiteral("Databases")));
        const QList<DatenbankForm> merged = merge.zusammenfuehren(all, QStringLiteral("Fokus"));
        // The three unreadable files are left out, and none is counted as in use, since nothing
        // holds a lock here.
        QCOMPARE(merge.ausgelassen(),
                 (QStringList{QStringLiteral("Fremd.pro"), QStringLiteral("Kaputt.pro"), QStringLiteral("OhneId.pro")}));
        QVERIFY(merge.inBenutzung().isEmpty());
        QCOMPARE(databasesOf(merged), (QStringList{QStringLiteral("Alt.pro"), QStringLiteral("Gut.pro")}));

        GlobaleSuche search;
        // The global search, once built, must hold the same entries from the same databases in the
        // same order as the merge.
        QCOMPARE(databasesOf(search.globalDatabase), databasesOf(merged));
        QCOMPARE(texts(search.globalDatabase), texts(merged));
    }

    void readersSayWhyAFileIsLeftOut_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");

        QTest::newRow("rate database") << "Gut.pro" << int(RateDatabase::ReadStatus::Read);
        QTest::newRow("old columns") << "Alt.pro" << int(RateDatabase::ReadStatus::Read);
        QTest::newRow("other program's table") << "Fremd.pro" << int(RateDatabase::ReadStatus::WrongColumns);
        QTest::newRow("no ID column") << "OhneId.pro" << int(RateDatabase::ReadStatus::WrongColumns);
        QTest::newRow("cut in half") << "Kaputt.pro" << int(RateDatabase::ReadStatus::Damaged);
        // Fehlt.pro is never created.
        QTest::newRow("missing") << "Fehlt.pro" << int(RateDatabase::ReadStatus::Missing);
    }

    void readersSayWhyAFileIsLeftOut()
    {
        QFETCH(QString, file);
        QFETCH(int, status);

        // found starts at Read, so the rows that expect another status show that the reader sets
        // it.
        RateDatabase::ReadStatus found = RateDatabase::ReadStatus::Read;
        const QList<DatenbankForm> entries =
            RateDatabase::readEntries(databasePath(file), 0, file, RateDatabase::Fallbacks::PictureOnly, &found);
        QCOMPARE(int(found), status);
        // A file that is left out gives nothing, not the rows before the damage.
        QCOMPARE(entries.isEmpty(), status != int(RateDatabase::ReadStatus::Read));
    }

    void lockedDatabaseIsInUseAndDoesNotHoldTheWindow()
    {
        const QString locked = databasePath(QStringLiteral("Gut.pro"));
        {
            // A second connection under its own name stands for another program. BEGIN EXCLUSIVE
            // takes SQLite's exclusive lock, which other connections cannot read past until the
            // ROLLBACK below.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(locked);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            // The lock is waited for only briefly.
            KelvTest::WaitTimer waited;
            DatenbankMerge merge(DataFolder::subFolder(QStringLiteral("Databases")));
            const QList<DatenbankForm> merged =
                merge.zusammenfuehren({QStringLiteral("Gut.pro"), QStringLiteral("Alt.pro")}, QString());
            // A locked file counts as both in use and left out. Alt.pro still gives "Rosmarin";
            // its first row, "Alt", is not an entry.
            QCOMPARE(merge.inBenutzung(), QStringList{QStringLiteral("Gut.pro")});
            QCOMPARE(merge.ausgelassen(), QStringList{QStringLiteral("Gut.pro")});
            QCOMPARE(texts(merged), QStringList{QStringLiteral("Rosmarin")});

            RateDatabase::ReadStatus status = RateDatabase::ReadStatus::Read;
            RateDatabase::readEntries(locked, 0, QString(), RateDatabase::Fallbacks::PictureOnly, &status);
            // Direct reading reports the lock as InUse, a status separate from Damaged.
            QCOMPARE(int(status), int(RateDatabase::ReadStatus::InUse));
            // Rolling back releases the lock; the scope then ends, destroying the handle before
            // removeDatabase is called.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            KELV_VERIFY_WAITED_LESS(waited, 2000);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    }

    void picturesAreDecodedBounded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("decoded");

        // A 4000 × 100 picture, 40 times wider than tall.
        QImage wide(4000, 100, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QByteArray wideBytes;
        QBuffer buffer(&wideBytes);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");

        QTest::newRow("small, as it is") << noisePng(30, 1) << QSize(30, 30);
        // The width is cut to EntryPicture::maxSide with the aspect ratio kept. The stated height
        // of 51 follows from that bound and changes if the bound does.
        QTest::newRow("wide, scaled to fit") << wideBytes << QSize(EntryPicture::maxSide, 51);
        QTest::newRow("20000 x 20000, refused") << claimedPng(20000, 20000) << QSize();
    }

    void picturesAreDecodedBounded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, decoded);

        // Only the refused row logs this warning, and ignoreMessage fails the row if the warning
        // is missing.
        if (!decoded.isValid())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("too large to decode")));
        const EntryPicture picture = EntryPicture::fromBytes(bytes);
        QCOMPARE(picture.isNull(), !decoded.isValid());
        // A null pixmap has size 0 × 0.
        QCOMPARE(picture.pixmap().size(), decoded.isValid() ? decoded : QSize(0, 0));
        QCOMPARE(picture.pixmap().isNull(), !decoded.isValid());
        // The analysis file gets PNG bytes of at most the bounded size, or none.
        const QByteArray png = picture.pngBytes();
        QCOMPARE(png.isEmpty(), !decoded.isValid());
        if (decoded.isValid())
            QCOMPARE(QImage::fromData(png, "PNG").size(), decoded);
    }

    void oversizedEntryPictureFallsBackInTheMerge()
    {
        const QString path = databasePath(QStringLiteral("Riesig.pro"));
        // The first row, "Riesig", is the admin row, and its 8 × 8 picture is the database's
        // picture. Only "Riese" and "Klein" become entries.
        QVERIFY(KelvTest::writeRateDatabase(path, QStringLiteral("main"),
                                            {{"Riesig", "", "", "", "", "g.png", noisePng(8, 2)},
                                             {"Riese", "", "", "", "", "r.png", claimedPng(20000, 20000)},
                                             {"Klein", "", "", "", "", "k.png", noisePng(12, 3)}}));
        DatenbankMerge merge(DataFolder::subFolder(QStringLiteral("Databases")));
        // The CPU timer shows whether the claimed 20000 × 20000 picture was decoded after all,
        // since decoding it would take far more time.
        KelvTest::CpuTimer timer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("too large to decode")));
        const QList<DatenbankForm> merged = merge.zusammenfuehren({QStringLiteral("Riesig.pro")}, QString());
        QCOMPARE(merged.size(), 2);
        // The huge picture is not decoded; its database's group picture stands in.
        QCOMPARE(merged.at(0).picture.pixmap().size(), QSize(8, 8));
        QCOMPARE(merged.at(1).picture.pixmap().size(), QSize(12, 12));
        const qint64 elapsed = timer.elapsed();
        // The file is removed before the speed check can skip, so it never outlives this test.
        QVERIFY(QFile::remove(path));
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    }

    void fullDiskKeepsTheTargetWhole_data()
    {
        QTest::addColumn<bool>("append");

        QTest::newRow("new database") << false;
        QTest::newRow("append") << true;
    }

    void fullDiskKeepsTheTargetWhole()
    {
        QFETCH(bool, append);

        GlobaleSuche search;
        QList<DatenbankForm> hits;
        // Each 120 × 120 noise picture is about 43 000 bytes of raw pixels that barely compress.
        // Thirty of them add up to about 1.3 MB, far past the 48 KiB allowed below, so writing
        // must fail partway.
        for (int i = 0; i < 30; ++i) {
            DatenbankForm record;
            record.text = QStringLiteral("Treffer %1").arg(i);
            record.picture = EntryPicture::fromBytes(noisePng(120, i));
            hits << record;
        }
        search.setTableWidgetResults(hits);
        auto* table = search.findChild<QTableWidget*>(QStringLiteral("tableWidget_resultatGlobaleSuche"));
        QVERIFY(table);
        // Every row is checked, so all 30 results are marked for writing.
        for (int row = 0; row < table->rowCount(); ++row)
            table->item(row, 0)->setCheckState(Qt::Checked);

        const QString target = databasePath(QStringLiteral("Ziel.pro"));
        // Removes a Ziel.pro left by the other row.
        QFile::remove(target);
        if (append)
            QVERIFY(KelvTest::writeRateDatabase(target, QStringLiteral("main"), {{"Ziel"}, {"Vorher"}}));
        // QFileInfo reports size 0 for a missing file, so the new-database row may grow by 48 KiB
        // in total, and the append row by 48 KiB past its current size.
        const qint64 sizeBefore = QFileInfo(target).size();

        {
            // The limit lasts only for this scope, so the checks below can read the target again.
            KelvTest::FileSizeLimit fullDisk(sizeBefore + 48 * 1024);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Insert into the database failed")));
            if (append) {
                FileDialog::setNextFileName(target);
                QVERIFY(search.appendToExistingDatabase());
            } else {
                InputDialog::setNextText(QStringLiteral("Ziel"));
                search.createNewDatabaseAndFill();
            }
        }

        // Exactly one warning box is shown, whichever path failed.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        if (append) {
            QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("The marked results could not be appended")));
            // After the failed append the target still holds only its old entry "Vorher" ("Ziel"
            // is its admin row), so none of the 30 results went in, not even in part.
            QCOMPARE(texts(RateDatabase::readEntries(target, 0, QString(), RateDatabase::Fallbacks::PictureOnly)),
                     QStringList{QStringLiteral("Vorher")});
            QFile::remove(target);
        } else {
            QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("The new database \"Ziel\"")));
            // A new database that could not be filled leaves no file behind.
            QVERIFY(!QFileInfo::exists(target));
        }
    }
};

KELV_TEST_MAIN(TestDatabaseChecks)
#include "tst_databasechecks.moc"
