/*
 * Declares the database upload queue: the files waiting in files, the requests in flight in
 * replies, and the counters that make up the progress label.
 */
#pragma once

#include "sync/syncfile.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QProgressDialog>
#include <QStringList>

class QNetworkReply;

// Sends rate database files of the Databases folder to the database script.
class NetworkManagerUploadDatabases : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerUploadDatabases(QObject* parent);
    ~NetworkManagerUploadDatabases() override;

    void setKey(const QString& key);
    void enqueue(SyncFile file);
    void enqueue(const QList<SyncFile>& list);

    QStringList problems() const { return problemList; }
    QProgressDialog* progressDialog() { return progress; }

    QNetworkAccessManager manager;
    // Created in the constructor without a parent, and deleted by the destructor.
    QProgressDialog* progress = nullptr;
    QList<SyncFile> files;
    // The requests still outstanding; startNextUpload sends nothing while this list holds any.
    QList<QNetworkReply*> replies;
    QString accountKey;
    int doneCount = 0;
    int totalCount = 0;

signals:
    void finished();
    void canceled();

public slots:
    void startNextUpload();
    void uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private:
    void handleReply(QNetworkReply* finishedReply, const QString& fileName);
    void cancelRun();

    QStringList problemList;
    // Set once the run has finished or been cancelled; after that, further cancels and starts do
    // nothing.
    bool ended = false;
};
