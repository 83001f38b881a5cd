#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Every test runs in a home of its own under the temporary folder. Where that folder cannot
// be made, a test stops at once and names TMPDIR, instead of running in the real home.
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
        QVERIFY(test.waitForFinished(KelvTest::hangGuardMs));

        QVERIFY(test.exitStatus() != QProcess::NormalExit || test.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(test.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("TMPDIR")) && said.contains(temporaryFolder), qPrintable(said));
        QVERIFY(test.readAllStandardOutput().isEmpty());
        QCOMPARE(QFileInfo(temporaryFolder).isDir(), false);
    }
};

KELV_TEST_MAIN(TestTestIsolation)
#include "tst_testisolation.moc"
