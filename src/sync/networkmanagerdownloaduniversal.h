#pragma once

#include "app/checkedwrite.h"
#include "sync/syncfile.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class QNetworkReply;

// Fetches synchronised files one request at a time and stores each in the folders its
// name calls for, keeping a replaced local file as an archive copy.
class NetworkManagerDownloadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerDownloadUniversal(QObject* parent);

    void setKey(const QString& key);
    void enqueue(const SyncFile& file);
    void enqueue(const QList<SyncFile>& list);

    // What went wrong in this run, one line per file, for the caller to show.
    QStringList problems() const { return problemList; }
    QProgressDialog* progressDialog() { return &progress; }

    QNetworkAccessManager manager;
    QList<SyncFile> files;
    QPointer<QNetworkReply> reply;
    QProgressDialog progress;
    QString accountKey;
    int doneCount = 0;
    int totalCount = 0;

signals:
    void canceled();
    void finished();
    void signal_download_done(QString message);
    void signal_download_failed(QString message);

public slots:
    void startNextDownload();
    void saveDownloadedFile(SyncFile sync, QByteArray array);
    bool saveToFolder(QString targetFolder, SyncFile sync, QByteArray array);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadReadyRead();
    QString createNewNameWithArchiveNoDots(QString fileName);

private:
    void handleReply(QNetworkReply* finishedReply, const SyncFile& sync);
    void cancelRun();

    QStringList problemList;
    // The folders this run writes into, each opened and checked once; closed when the run ends.
    CheckedWrite::RunFolders folders;
    bool ended = false;
    // The file in flight is asked for a second time, its first answer having come without content.
    bool askedAgain = false;
};
