#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Talks to the publishing script on the server for one request: the check whether
// a broadcast code was used before, or the upload of an enciphered broadcast.
//
// Each request waits in a local event loop (so the windows stay live) for at most
// the time-out; cancelDownload() ends the wait early. Nothing here shows a window:
// the outcome comes back through the signals.
class SendungAnServer : public QObject
{
    Q_OBJECT

public:
    // Path of the publishing script on the server.
    static const QString scriptPath;
    // Milliseconds a request may take before it is given up.
    static constexpr int defaultTimeoutMs = 10000;

    // The settings file key of the 64-bit key shared with the companion app (decimal, or
    // hexadecimal with "0x").
    static const QString publishingKeySettingKey;

    explicit SendungAnServer(QObject* parent = nullptr);
    ~SendungAnServer() override;

    // The endpoint: HTTPS when the connection mode is exactly "modus1", else HTTP, on the
    // server host that synchronisation uses too.
    static QUrl endpointUrl();
    // The publishing key from the settings file, read into *key when it is Valid. The value is
    // never written to any output.
    enum class KeyState { Missing, NotANumber, Valid };
    static KeyState publishingKeyState(quint64* key);
    // Whether the settings file holds a valid publishing key, read into *key.
    static bool publishingKey(quint64* key) { return publishingKeyState(key) == KeyState::Valid; }

    // The count between the first "#" and the first "%" of an answer holding
    // "error-name-used"; 0 when the answer holds no such marker or no number.
    static int usedCount(const QString& answer);
    // The user's text for a refusal the publishing script gives in its answer; empty for an
    // answer that is no such refusal.
    static QString refusalText(const QString& answer);
    // The body up to its first NUL byte, as UTF-8.
    static QString answerText(const QByteArray& body);

    void setTimeoutMs(int milliseconds) { timeoutMs = milliseconds; }

    // Emits signal_checkedIfNameExists_done or signal_nameCheckFailed before it returns.
    void checkIfNameExists(const QString& code);
    // Emits signal_uploadSendung_done or signal_uploadFailed before it returns.
    void uploadSendung(const QString& code, const QByteArray& sendung);

    bool timedOut() const { return timedOutFlag; }
    bool canceled() const { return canceledFlag; }

signals:
    void signal_checkedIfNameExists_done(int number);
    void signal_nameCheckFailed(QString error);
    void signal_uploadSendung_done(QString answerServer);
    void signal_uploadFailed(QString error);

public slots:
    void cancelDownload();
    void updateUploadProgress(qint64 bytesRead, qint64 totalBytes);

private:
    // Waits until the reply ends, the time-out passes or the request is cancelled;
    // true when the reply ended by itself.
    bool waitForReply(QNetworkReply* reply);

    QNetworkAccessManager* manager;
    QPointer<QNetworkReply> running;
    int timeoutMs = defaultTimeoutMs;
    bool timedOutFlag = false;
    bool canceledFlag = false;
};
