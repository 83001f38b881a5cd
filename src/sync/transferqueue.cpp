#include "transferqueue.h"

#include "sync/syncprotocol.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProgressDialog>

namespace TransferQueue {

void abortRun(QList<SyncFile>& files, const QPointer<QNetworkReply>& reply)
{
    files.clear();
    if (reply)
        reply->abort();
}

void showBytes(QProgressDialog* progress, qlonglong bytesDone, qlonglong bytesTotal)
{
    progress->setMaximum(static_cast<int>(bytesTotal));
    progress->setValue(static_cast<int>(bytesDone));
}

QString label(const QString& prefix, int doneCount, int totalCount, const QString& separator,
              const QString& fileName)
{
    return prefix + QString::number(doneCount + 1) + QStringLiteral(" von ") + QString::number(totalCount)
           + separator + fileName + QStringLiteral(" ...");
}

void readForUpload(SyncFile& file, QFile& local)
{
    file.data = local.readAll();
    file.lastModified = QFileInfo(file.path).lastModified().toString(SyncProtocol::timeFormat);
    qDebug() << "syncFile.path" << file.path;
    qDebug() << "lastMod" << file.lastModified;
}

bool recordUpload(QNetworkReply* finishedReply, const QString& fileName, bool canceledByUser,
                  const QString& failureText, QStringList& problems)
{
    if (finishedReply->error() != QNetworkReply::NoError) {
        // A transport error or an error status of the server: this file did not arrive.
        qDebug() << "Failed:" << finishedReply->errorString();
        if (!canceledByUser) {
            problems << failureText.arg(fileName, finishedReply->errorString());
        }
        return false;
    }
    qDebug() << "Succeeded Server upload: " << finishedReply->readAll();
    return true;
}

bool downloadRefused(const QByteArray& body, const QString& refusalText, QStringList& problems)
{
    if (!SyncProtocol::isDownloadFailure(body))
        return false;
    problems << refusalText;
    return true;
}

} // namespace TransferQueue
