/*
 * Uploads local files to the file script one multipart POST at a time. Each file's bytes are read
 * from its own path when it is enqueued. reply is non-null only while a request is in flight, and
 * handleReply chains the next file when it finishes. The progress dialog is shown as soon as the
 * queue is built. A failed upload is reported at once through uploadFailed, while files that could
 * not be read are kept in unreadList for the caller. Cancelling aborts the run and emits canceled.
 */
#include "networkmanageruploaduniversal.h"

#include "app/globals.h"
#include "sync/syncprotocol.h"
#include "sync/transferqueue.h"

#include <QDebug>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerUploadUniversal::NetworkManagerUploadUniversal(QObject* parent)
    : QObject(parent)
{
    progress.setCancelButtonText(tr("Cancel Upload"));
    // The dialog is shown from construction on, before any file has been queued.
    progress.show();
    progress.setAutoClose(false);
    progress.setMinimumDuration(30);
    progress.setFixedSize(600, 150);
    connect(&progress, &QProgressDialog::canceled, this, &NetworkManagerUploadUniversal::cancelRun);
}

void NetworkManagerUploadUniversal::setKey(const QString& key)
{
    accountKey = key;
    qDebug() << "key gesetzt";
}

void NetworkManagerUploadUniversal::enqueue(SyncFile file)
{
    // A file that cannot be read goes into both unreadList and problemList and is not queued.
    if (!TransferQueue::readForUpload(file, file.path)) {
        qWarning() << "Couldn't open save file.";
        unreadList << tr("%1: could not be read and was not sent.").arg(file.path);
        problemList << unreadList.last();
        return;
    }
    // Only an empty queue schedules a start. If a request is still in flight when the timer fires,
    // startNextUpload returns, and the chained call in handleReply picks up the new file.
    if (files.isEmpty())
        QTimer::singleShot(0, this, &NetworkManagerUploadUniversal::startNextUpload);
    files.append(file);
    qDebug() << "enqueu syncfile:" << file.fileName << file.lastModified;
    ++totalCount;
}

void NetworkManagerUploadUniversal::enqueue(const QList<SyncFile>& list)
{
    TransferQueue::enqueueAll(this, list, &NetworkManagerUploadUniversal::finished);
}

void NetworkManagerUploadUniversal::startNextUpload()
{
    // reply being non-null means a request is still outstanding, which keeps uploads strictly one
    // at a time.
    if (progress.wasCanceled() || ended || reply)
        return;
    if (files.isEmpty()) {
        ended = true;
        progress.hide();
        progress.cancel();
        emit finished();
        return;
    }
    const SyncFile sync = files.takeFirst();
    qDebug() << "upload lastmodified:" << sync.fileName << sync.lastModified;

    QHttpMultiPart* form = SyncProtocol::uploadForm(sync, accountKey, QStringLiteral("fileNameUpload"));
    // The form posts the file under the field name fileNameUpload; the database queue uses
    // fileNameDatabase instead.
    reply = manager.post(SyncProtocol::request(SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus)), form);
    form->setParent(reply);
    // A plain pointer is captured, because reply is cleared in handleReply before the reply itself
    // is deleted.
    QNetworkReply* current = reply;
    connect(current, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadUniversal::uploadProgress);
    const QString fileName = sync.fileName;
    connect(current, &QNetworkReply::finished, this, [this, current, fileName]() { handleReply(current, fileName); });
    progress.setLabelText(
        TransferQueue::label(QStringLiteral("Upload "), doneCount, totalCount, QStringLiteral(" : \n\n"), fileName));
}

void NetworkManagerUploadUniversal::handleReply(QNetworkReply* finishedReply, const QString& fileName)
{
    // Cleared first so that the startNextUpload call at the end may send the next file.
    reply = nullptr;
    const bool cancelledByUser = finishedReply->error() == QNetworkReply::OperationCanceledError && progress.wasCanceled();
    // Only a problem added by this reply is emitted. For example, three earlier problems and one
    // new one means exactly the fourth line goes to uploadFailed.
    const int problemsBefore = problemList.size();
    if (TransferQueue::recordUpload(finishedReply, fileName, cancelledByUser, tr("%1: upload failed: %2"), problemList))
        ++doneCount;
    if (problemList.size() > problemsBefore)
        emit uploadFailed(problemList.last());
    finishedReply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadUniversal::cancelRun()
{
    if (ended)
        return;
    // Set before aborting, so that the finish of the aborted reply cannot lead to a second end of
    // the run.
    ended = true;
    TransferQueue::abortRun(files, reply);
    emit canceled();
}

void NetworkManagerUploadUniversal::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    TransferQueue::showBytes(&progress, bytesReceived, bytesTotal);
}
