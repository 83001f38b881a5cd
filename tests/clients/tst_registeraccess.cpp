// The client register is opened and read through the Settings folder as it was looked at: a
// Settings folder swapped for a link to another folder before the register opens, or while it is
// open, takes no client and no journal, and a read writes nothing anywhere. Where nothing can be
// written, the register says why on the buttons that would write.
#include "testenvironment.h"
#include "cputimer.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "otheruser.h"
#include "registerfixtures.h"
#include "sanitizedbuild.h"

#include "app/checkedfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "clients/clientdatabase.h"
#include "clients/klient.h"
#include "composer/senden.h"

#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextDocumentFragment>

#include <sys/resource.h>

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

// Every file of `folder` with what it holds.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString& entry : entriesOf(folder))
        contents.insert(entry, bytesOf(folder + QLatin1Char('/') + entry));
    return contents;
}

// How another user's register is left.
enum class Left { HalfWritten, WalCopiedBack, WalInTheLog, WalInTheLogNoIndex };
enum class Reader { RegisterWindow, ReadOnlyRegisterWindow, Composer };

} // namespace

Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(Reader)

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
        clientsList.clear();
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
    // for the register window to take the change back, wherever Settings lies, and the clients
    // read are those committed.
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
        QVERIFY(KelvTest::leaveHalfWritten(ClientDatabase::path()));
        if (anotherUser)
            QVERIFY(KelvTest::giveToOtherUser(settings()));
        const QByteArray file = bytesOf(ClientDatabase::path());
        const QByteArray taken = bytesOf(journal);
        const QStringList entries = entriesOf(settings());

        const ClientDatabase::Clients clients = ClientDatabase::readClients();

        QCOMPARE(entriesOf(settings()), entries);
        QVERIFY(bytesOf(ClientDatabase::path()) == file);
        QVERIFY(bytesOf(journal) == taken);
        // What was committed, without the half-done change.
        QCOMPARE(clients.problem, ClientDatabase::Problem::None);
        QVERIFY(clients.found);
        QCOMPARE(clients.list.size(), 400);
        for (const KlientStruct& klient : clients.list)
            QVERIFY2(klient.bemerkung_2.isEmpty() && klient.bemerkung_1.size() == 300, qPrintable(klient.bemerkung_2));
    }

    // Another user's register is read as SQLite reads what is committed, and nothing is made or
    // changed in that user's folder: neither by a write a program left halfway, which only that
    // user's program may take back, nor by a register in WAL mode, whose log and index SQLite
    // would otherwise make there, nor by a log with transactions not yet copied into the file.
    void anotherUsersRegisterIsReadAsCommittedAndLeftAsItIs_data()
    {
        QTest::addColumn<Left>("left");
        QTest::addColumn<Reader>("reader");
        const struct
        {
            const char* name;
            Left left;
        } states[] = {{"a write left halfway", Left::HalfWritten},
                      {"WAL mode, all in the file", Left::WalCopiedBack},
                      {"WAL mode, the last transactions in the log", Left::WalInTheLog},
                      {"WAL mode, the log without its index", Left::WalInTheLogNoIndex}};
        for (const auto& state : states) {
            QTest::addRow("%s, register window", state.name) << state.left << Reader::RegisterWindow;
            QTest::addRow("%s, composer", state.name) << state.left << Reader::Composer;
        }
    }

    void anotherUsersRegisterIsReadAsCommittedAndLeftAsItIs()
    {
        QFETCH(Left, left);
        QFETCH(Reader, reader);
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(QDir().mkpath(settings()));
        // The clients as the composer names them: surname, first name.
        QStringList committed;
        switch (left) {
        case Left::HalfWritten:
            QVERIFY(KelvTest::leaveHalfWritten(ClientDatabase::path()));
            for (int n = 0; n < 400; ++n)
                committed << QStringLiteral("Winter, ");
            break;
        case Left::WalCopiedBack:
        case Left::WalInTheLog:
        case Left::WalInTheLogNoIndex: {
            const QStringList names =
                KelvTest::leaveInWalMode(ClientDatabase::path(), left == Left::WalCopiedBack ? KelvTest::WalState::CopiedBack
                                                                 : left == Left::WalInTheLog ? KelvTest::WalState::InTheLog
                                                                                             : KelvTest::WalState::InTheLogNoIndex);
            QVERIFY(!names.isEmpty());
            for (const QString& name : names)
                committed << QStringLiteral("Winter, ") + name;
            break;
        }
        }
        QVERIFY(KelvTest::giveToOtherUser(settings()));
        const QMap<QString, QByteArray> before = contentsOf(settings());

        QStringList shown;
        // The half-done change fills note 2; what is committed has none.
        QStringList notes;
        if (reader == Reader::RegisterWindow) {
            Klient window(nullptr);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("nothing is written")),
                     qPrintable(MessageBox::shown().first().text));
            QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("tableView"))->model();
            QVERIFY(model);
            while (model->canFetchMore(QModelIndex()))
                model->fetchMore(QModelIndex());
            for (int row = 0; row < model->rowCount(); ++row) {
                shown << model->index(row, 3).data().toString() + QStringLiteral(", ")
                             + model->index(row, 2).data().toString();
                notes << model->index(row, 9).data().toString();
            }
        } else {
            Senden composer;
            shown = composer.clients4Menu();
            QVERIFY(MessageBox::shown().isEmpty());
            for (const KlientStruct& klient : qAsConst(clientsList))
                notes << klient.bemerkung_2;
        }

        QCOMPARE(contentsOf(settings()), before);
        QCOMPARE(shown, committed);
        QCOMPARE(notes, QVector<QString>(committed.size()).toList());
    }

    // A register larger than a copy in memory could take (2.25 GB, most of it a sparse end the
    // database does not use) is read: the user's own where it lies, another user's on a copy that
    // keeps the sparse end sparse.
    void aRegisterLargerThanMemoryTakesIsRead_data()
    {
        QTest::addColumn<bool>("anotherUser");
        QTest::newRow("Settings the user's") << false;
        QTest::newRow("Settings another user's") << true;
    }
    void aRegisterLargerThanMemoryTakesIsRead()
    {
        QFETCH(bool, anotherUser);
        if (anotherUser && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(KelvTest::writeRegister(ClientDatabase::path(), 3));
        QVERIFY(QFile::resize(ClientDatabase::path(), Q_INT64_C(0x90000000)));
        if (anotherUser)
            QVERIFY(KelvTest::giveToOtherUser(settings()));

        Senden composer;
        QString said;
        QCOMPARE(composer.clients4Menu(&said), (QStringList{"Winter1, Lea1", "Winter2, Lea2", "Winter3, Lea3"}));
        QCOMPARE(said, QString());
        QCOMPARE(QFileInfo(ClientDatabase::path()).size(), Q_INT64_C(0x90000000));
    }

    // A journal that claims the file held far more pages before the write than it and the journal
    // hold is damage: each reader says the register is damaged within about the time and memory
    // SQLite needs for the files themselves, and leaves the file and its journal as they are.
    void damagedJournalIsDamageWithinWhatTheFilesHold_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<quint32>("pages");
        QTest::newRow("register window") << Reader::RegisterWindow << quint32(0x40027);
        QTest::newRow("register window, the file read-only") << Reader::ReadOnlyRegisterWindow << quint32(0x40027);
        QTest::newRow("composer") << Reader::Composer << quint32(0x40027);
        QTest::newRow("composer, a claim of 2 GB") << Reader::Composer << quint32(0x7ffff);
    }
    void damagedJournalIsDamageWithinWhatTheFilesHold()
    {
        QFETCH(Reader, reader);
        QFETCH(quint32, pages);
        QVERIFY(QDir().mkpath(settings()));
        QVERIFY(KelvTest::leaveWithDamagedJournal(ClientDatabase::path(), pages));
        if (reader == Reader::ReadOnlyRegisterWindow)
            QVERIFY(QFile::setPermissions(ClientDatabase::path(), QFile::ReadOwner | QFile::ReadGroup));
        const QMap<QString, QByteArray> before = contentsOf(settings());

        rusage start{};
        getrusage(RUSAGE_SELF, &start);
        KelvTest::CpuTimer cpu;
        QString said;
        if (reader == Reader::Composer) {
            Senden composer;
            QVERIFY(composer.clients4Menu(&said).isEmpty());
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            Klient window(nullptr);
            QCOMPARE(MessageBox::shown().size(), 1);
            said = MessageBox::shown().first().text;
        }
        const qint64 elapsed = cpu.elapsed();
        rusage end{};
        getrusage(RUSAGE_SELF, &end);

        QVERIFY2(said.contains(QStringLiteral("is damaged")), qPrintable(said));
        QCOMPARE(contentsOf(settings()), before);
        // The copy went with the read.
        QDirIterator cache(DataFolder::cacheFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!cache.hasNext(), qPrintable(cache.hasNext() ? cache.next() : QString()));
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
        // ru_maxrss counts kilobytes.
        KELV_SKIP_MEMORY_CHECK_IF_SANITIZED();
        QVERIFY2(end.ru_maxrss - start.ru_maxrss < 100 * 1024, qPrintable(QString::number(end.ru_maxrss - start.ru_maxrss)));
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
