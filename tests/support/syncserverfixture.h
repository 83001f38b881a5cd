#pragma once

#include "serverfixture.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace KelvTest {

// A local file as a synchronisation sees it: its bytes and its modification time.
void writeFileModifiedAt(const QString& path, const QByteArray& bytes, const QDateTime& modified);
QByteArray readFileBytes(const QString& path);

// The server stand-in with a look into its store: the shared databases it offers and the
// folder where it keeps the files of one account key.
class SyncServerFixture : public ServerFixture
{
public:
    void putFactoryDatabase(const QString& name, const QByteArray& bytes);
    void putCommunityDatabase(const QString& name, const QByteArray& bytes);
    QString userFilesFolder(const QString& key) const;
};

// A loopback HTTP server that answers every request through a handler, for replies the
// stand-in never gives (broken listings, odd names, error statuses, silence).
class ReplyServer : public QObject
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
        int declaredLength = -1; // a length above the body's: the answer ends short of what it announced
    };
    using Handler = std::function<Response(const Request&)>;

    explicit ReplyServer(Handler handler);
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
