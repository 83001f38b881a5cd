#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

// What a failed request means for the user, in a short translated text that says what
// happened and what to do, and what it means for the log. Neither ever holds the
// request's address: its query carries the account key or a file name with it, and
// Qt's own error strings repeat the whole URL.
namespace NetworkErrorText {

// The user's text for an error; httpStatus is the server's status (0 when none came).
// An operation ended without the user asking for it was ended by the time-out.
QString forError(QNetworkReply::NetworkError error, int httpStatus = 0, bool canceledByUser = false);
QString forReply(const QNetworkReply* reply, bool canceledByUser = false);

// The technical detail for the log: the error's name, the HTTP status and its reason.
QString logDetail(const QNetworkReply* reply);

// At most maxBytes of a body for the log, with the size of the rest.
QByteArray excerpt(const QByteArray& body, int maxBytes = 300);

} // namespace NetworkErrorText
