/*
 * Sends the two requests of the publishing script and turns each outcome into exactly one signal,
 * holding the caller in a nested event loop meanwhile. checkIfNameExists sends a GET with the code
 * in the query, and uploadSendung sends a multipart POST that carries the broadcast JSON. Both
 * hand their reply to waitForReply, which records it in running, resets the time-out and cancel
 * flags, and returns once the reply ends, the timer fires or cancelDownload aborts it. Only after
 * that wait do the callers read canceledFlag and the reply's error and body. The static helpers
 * read the publishing key from the settings file and interpret the script's answer text.
 */
#include "sendunganserver.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/networkerrortext.h"
#include "sync/syncprotocol.h"

#include <QDebug>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrlQuery>

const QString SendungAnServer::scriptPath = QStringLiteral("/kelv_KRU_sendung_an_server01.php");
const QString SendungAnServer::publishingKeySettingKey = QStringLiteral("publishingKey");

namespace {

// Opens the settings file afresh on each call and reads the key from its "Camera" group. A missing
// key gives an empty string, and surrounding white space is dropped, so a value of only blanks
// counts as empty.
QString settingText(const QString& key)
{
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    // A value holding a comma reads back as a list; it is taken as the text it was.
    const QVariant value = settings.value(key);
    return (value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString())
        .trimmed();
}

// Builds one plain form-data field of the multipart body. The name goes into the
// Content-Disposition header, and the bytes are sent as they are, with no Content-Type of their
// own.
QHttpPart textPart(const QString& name, const QByteArray& body)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(body);
    return part;
}

} // namespace

SendungAnServer::SendungAnServer(QObject* parent)
    : QObject(parent)
    , manager(new QNetworkAccessManager(this))
{
}

// If a wait is still under way, its reply is aborted here. running is a QPointer, so a reply that
// is already deleted leaves it null and nothing is called.
SendungAnServer::~SendungAnServer()
{
    if (running)
        running->abort();
}

QUrl SendungAnServer::endpointUrl()
{
    return SyncProtocol::endpoint(scriptPath, httpModus);
}

SendungAnServer::KeyState SendungAnServer::publishingKeyState(quint64* key)
{
    const QString text = settingText(publishingKeySettingKey);
    // Blank or absent text is Missing, which is kept apart from text that is there but cannot be
    // read.
    if (text.isEmpty())
        return KeyState::Missing;
    bool ok = false;
    // The text is read as decimal unless it starts with "0x" in either case. For example, "0x1F"
    // and "31" both give 31. "0x" alone, or a value past 64 bits, fails the conversion.
    const quint64 value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                                      : text.toULongLong(&ok, 10);
    if (!ok)
        return KeyState::NotANumber;
    *key = value;
    return KeyState::Valid;
}

int SendungAnServer::usedCount(const QString& answer)
{
    if (!answer.contains(QLatin1String("error-name-used")))
        return 0;
    // Only the first "#" and the first "%" count. For "error-name-used #3%" the digits between
    // them give 3. A "%" before the "#", a missing one, or text between them that is not a number
    // all give 0.
    const int hash = answer.indexOf(QLatin1Char('#'));
    const int percent = answer.indexOf(QLatin1Char('%'));
    if (hash < 0 || percent <= hash)
        return 0;
    return answer.mid(hash + 1, percent - hash - 1).trimmed().toInt();
}

QString SendungAnServer::answerText(const QByteArray& body)
{
    // Everything from the first NUL byte on is dropped, so a body "ok\0xyz" reads as "ok". A body
    // with no NUL is taken whole.
    const int nul = body.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? body : body.left(nul));
}

QString SendungAnServer::refusalText(const QString& answer)
{
    // "error-key" is also the start of "error-key-not-configured": the longer one is asked first.
    if (answer.contains(QLatin1String("error-key-not-configured")))
        return tr("The server has no publishing key set up, so it cannot take broadcasts yet.\n\nPlease tell "
                  "support. Nothing was published.");
    if (answer.contains(QLatin1String("error-key")))
        return tr("The server could not read the broadcast: the publishing key in this program's settings is not "
                  "the key of the server and the mobile app.\n\nEnter the key you were given as \"publishingKey\" "
                  "in the settings file. Nothing was published.");
    if (answer.contains(QLatin1String("error-name-invalid")))
        return tr("The server refused the broadcast code: a code may only hold letters, digits, \"_\" and \"-\".\n\n"
                  "Please create another code. Nothing was published.");
    if (answer.contains(QLatin1String("error-missing-parts")))
        return tr("The server received the broadcast incomplete.\n\nPlease try again. Nothing was published.");
    if (answer.contains(QLatin1String("error-storage")))
        return tr("The server could not store the broadcast.\n\nPlease try again later. Nothing was published.");
    return QString();
}

bool SendungAnServer::waitForReply(QNetworkReply* reply)
{
    // running lets cancelDownload and the destructor reach this reply during the wait. The flags
    // are reset here so that a cancel from an earlier request does not carry over.
    running = reply;
    timedOutFlag = false;
    canceledFlag = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Whichever comes first, the timer or the reply's finished signal, ends the nested loop.
    // Events keep being processed while the loop runs, which is how cancelDownload can be called
    // during the wait.
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished() && !canceledFlag)
        loop.exec();
    // A cancelled reply is aborted and so also reports finished; canceledFlag keeps it from
    // counting as a reply that ended by itself.
    const bool finished = reply->isFinished() && !canceledFlag;
    if (!finished) {
        // Only a wait that neither finished nor was cancelled counts as a time-out.
        timedOutFlag = !canceledFlag;
        // The connection to the loop is cut before abort(), so the finished signal that abort()
        // sends does not reach the loop.
        disconnect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        reply->abort();
    }
    timer.stop();
    // Clearing running after the wait keeps a later cancelDownload from aborting a reply that is
    // no longer awaited.
    running.clear();
    return finished;
}

void SendungAnServer::checkIfNameExists(const QString& code)
{
    QUrl url = endpointUrl();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("checkIfNameExists"));
    query.addQueryItem(QStringLiteral("Sendung_Schluessel"), code);
    url.setQuery(query);

    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    const bool finished = waitForReply(reply);
    // deleteLater deletes only once control returns to the event loop, so the reply can still be
    // read below.
    reply->deleteLater();

    // The order matters: a cancelled or timed-out reply was aborted and carries an error of its
    // own, so those cases are reported before the reply's error is examined.
    if (canceledFlag) {
        emit signal_nameCheckFailed(tr("The request was cancelled."));
        return;
    }
    if (!finished) {
        // With the default of 10000 ms the message reads 10 seconds.
        emit signal_nameCheckFailed(
            tr("The server did not answer within %1 seconds. Please try again later.").arg(timeoutMs / 1000.0));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Publishing name check failed:" << NetworkErrorText::logDetail(reply);
        emit signal_nameCheckFailed(NetworkErrorText::forReply(reply));
        return;
    }
    const QString answer = answerText(reply->readAll());
    // This is tested before the general "error" check below, because "error-name-used" also
    // contains that word.
    if (answer.contains(QLatin1String("error-name-used"))) {
        qDebug() << "Sendung Antwort Server checkName: " << answer;
        // A server that says the code is used is believed even when its count is unreadable.
        emit signal_checkedIfNameExists_done(qMax(1, usedCount(answer)));
        return;
    }
    if (answer.trimmed().isEmpty()) {
        emit signal_nameCheckFailed(tr("The server gave no answer to the name check. Please try again later."));
        return;
    }
    // Any other answer with "error" in it is a refusal. An answer without it, whatever else it
    // says, means the code is free and reports 0.
    if (answer.contains(QLatin1String("error"))) {
        emit signal_nameCheckFailed(tr("The server refused the name check: %1").arg(answer.trimmed()));
        return;
    }
    emit signal_checkedIfNameExists_done(0);
}

void SendungAnServer::uploadSendung(const QString& code, const QByteArray& sendung)
{
    // USER is tried first, and USERNAME is used when USER is empty or unset.
    QString userName = qEnvironmentVariable("USER");
    if (userName.isEmpty())
        userName = qEnvironmentVariable("USERNAME");
    const QString cpu = QSysInfo::currentCpuArchitecture();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(textPart(QStringLiteral("Sendung_Schluessel"), code.toLatin1()));
    form->append(textPart(QStringLiteral("kelvApp"), QByteArrayLiteral("kelv_desktop")));
    form->append(textPart(QStringLiteral("Version"), QStringLiteral("%1.%2.%3").arg(4).arg(2).arg(2).toLatin1()));
    form->append(textPart(QStringLiteral("Language"), QLocale::system().name().toLatin1()));
    QHttpPart document;
    document.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    document.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"SendungJson\""));
    document.setBody(sendung);
    form->append(document);
    form->append(textPart(QStringLiteral("Serial"), accountKey.toLatin1()));
    form->append(textPart(QStringLiteral("DocumentsFolder"), documents.toLatin1()));
    form->append(textPart(QStringLiteral("UserName"), userName.toLatin1()));
    form->append(textPart(QStringLiteral("CPU"), cpu.toLatin1()));

    QNetworkReply* reply = manager->post(QNetworkRequest(endpointUrl()), form);
    // The form becomes a child of the reply, so it lives as long as the upload and is deleted with
    // the reply.
    form->setParent(reply);
    // Progress is only logged; the blocking wait below is not affected by it.
    connect(reply, &QNetworkReply::uploadProgress, this, &SendungAnServer::updateUploadProgress);
    const bool finished = waitForReply(reply);
    reply->deleteLater();

    // The same order applies as in the name check: cancel, then time-out, then the reply's own
    // error.
    if (canceledFlag) {
        emit signal_uploadFailed(tr("The request was cancelled."));
        return;
    }
    if (!finished) {
        emit signal_uploadFailed(tr("Network-TimeOut"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Publishing upload failed:" << NetworkErrorText::logDetail(reply);
        emit signal_uploadFailed(NetworkErrorText::forReply(reply));
        return;
    }
    // The answer is handed on as it is, refusals included; refusalText can turn such an answer
    // into a text for the user.
    emit signal_uploadSendung_done(answerText(reply->readAll()));
}

void SendungAnServer::cancelDownload()
{
    // The flag is set before abort() because abort() sends finished at once, which ends the wait;
    // waitForReply then reads the flag to tell a cancel from a finished reply. With no request
    // running, only the flag is set, and the next waitForReply clears it.
    canceledFlag = true;
    if (running)
        running->abort();
}

void SendungAnServer::updateUploadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // A total of 0 or less, as when the size is not known, is skipped, which also avoids a
    // division by zero. 512 of 1024 bytes logs 50.
    if (totalBytes > 0)
        qDebug() << "Uploading " << bytesRead << "/" << totalBytes << "%" << 100.0 * bytesRead / totalBytes;
}
