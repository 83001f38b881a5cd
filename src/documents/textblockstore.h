#pragma once

#include <QString>

class QSqlDatabase;

// The text-block store Templates/textblocks.db: one table of texts in its first column.
namespace TextBlockStore {

QString path();

// What the window found in the store.
enum class Layout {
    Keyed,      // the first table has a key of its own: ready for editing
    Rebuilt,    // the store as shipped (one text column, no key) was given a key
    Unexpected, // another layout; left as it is, its texts can be read but not changed
    Damaged,    // no SQLite file, or no table with columns; left as it is
};

struct Prepared
{
    Layout layout = Layout::Damaged;
    QString table;      // the first table
    QString backupPath; // Rebuilt: the copy of the store made before
    QString error;      // Damaged, or a rebuild that failed: why, for the log
};

// Readies the open store for the window. The store as shipped gets a key of its own, so
// that two blocks with the same text are two rows to the model, and a text column, so
// that a block such as "12.50" or "007" keeps its digits. That rebuild copies the store
// beside it first and keeps every row in its order; when it cannot be done, the store is
// left as it was and reported as Unexpected with the reason in error. A store in any
// other layout is never changed.
Prepared prepare(QSqlDatabase& db);

// The name of the key column added by the rebuild.
QString keyColumn();

} // namespace TextBlockStore
