#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace KelvTest {

// The server stand-in (PHP's built-in server over server/) on a free loopback port,
// with a store of its own in a temporary folder. Stopped when the fixture goes.
class SyncServerFixture
{
public:
    // serverDir is the folder holding the stand-in's scripts.
    explicit SyncServerFixture(const QString& serverDir);
    ~SyncServerFixture();

    // Starts the server and waits until it answers; false when it cannot be started.
    bool start();
    void stop();

    // "127.0.0.1:<port>", the value of the program's host setting.
    QString host() const;
    QString storePath() const { return store.path(); }

    // Puts a file into the shared factory or community databases.
    void putFactoryDatabase(const QString& name, const QByteArray& bytes);
    void putCommunityDatabase(const QString& name, const QByteArray& bytes);

    // The folder where the store keeps the user files of a key.
    QString userFilesFolder(const QString& key) const;

private:
    QString scripts;
    QTemporaryDir store;
    QProcess process;
    quint16 port = 0;
};

// A loopback HTTP server that answers every request through a handler, for replies the
// stand-in never gives (broken listings, odd names, error statuses, silence).
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QUrlQuery query;
        QByteArray body;
        QByteArray contentType;
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool silent = false; // never answer: the client's time-out must end the request
    };
    using Handler = std::function<Response(const Request&)>;

    explicit ScriptedHttpServer(Handler handler);
    QString host() const;
    QList<Request> requests() const { return received; }

private:
    void readFrom(QTcpSocket* socket);

    Handler handler;
    QHash<QTcpSocket*, QByteArray> buffers;
    QList<Request> received;
    // Last, so that it and its sockets go before the buffers they report to.
    QTcpServer server;
};

// The parts of a multipart form body, in order: name, content type of the part, body.
struct FormPart
{
    QByteArray name;
    QByteArray contentType;
    QByteArray body;
};
QList<FormPart> parseMultipart(const QByteArray& contentType, const QByteArray& body);

} // namespace KelvTest
