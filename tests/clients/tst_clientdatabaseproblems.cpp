#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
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
#include <QTextDocumentFragment>

#include <memory>

// The client database as real folders hold it: many rows, damaged or foreign files, a
// file that cannot be written. The register names each problem, never writes into a
// file it cannot read, and shows only what the file holds.
namespace {

const char* const createTable = "CREATE TABLE \"Klienten\" (\"Nummer\" INTEGER, \"Anrede\" TEXT, \"Vorname\" TEXT, "
                                "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, "
                                "\"Postleitzahl\" TEXT, \"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, "
                                "\"Bemerkung 2\" TEXT)";

QString insert(int nummer, const QString& vorname, const QString& nachname, const QString& strasse = QString())
{
    return QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Strasse) VALUES (%1, '%2', '%3', '%4')")
        .arg(nummer)
        .arg(vorname, nachname, strasse);
}

QByteArray checksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("unreadable");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList numbersInFile()
{
    QStringList numbers;
    const QList<QVariantList> rows =
        KelvTest::queryRows(ClientDatabase::path(), QStringLiteral("SELECT Nummer FROM Klienten"));
    for (const QVariantList& row : rows)
        numbers << row.value(0).toString();
    return numbers;
}

// A second program holding a lock on the client database while it lives. holds() is false,
// with the reason in error(), where it could not start or did not take the lock.
class LockingProgram
{
public:
    explicit LockingProgram(const char* begin)
    {
        shell.start(QStringLiteral("sqlite3"), {ClientDatabase::path()});
        if (!KelvTest::guardedWait([this](int ms) { return shell.waitForStarted(ms); })) {
            m_error = QStringLiteral("sqlite3 did not start: ") + shell.errorString();
            return;
        }
        shell.write(QByteArray(begin) + ";\nSELECT 'locked';\n");
        // A write inside the transaction takes the lock for certain.
        shell.write("UPDATE Klienten SET Nummer = Nummer WHERE 0;\nSELECT 'ready';\n");
        QByteArray output;
        while (!(output += shell.readAllStandardOutput()).contains("ready")) {
            if (!KelvTest::guardedWait([this](int ms) { return shell.waitForReadyRead(ms); })) {
                m_error = QStringLiteral("sqlite3 did not take the lock: ")
                          + QString::fromLocal8Bit(shell.readAllStandardError()) + shell.errorString();
                return;
            }
        }
    }
    ~LockingProgram()
    {
        if (shell.state() == QProcess::NotRunning)
            return;
        shell.write("ROLLBACK;\n.quit\n");
        shell.closeWriteChannel();
        KelvTest::waitForFinished(shell);
    }

    bool holds() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QProcess shell;
    QString m_error;
};

} // namespace

class TestClientDatabaseProblems : public QObject
{
    Q_OBJECT

    std::unique_ptr<Klient> window;

    QTableView* table() const
    {
        return window->findChild<QTableView*>(QStringLiteral("tableView"));
    }

    QSqlTableModel* model() const
    {
        return qobject_cast<QSqlTableModel*>(table()->model());
    }

    void fill(const QStringList& statements)
    {
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
        QVERIFY(KelvTest::execSql(ClientDatabase::path(), QStringList{QLatin1String(createTable), QStringLiteral("BEGIN")}
                                                              + statements + QStringList{QStringLiteral("COMMIT")}));
    }

private slots:
    void init()
    {
        window.reset();
        KelvTest::clearHome();
        MessageBox::clearShown();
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
        for (int n = 1; n <= 300; ++n)
            rows << insert(n, QStringLiteral("Eva"), QStringLiteral("Schwarz%1").arg(n));
        rows[279] = insert(280, QStringLiteral("Scan"), QStringLiteral("Anonym"));
        fill(rows);

        // Opening twice finds the anonymous client far down the table and adds none.
        window = std::make_unique<Klient>(nullptr);
        window.reset();
        window = std::make_unique<Klient>(nullptr);
        QCOMPARE(numbersInFile().size(), 300);
        QCOMPARE(table()->selectionModel()->selectedRows().value(0).row(), 279);

        // A new client follows the last row of the file, not of the fetched rows.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QCOMPARE(numbersInFile().size(), 301);
        QCOMPARE(numbersInFile().last(), QStringLiteral("301"));
        QCOMPARE(KlientAktuellCamera.nummer, 301);
        QCOMPARE(table()->currentIndex().row(), 300);
        QCOMPARE(KelvTest::queryRows(ClientDatabase::path(),
                                     QStringLiteral("SELECT Nummer FROM Klienten GROUP BY Nummer HAVING count(*) > 1")),
                 QList<QVariantList>());

        // "Anonym scan" goes back to the row far down, too.
        clientsList = ClientDatabase::readAll();
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_NoClient_clicked"));
        QCOMPARE(table()->selectionModel()->selectedRows().value(0).row(), 279);
        QCOMPARE(KlientAktuellCamera.nummer, 280);
    }

    // --- files the register cannot work on

    void unusableDatabaseIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");

        QTest::newRow("garbage") << QByteArray(4096, 'x') << "damaged";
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
        if (content == "layout") {
            QVERIFY(KelvTest::execSql(file, {QStringLiteral("CREATE TABLE Kunden (Name TEXT, Telefon TEXT)"),
                                             QStringLiteral("INSERT INTO Kunden VALUES ('Eva', '0123')")}));
        } else if (content == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const QByteArray before = checksum(file);

        window = std::make_unique<Klient>(nullptr);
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
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        window.reset();

        if (content == "folder")
            QVERIFY(QDir(file).isEmpty());
        else
            QCOMPARE(checksum(file), before);
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
    }

    void databaseLockedByAnotherProgram()
    {
        fill({insert(1, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        const QByteArray before = checksum(ClientDatabase::path());
        {
            LockingProgram other("PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE");
            QVERIFY2(other.holds(), qPrintable(other.error()));
            window = std::make_unique<Klient>(nullptr);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("locked by another program")),
                     qPrintable(MessageBox::shown().first().text));
            QVERIFY(!model());
            window.reset();
        }
        QCOMPARE(checksum(ClientDatabase::path()), before);
    }

    // --- a file that cannot be written once the register is open

    void refusedWritesAreShownAndTheTableShowsTheFile_data()
    {
        QTest::addColumn<bool>("fullMedium");
        QTest::newRow("full medium") << true;
        QTest::newRow("locked by another program") << false;
    }

    void refusedWritesAreShownAndTheTableShowsTheFile()
    {
        QFETCH(bool, fullMedium);

        fill({insert(1, QStringLiteral("Scan"), QStringLiteral("Anonym")),
              insert(2, QStringLiteral("Lena"), QStringLiteral("Beispielhaft"), QStringLiteral("Birkenallee 7"))});
        window = std::make_unique<Klient>(nullptr);
        table()->selectRow(1);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        MessageBox::clearShown();
        const QByteArray before = checksum(ClientDatabase::path());

        std::unique_ptr<KelvTest::FileSizeLimit> limit;
        std::unique_ptr<LockingProgram> other;
        if (fullMedium)
            limit = std::make_unique<KelvTest::FileSizeLimit>(100);
        else
            other = std::make_unique<LockingProgram>("BEGIN IMMEDIATE");
        if (other)
            QVERIFY2(other->holds(), qPrintable(other->error()));

        // An edited field: refused, said so, and the table and the active client show the file.
        QVERIFY(!model()->setData(model()->index(1, 5), QStringLiteral("Neue Straße 1")));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("could not be written")));
        QCOMPARE(model()->index(1, 5).data().toString(), QStringLiteral("Birkenallee 7"));
        QCOMPARE(KlientAktuellCamera.strasse, QStringLiteral("Birkenallee 7"));
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));

        // Add client: refused, said so, and the active client stays the one chosen.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("not added")));
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        QCOMPARE(KlientAktuellCamera.nummer, 2);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_nameActualClient"))->text(),
                 QStringLiteral(" Beispielhaft, Lena"));

        // Delete client: refused and said so; the row and the active client stay.
        table()->selectRow(1);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_3")), Qt::LeftButton);
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("not deleted")));
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));

        limit.reset();
        other.reset();
        QCOMPARE(checksum(ClientDatabase::path()), before);
    }

    // --- a client picture written whole or not at all

    void profilePictureOnAFullMedium()
    {
        window = std::make_unique<Klient>(nullptr);
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString profile = ClientFiles::profilePicturePath(folder);
        const QByteArray before = checksum(profile);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QString picture = KelvTest::homePath() + QStringLiteral("/neu.png");
        QVERIFY(KelvTest::noisyPhoto(QSize(200, 200)).save(picture));
        FileDialog::setNextFileName(picture);
        MessageBox::clearShown();
        {
            KelvTest::FileSizeLimit limit(1000);
            QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pictureFromDiscActionTriggered"));
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("The profile picture could not be saved")));
        QCOMPARE(checksum(profile), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    }

    // --- personal data stays with its owner

    void clientFoldersAndFilesAreTheOwnersAlone()
    {
        window = std::make_unique<Klient>(nullptr);
        const QString folder = ClientFolder::path(ClientDatabase::anonymous());
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(folder) & (ownerOnly | others), ownerOnly);
        QCOMPARE(QFile::permissions(DataFolder::subFolder(QStringLiteral("Clients"))) & others, QFile::Permissions());
        const QString picture = ClientFiles::profilePicturePath(folder);
        QVERIFY(QFile::exists(picture));
        QCOMPARE(QFile::permissions(picture) & (others | QFile::ExeOwner), QFile::Permissions());
        QCOMPARE(QFile::permissions(ClientDatabase::path()) & others, QFile::Permissions());
    }
};

KELV_TEST_MAIN(TestClientDatabaseProblems)
#include "tst_clientdatabaseproblems.moc"
