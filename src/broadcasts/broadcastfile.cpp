/*
 * Reads, checks and rewrites broadcast files in the broadcast folder and their copies in client
 * folders. Every path built from a name passes through insideFolder, which refuses names that
 * could leave their folder and gives an empty path that read and write both refuse. A file is a
 * whole JSON object whose request sits under "sendeDaten". damageOf and loadWithFileInfo share one
 * chain of checks, taken in a fixed order. Stops go through withStatus and write. sameBroadcast
 * compares two files without the keys a stop rewrites or reading adds, and that lets
 * findClientCopy and clientCopyToDelete match a client copy to its broadcast.
 */
#include "broadcastfile.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "broadcasts/sendedaten.h"
#include "broadcasts/sendungszeile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>

#include <algorithm>

namespace BroadcastFile {

namespace {

const QString sendeDatenKey = QStringLiteral("sendeDaten");

// A file name made from a typed broadcast name stays a plain name inside its folder.
QString insideFolder(const QString& folderPath, const QString& fileName)
{
    // A slash or backslash would reach into another folder, and "." or ".." name the folder itself
    // or its parent. Each of these gives an empty path.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QString();
    return folderPath + QLatin1Char('/') + fileName;
}

// The request without what a stop rewrites and what reading adds.
QJsonObject startedRequest(QJsonObject request)
{
    // "status" and "endeSendung" are the keys withStatus rewrites at a stop. The last three are
    // the keys loadWithFileInfo adds. What remains is the request as it was started.
    for (const char* key : {"status", "endeSendung", "fileInfo_birthTime", "fileName", "path"})
        request.remove(QLatin1String(key));
    return request;
}

// The JSON type each stored key of a request has; keys not named here may hold anything.
bool hasExpectedType(const QString& key, const QJsonValue& value)
{
    static const QStringList dateTimes{QStringLiteral("zeitErstellungSendung"), QStringLiteral("startSendung"),
                                       QStringLiteral("endeSendung")};
    static const QStringList texts{QStringLiteral("typ"), QStringLiteral("nameSendung"), QStringLiteral("intensitaet"),
                                   QStringLiteral("status"), QStringLiteral("notiz"),
                                   QStringLiteral("taeglicheZeit_von"), QStringLiteral("taeglicheZeit_bis")};
    static const QStringList flags{
        QStringLiteral("now"), QStringLiteral("later"), QStringLiteral("checkBox_daylyBroadcast"),
        QStringLiteral("checkBox_selectedDays"), QStringLiteral("checkBox_Mo"), QStringLiteral("checkBox_Di"),
        QStringLiteral("checkBox_Mi"), QStringLiteral("checkBox_Do"), QStringLiteral("checkBox_Fr"),
        QStringLiteral("checkBox_Sa"), QStringLiteral("checkBox_So"), QStringLiteral("checkBox_24Stunden"),
        QStringLiteral("checkBox_taeglicherZeitraum")};
    // A date-time key must also parse through SendeDaten::dateTimeFromText, so a string in a
    // format that cannot be read counts as a wrong type.
    if (dateTimes.contains(key))
        return value.isString() && SendeDaten::dateTimeFromText(value.toString()).isValid();
    if (texts.contains(key))
        return value.isString();
    if (flags.contains(key))
        return value.isBool();
    if (key == QLatin1String("durationSeconds"))
        return value.isDouble();
    // Keys not listed, including ones added later, pass whatever they hold.
    return true;
}

} // namespace

QString folder()
{
    return DataFolder::subFolder(QStringLiteral("Destination_Target_Files"));
}

QString pathForName(const QString& name)
{
    return insideFolder(folder(), name + QStringLiteral(".json"));
}

QString clientCopyFileName(const QString& name)
{
    // For example "Abend" gives "Abend___KElV_Send.json".
    return name + QStringLiteral("___KElV_Send") + QStringLiteral(".json");
}

QString clientCopyPath(const QString& name, const KlientStruct& klient)
{
    return insideFolder(ClientFolder::path(klient), clientCopyFileName(name));
}

QJsonObject read(const QString& path, bool* ok)
{
    // Set false first so that every early return reports failure.
    if (ok)
        *ok = false;
    QFile file(path);
    // An empty path, as insideFolder gives for a refused name, is handled like a file that cannot
    // be opened.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Couldn't open save file.");
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A JSON array at the top fails here as well, because only an object is a stored broadcast.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "Broadcast file is no JSON object:" << path << error.errorString();
        return QJsonObject();
    }
    if (ok)
        *ok = true;
    return document.object();
}

namespace {

// The damage of content already parsed into `document` with `error`.
Damage damageOfParsed(const QByteArray& content, const QJsonDocument& document, const QJsonParseError& error)
{
    // Checked before the parse error, so content of only whitespace reports Empty and not NotJson.
    if (content.trimmed().isEmpty())
        return Damage::Empty;
    if (error.error != QJsonParseError::NoError)
        return Damage::NotJson;
    if (!document.isObject())
        return Damage::NotAnObject;
    const QJsonObject whole = document.object();
    // A file without "sendeDaten" is a composer project stored without a request, so it counts as
    // undamaged.
    if (!whole.contains(sendeDatenKey))
        return Damage::None;
    const QJsonValue requestValue = whole.value(sendeDatenKey);
    if (!requestValue.isObject())
        return Damage::RequestNotAnObject;
    const QJsonObject request = requestValue.toObject();
    // The first key with a wrong type ends the check. Keys are met in the QJsonObject's sorted key
    // order.
    for (auto it = request.constBegin(); it != request.constEnd(); ++it) {
        if (!hasExpectedType(it.key(), it.value()))
            return Damage::WrongType;
    }
    return Damage::None;
}

} // namespace

Damage damageOf(const QByteArray& content)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    return damageOfParsed(content, document, error);
}

QJsonObject loadWithFileInfo(const QString& path, Damage* damage)
{
    QFile file(path);
    // Only this path gives Unreadable; damageOf never does.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Couldn't open save file.");
        if (damage)
            *damage = Damage::Unreadable;
        return QJsonObject();
    }
    const QByteArray content = file.readAll();
    // Parsed once: the damage is read from the same document the list is filled from.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (damage)
        *damage = damageOfParsed(content, document, error);
    // For a damaged file, object() gives an empty object, so the result still holds a "sendeDaten"
    // object with the three added keys. A "sendeDaten" that is not an object is replaced by one.
    QJsonObject whole = document.object();
    QJsonObject request = whole.value(sendeDatenKey).toObject();
    const QFileInfo info(path);
    request.insert(QStringLiteral("fileInfo_birthTime"), SendeDaten::dateTimeToText(info.birthTime()));
    request.insert(QStringLiteral("fileName"), info.fileName());
    request.insert(QStringLiteral("path"), path);
    whole.insert(sendeDatenKey, request);
    return whole;
}

QJsonObject withStatus(QJsonObject fileObject, const QString& key, const QString& value, const QDateTime& now)
{
    QJsonObject request = fileObject.value(sendeDatenKey).toObject();
    request.insert(key, value);
    // Any earlier end is dropped and replaced by now.
    request.remove(QStringLiteral("endeSendung"));
    request.insert(QStringLiteral("endeSendung"), SendeDaten::dateTimeToText(now));
    fileObject.insert(sendeDatenKey, request);
    return fileObject;
}

bool write(const QString& path, const QJsonObject& fileObject, QString* errorText)
{
    // Written whole or not at all, so that a failed write never leaves half a broadcast. It
    // names clients and targets: the owner's alone, one an earlier version left readable included.
    QString reason;
    // An empty path fails without touching any file, and errorText then gets the empty reason.
    if (!path.isEmpty()
        && CheckedWrite::saveFile(path, QJsonDocument(fileObject).toJson(QJsonDocument::Indented), &reason,
                                  CheckedWrite::privatePermissions))
        return true;
    qWarning() << "Couldn't open save file." << path << reason;
    if (errorText)
        *errorText = reason;
    return false;
}

RewriteResult markAborted(const QString& path, const QDateTime& now, QString* errorText)
{
    bool ok = false;
    const QJsonObject fileObject = read(path, &ok);
    // Rewriting what could not be read would replace the broadcast's tables by a bare
    // request, or create a file where none was.
    if (!ok || !fileObject.value(sendeDatenKey).isObject())
        return RewriteResult::Unreadable;
    // A stop and an abort are both stored as "Aborted".
    const QJsonObject changed = withStatus(fileObject, QStringLiteral("status"), QStringLiteral("Aborted"), now);
    return write(path, changed, errorText) ? RewriteResult::Rewritten : RewriteResult::WriteFailed;
}

QStringList listFiles()
{
    // QString's operator< compares UTF-16 code units, so the order does not depend on locale or
    // case: "B.json" comes before "a.json".
    QStringList names = QDir(folder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

bool sameBroadcast(const QJsonObject& a, const QJsonObject& b)
{
    // Copies, so that the callers' objects stay as they are. The tables and all other top-level
    // keys are compared as stored.
    QJsonObject left = a;
    QJsonObject right = b;
    left.insert(sendeDatenKey, startedRequest(a.value(sendeDatenKey).toObject()));
    right.insert(sendeDatenKey, startedRequest(b.value(sendeDatenKey).toObject()));
    return left == right;
}

QString findClientCopy(const QString& name, const QJsonObject& fileObject)
{
    const QString clientsFolder = DataFolder::subFolder(QStringLiteral("Clients"));
    const QString fileName = clientCopyFileName(name);
    // Client folders are tried in name order, and the first copy that matches wins.
    const QStringList clients = QDir(clientsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& client : clients) {
        const QString candidate = insideFolder(clientsFolder + QLatin1Char('/') + client, fileName);
        // Missing names and subfolders of that name are skipped.
        if (candidate.isEmpty() || !QFileInfo(candidate).isFile())
            continue;
        bool ok = false;
        const QJsonObject copy = read(candidate, &ok);
        // A copy that cannot be read never matches.
        if (ok && sameBroadcast(copy, fileObject))
            return candidate;
    }
    return QString();
}

ClientCopy clientCopyToDelete(const QString& path, const QString& name, const QDateTime& created,
                              const KlientStruct& active)
{
    bool ok = false;
    const QJsonObject stored = read(path, &ok);
    // When the broadcast file reads, only a copy with the same content counts, whichever client
    // folder holds it; the active client plays no part.
    if (ok) {
        const QString found = findClientCopy(name, stored);
        if (found.isEmpty())
            return {QString(), QCoreApplication::translate("BroadcastFile",
                                                           "No client's folder holds a copy of this broadcast as it "
                                                           "was started.")};
        return {found, QString()};
    }
    // The active client's name, used only in the messages.
    const QString client = (active.vorname + QLatin1Char(' ') + active.nachname).trimmed();
    const QString there = clientCopyPath(name, active);
    bool copyRead = false;
    // An empty path is never read. QFileInfo of an empty path is no file, so the next check then
    // gives the "not there" answer.
    const QJsonObject copy = there.isEmpty() ? QJsonObject() : read(there, &copyRead);
    if (!QFileInfo(there).isFile())
        return {QString(), QCoreApplication::translate("BroadcastFile",
                                                       "The broadcast file was gone, so its client copy was looked "
                                                       "for in the active client's folder (%1). It is not there.")
                               .arg(client)};
    // With a valid created, the copy must read and its request's creation time, as the list's
    // column shows it, must equal created. An invalid created accepts any copy of that name.
    if (created.isValid()
        && (!copyRead || SendungsZeile::asColumnReads(SendungsZeile::fromFile(copy).erstellt) != created))
        return {QString(), QCoreApplication::translate("BroadcastFile",
                                                       "The broadcast file was gone, and the copy of that name in the "
                                                       "active client's folder (%1) is not this broadcast's: it was "
                                                       "left as it is.")
                               .arg(client)};
    return {there, QString()};
}

} // namespace BroadcastFile
