/*
 * Downloads queued database files one by one into the Databases folder, keeping a replaced file
 * under a numbered archive name. enqueue schedules startNextDownload through the event loop when
 * the object is idle; startNextDownload sends one request, and handleReply saves the answer and
 * calls startNextDownload again, so only one reply exists at a time. The chain ends when the queue
 * is empty or a cancel has set stopped: the flag is cleared, the run's folders are closed and
 * finished() is emitted. Problems gather in problemList, which the caller reads through
 * problems().
 */
#include "networkmanagerdownloaddatabases.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/networkerrortext.h"
#include "sync/archivename.h"
#include "sync/syncprotocol.h"
#include "sync/transferqueue.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerDownloadDatabases::NetworkManagerDownloadDatabases(QObject* parent)
    : QObject(parent)
{
    progress.setCancelButtonText(tr("Cancel Download"));
    progress.setAutoClose(false);
    // With no minimum duration the dialog comes up at once instead of after a delay; with
    // autoClose off it stays open when its value reaches the maximum.
    progress.setMinimumDuration(0);
    // Cancelling stops the run after the file in flight; the caller still hears finished().
    connect(&progress, &QProgressDialog::canceled, this, &NetworkManagerDownloadDatabases::cancelRun);
}

void NetworkManagerDownloadDatabases::setKey(const QString& key)
{
    accountKey = key;
}

void NetworkManagerDownloadDatabases::enqueue(const SyncFile& file)
{
    // Only an idle object needs a start, since otherwise the chain through handleReply reaches the
    // new file. The zero timer lets further calls in the same pass queue up before the first
    // request goes out.
    if (files.isEmpty() && !reply)
        QTimer::singleShot(0, this, &NetworkManagerDownloadDatabases::startNextDownload);
    files.append(file);
    ++totalCount;
}

void NetworkManagerDownloadDatabases::enqueue(const QList<SyncFile>& list)
{
    TransferQueue::enqueueAll(this, list, &NetworkManagerDownloadDatabases::finished);
}

void NetworkManagerDownloadDatabases::startNextDownload()
{
    if (reply)
        return;
    if (files.isEmpty() || stopped) {
        qDebug() << "NetworkManagerDownloadDatabases::startNextDownload() : files Downloaded successfully: "
                 << doneCount << totalCount;
        stopped = false;
        files.clear();
        folders = CheckedWrite::RunFolders();
        {
            // Closing a progress dialog emits canceled; with its signals blocked, the close cannot
            // reach cancelRun and leave stopped set for the next run.
            const QSignalBlocker blocker(&progress);
            progress.close();
        }
        emit finished();
        return;
    }
    const SyncFile sync = files.takeFirst();
    QUrl url = SyncProtocol::endpoint(SyncProtocol::databaseScript, httpModus);
    url.setQuery(SyncProtocol::databaseDownloadQuery(sync.fileName));
    reply = manager.get(SyncProtocol::request(url));
    // The lambda keeps this reply, because reply is cleared before the next request is sent.
    QNetworkReply* current = reply;
    connect(current, &QNetworkReply::downloadProgress, this, &NetworkManagerDownloadDatabases::downloadProgress);
    connect(current, &QNetworkReply::finished, this, [this, current, sync]() { handleReply(current, sync); });
    progress.setLabelText(TransferQueue::label(QString(), doneCount, totalCount, QStringLiteral(": "), sync.fileName));
}

void NetworkManagerDownloadDatabases::handleReply(QNetworkReply* finishedReply, const SyncFile& sync)
{
    if (finishedReply->error() != QNetworkReply::NoError) {
        qWarning() << "Download failed:" << sync.fileName << NetworkErrorText::logDetail(finishedReply);
        // Cleared so that the next file's empty answer gets its own second request. A failure that
        // comes after a cancel is not listed.
        askedAgain = false;
        if (!stopped)
            problemList << tr("%1: download failed: %2").arg(sync.fileName, NetworkErrorText::forReply(finishedReply));
    } else {
        const QByteArray body = finishedReply->readAll();
        // A file answered without content comes once more and is counted then.
        if (!TransferQueue::askAgainIfEmpty(body, sync, files, askedAgain)) {
            ++doneCount;
            if (TransferQueue::downloadRefused(body, tr("%1: the server refused the download.").arg(sync.fileName),
                                               problemList)) {
                emit signal_download_done(QStringLiteral("downloadFailed"));
            } else {
                saveDownloadedFile(sync, body);
            }
        }
    }
    finishedReply->deleteLater();
    // The reply is deleted later because its finished signal is still being handled; clearing
    // reply lets startNextDownload send the next request.
    reply = nullptr;
    startNextDownload();
}

void NetworkManagerDownloadDatabases::cancelRun()
{
    // While this is set, failed replies are not listed and the next startNextDownload ends the
    // run.
    stopped = true;
    TransferQueue::abortRun(files, reply);
}

void NetworkManagerDownloadDatabases::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    if (!SyncProtocol::isSafeFileName(sync.fileName)) {
        qWarning() << "Download: refused file name" << sync.fileName;
        problemList << tr("%1: the name was refused because it could leave its folder.").arg(sync.fileName);
        return;
    }
    const QString folderPath = DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/');
    const QString target = folderPath + sync.fileName;

    QString archivePath;
    if (QFileInfo::exists(target)) {
        qDebug() << "file exists, try rename. " << sync.fileName;
        // Every archive of one database would get the same name; a taken name counts on instead.
        int number = 0;
        // Example: when baseNameOf gives "rates7", the stem is "rates" and the number 7, so the
        // loop tries "rates_8.db_archive", then "rates_9.db_archive" and so on until a name is
        // free.
        const QString stem = archiveStem(SyncProtocol::baseNameOf(sync.fileName), &number);
        QString archiveName;
        do {
            ++number;
            archiveName = ArchiveName::fitted(sync.fileName, stem,
                                              QLatin1Char('_') + QString::number(number) + QStringLiteral(".db_archive"));
        } while (QFileInfo::exists(folderPath + archiveName) || QFileInfo(folderPath + archiveName).isSymLink());
        qDebug() << "got name for rename " << archiveName;
        archivePath = folderPath + archiveName;
    }

    TransferQueue::storeDownload(folders, target, array, archivePath, sync.lastModified, problemList);
}

void NetworkManagerDownloadDatabases::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    TransferQueue::showBytes(&progress, bytesReceived, bytesTotal);
}

void NetworkManagerDownloadDatabases::downloadReadyRead()
{
}

QString NetworkManagerDownloadDatabases::archiveStem(const QString& baseName, int* number)
{
    QString stem = baseName;
    QString digits;
    // Only the last four characters are read, so "rates2024" gives stem "rates" and number 2024,
    // and "rates12345" gives "rates1" and 2345.
    for (int i = baseName.size() - 1; i >= qMax(0, baseName.size() - 4); --i) {
        if (baseName.at(i).isNumber()) {
            digits.prepend(baseName.at(i));
            stem.chop(1);
        }
    }
    *number = digits.toInt();
    return stem;
}

QString NetworkManagerDownloadDatabases::createNewNameWithArchive(QString baseName)
{
    int number = 0;
    const QString stem = archiveStem(baseName, &number);
    // Example: "rates7" gives "rates_8.db_archive"; here no name is checked for being taken.
    return stem + QLatin1Char('_') + QString::number(number + 1) + QStringLiteral(".db_archive");
}
