/*
 * Test helpers for sync: putting files into the server's store, a loopback HTTP server with canned
 * replies, and a parser for multipart bodies. ReplyServer listens on a free port. Each new
 * connection gets a byte buffer of its own, and every readyRead appends to it through readFrom.
 * Once the headers and the announced body have all arrived, the request is recorded, passed to the
 * handler, and answered, and the connection is closed. The buffer is dropped when its socket is
 * destroyed.
 */
#include "syncserverfixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

namespace KelvTest {

// Creates the folder as needed; if the file cannot be opened, nothing is written and no error is
// reported.
static void putFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void SyncServerFixture::putFactoryDatabase(const QString& name, const QByteArray& bytes)
{
    putFile(storePath() + QStringLiteral("/FactoryDatabases"), name, bytes);
}

void SyncServerFixture::putCommunityDatabase(const QString& name, const QByteArray& bytes)
{
    putFile(storePath() + QStringLiteral("/CommunityDatabases"), name, bytes);
}

QString SyncServerFixture::userFilesFolder(const QString& key) const
{
    // The folder name is the 64-character hex SHA-256 of the key's UTF-8 bytes.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return storePath() + QStringLiteral("/users/") + QString::fromLatin1(hash) + QStringLiteral("/SyncFiles");
}

ReplyServer::ReplyServer(Handler h)
    : handler(std::move(h))
{
    // Port 0 lets the system pick a free port, which host() then reports.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Drops the socket's buffer as it is destroyed, so the map keeps no entry for a freed
            // socket.
            connect(socket, &QObject::destroyed, this, [this, socket] { buffers.remove(socket); });
        }
    });
}

QString ReplyServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

void ReplyServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    // No blank line has arrived yet, so wait for more data with the partial bytes kept.
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    // Without a Content-Length header the body is taken as empty.
    int length = 0;
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toInt();
        else if (name == "content-type")
            request.contentType = value;
    }
    // A body that has not fully arrived waits for the next read; for example, headers ending at
    // offset 100 with length 20 need 124 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // One request per connection: any bytes beyond the body are discarded along with the buffer.
    buffer.clear();
    const int question = request.target.indexOf('?');
    if (question >= 0)
        request.query = QUrlQuery(QString::fromUtf8(request.target.mid(question + 1)));
    // Recorded before the handler runs, so silent requests are listed too.
    received.append(request);

    const Response response = handler(request);
    if (response.silent)
        return;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
    answer += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    // A declared length lets a test announce more or fewer bytes than the body holds, for example
    // 100 over a 10-byte body, to imitate a cut-off reply.
    const int announced = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
    answer += "Content-Length: " + QByteArray::number(announced) + "\r\n\r\n" + response.body;
    socket->write(answer);
    socket->disconnectFromHost();
}

QList<FormPart> parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    QList<FormPart> parts;
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        const int start = pos + delimiter.size();
        // A delimiter followed by "--" closes the body, so parsing ends there.
        if (body.mid(start, 2) == "--")
            break;
        const int next = body.indexOf(delimiter, start);
        if (next < 0)
            break;
        // Start is just past the delimiter. Skipping 2 passes the CRLF that ends that line, and
        // length next-start-4 also leaves out the CRLF that comes before the next delimiter.
        const QByteArray chunk = body.mid(start + 2, next - start - 4); // drop CRLF after the line and before the next
        const int split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray& line : chunk.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:")) {
                const int n = trimmed.indexOf("name=\"");
                // The name lies between name=" (6 characters) and the next quote.
                part.name = trimmed.mid(n + 6, trimmed.indexOf('"', n + 6) - n - 6);
            } else if (trimmed.toLower().startsWith("content-type:")) {
                part.contentType = trimmed.mid(13).trimmed();
            }
        }
        // The part's body begins after the blank line that ends its headers.
        part.body = chunk.mid(split + 4);
        parts.append(part);
        pos = next;
    }
    return parts;
}

void writeFileModifiedAt(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing QVERIFY returns from this helper and marks the test failed, but the caller carries
    // on unless it checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Flushing before the timestamp is set keeps a later buffered write from moving the
    // modification time again.
    file.flush();
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KelvTest
