// The checked write lands whole or leaves the old file as it was, also for small
// writes that a full disk cuts short, and the settings file stays private.
#include "failingfile.h"
#include "limiteddrive.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "temporarybeside.h"
#include "testenvironment.h"
#include "datafixtures.h"

#include "analysis/followuptests.h"
#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/settingsfile.h"
#include "app/systemerrortext.h"
#include "clients/clientfiles.h"
#include "databases/spreadsheettransfer.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Reads a whole file for comparisons; a file that cannot be opened, missing ones included, reads
// as an empty array, so a check against expected content then fails rather than stopping the test.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes fixtures without the checked write, so the state before a test does not depend on the
// code under test. A failed QVERIFY here returns from this helper only; QTest still records the
// failure.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QStringList folderEntries(const QString& folder)
{
    // Hidden and system entries are listed too, so dot-named lock files and the folder for
    // temporaries count as leftovers; sorting makes the comparison independent of directory order.
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// A settings folder after commits: the settings file and the lock the commits take turns on.
QStringList settingsFolderEntries(const QString& path)
{
    // The lock's name comes from the settings file's name alone, as lockName is given only the
    // file name; commitWaitsForTheLock checks that it starts with a dot, which is why
    // folderEntries lists hidden entries.
    QStringList entries{QFileInfo(path).fileName(), CheckedWrite::SettingsFile::lockName(QFileInfo(path).fileName())};
    entries.sort();
    return entries;
}

// A camera photo's worth of bytes: more than one block of a read.
constexpr int photoSize = 141754;

using Writer = std::function<bool(const QString& path, const QByteArray& data, QString* error)>;

} // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system, or the data
// columns will not compile.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(KelvTest::LimitedDrive::Limit)
Q_DECLARE_METATYPE(KelvTest::FailingFile::Failure)

class TestCheckedWrite : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row starts from an emptied home
    // and sees no files left by the row before.
    void init() { KelvTest::clearHome(); }

    // A drive that cannot store a name answers as its driver does (invalid, not permitted, missing):
    // every way of giving a name tells the name as the cause, with the character the drive refused,
    // and makes nothing under it.
    void aNameTheDriveRefusesIsNamed_data()
    {
        // Each limit makes the drive refuse the name as a different driver does, while the test
        // expects one error text for all of them.
        QTest::addColumn<KelvTest::LimitedDrive::Limit>("limit");
        QTest::addColumn<QString>("way");
        using Limit = KelvTest::LimitedDrive::Limit;
        // Three drives times three ways give nine rows, named for example "fusefat, folder".
        const QList<QPair<const char*, Limit>> drives = {{"ntfs-3g", Limit::WindowsNamesInvalid},
                                                         {"fusefat", Limit::WindowsNamesNotPermitted},
                                                         {"exfat-fuse", Limit::WindowsNamesMissing}};
        for (const auto& drive : drives) {
            for (const char* way : {"new file", "replaced file", "folder"})
                QTest::addRow("%s, %s", drive.first, way) << drive.second << QString::fromLatin1(way);
        }
    }
    void aNameTheDriveRefusesIsNamed()
    {
        QFETCH(KelvTest::LimitedDrive::Limit, limit);
        QFETCH(QString, way);
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        QVERIFY(DataFolder::makeFolder(tests));
        // The "?" is the character a Windows-style name limit refuses; the error text is expected
        // to quote it.
        const QString name = QStringLiteral("Frage?");
        const QString path = tests + QLatin1Char('/') + name;
        QString error;
        bool made = true;
        {
            // The limit lasts only for this block, so the folder listing afterwards runs on an
            // ordinary drive.
            const KelvTest::LimitedDrive drive(limit);
            if (way == QLatin1String("new file"))
                made = CheckedWrite::saveNewFile(path, "{}", &error);
            else if (way == QLatin1String("replaced file"))
                made = CheckedWrite::saveFile(path, "{}", &error);
            else
                made = DataFolder::makeFolder(path, &error);
            // Checked before the limit ends: a refusal count above zero shows the failure came
            // from the drive and not from some other cause.
            QVERIFY(drive.refused() > 0);
        }
        QVERIFY(!made);
        // All three driver answers are expected to come out as the same text built from EINVAL and
        // the name.
        QCOMPARE(error, SystemErrorText::forName(EINVAL, name));
        QVERIFY2(error.contains(QStringLiteral("\"?\"")), qPrintable(error));
        // Nothing may be left under the tests folder: no file, no folder and no temporary from a
        // write that was started.
        QCOMPARE(folderEntries(tests), QStringList());
    }

    void writeCutShortKeepsTheOldFile_data()
    {
        // A writer column lets the same cut-short check run against the plain checked write and
        // against the follow-up writer.
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<qint64>("limit");
        const Writer saveFile = [](const QString& path, const QByteArray& data, QString* error) {
            return CheckedWrite::saveFile(path, data, error);
        };
        // The follow-up runs are written through the checked write as well.
        const Writer followUps = [](const QString& path, const QByteArray& data, QString* error) {
            // The data is wrapped as text in a JSON object, so the bytes written are more than
            // newSize; the row's limit still cuts them short.
            QJsonObject analysis{{QStringLiteral("analysis"),
                                  QJsonObject{{QStringLiteral("text"), QString::fromLatin1(data)}}}};
            return FollowUpTests::write(path, analysis, error);
        };
        // 8000 bytes against a 4096-byte limit: the write fails partway, after about half of the
        // data.
        QTest::newRow("small write, below the write buffer") << saveFile << 8000 << qint64(4096);
        // 300 bytes against 200: only 100 bytes fail to fit, so a writer that checks only large
        // shortfalls would pass this row wrongly.
        QTest::newRow("a few bytes past the limit") << saveFile << 300 << qint64(200);
        // 40000 bytes against 20000: the write fails after several buffered blocks have gone out.
        QTest::newRow("beyond the write buffer") << saveFile << 40000 << qint64(20000);
        QTest::newRow("follow-up runs") << followUps << 8000 << qint64(4096);
    }
    void writeCutShortKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(int, newSize);
        QFETCH(qint64, limit);
        // The folder is created inside the test home, which init clears before each row.
        QTemporaryDir folder(KelvTest::homePath() + QStringLiteral("/cut-XXXXXX"));
        const QString path = folder.filePath(QStringLiteral("kept.json"));
        // Known old content lets the test prove, byte for byte, that a failed write left the file
        // untouched.
        const QByteArray old("{\"old\": \"content the user kept\"}\n");
        writeBytes(path, old);

        QString error;
        bool written = true;
        {
            // The size limit applies only to the write inside this block; readBytes and
            // folderEntries below run without it.
            KelvTest::FileSizeLimit fullDisk(limit);
            written = writer(path, QByteArray(newSize, 'n'), &error);
        }
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        // The target must still hold the old bytes, not a truncated mix of old and new.
        QCOMPARE(readBytes(path), old);
        // The folder must hold only the target afterwards, so no temporary was left behind by the
        // failed write.
        QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("kept.json")});
    }

    void completeWriteReplacesAndKeepsAccess()
    {
        QTemporaryDir folder(KelvTest::homePath() + QStringLiteral("/whole-XXXXXX"));
        const QString path = folder.filePath(QStringLiteral("private.txt"));
        writeBytes(path, "old");
        // The old file is made private first, so the check after the write shows that replacing it
        // kept that access.
        QVERIFY(QFile::setPermissions(path, CheckedWrite::privatePermissions));
        // 12000 bytes is more than a single small write.
        const QByteArray data(12000, 'x');
        QString error;
        QVERIFY2(CheckedWrite::saveFile(path, data, &error), qPrintable(error));
        QCOMPARE(readBytes(path), data);
        // The mask 0x7077 keeps Qt's owner, group and other bits and drops the User bits, which Qt
        // fills in for the current user, so the comparison holds whoever runs the test.
        QCOMPARE(QFile::permissions(path) & 0x7077, CheckedWrite::privatePermissions);
        // Only the target may remain, so the temporary used for the replacement was renamed or
        // removed.
        QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("private.txt")});
    }

    void linkStaysALink()
    {
        QTemporaryDir folder(KelvTest::homePath() + QStringLiteral("/link-XXXXXX"));
        const QString target = folder.filePath(QStringLiteral("target.txt"));
        const QString link = folder.filePath(QStringLiteral("link.txt"));
        writeBytes(target, "old");
        QVERIFY(QFile::link(target, link));
        // Saving through the link must write the target's content and must not replace the link
        // with a regular file.
        QVERIFY(CheckedWrite::saveFile(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(target), QByteArray("new"));
    }

    void settingsCutShortKeepTheOldFile()
    {
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        {
            // The first commit creates the folder and the file; the scope ends the SettingsFile
            // before the failing commit below opens its own.
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/accountKey"), QStringLiteral("A-1234"));
            file.settings().setValue(QStringLiteral("Camera/size"), QSize(800, 600));
            QVERIFY(file.commit());
        }
        const QByteArray old = readBytes(path);
        QVERIFY(!old.isEmpty());

        QString error;
        bool committed = true;
        {
            CheckedWrite::SettingsFile file(path);
            // 9000 characters is far beyond the 4096-byte limit set next, so the commit must fail;
            // the value is set before the limit, so only the commit runs under it.
            file.settings().setValue(QStringLiteral("Camera/customDirective"), QString(9000, QLatin1Char('d')));
            KelvTest::FileSizeLimit fullDisk(4096);
            committed = file.commit(&error);
        }
        QVERIFY(!committed);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), old);
        // After a failed commit the folder may hold only the settings file and its lock, with no
        // temporary.
        QCOMPARE(folderEntries(QFileInfo(path).path()), settingsFolderEntries(path));
    }

    void settingsAreTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("existedReadableByAll");
        QTest::newRow("new file") << false;
        QTest::newRow("file readable by all") << true;
    }
    void settingsAreTheOwnersAlone()
    {
        QFETCH(bool, existedReadableByAll);
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        // One row starts from an existing file that group and others can read, to show that a
        // commit narrows wider access and does not just keep it.
        if (existedReadableByAll) {
            QDir().mkpath(QFileInfo(path).path());
            writeBytes(path, "[Camera]\nhttpModus=modus1\n");
            QVERIFY(QFile::setPermissions(path, CheckedWrite::privatePermissions | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
        }
        // Two rounds with different values, "P-0" then "P-1", so each commit writes new content;
        // the second round replaces a file the first commit wrote.
        for (int round = 0; round < 2; ++round) {
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/publishingKey"), QStringLiteral("P-%1").arg(round));
            QVERIFY(file.commit());
            QCOMPARE(QFile::permissions(path) & 0x7077, CheckedWrite::privatePermissions);
        }
    }

    // Writers that read the file at the same time and commit at the same time, as two
    // windows or two instances would: each keeps its own key, or says that it did not.
    void concurrentCommitsLoseNoKey()
    {
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        {
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvDark"));
            QVERIFY(file.commit());
        }
        // Ten writers, each with its own key "Camera/writer0" to "Camera/writer9".
        constexpr int writers = 10;
        // int and not bool: std::vector<bool> packs its elements into shared bits, so threads
        // writing neighbouring entries would race.
        std::vector<int> committed(writers, 0);
        std::vector<QString> errors(writers);
        // allHaveRead counts writers that have built their SettingsFile; commitNow holds them all
        // back until every one has read.
        QSemaphore allHaveRead;
        QSemaphore commitNow;
        std::vector<std::thread> threads;
        for (int i = 0; i < writers; ++i) {
            threads.emplace_back([&, i] {
                CheckedWrite::SettingsFile file(path);
                file.settings().setValue(QStringLiteral("Camera/writer%1").arg(i), i);
                // Released after the value is set, so each writer's copy is already missing the
                // other writers' keys when the commits start.
                allHaveRead.release();
                commitNow.acquire();
                committed[size_t(i)] = file.commit(&errors[size_t(i)]);
            });
        }
        // Waits until all ten have read, then lets all ten commit together, so the commits truly
        // overlap.
        allHaveRead.acquire(writers);
        commitNow.release(writers);
        for (std::thread& thread : threads)
            thread.join();

        // Read from a copy: QSettings would answer from what it parsed before.
        QTemporaryFile copy(KelvTest::homePath() + QStringLiteral("/settings-copy-XXXXXX"));
        QVERIFY(copy.open());
        copy.write(readBytes(path));
        copy.close();
        const QSettings read(copy.fileName(), QSettings::IniFormat);
        int arrived = 0;
        for (int i = 0; i < writers; ++i) {
            // contains is needed as well as the value: a missing key reads as 0 through toInt,
            // which would wrongly count as present for writer 0.
            const bool there = read.value(QStringLiteral("Camera/writer%1").arg(i)).toInt() == i
                               && read.contains(QStringLiteral("Camera/writer%1").arg(i));
            arrived += there ? 1 : 0;
            if (committed[size_t(i)])
                QVERIFY2(there, qPrintable(QStringLiteral("writer %1 reported success, its key is missing").arg(i)));
            else
                QVERIFY(!errors[size_t(i)].isEmpty());
        }
        // Every key must arrive, not only those whose commit reported success, so a writer that
        // reported a failure still cannot have lost its key.
        QCOMPARE(arrived, writers);
        // The key written before the race must survive all ten merges.
        QCOMPARE(read.value(QStringLiteral("Camera/actualSkin")).toString(), QStringLiteral("KelvDark"));
        // The race must leave no temporaries, only the settings file and its lock.
        QCOMPARE(folderEntries(QFileInfo(path).path()), settingsFolderEntries(path));
    }

    // A write killed at any of its steps leaves its files in the program's folder for
    // temporaries beside its target, the account key among them; the next write into that
    // folder removes them, and the folder with them. A pipe found there is removed, never opened.
    void killedWriteLeavesNothingForLong_data()
    {
        // step names where the helper program kills its write; next names which kind of write
        // follows and cleans up.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("next");
        // Four steps for settings, five for imports (one of them leaves a pipe) and one for a
        // plain file: ten rows in all.
        for (const char* step : {"settings made", "settings written", "settings being written", "settings read back"})
            QTest::newRow(step) << QString::fromLatin1(step) << QStringLiteral("settings");
        for (const char* step : {"import made", "import first row", "import halfway", "import whole", "pipe"})
            QTest::newRow(step) << QString::fromLatin1(step) << QStringLiteral("import");
        QTest::newRow("file written") << QStringLiteral("file written") << QStringLiteral("file");
    }
    void killedWriteLeavesNothingForLong()
    {
        QFETCH(QString, step);
        QFETCH(QString, next);
        // The folder name has a space and an umlaut, so cleanup is exercised on a path that is not
        // plain ASCII.
        const QString folder = KelvTest::documentsPath() + QStringLiteral("/Ablage mit Ä");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + (next == QLatin1String("settings") ? QStringLiteral("/kelvSettings.conf")
                                                                           : QStringLiteral("/Abgebrochen.pro"));
        // A file of the user's that must come through both the killed write and the cleanup
        // unchanged.
        writeBytes(folder + QStringLiteral("/Eigenes.txt"), "des Nutzers");
        const QStringList before = folderEntries(folder);

        QProcess killed;
        // Runs the helper program named by KELV_KILLEDWRITE on the target and the step; it has to
        // end in a crash, which the next check asserts and reports with its stderr.
        killed.start(QStringLiteral(KELV_KILLEDWRITE), {target, step});
        QVERIFY(KelvTest::waitForFinished(killed));
        QVERIFY2(killed.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("ended with %1: %2").arg(killed.exitCode()).arg(
                     QString::fromLocal8Bit(killed.readAllStandardError()))));
        const QString temporaries = KelvTest::temporariesFolderIn(folder);
        // The kill must leave something in the folder for temporaries, or the cleanup below would
        // prove nothing.
        QVERIFY2(!folderEntries(temporaries).isEmpty(), "the killed write left nothing to remove");
        QStringList withTemporaries = before + QStringList{QFileInfo(temporaries).fileName()};
        withTemporaries.sort();
        // The only new entry beside the user's files is the folder for temporaries itself.
        QCOMPARE(folderEntries(folder), withTemporaries);
        // That folder is expected to be open to its owner only: read, write and search, nothing
        // for group or others.
        QCOMPARE(QFileInfo(temporaries).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QStringList made;
        QString error;
        // The follow-up write goes into the same folder, which is what has to trigger the removal
        // of the leftovers.
        if (next == QLatin1String("settings")) {
            CheckedWrite::SettingsFile file(target);
            file.settings().setValue(QStringLiteral("Camera/httpModus"), QStringLiteral("modus1"));
            QVERIFY2(file.commit(&error), qPrintable(error));
            made = settingsFolderEntries(target);
        } else if (next == QLatin1String("import")) {
            QCOMPARE(SpreadsheetTransfer::importIntoDatabase({{"neu"}}, folder + QStringLiteral("/Neu.pro")),
                     SpreadsheetTransfer::Result::Done);
            made << QStringLiteral("Neu.pro");
        } else {
            QVERIFY2(CheckedWrite::saveFile(folder + QStringLiteral("/Notiz.txt"), "neu", &error), qPrintable(error));
            made << QStringLiteral("Notiz.txt");
        }
        // The leftovers are gone, and the emptied folder for temporaries with them.
        QVERIFY(!QFileInfo::exists(temporaries));
        QStringList expected = before + made;
        expected.removeDuplicates();
        expected.sort();
        // Only what the follow-up write made has been added to the entries from before the kill.
        QCOMPARE(folderEntries(folder), expected);
        QCOMPARE(readBytes(folder + QStringLiteral("/Eigenes.txt")), QByteArray("des Nutzers"));
    }

    // What is named after a temporary file (a database's journal, the settings class's lock
    // file) goes with it, also where its writer failed and left it there; the folder for
    // temporaries goes with the last of them.
    void temporaryTakesWhatIsNamedAfterIt()
    {
        const QString target = KelvTest::documentsPath() + QStringLiteral("/Ablage/Voll.pro");
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QString folder;
        {
            // The temporary lives only for this block; its destruction is what has to take the
            // named files and the folder.
            KelvTest::TemporaryBeside beside(target, QStringLiteral("import"));
            const CheckedWrite::ProcessTemporary& temporary = beside.file;
            // An empty file name means the temporary could not be made; errorString then gives the
            // reason.
            QVERIFY2(!temporary.fileName().isEmpty(), qPrintable(temporary.errorString()));
            folder = QFileInfo(temporary.fileName()).path();
            // These files are made by the test, not through the temporary, as a database or
            // QSettings would leave them beside it.
            writeBytes(temporary.fileName() + QStringLiteral("-journal"), "journal");
            writeBytes(temporary.fileName() + QStringLiteral(".lock"), "lock");
        }
        // After the temporary ends, its folder is gone, so the journal and lock named after it
        // were removed first.
        QVERIFY(!QFileInfo::exists(folder));
        // The target's folder is left empty: the target itself was never written.
        QCOMPARE(folderEntries(QFileInfo(target).path()), QStringList());
    }

    // Only what ended writers left in the program's folder for temporaries goes: a file of the
    // user's stays whatever its name, beside the settings or in that folder, and so does what a
    // running program still writes.
    void filesOfOthersStay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("kept");
        // Every row writes the same fake account-key text, so a file wrongly removed or read would
        // show in the check below.
        QTest::newRow("a dated copy of the user's") << "kelvSettings.conf.check.2024.Januar" << false << true;
        QTest::newRow("a name with six letters at its end") << "kelvSettings.conf.saving.12345.abcdef" << false << true;
        QTest::newRow("named as an earlier version named its temporaries")
            << "kelvSettings.conf.saving.4194303.aB3xY9" << false << true;
        QTest::newRow("a backup of the user's") << "kelvSettings.conf.saving.backup" << false << true;
        QTest::newRow("named as this version names its temporaries") << "settings.4194303.aB3xY9" << false << true;
        QTest::newRow("a note in the program's folder") << "notiz.txt" << true << true;
        QTest::newRow("a name without a process number") << "settings.aB3xY9" << true << true;
        // Process 1 runs as long as the system does.
        QTest::newRow("temporary of a running program") << "settings.1.aB3xY9" << true << true;
        // A row whose process number names no running program, in the folder for temporaries: the
        // cleanup removes it.
        QTest::newRow("temporary of an ended program") << "settings.4194303.aB3xY9" << true << false;
        // A name with a further suffix after the temporary's name counts as belonging to it and
        // goes too.
        QTest::newRow("what the settings class wrote for it") << "settings.4194303.aB3xY9.Qz81kP" << true << false;
        // A read-back copy with the same kind of process number is a leftover as well.
        QTest::newRow("read-back copy of an ended program") << "check.4194303.Qz81kP" << true << false;
    }
    void filesOfOthersStay()
    {
        QFETCH(QString, name);
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, kept);
        const QString path = KelvTest::documentsPath() + QStringLiteral("/Einstellungen/kelvSettings.conf");
        {
            // A first commit creates the settings folder, so the foreign file can be placed beside
            // the settings or in the folder for temporaries.
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvDark"));
            QVERIFY(file.commit());
        }
        const QString temporaries = KelvTest::temporariesFolderIn(QFileInfo(path).path());
        // Only the in-folder rows make the folder for temporaries by hand; the others leave their
        // file beside the settings.
        if (inProgramFolder)
            QVERIFY(QDir().mkdir(temporaries));
        const QString other = (inProgramFolder ? temporaries : QFileInfo(path).path()) + QLatin1Char('/') + name;
        writeBytes(other, "[Camera]\naccountKey=A-1234\n");
        // A writer of this program that has read the file and not committed yet.
        CheckedWrite::SettingsFile pending(path);
        pending.settings().setValue(QStringLiteral("Camera/pending"), 1);

        {
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/httpModus"), QStringLiteral("modus1"));
            QString error;
            QVERIFY2(file.commit(&error), qPrintable(error));
        }
        // A plain save and a new-file save into the same folder give the cleanup two more chances
        // to remove the foreign file.
        QVERIFY(CheckedWrite::saveFile(QFileInfo(path).path() + QStringLiteral("/notes.txt"), "n"));
        QVERIFY(CheckedWrite::saveNewFile(QFileInfo(path).path() + QStringLiteral("/new.txt"), "n"));
        // Whether the file survived has to match the row; a kept file must also still have its
        // content unchanged.
        QCOMPARE(QFileInfo::exists(other), kept);
        if (kept)
            QCOMPARE(readBytes(other), QByteArray("[Camera]\naccountKey=A-1234\n"));
        QString error;
        // The pending writer commits last and must merge with the commit made after it had read:
        // both keys end up in the file.
        QVERIFY2(pending.commit(&error), qPrintable(error));
        const QByteArray written = readBytes(path);
        QVERIFY(written.contains("pending=1"));
        QVERIFY(written.contains("httpModus=modus1"));
    }

    // Where the folder for temporaries cannot be made, in a read-only folder, the write fails
    // with the system's reason, as a write into such a folder always did, and leaves nothing. A
    // link in that folder's place is never written through: a folder of this user's stands in.
    void folderForTemporariesInTheWay()
    {
        const QString folder = KelvTest::documentsPath() + QStringLiteral("/Fest");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/kept.txt");
        {
            // Makes the folder read-only for this block only; where that cannot be made to hold,
            // the test is skipped with the reason.
            const KelvTest::ReadOnlyPaths readOnly({folder});
            if (!readOnly.holds())
                QSKIP(qPrintable(readOnly.reason()));
            QString error;
            QVERIFY(!CheckedWrite::saveFile(path, "neu", &error));
            // Either EACCES or EPERM is accepted as the system's reason for refusing to create the
            // folder for temporaries.
            QVERIFY2(error == SystemErrorText::forCode(EACCES) || error == SystemErrorText::forCode(EPERM),
                     qPrintable(error));
            CheckedWrite::SettingsFile settings(folder + QStringLiteral("/kelvSettings.conf"));
            settings.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvDark"));
            // A settings commit into the read-only folder fails as well; error is reused for it.
            QVERIFY(!settings.commit(&error));
        }
        // Once the folder is writable again it holds nothing: neither attempt left a file or a
        // folder.
        QCOMPARE(folderEntries(folder), QStringList());

        // A link in the folder's place, to a folder of the user's.
        const QString elsewhere = KelvTest::documentsPath() + QStringLiteral("/Anderswo");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString temporaries = KelvTest::temporariesFolderIn(QFileInfo(path).path());
        // A symbolic link now stands at the path of the folder for temporaries, pointing to
        // another folder of the user's.
        QVERIFY(QFile::link(elsewhere, temporaries));
        // The save still succeeds and writes the target with its new content.
        QVERIFY(CheckedWrite::saveFile(path, "neu"));
        QCOMPARE(readBytes(path), QByteArray("neu"));
        // Nothing was written into the linked folder.
        QCOMPARE(folderEntries(elsewhere), QStringList());
        // Besides the saved file, only an entry with the temporaries folder's name is left in the
        // folder.
        QCOMPARE(folderEntries(folder), (QStringList{QFileInfo(temporaries).fileName(), "kept.txt"}));
    }

    // Writers in several processes that save into one folder at once: each removes the folder
    // for temporaries as it empties, also while another has just made it for a file of its own,
    // and every save still lands.
    void writersAtOnceAllSave_data()
    {
        QTest::addColumn<int>("writers");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void writersAtOnceAllSave()
    {
        QFETCH(int, writers);
        // A thousand saves per process gives many chances for one writer to remove the folder
        // while another has just made it.
        constexpr int saves = 1000;
        const QString folder = KelvTest::documentsPath() + QStringLiteral("/Gemeinsam");
        QVERIFY(QDir().mkpath(folder));
        std::vector<std::unique_ptr<QProcess>> processes;
        QStringList files;
        for (int i = 0; i < writers; ++i) {
            files << QStringLiteral("Schreiber %1.txt").arg(i);
            processes.push_back(std::make_unique<QProcess>());
            // Starts the helper program named by KELV_REPEATEDSAVES on its own file with the
            // number of saves.
            processes.back()->start(QStringLiteral(KELV_REPEATEDSAVES),
                                    {folder + QLatin1Char('/') + files.last(), QString::number(saves)});
        }
        // They wait for their input to close, and so begin together.
        for (const auto& process : processes)
            process->closeWriteChannel();
        for (const auto& process : processes) {
            // Each helper has to end normally with exit code zero; otherwise its exit code and
            // stderr are reported.
            QVERIFY(KelvTest::waitForFinished(*process));
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                     qPrintable(QStringLiteral("ended with %1: %2").arg(process->exitCode()).arg(
                         QString::fromLocal8Bit(process->readAllStandardError()))));
        }
        for (const QString& file : qAsConst(files))
            QCOMPARE(readBytes(folder + QLatin1Char('/') + file), QByteArray::number(saves - 1));
        // Only the writers' files are left, with no folder for temporaries.
        QCOMPARE(folderEntries(folder), files);
    }

    // A temporary file this process still writes stays whatever path led to its folder: a save
    // into that folder by another path (through a linked folder) takes it for no leftover.
    void liveTemporaryStaysWhateverPathLedToIt_data()
    {
        QTest::addColumn<bool>("temporaryThroughLink");
        QTest::newRow("temporary through the linked folder, save into the folder") << true;
        QTest::newRow("temporary in the folder, save through the linked folder") << false;
    }
    void liveTemporaryStaysWhateverPathLedToIt()
    {
        QFETCH(bool, temporaryThroughLink);
        const QString folder = KelvTest::documentsPath() + QStringLiteral("/Ablage");
        const QString linked = KelvTest::documentsPath() + QStringLiteral("/Verknüpft");
        QVERIFY(QDir().mkpath(folder));
        // linked is a symbolic link to folder, so both paths reach the same directory.
        QVERIFY(QFile::link(folder, linked));
        // The two rows swap which path the temporary is made under and which path the save goes
        // through.
        const QString temporaryPath = temporaryThroughLink ? linked : folder;
        const QString savePath = temporaryThroughLink ? folder : linked;
        {
            KelvTest::TemporaryBeside beside(temporaryPath + QStringLiteral("/Groß.pro"), QStringLiteral("import"));
            CheckedWrite::ProcessTemporary& temporary = beside.file;
            QVERIFY2(!temporary.fileName().isEmpty(), qPrintable(temporary.errorString()));
            // A journal named after the live temporary must survive the save, like the temporary
            // itself.
            const QString journal = temporary.fileName() + QStringLiteral("-journal");
            writeBytes(journal, "journal");
            QString error;
            // A save reached by the other path cleans that same folder, and must not take the live
            // temporary for a leftover.
            QVERIFY2(CheckedWrite::saveFile(savePath + QStringLiteral("/Notiz.txt"), "neu", &error), qPrintable(error));
            // Writing the temporary after the save shows that its file is still the one it opened.
            QVERIFY2(temporary.write("ganz", true, &error), qPrintable(error));
            QCOMPARE(readBytes(temporary.fileName()), QByteArray("ganz"));
            QCOMPARE(readBytes(journal), QByteArray("journal"));
        }
        // Once the temporary ends, only the saved note is left: temporary, journal and folder are
        // gone.
        QCOMPARE(folderEntries(folder), QStringList{"Notiz.txt"});
        QCOMPARE(readBytes(folder + QStringLiteral("/Notiz.txt")), QByteArray("neu"));
    }

    // A copy counts only once every byte of the source was read: a read that fails or comes
    // short leaves nothing at the target, and the source as it was. A photo to be moved into a
    // client folder then stays whole where the camera left it, made its owner's alone there.
    void copyTakesOnlyAWholeRead_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<KelvTest::FailingFile::Failure>("failure");
        QTest::addColumn<bool>("whole");
        // FailingFile fails once its read position reaches after: ReadError reports an error
        // there, and CutShort ends the data there.
        const auto readError = KelvTest::FailingFile::Failure::ReadError;
        const auto cutShort = KelvTest::FailingFile::Failure::CutShort;
        const struct
        {
            const char* name;
            qint64 after;
            KelvTest::FailingFile::Failure failure;
            bool whole;
        } reads[] = {
            {"read error midway", 20000, readError, false},
            {"read error at the start", 0, readError, false},
            {"read error before the last byte", photoSize - 1, readError, false},
            {"file cut short midway", 20000, cutShort, false},
            {"read error at the end", photoSize, readError, false},
            {"no read error", photoSize + 1, readError, true},
        };
        // Two modes times six reads give twelve rows.
        for (const bool photo : {false, true}) {
            for (const auto& read : reads)
                QTest::addRow("%s, %s", photo ? "photo moved" : "copy", read.name)
                    << photo << read.after << read.failure << read.whole;
        }
    }
    void copyTakesOnlyAWholeRead()
    {
        QFETCH(bool, photo);
        QFETCH(qint64, after);
        QFETCH(KelvTest::FailingFile::Failure, failure);
        QFETCH(bool, whole);
        const QString source = KelvTest::homePath() + QStringLiteral("/camera/photo.jpg");
        const QString folder = KelvTest::homePath() + QStringLiteral("/client");
        const QString target = folder + QStringLiteral("/2023.05.01_14.30.05_photo.jpg");
        // Removed and made anew, so no target or photo from an earlier row affects this one.
        for (const QString& path : {QFileInfo(source).path(), folder}) {
            QVERIFY(QDir(path).removeRecursively());
            QVERIFY(QDir().mkpath(path));
        }
        QByteArray bytes;
        // Bytes cycle through the values 0 to 250 (i = 1 gives 7, i = 36 gives 252 % 251 = 1), so
        // a block that is lost or moved would change the content.
        for (int i = 0; i < photoSize; ++i)
            bytes.append(char(i * 7 % 251));
        writeBytes(source, bytes);
        // Readable by all, as a camera backend leaves its photos.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::ReadOther));
        // The photo's move reports what became of it; a copy only whether it was made.
        PhotoMove move;
        // Both modes return whether the target was made and leave a reason; move is captured by
        // reference so the checks below can read the photo's outcome.
        const auto copy = [photo, &target, &move](QFile& file, QString* reason) {
            if (!photo)
                return CheckedWrite::copyToNewFile(file, target, reason);
            move = ClientFiles::movePhoto(file, target);
            *reason = move.reason;
            return move.outcome == PhotoMove::Outcome::Moved;
        };

        // With after at photoSize, all bytes are read before the error still fails the copy; only
        // photoSize + 1, past the end, is never reached.
        KelvTest::FailingFile file(source, after, failure);
        QString reason;
        // The copy has to succeed exactly when the read was whole.
        QCOMPARE(copy(file, &reason), whole);
        if (whole) {
            QCOMPARE(readBytes(target), bytes);
            // A moved photo is gone from the camera folder, while a plain copy keeps its source.
            QCOMPARE(QFileInfo::exists(source), !photo);
            return;
        }
        QVERIFY(!reason.isEmpty());
        // A failed copy or move leaves nothing in the client folder, not even a partial file.
        QCOMPARE(folderEntries(folder), QStringList());
        if (photo) {
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
            // After a failed move the photo has to be left owner-only, with no read access for
            // group or others.
            QVERIFY(move.leftPrivate);
            QVERIFY(!(QFile::permissions(source) & (QFile::ReadGroup | QFile::ReadOther)));
        }
        // The remaining checks need a source whose read failed with an error; rows that cut the
        // file short end here.
        if (failure == KelvTest::FailingFile::Failure::CutShort)
            return;
        // The failed read left the source byte for byte as it was.
        QCOMPARE(readBytes(source), bytes);

        // Read whole, the same source is taken.
        QFile wholeFile(source);
        QVERIFY(copy(wholeFile, &reason));
        QCOMPARE(readBytes(target), bytes);
    }

    // The commits take turns on a lock file of their own, which a lock emulated by record
    // locks (as on NFS) can take too: it is opened for writing. It shows as no file of the user's.
    void commitWaitsForTheLock()
    {
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QString lockFile = QFileInfo(path).path() + QLatin1Char('/') + CheckedWrite::SettingsFile::lockName(QFileInfo(path).fileName());
        QCOMPARE(QFileInfo(lockFile).path(), QFileInfo(path).path());
        // The lock's name starts with a dot, so folder listings hide it.
        QVERIFY(QFileInfo(lockFile).fileName().startsWith(QLatin1Char('.')));

        // The test takes an exclusive flock on the lock file itself, as another program's commit
        // would.
        const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        // Atomic because the writer thread sets it while the main thread reads it; committed is
        // read only after join.
        std::atomic<bool> done{false};
        bool committed = false;
        std::thread writer([&] {
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvDark"));
            committed = file.commit();
            done = true;
        });
        // 300 ms without the commit finishing shows that it waited for the lock held by the test.
        QTest::qWait(300);
        const bool waited = !done;
        ::close(held);
        writer.join();
        QVERIFY(waited);
        QVERIFY(committed);
        // After the commit, the lock file is expected to be owner-only like the settings.
        QCOMPARE(QFile::permissions(lockFile) & 0x7077, CheckedWrite::privatePermissions);
        // The lock stays next to the settings file, and nothing else is left.
        QCOMPARE(folderEntries(QFileInfo(path).path()), settingsFolderEntries(path));
    }

    // A key the caller removed goes; keys it left alone keep what another writer gave them.
    void commitTakesOnlyTheCallersChanges()
    {
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        {
            CheckedWrite::SettingsFile file(path);
            file.settings().setValue(QStringLiteral("Camera/size"), QSize(800, 600));
            file.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvLight"));
            file.settings().setValue(QStringLiteral("Camera/obsolete"), 1);
            QVERIFY(file.commit());
        }
        // slow reads the file before quick commits, then removes one key and changes another.
        CheckedWrite::SettingsFile slow(path);
        slow.settings().remove(QStringLiteral("Camera/obsolete"));
        slow.settings().setValue(QStringLiteral("Camera/size"), QSize(1024, 768));
        {
            CheckedWrite::SettingsFile quick(path);
            quick.settings().setValue(QStringLiteral("Camera/actualSkin"), QStringLiteral("KelvDark"));
            QVERIFY(quick.commit());
        }
        QString error;
        // slow commits after quick and must not write back the old skin it read: only its removal
        // and its size change are applied.
        QVERIFY2(slow.commit(&error), qPrintable(error));
        const QByteArray written = readBytes(path);
        QVERIFY(written.contains("actualSkin=KelvDark"));
        // QSettings writes a QSize in INI text as "@Size(w h)".
        QVERIFY(written.contains("size=@Size(1024 768)"));
        QVERIFY(!written.contains("obsolete"));
    }

    // Values that INI text brings back in another type still count as written.
    void settingsOfEveryKindCommit()
    {
        const QString path = KelvTest::homePath() + QStringLiteral("/Settings/kelvSettings.conf");
        CheckedWrite::SettingsFile file(path);
        QSettings& settings = file.settings();
        // Numbers, booleans and lists come back from INI text as strings or other types, yet the
        // commit has to count them as written.
        settings.setValue(QStringLiteral("Camera/count"), 42);
        settings.setValue(QStringLiteral("Camera/flag"), true);
        settings.setValue(QStringLiteral("Camera/ratio"), 0.25);
        settings.setValue(QStringLiteral("Camera/emptyList"), QStringList());
        settings.setValue(QStringLiteral("Camera/list"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        settings.setValue(QStringLiteral("Camera/rect"), QRect(1, 2, 3, 4));
        // A byte array with a NUL and an empty string are cases that INI text stores in a special
        // form.
        settings.setValue(QStringLiteral("Camera/bytes"), QByteArray("\x00\x01", 2));
        settings.setValue(QStringLiteral("Camera/umlaut"), QString::fromUtf8("Änderungen"));
        settings.setValue(QStringLiteral("Camera/empty"), QString());
        QString error;
        QVERIFY2(file.commit(&error), qPrintable(error));
        // A separate QSettings reads the committed file, so the values come from disk and not from
        // the writer's memory.
        const QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.value(QStringLiteral("Camera/count")).toInt(), 42);
        QCOMPARE(read.value(QStringLiteral("Camera/umlaut")).toString(), QString::fromUtf8("Änderungen"));
    }
};

KELV_TEST_MAIN(TestCheckedWrite)
#include "tst_checkedwrite.moc"
