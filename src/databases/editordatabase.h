#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the database editor does to a rate database file beyond its table model:
// finding a row's ID, deleting rows by ID, copying the file and stamping its time.
class EditorDatabase
{
public:
    // The ID of the row the entries table returns at this offset (no ordering clause,
    // as the editor's model lists it), or -1.
    static int idAtOffset(const QSqlDatabase& db, int offset);

    // Deletes exactly the rows with these IDs, all or none.
    static bool deleteRows(const QSqlDatabase& db, const QList<int>& ids);

    enum class CopyResult { Copied, InvalidName, Exists, Failed };
    // Copies the file to "<name>.pro" in the same folder; *destination gets its path.
    static CopyResult copy(const QString& source, const QString& name, QString* destination);

    // The file's modification time becomes the current time; its content is untouched.
    static bool touch(const QString& path);
};
