#include "networkmanageruploaduniversal.h"

#include "app/globals.h"
#include "app/messagebox.h"
#include "sync/syncprotocol.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

NetworkManagerUploadUniversal::NetworkManagerUploadUniversal(QObject* parent)
    : QObject(parent)
{
    progress.setCancelButtonText(tr("Cancel Upload"));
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
    QFile local(file.path);
    if (!local.open(QIODevice::ReadOnly)) {
        qWarning() << "Couldn't open save file.";
        problemList << tr("%1: could not be read and was not sent.").arg(file.path);
        return;
    }
    if (files.isEmpty())
        QTimer::singleShot(0, this, &NetworkManagerUploadUniversal::startNextUpload);
    file.data = local.readAll();
    file.lastModified = QFileInfo(file.path).lastModified().toString(SyncProtocol::timeFormat);
    qDebug() << "syncFile.path" << file.path;
    qDebug() << "lastMod" << file.lastModified;
    files.append(file);
    qDebug() << "enqueu syncfile:" << file.fileName << file.lastModified;
    ++totalCount;
}

void NetworkManagerUploadUniversal::enqueue(const QList<SyncFile>& list)
{
    for (const SyncFile& file : list)
        enqueue(file);
    if (files.isEmpty())
        QTimer::singleShot(0, this, &NetworkManagerUploadUniversal::finished);
}

void NetworkManagerUploadUniversal::startNextUpload()
{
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
    reply = manager.post(SyncProtocol::request(SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus)), form);
    form->setParent(reply);
    QNetworkReply* current = reply;
    connect(current, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadUniversal::uploadProgress);
    const QString fileName = sync.fileName;
    connect(current, &QNetworkReply::finished, this, [this, current, fileName]() { handleReply(current, fileName); });
    progress.setLabelText(QStringLiteral("Upload ") + QString::number(doneCount + 1) + QStringLiteral(" von ")
                          + QString::number(totalCount) + QStringLiteral(" : \n\n") + fileName + QStringLiteral(" ..."));
}

void NetworkManagerUploadUniversal::handleReply(QNetworkReply* finishedReply, const QString& fileName)
{
    reply = nullptr;
    const bool cancelledByUser = finishedReply->error() == QNetworkReply::OperationCanceledError && progress.wasCanceled();
    if (finishedReply->error() != QNetworkReply::NoError) {
        // A transport error or an error status of the server: this file did not arrive.
        qDebug() << "Failed:" << finishedReply->errorString();
        if (!cancelledByUser) {
            const QString text = tr("%1: upload failed: %2").arg(fileName, finishedReply->errorString());
            problemList << text;
            MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text);
        }
    } else {
        qDebug() << "Succeeded Server upload: " << finishedReply->readAll();
        ++doneCount;
    }
    finishedReply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadUniversal::cancelRun()
{
    if (ended)
        return;
    ended = true;
    files.clear();
    if (reply)
        reply->abort();
    emit canceled();
}

void NetworkManagerUploadUniversal::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    progress.setMaximum(static_cast<int>(bytesTotal));
    progress.setValue(static_cast<int>(bytesReceived));
}
