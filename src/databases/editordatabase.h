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
    // Copies the file to "<name>.pro" in the same folder; *destination gets its path, and
    // `reason` why a copy Failed.
    static CopyResult copy(const QString& source, const QString& name, QString* destination, QString* reason);

    // The file's modification time becomes the current time; its content is untouched.
    static bool touch(const QString& path);

    // True when the file cannot be an intact SQLite database: another file type, or
    // shorter than its header says (cut off while copied or downloaded). An empty
    // file is an empty database.
    static bool looksDamaged(const QString& path);

    enum class TableStatus {
        Usable,
        NeedsRebuild, // no ID column, or no rows
        NoTable,
        Damaged, // the catalogue or the table does not read
    };
    // What the editor finds in the file open on the connection; `table` gets the entries table.
    static TableStatus inspect(const QSqlDatabase& db, QString* table);

    // False when changes to the open file cannot be stored: the file or its folder
    // (where SQLite keeps its journal) is read-only, or its owner made the file read-only
    // (which binds root as well, as for every checked write).
    static bool isWritable(const QSqlDatabase& db, const QString& path);
};
