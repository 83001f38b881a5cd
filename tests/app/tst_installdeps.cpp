// scripts/install-deps, run by someone who is not root: sudo installs what is missing where it
// lets the user in; where there is no sudo, or it does not let the user in, the script names the
// missing packages and the command that installs them as root. The script meets stand-ins for
// the system's commands, so nothing is installed and the machine's own packages do not matter.
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

void writeCommand(const QString& folder, const QString& name, const QByteArray& script)
{
    QFile file(folder + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script);
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

} // namespace

class TestInstallDeps : public QObject
{
    Q_OBJECT

private slots:
    void missingPackagesAreNamedOrInstalled_data()
    {
        QTest::addColumn<QByteArray>("sudo");
        QTest::addColumn<bool>("installs");
        QTest::newRow("no sudo") << QByteArray() << false;
        QTest::newRow("sudo that refuses the user")
            << QByteArray("echo \"sudo: $USER is not in the sudoers file.\" >&2\nexit 1\n") << false;
        QTest::newRow("sudo that asks for a password and refuses the user")
            << QByteArray("if [ \"$1\" = -n ]; then echo 'sudo: a password is required' >&2; exit 1; fi\n"
                          "echo \"Sorry, user $USER may not run sudo.\" >&2\nexit 1\n")
            << false;
        QTest::newRow("sudo that lets the user in") << QByteArray("if [ \"$1\" = -n ]; then exit 0; fi\nexec \"$@\"\n")
                                                    << true;
    }
    void missingPackagesAreNamedOrInstalled()
    {
        QFETCH(QByteArray, sudo);
        QFETCH(bool, installs);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString bin = scratch.filePath(QStringLiteral("bin"));
        const QString asked = scratch.filePath(QStringLiteral("apt-get.log"));
        QVERIFY(QDir().mkpath(bin));
        // Everything is installed but two packages; the user is no root.
        writeCommand(bin, QStringLiteral("dpkg-query"),
                     "case \"$3\" in ccache|sqlite3) exit 1;; esac\nprintf 'install ok installed'\n");
        writeCommand(bin, QStringLiteral("id"), "echo 1000\n");
        writeCommand(bin, QStringLiteral("apt-get"), "echo \"$*\" >> '" + QFile::encodeName(asked) + "'\n");
        if (!sudo.isEmpty())
            writeCommand(bin, QStringLiteral("sudo"), sudo);
        const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
        QVERIFY(!grep.isEmpty());
        QVERIFY(QFile::link(grep, bin + QStringLiteral("/grep")));

        QProcess script;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), bin);
        environment.insert(QStringLiteral("HOME"), KelvTest::homePath());
        environment.insert(QStringLiteral("USER"), QStringLiteral("someone"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("/bin/bash"), {QStringLiteral(KELV_SOURCE_DIR "/scripts/install-deps")});
        QVERIFY(KelvTest::waitForFinished(script));
        const QString said = QString::fromLocal8Bit(script.readAllStandardError());
        QFile log(asked);
        const QString ran = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();

        if (installs) {
            QVERIFY2(script.exitCode() == 0, qPrintable(said));
            QVERIFY2(ran.contains(QStringLiteral("install")) && ran.contains(QStringLiteral("ccache sqlite3")),
                     qPrintable(ran));
        } else {
            QVERIFY(script.exitCode() != 0);
            QVERIFY2(said.contains(QStringLiteral("These packages are missing: ccache sqlite3\n")), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("  apt-get install --no-install-recommends ccache sqlite3\n")),
                     qPrintable(said));
            QCOMPARE(ran, QString());
        }
    }
};

KELV_TEST_MAIN(TestInstallDeps)
#include "tst_installdeps.moc"
