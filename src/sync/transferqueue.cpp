#include "transferqueue.h"

#include "app/checkedwrite.h"
#include "app/networkerrortext.h"
#include "sync/syncprotocol.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProgressDialog>

#include <unistd.h>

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
    file.lastModified = SyncProtocol::timeText(QFileInfo(file.path).lastModified());
    qDebug() << "syncFile.path" << file.path;
    qDebug() << "lastMod" << file.lastModified;
}

bool recordUpload(QNetworkReply* finishedReply, const QString& fileName, bool canceledByUser,
                  const QString& failureText, QStringList& problems)
{
    if (finishedReply->error() != QNetworkReply::NoError) {
        // A transport error or an error status of the server: this file did not arrive.
        qWarning() << "Upload failed:" << fileName << NetworkErrorText::logDetail(finishedReply);
        if (!canceledByUser)
            problems << failureText.arg(fileName, NetworkErrorText::forReply(finishedReply));
        return false;
    }
    qDebug() << "Succeeded Server upload: " << NetworkErrorText::excerpt(finishedReply->readAll());
    return true;
}

Replacement replaceKeepingArchive(const QString& givenTarget, const QByteArray& data, const QString& archivePath,
                                  QString* reason)
{
    // A link stays a link: the file at the end of its chain is archived and replaced.
    const QString target = CheckedWrite::writeTarget(givenTarget, reason);
    if (target.isEmpty() || !CheckedWrite::mayReplace(target, reason))
        return Replacement::Refused;
    const QFileInfo info(target);
    // Hidden, short and without a suffix the listing looks for: a left-over is never taken
    // for a user's file, and a long name still leaves room for it.
    const QString incoming = info.absolutePath() + QStringLiteral("/.incoming-")
        + QString::fromLatin1(QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Md5).toHex());
    QFile::remove(incoming);
    if (!CheckedWrite::saveNewFile(incoming, data, reason))
        return Replacement::NotWritten;
    const bool archiving = !archivePath.isEmpty() && info.exists();
    if (archiving) {
        // A second name for the old file keeps it whole without copying it; where the file
        // system has no such names, a checked copy does.
        const bool linked =
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(archivePath).constData()) == 0;
        if (!linked) {
            QFile old(target);
            const bool opened = old.open(QIODevice::ReadOnly);
            if (!opened || !CheckedWrite::saveNewFile(archivePath, old.readAll(), reason)) {
                if (!opened && reason)
                    *reason = old.errorString();
                QFile::remove(incoming);
                return Replacement::NotArchived;
            }
        }
    }
    if (!CheckedWrite::replaceFile(incoming, target, reason)) {
        if (archiving)
            QFile::remove(archivePath);
        QFile::remove(incoming);
        return Replacement::NotReplaced;
    }
    return Replacement::Done;
}

QString notArchivedText(const QString& target)
{
    return QCoreApplication::translate("TransferQueue",
                                       "%1: the existing file could not be archived, so it was not replaced.")
        .arg(target);
}

bool storeDownload(const QString& target, const QByteArray& data, const QString& archivePath,
                   const QString& lastModified, QStringList& problems)
{
    QString reason;
    const Replacement replaced = replaceKeepingArchive(target, data, archivePath, &reason);
    if (replaced == Replacement::Refused) {
        qWarning() << "download not saved" << target << reason;
        problems << reason;
        return false;
    }
    if (replaced == Replacement::NotArchived) {
        qWarning() << "archive failed" << archivePath << reason;
        problems << notArchivedText(target);
        return false;
    }
    if (replaced != Replacement::Done) {
        qWarning() << "download not saved" << target << reason;
        problems << QCoreApplication::translate("TransferQueue",
                                                "%1: the download could not be saved; the file there keeps its old "
                                                "content. Check the free space on the disk.")
                        .arg(target);
        return false;
    }
    qDebug() << "download saved" << target;

    // Through a link, the file it leads to takes the server's time.
    QFile stored(CheckedWrite::writeTarget(target));
    if (!stored.open(QIODevice::ReadWrite))
        qDebug() << "Failed to open for change last mod!" << target;
    const QDateTime time = QDateTime::fromString(lastModified, SyncProtocol::timeFormat);
    if (!stored.isOpen() || !time.isValid() || !stored.setFileTime(time, QFileDevice::FileModificationTime))
        qDebug() << "Failed to modify last modified time!" << lastModified;
    return true;
}

bool downloadRefused(const QByteArray& body, const QString& refusalText, QStringList& problems)
{
    if (!SyncProtocol::isDownloadFailure(body))
        return false;
    problems << refusalText;
    return true;
}

bool downloadEmpty(const QByteArray& body, const QString& fileName, QStringList& problems)
{
    if (!body.isEmpty())
        return false;
    qWarning() << "Download failed:" << fileName << "empty answer";
    problems << QCoreApplication::translate("TransferQueue",
                                            "%1: download failed: the server sent no content. Nothing was changed on "
                                            "this computer.")
                    .arg(fileName);
    return true;
}

} // namespace TransferQueue
