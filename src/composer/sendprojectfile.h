#pragma once

#include "app/klientstruct.h"
#include "composer/zeilenform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

// The file of a send project or broadcast: {"00001": {"destination": {...}, "target": {...}},
// "sendeDaten": {...}}, each table an object of rows "zeile00000", "zeile00001", ... with
// "picture" (Base64 of a PNG, only for a row with a picture of its own), "text" and "rate"
// (only when the row carries one). Readers take the tables from the first key in sorted order.
namespace SendProjectFile {

// "zeile" + the row index with at least five digits.
QString rowKey(int index);
QJsonObject tableObject(const QList<ZeilenForm>& rows);
// One record per row key in sorted order, unchecked; a picture that does not decode is null.
QList<ZeilenForm> readTable(const QJsonObject& table);
// Destination and target of the object under the first key; empty for an empty object.
QList<QList<ZeilenForm>> readTables(const QJsonObject& project);
// The object under the first top-level key in sorted order (empty when there is none).
QJsonObject firstEntry(const QJsonObject& document);
// A stored picture: Base64 of PNG bytes, null when it does not decode.
QPixmap pictureFromBase64(const QJsonValue& value);
// The encoded bytes of a stored picture, not decoded (empty when there is none).
QByteArray pictureBytes(const QJsonValue& value);
QString pictureToBase64(const QPixmap& picture);

// The project folder Destination_Target_Files in the data folder.
QString projectFolder();
// A name typed by the user is a plain file name: not empty, no folder part, no "." or "..",
// no control characters, so that the file stays inside its folder.
bool isPlainFileName(const QString& name);

enum class WriteResult { Written, BadName, Exists, CannotOpen };
// Writes `doc` indented as folder/fileName, creating the folder; never replaces an existing
// file and never leaves a half-written one behind. File and folder made are their owner's
// alone (see ClientFolder::makeFolder). On CannotOpen, errorText says why.
WriteResult writeNewFile(const QString& folder, const QString& fileName, const QJsonDocument& doc,
                         QString* errorText = nullptr);

} // namespace SendProjectFile
