#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Every test runs in a home of its own under the temporary folder, which goes when the test
// ends. Where that folder cannot be made, a test stops at once and names TMPDIR, instead of
// running in the real home.
class TestTestIsolation : public QObject
{
    Q_OBJECT

private slots:
    void unusableTemporaryFolderStopsTheTest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder that does not exist") << "missing";
        QTest::newRow("file in the folder's place") << "file";
    }
    void unusableTemporaryFolderStopsTheTest()
    {
        QFETCH(QString, kind);
        QTemporaryDir scratch(KelvTest::homePath() + QStringLiteral("/isolation-XXXXXX"));
        const QString temporaryFolder = scratch.filePath(QStringLiteral("tmp"));
        if (kind == QLatin1String("file")) {
            QFile file(temporaryFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // This test program once more, asked only for its list of tests.
        QProcess test;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        test.setProcessEnvironment(environment);
        test.setWorkingDirectory(scratch.path());
        test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(KelvTest::waitForFinished(test));

        QVERIFY(test.exitStatus() != QProcess::NormalExit || test.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(test.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("TMPDIR")) && said.contains(temporaryFolder), qPrintable(said));
        QVERIFY(test.readAllStandardOutput().isEmpty());
        QCOMPARE(QFileInfo(temporaryFolder).isDir(), false);
    }

    // The home a test made goes when the test ends, also from under a folder with German
    // letters in its name, whichever locale the test runs in.
    void homeIsRemovedWhenTheTestEnds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("no locale") << QString();
        QTest::newRow("UTF-8 locale") << QStringLiteral("C.UTF-8");
    }
    void homeIsRemovedWhenTheTestEnds()
    {
        QFETCH(QString, locale);
        QTemporaryDir scratch(KelvTest::homePath() + QStringLiteral("/isolation-XXXXXX"));
        const QString temporaryFolder = scratch.filePath(QStringLiteral("Übungen für Größe"));
        QVERIFY(QDir().mkpath(temporaryFolder));
        // This test program once more, asked only for its list of tests: it makes its home
        // under TMPDIR all the same.
        QProcess test;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QStringList names = environment.keys();
        for (const QString& name : names) {
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE")
                || name.startsWith(QLatin1String("LC_")))
                environment.remove(name);
        }
        if (!locale.isEmpty())
            environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        test.setProcessEnvironment(environment);
        test.setWorkingDirectory(scratch.path());
        test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(KelvTest::waitForFinished(test));
        QCOMPARE(test.exitStatus(), QProcess::NormalExit);
        QVERIFY2(test.exitCode() == 0, test.readAllStandardError().constData());
        QVERIFY(test.readAllStandardOutput().contains("homeIsRemovedWhenTheTestEnds"));

        QCOMPARE(QDir(temporaryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Qt scales and converts large pictures on its global thread pool, whose threads then idle
    // on. The application object ends them as it goes, but one may still be on its way out when
    // the exit handlers run, and the sanitizer build's leak check there, which stops every
    // thread, can crash on it: a test lets none of them outlive its tests.
    void poolThreadsEndWithTheTests()
    {
        QProcess test;
        test.start(QStringLiteral(KELV_THREADSATEXIT), QStringList());
        QVERIFY(KelvTest::waitForFinished(test));
        const QString said = QString::fromLocal8Bit(test.readAllStandardOutput());
        QVERIFY2(test.exitStatus() == QProcess::NormalExit && test.exitCode() == 0,
                 qPrintable(said + QString::fromLocal8Bit(test.readAllStandardError())));
        const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("after the test (\\d+)")).match(said);
        const QRegularExpressionMatch atExit = QRegularExpression(QStringLiteral("at exit (\\d+)")).match(said);
        QVERIFY2(left.hasMatch() && atExit.hasMatch(), qPrintable(said));
        QVERIFY2(left.captured(1).toInt() > 0, qPrintable(said));
        QCOMPARE(atExit.captured(1).toInt(), 0);
    }
};

KELV_TEST_MAIN(TestTestIsolation)
#include "tst_testisolation.moc"
