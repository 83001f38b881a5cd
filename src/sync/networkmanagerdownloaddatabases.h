#pragma once

#include "app/checkedwrite.h"
#include "sync/syncfile.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class QNetworkReply;

// Fetches rate database files from the database script into the Databases folder.
class NetworkManagerDownloadDatabases : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerDownloadDatabases(QObject* parent);

    void setKey(const QString& key);
    void enqueue(const SyncFile& file);
    void enqueue(const QList<SyncFile>& list);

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
    void finished();
    void signal_download_done(QString message);

public slots:
    void startNextDownload();
    void saveDownloadedFile(SyncFile sync, QByteArray array);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadReadyRead();
    QString createNewNameWithArchive(QString baseName);

private:
    void handleReply(QNetworkReply* finishedReply, const SyncFile& sync);
    void cancelRun();
    // The stem and number an archive name is made of; the name is stem + "_" + number + ".db_archive".
    static QString archiveStem(const QString& baseName, int* number);

    QStringList problemList;
    // The folders this run writes into, each opened and checked once; closed when the run ends.
    CheckedWrite::RunFolders folders;
    bool stopped = false;
    // The file in flight is asked for a second time, its first answer having come without content.
    bool askedAgain = false;
};
