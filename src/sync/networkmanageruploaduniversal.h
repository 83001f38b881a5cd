#pragma once

#include "sync/syncfile.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class QNetworkReply;

// Sends local files to the server one multipart request at a time.
class NetworkManagerUploadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerUploadUniversal(QObject* parent);

    void setKey(const QString& key);
    void enqueue(SyncFile file);
    void enqueue(const QList<SyncFile>& list);

    QStringList problems() const { return problemList; }
    // What enqueue left out because it could not be read, for the user; problems() holds
    // it too. Failed uploads are told one by one (uploadFailed), these are not.
    QStringList unreadFiles() const { return unreadList; }
    QProgressDialog* progressDialog() { return &progress; }

    QNetworkAccessManager manager;
    QProgressDialog progress;
    QList<SyncFile> files;
    QString accountKey;
    int doneCount = 0;
    int totalCount = 0;

signals:
    void finished();
    void canceled();
    // One file did not arrive; the text names it and the error, for the user.
    void uploadFailed(QString text);

public slots:
    void startNextUpload();
    void uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private:
    void handleReply(QNetworkReply* finishedReply, const QString& fileName);
    void cancelRun();

    QPointer<QNetworkReply> reply;
    QStringList problemList;
    QStringList unreadList;
    bool ended = false;
};
