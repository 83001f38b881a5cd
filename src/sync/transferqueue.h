#pragma once

#include "app/checkedwrite.h"
#include "sync/syncfile.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QFile;
class QNetworkReply;
class QProgressDialog;

// What the synchronisation transfer managers share: queueing a list, showing progress,
// reading a file for sending, and telling what came back for one request.
namespace TransferQueue {

// Queues every file of the list; an empty run still reports its end to the caller.
template <typename Manager>
void enqueueAll(Manager* manager, const QList<SyncFile>& list, void (Manager::*finished)())
{
    for (const SyncFile& file : list)
        manager->enqueue(file);
    if (manager->files.isEmpty())
        QTimer::singleShot(0, manager, finished);
}

// Stops a run of one request at a time: drops the queue and aborts the request in flight.
void abortRun(QList<SyncFile>& files, const QPointer<QNetworkReply>& reply);

void showBytes(QProgressDialog* progress, qlonglong bytesDone, qlonglong bytesTotal);

// "<prefix><n> von <total><separator><name> ..."
QString label(const QString& prefix, int doneCount, int totalCount, const QString& separator,
              const QString& fileName);

// Takes the bytes and modification time of the local file at `path` into the record to send. A
// database among them may be open in the program: it is read through SQLite (see SqliteFile).
bool readForUpload(SyncFile& file, const QString& path);

// Notes a finished upload; a failure not caused by the user is listed, worded by
// failureText with the file name as %1 and the error as %2. Returns whether the file arrived.
bool recordUpload(QNetworkReply* finishedReply, const QString& fileName, bool canceledByUser,
                  const QString& failureText, QStringList& problems);

// Puts data in the place of the file at target, in a folder of the run's `folders` (made where
// it is missing). The new
// bytes are written whole in a temporary file of their own first (see
// CheckedWrite::ProcessTemporary) and get `modified` (when valid) as their time of change; an
// existing file is then kept under archivePath (unless that is empty) and only then replaced,
// in one step. Among the client data (see CheckedFolder) the new file and a copied archive are
// readable by their owner only, elsewhere as the program's files are. On any failure, with the
// reason for the log, target holds its old bytes and no archive copy or temporary file is left;
// NotMade: the new file was not made where no file stood, or where target's folder could not
// be reached, so no old content is known to be kept.
// A link at target stays a link: the file at the end of its chain is archived and replaced; in
// a folder of client data only a link of the user's own, or root's, is followed. A dangling link
// is refused (Refused, with a sentence for the user as the reason), and so is a file its owner
// made read-only where no archive keeps it; one that is archived is replaced, and its archive
// keeps it as it was. A target where a folder of another user's stands in the way of client data
// is refused too, with CheckedFolder's sentence: nothing is made there.
enum class Replacement { Done, Refused, NotWritten, NotArchived, NotReplaced, NotMade };
Replacement replaceKeepingArchive(CheckedWrite::RunFolders& folders, const QString& target, const QByteArray& data,
                                  const QString& archivePath, QString* reason, const QDateTime& modified = QDateTime());

// "<target>: the existing file could not be archived, so it was not replaced."
QString notArchivedText(const QString& target);

// Puts a downloaded file in the place of target as replaceKeepingArchive does, with the
// server's modification time (in SyncProtocol::timeFormat). A failure is logged with its reason
// and listed in problems. Returns whether target now holds the download.
bool storeDownload(CheckedWrite::RunFolders& folders, const QString& target, const QByteArray& data,
                   const QString& archivePath, const QString& lastModified, QStringList& problems);
// The same for a single download, its folder opened for it alone.
bool storeDownload(const QString& target, const QByteArray& data, const QString& archivePath,
                   const QString& lastModified, QStringList& problems);

// Whether the server refused a download; a refusal lists refusalText as a problem.
bool downloadRefused(const QByteArray& body, const QString& refusalText, QStringList& problems);

// Whether a download answered without content is to be asked for once more. A server whose
// read of the file failed (another client removed it meanwhile) may answer so, and such an
// answer cannot be told from a file that is empty: the first one puts the file back at the
// front of files and sets askedAgain; the answer that follows, empty again or not, is the
// file. The caller clears askedAgain when a request fails.
bool askAgainIfEmpty(const QByteArray& body, const SyncFile& file, QList<SyncFile>& files, bool& askedAgain);

} // namespace TransferQueue
