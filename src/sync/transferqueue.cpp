#include "transferqueue.h"

#include "app/checkedwrite.h"
#include "app/checkedfolder.h"
#include "app/failurereason.h"
#include "app/networkerrortext.h"
#include "app/sqlitefile.h"
#include "app/systemerrortext.h"
#include "sync/syncprotocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProgressDialog>

#include <fcntl.h>
#include <sys/stat.h>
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

bool readForUpload(SyncFile& file, const QString& path)
{
    QString reason;
    if (!SqliteFile::readWhole(path, &file.data, &reason)) {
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

Replacement replaceKeepingArchive(CheckedWrite::RunFolders& folders, const QString& givenTarget,
                                  const QByteArray& data, const QString& archivePath, QString* reason,
                                  const QDateTime& modified)
{
    // A link stays a link: the file at the end of its chain is archived and replaced. In a
    // folder of client data only a link of the user's own, or root's, is followed.
    QString name;
    bool refused = false;
    CheckedWrite::RunFolders::Folder* end =
        folders.place(givenTarget, CheckedFolder::Make::IfMissing, &name, reason, &refused);
    if (!end)
        return refused ? Replacement::Refused : Replacement::NotMade;
    struct stat status;
    const QByteArray encodedName = QFile::encodeName(name);
    const bool existed = ::fstatat(end->folder.handle(), encodedName.constData(), &status, 0) == 0;
    const bool archiving = !archivePath.isEmpty() && existed;
    // What stays where the new file could not be written: the old file, or nothing.
    const Replacement notWritten = existed ? Replacement::NotWritten : Replacement::NotMade;
    // A file that is kept under its archive name is not lost however its owner marked it; one
    // that would be replaced without it stays when its owner made it read-only.
    if (!archiving && !CheckedWrite::mayReplace(end->folder, name, reason))
        return Replacement::Refused;
    CheckedWrite::ProcessTemporary incoming(end->temporaries, QStringLiteral("download"));
    if (!incoming.isValid()) {
        *reason = incoming.errorString();
        return notWritten;
    }
    if (!incoming.write(data, false, reason))
        return notWritten;
    // Client data, and its archive copy, is its owner's alone, as where the program writes it itself.
    const QFileDevice::Permissions access =
        end->folder.holdsClientData() ? CheckedWrite::privatePermissions : end->folder.newFilePermissions();
    incoming.finish(access, modified);
    CheckedWrite::RunFolders::Folder* archive = nullptr;
    const QByteArray archiveName = QFile::encodeName(QFileInfo(archivePath).fileName());
    if (archiving) {
        archive = folders.open(QFileInfo(archivePath).absolutePath(), CheckedFolder::Make::No, reason);
        if (!archive)
            return Replacement::NotArchived;
        // A second name for the old file keeps it whole without copying it; where the file
        // system has no such names, a checked copy does.
        const bool linked = ::linkat(end->folder.handle(), encodedName.constData(), archive->folder.handle(),
                                     archiveName.constData(), 0) == 0;
        // The old file, a database the program may have open, is read through SQLite (see SqliteFile).
        QByteArray bytes;
        QString through;
        if (!linked
            && !(!(through = end->folder.pathThrough(name, reason)).isEmpty()
                 && SqliteFile::readWhole(through, &bytes, reason)
                 && CheckedWrite::saveNewFile(archive->temporaries, QFileInfo(archivePath).fileName(), bytes, reason,
                                              access)))
            return Replacement::NotArchived;
    }
    if (!incoming.moveInto(end->folder, name, true, reason)) {
        if (archive)
            ::unlinkat(archive->folder.handle(), archiveName.constData(), 0);
        return existed ? Replacement::NotReplaced : Replacement::NotMade;
    }
    return Replacement::Done;
}

QString notArchivedText(const QString& target)
{
    return QCoreApplication::translate("TransferQueue",
                                       "%1: the existing file could not be archived, so it was not replaced.")
        .arg(target);
}

bool storeDownload(CheckedWrite::RunFolders& folders, const QString& target, const QByteArray& data,
                   const QString& archivePath, const QString& lastModified, QStringList& problems)
{
    QString reason;
    const QDateTime time = QDateTime::fromString(lastModified, SyncProtocol::timeFormat);
    if (!time.isValid())
        qDebug() << "Failed to modify last modified time!" << lastModified;
    const Replacement replaced = replaceKeepingArchive(folders, target, data, archivePath, &reason, time);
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
        // Only a file that stood there keeps an old content.
        QString told = replaced == Replacement::NotMade
            ? QCoreApplication::translate("TransferQueue", "%1: the download could not be saved: %2.")
                  .arg(target, SystemErrorText::translated(reason))
            : QCoreApplication::translate("TransferQueue",
                                          "%1: the download could not be saved: %2. The file there keeps its "
                                          "old content.")
                  .arg(target, SystemErrorText::translated(reason));
        // Room helps only where room was missing.
        if (FailureReason::noRoom(reason))
            told += QLatin1Char(' ') + FailureReason::roomRequest();
        problems << told;
        return false;
    }
    qDebug() << "download saved" << target;
    return true;
}

bool storeDownload(const QString& target, const QByteArray& data, const QString& archivePath,
                   const QString& lastModified, QStringList& problems)
{
    CheckedWrite::RunFolders folders;
    return storeDownload(folders, target, data, archivePath, lastModified, problems);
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
