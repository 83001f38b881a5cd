// A read-only data folder: what an analysis and the settings would save is not
// saved, and the user hears of it once per session, with the folder named.
#include "testenvironment.h"

#include "analysis/analysisfile.h"
#include "analysis/sessionlog.h"
#include "app/datafolder.h"
#include "app/datafoldernotice.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Makes folders read-only for this process, also when it runs as root (the
// immutable attribute binds root too); undone when it goes.
class ReadOnlyFolders
{
public:
    explicit ReadOnlyFolders(const QStringList& folders)
        : m_folders(folders)
    {
        for (const QString& folder : m_folders) {
            // The owner keeps the right to read and enter the folder but loses write, so entries
            // can be listed but not made or removed.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // The exit code of chattr is not checked; where the attribute cannot be set, only the
            // permission bits hold, and the skip in readOnlyFolderIsReportedOnce catches a process
            // that writes past them.
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
        }
    }
    ~ReadOnlyFolders()
    {
        for (const QString& folder : m_folders) {
            // The attribute comes off before the permissions are restored, because while it is set
            // the permission change is refused too.
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

private:
    QStringList m_folders;
};

} // namespace

class TestReadOnlyDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void writableFolderIsNotReported()
    {
        // The data folder is made first so that the writability check sees an existing folder
        // rather than a missing one.
        QVERIFY(QDir().mkpath(DataFolder::path()));
        QVERIFY(DataFolder::isWritable());
        // A writable folder makes reportReadOnly return false and show no box.
        QVERIFY(!DataFolder::reportReadOnly(nullptr, QStringLiteral("the settings")));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void readOnlyFolderIsReportedOnce()
    {
        const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
        const QString sessions = DataFolder::subFolder(QStringLiteral("Sessions"));
        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        // The subfolders must exist before the folders go read-only, so that saving fails on a
        // refused write rather than on a missing folder.
        for (const QString& folder : {tests, sessions, clients})
            QVERIFY(QDir().mkpath(folder));
        // The guard lifts the attributes when the test function returns, also after a failed check
        // or a skip.
        ReadOnlyFolders readOnly({DataFolder::path(), tests, sessions, clients});
        // If writing still succeeds, the failures expected below cannot happen, so the case is
        // skipped instead of failed.
        if (DataFolder::isWritable())
            QSKIP("this system lets the test write into a read-only folder");

        KlientStruct anonym;
        anonym.nachname = QStringLiteral("Anonym");
        anonym.vorname = QStringLiteral("Scan");
        const QDateTime stamp(QDate(2021, 3, 4), QTime(17, 5, 9));
        QString error;
        // The expected warning is registered before the call that emits it; if it never comes,
        // QTest fails the case.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Couldn't open save file")));
        // An empty returned path means nothing was saved.
        QVERIFY(AnalysisFile::save(AnalysisFile::build({}, QImage(), anonym, {}, stamp), tests,
                                   clients + QStringLiteral("/Anonym_Scan"), stamp, anonym, &error)
                    .isEmpty());
        QVERIFY(!error.isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("session log could not be opened")));
        QVERIFY(!SessionLog::append(sessions, stamp.date(), QStringLiteral("block\n"), &error));

        // The analysis file, the log line and the settings of one session: one message.
        QVERIFY(DataFolder::reportReadOnly(nullptr, QStringLiteral("the analysis file")));
        // Later reports in the same session still return true, but no further box appears, as the
        // count of one below shows.
        QVERIFY(DataFolder::reportReadOnly(nullptr, QStringLiteral("the session log")));
        QVERIFY(DataFolder::reportReadOnly(nullptr, QStringLiteral("the settings")));
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown shown = MessageBox::shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Data folder is read-only"));
        // The path is looked for in native separators, the form the message text uses.
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(DataFolder::path())), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("Not saved: the analysis file.")));
        // Hidden entries are listed too, so the tests folder must hold no partial or temporary
        // file either.
        QCOMPARE(QDir(tests).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

KELV_TEST_MAIN(TestReadOnlyDataFolder)
#include "tst_readonlydatafolder.moc"
