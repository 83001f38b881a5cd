/*
 * Downloads queued files from the file script one by one and stores each in the data folders its
 * name points to, keeping a replaced file under a numbered archive name. enqueue schedules
 * startNextDownload through the event loop; each handleReply saves the answer through
 * saveDownloadedFile and saveToFolder, then calls startNextDownload again. An empty queue ends the
 * run with finished() and a cancel ends it with canceled(); either way ended is set, and nothing
 * here clears it, so the object serves a single run. Requests carry accountKey, so setKey has to
 * come before the first start.
 */
#include "networkmanagerdownloaduniversal.h"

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
#include <QSet>
#include <QTimer>

NetworkManagerDownloadUniversal::NetworkManagerDownloadUniversal(QObject* parent)
    : QObject(parent)
{
    progress.setCancelButtonText(tr("Cancel Download"));
    // The dialog shows as soon as the object is made, before any file is queued.
    progress.show();
    progress.setAutoClose(false);
    progress.setMinimumDuration(0);
    progress.setFixedSize(600, 150);
    connect(&progress, &QProgressDialog::canceled, this, &NetworkManagerDownloadUniversal::cancelRun);
}

void NetworkManagerDownloadUniversal::setKey(const QString& key)
{
    accountKey = key;
}

void NetworkManagerDownloadUniversal::enqueue(const SyncFile& file)
{
    // A start is scheduled whenever the queue is empty, even with a reply pending; that start then
    // returns at the guard in startNextDownload.
    if (files.isEmpty())
        QTimer::singleShot(0, this, &NetworkManagerDownloadUniversal::startNextDownload);
    files.append(file);
    ++totalCount;
}

void NetworkManagerDownloadUniversal::enqueue(const QList<SyncFile>& list)
{
    TransferQueue::enqueueAll(this, list, &NetworkManagerDownloadUniversal::finished);
}

void NetworkManagerDownloadUniversal::startNextDownload()
{
    // One request at a time: a second start while a reply is pending waits for that reply.
    if (progress.wasCanceled() || ended || reply)
        return;
    if (files.isEmpty()) {
        qDebug() << "NetworkManagerDownloadUniversal::startNextDownload() : files Downloaded successfully: "
                 << doneCount << totalCount;
        // Set before close(): closing the dialog emits canceled, and cancelRun then returns at its
        // ended check instead of emitting canceled() after finished().
        ended = true;
        folders = CheckedWrite::RunFolders();
        progress.close();
        emit finished();
        return;
    }
    // The bar counts files: with 3 queued and 1 done it shows 1 of 3.
    progress.setMaximum(totalCount);
    progress.setValue(doneCount);
    const SyncFile sync = files.takeFirst();
    qDebug() << "download: " << sync.fileName << sync.path;

    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
    url.setQuery(SyncProtocol::downloadQuery(sync, accountKey));
    reply = manager.get(SyncProtocol::request(url));
    QNetworkReply* current = reply;
    connect(current, &QNetworkReply::finished, this, [this, current, sync]() { handleReply(current, sync); });
    progress.setLabelText(
        TransferQueue::label(QStringLiteral("Download "), doneCount, totalCount, QStringLiteral(" : \n\n"), sync.fileName));
}

void NetworkManagerDownloadUniversal::handleReply(QNetworkReply* finishedReply, const SyncFile& sync)
{
    if (finishedReply->error() != QNetworkReply::NoError) {
        qWarning() << "Download failed:" << sync.fileName << NetworkErrorText::logDetail(finishedReply);
        askedAgain = false;
        // An abort that comes from the cancel button is expected and not listed; every other
        // failure is.
        const bool canceledByUser =
            finishedReply->error() == QNetworkReply::OperationCanceledError && progress.wasCanceled();
        if (!canceledByUser)
            problemList << tr("%1: download failed: %2").arg(sync.fileName, NetworkErrorText::forReply(finishedReply));
    } else {
        const QByteArray body = finishedReply->readAll();
        // A file answered without content comes once more and is counted then.
        if (!TransferQueue::askAgainIfEmpty(body, sync, files, askedAgain)) {
            ++doneCount;
            if (TransferQueue::downloadRefused(body, tr("%1: the server refused the download.").arg(sync.fileName),
                                               problemList)) {
                // A refusal ends this file only; the run goes on and ends on its own.
                emit signal_download_done(QStringLiteral("downloadFailed"));
            } else {
                saveDownloadedFile(sync, body);
            }
        }
    }
    finishedReply->deleteLater();
    reply = nullptr;
    startNextDownload();
}

void NetworkManagerDownloadUniversal::cancelRun()
{
    if (ended)
        return;
    // From now on startNextDownload returns at once, so a canceled run never reaches finished(),
    // and a second canceled, as from the dialog closing, returns above.
    ended = true;
    TransferQueue::abortRun(files, reply);
    folders = CheckedWrite::RunFolders();
    emit canceled();
}

void NetworkManagerDownloadUniversal::saveDownloadedFile(SyncFile sync, QByteArray array)
{
    const QString& name = sync.fileName;
    if (!SyncProtocol::isSafeFileName(name)) {
        qWarning() << "Download: refused file name" << name;
        problemList << tr("%1: the name was refused because it could leave its folder.").arg(name);
        return;
    }
    const QString base = DataFolder::path() + QLatin1Char('/');
    // Names are routed by substring: ".pro" goes to Databases, "KElV_Analyse" to Tests and
    // Clients/Anonym_Scan, and any other ".json" to Destination_Target_Files and
    // Clients/Anonym_Scan. A name that matches several tests is written to every folder it
    // matches; a name that matches none is written nowhere.
    if (name.contains(QLatin1String(".pro")))
        saveToFolder(base + QStringLiteral("Databases/"), sync, array);
    if (name.contains(QLatin1String("KElV_Analyse"))) {
        saveToFolder(base + QStringLiteral("Tests/"), sync, array);
        saveToFolder(base + QStringLiteral("Clients/Anonym_Scan/"), sync, array);
    }
    if (name.contains(QLatin1String(".json")) && !name.contains(QLatin1String("KElV_Analyse"))) {
        saveToFolder(base + QStringLiteral("Destination_Target_Files/"), sync, array);
        saveToFolder(base + QStringLiteral("Clients/Anonym_Scan/"), sync, array);
    }
}

bool NetworkManagerDownloadUniversal::saveToFolder(QString targetFolder, SyncFile sync, QByteArray array)
{
    const QString target = targetFolder + sync.fileName;

    QString archivePath;
    // A link without a target counts as present too, since exists follows links.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        const auto taken = [&targetFolder](const QString& name) {
            const QFileInfo info(targetFolder + name);
            return info.exists() || info.isSymLink();
        };
        // The numbering runs on the full names; each is cut to fit only where it is stored.
        QString nextName = sync.fileName;
        QString archiveName;
        QSet<QString> tried;
        for (;;) {
            qDebug() << "checkFileLocal exists, try rename. " << nextName;
            nextName = createNewNameWithArchiveNoDots(nextName);
            const int dot = nextName.indexOf(QLatin1Char('.'));
            // Split at the first dot, so that the number stays in the suffix and only the stem is
            // shortened.
            archiveName = ArchiveName::fitted(sync.fileName, nextName.left(dot), nextName.mid(dot));
            // tried ends the loop once a fitted name comes round again, which happens when the
            // numbering wraps; that name is still taken, and the check below catches it.
            if (!taken(archiveName) || tried.contains(archiveName))
                break;
            tried.insert(archiveName);
        }
        archivePath = targetFolder + archiveName;
        // The numbering reads at most four digits; once it comes round again no free name is left.
        if (taken(archiveName)) {
            qDebug() << "saveFailed newNameLocal" << archivePath;
            problemList << TransferQueue::notArchivedText(target);
            // The file is then not written to this folder; the other folders for it are still
            // tried.
            return false;
        }
    }

    return TransferQueue::storeDownload(folders, target, array, archivePath, sync.lastModified, problemList);
}

void NetworkManagerDownloadUniversal::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    TransferQueue::showBytes(&progress, bytesReceived, bytesTotal);
    qDebug() << "received / total " << bytesReceived << bytesTotal;
}

void NetworkManagerDownloadUniversal::downloadReadyRead()
{
}

QString NetworkManagerDownloadUniversal::createNewNameWithArchiveNoDots(QString fileName)
{
    // A name without "archive" is taken as not yet numbered: its dots become underscores and
    // numbering starts at 1, so "scan.json" gives "scan_json.archive_local_1".
    if (!fileName.contains(QLatin1String("archive"))) {
        QString result = fileName;
        result.replace(QLatin1Char('.'), QLatin1Char('_'));
        result += QStringLiteral(".archive_local_1");
        qDebug() << "first time archive_local_:" << result;
        return result;
    }
    const QString suffix = fileName.section(QLatin1Char('.'), 1);
    QString digits;
    // Reads the digits among the last four characters of the suffix, never its first:
    // "archive_local_12" reads 12, so the next name ends in ".archive_local_13", while
    // "archive_local_10000" reads 0000 and starts again at 1.
    for (int i = suffix.size() - 1; i >= qMax(1, suffix.size() - 4); --i) {
        if (suffix.at(i).isDigit())
            digits.prepend(suffix.at(i));
    }
    const int n = digits.toInt();
    const QString result = SyncProtocol::baseNameOf(fileName) + QStringLiteral(".archive_local_") + QString::number(n + 1);
    qDebug() << "archive_local_ again:" << result;
    return result;
}
