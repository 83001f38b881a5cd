#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace KelvTest {

// Starts the server stand-in (PHP's built-in web server on the scripts in server/)
// on a free loopback port, with a storage folder of its own, and stops it again.
class ServerFixture
{
public:
    ServerFixture();
    ~ServerFixture();

    // An environment variable for the server process; set before start().
    void setEnvironment(const QString& name, const QString& value);
    // Starts the server and waits until it accepts connections; false with a reason
    // in *error when it could not be started.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const;

    quint16 port() const { return serverPort; }
    // "127.0.0.1:<port>", as the program's host setting takes it.
    QString host() const;
    // The folder the server keeps its files in (KELV_SERVER_STORE).
    QString storePath() const;
    // The folder that holds the storage folder; nothing else writes into it.
    QString rootPath() const { return root.path(); }

    // A loopback port that nothing listens on at the moment of the call.
    static quint16 freePort();

private:
    QTemporaryDir root;
    QProcess process;
    QMap<QString, QString> environment;
    quint16 serverPort = 0;
};

} // namespace KelvTest
