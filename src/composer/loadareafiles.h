#pragma once

#include "composer/zeilenform.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What the composer's load area reads: folder listings, the rows of stored tables and
// the entries of a rate database. Nothing here writes a file.
namespace LoadAreaFiles {

// Plain names of the entries of `folder` matching `nameFilter`, by name ignoring case;
// empty when the folder is missing.
QStringList listFolder(const QString& folder, const QString& nameFilter);
// The entries of `all` containing a match of the wildcard pattern `text` (case ignored), in order.
QStringList filter(const QStringList& all, const QString& text);
// The text of a stored row: "text", then "\n\n" + "sendeText" and "\n\n" + "beschreibung"
// for each key present.
QString rowText(const QJsonObject& row);
struct ReadResult
{
    QJsonObject document;
    // The file could be opened but holds no JSON object with a table entry (empty,
    // truncated, garbage): it is left as it is and named to the user.
    bool damaged = false;
};
// A stored analysis or project file. `opened` tells whether the file could be opened;
// `error` gets the technical reason for a damaged file.
ReadResult readProjectFile(const QString& path, bool* opened, QString* error = nullptr);
// A database value as shown: only a value that is exactly the null marker "NULL" is empty.
QString databaseValue(const QString& value);
// The entries of the first table of a rate database, the description row first, read
// without changing the file. Pictures come as their encoded bytes (`pictureData`), not
// decoded; a missing `bilder` column gives none.
QList<ZeilenForm> readDatabaseEntries(const QString& path, QString* error = nullptr);

} // namespace LoadAreaFiles
