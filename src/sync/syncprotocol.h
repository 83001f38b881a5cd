#pragma once

#include "sync/syncfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QHttpMultiPart;
class QNetworkRequest;

// The wire protocol to the server's synchronisation scripts: endpoints, the items of
// each request, and how a reply is classified. The account key travels in the query
// because the server expects it there, so no URL built here is ever logged.
namespace SyncProtocol {

inline const QString fileScript = QStringLiteral("/kelv_sync_myFiles01.php");
inline const QString databaseScript = QStringLiteral("/kelv_KRU_syncMyDatabases02.php");
inline const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

inline const QString userFilesPrefix = QStringLiteral("Kelv_KRU_Server/SyncFiles/");
inline const QString factoryPrefix = QStringLiteral("Kelv_KRU_Server/FactoryDatabases/Kelv");
inline const QString communityPrefix = QStringLiteral("Kelv_KRU_Server/CommunityDatabases");
inline const QString factoryType = QStringLiteral("Kelv_KRU_Server/FactoryDatabases/Kelv");

// Host (with an optional ":port") of the maker's server, one for both schemes; a setting.
QString host();
void setHost(const QString& host);

// Every request gives up after this many milliseconds without progress.
int timeoutMs();
void setTimeoutMs(int milliseconds);

// HTTPS for the connection mode "modus1" (case-sensitive), plain HTTP for anything else.
QString scheme(const QString& connectionMode);
QUrl endpoint(const QString& script, const QString& connectionMode);

// A request with the time-out set.
QNetworkRequest request(const QUrl& url);

QUrlQuery listQuery(const QString& key);
QUrlQuery downloadQuery(const SyncFile& file, const QString& key);
QUrlQuery restoreQuery(const QString& key, const QString& fileName);
QUrlQuery removeQuery(const QString& key, const QString& fileName);
QUrlQuery databaseDownloadQuery(const QString& fileName);

// The ten-part upload form; the first part is "fileNameUpload" for the file script
// and "fileNameDatabase" for the database script.
QHttpMultiPart* uploadForm(const SyncFile& file, const QString& key, const QString& firstPartName);

// Values the upload carries about the running system.
QString userName();
QString versionText();

enum class Outcome { Success, Failure, None };
bool isDownloadFailure(const QByteArray& body);
Outcome restoreOutcome(const QByteArray& body);
Outcome removeOutcome(const QByteArray& body);

// A local time as text in timeFormat.
QString timeText(const QDateTime& time);
// Whether text is a valid time in timeFormat.
bool isTimeText(const QString& text);
// Which of two times in timeFormat is later: below 0 when a is earlier, above 0 when it is
// later, 0 when they are equal or either is not a valid time. The form is fixed-width with
// the largest unit first, so the texts compare as the times do, without a time-zone lookup
// per file.
int compareTimes(const QString& a, const QString& b);

// Whether a body is a listing: a JSON array that is empty or holds at least one file record,
// an object with a non-empty "fileName".
bool isListing(const QByteArray& body);

// The file records of a listing body, each value taken as text (a number as it reads, null as
// empty text); a body that is no listing gives none. Entries that are no file record are left
// out and counted in skipped; names that could leave a folder are left out and reported in
// refused.
QList<SyncFile> parseListing(const QByteArray& body, QStringList* refused = nullptr, int* skipped = nullptr);

// A name from outside may only be a plain file name inside its folder.
bool isSafeFileName(const QString& fileName);

// The part of a name before its first dot.
QString baseNameOf(const QString& fileName);

} // namespace SyncProtocol
