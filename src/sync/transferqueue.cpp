#include "transferqueue.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/networkerrortext.h"
#include "sync/syncprotocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProgressDialog>

#include <unistd.h>

namespace TransferQueue {

namespace {

// Whether path lies in a folder of what the program keeps about clients: their folders, the
// analyses, the session logs, the projects and broadcasts.
bool holdsClientData(const QString& path)
{
    for (const char* folder : {"Clients", "Tests", "Sessions", "Destination_Target_Files"}) {
        if (path.startsWith(DataFolder::subFolder(QLatin1String(folder)) + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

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

bool readForUpload(SyncFile& file, QFile& local)
{
    QString reason;
    if (!CheckedWrite::readWhole(local, &file.data, &reason)) {
        qWarning() << "A file to upload could not be read whole:" << file.path << reason;
        return false;
    }
    file.lastModified = SyncProtocol::timeText(QFileInfo(file.path).lastModified());
    qDebug() << "syncFile.path" << file.path;
    qDebug() << "lastMod" << file.lastModified;
    return true;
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
    if (target.isEmpty())
        return Replacement::Refused;
    // Nothing, not even the temporary file, goes into a folder of client data another user may change.
    const QString unsafe = DataFolder::unsafeWhereClientDataGoes(QFileInfo(target).absolutePath());
    if (!unsafe.isEmpty()) {
        *reason = unsafe;
        return Replacement::Refused;
    }
    const bool archiving = !archivePath.isEmpty() && QFileInfo::exists(target);
    // A file that is kept under its archive name is not lost however its owner marked it; one
    // that would be replaced without it stays when its owner made it read-only.
    if (!archiving && !CheckedWrite::mayReplace(target, reason))
        return Replacement::Refused;
    const CheckedWrite::ProcessTemporary incoming(target, QStringLiteral("download"));
    if (incoming.fileName().isEmpty()) {
        *reason = incoming.errorString();
        return Replacement::NotWritten;
    }
    if (!incoming.write(data, false, reason))
        return Replacement::NotWritten;
    // Client data, and its archive copy, is its owner's alone, as where the program writes it itself.
    const bool clientData = holdsClientData(givenTarget);
    QFile::setPermissions(incoming.fileName(), clientData ? CheckedWrite::privatePermissions
                                                          : CheckedWrite::newFilePermissions(target));
    if (archiving) {
        // A second name for the old file keeps it whole without copying it; where the file
        // system has no such names, a checked copy does.
        const bool linked =
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(archivePath).constData()) == 0;
        QFile old(target);
        if (!linked
            && !(clientData ? CheckedWrite::copyToNewFile(old, archivePath, reason, CheckedWrite::privatePermissions)
                            : CheckedWrite::copyToNewFile(old, archivePath, reason)))
            return Replacement::NotArchived;
    }
    if (!CheckedWrite::moveIntoPlace(incoming.fileName(), target, reason)) {
        if (archiving)
            QFile::remove(archivePath);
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

bool askAgainIfEmpty(const QByteArray& body, const SyncFile& file, QList<SyncFile>& files, bool& askedAgain)
{
    const bool again = body.isEmpty() && !askedAgain;
    if (again) {
        qDebug() << "Download:" << file.fileName << "came without content; asking once more";
        files.prepend(file);
    } else if (body.isEmpty()) {
        qDebug() << "Download:" << file.fileName << "is empty on the server";
    }
    askedAgain = again;
    return again;
}

} // namespace TransferQueue
