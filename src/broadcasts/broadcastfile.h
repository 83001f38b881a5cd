#pragma once

#include "app/klientstruct.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The stored broadcast: the composer's project with the broadcast request under
// "sendeDaten", kept in the broadcast folder (the file the list works on) and as a
// copy in the folder of the client it was started for.
namespace BroadcastFile {

// Data folder + "/Destination_Target_Files".
QString folder();

// The broadcast file of a broadcast name (name + ".json" in the broadcast folder), or an
// empty text when the name would lead outside that folder.
QString pathForName(const QString& name);

// name + "___KElV_Send.json", the file name of a client copy.
QString clientCopyFileName(const QString& name);

// The client copy of a broadcast name in a client's folder, or empty when the name would
// lead outside that folder.
QString clientCopyPath(const QString& name, const KlientStruct& klient);

// The whole file object, or an empty object (with *ok false) when the file cannot be
// opened or holds no JSON object.
QJsonObject read(const QString& path, bool* ok = nullptr);

// What keeps a file of the broadcast folder from being a stored broadcast.
enum class Damage {
    None,
    Unreadable,
    Empty,
    // Not JSON, or cut short.
    NotJson,
    // JSON, but no object at the top.
    NotAnObject,
    // "sendeDaten" present but no object.
    RequestNotAnObject,
    // A key of the request holds a value of the wrong JSON type, or a date-time that cannot be read.
    WrongType,
};

// The damage of a file's content; Damage::None for a stored broadcast or a project
// stored without a request.
Damage damageOf(const QByteArray& content);

// The file object with the three in-memory keys "fileInfo_birthTime", "fileName" and
// "path" added to its "sendeDaten". A file that cannot be opened gives an empty object.
// When damage is given it receives what keeps the file from being a stored broadcast.
QJsonObject loadWithFileInfo(const QString& path, Damage* damage = nullptr);

// The file object with key := value inside "sendeDaten" and "endeSendung" := now.
QJsonObject withStatus(QJsonObject fileObject, const QString& key, const QString& value, const QDateTime& now);

// Writes the file object as indented JSON, replacing the file whole; the file is its
// owner's alone. False (with the reason in errorText) when it cannot be written; the old
// file then stays as it was.
bool write(const QString& path, const QJsonObject& fileObject, QString* errorText = nullptr);

enum class RewriteResult {
    Rewritten,
    // The file is missing, unreadable or no broadcast: left as it is, nothing created.
    Unreadable,
    WriteFailed,
};

// Records a stop or an abort: "status" "Aborted" and "endeSendung" := now, written back
// only when the file read as a stored broadcast.
RewriteResult markAborted(const QString& path, const QDateTime& now, QString* errorText = nullptr);

// The file names of the broadcast folder (files only), sorted by character code.
QStringList listFiles();

// True when two file objects hold the same broadcast as it was started: the same tables
// and the same request, apart from what a stop rewrites ("status", "endeSendung") and
// the in-memory keys.
bool sameBroadcast(const QJsonObject& a, const QJsonObject& b);

// The client copy of the stored broadcast fileObject named name: the copy in whichever
// client folder holds that very broadcast. Empty when no client folder holds it.
QString findClientCopy(const QString& name, const QJsonObject& fileObject);

// The client copy that a delete in all areas removes: its path, or an empty path and why there is
// none, for the user.
struct ClientCopy
{
    QString path;
    QString why;
};
// Where the broadcast file `path` reads, the copy of that very broadcast in whichever client
// folder holds it (findClientCopy). Where the file is gone or unreadable, the copy of the broadcast
// `name` where it is kept, in the folder of `active` (the client active now); one whose request
// was created at another time than `created` (where valid, as the list's column reads it) is
// another broadcast of that name and is left.
ClientCopy clientCopyToDelete(const QString& path, const QString& name, const QDateTime& created,
                              const KlientStruct& active);

} // namespace BroadcastFile
