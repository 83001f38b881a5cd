#pragma once

#include <QString>

class QSqlDatabase;

// The text-block store Templates/textblocks.db: one table of texts in its first column.
namespace TextBlockStore {

QString path();

// Gives the store's first table a key of its own, so that two blocks with the same text are
// two rows to the model, and a text column, so that a block such as "12.50" or "007" keeps
// its digits. A table without a key is rebuilt once, keeping its texts in their order.
// Returns false, with the reason in *error, when the store cannot be changed.
bool ensureKey(QSqlDatabase& db, const QString& table, QString* error);

// The name of the key column added by ensureKey.
QString keyColumn();

} // namespace TextBlockStore
