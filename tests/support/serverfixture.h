#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace KelvTest {

// Starts the server stand-in through scripts/serve (PHP's built-in web server on the scripts
// in server/) on a free loopback port, with a storage folder of its own, and stops it again.
class ServerFixture
{
public:
    ServerFixture();
    ~ServerFixture();

    // An environment variable for the server process; set before start().
    void setEnvironment(const QString& name, const QString& value);
    // How many requests the server takes at once (PHP_CLI_SERVER_WORKERS), as a real server
    // does; set before start(). Without it PHP answers one request after the other.
    void setWorkers(int count);
    // Starts the server on a loopback port of its own choosing and waits until it listens;
    // false with a reason in *error when it could not be started.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const;

    quint16 port() const { return serverPort; }
    // "127.0.0.1:<port>", as the program's host setting takes it.
    QString host() const;
    // The folder the server keeps its files in (KELV_SERVER_STORE).
    QString storePath() const;
    // What the server wrote since the last call: among others one line per request it took.
    QByteArray takeLog();
    // The folder that holds the storage folder; nothing else writes into it.
    QString rootPath() const { return root.path(); }

private:
    QTemporaryDir root;
    QProcess process;
    QMap<QString, QString> environment;
    quint16 serverPort = 0;
};

// A loopback port where no server answers: a socket holds it bound without listening, so
// connections to it are refused for as long as it lives. A port that was merely closed
// could meanwhile be taken by a server of another test running at the same time.
class RefusingPort
{
public:
    RefusingPort();
    // "127.0.0.1:<port>", as the program's host setting takes it.
    QString host() const;

private:
    QTcpSocket holder;
};

} // namespace KelvTest
