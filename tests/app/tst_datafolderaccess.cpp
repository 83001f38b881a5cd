// Who may reach what the program keeps: everything it makes in the data folder and its cache is
// its user's alone whatever the creation mask, files about clients never go into a folder there
// that belongs to another user, and a folder the user or the drive opened to all takes them.
#include "testenvironment.h"
#include "creationmask.h"
#include "foldercontent.h"
#include "logcapture.h"
#include "modelessdrive.h"
#include "otheruser.h"
#include "sanitizedbuild.h"

#include "analysis/analysisfile.h"
#include "analysis/ebenensystemfile.h"
#include "analysis/sessionlog.h"
#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/installer.h"
#include "app/scaledpicture.h"
#include "app/singleinstance.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/klient.h"
#include "broadcasts/broadcastfile.h"
#include "datafixtures.h"
#include "composer/sendetexttemplates.h"
#include "databases/spreadsheettransfer.h"
#include "documents/documentprint.h"
#include "documents/textedit.h"
#include "sync/transferqueue.h"

#include <QAction>
#include <QJsonObject>
#include <QProcess>
#include <QSqlTableModel>
#include <QTableView>
#include <QDirIterator>
#include <QLockFile>
#include <QSettings>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using KelvTest::lea;

const QDateTime stamp(QDate(2021, 3, 4), QTime(17, 5, 9));

// Every folder and file under `root`, itself included, whose access is not `folderMode` for a
// folder or `fileMode` for a file, as "path: mode" lines; `files` counts the files seen.
QStringList accessOtherThan(const QString& root, int folderMode, int fileMode, int* files)
{
    QStringList wrong;
    const auto check = [&wrong](const QString& path, int expected) {
        const int mode = KelvTest::accessOf(path);
        if (mode != expected)
            wrong << QStringLiteral("%1: %2").arg(path, QString::number(mode, 8));
    };
    check(root, folderMode);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) {
            check(path, folderMode);
        } else {
            check(path, fileMode);
            ++*files;
        }
    }
    return wrong;
}

// Runs what the program does at `step`; false when it failed.
bool run(const QString& step)
{
    if (step == QLatin1String("lock file")) {
        // The lock file goes with its lock, so it is looked at while the lock is held.
        QLockFile lock(SingleInstance::lockFilePath());
        return SingleInstance::acquire(lock) == SingleInstance::Outcome::Locked
               && KelvTest::accessOf(SingleInstance::lockFilePath()) == 0600;
    }
    if (step == QLatin1String("databases"))
        return Installer::installFolder(QStringLiteral(":/profiDatenbankenFiles"),
                                        DataFolder::subFolder(QStringLiteral("Databases")), "ok", "failed")
                   .outcome
               == Installer::Result::Installed;
    if (step == QLatin1String("templates"))
        return Installer::installFolder(QStringLiteral(":/Templates"),
                                        DataFolder::subFolder(QStringLiteral("Templates")), "ok", "failed")
                   .outcome
               == Installer::Result::Installed;
    if (step == QLatin1String("send text template file")) {
        // The one file installed on its own, into a Templates folder that lacks it.
        const QString templates = DataFolder::subFolder(QStringLiteral("Templates"));
        return DataFolder::makeFolder(templates)
               && Installer::installTemplateFile(QStringLiteral(":/Templates/Templates_Sendetexte.json"),
                                                 templates + QStringLiteral("/Templates_Sendetexte.json"))
                          .outcome
                      == Installer::Result::Installed;
    }
    if (step == QLatin1String("send text templates"))
        return SendeTextTemplates::store(QStringLiteral("Gruß"), QStringLiteral("Guten Tag"));
    if (step == QLatin1String("saved database"))
        return CheckedWrite::saveFile(DataFolder::subFolder(QStringLiteral("Databases")) + QStringLiteral("/Neu.pro"),
                                      QByteArray("SQLite format 3"));
    if (step == QLatin1String("level systems"))
        return EbenenSystemFile::installiereEingebaute().outcome == Installer::Result::Installed;
    if (step == QLatin1String("analysis"))
        return !AnalysisFile::save(QByteArray("{}"), DataFolder::subFolder(QStringLiteral("Tests")),
                                   ClientFolder::path(lea()), stamp, lea())
                    .isEmpty();
    if (step == QLatin1String("session log"))
        return SessionLog::append(DataFolder::subFolder(QStringLiteral("Sessions")), stamp.date(),
                                  QStringLiteral("block\n"));
    if (step == QLatin1String("settings")) {
        CheckedWrite::SettingsFile settings(DataFolder::settingsFile());
        settings.settings().setValue(QStringLiteral("Camera/aktuelleSprache"), QStringLiteral("deutsch"));
        return settings.commit();
    }
    // The picture cache.
    return !ScaledPicture::load(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"), QSize(24, 24),
                                Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull();
}


// The primary group of another user; fails the test where there is none.
gid_t groupOfAnotherUser()
{
    const struct passwd* user = ::getpwuid(KelvTest::otherUser);
    if (!user)
        QTest::qFail("The other user has no entry in the user database", __FILE__, __LINE__);
    return user ? user->pw_gid : gid_t(0);
}

// A group that holds no user: none has it as their primary group nor is named among its members.
gid_t groupOfNobody()
{
    for (gid_t id = 40000;; ++id) {
        bool used = ::getgrgid(id) != nullptr;
        ::setpwent();
        while (const struct passwd* user = used ? nullptr : ::getpwent())
            used = user->pw_gid == id;
        ::endpwent();
        if (!used)
            return id;
    }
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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}


// The writers of what the program keeps about clients, and the folder each writes into.
const QList<QPair<const char*, const char*>> clientDataWriters = {
    {"analysis", "Tests"},
    {"analysis", "Clients"},
    {"session log", "Sessions"},
    {"text file", "client"},
    {"picture", "client"},
    {"external copy", "client"},
    {"profile picture", "client"},
    {"document copy", "client"},
    {"printed report", "client"},
    {"photo", "client"},
    {"text window", "client"},
    {"sync download", "Tests"},
    {"sync download", "Clients"},
    {"settings file", "Settings"},
    {"client register", "Settings"},
    {"broadcast", "Destination_Target_Files"},
};

// The folder a writer's row names: a folder of the data folder, the client's own, or the data folder.
QString folderOf(const QString& name)
{
    if (name == QLatin1String("client"))
        return ClientFolder::path(lea());
    if (name == QLatin1String("data folder"))
        return DataFolder::path();
    return DataFolder::subFolder(name);
}

// What the user brings from outside the data folder: a picture file.
struct Outside
{
    QString folder = KelvTest::homePath() + QStringLiteral("/outside");
    QString picture = folder + QStringLiteral("/scan.png");
    QImage image = [] {
        QImage filled(8, 8, QImage::Format_RGB32);
        filled.fill(Qt::darkGreen);
        return filled;
    }();
    QByteArray bytes;

    bool make()
    {
        bytes.clear();
        if (!QDir().mkpath(folder) || !image.save(picture))
            return false;
        bytes = bytesOf(picture);
        return !bytes.isEmpty();
    }
};

// Runs the writer; whether it saved, its error in `error`. What it wrote is, where it tells,
// in `written`.
bool runWriter(const QString& writer, const QString& folder, Outside& outside, QString* error, QString* written)
{
    const QString clientFolder = ClientFolder::path(lea());
    if (writer == QLatin1String("analysis")) {
        const QString name = AnalysisFile::save(QByteArray("{}"), DataFolder::subFolder(QStringLiteral("Tests")),
                                                clientFolder, stamp, lea(), error);
        *written = clientFolder + QLatin1Char('/') + name;
        return !name.isEmpty() && error->isEmpty();
    }
    if (writer == QLatin1String("session log")) {
        *written = SessionLog::filePath(DataFolder::subFolder(QStringLiteral("Sessions")), stamp.date());
        return SessionLog::append(DataFolder::subFolder(QStringLiteral("Sessions")), stamp.date(),
                                  QStringLiteral("block\n"), error);
    }
    if (writer == QLatin1String("text file")) {
        *written = ClientFiles::createTextFile(clientFolder, stamp, error);
        return !written->isEmpty();
    }
    if (writer == QLatin1String("picture")) {
        *written = ClientFiles::picturePath(clientFolder, stamp);
        return ClientFiles::saveImage(clientFolder, outside.image, stamp, error);
    }
    if (writer == QLatin1String("profile picture")) {
        *written = ClientFiles::profilePicturePath(clientFolder);
        return ClientFiles::saveProfilePicture(clientFolder, outside.image, error);
    }
    if (writer == QLatin1String("external copy")) {
        const ClientFiles::CopyResult copy = ClientFiles::copyExternalFile(outside.picture, clientFolder, stamp);
        *error = copy.reason;
        *written = copy.target;
        return copy.ok;
    }
    if (writer == QLatin1String("photo")) {
        *written = clientFolder + QStringLiteral("/photo.png");
        const PhotoMove move = ClientFiles::movePhoto(outside.picture, *written);
        *error = move.cause.isEmpty() ? move.reason : move.cause;
        return move.outcome == PhotoMove::Outcome::Moved;
    }
    if (writer == QLatin1String("document copy") || writer == QLatin1String("printed report")) {
        QTextDocument document(QStringLiteral("Dear Lea"));
        bool ok = false;
        if (writer == QLatin1String("document copy")) {
            *written = clientFolder + QStringLiteral("/letter.html");
            ok = ClientFiles::copyDocument(outside.folder + QStringLiteral("/letter.html"), &document, clientFolder,
                                           true, error)
                 == ClientFiles::CopyOutcome::Written;
        } else {
            *written = clientFolder + QStringLiteral("/report.odt");
            ok = DocumentPrint::write(&document, *written, "odf", error);
        }
        if (document.toPlainText() != QLatin1String("Dear Lea"))
            QTest::qFail("The document changed", __FILE__, __LINE__);
        return ok;
    }
    if (writer == QLatin1String("text window")) {
        TextEdit editor(nullptr);
        editor.textArea()->insertPlainText(QStringLiteral("Dear Lea"));
        MessageBox::clearShown();
        *written = clientFolder + QStringLiteral("/letter.txt");
        FileDialog::setNextFileName(*written);
        for (QAction* action : editor.findChildren<QAction*>()) {
            if (action->text() == QLatin1String("&Save"))
                action->trigger();
        }
        if (!MessageBox::shown().isEmpty())
            *error = MessageBox::shown().first().text.section(QStringLiteral("\n\n"), 1);
        // The text is still in its window, to be saved elsewhere.
        if (editor.textArea()->toPlainText() != QLatin1String("Dear Lea"))
            QTest::qFail("The text left its window", __FILE__, __LINE__);
        return MessageBox::shown().isEmpty() && !editor.textArea()->document()->isModified();
    }
    if (writer == QLatin1String("sync download")) {
        QStringList problems;
        *written = folder + QStringLiteral("/analysis.json");
        const bool stored = TransferQueue::storeDownload(*written, "{}", QString(), QString(), problems);
        *error = problems.join(QLatin1Char('\n'));
        return stored;
    }
    if (writer == QLatin1String("settings file")) {
        CheckedWrite::SettingsFile settings(DataFolder::settingsFile());
        settings.settings().setValue(QStringLiteral("Camera/language"), QStringLiteral("de"));
        const bool committed = settings.commit(error);
        if (!committed) {
            if (settings.obstacle() != *error)
                QTest::qFail("The refusal is no obstacle for the user", __FILE__, __LINE__);
            // The change is still there to be saved once the folder is put right.
            if (settings.settings().value(QStringLiteral("Camera/language")).toString() != QLatin1String("de"))
                QTest::qFail("The change was lost", __FILE__, __LINE__);
        }
        *written = DataFolder::settingsFile();
        return committed;
    }
    if (writer == QLatin1String("client register")) {
        *written = ClientDatabase::path();
        return ClientDatabase::ensureInstalled(error) == ClientDatabase::Installation::Installed;
    }
    *written = BroadcastFile::pathForName(QStringLiteral("Abend"));
    return BroadcastFile::write(*written, QJsonObject{{QStringLiteral("name"), QStringLiteral("Abend")}}, error);
}

} // namespace

class TestDataFolderAccess : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        KelvTest::clearHome();
        QDir(DataFolder::cacheFolder()).removeRecursively();
    }

    void cleanup()
    {
        // The folders a row of the drive without modes wrote into stay on the disk until the
        // test ends, so that no folder of a later row is made where one the log was told of was
        // (with its number on the disk).
        static int kept = 0;
        if (QTest::currentTestFunction() == QLatin1String("everyWriterSavesWhereModesAreNotKept"))
            QVERIFY(QDir().rename(DataFolder::path(), QDir::tempPath() + QStringLiteral("/kept %1").arg(++kept)));
    }

    // The data folder, or the cache, and every folder and file a step makes in it: folders
    // 0700, files 0600, under a creation mask that takes nothing away and under the usual one.
    void whatTheProgramMakesIsTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("mask");
        // A mask that takes the owner's right to write and pass as well (0277) leaves the folders
        // the program makes closed to itself unless it gives them their access.
        for (const char* step : {"lock file", "databases", "templates", "send text template file",
                                 "send text templates", "level systems", "analysis", "session log", "settings",
                                 "picture cache"}) {
            QTest::addRow("%s, creation mask 000", step) << step << 0;
            QTest::addRow("%s, creation mask 022", step) << step << 022;
            QTest::addRow("%s, creation mask 277", step) << step << 0277;
        }
    }
    void whatTheProgramMakesIsTheOwnersAlone()
    {
        QFETCH(QString, step);
        QFETCH(int, mask);
        const bool cache = step == QLatin1String("picture cache");
        const QString root = cache ? DataFolder::cacheFolder() : DataFolder::path();
        QVERIFY(!QFileInfo::exists(root));

        {
            const KelvTest::CreationMask creationMask{mode_t(mask)};
            QVERIFY(run(step));
        }

        int files = 0;
        const QStringList wrong = accessOtherThan(root, 0700, 0600, &files);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // The lock file goes with its lock.
        QVERIFY(files > 0 || step == QLatin1String("lock file"));
    }

    // The folders the program makes on the way to the data folder and its cache (Documents,
    // .cache and .cache/kelv) are their owner's alone too, as the cache's rules ask: a folder
    // that exists keeps its access.
    void foldersOnTheWayAreTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<int>("mask");
        const QString home = KelvTest::homePath();
        for (const int mask : {0, 0277}) {
            QTest::addRow("data folder, creation mask %03o", mask)
                << "analysis" << QStringList{KelvTest::documentsPath(), DataFolder::path()} << mask;
            QTest::addRow("cache, creation mask %03o", mask)
                << "picture cache" << QStringList{home + QStringLiteral("/.cache"), DataFolder::cacheFolder()}
                << mask;
        }
    }
    void foldersOnTheWayAreTheOwnersAlone()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, made);
        QFETCH(int, mask);
        QVERIFY(QDir(made.first()).removeRecursively());
        QVERIFY(!QFileInfo::exists(made.first()));
        const QString home = KelvTest::homePath();
        const int homeAccess = KelvTest::accessOf(home);

        {
            const KelvTest::CreationMask creationMask{mode_t(mask)};
            QVERIFY(run(step));
        }

        for (const QString& folder : qAsConst(made))
            QCOMPARE(KelvTest::accessOf(folder), 0700);
        QCOMPARE(KelvTest::accessOf(home), homeAccess);
        QVERIFY(QDir().mkpath(KelvTest::documentsPath()));
    }

    // A folder the user made keeps the access the user gave it, opened to the user's group or
    // to every user included: many systems give every user a group of their own, and a drive
    // without Unix modes shows every folder open to all. Files about clients go into it, and
    // are their owner's alone there.
    void foldersTheUserMadeStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("mode");
        for (int mode : {0755, 0750, 0770, 0775, 0777, 01777}) {
            QTest::addRow("analysis, Tests %o", mode) << "analysis" << "Tests" << mode;
            QTest::addRow("analysis, Clients %o", mode) << "analysis" << "Clients" << mode;
            QTest::addRow("analysis, data folder %o", mode) << "analysis" << "" << mode;
            QTest::addRow("session log, Sessions %o", mode) << "session log" << "Sessions" << mode;
            QTest::addRow("databases, data folder %o", mode) << "databases" << "" << mode;
        }
        QTest::newRow("send text templates, Templates 777") << "send text templates" << "Templates" << 0777;
        QTest::newRow("saved database, Databases 777") << "saved database" << "Databases" << 0777;
    }
    void foldersTheUserMadeStayAsTheyAre()
    {
        QFETCH(QString, step);
        QFETCH(QString, folder);
        QFETCH(int, mode);
        const QString path = folder.isEmpty() ? DataFolder::path() : DataFolder::subFolder(folder);
        QVERIFY(QDir().mkpath(path));
        QVERIFY(KelvTest::setAccess(path, mode));
        QCOMPARE(KelvTest::accessOf(path), mode);
        const KelvTest::CreationMask creationMask(0);

        QVERIFY(run(step));

        QCOMPARE(KelvTest::accessOf(path), mode);
        QVERIFY(!entriesOf(path).isEmpty());
        // What was written about clients is its owner's alone, whatever the folder allows.
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (step != QLatin1String("databases"))
                QVERIFY2(KelvTest::accessOf(file) == 0600, qPrintable(file));
        }
    }

    // Every writer of what the program keeps about clients saves into a folder the user, or the
    // drive, opened to every user, and what it saves is its owner's alone there.
    void everyWriterSavesIntoFoldersOpenToAll_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("folder");
        for (const auto& writer : clientDataWriters)
            QTest::addRow("%s, %s open to all", writer.first, writer.second) << writer.first << writer.second;
    }
    void everyWriterSavesIntoFoldersOpenToAll()
    {
        QFETCH(QString, writer);
        QFETCH(QString, folder);
        const QString path = folderOf(folder);
        QVERIFY(QDir().mkpath(path));
        QVERIFY(KelvTest::setAccess(path, 0777));
        QCOMPARE(KelvTest::accessOf(path), 0777);
        Outside outside;
        QVERIFY(outside.make());

        QString error;
        QString written;
        QVERIFY2(runWriter(writer, path, outside, &error, &written), qPrintable(error));

        QVERIFY2(QFileInfo::exists(written), qPrintable(written));
        QCOMPARE(KelvTest::accessOf(written), 0600);
        QCOMPARE(KelvTest::accessOf(path), 0777);
    }

    // A folder of another user's on the way to where a file about clients goes, the data folder
    // included, takes nothing: the save fails with a sentence that names the folder, says that
    // another user owns it and what to do; nothing lands in the folder (not even a temporary
    // file) and what the user gave the writer is still there. Another user could otherwise read
    // or change what the program put there.
    void everyWriterRefusesFoldersOfAnotherUser_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("folder");
        for (const auto& writer : clientDataWriters)
            QTest::addRow("%s, %s another user's", writer.first, writer.second) << writer.first << writer.second;
        QTest::newRow("analysis, data folder another user's") << "analysis" << "data folder";
        QTest::newRow("settings file, data folder another user's") << "settings file" << "data folder";
        QTest::newRow("text file, data folder another user's") << "text file" << "data folder";
    }
    void everyWriterRefusesFoldersOfAnotherUser()
    {
        QFETCH(QString, writer);
        QFETCH(QString, folder);
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString path = folderOf(folder);
        QVERIFY(KelvTest::giveToOtherUser(path));
        const QString refusal = KelvTest::refusalAt(path, path);
        QVERIFY(!refusal.isEmpty());
        QVERIFY(refusal.contains(QStringLiteral("belongs to another user")));
        const QStringList before = entriesOf(path);
        Outside outside;
        QVERIFY(outside.make());

        QString error;
        QString written;
        // The Tests copy of an analysis is kept where only the client's folder refuses it.
        const bool clientCopyOnly = writer == QLatin1String("analysis") && folder == QLatin1String("Clients");
        QCOMPARE(runWriter(writer, path, outside, &error, &written), false);

        QCOMPARE(error, refusal);
        // The sentence speaks of what was written there, which is not always about clients.
        QVERIFY2(!error.contains(QLatin1String("your clients")), qPrintable(error));
        QCOMPARE(entriesOf(path), before);
        QCOMPARE(QFileInfo(path).ownerId(), uint(KelvTest::otherUser));
        QCOMPARE(bytesOf(outside.picture), outside.bytes);
        if (clientCopyOnly)
            QCOMPARE(entriesOf(DataFolder::subFolder(QStringLiteral("Tests"))).size(), 1);
    }

    // The refusals say in both languages what the other user could do and what the user can do:
    // redirect ("umleiten") through a link, and move or rename the data folder.
    void refusalsSayWhatToDoInBothLanguages()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
        const QString link = CheckedFolder::refusalForLink(QStringLiteral("/Verknüpfung"));
        QVERIFY2(link.contains(QLatin1String("could redirect what is written there into a folder of their own")),
                 qPrintable(link));
        QString dataFolder;
        if (KelvTest::mayGiveToOtherUser()) {
            QVERIFY(KelvTest::giveToOtherUser(DataFolder::path()));
            QVERIFY(!DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Tests")), &dataFolder));
        }
        QVERIFY(QCoreApplication::installTranslator(&german));
        const QString germanLink = CheckedFolder::refusalForLink(QStringLiteral("/Verknüpfung"));
        QString germanDataFolder;
        if (!dataFolder.isEmpty())
            DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Tests")), &germanDataFolder);
        QCoreApplication::removeTranslator(&german);
        QVERIFY2(germanLink.contains(QLatin1String("umleiten")), qPrintable(germanLink));
        if (dataFolder.isEmpty())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY2(dataFolder.contains(QLatin1String("Move that folder elsewhere or rename it")), qPrintable(dataFolder));
        QVERIFY2(germanDataFolder.contains(QLatin1String("Verschieben Sie diesen Ordner oder benennen Sie ihn um")),
                 qPrintable(germanDataFolder));
    }

    // A folder further up the way counts too: a client's folder of this user's, inside a Clients
    // folder of another user's, could be renamed and replaced by that user.
    void aFolderAboveCounts()
    {
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        const QString client = ClientFolder::path(lea());
        QVERIFY(DataFolder::makeFolder(client));
        QVERIFY(KelvTest::giveToOtherUser(clients));

        QString error;
        QVERIFY(!DataFolder::makeFolder(client, &error));
        QCOMPARE(error, KelvTest::refusalAt(client, clients));
        QCOMPARE(KelvTest::accessOf(client), 0700);
    }

    // The data folder reached through a linked Documents folder and by its real path is the same
    // folder: a file about clients is its owner's alone both ways, and a folder of another
    // user's refuses it both ways.
    void theSameDecisionWhicheverPathLeadsThere_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("write");
        for (const char* write : {"save", "new file", "download"}) {
            QTest::addRow("%s through a linked Documents folder", write) << true << write;
            QTest::addRow("%s by the real path", write) << false << write;
        }
    }
    void theSameDecisionWhicheverPathLeadsThere()
    {
        QFETCH(bool, throughLink);
        QFETCH(QString, write);
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        QVERIFY(QDir().mkpath(tests));
        // The other spelling of the data folder: through a link to the Documents folder.
        const QString linked = KelvTest::homePath() + QStringLiteral("/Dokumente verknüpft");
        QFile::remove(linked);
        QVERIFY(QFile::link(KelvTest::documentsPath(), linked));
        const QString folder = throughLink ? linked + QStringLiteral("/Kelv/Tests") : tests;
        const QString file = folder + QStringLiteral("/analysis.json");
        const KelvTest::CreationMask creationMask(022);

        const auto save = [&write, &file](QString* error) {
            if (write == QLatin1String("save"))
                return CheckedWrite::saveFile(file, "{}", error);
            if (write == QLatin1String("new file"))
                return CheckedWrite::saveNewFile(file, "{}", error);
            QStringList problems;
            const bool stored = TransferQueue::storeDownload(file, "{}", QString(), QString(), problems);
            *error = problems.join(QLatin1Char('\n'));
            return stored;
        };
        QString error;
        QVERIFY2(save(&error), qPrintable(error));
        QCOMPARE(KelvTest::accessOf(tests + QStringLiteral("/analysis.json")), 0600);
        QVERIFY(CheckedFolder::open(folder, CheckedFolder::Make::No).holdsClientData());

        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(QFile::remove(tests + QStringLiteral("/analysis.json")));
        QVERIFY(KelvTest::giveToOtherUser(tests));
        QVERIFY(!save(&error));
        QVERIFY2(error.contains(QStringLiteral("belongs to another user")), qPrintable(error));
        QCOMPARE(entriesOf(tests), QStringList());
    }

    // A file that is there already is placed by its folder, whichever way the path is spelt: a
    // rate database rewritten through a linked Documents folder stays its owner's alone, as does a
    // file saved there anew; outside the data folder a new file is readable by all.
    void anExistingFileIsPlacedByItsFolder_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<int>("mode");
        for (const char* writer : {"import over a database", "save of a new file"}) {
            QTest::addRow("%s through a linked Documents folder", writer) << writer << "linked" << 0600;
            QTest::addRow("%s by the real path", writer) << writer << "real" << 0600;
            QTest::addRow("%s outside the data folder", writer) << writer << "outside" << 0644;
        }
    }
    void anExistingFileIsPlacedByItsFolder()
    {
        QFETCH(QString, writer);
        QFETCH(QString, documents);
        QFETCH(int, mode);
        const QString linked = KelvTest::homePath() + QStringLiteral("/Dokumente verknüpft");
        QFile::remove(linked);
        QVERIFY(QFile::link(KelvTest::documentsPath(), linked));
        const QString databases = DataFolder::subFolder(QStringLiteral("Databases"));
        QVERIFY(DataFolder::makeFolder(databases));
        QVERIFY(CheckedWrite::saveFile(databases + QStringLiteral("/Neu.pro"), "SQLite format 3"));
        QCOMPARE(KelvTest::accessOf(databases + QStringLiteral("/Neu.pro")), 0600);
        const QString outside = KelvTest::homePath() + QStringLiteral("/Datenbanken");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(CheckedWrite::saveFile(outside + QStringLiteral("/Neu.pro"), "SQLite format 3"));
        const QString folder = documents == QLatin1String("outside") ? outside
                               : documents == QLatin1String("linked") ? linked + QStringLiteral("/Kelv/Databases")
                                                                      : databases;
        const KelvTest::CreationMask creationMask(022);

        QString error;
        QString written = folder + QStringLiteral("/Neu.pro");
        if (writer == QLatin1String("import over a database")) {
            QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"Eintrag"}}, written, {}, &error),
                     SpreadsheetTransfer::Result::Done);
        } else {
            written = folder + QStringLiteral("/Notiz.txt");
            QVERIFY2(CheckedWrite::saveFile(written, "neu", &error), qPrintable(error));
        }

        QCOMPARE(KelvTest::accessOf(written), mode);
    }

    // On a drive without Unix modes a change of access is refused (FAT) or answered and not
    // kept (NTFS through ntfs-3g): every writer still saves, the settings included, and the log
    // says so once for each folder.
    void everyWriterSavesWhereModesAreNotKept_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("folder");
        for (const auto answer : {KelvTest::ModelessDrive::Answer::Refused,
                                  KelvTest::ModelessDrive::Answer::AnsweredNotKept}) {
            const char* how = answer == KelvTest::ModelessDrive::Answer::Refused ? "refused" : "answered";
            for (const auto& writer : clientDataWriters)
                QTest::addRow("%s, %s, access %s", writer.first, writer.second, how)
                    << int(answer) << writer.first << writer.second;
        }
    }
    void everyWriterSavesWhereModesAreNotKept()
    {
        QFETCH(int, answer);
        QFETCH(QString, writer);
        QFETCH(QString, folder);
        Outside outside;
        QVERIFY(outside.make());
        const QString path = folderOf(folder);
        // The program makes the folder before such writers write.
        QVERIFY(DataFolder::makeFolder(path));
        KelvTest::LogCapture log;

        QString error;
        QString written;
        {
            // An open creation mask, as such a drive shows every file: the program's own files
            // come out as they were made, and the drive keeps them so.
            const KelvTest::CreationMask creationMask(0);
            const KelvTest::ModelessDrive drive{KelvTest::ModelessDrive::Answer(answer)};
            QVERIFY2(runWriter(writer, path, outside, &error, &written), qPrintable(error));
            // More saves into the same folder, which the log has been told of already.
            for (const char* name : {"/again.txt", "/once more.txt"})
                QVERIFY2(CheckedWrite::saveFile(path + QLatin1String(name), "x", &error, QFileDevice::ReadOwner),
                         qPrintable(error));
            QVERIFY(drive.asked() > 0);
        }
        QVERIFY2(QFileInfo::exists(written), qPrintable(written));
        if (writer == QLatin1String("settings file")) {
            const QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
            QCOMPARE(settings.value(QStringLiteral("Camera/language")).toString(), QStringLiteral("de"));
        }
        // Told once for the folder: a change refused at the first, one answered and not kept
        // where the file could not be given the access asked for (a file for the owner to read
        // only).
        const QStringList told =
            log.containing(QStringLiteral("drive of ") + QDir::toNativeSeparators(path) + QStringLiteral(" keeps"));
        QCOMPARE(told.size(), 1);
    }

    // Reading is never refused: the register shows the clients its file holds wherever its
    // folder lies, and, where a folder of another user's stands in the way, writes nothing.
    void theRegisterShowsItsClients_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::newRow("Settings open to all") << "open to all";
        QTest::newRow("Settings another user's") << "another user's";
    }
    void theRegisterShowsItsClients()
    {
        QFETCH(QString, settings);
        const bool anotherUser = settings == QLatin1String("another user's");
        if (anotherUser && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString folder = DataFolder::subFolder(QStringLiteral("Settings"));
        QVERIFY(QDir().mkpath(folder));
        QStringList statements{KelvTest::untypedClientTable()};
        for (const char* name : {"Winter", "Sommer", "Herbst"})
            statements << QStringLiteral("INSERT INTO Klienten (Nummer, Nachname) VALUES (%1, '%2')")
                              .arg(statements.size())
                              .arg(QLatin1String(name));
        statements << QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (4, 'Scan', 'Anonym')");
        QVERIFY(KelvTest::execSql(ClientDatabase::path(), statements));
        const QByteArray register_ = bytesOf(ClientDatabase::path());
        if (anotherUser)
            QVERIFY(KelvTest::giveToOtherUser(folder));
        else
            QVERIFY(KelvTest::setAccess(folder, 0777));
        MessageBox::clearShown();

        Klient window(nullptr);

        const auto* model = qobject_cast<QSqlTableModel*>(window.findChild<QTableView*>(QStringLiteral("tableView"))->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(MessageBox::shown().size(), anotherUser ? 1 : 0);
        if (anotherUser)
            QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("nothing is written")),
                     qPrintable(MessageBox::shown().first().text));
        QCOMPARE(bytesOf(ClientDatabase::path()), register_);
    }

    // What another user's process does while the user saves: it swaps the Tests folder of a data
    // folder open to all for a link to a folder of its own, over and over. No file of the user's
    // ever lands in that folder; every save either lands in the user's Tests folder or is refused.
    void aSwapByAnotherUserNeverTakesAFile()
    {
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString data = DataFolder::path();
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        QVERIFY(QDir().mkpath(tests));
        QVERIFY(KelvTest::setAccess(data, 0777));
        const QString theirs = KelvTest::homePath() + QStringLiteral("/theirs");
        QVERIFY(KelvTest::giveToOtherUser(theirs));
        QVERIFY(KelvTest::setAccess(theirs, 0777));

        QProcess swapper;
        swapper.setWorkingDirectory(data);
        swapper.start(QStringLiteral(KELV_SWAPFOLDER), {QString::number(KelvTest::otherUser), QStringLiteral("Tests"), theirs});
        QVERIFY(swapper.waitForStarted());
        int saved = 0;
        int refused = 0;
        const QByteArray json("{}");
        for (int i = 0; i < 3000; ++i) {
            QString error;
            const QDateTime when = stamp.addSecs(i);
            if (!AnalysisFile::save(json, tests, ClientFolder::path(lea()), when, lea(), &error).isEmpty())
                ++saved;
            else
                ++refused;
        }
        swapper.closeWriteChannel();
        QVERIFY(KelvTest::waitForFinished(swapper));
        const int swaps = swapper.readAllStandardOutput().trimmed().toInt();
        QVERIFY2(swaps > 100, qPrintable(QStringLiteral("only %1 swaps: %2").arg(swaps).arg(
                                 QString::fromLocal8Bit(swapper.readAllStandardError()))));
        QCOMPARE(entriesOf(theirs), QStringList());
        QVERIFY(saved > 0);
        QCOMPARE(saved + refused, 3000);
    }

    // Where the system offers no paths through open folders (no /proc, as in some containers),
    // the settings, which the settings class writes by path, are saved where nobody else can
    // change the folders on the way, and refused with a sentence that says so, with nothing
    // written, where another user could swap a folder on the way for a link of theirs.
    void withoutTheProcessFolderSettingsGoOnlyWhereNobodyElseCanChangeTheWay_data()
    {
        QTest::addColumn<int>("dataFolderMode");
        // The mode of a folder that holds a link of the user's own to the data folder, through
        // which the settings are reached; 0 for none.
        QTest::addColumn<int>("linkFolderMode");
        QTest::addColumn<bool>("saved");
        // The writer's primary group, which the data folder then has: none (the user's own as it
        // is), one another user has as theirs, or one of the user's alone.
        QTest::addColumn<QString>("group");
        QTest::newRow("data folder the user's alone") << 0700 << 0 << true << "";
        QTest::newRow("data folder open to all") << 0777 << 0 << false << "";
        QTest::newRow("data folder open to all, sticky") << 01777 << 0 << true << "";
        QTest::newRow("reached through the user's link in a folder the user's alone") << 0700 << 0700 << true << "";
        QTest::newRow("reached through the user's link in a folder open to all") << 0700 << 0777 << false << "";
        QTest::newRow("reached through the user's link in a folder open to all, sticky") << 0700 << 01777 << true << "";
        QTest::newRow("data folder open to the user's group, shared with another user") << 0770 << 0 << false << "shared";
        QTest::newRow("data folder open to the user's group, the user's alone") << 0770 << 0 << true << "alone";
    }
    void withoutTheProcessFolderSettingsGoOnlyWhereNobodyElseCanChangeTheWay()
    {
        QFETCH(int, dataFolderMode);
        QFETCH(int, linkFolderMode);
        QFETCH(bool, saved);
        QFETCH(QString, group);
        const QString settings = DataFolder::subFolder(QStringLiteral("Settings"));
        QVERIFY(QDir().mkpath(settings));
        // The writer runs with that group as its primary one (which needs root).
        QStringList asGroup;
        if (!group.isEmpty()) {
            if (!KelvTest::mayGiveToOtherUser())
                QSKIP("Only root can run the writer with another primary group.");
            const gid_t id = group == QLatin1String("shared") ? groupOfAnotherUser() : groupOfNobody();
            QVERIFY(::chown(QFile::encodeName(DataFolder::path()).constData(), uid_t(-1), id) == 0);
            asGroup = QStringList{QStringLiteral("setpriv"), QStringLiteral("--regid=%1").arg(id),
                                  QStringLiteral("--clear-groups")};
        }
        QVERIFY(KelvTest::setAccess(DataFolder::path(), dataFolderMode));
        QCOMPARE(KelvTest::accessOf(DataFolder::path()), dataFolderMode);
        QString settingsFile = DataFolder::settingsFile();
        if (linkFolderMode != 0) {
            const QString linkFolder = KelvTest::homePath() + QStringLiteral("/offen");
            QVERIFY(QDir(linkFolder).removeRecursively());
            QVERIFY(QDir().mkpath(linkFolder));
            QVERIFY(KelvTest::setAccess(linkFolder, linkFolderMode));
            QVERIFY(QFile::link(DataFolder::path(), linkFolder + QStringLiteral("/Kelv")));
            settingsFile = linkFolder + QStringLiteral("/Kelv/Settings/kelvSettings.conf");
        }

        if (KelvTest::sanitized)
            QSKIP("The sanitizers' runtime reads the process folder, and ends a process that has none");
        // The process folder hidden in a mount namespace of the writer's own.
        QProcess writer;
        writer.start(QStringLiteral("unshare"),
                     QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                 QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                 QStringLiteral("mount -t tmpfs none /proc && exec \"$0\" \"$@\"")}
                         + asGroup + QStringList{QStringLiteral(KELV_SETTINGSWRITE), settingsFile});
        if (!writer.waitForStarted())
            QSKIP("The program unshare, which hides the process folder, is missing.");
        QVERIFY(KelvTest::waitForFinished(writer));
        const QString said = QString::fromLocal8Bit(writer.readAllStandardOutput());
        if (!said.startsWith(QLatin1String("no process folder\n")))
            QSKIP(qPrintable(QStringLiteral("The process folder could not be hidden here (it needs root): ")
                             + QString::fromLocal8Bit(writer.readAllStandardError())));
        const QString error = said.section(QLatin1Char('\n'), 1).trimmed();

        QCOMPARE(writer.exitCode() == 0, saved);
        if (saved) {
            QCOMPARE(QSettings(DataFolder::settingsFile(), QSettings::IniFormat).value(QStringLiteral("Camera/accountKey")),
                     QVariant(QStringLiteral("A-1234")));
            QCOMPARE(KelvTest::accessOf(DataFolder::settingsFile()), 0600);
            return;
        }
        QVERIFY2(error.startsWith(QStringLiteral("Nothing was written into the folder\n")
                                  + QDir::toNativeSeparators(QFileInfo(settingsFile).path()) + QLatin1Char('\n')),
                 qPrintable(error));
        QCOMPARE(entriesOf(settings), QStringList());
    }

    // A drive that shows every file as root's and open to all (a Windows partition or a network
    // share mounted without a user's number), or folders of root's open to all with what root left
    // there: an ordinary user's first start installs the built-in content, the register takes a
    // client, a client's file and the settings are saved and kept, the data folder counts as
    // writable, and a client folder goes with all it holds.
    void anOrdinaryUserWorksWhereEveryFolderIsRoots_data()
    {
        QTest::addColumn<bool>("mounted");
        QTest::newRow("folders of root's open to all") << false;
        QTest::newRow("a drive mounted to show every file as root's") << true;
    }
    void anOrdinaryUserWorksWhereEveryFolderIsRoots()
    {
        QFETCH(bool, mounted);
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP("Only root can make folders of root's and run the program as an ordinary user.");
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (mounted && bindfs.isEmpty())
            QSKIP("The program bindfs, which mounts a folder to show every file as root's, is missing.");
        // The user passes through the folders of the test on the way to the drive, and through
        // those above them, which a run may have made private to root (a CI run's temporary folder).
        const QString testRoot = QFileInfo(KelvTest::homePath()).path();
        QVector<QPair<QString, int>> passed;
        const auto restore = qScopeGuard([&] {
            for (auto folder = passed.crbegin(); folder != passed.crend(); ++folder)
                KelvTest::setAccess(folder->first, folder->second);
        });
        for (QDir up(QDir::tempPath()); !up.isRoot() && up.cdUp();) {
            const int access = KelvTest::accessOf(up.path());
            if (access >= 0 && !(access & 01)) {
                passed.append({up.path(), access});
                QVERIFY(KelvTest::setAccess(up.path(), access | 01));
            }
        }
        passed.append({testRoot, KelvTest::accessOf(testRoot)});
        QVERIFY(KelvTest::setAccess(testRoot, 0711));
        const QString drive = QDir::tempPath() + QStringLiteral("/Laufwerk ä");
        const QString home = drive + QStringLiteral("/home");
        const QString documents = home + QStringLiteral("/Documents");
        const QString source = drive + QStringLiteral("/Quelle");
        QVERIFY(QDir(drive).removeRecursively());
        QVERIFY(KelvTest::giveToOtherUser(home));
        QVERIFY(KelvTest::setAccess(home, 0700));
        QVERIFY(KelvTest::setAccess(QDir::tempPath(), 0711));
        QVERIFY(KelvTest::setAccess(drive, 0755));
        // Made by root, as the drive shows all: the data folder, what an earlier start left there
        // (folders for temporaries), and a client's folder with a file and a folder.
        const QString content = mounted ? source : documents;
        const QStringList folders{QString(), QStringLiteral("/Kelv"), QStringLiteral("/Kelv/.kelv-temp"),
                                  QStringLiteral("/Kelv/.kelv-temp-%1").arg(KelvTest::otherUser),
                                  QStringLiteral("/Kelv/Settings"), QStringLiteral("/Kelv/Settings/.kelv-temp"),
                                  QStringLiteral("/Kelv/Settings/.kelv-temp-%1").arg(KelvTest::otherUser),
                                  QStringLiteral("/Kelv/Clients"), QStringLiteral("/Kelv/Clients/Muster_Lea"),
                                  QStringLiteral("/Kelv/Clients/Muster_Lea/Bilder")};
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(content + folder));
            QVERIFY(KelvTest::setAccess(content + folder, 0777));
        }
        QVERIFY(writeFile(content + QStringLiteral("/Kelv/Clients/Muster_Lea/Notiz.txt"), "Notiz"));
        QVERIFY(writeFile(content + QStringLiteral("/Kelv/Clients/Muster_Lea/Bilder/Scan.png"), "Scan"));
        QVERIFY(QDir().mkpath(documents));

        QProcess user;
        const QStringList arguments{QString::number(KelvTest::otherUser), home, QStringLiteral("Clients/Muster_Lea")};
        if (mounted) {
            // Mounted in a mount namespace of the run's own, which the mount leaves with it.
            user.start(QStringLiteral("unshare"),
                       QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                   QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                   QStringLiteral("mounted=\"$2\"; \"$0\" --force-user=root --force-group=root --perms=a+rwX "
                                                  "\"$1\" \"$2\" || exit 77; shift 2; \"$@\"; code=$?; "
                                                  "umount \"$mounted\"; exit $code"),
                                   bindfs, source, documents, QStringLiteral(KELV_ORDINARYUSER)}
                           + arguments);
        } else {
            user.start(QStringLiteral(KELV_ORDINARYUSER), arguments);
        }
        QVERIFY(user.waitForStarted());
        QVERIFY(KelvTest::waitForFinished(user));
        const QString said = QString::fromLocal8Bit(user.readAllStandardOutput());
        if (mounted && user.exitCode() == 77)
            QSKIP(qPrintable(QStringLiteral("The drive could not be mounted here: ")
                             + QString::fromLocal8Bit(user.readAllStandardError())));

        QCOMPARE(said.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"databases: ok", "templates: ok", "level systems: ok", "register installed: ok",
                              "client added: ok", "client read back: ok", "client file saved: ok",
                              "settings kept: ok", "data folder writable: ok", "client folder removed: ok"}));
        QCOMPARE(user.exitCode(), 0);
        // What the user made is on the drive.
        QVERIFY(QFileInfo(content + QStringLiteral("/Kelv/Databases/Farben.pro")).isFile());
        QCOMPARE(bytesOf(content + QStringLiteral("/Kelv/Clients/Berger_Eva/Notiz.txt")), QByteArray("Termine"));
        QVERIFY(!QFileInfo::exists(content + QStringLiteral("/Kelv/Clients/Muster_Lea")));
    }

    // A link of the user's own in the data folder is followed, to a folder of the user's wherever
    // it lies; one of another user's is not, whether it leads to the user's folder or theirs:
    // the refusal names the link.
    void linksAreFollowedWhereTheUserMadeThem_data()
    {
        QTest::addColumn<bool>("theirLink");
        QTest::addColumn<bool>("toTheirFolder");
        QTest::newRow("the user's link to the user's folder") << false << false;
        QTest::newRow("the user's link to another user's folder") << false << true;
        QTest::newRow("another user's link to the user's folder") << true << false;
        QTest::newRow("another user's link to their folder") << true << true;
    }
    void linksAreFollowedWhereTheUserMadeThem()
    {
        QFETCH(bool, theirLink);
        QFETCH(bool, toTheirFolder);
        if ((theirLink || toTheirFolder) && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString elsewhere = KelvTest::homePath() + QStringLiteral("/Analysen woanders");
        QVERIFY(QDir(elsewhere).removeRecursively());
        QVERIFY(QDir().mkpath(elsewhere));
        if (toTheirFolder)
            QVERIFY(KelvTest::giveToOtherUser(elsewhere));
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        QVERIFY(QDir().mkpath(DataFolder::path()));
        QVERIFY(QFile::link(elsewhere, tests));
        if (theirLink) {
            QVERIFY(KelvTest::giveLinkToOtherUser(tests));
        }

        QString error;
        const QString name = AnalysisFile::save(QByteArray("{}"), tests, ClientFolder::path(lea()), stamp, lea(), &error);

        if (!theirLink && !toTheirFolder) {
            QVERIFY2(!name.isEmpty() && error.isEmpty(), qPrintable(error));
            QCOMPARE(KelvTest::accessOf(elsewhere + QLatin1Char('/') + name), 0600);
            return;
        }
        QVERIFY(name.isEmpty());
        QCOMPARE(entriesOf(elsewhere), QStringList());
        QVERIFY2(error.contains(QLatin1Char('\n') + QDir::toNativeSeparators(tests) + QLatin1Char('\n')),
                 qPrintable(error));
        QVERIFY2(error.contains(theirLink ? QStringLiteral("The link") : QStringLiteral("The folder")), qPrintable(error));
    }

    // Writes go into the folder that was opened and looked at: one renamed and replaced by a link
    // afterwards takes nothing through the link.
    void writesGoWhereTheFolderWasLookedAt()
    {
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        const QString elsewhere = KelvTest::homePath() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        const CheckedFolder opened =
            CheckedFolder::open(tests, CheckedFolder::Make::IfMissing, CheckedFolder::Purpose::ClientData);
        QVERIFY2(opened.isOpen(), qPrintable(opened.error()));
        QVERIFY(QDir().rename(tests, tests + QStringLiteral(".moved")));
        QVERIFY(QFile::link(elsewhere, tests));

        {
            CheckedWrite::TemporariesFolder temporaries(opened);
            QString error;
            QVERIFY2(CheckedWrite::saveNewFile(temporaries, QStringLiteral("analysis.json"), "{}", &error),
                     qPrintable(error));
        }

        QCOMPARE(entriesOf(elsewhere), QStringList());
        QCOMPARE(entriesOf(tests + QStringLiteral(".moved")), QStringList{"analysis.json"});
    }

    // Another user puts a link of theirs where the first start keeps its unfinished copy of the
    // databases, in a data folder open to all: the link goes as a link, and nothing is removed or
    // installed where it leads, whether in the data folder or outside it.
    void theInstallationClearsNothingThroughAnotherUsersLink_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("to the Clients folder") << QStringLiteral("Clients") << QStringLiteral("Muster_Lea/Notiz.txt");
        QTest::newRow("to the Settings folder") << QStringLiteral("Settings") << QStringLiteral("Clients_Database.db");
        QTest::newRow("to a private folder outside") << QStringLiteral("../../Privat") << QStringLiteral("Brief.txt");
    }
    void theInstallationClearsNothingThroughAnotherUsersLink()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString target = QDir::cleanPath(DataFolder::path() + QLatin1Char('/') + folder);
        QVERIFY(QDir().mkpath(QFileInfo(target + QLatin1Char('/') + file).path()));
        QVERIFY(QDir().mkpath(DataFolder::path()));
        QVERIFY(writeFile(target + QLatin1Char('/') + file, "Eigenes"));
        QVERIFY(KelvTest::setAccess(DataFolder::path(), 0777));
        const QString staging = DataFolder::subFolder(QStringLiteral(".Databases.installing"));
        QVERIFY(QFile::link(target, staging));
        QVERIFY(KelvTest::giveLinkToOtherUser(staging));
        const QStringList before = KelvTest::contentOf(target);

        const Installer::Result result = Installer::installFolder(
            QStringLiteral(":/profiDatenbankenFiles"), DataFolder::subFolder(QStringLiteral("Databases")), "ok", "failed");

        QCOMPARE(KelvTest::contentOf(target), before);
        QCOMPARE(bytesOf(target + QLatin1Char('/') + file), QByteArray("Eigenes"));
        QVERIFY2(result.outcome == Installer::Result::Installed, qPrintable(result.errorText));
        QVERIFY(QFileInfo(DataFolder::subFolder(QStringLiteral("Databases")) + QStringLiteral("/Farben.pro")).isFile());
        QVERIFY(!QFileInfo(staging).isSymLink());
    }

    // The look at whether the data folder takes files makes and removes its file through the
    // folder's handle: through another user's link in the data folder's place it makes nothing.
    void theWriteProbeMakesNothingThroughAnotherUsersLink()
    {
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString theirs = KelvTest::homePath() + QStringLiteral("/theirs");
        QVERIFY(KelvTest::giveToOtherUser(theirs));
        QVERIFY(KelvTest::setAccess(theirs, 0777));
        QVERIFY(QDir().mkpath(KelvTest::documentsPath()));
        QVERIFY(QFile::link(theirs, DataFolder::path()));
        QVERIFY(KelvTest::giveLinkToOtherUser(DataFolder::path()));
        // A file made and removed there leaves its trace in the folder's time of change.
        const struct timespec long_ago[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(theirs).constData(), long_ago, 0) == 0);

        QVERIFY(!DataFolder::isWritable());

        QCOMPARE(QFileInfo(theirs).lastModified().toSecsSinceEpoch(), qint64(1000000000));
        QCOMPARE(entriesOf(theirs), QStringList());
    }

    // In the data folder a write never follows another user's link, whatever the folder holds:
    // neither a folder nor a file in its place leads the write to a file of the user's.
    void anotherUsersLinkTakesNoWrite_data()
    {
        QTest::addColumn<bool>("theirs");
        QTest::addColumn<bool>("linkedFolder");
        QTest::newRow("another user's link in the Databases folder's place") << true << true;
        QTest::newRow("another user's link in a database's place") << true << false;
        QTest::newRow("the user's own link in the Databases folder's place") << false << true;
        QTest::newRow("the user's own link in a database's place") << false << false;
    }
    void anotherUsersLinkTakesNoWrite()
    {
        QFETCH(bool, theirs);
        QFETCH(bool, linkedFolder);
        if (theirs && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString privat = KelvTest::homePath() + QStringLiteral("/Privat");
        QVERIFY(QDir(privat).removeRecursively());
        QVERIFY(QDir().mkpath(privat));
        QVERIFY(writeFile(privat + QStringLiteral("/Farben.pro"), "Eigenes"));
        const QString databases = DataFolder::subFolder(QStringLiteral("Databases"));
        QVERIFY(QDir().mkpath(linkedFolder ? DataFolder::path() : databases));
        const QString link = linkedFolder ? databases : databases + QStringLiteral("/Farben.pro");
        QVERIFY(QFile::link(linkedFolder ? privat : privat + QStringLiteral("/Farben.pro"), link));
        if (theirs) {
            QVERIFY(KelvTest::giveLinkToOtherUser(link));
        }

        QString error;
        const bool saved = CheckedWrite::saveFile(databases + QStringLiteral("/Farben.pro"), "Neu", &error);

        QCOMPARE(saved, !theirs);
        QCOMPARE(bytesOf(privat + QStringLiteral("/Farben.pro")), theirs ? QByteArray("Eigenes") : QByteArray("Neu"));
        if (theirs)
            QCOMPARE(error, CheckedFolder::refusalForLink(QDir::toNativeSeparators(link)));
        QCOMPARE(entriesOf(privat), QStringList{"Farben.pro"});
    }
};

KELV_TEST_MAIN(TestDataFolderAccess)
#include "tst_datafolderaccess.moc"
