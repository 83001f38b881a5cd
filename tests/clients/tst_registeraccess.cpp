// The client register is opened and read through the Settings folder as it was looked at: a
// Settings folder swapped for a link to another folder before the register opens, or while it is
// open, takes no client and no journal, and a read writes nothing anywhere. Where nothing can be
// written, the register says why on the buttons that would write.
#include "testenvironment.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "otheruser.h"

#include "app/checkedfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "clients/clientdatabase.h"
#include "clients/klient.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextDocumentFragment>

#include <sqlite3.h>

namespace {

QString settings()
{
    return DataFolder::subFolder(QStringLiteral("Settings"));
}

// Where a swap leaves the Settings folder the program looked at.
QString movedSettings()
{
    return settings() + QStringLiteral(".moved");
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray bytesOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// Moves the Settings folder aside and puts a link to `folder` in its place, as another user's
// swap would; false, with the check failed, where it did not come about.
bool swapSettingsFor(const QString& folder)
{
    const QFileInfo link(settings());
    if (!QDir().rename(settings(), movedSettings()) || !QFile::link(folder, settings()) || !link.isSymLink()
        || link.symLinkTarget() != folder || !QFileInfo(movedSettings()).isDir()) {
        QTest::qFail("Settings could not be swapped for a link", __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Leaves the register at `file` as a program leaves it that ended in the middle of a write: part
// of the change in the file, and beside it the journal that takes the change back. False, with
// the check failed, where that state did not come about.
bool leaveHalfWritten(const QString& file)
{
    const QString halfway = KelvTest::homePath() + QStringLiteral("/halfway");
    const QString source = halfway + QStringLiteral("/Clients_Database.db");
    QStringList statements{KelvTest::untypedClientTable(), QStringLiteral("BEGIN")};
    for (int n = 1; n <= 400; ++n)
        statements << QStringLiteral("INSERT INTO Klienten (Nummer, Nachname, \"Bemerkung 1\") VALUES (%1, 'Winter', "
                                     "'%2')")
                          .arg(n)
                          .arg(QString(300, QLatin1Char('x')));
    statements << QStringLiteral("COMMIT");
    if (!QDir(halfway).removeRecursively() || !QDir().mkpath(halfway) || !KelvTest::execSql(source, statements)) {
        QTest::qFail("The register could not be made", __FILE__, __LINE__);
        return false;
    }
    const QByteArray whole = bytesOf(source);
    sqlite3* connection = nullptr;
    bool copied = false;
    // A cache smaller than the change makes SQLite write part of it into the file before the end.
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(connection,
                        "PRAGMA cache_size = 10; BEGIN; UPDATE Klienten SET \"Bemerkung 2\" = \"Bemerkung 1\"",
                        nullptr, nullptr, nullptr)
               == SQLITE_OK)
        copied = bytesOf(source) != whole && QFile::copy(source, file)
                 && QFile::copy(source + QStringLiteral("-journal"), file + QStringLiteral("-journal"));
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    if (!copied || QFileInfo(file + QStringLiteral("-journal")).size() < 512) {
        QTest::qFail("No register was left half written", __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace

class TestRegisterAccess : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSqlDatabase::database(ClientDatabase::connectionName(), false).close();
        KelvTest::clearHome();
        MessageBox::clearShown();
        KlientAktuellCamera = ClientDatabase::anonymous();
    }

    // Settings swapped for a link to another user's folder between the look at the folder
    // (installing the register) and the open: the register is opened only to be read, and a
    // client added then lands nowhere, neither in that user's register nor beside it.
    void aSwapBeforeTheOpenLeadsNoClientElsewhere()
    {
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QCOMPARE(ClientDatabase::ensureInstalled(), ClientDatabase::Installation::Installed);
        const QByteArray ours = bytesOf(ClientDatabase::path());
        const QString theirs = KelvTest::homePath() + QStringLiteral("/theirs");
        QVERIFY(KelvTest::giveToOtherUser(theirs));
        const QString theirRegister = theirs + QStringLiteral("/Clients_Database.db");
        QVERIFY(KelvTest::execSql(theirRegister, {KelvTest::untypedClientTable(),
                                                  QStringLiteral("INSERT INTO Klienten (Nummer, Nachname) VALUES "
                                                                 "(1, 'Fremd')")}));
        const QByteArray theirsBefore = bytesOf(theirRegister);
        const QStringList theirEntries = entriesOf(theirs);
        QVERIFY(swapSettingsFor(theirs));
        const QString refusal = KelvTest::refusalAt(settings(), settings());
        QVERIFY(!refusal.isEmpty());

        ClientDatabase::Opened opened = ClientDatabase::openChecked();
        QCOMPARE(opened.problem, ClientDatabase::Problem::None);
        QSqlQuery add(opened.db);
        QVERIFY(!add.exec(QStringLiteral("INSERT INTO Klienten (Nummer, Nachname) VALUES (2, 'Winter')")));
        opened.db.close();

        QCOMPARE(opened.readOnlyReason, refusal);
        QCOMPARE(bytesOf(theirRegister), theirsBefore);
        QCOMPARE(entriesOf(theirs), theirEntries);
        QCOMPARE(bytesOf(movedSettings() + QStringLiteral("/Clients_Database.db")), ours);
    }

    // Settings swapped for a link while the register is open: the client added and the journal
    // of its write go into the folder that was opened, nothing into the one the path leads to now.
    void aSwapWhileOpenLeadsNoClientElsewhere()
    {
        QCOMPARE(ClientDatabase::ensureInstalled(), ClientDatabase::Installation::Installed);
        ClientDatabase::Opened opened = ClientDatabase::openChecked();
        QCOMPARE(opened.problem, ClientDatabase::Problem::None);
        QVERIFY(opened.readOnlyReason.isEmpty());
        const QString elsewhere = KelvTest::homePath() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(swapSettingsFor(elsewhere));

        QSqlQuery add(opened.db);
        QVERIFY(add.exec(QStringLiteral("BEGIN")));
        QVERIFY2(add.exec(QStringLiteral("INSERT INTO %1 VALUES (99, '', 'Lea', 'Winter', '', '', '', '', '', '')")
                              .arg(opened.table)),
                 qPrintable(add.lastError().text()));
        QVERIFY(QFileInfo::exists(movedSettings() + QStringLiteral("/Clients_Database.db-journal")));
        QCOMPARE(entriesOf(elsewhere), QStringList());
        QVERIFY(add.exec(QStringLiteral("COMMIT")));
        opened.db.close();

        QCOMPARE(entriesOf(elsewhere), QStringList());
        QCOMPARE(KelvTest::queryRows(movedSettings() + QStringLiteral("/Clients_Database.db"),
                                     QStringLiteral("SELECT Vorname FROM %1 WHERE Nummer = 99").arg(opened.table)),
                 QList<QVariantList>{QVariantList{QStringLiteral("Lea")}});
    }

    // Reading the clients only reads: a register a program left half written keeps its journal
    // for the register window to take the change back, wherever Settings lies.
    void readingWritesNothing_data()
    {
        QTest::addColumn<bool>("anotherUser");
        QTest::newRow("Settings the user's") << false;
        QTest::newRow("Settings another user's") << true;
    }
    void readingWritesNothing()
    {
        QFETCH(bool, anotherUser);
        if (anotherUser && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(QDir().mkpath(settings()));
        const QString journal = ClientDatabase::path() + QStringLiteral("-journal");
        QVERIFY(leaveHalfWritten(ClientDatabase::path()));
        if (anotherUser)
            QVERIFY(KelvTest::giveToOtherUser(settings()));
        const QByteArray file = bytesOf(ClientDatabase::path());
        const QByteArray taken = bytesOf(journal);
        const QStringList entries = entriesOf(settings());

        ClientDatabase::readAll();

        QCOMPARE(entriesOf(settings()), entries);
        QVERIFY(bytesOf(ClientDatabase::path()) == file);
        QVERIFY(bytesOf(journal) == taken);
    }

    // With Settings another user's the register is shown and nothing is written: adding and
    // deleting a client are off, and say why.
    void addAndDeleteSayWhyNothingIsWritten()
    {
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(QDir().mkpath(settings()));
        QVERIFY(KelvTest::execSql(ClientDatabase::path(),
                                  {KelvTest::untypedClientTable(),
                                   QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (1, 'Scan', "
                                                  "'Anonym')"),
                                   QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (2, 'Lea', "
                                                  "'Winter')")}));
        QVERIFY(KelvTest::giveToOtherUser(settings()));
        const QString refusal = KelvTest::refusalAt(settings(), settings());
        QVERIFY(!refusal.isEmpty());
        const QByteArray before = bytesOf(ClientDatabase::path());

        Klient window(nullptr);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("nothing is written")));
        MessageBox::clearShown();
        auto* table = window.findChild<QTableView*>(QStringLiteral("tableView"));
        QCOMPARE(table->model()->rowCount(), 2);
        table->selectRow(1);
        for (const char* name : {"pushButton_2", "pushButton_3"}) {
            auto* button = window.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(!button->isEnabled(), name);
            QCOMPARE(QTextDocumentFragment::fromHtml(button->toolTip()).toPlainText().simplified(),
                     refusal.simplified());
            QTest::mouseClick(button, Qt::LeftButton);
        }

        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(bytesOf(ClientDatabase::path()), before);
    }
};

KELV_TEST_MAIN(TestRegisterAccess)
#include "tst_registeraccess.moc"
