#pragma once

#include "app/datenbankform.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

// What the client register reads of a saved analysis or send project: the tables
// under the first top-level key in sorted order, each an object of rows "zeile" +
// five digits, and the broadcast settings under "sendeDaten".
namespace TimelineFile {

// The file as one JSON object; `ok` is false when the file cannot be opened.
// A file that does not parse gives an empty object.
QJsonObject read(const QString& path, bool* ok = nullptr);

// The object under the first top-level key in sorted order (empty when none).
QJsonObject firstTables(const QJsonObject& document);

// One row of a table object.
struct Row
{
    QImage picture; // null when missing, empty or not a PNG
    QString text;
    int intensity = 0;
    QString rate;
    QString datenbankName;
    QString beschreibung;
    QString sendeText;
    QString potenz;
};

// The rows of one table object in sorted key order.
QList<Row> rows(const QJsonObject& table);

// The preview text of a row: text + " [ " + intensity + " ]".
QString previewText(const Row& row);

// The rows a print lists: the destination rows, then the target rows (no focus rows).
QList<DatenbankForm> printRows(const QJsonObject& document);

} // namespace TimelineFile
