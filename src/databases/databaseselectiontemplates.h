#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Named selections of rate databases, kept in Settings/Templates_Databases.json:
// one object whose keys are the template names and whose values map "0", "1", ...
// to the database file names in list order.
namespace DatabaseSelectionTemplates {

enum class FileState {
    Missing, // no file yet
    Readable, // a JSON object (or an empty file)
    Damaged, // exists, but cannot be read or holds no JSON object
};

enum class WriteResult {
    Written,
    WrittenDamagedKept, // the damaged file was renamed first and is kept beside
    RefusedDamaged, // the damaged file could not be kept aside; nothing was written
    WriteFailed,
};

QString filePath();

// All templates; an empty object when the file is missing or damaged.
QJsonObject load(FileState* state = nullptr);

// Template names in key order (by character codes).
QStringList names(const QJsonObject& templates);

// The template for a list of names: key "0" for the first, "1" for the second, ...
QJsonObject makeTemplate(const QStringList& databases);

// Adds or replaces the template name, or removes it, and rewrites the file. A
// damaged file is never overwritten: it is renamed first (keptAs gets the new path).
// WriteFailed gives in `reason` why, in the user's language where the writes put it so.
WriteResult store(const QString& name, const QStringList& databases, QString* keptAs, QString* reason = nullptr);
WriteResult remove(const QString& name, QString* keptAs, QString* reason = nullptr);

} // namespace DatabaseSelectionTemplates
