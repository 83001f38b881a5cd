/*
 * Tests the client register window Klient against databases it cannot use as usual: a table longer
 * than one fetch, unusable or foreign files, a file locked by another program, writes refused by a
 * full drive, a file-size limit, a lock or a read-only folder, read-only files and folders the
 * user owns, and profile pictures that cannot be saved or removed. Each test writes the database
 * through SQL with fill, opens a Klient window, and inspects its model, buttons, tooltips and the
 * boxes MessageBox recorded; a checksum taken before and after shows whether the file changed.
 * init closes any window and clears the home folder, the recorded boxes, the active client and the
 * client list before each test.
 */
#include "creationmask.h"
#include "limiteddrive.h"
#include "programlanguage.h"
#include "readonlypaths.h"
#include "registerfixtures.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/systemerrortext.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/klient.h"
#include "datafixtures.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QScopeGuard>
#include <QTextDocumentFragment>

#include <cerrno>
#include <memory>

// The client database as real folders hold it: many rows, damaged or foreign files, a
// file that cannot be written. The register names each problem, never writes into a
// file it cannot read, and shows only what the file holds.
namespace {

// The Klienten layout that fill creates before its rows.
const char* const createTable = "CREATE TABLE \"Klienten\" (\"Nummer\" INTEGER, \"Anrede\" TEXT, \"Vorname\" TEXT, "
                                "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, "
                                "\"Postleitzahl\" TEXT, \"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, "
                                "\"Bemerkung 2\" TEXT)";

QString insert(int nummer, const QString& vorname, const QString& nachname, const QString& strasse = QString())
{
    // Builds one INSERT for the given columns; an omitted street goes in as an empty string, not
    // NULL.
    return QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Strasse) VALUES (%1, '%2', '%3', '%4')")
        .arg(nummer)
        .arg(vorname, nachname, strasse);
}

QByteArray checksum(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields the fixed text "unreadable" instead of a hash, so before
    // and after can still be compared.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("unreadable");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList numbersInFile()
{
    QStringList numbers;
    // Reads the numbers straight from the file, apart from the window's model, in the order SQLite
    // returns them.
    const QList<QVariantList> rows =
        KelvTest::queryRows(ClientDatabase::path(), QStringLiteral("SELECT Nummer FROM Klienten"));
    for (const QVariantList& row : rows)
        numbers << row.value(0).toString();
    return numbers;
}

// What stands in the way of a write.
enum class Obstacle { FullDisk, FileSizeLimit, Locked, ReadOnlyFolder };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestClientDatabaseProblems : public QObject
{
    Q_OBJECT

    std::unique_ptr<Klient> window;

    QTableView* table() const
    {
        // Finds the table by its object name.
        return window->findChild<QTableView*>(QStringLiteral("tableView"));
    }

    QSqlTableModel* model() const
    {
        // Null when the table holds no QSqlTableModel, which the tests read as no database opened.
        return qobject_cast<QSqlTableModel*>(table()->model());
    }

    void fill(const QStringList& statements)
    {
        // Creates the Settings data folder before SQL writes the database file.
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
        // The table is created and all statements run between BEGIN and COMMIT, so the 300 inserts
        // of the long-table test go in one transaction.
        QVERIFY(KelvTest::execSql(ClientDatabase::path(), QStringList{QLatin1String(createTable), QStringLiteral("BEGIN")}
                                                              + statements + QStringList{QStringLiteral("COMMIT")}));
    }

private slots:
    void init()
    {
        // The window of the previous test is closed before clearHome removes its files.
        window.reset();
        KelvTest::clearHome();
        MessageBox::clearShown();
        // The active client and the client list are globals the window reads and writes, so each
        // test starts from the anonymous client and an empty list.
        KlientAktuellCamera = ClientDatabase::anonymous();
        clientsList.clear();
    }

    void cleanup()
    {
        window.reset();
    }

    // --- a table longer than the rows a view fetches at once

    void manyClientsKeepTheirNumbersAndTheirAnonymousClient()
    {
        QStringList rows;
        // Row index 279 is replaced by the anonymous client Scan Anonym with number 280, well down
        // the table.
        for (int n = 1; n <= 300; ++n)
            rows << insert(n, QStringLiteral("Eva"), QStringLiteral("Schwarz%1").arg(n));
        rows[279] = insert(280, QStringLiteral("Scan"), QStringLiteral("Anonym"));
        fill(rows);

        // Opening twice finds the anonymous client far down the table and adds none.
        window = std::make_unique<Klient>(nullptr);
        // The first window is destroyed before the second opens, so the second sees what the first
        // left; 300 rows in the file show that neither added an anonymous client.
        window.reset();
        window = std::make_unique<Klient>(nullptr);
        QCOMPARE(numbersInFile().size(), 300);
        // The window selects the anonymous client's row, index 279.
        QCOMPARE(table()->selectionModel()->selectedRows().value(0).row(), 279);

        // A new client follows the last row of the file, not of the fetched rows.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        // pushButton_2 adds a client: it is 301 in the file and in the active client, and the
        // view's current row is 300, the 301st.
        QCOMPARE(numbersInFile().size(), 301);
        QCOMPARE(numbersInFile().last(), QStringLiteral("301"));
        QCOMPARE(KlientAktuellCamera.nummer, 301);
        QCOMPARE(table()->currentIndex().row(), 300);
        // No number may occur twice in the file.
        QCOMPARE(KelvTest::queryRows(ClientDatabase::path(),
                                     QStringLiteral("SELECT Nummer FROM Klienten GROUP BY Nummer HAVING count(*) > 1")),
                 QList<QVariantList>());

        // "Anonym scan" goes back to the row far down, too.
        clientsList = ClientDatabase::readClients().list;
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_NoClient_clicked"));
        QCOMPARE(table()->selectionModel()->selectedRows().value(0).row(), 279);
        QCOMPARE(KlientAktuellCamera.nummer, 280);
    }

    // --- files the register cannot work on

    void unusableDatabaseIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");

        // Each row pairs the file content, or a marker the test turns into a real case, with a
        // word that the box and both tooltips must contain.
        QTest::newRow("garbage") << QByteArray(4096, 'x') << "damaged";
        QTest::newRow("a damaged page of the client table") << QByteArray("damaged page") << "damaged";
        QTest::newRow("zero bytes") << QByteArray() << "corrupt";
        QTest::newRow("another layout") << QByteArray("layout") << "another layout";
        QTest::newRow("a folder") << QByteArray("folder") << "folder";
    }

    void unusableDatabaseIsNamedAndLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);

        const QString file = ClientDatabase::path();
        QDir().mkpath(QFileInfo(file).path());
        // "layout" writes a valid SQLite file with another table, "folder" puts a directory at the
        // file's path, "damaged page" uses the helper that writes a damaged register, and anything
        // else is written as raw bytes, the empty array leaving a zero-byte file.
        if (content == "layout") {
            QVERIFY(KelvTest::execSql(file, {QStringLiteral("CREATE TABLE Kunden (Name TEXT, Telefon TEXT)"),
                                             QStringLiteral("INSERT INTO Kunden VALUES ('Eva', '0123')")}));
        } else if (content == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (content == "damaged page") {
            QVERIFY(KelvTest::writeDamagedRegister(file));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        // The hash before opening must equal the one after the window is gone.
        const QByteArray before = checksum(file);

        window = std::make_unique<Klient>(nullptr);
        // Exactly one box names the problem, and the window holds no model.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().text.contains(named), qPrintable(MessageBox::shown().first().text));
        QVERIFY(!model());
        // Nothing can be written: adding and deleting are off, and say what is wrong.
        for (const char* name : {"pushButton_2", "pushButton_3"}) {
            const auto* button = window->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(!button->isEnabled(), name);
            QVERIFY2(QTextDocumentFragment::fromHtml(button->toolTip()).toPlainText().contains(named),
                     qPrintable(button->toolTip()));
        }
        // Clicking the disabled add button must change nothing.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        window.reset();

        // A folder cannot be hashed, so it must just stay empty.
        if (content == "folder")
            QVERIFY(QDir(file).isEmpty());
        else
            QCOMPARE(checksum(file), before);
        // The active client is still the anonymous one set in init.
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
    }

    void databaseLockedByAnotherProgram()
    {
        fill({insert(1, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        const QByteArray before = checksum(ClientDatabase::path());
        {
            // Another program holds an exclusive lock on the file while this block runs; holds()
            // says whether it got it, error() why not.
            KelvTest::LockingProgram other(ClientDatabase::path(), "PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE");
            QVERIFY2(other.holds(), qPrintable(other.error()));
            window = std::make_unique<Klient>(nullptr);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("locked by another program")),
                     qPrintable(MessageBox::shown().first().text));
            QVERIFY(!model());
            // The window is closed inside the block, before the lock is let go.
            window.reset();
        }
        QCOMPARE(checksum(ClientDatabase::path()), before);
    }

    // --- a file that cannot be written once the register is open

    // Each box names the cause SQLite met, in the window's language (a German window under an
    // English locale, and the reverse), and what helps; room is asked for only where it was missing.
    void refusedWritesAreShownAndTheTableShowsTheFile_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<bool>("german");
        // The cause the boxes name: the program's text for a system error number, or else `named`.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("helps");
        // Each cause gives one English and one German row; code is the system error number whose
        // text the box must name, and 0 marks causes whose text is written out in the loop
        // instead.
        const struct
        {
            const char* name;
            Obstacle obstacle;
            int code;
            const char* english;
            const char* german;
        } causes[] = {
            {"full disk", Obstacle::FullDisk, ENOSPC, "Make room on the drive", "Schaffen Sie Platz auf dem Laufwerk"},
            {"file too large for the drive", Obstacle::FileSizeLimit, EFBIG, "Check that the drive is connected",
             "Prüfen Sie, ob das Laufwerk angeschlossen ist"},
            {"locked by another program", Obstacle::Locked, 0, "Close the other program",
             "Schließen Sie das andere Programm"},
            {"read-only folder", Obstacle::ReadOnlyFolder, 0, "Make the client database and its folder writable",
             "Heben Sie den Schreibschutz der Klientendatenbank"},
        };
        for (const auto& cause : causes) {
            for (const bool german : {false, true}) {
                QString named;
                // Locked and read-only get their cause text here in both languages; the other
                // causes leave named empty for the test to take from SystemErrorText.
                if (cause.obstacle == Obstacle::Locked)
                    named = german ? "ein anderes Programm verwendet sie" : "another program is using it";
                else if (cause.obstacle == Obstacle::ReadOnlyFolder)
                    named = german ? "die Datei, ihr Ordner oder ihr Laufwerk ist schreibgeschützt"
                                   : "the file, its folder or its drive is read-only";
                QTest::addRow("%s, %s", cause.name, german ? "German" : "English")
                    << cause.obstacle << german << cause.code << named
                    << QString::fromUtf8(german ? cause.german : cause.english);
            }
        }
    }

    void refusedWritesAreShownAndTheTableShowsTheFile()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(bool, german);
        QFETCH(int, code);
        QFETCH(QString, named);
        QFETCH(QString, helps);

        fill({insert(1, QStringLiteral("Scan"), QStringLiteral("Anonym")),
              insert(2, QStringLiteral("Lena"), QStringLiteral("Beispielhaft"), QStringLiteral("Birkenallee 7"))});
        // The language is set before the window is built, so the window and its boxes use it.
        const KelvTest::ProgramLanguage language(german);
        QVERIFY(language.holds());
        window = std::make_unique<Klient>(nullptr);
        // Selecting row 1 makes Lena the active client; the boxes from opening are then cleared so
        // only refused writes are counted.
        table()->selectRow(1);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        MessageBox::clearShown();
        // The hash is taken before any obstacle is put in place.
        const QByteArray before = checksum(ClientDatabase::path());
        // An empty cause means the program's text for code, such as that for ENOSPC on the
        // full-disk rows.
        if (named.isEmpty())
            named = SystemErrorText::forCode(code);
        const QString written = german ? QStringLiteral("konnte nicht geschrieben werden")
                                       : QStringLiteral("could not be written");
        const QString room = german ? QStringLiteral("Schaffen Sie Platz") : QStringLiteral("Make room");

        // Only the pointer for this row's obstacle is set; the others stay null, and resetting
        // them later does nothing.
        std::unique_ptr<KelvTest::LimitedDrive> full;
        std::unique_ptr<KelvTest::FileSizeLimit> limit;
        std::unique_ptr<KelvTest::LockingProgram> other;
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        switch (obstacle) {
        case Obstacle::FullDisk:
            full = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit::Full);
            break;
        case Obstacle::FileSizeLimit:
            limit = std::make_unique<KelvTest::FileSizeLimit>(100);
            break;
        case Obstacle::Locked:
            other = std::make_unique<KelvTest::LockingProgram>(ClientDatabase::path(), "BEGIN IMMEDIATE");
            QVERIFY2(other->holds(), qPrintable(other->error()));
            break;
        case Obstacle::ReadOnlyFolder:
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(
                QStringList{DataFolder::subFolder(QStringLiteral("Settings"))});
            // If the folder could not be made read-only here, the row is skipped with the helper's
            // reason.
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            break;
        }
        // A box passes when it says the write failed, names the cause between ": " and ".", says
        // what helps, asks for room only on the full-disk rows, and never uses the word medium.
        const auto saysWhy = [&](const QString& text) {
            return text.contains(written) && text.contains(QStringLiteral(": ") + named + QLatin1Char('.'))
                   && text.contains(helps) && (obstacle == Obstacle::FullDisk || !text.contains(room))
                   && !text.contains(QStringLiteral("medium"));
        };

        // An edited field: refused, said so, and the table and the active client show the file.
        QVERIFY(!model()->setData(model()->index(1, 5), QStringLiteral("Neue Straße 1")));
        // Column 5 is Strasse in the createTable layout; setData must return false, show one box,
        // and leave the model and the active client with the old street.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(saysWhy(MessageBox::shown().last().text), qPrintable(MessageBox::shown().last().text));
        QCOMPARE(model()->index(1, 5).data().toString(), QStringLiteral("Birkenallee 7"));
        QCOMPARE(KlientAktuellCamera.strasse, QStringLiteral("Birkenallee 7"));
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));

        // Add client: refused, said so, and the active client stays the one chosen.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        // Adding shows a second box; the model keeps its two rows and the name label still shows
        // Lena.
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY2(saysWhy(MessageBox::shown().last().text), qPrintable(MessageBox::shown().last().text));
        QVERIFY(MessageBox::shown().last().text.contains(german ? QStringLiteral("nicht hinzugefügt")
                                                                : QStringLiteral("not added")));
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        QCOMPARE(KlientAktuellCamera.nummer, 2);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_nameActualClient"))->text(),
                 QStringLiteral(" Beispielhaft, Lena"));

        // Delete client: refused and said so; the row and the active client stay.
        table()->selectRow(1);
        // The question whether to delete is answered Ok so that the delete is tried; that question
        // and the refusal raise the count from 2 to 4.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_3")), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 4);
        QVERIFY2(saysWhy(MessageBox::shown().last().text), qPrintable(MessageBox::shown().last().text));
        QVERIFY(MessageBox::shown().last().text.contains(german ? QStringLiteral("nicht gelöscht")
                                                                : QStringLiteral("not deleted")));
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));

        // Every obstacle is removed before the final hash, which must equal the one from before.
        full.reset();
        limit.reset();
        other.reset();
        readOnly.reset();
        QCOMPARE(checksum(ClientDatabase::path()), before);
    }

    // --- a register of the user's own that the user may not write

    // A file or a folder made read-only is taken as the refused case is: the clients are shown,
    // adding and deleting are off and say why, in the window's language, and nothing is written.
    // The owner's write permission decides, which binds root as well.
    void readOnlyRegisterIsShownAndSaysWhy_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("says");
        // says is the remedy the tooltips must hold once their whitespace is simplified.
        QTest::newRow("file, English") << false << false << "make the file writable";
        QTest::newRow("file, German") << false << true << "heben Sie den Schreibschutz der Datei auf";
        QTest::newRow("folder, English") << true << false << "make the folder writable";
        QTest::newRow("folder, German") << true << true << "heben Sie den Schreibschutz des Ordners auf";
    }

    void readOnlyRegisterIsShownAndSaysWhy()
    {
        QFETCH(bool, folder);
        QFETCH(bool, german);
        QFETCH(QString, says);

        fill({insert(1, QStringLiteral("Scan"), QStringLiteral("Anonym")),
              insert(2, QStringLiteral("Lena"), QStringLiteral("Beispielhaft"))});
        const QString settings = DataFolder::subFolder(QStringLiteral("Settings"));
        std::unique_ptr<KelvTest::FileMadeReadOnlyEarlier> readOnlyFile;
        // The folder's mode is saved, and the scope guard puts it back whenever the test leaves,
        // even after a failed check, so the next clearHome can remove the folder.
        const int access = KelvTest::accessOf(settings);
        const auto giveBack = qScopeGuard([&settings, access] { KelvTest::setAccess(settings, access); });
        if (folder) {
            // 0555 keeps reading and entering for everyone and takes writing away.
            QVERIFY(KelvTest::setAccess(settings, 0555));
            QCOMPARE(KelvTest::accessOf(settings), 0555);
        } else {
            // The helper makes the database file read-only; holds() says whether it did.
            readOnlyFile = std::make_unique<KelvTest::FileMadeReadOnlyEarlier>(ClientDatabase::path());
            QVERIFY2(readOnlyFile->holds(), qPrintable(readOnlyFile->reason()));
        }
        const QByteArray before = checksum(ClientDatabase::path());
        // The folder's listing is kept to check later that no file was added or removed.
        const QStringList entries = QDir(settings).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const KelvTest::ProgramLanguage language(german);
        QVERIFY(language.holds());

        window = std::make_unique<Klient>(nullptr);
        // Opening shows one box saying nothing is written, and the two clients are still shown.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().text.contains(german ? QStringLiteral("nichts hineingeschrieben")
                                                                   : QStringLiteral("nothing is written")),
                 qPrintable(MessageBox::shown().first().text));
        MessageBox::clearShown();
        QCOMPARE(model()->rowCount(), 2);
        table()->selectRow(1);
        for (const char* name : {"pushButton_2", "pushButton_3"}) {
            auto* button = window->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(!button->isEnabled(), name);
            const QString reason = QTextDocumentFragment::fromHtml(button->toolTip()).toPlainText();
            // The tooltip names the read-only path with native separators: the folder in the
            // folder rows, the file otherwise.
            QVERIFY2(reason.contains(QDir::toNativeSeparators(folder ? settings : ClientDatabase::path())),
                     qPrintable(reason));
            QVERIFY2(reason.simplified().contains(says), qPrintable(reason));
            // Clicking a disabled button must open no box.
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Editing the cells is off as well.
        QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);

        window.reset();
        // Neither the clicks nor closing the window showed a box.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(checksum(ClientDatabase::path()), before);
        QCOMPARE(QDir(settings).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
        QCOMPARE(numbersInFile(), (QStringList{"1", "2"}));
    }

    // --- a client picture written whole or not at all

    void profilePictureOnAFullMedium()
    {
        window = std::make_unique<Klient>(nullptr);
        // The folder and profile picture of the active client, the anonymous one from init.
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString profile = ClientFiles::profilePicturePath(folder);
        const QByteArray before = checksum(profile);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QString picture = KelvTest::homePath() + QStringLiteral("/neu.png");
        QVERIFY(KelvTest::noisyPhoto(QSize(200, 200)).save(picture));
        // The file dialog is set to return this picture when the window asks for one.
        FileDialog::setNextFileName(picture);
        MessageBox::clearShown();
        {
            // The size limit holds only inside this block, around importing the picture.
            KelvTest::FileSizeLimit limit(1000);
            QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pictureFromDiscActionTriggered"));
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("The profile picture could not be saved")));
        // Neither the old picture nor the folder's list of files changed, so nothing was left half
        // written.
        QCOMPARE(checksum(profile), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A profile picture that could not be removed stays in sight, and a box says why and what
    // helps, in the window's language: also where the client's folder cannot even be looked into.
    void profilePictureNotRemovedSaysWhy_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("help");
        // Both obstacles expect the same failure line and the same help in each language.
        for (const bool unreachable : {false, true}) {
            const char* const obstacle = unreachable ? "a client folder that cannot be reached" : "a read-only client folder";
            QTest::addRow("%s, English", obstacle)
                << unreachable << false << "The profile picture could not be removed; the client keeps it:"
                << "Please give yourself access to the client's folder (in its properties in the file manager).";
            QTest::addRow("%s, German", obstacle)
                << unreachable << true << "Das Profilbild konnte nicht entfernt werden; der Klient behält es:"
                << "Bitte geben Sie sich Zugriff auf den Ordner des Klienten (in seinen Eigenschaften im "
                   "Dateimanager).";
        }
    }

    void profilePictureNotRemovedSaysWhy()
    {
        QFETCH(bool, unreachable);
        QFETCH(bool, german);
        QFETCH(QString, failed);
        QFETCH(QString, help);
        const KelvTest::ProgramLanguage language(german);
        QVERIFY(language.holds());
        window = std::make_unique<Klient>(nullptr);
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString profile = ClientFiles::profilePicturePath(folder);
        QVERIFY(QFile::exists(profile));
        const QByteArray before = checksum(profile);
        auto* shown = window->findChild<QLabel*>(QStringLiteral("label_fotoClient"));
        // The picture shown before, compared with the label after the failed removal.
        const QImage picture = shown->pixmap(Qt::ReturnByValue).toImage();
        MessageBox::clearShown();
        if (unreachable) {
            // The folder's mode is saved and restored by the guard; empty permissions take all
            // access away.
            const QFile::Permissions access = QFile::permissions(folder);
            const auto giveBack = qScopeGuard([&] { QFile::setPermissions(folder, access); });
            QVERIFY(QFile::setPermissions(folder, QFile::Permissions()));
            // Root passes modes; here it is held to them as its users are.
            const KelvTest::WithoutAccessOverride asOwnerOnly;
            // If the picture can still be opened, this process passes file modes and the row is
            // skipped.
            if (QFile(profile).open(QIODevice::ReadOnly))
                QSKIP("A folder of mode 0000 can be looked into here: this process passes file modes.");
            // Ok answers the question whether to remove, so the removal is tried.
            MessageBox::setNextAnswer(QMessageBox::Ok);
            window->findChild<QPushButton*>(QStringLiteral("pushButton_removeClientPicture"))->click();
        } else {
            const KelvTest::ReadOnlyPaths readOnly({folder});
            if (!readOnly.holds())
                QSKIP(qPrintable(readOnly.reason()));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            window->findChild<QPushButton*>(QStringLiteral("pushButton_removeClientPicture"))->click();
        }
        QCOMPARE(checksum(profile), before);
        // The question, then why the picture stays and what helps.
        QCOMPARE(MessageBox::shown().size(), 2);
        const QString text = MessageBox::shown().last().text;
        // The box starts with the failure line, the picture's native path and a blank line,
        // contains the system text for EACCES, and ends with a blank line and the help.
        QVERIFY2(text.startsWith(failed + QLatin1Char('\n') + QDir::toNativeSeparators(profile) + QStringLiteral("\n\n")),
                 qPrintable(text));
        // Root meets the read-only folder's immutable attribute, whose cause is told in the same words
        // and more.
        QVERIFY2(text.contains(SystemErrorText::forCode(EACCES)), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\n\n") + help), qPrintable(text));
        // The label still shows the same picture.
        QCOMPARE(shown->pixmap(Qt::ReturnByValue).toImage(), picture);
    }

    // --- personal data stays with its owner

    void clientFoldersAndFilesAreTheOwnersAlone()
    {
        window = std::make_unique<Klient>(nullptr);
        const QString folder = ClientFolder::path(ClientDatabase::anonymous());
        // The client's folder must give the owner read, write and enter, and nothing to group or
        // others, that is mode 0700.
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(folder) & (ownerOnly | others), ownerOnly);
        // The Clients folder gives nothing to group or others.
        QCOMPARE(QFile::permissions(DataFolder::subFolder(QStringLiteral("Clients"))) & others, QFile::Permissions());
        const QString picture = ClientFiles::profilePicturePath(folder);
        QVERIFY(QFile::exists(picture));
        // The picture is neither executable for its owner nor open to group or others, as with
        // mode 0600.
        QCOMPARE(QFile::permissions(picture) & (others | QFile::ExeOwner), QFile::Permissions());
        // The database file gives nothing to group or others.
        QCOMPARE(QFile::permissions(ClientDatabase::path()) & others, QFile::Permissions());
    }
};

KELV_TEST_MAIN(TestClientDatabaseProblems)
#include "tst_clientdatabaseproblems.moc"
