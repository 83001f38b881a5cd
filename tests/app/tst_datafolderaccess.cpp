// Who may reach what the program keeps: everything it makes in the data folder and its cache is
// its user's alone whatever the creation mask, and files about clients never go into a folder
// there that another user owns or every user may change.
#include "testenvironment.h"
#include "creationmask.h"

#include "analysis/analysisfile.h"
#include "analysis/ebenensystemfile.h"
#include "analysis/sessionlog.h"
#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/installer.h"
#include "app/scaledpicture.h"
#include "app/singleinstance.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "composer/sendetexttemplates.h"
#include "documents/documentprint.h"
#include "documents/textedit.h"
#include "sync/transferqueue.h"

#include <QAction>
#include <QDirIterator>
#include <QLockFile>
#include <QSettings>
#include <QTextDocument>
#include <QTextEdit>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user no test runs as.
constexpr uid_t otherUser = 65534;

KlientStruct lea()
{
    KlientStruct klient;
    klient.vorname = QStringLiteral("Lea");
    klient.nachname = QStringLiteral("Winter");
    return klient;
}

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
    // The picture cache.
    return !ScaledPicture::load(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"), QSize(24, 24),
                                Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull();
}

// What a folder is made into before a save: open to every user, or another user's.
void makeObstacle(const QString& folder, const QString& obstacle)
{
    QVERIFY(DataFolder::makeFolder(folder));
    if (obstacle == QLatin1String("another user's")) {
        QVERIFY(::chown(QFile::encodeName(folder).constData(), otherUser, gid_t(-1)) == 0);
        QCOMPARE(QFileInfo(folder).ownerId(), uint(otherUser));
        return;
    }
    const int mode = obstacle == QLatin1String("open to all") ? 0777 : 01777;
    QVERIFY(KelvTest::setAccess(folder, mode));
    QCOMPARE(KelvTest::accessOf(folder), mode);
}

// Makes the folder at path the obstacle and gives the sentence the program refuses it with, which
// names the folder; empty, with the check failed, when either did not come about.
QString refusingFolder(const QString& path, const QString& obstacle)
{
    makeObstacle(path, obstacle);
    if (QTest::currentTestFailed())
        return QString();
    const QString refusal = DataFolder::unsafeForClientData(path);
    if (!refusal.contains(QDir::toNativeSeparators(path))) {
        QTest::qFail(qPrintable(QStringLiteral("The refusal does not name the folder: ") + refusal), __FILE__,
                     __LINE__);
        return QString();
    }
    return refusal;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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

    // The data folder, or the cache, and every folder and file a step makes in it: folders
    // 0700, files 0600, under a creation mask that takes nothing away and under the usual one.
    void whatTheProgramMakesIsTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("mask");
        for (const char* step : {"lock file", "databases", "templates", "send text template file",
                                 "send text templates", "level systems", "analysis", "session log", "picture cache"}) {
            QTest::addRow("%s, creation mask 000", step) << step << 0;
            QTest::addRow("%s, creation mask 022", step) << step << 022;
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

    // A folder the user made keeps the access the user gave it, opened to the user's group
    // included: many systems give every user a group of their own. Files about clients go into it.
    void foldersTheUserMadeStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("mode");
        for (int mode : {0755, 0750, 0770, 0775}) {
            QTest::addRow("analysis, Tests %o", mode) << "analysis" << "Tests" << mode;
            QTest::addRow("analysis, Clients %o", mode) << "analysis" << "Clients" << mode;
            QTest::addRow("session log, Sessions %o", mode) << "session log" << "Sessions" << mode;
            QTest::addRow("databases, data folder %o", mode) << "databases" << "" << mode;
        }
        // Folders that hold nothing about clients take files even when every user may write them.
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
        const KelvTest::CreationMask creationMask(0);

        QVERIFY(run(step));

        QCOMPARE(KelvTest::accessOf(path), mode);
        QVERIFY(!entriesOf(path).isEmpty());
    }

    // A folder for files about clients that another user owns, or that every user may change,
    // takes nothing: the save fails with a sentence that names the folder, and the folder is left
    // as it is. Another user could otherwise list, read or rename what the program put there.
    void foldersOthersCanChangeTakeNoClientData_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("obstacle");
        for (const char* obstacle : {"open to all", "open to all, sticky", "another user's"}) {
            QTest::addRow("analysis, Tests %s", obstacle) << "analysis" << "Tests" << obstacle;
            QTest::addRow("analysis, Clients %s", obstacle) << "analysis" << "Clients" << obstacle;
            QTest::addRow("session log, Sessions %s", obstacle) << "session log" << "Sessions" << obstacle;
        }
    }
    void foldersOthersCanChangeTakeNoClientData()
    {
        QFETCH(QString, step);
        QFETCH(QString, folder);
        QFETCH(QString, obstacle);
        if (obstacle == QLatin1String("another user's") && ::geteuid() != 0)
            QSKIP("Only root can give a folder to another user.");
        const QString path = DataFolder::subFolder(folder);
        const QString refusal = refusingFolder(path, obstacle);
        if (refusal.isEmpty())
            return;
        const int mode = KelvTest::accessOf(path);
        const uint owner = QFileInfo(path).ownerId();

        QString error;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not (saved|copied|be written)")));
        if (step == QLatin1String("session log")) {
            QVERIFY(!SessionLog::append(path, stamp.date(), QStringLiteral("block\n"), &error));
        } else {
            const QString name = AnalysisFile::save(QByteArray("{}"), DataFolder::subFolder(QStringLiteral("Tests")),
                                                    ClientFolder::path(lea()), stamp, lea(), &error);
            // Refused for the client's folder, the analysis is still kept in the Tests folder.
            QCOMPARE(name.isEmpty(), folder == QLatin1String("Tests"));
            if (!name.isEmpty())
                QVERIFY(QFileInfo::exists(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/') + name));
        }

        QCOMPARE(error, refusal);
        QCOMPARE(entriesOf(path), QStringList());
        QCOMPARE(KelvTest::accessOf(path), mode);
        QCOMPARE(QFileInfo(path).ownerId(), owner);
    }

    // Every other writer of files about clients refuses such a folder alike: the failure carries the
    // sentence for the user, nothing lands in the folder (not even a temporary file), and what the
    // user gave the writer is still there.
    void everyWriterRefusesFoldersOthersCanChange_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("obstacle");
        const QString client = QStringLiteral("Clients/") + ClientFolder::folderName(lea());
        for (const char* obstacle : {"open to all", "another user's"}) {
            for (const char* writer : {"text file", "picture", "external copy", "profile picture", "document copy",
                                       "printed report", "photo", "text window"})
                QTest::addRow("%s, client's folder %s", writer, obstacle) << writer << client << obstacle;
            QTest::addRow("text file, Clients %s", obstacle) << "text file" << "Clients" << obstacle;
            QTest::addRow("sync download, Tests %s", obstacle) << "sync download" << "Tests" << obstacle;
            QTest::addRow("sync download, Clients %s", obstacle) << "sync download" << "Clients" << obstacle;
            QTest::addRow("settings file, Settings %s", obstacle) << "settings file" << "Settings" << obstacle;
            QTest::addRow("client register, Settings %s", obstacle) << "client register" << "Settings" << obstacle;
        }
    }
    void everyWriterRefusesFoldersOthersCanChange()
    {
        QFETCH(QString, writer);
        QFETCH(QString, folder);
        QFETCH(QString, obstacle);
        if (obstacle == QLatin1String("another user's") && ::geteuid() != 0)
            QSKIP("Only root can give a folder to another user.");
        const QString path = DataFolder::subFolder(folder);
        const QString refusal = refusingFolder(path, obstacle);
        if (refusal.isEmpty())
            return;
        const QString clientFolder = ClientFolder::path(lea());
        // What the user brings from outside the data folder.
        const QString outside = KelvTest::homePath() + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(outside));
        const auto bytesOf = [](const QString& file) {
            QFile read(file);
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        };
        const QString source = outside + QStringLiteral("/scan.png");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(source));
        const QByteArray sourceBytes = bytesOf(source);
        QVERIFY(!sourceBytes.isEmpty());

        QString error;
        if (writer == QLatin1String("text file")) {
            QVERIFY(ClientFiles::createTextFile(clientFolder, stamp, &error).isEmpty());
        } else if (writer == QLatin1String("picture")) {
            QVERIFY(!ClientFiles::saveImage(clientFolder, picture, stamp, &error));
        } else if (writer == QLatin1String("profile picture")) {
            QVERIFY(!ClientFiles::saveProfilePicture(clientFolder, picture, &error));
        } else if (writer == QLatin1String("external copy")) {
            const ClientFiles::CopyResult copy = ClientFiles::copyExternalFile(source, clientFolder, stamp);
            QVERIFY(!copy.ok);
            error = copy.reason;
        } else if (writer == QLatin1String("photo")) {
            const PhotoMove move = ClientFiles::movePhoto(source, clientFolder + QStringLiteral("/photo.png"));
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
            error = move.reason;
        } else if (writer == QLatin1String("document copy") || writer == QLatin1String("printed report")) {
            QTextDocument document(QStringLiteral("Dear Lea"));
            if (writer == QLatin1String("document copy"))
                QCOMPARE(ClientFiles::copyDocument(outside + QStringLiteral("/letter.html"), &document, clientFolder,
                                                   true, &error),
                         ClientFiles::CopyOutcome::Failed);
            else
                QVERIFY(!DocumentPrint::write(&document, clientFolder + QStringLiteral("/report.odt"), "odf", &error));
            QCOMPARE(document.toPlainText(), QStringLiteral("Dear Lea"));
        } else if (writer == QLatin1String("text window")) {
            TextEdit editor(nullptr);
            editor.textArea()->insertPlainText(QStringLiteral("Dear Lea"));
            MessageBox::clearShown();
            FileDialog::setNextFileName(clientFolder + QStringLiteral("/letter.txt"));
            for (QAction* action : editor.findChildren<QAction*>()) {
                if (action->text() == QLatin1String("&Save"))
                    action->trigger();
            }
            QCOMPARE(MessageBox::shown().size(), 1);
            error = MessageBox::shown().first().text.section(QStringLiteral("\n\n"), 1);
            // The text is still in its window, to be saved elsewhere.
            QCOMPARE(editor.textArea()->toPlainText(), QStringLiteral("Dear Lea"));
            QVERIFY(editor.textArea()->document()->isModified());
        } else if (writer == QLatin1String("sync download")) {
            QStringList problems;
            QVERIFY(!TransferQueue::storeDownload(path + QStringLiteral("/analysis.json"), "{}", QString(),
                                                  QString(), problems));
            error = problems.join(QLatin1Char('\n'));
        } else if (writer == QLatin1String("settings file")) {
            CheckedWrite::SettingsFile settings(DataFolder::settingsFile());
            settings.settings().setValue(QStringLiteral("Camera/language"), QStringLiteral("de"));
            QVERIFY(!settings.commit(&error));
            QCOMPARE(settings.obstacle(), refusal);
            // The change is still there to be saved once the folder is put right.
            QCOMPARE(settings.settings().value(QStringLiteral("Camera/language")).toString(), QStringLiteral("de"));
        } else {
            QCOMPARE(ClientDatabase::ensureInstalled(&error), ClientDatabase::Installation::Refused);
        }

        QCOMPARE(error, refusal);
        QCOMPARE(entriesOf(path), QStringList());
        QCOMPARE(bytesOf(source), sourceBytes);
    }

    // A folder further up the way counts too: a client's folder of this user's, inside a Clients
    // folder every user may change, could be renamed and replaced by another user's.
    void aFolderAboveCounts()
    {
        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        const QString client = ClientFolder::path(lea());
        QVERIFY(DataFolder::makeFolder(client));
        QVERIFY(DataFolder::unsafeForClientData(client).isEmpty());
        QVERIFY(KelvTest::setAccess(clients, 0777));
        QCOMPARE(KelvTest::accessOf(clients), 0777);

        QString error;
        QVERIFY(!ClientFolder::makeFolder(client, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(clients) + QLatin1Char('\n')), qPrintable(error));
        QCOMPARE(KelvTest::accessOf(client), 0700);
    }
};

KELV_TEST_MAIN(TestDataFolderAccess)
#include "tst_datafolderaccess.moc"
