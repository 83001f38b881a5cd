/*
 * Uploads files from the Databases folder to the database script, one POST in flight at a time.
 * enqueue reads each file's bytes before it is queued, and when the queue was idle it schedules
 * startNextUpload on the event loop. Each finished reply goes to handleReply, which records the
 * outcome and chains the next file. An empty queue ends the run with finished. The progress
 * dialog's cancel button leads to cancelRun, which aborts the pending replies and emits canceled.
 * The ended flag makes sure a run ends only once, whichever way it ends.
 */
#include "networkmanageruploaddatabases.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "sync/syncprotocol.h"
#include "sync/transferqueue.h"

#include <QDebug>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerUploadDatabases::NetworkManagerUploadDatabases(QObject* parent)
    : QObject(parent)
    , progress(new QProgressDialog)
{
    // The dialog does not close by itself when its value reaches the maximum; startNextUpload
    // hides it explicitly at the end of the run.
    progress->setAutoClose(false);
    // The dialog appears only once a run has lasted 30 ms, so a run that finishes quickly shows
    // nothing.
    progress->setMinimumDuration(30);
    connect(progress, &QProgressDialog::canceled, this, &NetworkManagerUploadDatabases::cancelRun);
}

NetworkManagerUploadDatabases::~NetworkManagerUploadDatabases()
{
    // The dialog was created without a parent, so nothing else deletes it.
    delete progress;
}

void NetworkManagerUploadDatabases::setKey(const QString& key)
{
    accountKey = key;
    qDebug() << "key gesetzt";
}

// A name that fails the check, or bytes that cannot be read, put a line in problemList and return.
// Such a file is neither queued nor counted, so it never reaches totalCount.
void NetworkManagerUploadDatabases::enqueue(SyncFile file)
{
    // The bytes come from the Databases folder by name, so the name must stay a plain name.
    if (!SyncProtocol::isSafeFileName(file.fileName)
        || !TransferQueue::readForUpload(
            file, DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + file.fileName)) {
        qWarning() << "Couldn't open save file.";
        problemList << tr("%1: could not be read and was not sent.").arg(file.fileName);
        return;
    }
    // The start is scheduled only when nothing is waiting and nothing is in flight. The zero-delay
    // timer lets further enqueue calls made in the same pass join the queue before the first
    // request goes out.
    if (files.isEmpty() && replies.isEmpty())
        QTimer::singleShot(0, this, &NetworkManagerUploadDatabases::startNextUpload);
    files.append(file);
    qDebug() << "enqueu syncfile:" << file.fileName << file.lastModified;
    // totalCount counts accepted files only; together with doneCount it makes the "n of m" label.
    ++totalCount;
}

void NetworkManagerUploadDatabases::enqueue(const QList<SyncFile>& list)
{
    TransferQueue::enqueueAll(this, list, &NetworkManagerUploadDatabases::finished);
}

void NetworkManagerUploadDatabases::startNextUpload()
{
    // No request is sent after a cancel or the end of the run, or while a reply is still
    // outstanding. This keeps at most one request in flight.
    if (progress->wasCanceled() || ended || !replies.isEmpty())
        return;
    if (files.isEmpty()) {
        // ended is set before cancel() is called, so a cancelRun reached afterwards returns at
        // once. wasCanceled() then stays true, so any later startNextUpload stops at the first
        // guard.
        ended = true;
        progress->hide();
        progress->cancel();
        emit finished();
        return;
    }
    const SyncFile sync = files.takeFirst();
    QHttpMultiPart* form = SyncProtocol::uploadForm(sync, accountKey, QStringLiteral("fileNameDatabase"));
    QNetworkReply* current =
        manager.post(SyncProtocol::request(SyncProtocol::endpoint(SyncProtocol::databaseScript, httpModus)), form);
    // The multipart form is parented to its reply, so it is freed together with the reply.
    form->setParent(current);
    replies.append(current);
    connect(current, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadDatabases::uploadProgress);
    const QString fileName = sync.fileName;
    // The name is captured by value because sync is local to this call. current is captured so the
    // handler knows which reply finished.
    connect(current, &QNetworkReply::finished, this, [this, current, fileName]() { handleReply(current, fileName); });
    progress->setLabelText(TransferQueue::label(QString(), doneCount, totalCount, QStringLiteral(": "), fileName));
}

void NetworkManagerUploadDatabases::handleReply(QNetworkReply* finishedReply, const QString& fileName)
{
    // The reply is taken off the list first; otherwise the startNextUpload call at the end would
    // see a request still in flight and send nothing.
    replies.removeOne(finishedReply);
    // An abort counts as the user's own only when the dialog was cancelled. Any other
    // canceled-operation error is passed on as not caused by the user.
    const bool cancelledByUser = finishedReply->error() == QNetworkReply::OperationCanceledError && progress->wasCanceled();
    // doneCount, and with it the label, advances only when recordUpload returns true.
    if (TransferQueue::recordUpload(finishedReply, fileName, cancelledByUser, tr("%1: upload failed: %2"), problemList))
        ++doneCount;
    // deleteLater is used because this runs inside the reply's own finished signal.
    finishedReply->deleteLater();
    // After a cancel this call returns at the first guard, so the queue stops here.
    startNextUpload();
}

void NetworkManagerUploadDatabases::cancelRun()
{
    // A second cancel, or a cancel after the run has ended, does nothing.
    if (ended)
        return;
    ended = true;
    // An abort can finish its reply at once, which takes it off the list.
    const QList<QNetworkReply*> pending = replies;
    for (QNetworkReply* pendingReply : pending)
        pendingReply->abort();
    emit canceled();
}

// Fed by the reply's uploadProgress signal, so bytesReceived is really the number of bytes sent so
// far.
void NetworkManagerUploadDatabases::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    TransferQueue::showBytes(progress, bytesReceived, bytesTotal);
    qDebug() << "received / total " << QStringLiteral("%1 / %2").arg(bytesReceived).arg(bytesTotal);
}
