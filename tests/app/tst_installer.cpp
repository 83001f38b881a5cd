#include "beforeremoval.h"
#include "datafixtures.h"
#include "foldercontent.h"
#include "limiteddrive.h"
#include "otheruser.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/installer.h"
#include "app/systemerrortext.h"

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Relative paths of all files below a folder, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

const QFileDevice::Permissions ownerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions writableByOthers = QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The three folder installers of the main window, in the order it runs them.
struct Installation
{
    const char* resource;
    const char* folder;
};
const Installation installations[] = {
    {":/profiDatenbankenFiles", "Databases"},
    {":/Templates", "Templates"},
    {":/Ebenen", "Ebenen_Levels"},
};

void installAll()
{
    for (const Installation& installation : installations)
        Installer::installFolder(QString::fromLatin1(installation.resource),
                                 DataFolder::subFolder(QString::fromLatin1(installation.folder)), "ok", "failed");
    Installer::installTemplateFile(QStringLiteral(":/Templates/Templates_Sendetexte.json"),
                                   DataFolder::subFolder(QStringLiteral("Templates/Templates_Sendetexte.json")));
}

// A folder of the user's as another user renames it to where the installation keeps its unfinished
// copy: the files, below `folder`, of the row's kind.
void writeUsersFiles(const QString& folder, const QStringList& files)
{
    for (const QString& file : files)
        writeFile(folder + QLatin1Char('/') + file, "Eigenes: " + file.toUtf8());
}

// The installation's unfinished copy of the resource folder: every file as it copies it.
void writeCopyOf(const QString& resource, const QString& folder)
{
    for (const QString& file : filesBelow(resource))
        writeFile(folder + QLatin1Char('/') + file, readFile(resource + QLatin1Char('/') + file));
}

} // namespace

class TestInstaller : public QObject
{
    Q_OBJECT

    QTranslator m_german;

private slots:
    void initTestCase() { QVERIFY(m_german.load(QStringLiteral(":/kelv_en.qm"))); }
    void init();

    void installsOnlyIntoAMissingFolder();
    void installsSubFoldersWithOwnerOnlyWritePermissions();
    void missingResourceFolderLeavesTargetAbsent();
    void fullDiskLeavesNoFolderAndTheNextTryCompletes();
    void leftoverOfAnInterruptedInstallIsReplaced();
    void leftoverKeepsWhatTheInstallationDidNotPutThere_data();
    void leftoverKeepsWhatTheInstallationDidNotPutThere();
    void leftoverThatCannotBeRemovedIsNamed();
    void failedCopyRemovesOnlyWhatItPutThere();
    void sendTextFileWaitsForTheTemplateFolder();
    void failureKeepsItsCause_data();
    void failureKeepsItsCause();

    void firstStartInstallsTheBuiltInContent();
    void deletedDatabaseStaysDeletedUntilTheFolderIsGone();
    void templateFolderGetsOnlyTheMissingSendTextFile();
    void firstStartOnAFullDiskIsReportedAndCompletedLater();
    void firstStartToldWhatHelps_data();
    void firstStartToldWhatHelps();
    void firstStartNamesTheFolderItLeft_data();
    void firstStartNamesTheFolderItLeft();
};

Q_DECLARE_METATYPE(KelvTest::LimitedDrive::Limit)

void TestInstaller::init()
{
    KelvTest::clearHome();
}

void TestInstaller::installsOnlyIntoAMissingFolder()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("resource/one.json")), "1");
    const QString target = dir.filePath(QStringLiteral("data/Kelv/Ebenen_Levels"));

    QCOMPARE(Installer::installFolder(dir.filePath(QStringLiteral("resource")), target, "ok", "failed").outcome,
             Installer::Result::Installed);
    QCOMPARE(filesBelow(target), QStringList{QStringLiteral("one.json")});
    // Nothing of the temporary folder is left beside it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("data/Kelv"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Ebenen_Levels")});

    // An existing folder, even an empty one, is the user's: nothing is copied into it.
    QVERIFY(QFile::remove(target + QStringLiteral("/one.json")));
    QCOMPARE(Installer::installFolder(dir.filePath(QStringLiteral("resource")), target, "ok", "failed").outcome,
             Installer::Result::AlreadyThere);
    QVERIFY(filesBelow(target).isEmpty());
}

void TestInstaller::installsSubFoldersWithOwnerOnlyWritePermissions()
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/a.txt"), "a");
    writeFile(resource + QStringLiteral("/sub/b.txt"), "b");
    writeFile(resource + QStringLiteral("/sub/deeper/c.txt"), "c");
    QFile::setPermissions(resource + QStringLiteral("/a.txt"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString target = dir.filePath(QStringLiteral("Kelv/Templates"));

    QCOMPARE(Installer::installFolder(resource, target, "ok", "failed").outcome, Installer::Result::Installed);

    QCOMPARE(filesBelow(target), filesBelow(resource));
    QCOMPARE(readFile(target + QStringLiteral("/sub/deeper/c.txt")), QByteArray("c"));
    for (const QString& file : filesBelow(target)) {
        const QFileDevice::Permissions permissions = QFileInfo(target + QLatin1Char('/') + file).permissions();
        QVERIFY2((permissions & ownerReadWrite) == ownerReadWrite, qPrintable(file));
        QVERIFY2(!(permissions & writableByOthers), qPrintable(file));
    }
}

void TestInstaller::missingResourceFolderLeavesTargetAbsent()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Kelv/Ebenen_Levels"));
    QCOMPARE(Installer::installFolder(QStringLiteral(":/no/such/resource"), target, "ok", "failed").outcome,
             Installer::Result::Failed);
    // Absent, so that a later start with the content can still install it.
    QVERIFY(!QFileInfo::exists(target));
}

void TestInstaller::fullDiskLeavesNoFolderAndTheNextTryCompletes()
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/a_small.json"), "{}");
    writeFile(resource + QStringLiteral("/b_large.pro"), QByteArray(6000, 'x'));
    writeFile(resource + QStringLiteral("/c_small.json"), "[]");
    const QString target = dir.filePath(QStringLiteral("Kelv/Databases"));

    Installer::Result result;
    {
        // No file may grow past 4 KB, as on a nearly full disk.
        KelvTest::FileSizeLimit fullDisk(4096);
        result = Installer::installFolder(resource, target, "ok", "failed");
    }
    QCOMPARE(result.outcome, Installer::Result::Failed);
    QVERIFY2(result.errorText.contains(QStringLiteral("b_large.pro")), qPrintable(result.errorText));
    // Neither the target nor the partial copy is left: the next start sees nothing installed.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("Kelv"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    result = Installer::installFolder(resource, target, "ok", "failed");
    QCOMPARE(result.outcome, Installer::Result::Installed);
    QCOMPARE(filesBelow(target), filesBelow(resource));
    QCOMPARE(readFile(target + QStringLiteral("/b_large.pro")), QByteArray(6000, 'x'));
}

void TestInstaller::leftoverOfAnInterruptedInstallIsReplaced()
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/one.json"), "1");
    writeFile(resource + QStringLiteral("/sub/two.json"), "2");
    writeFile(resource + QStringLiteral("/three.json"), "3");
    // A start that was ended half-way through the copy: some files whole, one being written.
    const QString staging = dir.filePath(QStringLiteral("Kelv/.Ebenen_Levels.installing"));
    writeFile(staging + QStringLiteral("/one.json"), "1");
    writeFile(staging + QStringLiteral("/sub/two.json"), "2");
    QProcess killed;
    killed.start(QStringLiteral(KELV_KILLEDWRITE), {staging + QStringLiteral("/three.json"), QStringLiteral("file written")});
    QVERIFY(KelvTest::waitForFinished(killed));
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    const QString target = dir.filePath(QStringLiteral("Kelv/Ebenen_Levels"));

    const Installer::Result result = Installer::installFolder(resource, target, "ok", "failed");
    QVERIFY2(result.outcome == Installer::Result::Installed, qPrintable(result.errorText));
    QCOMPARE(filesBelow(target), filesBelow(resource));
    QVERIFY(!QFileInfo::exists(staging));
}

// In a data folder open to all, another user renames a folder of the user's to where the
// installation keeps its unfinished copy (a rename inside one folder needs no right on the folder
// renamed). The next start removes only the files it copies there and leaves the rest whole, and
// says which folder it left and why; the installation waits until that folder is gone.
void TestInstaller::leftoverKeepsWhatTheInstallationDidNotPutThere_data()
{
    QTest::addColumn<QStringList>("usersFiles");
    QTest::newRow("the Clients folder") << QStringList{QStringLiteral("Muster_Lea/Notiz.txt"),
                                                       QStringLiteral("Muster_Lea/Analyse_1.json"),
                                                       QStringLiteral("sub/Brief.txt")};
    QTest::newRow("the Settings folder") << QStringList{QStringLiteral("Clients_Database.db"),
                                                        QStringLiteral("Kelv.ini")};
    // A built-in file the user changed is the user's.
    QTest::newRow("the Templates folder") << QStringList{QStringLiteral("one.json")};
}

void TestInstaller::leftoverKeepsWhatTheInstallationDidNotPutThere()
{
    QFETCH(QStringList, usersFiles);
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/one.json"), "1");
    writeFile(resource + QStringLiteral("/two.json"), "2");
    writeFile(resource + QStringLiteral("/sub/three.json"), "3");
    const QString staging = dir.filePath(QStringLiteral("Kelv/.Databases.installing"));
    writeCopyOf(resource, staging);
    writeUsersFiles(staging, usersFiles);
    QStringList kept = usersFiles;
    kept.sort();
    const QString target = dir.filePath(QStringLiteral("Kelv/Databases"));

    for (int start = 0; start < 2; ++start) {
        const Installer::Result result = Installer::installFolder(resource, target, "ok", "failed");
        QCOMPARE(result.outcome, Installer::Result::Failed);
        QCOMPARE(result.entry, QDir::toNativeSeparators(staging));
        QVERIFY2(result.errorText.contains(QDir::toNativeSeparators(staging) + QLatin1Char(' ')),
                 qPrintable(result.errorText));
        QCOMPARE(filesBelow(staging), kept);
        for (const QString& file : usersFiles)
            QCOMPARE(readFile(staging + QLatin1Char('/') + file), "Eigenes: " + file.toUtf8());
        QVERIFY(!QFileInfo::exists(target));
    }
}

// What the installation cannot remove of an earlier copy is named with its cause.
void TestInstaller::leftoverThatCannotBeRemovedIsNamed()
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/one.json"), "1");
    const QString staging = dir.filePath(QStringLiteral("Kelv/.Databases.installing"));
    writeCopyOf(resource, staging);
    const QString target = dir.filePath(QStringLiteral("Kelv/Databases"));

    Installer::Result result;
    {
        const KelvTest::ReadOnlyPaths readOnly({staging});
        if (!readOnly.holds())
            QSKIP(qPrintable(readOnly.reason()));
        result = Installer::installFolder(resource, target, "ok", "failed");
    }
    QCOMPARE(result.outcome, Installer::Result::Failed);
    QCOMPARE(result.entry, QDir::toNativeSeparators(staging));
    QVERIFY2(result.errorText.contains(QDir::toNativeSeparators(staging + QStringLiteral("/one.json: "))),
             qPrintable(result.errorText));
    QCOMPARE(filesBelow(staging), QStringList{QStringLiteral("one.json")});
    QVERIFY(!QFileInfo::exists(target));
}

// Another user renames the unfinished copy away and a folder of the user's into its place as the
// copy ends, and makes a folder under the target's name, so the copy fails: the removal after it
// keeps that folder whole and the result says so.
void TestInstaller::failedCopyRemovesOnlyWhatItPutThere()
{
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/one.json"), "1");
    writeFile(resource + QStringLiteral("/sub/two.json"), "2");
    const QString clients = dir.filePath(QStringLiteral("Kelv/Clients"));
    const QStringList usersFiles{QStringLiteral("Muster_Lea/Analyse_1.json"), QStringLiteral("Muster_Lea/Notiz.txt")};
    writeUsersFiles(clients, usersFiles);
    const QString staging = dir.filePath(QStringLiteral("Kelv/.Databases.installing"));
    const QString target = dir.filePath(QStringLiteral("Kelv/Databases"));

    bool swapped = false;
    Installer::Result result;
    {
        // The copy's folder for temporaries goes once every file is in.
        const KelvTest::BeforeFolderRemoval swap(
            staging, QFileInfo(KelvTest::temporariesFolderIn(staging)).fileName(), [&] {
                swapped = QDir().rename(staging, staging + QStringLiteral(".aside")) && QDir().rename(clients, staging)
                          && QDir().mkdir(target);
            });
        result = Installer::installFolder(resource, target, "ok", "failed");
        QVERIFY(swap.ran());
    }
    QVERIFY(swapped);
    QCOMPARE(result.outcome, Installer::Result::Failed);
    QVERIFY2(result.left.contains(QDir::toNativeSeparators(staging) + QLatin1Char(' ')), qPrintable(result.left));
    QCOMPARE(filesBelow(staging), usersFiles);
    for (const QString& file : usersFiles)
        QCOMPARE(readFile(staging + QLatin1Char('/') + file), "Eigenes: " + file.toUtf8());
}

void TestInstaller::sendTextFileWaitsForTheTemplateFolder()
{
    const QString templates = DataFolder::subFolder(QStringLiteral("Templates"));
    // The folder's own installation failed this start: making the folder here would stop it for good.
    QCOMPARE(Installer::installTemplateFile(QStringLiteral(":/Templates/Templates_Sendetexte.json"),
                                            templates + QStringLiteral("/Templates_Sendetexte.json"))
                 .outcome,
             Installer::Result::AlreadyThere);
    QVERIFY(!QFileInfo::exists(templates));
    installAll();
    QVERIFY(filesBelow(templates).size() > 1);
}

// What stopped an installation is kept as the system gave it, so that the user can be told what
// helps: room on the disk, or a drive that can store the names.
void TestInstaller::failureKeepsItsCause_data()
{
    // The drive's limit, or -1 for a drive without one.
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("longName");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entry");
    QTest::newRow("full disk") << int(KelvTest::LimitedDrive::Limit::Full) << false << int(ENOSPC)
                               << QStringLiteral("Aminosäuren.pro");
    // Told as a name the drive cannot store, whatever the drive answered.
    QTest::newRow("a character the drive cannot store")
        << int(KelvTest::LimitedDrive::Limit::AsciiNamesOnly) << false << int(EINVAL)
        << QStringLiteral("Aminosäuren.pro");
    QTest::newRow("a name too long for the drive") << -1 << true << int(ENAMETOOLONG) << QString();
}

void TestInstaller::failureKeepsItsCause()
{
    QFETCH(int, limit);
    QFETCH(bool, longName);
    QFETCH(int, code);
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QString resource = dir.filePath(QStringLiteral("resource"));
    writeFile(resource + QStringLiteral("/Aminosäuren.pro"), "Lysin");
    const QString parent = dir.filePath(QStringLiteral("Kelv"));
    QVERIFY(QDir().mkpath(parent));
    // Its name fits the drive; the name of the folder it is built in beside it does not.
    const long nameMax = ::pathconf(QFile::encodeName(parent).constData(), _PC_NAME_MAX);
    const QString target = parent + QLatin1Char('/')
                           + (longName ? QString(int(nameMax > 0 ? nameMax : 255) - 2, QLatin1Char('D'))
                                       : QStringLiteral("Databases"));
    if (entry.isEmpty())
        entry = QDir::toNativeSeparators(target);

    Installer::Result result;
    {
        std::unique_ptr<KelvTest::LimitedDrive> drive;
        if (limit >= 0)
            drive = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit(limit));
        result = Installer::installFolder(resource, target, "ok", "failed");
        if (drive)
            QVERIFY(drive->refused() > 0);
    }
    QCOMPARE(result.outcome, Installer::Result::Failed);
    QCOMPARE(result.systemError, code);
    QCOMPARE(result.entry, entry);
    QCOMPARE(result.noRoom(), code == ENOSPC);
    QCOMPARE(result.nameNotStored(), code != ENOSPC);
    // Nothing is left: the next start tries again.
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestInstaller::firstStartInstallsTheBuiltInContent()
{
    QVERIFY(!QFileInfo::exists(DataFolder::path()));
    Camera mainWindow;

    for (const Installation& installation : installations) {
        const QString resource = QString::fromLatin1(installation.resource);
        const QString target = DataFolder::subFolder(QString::fromLatin1(installation.folder));
        // Content of other areas may still be missing from the resources; what is there is copied.
        if (!QFileInfo(resource).isDir()) {
            QVERIFY2(!QFileInfo::exists(target), qPrintable(target));
            continue;
        }
        QCOMPARE(filesBelow(target), filesBelow(resource));
        for (const QString& file : filesBelow(target)) {
            const QString path = target + QLatin1Char('/') + file;
            QCOMPARE(readFile(path), readFile(resource + QLatin1Char('/') + file));
            QVERIFY2((QFileInfo(path).permissions() & ownerReadWrite) == ownerReadWrite, qPrintable(path));
            QVERIFY2(!(QFileInfo(path).permissions() & writableByOthers), qPrintable(path));
        }
    }
    const QStringList databases = QDir(DataFolder::subFolder(QStringLiteral("Databases"))).entryList(QDir::Files);
    for (const QString& builtIn : {QStringLiteral("Farben.pro"), QStringLiteral("Chakren.pro"),
                                   QStringLiteral("Astrologie_Planeten.pro")})
        QVERIFY2(databases.contains(builtIn), qPrintable(builtIn));

    // The list is filled after the installation.
    const QListWidget* list = mainWindow.findChild<QListWidget*>(QStringLiteral("listWidget_2"));
    QVERIFY(list);
    QCOMPARE(list->count(), databases.size());
    QCOMPARE(mainWindow.myDatabasesList, QDir(DataFolder::subFolder(QStringLiteral("Databases")), QStringLiteral("*.pro")).entryList());
}

void TestInstaller::deletedDatabaseStaysDeletedUntilTheFolderIsGone()
{
    installAll();
    const QString databases = DataFolder::subFolder(QStringLiteral("Databases"));
    const QString farben = databases + QStringLiteral("/Farben.pro");
    QVERIFY(QFile::remove(farben));

    installAll();
    QVERIFY(!QFileInfo::exists(farben));

    QVERIFY(QDir(databases).removeRecursively());
    installAll();
    QVERIFY(QFileInfo::exists(farben));
}

void TestInstaller::templateFolderGetsOnlyTheMissingSendTextFile()
{
    const QString resource = QStringLiteral(":/Templates/Templates_Sendetexte.json");
    const QString templates = DataFolder::subFolder(QStringLiteral("Templates"));
    const QString target = templates + QStringLiteral("/Templates_Sendetexte.json");
    writeFile(templates + QStringLiteral("/eigene.html"), "mine");

    installAll();

    QCOMPARE(readFile(templates + QStringLiteral("/eigene.html")), QByteArray("mine"));
    if (!QFileInfo::exists(resource)) {
        QVERIFY(!QFileInfo::exists(target));
        QSKIP("the resources hold no send-text template yet");
    }
    QCOMPARE(filesBelow(templates), (QStringList{QStringLiteral("Templates_Sendetexte.json"),
                                                 QStringLiteral("eigene.html")}));
    QCOMPARE(readFile(target), readFile(resource));
    QVERIFY((QFileInfo(target).permissions() & ownerReadWrite) == ownerReadWrite);

    // A changed copy is the user's and stays.
    writeFile(target, "{}");
    installAll();
    QCOMPARE(readFile(target), QByteArray("{}"));
}

void TestInstaller::firstStartOnAFullDiskIsReportedAndCompletedLater()
{
    MessageBox::clearShown();
    const QString databases = DataFolder::subFolder(QStringLiteral("Databases"));
    const QString levels = DataFolder::subFolder(QStringLiteral("Ebenen_Levels"));
    {
        // Room for the small templates and level systems, not for the rate databases.
        KelvTest::FileSizeLimit fullDisk(8192);
        Camera mainWindow;
        QCoreApplication::processEvents();
    }
    QVERIFY(!QFileInfo::exists(databases));
    QCOMPARE(filesBelow(levels), filesBelow(QStringLiteral(":/Ebenen")));
    // Without a camera the main window says so too; the installation has a box of its own.
    QList<MessageBox::Shown> installation;
    for (const auto& box : MessageBox::shown()) {
        if (box.text.contains(QStringLiteral("Databases: ")))
            installation << box;
    }
    QCOMPARE(installation.size(), 1);
    QCOMPARE(installation.first().icon, QMessageBox::Warning);
    QVERIFY(installation.first().text.contains(QStringLiteral(".pro: ")));
    QVERIFY(!installation.first().text.contains(QStringLiteral("Ebenen_Levels")));
    // In the user's language (German unless chosen otherwise).
    QVERIFY2(installation.first().text.contains(QStringLiteral("Datenordner")), qPrintable(installation.first().text));

    MessageBox::clearShown();
    {
        Camera mainWindow;
        QCoreApplication::processEvents();
    }
    QCOMPARE(filesBelow(databases), filesBelow(QStringLiteral(":/profiDatenbankenFiles")));
    for (const auto& shown : MessageBox::shown())
        QVERIFY2(!shown.text.contains(QStringLiteral("Databases: ")), qPrintable(shown.text));
}

// The box of a first start that could not install says what helps: room on a full disk, and
// not that on a drive that cannot store the names of the built-in files, whose cause it gives.
void TestInstaller::firstStartToldWhatHelps_data()
{
    QTest::addColumn<KelvTest::LimitedDrive::Limit>("limit");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("makeRoom");
    QTest::newRow("full disk") << KelvTest::LimitedDrive::Limit::Full << int(ENOSPC) << true;
    // Built-in content cannot be renamed: the line names the cause without that advice.
    QTest::newRow("a character the drive cannot store")
        << KelvTest::LimitedDrive::Limit::AsciiNamesOnly << int(EILSEQ) << false;
}

void TestInstaller::firstStartToldWhatHelps()
{
    QFETCH(KelvTest::LimitedDrive::Limit, limit);
    QFETCH(int, code);
    QFETCH(bool, makeRoom);
    MessageBox::clearShown();
    {
        const KelvTest::LimitedDrive drive(limit);
        Camera mainWindow;
        QCoreApplication::processEvents();
    }
    QVERIFY(!QFileInfo::exists(DataFolder::subFolder(QStringLiteral("Databases"))));
    QList<MessageBox::Shown> installation;
    for (const auto& box : MessageBox::shown()) {
        if (box.text.contains(QStringLiteral("Databases: ")))
            installation << box;
    }
    QCOMPARE(installation.size(), 1);
    const QString text = installation.first().text;
    // The line of the databases names the file that failed and why.
    const QString line = text.section(QStringLiteral("\nDatabases: "), 1).section(QLatin1Char('\n'), 0, 0);
    const QString file = line.section(QStringLiteral(": "), 0, 0);
    QVERIFY2(file.endsWith(QLatin1String(".pro")), qPrintable(text));

    // The window spoke German, the program's default language.
    QVERIFY(QCoreApplication::installTranslator(&m_german));
    const QString cause = SystemErrorText::forCode(code);
    const QString room = QCoreApplication::translate(
        "Camera", "Please make room on the disk; what is missing is then installed at the next start.");
    QCoreApplication::removeTranslator(&m_german);
    QCOMPARE(line, file + QStringLiteral(": ") + cause);
    QVERIFY2(!text.contains(QString::fromLocal8Bit(std::strerror(code))), qPrintable(text));
    QCOMPARE(text.contains(room), makeRoom);
}

// The first start after another user renamed a folder where the installation keeps its unfinished
// copy: the box names the folder left and why, in the window's language, and nothing in it is lost.
void TestInstaller::firstStartNamesTheFolderItLeft_data()
{
    QTest::addColumn<bool>("othersFolder");
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder of the user's") << false
                                            << QStringLiteral("The folder %1 was not removed: it holds files that the "
                                                              "installation did not put there. Please move them to "
                                                              "where they belong, then remove the folder.");
    QTest::newRow("another user's folder") << true
                                           << QStringLiteral("The folder %1 was not removed: it belongs to another "
                                                             "user.");
}

void TestInstaller::firstStartNamesTheFolderItLeft()
{
    QFETCH(bool, othersFolder);
    QFETCH(QString, why);
    if (othersFolder && !KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    const QString staging = DataFolder::subFolder(QStringLiteral(".Databases.installing"));
    const QString file = staging + QStringLiteral("/Muster_Lea/Notiz.txt");
    writeFile(file, "Eigenes");
    if (othersFolder)
        QVERIFY(KelvTest::giveToOtherUser(staging));
    const QStringList before = KelvTest::contentOf(staging);
    MessageBox::clearShown();
    {
        Camera mainWindow;
        QCoreApplication::processEvents();
    }
    QCOMPARE(KelvTest::contentOf(staging), before);
    QCOMPARE(readFile(file), QByteArray("Eigenes"));
    QVERIFY(!QFileInfo::exists(DataFolder::subFolder(QStringLiteral("Databases"))));

    QList<MessageBox::Shown> installation;
    for (const auto& box : MessageBox::shown()) {
        if (box.text.contains(QDir::toNativeSeparators(staging)))
            installation << box;
    }
    QCOMPARE(installation.size(), 1);
    // The window spoke German, the program's default language.
    QVERIFY(QCoreApplication::installTranslator(&m_german));
    const QString german = QCoreApplication::translate("Installer", qPrintable(why)).arg(QDir::toNativeSeparators(staging));
    QCoreApplication::removeTranslator(&m_german);
    QVERIFY2(german != why.arg(QDir::toNativeSeparators(staging)), qPrintable(german));
    QVERIFY2(installation.first().text.contains(german), qPrintable(installation.first().text));
}

KELV_TEST_MAIN(TestInstaller)
#include "tst_installer.moc"
