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
// A database value as shown: only a value that is exactly the null marker "NULL" is empty.
QString databaseValue(const QString& value);
// The entries of the first table of a rate database, the description row first, read
// without changing the file. A missing `bilder` column gives null pictures.
QList<ZeilenForm> readDatabaseEntries(const QString& path, QString* error = nullptr);

} // namespace LoadAreaFiles
