#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace KelvTest {

// Workbooks as another spreadsheet program writes them, made without the program's own
// workbook writer: the sanitizer build cannot load that one, and the importer is checked
// there too.

// Writes a zip of the given entries, one per name. False when it could not.
bool writeZip(const QString& fileName, const QMap<QString, QByteArray>& entries);

// The least parts of a workbook whose sheets are the given relationship targets.
QMap<QString, QByteArray> workbookParts(const QStringList& targets);

// Writes a workbook of one sheet holding the texts by their cell ("A1", "AB40"), as shared
// strings, and escaped as spreadsheet programs escape them: a text that reads like an escaped
// character ("_x0041_") keeps its underscore escaped, and a control character is written as
// "_xHHHH_". False when it could not.
bool writeWorkbook(const QString& fileName, const QMap<QString, QString>& cells,
                   const QString& sheetName = QStringLiteral("Tabelle1"));

} // namespace KelvTest
