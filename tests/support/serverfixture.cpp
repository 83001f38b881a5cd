#include "serverfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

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

quint16 ServerFixture::freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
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
    serverPort = freePort();
    if (serverPort == 0)
        return fail(QStringLiteral("no free loopback port"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELV_SERVER_STORE"), storePath());
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("php"), {QStringLiteral("-S"), host(), QStringLiteral("-t"),
                                          QStringLiteral(KELV_SOURCE_DIR "/server")});
    if (!process.waitForStarted(5000))
        return fail(QStringLiteral("php did not start: ") + process.errorString());

    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 10000) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, serverPort);
        if (probe.waitForConnected(500))
            return true;
        if (process.state() != QProcess::Running)
            return fail(QStringLiteral("php ended: ") + QString::fromLocal8Bit(process.readAll()));
        QTest::qWait(20);
    }
    stop();
    return fail(QStringLiteral("php did not accept connections"));
}

void ServerFixture::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace KelvTest
