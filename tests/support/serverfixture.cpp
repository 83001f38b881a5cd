#include "serverfixture.h"

#include "testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>

#include <signal.h>

namespace KelvTest {

ServerFixture::ServerFixture()
{
    process.setProcessChannelMode(QProcess::MergedChannels);
}

ServerFixture::~ServerFixture()
{
    stop();
}

void ServerFixture::setEnvironment(const QString& name, const QString& value)
{
    environment.insert(name, value);
}

void ServerFixture::setWorkers(int count)
{
    setEnvironment(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QString::number(count));
}

QString ServerFixture::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort);
}

QString ServerFixture::storePath() const
{
    return root.path() + QStringLiteral("/store");
}

bool ServerFixture::isRunning() const
{
    return process.state() == QProcess::Running;
}

bool ServerFixture::start(QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!root.isValid())
        return fail(QStringLiteral("no temporary folder"));
    QDir().mkpath(storePath());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELV_SERVER_STORE"), storePath());
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    // Port 0: php takes a port that is free when it binds and names it in its start line.
    // A port picked beforehand could be taken by another test in between, and a probe would
    // then find that test's server instead of this one.
    serverPort = 0;
    // In a session of its own, so that stop() reaches the script, PHP and PHP's workers as one
    // process group: PHP leaves its workers running when only it is told to end.
    process.start(QStringLiteral("setsid"), {QStringLiteral(KELV_SOURCE_DIR "/scripts/serve"), QStringLiteral("0")});
    if (!guardedWait([this](int ms) { return process.waitForStarted(ms); }))
        return fail(QStringLiteral("scripts/serve did not start: ") + process.errorString());

    static const QRegularExpression started(
        QStringLiteral("Development Server \\(http://127\\.0\\.0\\.1:(\\d+)\\) started"));
    QByteArray output;
    const bool listening = guardedWait([&](int ms) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms) {
            const QRegularExpressionMatch match = started.match(QString::fromLocal8Bit(output));
            if (match.hasMatch()) {
                serverPort = quint16(match.captured(1).toUInt());
                return true;
            }
            if (process.state() != QProcess::Running)
                return false;
            if (process.waitForReadyRead(1000))
                output += process.readAll();
        }
        return false;
    });
    if (listening)
        return true;
    if (process.state() != QProcess::Running)
        return fail(QStringLiteral("php ended: ") + QString::fromLocal8Bit(output + process.readAll()));
    stop();
    return fail(QStringLiteral("php did not start listening: ") + QString::fromLocal8Bit(output));
}

QByteArray ServerFixture::takeLog()
{
    process.waitForReadyRead(100);
    return process.readAll();
}

void ServerFixture::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t group = pid_t(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(-group, SIGKILL);
        process.kill();
        process.waitForFinished(5000);
    }
}

RefusingPort::RefusingPort()
{
    // Without a shared address: no other socket can bind the port while this one holds it.
    holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}

QString RefusingPort::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(holder.localPort());
}

} // namespace KelvTest
