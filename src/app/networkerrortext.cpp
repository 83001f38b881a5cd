/*
 * Turns a failed network reply into two texts: a short translated sentence for the user, and a
 * technical line for the log. It also trims a response body to a size fit for the log. forReply
 * reads the reply's error and HTTP status and hands them to forError. forError chooses by the
 * transport error first and looks at the status only when that error has no case of its own.
 * logDetail names the error by its enum key and adds the status with its reason phrase. None of
 * these functions reads the request's URL.
 */
#include "networkerrortext.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace NetworkErrorText {

namespace {
// The translation context of the texts below.
struct Texts
{
    // Gives Texts a static tr() under the context NetworkErrorText, so every sentence below is
    // translated in that one context.
    Q_DECLARE_TR_FUNCTIONS(NetworkErrorText)
};

int statusOf(const QNetworkReply* reply)
{
    // When no HTTP response came, the attribute is empty and toInt() yields 0, which the callers
    // take as no status.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
} // namespace

QString forError(QNetworkReply::NetworkError error, int httpStatus, bool canceledByUser)
{
    switch (error) {
    case QNetworkReply::NoError:
        return QString();
    case QNetworkReply::OperationCanceledError:
        if (canceledByUser)
            return Texts::tr("The transfer was cancelled.");
        // The same text as TimeoutError, since a transfer the user did not cancel is one that the
        // time-out ended.
        return Texts::tr("The server did not answer in time. Check the internet connection and try again later.");
    case QNetworkReply::TimeoutError:
        return Texts::tr("The server did not answer in time. Check the internet connection and try again later.");
    case QNetworkReply::ConnectionRefusedError:
        return Texts::tr("The server refused the connection. Check the server address in the settings or try again "
                    "later.");
    case QNetworkReply::HostNotFoundError:
        return Texts::tr("The server could not be found. Check the internet connection and the server address in the "
                    "settings.");
    case QNetworkReply::RemoteHostClosedError:
        return Texts::tr("The server closed the connection early. Please try again later.");
    case QNetworkReply::SslHandshakeFailedError:
        return Texts::tr("No secure connection to the server could be made. Check the date and time of this computer "
                    "and the connection mode in the settings.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return Texts::tr("The network is not available. Check the internet connection and try again.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return Texts::tr("The proxy server could not be reached. Check the proxy settings of this computer.");
    default:
        // Errors with no case above, including those Qt reports for HTTP error statuses, are
        // explained by the status below.
        break;
    }
    // The specific statuses come before the ranges, and 500 and up before 400 and up. For example,
    // 404 matches none of 401, 403 or 413 and is below 500, so it gets the general text with HTTP
    // 404.
    if (httpStatus == 401 || httpStatus == 403)
        return Texts::tr("The server refused access (HTTP %1). Check your account key.").arg(httpStatus);
    if (httpStatus == 413)
        return Texts::tr("The server does not accept a file of this size (HTTP 413).");
    if (httpStatus >= 500)
        return Texts::tr("The server reported an error of its own (HTTP %1). Please try again later.").arg(httpStatus);
    if (httpStatus >= 400)
        return Texts::tr("The server could not handle the request (HTTP %1). Please try again later.").arg(httpStatus);
    // Reached with status 0 or any status below 400.
    return Texts::tr("The connection to the server failed. Please try again later.");
}

QString forReply(const QNetworkReply* reply, bool canceledByUser)
{
    return forError(reply->error(), statusOf(reply), canceledByUser);
}

QString logDetail(const QNetworkReply* reply)
{
    // valueToKey returns null for a value the enum does not name; the fallback keeps the detail
    // readable.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    QString detail = QString::fromLatin1(name ? name : "unknown error");
    const int status = statusOf(reply);
    // A line might read "ContentNotFoundError, HTTP 404 Not Found"; the server's reason phrase is
    // cut to 80 characters.
    if (status > 0) {
        detail += QStringLiteral(", HTTP %1 %2")
                      .arg(status)
                      .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(80));
    }
    return detail;
}

QByteArray excerpt(const QByteArray& body, int maxBytes)
{
    if (body.size() <= maxBytes)
        return body;
    // For example, a 500-byte body with maxBytes 300 gives its first 300 bytes followed by "...
    // (200 more bytes)".
    return body.left(maxBytes) + "... (" + QByteArray::number(body.size() - maxBytes) + " more bytes)";
}

} // namespace NetworkErrorText
