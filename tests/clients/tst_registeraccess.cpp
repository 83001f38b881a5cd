// The client register is opened and read through the Settings folder as it was looked at: a
// Settings folder swapped for a link to another folder before the register opens, or while it is
// open, takes no client and no journal, and a read writes nothing anywhere. Where nothing can be
// written, the register says why on the buttons that would write.
#include "testenvironment.h"
#include "cputimer.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "limiteddrive.h"
#include "otheruser.h"
#include "programlanguage.h"
#include "readonlypaths.h"
#include "registerfixtures.h"
#include "robustnesssupport.h"
#include "sanitizedbuild.h"

#include "app/checkedfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/systemerrortext.h"
#include "clients/clientdatabase.h"
#include "clients/klient.h"
#include "composer/senden.h"

#include <QDirIterator>
#include <QMap>
#include <QScopeGuard>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextDocumentFragment>

#include <cerrno>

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
// What keeps the user from the register.
enum class Closed { OwnSettings, OtherUsersFolderAbove, File };
// What keeps the cache from holding a copy of the register.
enum class Cache { Full, ReadOnly, TooSmall };

// What `reader` tells of the register: the text of its box, and its informative text.
QString toldBy(Reader reader)
{
    if (reader == Reader::Composer) {
        Senden composer;
        QString said;
        const QStringList clients = composer.clients4Menu(&said);
        return clients.isEmpty() ? said : QStringLiteral("listed: ") + clients.join(QLatin1Char(' '));
    }
    Klient window(nullptr);
    QString told;
    for (const MessageBox::Shown& box : MessageBox::shown())
        told += box.text + QLatin1Char('\n') + box.informative + QLatin1Char('\n');
    return told;
}

// Adds to the test's table a row of `obstacle` for each reader, in either language.
template <typename Obstacle>
void addReaderRows(const char* name, Obstacle obstacle)
{
    for (const Reader reader : {Reader::RegisterWindow, Reader::Composer}) {
        for (const bool german : {false, true})
            QTest::addRow("%s, %s, %s", name, reader == Reader::Composer ? "composer" : "register window",
                          german ? "German" : "English")
                << obstacle << reader << german;
    }
}

} // namespace

Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Closed)
Q_DECLARE_METATYPE(Cache)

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

    // Reading the clients leaves the locks of this program's connections as they are: while one of
    // them holds a read transaction on the register, another program's write is refused before the
    // read and after it, whether the register is read in place or through a copy (which a journal
    // beside it asks for).
    void readingKeepsTheLocksOfThisProgram_data()
    {
        QTest::addColumn<bool>("journalBeside");
        QTest::newRow("read in place") << false;
        QTest::newRow("read through a copy") << true;
    }
    void readingKeepsTheLocksOfThisProgram()
    {
        QFETCH(bool, journalBeside);
        const QString file = ClientDatabase::path();
        QVERIFY(KelvTest::writeRegister(file, 20));
        if (journalBeside) {
            // As a program that keeps its journal leaves it: no write under way nor left halfway.
            QVERIFY(KelvTest::execSql(file, {QStringLiteral("PRAGMA journal_mode = PERSIST"),
                                             QStringLiteral("UPDATE Klienten SET Wohnort = 'Köln'")}));
            QVERIFY(QFileInfo(file + QStringLiteral("-journal")).size() > 0);
        }
        {
            const KelvTest::ReadTransaction reading(file);
            QVERIFY(reading.holds());
            QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Refused);

            const ClientDatabase::Clients clients = ClientDatabase::readClients();
            QCOMPARE(clients.problem, ClientDatabase::Problem::None);
            QCOMPARE(clients.list.size(), 20);
            QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Refused);
        }
        QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Written);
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

    // A register whose client table has other columns lists its clients in the composer by the
    // order of its columns; the register window, which would write into it, names the other layout.
    // Neither changes the file.
    void aTableOfOtherColumnsIsListedByTheComposer_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("8 of the 10 columns") << "CREATE TABLE Klienten (Nummer, Anrede, Vorname, Nachname, "
                                                "Geburtsdatum, Strasse, Postleitzahl, Wohnort)";
        QTest::newRow("PLZ in place of Postleitzahl")
            << "CREATE TABLE Klienten (Nummer, Anrede, Vorname, Nachname, Geburtsdatum, Strasse, PLZ, Wohnort, "
               "\"Bemerkung 1\", \"Bemerkung 2\")";
    }
    void aTableOfOtherColumnsIsListedByTheComposer()
    {
        QFETCH(QString, table);
        QVERIFY(QDir().mkpath(settings()));
        const QString file = ClientDatabase::path();
        QVERIFY(KelvTest::execSql(
            file, {table,
                   QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Wohnort) VALUES (1, 'Lea', "
                                  "'Winter', 'Bonn'), (2, 'Eva', 'Berger', 'Köln')")}));
        const QByteArray before = bytesOf(file);
        {
            Senden composer;
            QString said;
            QCOMPARE(composer.clients4Menu(&said), (QStringList{"Winter, Lea", "Berger, Eva"}));
            QCOMPARE(said, QString());
            QCOMPARE(clientsList.value(1).wohnort, QStringLiteral("Köln"));
        }
        {
            Klient window(nullptr);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("another layout")),
                     qPrintable(MessageBox::shown().first().text));
        }
        QVERIFY(bytesOf(file) == before);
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

    // The register window, the first to write, takes back a write another program left halfway,
    // with every client, only where a copy shows that this leaves a sound register. A journal whose
    // record of the file's size before the write says no page (which no checksum guards), or a log
    // whose header is damaged, would leave none: both files stay as they are, and the window says
    // that the register is damaged.
    void aWriteLeftHalfwayIsTakenBackOnlyWhereItLeavesASoundRegister_data()
    {
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a journal") << false << false;
        QTest::newRow("a journal that claims no page before the write") << false << true;
        QTest::newRow("a log") << true << false;
        QTest::newRow("a log whose header is damaged") << true << true;
    }
    void aWriteLeftHalfwayIsTakenBackOnlyWhereItLeavesASoundRegister()
    {
        QFETCH(bool, log);
        QFETCH(bool, damaged);
        const QString file = ClientDatabase::path();
        QVERIFY(QDir().mkpath(settings()));
        // The first names committed; the half-done change fills note 2 of every client.
        QStringList committed;
        if (log) {
            committed = KelvTest::leaveInWalMode(file, KelvTest::WalState::AllInTheLog);
            QVERIFY(!committed.isEmpty());
            QFile header(file + QStringLiteral("-wal"));
            QVERIFY(!damaged || (header.open(QIODevice::ReadWrite) && header.write(QByteArray(4, '\0')) == 4));
        } else if (damaged) {
            QVERIFY(KelvTest::leaveWithDamagedJournal(file, 0));
        } else {
            QVERIFY(KelvTest::leaveHalfWritten(file));
            committed = QVector<QString>(400).toList();
        }
        const QMap<QString, QByteArray> before = contentsOf(settings());

        Klient window(nullptr);
        auto* table = window.findChild<QTableView*>(QStringLiteral("tableView"));
        if (damaged) {
            QCOMPARE(contentsOf(settings()), before);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("is damaged")),
                     qPrintable(MessageBox::shown().first().text));
            QVERIFY(!table->model());
            return;
        }
        // Clients of the same name are told that they share a folder; nothing is said of the register.
        for (const auto& box : MessageBox::shown())
            QVERIFY2(!box.text.contains(QStringLiteral("client database")), qPrintable(box.text));
        QAbstractItemModel* model = table->model();
        QVERIFY(model);
        while (model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        // The window adds the anonymous client after them.
        QCOMPARE(model->rowCount(), committed.size() + 1);
        for (int row = 0; row < committed.size(); ++row) {
            QCOMPARE(model->index(row, 2).data().toString(), committed.at(row));
            QCOMPARE(model->index(row, 9).data().toString(), QString());
        }
        QCOMPARE(QFileInfo(file + QStringLiteral("-journal")).size(), 0);
    }

    // A register the user may not reach or read: both readers say that it cannot be read, why, and
    // what helps, in the window's language. Root passes modes; the test takes that power from itself.
    void aRegisterThatCannotBeReachedSaysWhy_data()
    {
        QTest::addColumn<Closed>("closed");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<bool>("german");
        addReaderRows("Settings closed to its owner", Closed::OwnSettings);
        addReaderRows("another user's folder above, closed to others", Closed::OtherUsersFolderAbove);
        addReaderRows("the file closed", Closed::File);
    }
    void aRegisterThatCannotBeReachedSaysWhy()
    {
        QFETCH(Closed, closed);
        QFETCH(Reader, reader);
        QFETCH(bool, german);
        if (closed == Closed::OtherUsersFolderAbove && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString file = ClientDatabase::path();
        QVERIFY(KelvTest::writeRegister(file, 3));
        QString entry = closed == Closed::File ? file : settings();
        if (closed == Closed::OtherUsersFolderAbove) {
            entry = DataFolder::path();
            QVERIFY(KelvTest::giveToOtherUser(entry));
        }
        const int access = KelvTest::accessOf(entry);
        const auto giveBack = qScopeGuard([&entry, access] { KelvTest::setAccess(entry, access); });
        QVERIFY(KelvTest::setAccess(entry, closed == Closed::OtherUsersFolderAbove ? 0700 : 0));
        const KelvTest::ProgramLanguage language(german);
        QVERIFY(language.holds());

        QString told;
        {
            const KelvTest::WithoutAccessOverride asOwnerOnly;
            if (QFile(file).open(QIODevice::ReadOnly))
                QSKIP("This process may read files closed to it.");
            told = toldBy(reader);
        }
        const QStringList expected =
            german ? QStringList{QStringLiteral("kann nicht gelesen werden"),
                                 QStringLiteral("Grund: ") + SystemErrorText::forCode(EACCES)}
                   : QStringList{QStringLiteral("cannot be read"),
                                 QStringLiteral("Reason: ") + SystemErrorText::forCode(EACCES)};
        for (const QString& part : expected)
            QVERIFY2(told.contains(part), qPrintable(told));
        // What helps: access given by the user, or asked of the other user; the folder named.
        const QString helps = closed == Closed::OtherUsersFolderAbove
                                  ? (german ? QStringLiteral("Bitten Sie") : QStringLiteral("Ask that user"))
                                  : (german ? QStringLiteral("Geben Sie sich") : QStringLiteral("Give yourself"));
        QVERIFY2(told.contains(helps), qPrintable(told));
        if (closed != Closed::File)
            QVERIFY2(told.contains(QLatin1Char('\n') + QDir::toNativeSeparators(entry) + QLatin1Char('\n')),
                     qPrintable(told));
    }

    // A register read through a copy (here, as a program left it halfway) where the cache cannot
    // hold the copy: both readers say why, name the cache folder and say what helps, in the window's
    // language, and leave the register as it is.
    void aCacheThatCannotHoldTheCopySaysWhy_data()
    {
        QTest::addColumn<Cache>("cache");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<bool>("german");
        addReaderRows("cache full", Cache::Full);
        addReaderRows("cache read-only", Cache::ReadOnly);
        addReaderRows("cache too small", Cache::TooSmall);
    }
    void aCacheThatCannotHoldTheCopySaysWhy()
    {
        QFETCH(Cache, cache);
        QFETCH(Reader, reader);
        QFETCH(bool, german);
        QVERIFY(QDir().mkpath(settings()));
        QVERIFY(KelvTest::leaveHalfWritten(ClientDatabase::path()));
        QVERIFY(QDir().mkpath(DataFolder::cacheFolder()));
        const QMap<QString, QByteArray> before = contentsOf(settings());
        const KelvTest::ProgramLanguage language(german);
        QVERIFY(language.holds());

        QString told;
        switch (cache) {
        case Cache::Full: {
            const KelvTest::LimitedDrive full(KelvTest::LimitedDrive::Limit::Full);
            told = toldBy(reader);
            QVERIFY(full.refused() > 0);
            break;
        }
        case Cache::ReadOnly: {
            const KelvTest::ReadOnlyPaths readOnly({DataFolder::cacheFolder()});
            if (!readOnly.holds())
                QSKIP(qPrintable(readOnly.reason()));
            told = toldBy(reader);
            break;
        }
        case Cache::TooSmall: {
            // Smaller than the register.
            const KelvTest::FileSizeLimit limit(16 * 1024);
            told = toldBy(reader);
            break;
        }
        }
        QCOMPARE(contentsOf(settings()), before);
        const QString room = german ? QStringLiteral("Schaffen Sie Platz auf dem Laufwerk des Cache-Ordners")
                                    : QStringLiteral("Make room on the drive of the cache folder");
        const QString writable = german ? QStringLiteral("Heben Sie den Schreibschutz des Cache-Ordners")
                                        : QStringLiteral("Make the cache folder writable");
        const QString folder = QDir::toNativeSeparators(DataFolder::cacheFolder());
        QStringList expected{german ? QStringLiteral("kann nicht gelesen werden") : QStringLiteral("cannot be read"),
                             QLatin1Char('\n') + folder + QLatin1Char('\n'), cache == Cache::ReadOnly ? writable : room};
        if (cache != Cache::ReadOnly)
            expected << (german ? QStringLiteral("Grund: ") : QStringLiteral("Reason: "))
                            + SystemErrorText::forCode(cache == Cache::Full ? ENOSPC : EFBIG);
        for (const QString& part : expected)
            QVERIFY2(told.contains(part), qPrintable(told));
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
