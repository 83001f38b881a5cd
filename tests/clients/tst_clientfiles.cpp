/*
 * Qt Test suite that checks how client records, client folders and the files in them are stored,
 * named, replaced, removed and read back, and how the printed letter renders a client and an
 * analysis. Before each test function and each data row, init empties the test home and points
 * folder at the folder path of one fixed client; that folder is not created there, so each test
 * makes what it needs. The helpers in the anonymous namespace write and read raw bytes, encode
 * images as PNG in memory and build solid squares and client records. Data-driven slots pair a
 * _data function that adds columns and rows with a slot that fetches them by the same names.
 */
#include "cputimer.h"
#include "sanitizedbuild.h"
#include "datafixtures.h"
#include "failingfile.h"
#include "picturefixtures.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "timelinesupport.h"
#include "testenvironment.h"

#include "analysis/analysisfile.h"
#include "app/systemerrortext.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/clientletter.h"
#include "clients/timelinefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QJsonObject>
#include <QTextDocument>

#include <cerrno>
#include <cstring>

#include <sys/resource.h>

namespace {

// Joins the compile-time KELV_SOURCE_DIR literal with the fixture folder, so fixtures are read
// from the source tree, not the build tree.
QString dataFile(const char* name)
{
    return QStringLiteral(KELV_SOURCE_DIR "/tests/clients/data/") + QLatin1String(name);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so a comparison with expected content
    // then fails instead of stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so tests can place files into client folders that do not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY inside this void helper records a failure and returns from the helper only; the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes into memory, so expected bytes can be compared byte for byte with the file that the code
// under test wrote with the same encoder.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage square(const QColor& colour, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Only the number and the two names are set; all other fields keep their defaults, and the number
// is 0 unless given.
KlientStruct client(const QString& nachname, const QString& vorname, int nummer = 0)
{
    KlientStruct klient;
    klient.nummer = nummer;
    klient.nachname = nachname;
    klient.vorname = vorname;
    return klient;
}

// Mask of the group and other write bits; files the code creates must have neither bit set while
// the owner can still write.
const QFile::Permissions groupOrOtherWrite = QFile::WriteGroup | QFile::WriteOther;

} // namespace

// Each slot is one test; folder is shared between init and the slots and is set anew before every
// test.
class TestClientFiles : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
    void init()
    {
        KelvTest::clearHome();
        // The path only names the fixed client's folder; nothing is created on disk here.
        folder = ClientFolder::path(client(QStringLiteral("Beispielhaft"), QStringLiteral("Lena")));
    }

    // --- the client database and the client folder

    void installedDatabaseIsNotWorldWritable()
    {
        // The first call installs and the second reports Present, so a second call leaves the
        // installed file alone.
        QCOMPARE(ClientDatabase::ensureInstalled(), ClientDatabase::Installation::Installed);
        const QFile::Permissions permissions = QFile::permissions(ClientDatabase::path());
        QVERIFY(permissions & QFile::WriteOwner);
        QVERIFY(!(permissions & groupOrOtherWrite));
        QCOMPARE(ClientDatabase::ensureInstalled(), ClientDatabase::Installation::Present);

        const QList<KlientStruct> clients = ClientDatabase::readClients().list;
        // The installed database holds three client rows, and these checks pin the first row's
        // number and postcode and the third row's first name.
        QCOMPARE(clients.size(), 3);
        QCOMPARE(clients.at(0).nummer, 1);
        QCOMPARE(clients.at(0).postleitzahl, QStringLiteral("01234"));
        QCOMPARE(clients.at(2).vorname, QStringLiteral("Greta"));
    }

    void fromValues_data()
    {
        // The number arrives as text; empty or non-numeric text is expected to parse to 0.
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<int>("parsed");

        QTest::newRow("number") << "2" << 2;
        QTest::newRow("no rows") << "" << 0;
        QTest::newRow("no number") << "drei" << 0;
    }

    void fromValues()
    {
        QFETCH(QString, nummer);
        QFETCH(int, parsed);

        // Ten values in column order; only the first (the number) and the last (bemerkung_2) are
        // checked.
        const KlientStruct klient = ClientDatabase::fromValues(
            {nummer, "Frau", "Lena", "Beispielhaft", "14.03.1978", "Birkenallee 7", "01234", "Musterstadt", "n1", "n2"});
        QCOMPARE(klient.nummer, parsed);
        QCOMPARE(klient.bemerkung_2, QStringLiteral("n2"));
    }

    void nextNumberIsAboveTheLargestInTheTable_data()
    {
        // The numbers of the table's rows in their order, as SQL values.
        QTest::addColumn<QString>("numbers");
        // Expected result is one above the largest numeric value found, or 1 when none is found.
        QTest::addColumn<int>("next");

        QTest::newRow("no rows") << "" << 1;
        QTest::newRow("in order") << "1, 2, 3" << 4;
        QTest::newRow("largest not last") << "7, 2" << 8;
        QTest::newRow("shuffled") << "3, 9, 1, 4" << 10;
        // The text '12' is counted as the number 12, so the largest is 12 and the next number is
        // 13.
        QTest::newRow("largest stored as text") << "3, '12', 9" << 13;
        // With values compared as numbers, 30 is larger than '12' and '9', so the next number is
        // 31.
        QTest::newRow("text compares below numbers") << "'9', 30, '12'" << 31;
        // 'drei' yields no number and is ignored, leaving 1 as largest and 2 as next.
        QTest::newRow("text that is no number") << "1, 'drei'" << 2;
        // Neither NULL nor 'x' yields a number, so the result is the same 1 as for an empty table.
        QTest::newRow("no number at all") << "NULL, 'x'" << 1;
    }

    void nextNumberIsAboveTheLargestInTheTable()
    {
        QFETCH(QString, numbers);
        QFETCH(int, next);

        // The table definition comes first, then one INSERT per value; values are pasted as SQL
        // literals, so quoted ones go in as text.
        QStringList statements{KelvTest::untypedClientTable()};
        // SkipEmptyParts turns the empty row into no inserts at all.
        for (const QString& number : numbers.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            statements << QStringLiteral("INSERT INTO Klienten (Nummer) VALUES (%1)").arg(number);
        // The database file's folder must exist before the statements can create the file inside
        // it.
        QVERIFY(QDir().mkpath(QFileInfo(ClientDatabase::path()).absolutePath()));
        QVERIFY(KelvTest::execSql(ClientDatabase::path(), statements));

        // openChecked yields the connection, the table and a problem code; nextNumber works on the
        // connection and table it returns.
        const ClientDatabase::Opened opened = ClientDatabase::openChecked();
        QCOMPARE(opened.problem, ClientDatabase::Problem::None);
        QCOMPARE(ClientDatabase::nextNumber(opened.db, opened.table), next);
    }

    // A name too long for a folder is told by how many characters; cut by that much, it holds
    // the client's files: its folder and two analyses of one second (the second with a counter).
    void nameCutByItsExcessHoldsTheClientsFiles_data()
    {
        // Each row makes one name 300 characters long, well past what a single folder name can
        // hold.
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");

        QTest::newRow("long first name") << QString(300, QLatin1Char('a')) << "Beispielhaft";
        QTest::newRow("long surname") << "Lena" << QString(300, QLatin1Char('b'));
        // Each ä is two bytes in UTF-8, so this name's byte length is twice its character count.
        QTest::newRow("umlauts take two bytes") << QString(300, QChar(0x00e4)) << QStringLiteral("Ölmüller");
    }

    void nameCutByItsExcessHoldsTheClientsFiles()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);

        KlientStruct klient = client(nachname, vorname);
        // nameExcess must report a positive overshoot before the name is cut.
        const int excess = ClientFiles::nameExcess(klient);
        QVERIFY(excess > 0);
        QString error;
        // Making the folder fails, and the error text must match the system text for ENAMETOOLONG.
        QVERIFY(!DataFolder::makeFolder(ClientFolder::path(klient), &error));
        QCOMPARE(error, SystemErrorText::forCode(ENAMETOOLONG));

        (klient.vorname.size() > klient.nachname.size() ? klient.vorname : klient.nachname).chop(excess);
        // After the cut the name fits exactly, with no excess left.
        QCOMPARE(ClientFiles::nameExcess(klient), 0);
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9));
        const QJsonObject analysis{{QStringLiteral("00001"), QJsonObject()}};
        // Two saves with the same stamp: the first gets the plain suffix and the second a _2
        // counter, so the cut name must also leave room for the counter.
        for (const QString& expected : {QStringLiteral("___KElV_Analyse.json"), QStringLiteral("_2___KElV_Analyse.json")}) {
            error.clear();
            // Saved with the Tests subfolder and the client folder path; the returned name is
            // relative to the client folder.
            const QString name = AnalysisFile::save(analysis, tests, ClientFolder::path(klient), stamp, klient, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(name.endsWith(expected));
            QVERIFY(QFile::exists(ClientFolder::path(klient) + QLatin1Char('/') + name));
        }
    }

    void blankNamedClientsHaveFoldersOfTheirOwn_data()
    {
        // nummer decides the folder name only when both names are blank.
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("folderName");

        // With both names empty the folder is named _ plus the number, so two such clients get
        // different folders.
        QTest::newRow("empty, number 4") << "" << "" << 4 << "_4";
        QTest::newRow("empty, number 5") << "" << "" << 5 << "_5";
        // Names made of blanks are treated like empty names, giving _6.
        QTest::newRow("blanks only") << " " << "  " << 6 << "_6";
        // With one name present the number is left out, and the underscore stays on the side of
        // the missing name.
        QTest::newRow("surname only") << "Beispielhaft" << "" << 7 << "Beispielhaft_";
        QTest::newRow("first name only") << "" << "Lena" << 8 << "_Lena";
        QTest::newRow("named") << "Anonym" << "Scan" << 9 << "Anonym_Scan";
    }

    void blankNamedClientsHaveFoldersOfTheirOwn()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(int, nummer);
        QFETCH(QString, folderName);

        const KlientStruct klient = client(nachname, vorname, nummer);
        QCOMPARE(ClientFolder::folderName(klient), folderName);
        // Every client folder lies directly inside the Clients subfolder of the data folder.
        QCOMPARE(QFileInfo(ClientFolder::path(klient)).absolutePath(), DataFolder::subFolder(QStringLiteral("Clients")));
    }

    // --- files of the timeline

    void pictureOverALongerFileKeepsNoTail()
    {
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30));
        const QString path = ClientFiles::picturePath(folder, stamp);
        // Picture names follow the stamp as year_month_day___hours-minutes-seconds, then
        // ___KElV_Picture.png.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("2023_05_01___14-30-00___KElV_Picture.png"));
        // The 200000-byte placeholder is far longer than the PNG of an 8 by 8 square, so an exact
        // byte match shows no tail of the old file remains.
        writeBytes(path, QByteArray(200000, 'x'));

        const QImage picture = square(Qt::red, 8);
        QVERIFY(ClientFiles::saveImage(folder, picture, stamp));
        QCOMPARE(readBytes(path), png(picture));

        // The profile picture is replaced the same way.
        writeBytes(ClientFiles::profilePicturePath(folder), QByteArray(200000, 'y'));
        QVERIFY(ClientFiles::saveProfilePicture(folder, picture));
        QCOMPARE(readBytes(ClientFiles::profilePicturePath(folder)), png(picture));
        // Loading gives back the saved 8 by 8 size.
        QCOMPARE(ClientFiles::loadProfilePicture(folder).size(), QSize(8, 8));
        QCOMPARE(ClientFiles::removeProfilePicture(folder), ClientFiles::ProfileRemoval::Removed);
        QVERIFY(ClientFiles::loadProfilePicture(folder).isNull());
        // Removing when nothing is there reports None, not a failure.
        QCOMPARE(ClientFiles::removeProfilePicture(folder), ClientFiles::ProfileRemoval::None);
    }

    void externalCopies_data()
    {
        QTest::addColumn<QString>("name");
        // Permissions travel as int because the column holds an int; they are turned back into
        // QFile::Permissions when set.
        QTest::addColumn<int>("sourcePermissions");

        QTest::newRow("read-only source") << "photo.jpg" << int(QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup
                                                                | QFile::ReadOther);
        QTest::newRow("world-writable source")
            << "report.final.pdf"
            << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                   | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    }

    void externalCopies()
    {
        QFETCH(QString, name);
        QFETCH(int, sourcePermissions);

        // The source lies under the home, outside the client folder.
        const QString source = KelvTest::homePath() + QStringLiteral("/outside/") + name;
        writeBytes(source, "external content");
        QVERIFY(QFile::setPermissions(source, QFile::Permissions(sourcePermissions)));
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30, 5));

        // The target name is the stamp, then ___Extern_, then the source name unchanged, including
        // any extra dots such as in report.final.pdf.
        const ClientFiles::CopyResult copy = ClientFiles::copyExternalFile(source, folder, stamp);
        QVERIFY(copy.ok);
        QCOMPARE(copy.target, folder + QStringLiteral("/2023_05_01___14-30-05___Extern_") + name);
        QCOMPARE(readBytes(copy.target), QByteArray("external content"));
        const QFile::Permissions permissions = QFile::permissions(copy.target);
        QVERIFY(permissions & QFile::WriteOwner);
        // The copy's permissions do not follow the source: it is owner-writable even from a
        // read-only source and has no group or other write bit even from a world-writable one.
        QVERIFY(!(permissions & groupOrOtherWrite));

        // The same name again: the first copy stays as it is.
        writeBytes(source + QStringLiteral(".new"), "other");
        // The read-only row needs owner write back before the source can be rewritten below.
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
        writeBytes(source, "changed");
        // A second copy with the same stamp and name is refused, and the first copy keeps its
        // original content.
        QVERIFY(!ClientFiles::copyExternalFile(source, folder, stamp).ok);
        QCOMPARE(readBytes(copy.target), QByteArray("external content"));
    }

    void documentCopyAsksBeforeReplacing()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("neuer Brief"));
        const QString saved = KelvTest::homePath() + QStringLiteral("/elsewhere/Brief.txt");
        const QString inFolder = folder + QStringLiteral("/Brief.txt");
        writeBytes(inFolder, "alter Brief");

        // Without permission to replace, an existing file in the client folder gives Exists and
        // stays untouched; with it, the file is written over.
        QCOMPARE(ClientFiles::copyDocument(saved, &document, folder, false), ClientFiles::CopyOutcome::Exists);
        QCOMPARE(readBytes(inFolder), QByteArray("alter Brief"));
        QCOMPARE(ClientFiles::copyDocument(saved, &document, folder, true), ClientFiles::CopyOutcome::Written);
        QCOMPARE(readBytes(inFolder), QByteArray("neuer Brief"));

        // Documents saved under a resource path starting with :/ or with no path at all are not
        // copied, giving Skipped.
        QCOMPARE(ClientFiles::copyDocument(QStringLiteral(":/Templates/x.txt"), &document, folder, true),
                 ClientFiles::CopyOutcome::Skipped);
        QCOMPARE(ClientFiles::copyDocument(QString(), &document, folder, true), ClientFiles::CopyOutcome::Skipped);
        // Saved into the client folder itself: nothing to ask about.
        QCOMPARE(ClientFiles::copyDocument(inFolder, &document, folder, false), ClientFiles::CopyOutcome::Written);
        // The saved file's suffix picks the written format: a .html name yields HTML markup in the
        // copy.
        QCOMPARE(ClientFiles::copyDocument(KelvTest::homePath() + QStringLiteral("/x/Neu.html"), &document, folder,
                                           false),
                 ClientFiles::CopyOutcome::Written);
        QVERIFY(readBytes(folder + QStringLiteral("/Neu.html")).contains("<html"));
    }

    // Delete acts on the entry itself: a link goes as a link, whatever it points at,
    // and a real folder is never removed.
    void removeEntryTakesExactlyTheEntry()
    {
        const QString outside = KelvTest::homePath() + QStringLiteral("/linked");
        // The outside tree is emptied first, so its checksum list holds exactly the three files
        // written next.
        QDir(outside).removeRecursively();
        writeBytes(outside + QStringLiteral("/befund.pdf"), "outside pdf");
        writeBytes(outside + QStringLiteral("/deep/scan.png"), png(square(Qt::blue, 4)));
        writeBytes(outside + QStringLiteral("/single.txt"), "single");
        // Checksums taken before any removal; the same list afterwards proves nothing outside the
        // client folder changed.
        const QStringList outsideBefore = KelvTest::checksums(outside);
        QCOMPARE(outsideBefore.size(), 3);

        writeBytes(folder + QStringLiteral("/Scans/seite1.png"), png(square(Qt::red, 4)));
        writeBytes(folder + QStringLiteral("/Scans/seite2.png"), png(square(Qt::green, 4)));
        const QStringList scansBefore = KelvTest::checksums(folder + QStringLiteral("/Scans"));
        const QString folderLink = folder + QStringLiteral("/Verweis");
        const QString fileLink = folder + QStringLiteral("/Notiz.txt");
        const QString dangling = folder + QStringLiteral("/Alt");
        // Three links inside the client folder: one to a folder, one to a file, and one to a
        // target that does not exist.
        QVERIFY(QFile::link(outside, folderLink));
        QVERIFY(QFile::link(outside + QStringLiteral("/single.txt"), fileLink));
        QVERIFY(QFile::link(outside + QStringLiteral("/gone"), dangling));

        QVERIFY(ClientFiles::isRealFolder(folder + QStringLiteral("/Scans")));
        // A link that points to a folder does not count as a real folder.
        QVERIFY(!ClientFiles::isRealFolder(folderLink));
        // A real folder is not removed; removeEntry reports Folder and its files keep their
        // checksums.
        QCOMPARE(ClientFiles::removeEntry(folder + QStringLiteral("/Scans")), ClientFiles::RemoveOutcome::Folder);
        QCOMPARE(KelvTest::checksums(folder + QStringLiteral("/Scans")), scansBefore);

        for (const QString& link : {folderLink, fileLink, dangling}) {
            // Each link is removed itself; checking both isSymLink and exists covers the link and,
            // for live links, its target.
            QCOMPARE(ClientFiles::removeEntry(link), ClientFiles::RemoveOutcome::Removed);
            QVERIFY(!QFileInfo(link).isSymLink());
            QVERIFY(!QFileInfo::exists(link));
        }
        QCOMPARE(KelvTest::checksums(outside), outsideBefore);
        // Removing a link that is already gone reports Failed.
        QCOMPARE(ClientFiles::removeEntry(folderLink), ClientFiles::RemoveOutcome::Failed);
    }

    // A write cut short (a full disk) leaves the old file byte for byte, no temporary
    // file beside it, and reports the failure.
    void writesCutShortKeepTheOldFile_data()
    {
        // The writer names either the timeline picture or a document copy, whose suffix picks the
        // format.
        QTest::addColumn<QString>("writer");
        QTest::newRow("timeline picture") << "picture";
        QTest::newRow("document copy as HTML") << "html";
        QTest::newRow("document copy as OpenDocument") << "odt";
        QTest::newRow("document copy as plain text") << "txt";
    }

    void writesCutShortKeepTheOldFile()
    {
        QFETCH(QString, writer);
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30));
        // The document target is Brief plus the writer used as suffix, inside the client folder.
        const QString target = writer == QLatin1String("picture")
                                   ? ClientFiles::picturePath(folder, stamp)
                                   : folder + QStringLiteral("/Brief.") + writer;
        const QByteArray old(300, 'o');
        writeBytes(target, old);

        // Random pixels keep the PNG from compressing below the limit, and 2000 lines of about 27
        // characters give some 54 KB of text; both are far above 4096 bytes.
        QImage noise(200, 200, QImage::Format_ARGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate());
        }
        QTextDocument document;
        QString text;
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("Zeile %1 des neuen Briefes\n").arg(i);
        document.setPlainText(text);

        QString error;
        {
            // The limit holds only inside this block; fullDisk ends with it, so the later writes
            // run without the limit.
            KelvTest::FileSizeLimit fullDisk(4096);
            if (writer == QLatin1String("picture"))
                QVERIFY(!ClientFiles::saveImage(folder, noise, stamp, &error));
            else
                QCOMPARE(ClientFiles::copyDocument(KelvTest::homePath() + QStringLiteral("/x/Brief.") + writer,
                                                   &document, folder, true, &error),
                         ClientFiles::CopyOutcome::Failed);
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(target), old);
        // Listing hidden files too shows that only the target is left, with no temporary file
        // beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(target).fileName()}));

        // With room on the disk the same write lands whole.
        if (writer == QLatin1String("picture")) {
            QVERIFY(ClientFiles::saveImage(folder, noise, stamp, &error));
            QCOMPARE(readBytes(target), png(noise));
        } else {
            QCOMPARE(ClientFiles::copyDocument(KelvTest::homePath() + QStringLiteral("/x/Brief.") + writer, &document,
                                               folder, true, &error),
                     ClientFiles::CopyOutcome::Written);
            // More than 4096 bytes shows the write went past the size that failed before.
            QVERIFY(readBytes(target).size() > 4096);
        }
    }

    // A client folder that cannot be made (a file stands in its place) gives no text
    // file and no picture, and says why.
    void addingIntoAnUnwritableFolderFails()
    {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        // A plain file takes the place of the client folder, so the folder cannot be made.
        writeBytes(folder, "kein Ordner");
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30));
        QString error;
        // Failure is told by an empty returned path together with a non-empty error.
        QVERIFY(ClientFiles::createTextFile(folder, stamp, &error).isEmpty());
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!ClientFiles::saveImage(folder, square(Qt::red, 4), stamp, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(folder), QByteArray("kein Ordner"));
    }

    // Pictures are decoded at the size they are shown; one too large to decode at all
    // is refused from its header, within a small memory bound.
    void picturesAreDecodedAtTheSizeShown()
    {
        const QString medium = KelvTest::homePath() + QStringLiteral("/mittel.png");
        writeBytes(medium, png(square(Qt::red, 1200)));
        // Scaling keeps the aspect ratio: a 1200 square inside 300 by 200 is bounded by the
        // smaller side, giving 200 by 200.
        QCOMPARE(ClientFiles::readPicture(medium, QSize(300, 200)).size(), QSize(200, 200));
        QCOMPARE(ClientFiles::readPicture(medium).size(), QSize(1200, 1200));
        // With no bound, or with a bound larger than the picture, the picture keeps its own size
        // and is not enlarged.
        QCOMPARE(ClientFiles::readPicture(medium, QSize(2000, 2000)).size(), QSize(1200, 1200));

        QString error;
        const QString notAPicture = KelvTest::homePath() + QStringLiteral("/brief.png");
        writeBytes(notAPicture, "Dies ist kein Bild.");
        QVERIFY(ClientFiles::readPicture(notAPicture, QSize(), &error).isNull());
        QVERIFY(!error.isEmpty());

        // The fixture is a real picture: a small one of its kind decodes.
        QCOMPARE(QImage::fromData(KelvTest::hugePng(64, 48)).size(), QSize(64, 48));
        const QString huge = KelvTest::homePath() + QStringLiteral("/riesig.png");
        // Decoded as 32-bit pixels, 30000 by 30000 would take 30000 x 30000 x 4 = 3.6 billion
        // bytes.
        writeBytes(huge, KelvTest::hugePng(30000, 30000));
        rusage before{};
        // ru_maxrss is a peak value, so the difference below bounds how far the peak rose during
        // the read.
        getrusage(RUSAGE_SELF, &before);
        KelvTest::CpuTimer cpu;
        error.clear();
        QVERIFY(ClientFiles::readPicture(huge, QSize(400, 300), &error).isNull());
        QVERIFY(!error.isEmpty());
        const qint64 elapsed = cpu.elapsed();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // The speed and memory bounds are skipped by these macros in sanitized builds.
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        // ru_maxrss counts kilobytes.
        KELV_SKIP_MEMORY_CHECK_IF_SANITIZED();
        // 100 * 1024 kilobytes bounds the peak growth at 100 MB, far below a full decode.
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < 100 * 1024,
                 qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
    }

    void textFileIsCreatedOnce()
    {
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30));
        const QString path = ClientFiles::createTextFile(folder, stamp);
        // Text files are named from the stamp with the suffix ___KElV_Text.html.
        QCOMPARE(path, folder + QStringLiteral("/2023_05_01___14-30-00___KElV_Text.html"));
        QVERIFY(QFile::exists(path));
        writeBytes(path, "<p>geschrieben</p>");
        // A second call with the same stamp returns the same path and leaves the written content
        // in place.
        QCOMPARE(ClientFiles::createTextFile(folder, stamp), path);
        QCOMPARE(readBytes(path), QByteArray("<p>geschrieben</p>"));
    }

    // A text its owner made read-only earlier is opened as it is, to be read: it is not opened
    // for writing, which by its path would make a file where it has gone meanwhile.
    void textMadeReadOnlyEarlierIsOpenedAsItIs()
    {
        const QDateTime stamp(QDate(2023, 5, 1), QTime(14, 30));
        const QString path = folder + QStringLiteral("/2023_05_01___14-30-00___KElV_Text.html");
        // The fixture may fail to set up; holds() must be true, and reason() is shown otherwise.
        const KelvTest::FileMadeReadOnlyEarlier earlier(path, "<p>behalten</p>");
        QVERIFY2(earlier.holds(), qPrintable(earlier.reason()));
        QString error;
        {
            // Checked while asOwnerOnly is alive, so the file is read under owner-only access.
            const KelvTest::WithoutAccessOverride asOwnerOnly;
            // The existing read-only file is returned as it is, with no error.
            QCOMPARE(ClientFiles::createTextFile(folder, stamp, &error), path);
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(readBytes(path), QByteArray("<p>behalten</p>"));
    }

    // --- reading analyses and broadcasts

    void previewRowsFollowTheFirstKey()
    {
        bool ok = false;
        const QJsonObject analysis =
            TimelineFile::read(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"), &ok);
        QVERIFY(ok);
        // firstTables takes the tables under the first key of the analysis.
        const QJsonObject tables = TimelineFile::firstTables(analysis);
        const QList<TimelineFile::Row> destination = TimelineFile::rows(tables.value("destination").toObject());
        QCOMPARE(destination.size(), 2);
        // Preview text is the row text followed by its number in brackets with spaces, as in Leber
        // [ 7 ].
        QCOMPARE(TimelineFile::previewText(destination.at(0)), QStringLiteral("Leber [ 7 ]"));
        QCOMPARE(destination.at(0).picture.size(), QSize(4, 4));
        const QList<TimelineFile::Row> target = TimelineFile::rows(tables.value("target").toObject());
        QCOMPARE(TimelineFile::previewText(target.at(2)), QStringLiteral("Ohne Intensität [ 0 ]"));
        // A row without a picture has a null image, not an empty placeholder.
        QVERIFY(target.at(1).picture.isNull());

        // "sendeDaten" sorts after "00001" and is never read as tables.
        const QJsonObject broadcast = TimelineFile::read(dataFile("broadcast___KElV_Send.json"));
        QCOMPARE(TimelineFile::rows(TimelineFile::firstTables(broadcast).value("destination").toObject()).size(), 2);
        // Key 0 sorts before 00001, so its tables are the ones taken, and only the destination key
        // is in them.
        QCOMPARE(TimelineFile::firstTables(QJsonObject{{"0", QJsonObject{{"destination", QJsonObject()}}},
                                                       {"00001", QJsonObject()}})
                     .keys(),
                 QStringList{"destination"});

        // A missing file gives an empty object and sets ok to false.
        QVERIFY(TimelineFile::read(KelvTest::homePath() + QStringLiteral("/missing.json"), &ok).isEmpty());
        QVERIFY(!ok);
    }

    // --- the printed letter

    void broadcastSettingsAsLines_data()
    {
        QTest::addColumn<QJsonObject>("sendeDaten");
        QTest::addColumn<QString>("text");

        // An analysis has no broadcast settings, so the text is empty.
        QTest::newRow("analysis") << QJsonObject() << "";
        QTest::newRow("permanent broadcast")
            << QJsonObject{{"typ", "Dauer-Sendung"}, {"endeSendung", "Mon May 1 18:30:00 2023"}}
            << "Typ: Dauer-Sendung<br>Ende: ∞<br>";
        QTest::newRow("Monday, Friday and a daily period")
            << QJsonObject{{"checkBox_Mo", true}, {"checkBox_Fr", true}, {"checkBox_Di", false},
                           {"checkBox_taeglicherZeitraum", true}, {"taeglicheZeit_von", "08:00"},
                           {"taeglicheZeit_bis", "09:30"}}
            << "Wochentage: Mo Fr Täglicher Zeitraum:<br><br>08:00<br>09:30<br><br><br>";
        QTest::newRow("created falls back to the birth time")
            << QJsonObject{{"fileInfo_birthTime", "heute"}, {"nameSendung", "A&B"}, {"intensitaet", 80},
                           {"endeSendung", "Mon May 1 18:30:00 2023"}, {"typ", "Staffel"}}
            << "Erstellt: heute<br>Name: A&amp;B<br>Typ: Staffel<br>Ende: 01.05.2023 18:30:00<br>Intensität: 80%<br>";
        QTest::newRow("every day around the clock")
            << QJsonObject{{"checkBox_So", true}, {"checkBox_24Stunden", true}}
            << "Wochentage: So<br>täglich 24h<br><br><br>";
    }

    void broadcastSettingsAsLines()
    {
        QFETCH(QJsonObject, sendeDaten);
        QFETCH(QString, text);
        // An empty row passes an empty object instead of one with an empty sendeDaten key.
        QCOMPARE(ClientLetter::jsonToText(sendeDaten.isEmpty() ? QJsonObject()
                                                               : QJsonObject{{"sendeDaten", sendeDaten}}),
                 text);
    }

    void headingAndAddress_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("heading");

        // The surname Anonym drops the client part and leaves only the kind of file, taken from
        // the path's suffix.
        QTest::newRow("anonymous analysis") << "Anonym" << "/x/a___KElV_Analyse.json" << "<h2>Analysis</h2>";
        QTest::newRow("named broadcast") << "Beispielhaft" << "/x/b___KElV_Send.json"
                                         << "<h2>Broadcast von Lena Beispielhaft, geb: 14.03.1978</h2>";
        QTest::newRow("markup in a name is text") << "<b>Fett</b>" << "/x/a___KElV_Analyse.json"
                                                  << "<h2>Analysis von Lena &lt;b&gt;Fett&lt;/b&gt;, geb: 14.03.1978</h2>";
    }

    void headingAndAddress()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, path);
        QFETCH(QString, heading);

        KlientStruct klient = client(nachname, QStringLiteral("Lena"));
        klient.geburtsdatum = QStringLiteral("14.03.1978");
        // Every heading is followed by five line breaks.
        QCOMPARE(ClientLetter::headingHtml(path, klient), heading + QStringLiteral("<br><br><br><br><br>"));
    }

    void letterShowsClientTextsAsTyped()
    {
        // Names and address carry markup characters; the document's plain text must show them
        // exactly as typed.
        KlientStruct klient = client(QStringLiteral("Beispielhaft <i>"), QStringLiteral("Lena & Co"));
        klient.anrede = QStringLiteral("Frau");
        klient.strasse = QStringLiteral("<script>Birkenallee 7</script>");
        klient.postleitzahl = QStringLiteral("01234");
        klient.wohnort = QStringLiteral("Musterstadt");
        klient.geburtsdatum = QStringLiteral("14.03.1978");
        // Header and footer templates are read from the Templates subfolder; the footer is plain
        // text with a newline, not HTML.
        writeBytes(DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/Briefkopf_Header.html"),
                   "<html><body><p>Praxis Kopf</p></body></html>");
        writeBytes(DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/BriefFuss_Bottom.html"),
                   "Fuss <ohne> HTML\nzweite Zeile");

        const QString path = dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json");
        QTextDocument document;
        ClientLetter::build(&document, path, TimelineFile::read(path), klient);
        const QString text = document.toPlainText();

        QVERIFY2(text.contains(QStringLiteral("Praxis Kopf")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Lena & Co Beispielhaft <i>")));
        QVERIFY(text.contains(QStringLiteral("<script>Birkenallee 7</script>")));
        QVERIFY(text.contains(QStringLiteral("01234 Musterstadt")));
        QVERIFY(text.contains(QStringLiteral("Analysis von Lena & Co Beispielhaft <i>, geb: 14.03.1978")));
        QVERIFY(text.contains(QStringLiteral("Fuss <ohne> HTML")));
        // Destination rows first, then target rows; no focus and no follow-up rows.
        const int leber = text.indexOf(QStringLiteral("1.  Leber"));
        const int niere = text.indexOf(QStringLiteral("2.  Niere"));
        const int ziel = text.indexOf(QStringLiteral("3.  Lena_Beispielhaft"));
        QVERIFY2(leber > 0 && niere > leber && ziel > niere, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("5.  Ohne Intensität")));
        // Five rows in all; no sixth number appears.
        QVERIFY(!text.contains(QStringLiteral("6. ")));
        QVERIFY(!text.contains(QStringLiteral("Was stärkt mich?")));
        QVERIFY(!text.contains(QStringLiteral("Fremd")));
        QVERIFY(text.contains(QStringLiteral("(Organe.pro)")));
        QVERIFY(text.contains(QStringLiteral("Entgiftung")));
    }

    void rowWithoutDatabaseHasNoBracket()
    {
        DatenbankForm row;
        row.text = QStringLiteral("Leber");
        row.rate = QStringLiteral("123");
        // A row without a database name gets neither the bracketed name nor a BLOCKQUOTE.
        const QString html = ClientLetter::rowHtml(1, row);
        QVERIFY(!html.contains(QLatin1Char('(')));
        QVERIFY(!html.contains(QStringLiteral("BLOCKQUOTE")));
        row.datenbankName = QStringLiteral("Organe<1>.pro");
        // With a name, it is escaped and set in parentheses, followed by two line breaks.
        QVERIFY(ClientLetter::rowHtml(1, row).contains(QStringLiteral("(Organe&lt;1&gt;.pro)<br><br>")));
    }
};

// KELV_TEST_MAIN builds the test program's entry point for this class; the included moc file
// supplies its meta-object code.
KELV_TEST_MAIN(TestClientFiles)
#include "tst_clientfiles.moc"
