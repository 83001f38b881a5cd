/*
 * Builds small spreadsheet workbooks by hand as zipped XML parts, so an importer can be fed files
 * another spreadsheet program could have written. writeWorkbook turns a map of cell references to
 * texts into rows ordered by number and a list of shared strings. It then makes the five parts a
 * one-sheet workbook needs and hands them to writeZip. workbookParts gives only the workbook and
 * its relationships, for callers that add their own sheet targets. Every part goes through
 * xmlDocument, and a workbook's sheet list and its relationship list number their rId entries in
 * the same order so that each points at the other.
 */
#include "workbookfixture.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>

#include <functional>

namespace {

const QString mainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString relationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString packageRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

struct CellName
{
    int row = 0;
    int column = 0;
};

// "AB40" as row 40 and column 28, both counted from 1; row 0 when it names no cell.
CellName parseCell(const QString& reference)
{
    // The row must start with a digit from 1 to 9, so "A0" and "A01" name no cell, and lower-case
    // letters do not match.
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]*)$"));
    const QRegularExpressionMatch match = pattern.match(reference);
    if (!match.hasMatch())
        return {};
    CellName cell;
    // The letters are read in base 26 with A as 1. For "AB" that is 0*26+1 = 1, then 1*26+2 = 28.
    // Three letters reach at most 18278, for "ZZZ".
    for (const QChar letter : match.captured(1))
        cell.column = cell.column * 26 + (letter.unicode() - 'A' + 1);
    // A number too large for int comes back from toInt as 0, so writeWorkbook rejects it like a
    // non-cell.
    cell.row = match.captured(2).toInt();
    return cell;
}

// Escapes a text as spreadsheet shared strings do, before the XML writer adds its own escaping of
// markup characters.
QString escapedText(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral("^_x[0-9A-Fa-f]{4}_"));
    QString escaped;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only the underscore itself is replaced and the rest follows as plain characters, so
        // "_x0041_" becomes "_x005F_x0041_" and a reader does not decode it as "A".
        if (c == QLatin1Char('_') && literal.match(text.midRef(i)).hasMatch())
            escaped += QStringLiteral("_x005F_");
        else if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            escaped += QStringLiteral("_x%1_").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            escaped += c;
    }
    return escaped;
}

// Wraps a part's elements in an XML 1.0 declaration marked standalone. writeEndDocument closes any
// element the callback left open.
QByteArray xmlDocument(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    body(xml);
    xml.writeEndDocument();
    return bytes;
}

// The workbook part: its sheets by name, the first one's relationship rId1, the next rId2 and so on.
QByteArray workbookXml(const QStringList& sheetNames)
{
    return xmlDocument([&sheetNames](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(mainNamespace);
        xml.writeNamespace(relationshipsNamespace, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeStartElement(QStringLiteral("sheets"));
        for (int i = 0; i < sheetNames.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), sheetNames.at(i));
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            // The r:id attribute ties each sheet to the relationship of the same number that
            // relationshipsXml writes, so both lists must come in the same order.
            xml.writeAttribute(relationshipsNamespace, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// A relationships part: rId1, rId2, ... in order, each its type (the last step of the type's
// name) and its target.
QByteArray relationshipsXml(const QList<QPair<QString, QString>>& typesAndTargets)
{
    return xmlDocument([&typesAndTargets](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(packageRelationshipsNamespace);
        xml.writeStartElement(QStringLiteral("Relationships"));
        for (int i = 0; i < typesAndTargets.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("Relationship"));
            xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
            // The full type is the relationships namespace, a slash and the short name, for
            // example "worksheet".
            xml.writeAttribute(QStringLiteral("Type"), relationshipsNamespace + QLatin1Char('/') + typesAndTargets.at(i).first);
            xml.writeAttribute(QStringLiteral("Target"), typesAndTargets.at(i).second);
        }
        xml.writeEndElement();
    });
}

} // namespace

namespace KelvTest {

// Entries are written in the map's key order. The first entry that cannot be opened, is written
// short, or closes with a zip error stops the loop. The archive is closed in every case before the
// result is returned.
bool writeZip(const QString& fileName, const QMap<QString, QByteArray>& entries)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool written = true;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key()))) {
            written = false;
            break;
        }
        // The entry is still closed after a short write, and the zip error after closing counts
        // too.
        written = file.write(it.value()) == it.value().size();
        file.close();
        written = written && file.getZipError() == ZIP_OK;
        if (!written)
            break;
    }
    zip.close();
    return written && zip.getZipError() == ZIP_OK;
}

// Sheet i is named S<i> and gets relationship rId<i>. Two targets give S1 with rId1 and S2 with
// rId2, in the order the targets are given. No content types or sheet parts are included.
QMap<QString, QByteArray> workbookParts(const QStringList& targets)
{
    QStringList sheetNames;
    QList<QPair<QString, QString>> sheets;
    for (int i = 0; i < targets.size(); ++i) {
        sheetNames << QStringLiteral("S%1").arg(i + 1);
        sheets.append({QStringLiteral("worksheet"), targets.at(i)});
    }
    return {{QStringLiteral("xl/workbook.xml"), workbookXml(sheetNames)},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), relationshipsXml(sheets)}};
}

bool writeWorkbook(const QString& fileName, const QMap<QString, QString>& cells, const QString& sheetName)
{
    // Rows in order, and the cells of a row by column, as a worksheet lists them.
    QMap<int, QMap<int, QPair<QString, int>>> rows;
    // Each distinct text is stored once, and a cell keeps its index into this list. Keys come in
    // string order: A1 "x", A2 "x", B1 "y" give ["x", "y"] with indexes 0, 0 and 1.
    QStringList shared;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const CellName cell = parseCell(it.key());
        // One key that names no cell fails the whole write before any file is made.
        if (cell.row == 0)
            return false;
        int index = shared.indexOf(it.value());
        if (index < 0) {
            index = shared.size();
            shared << it.value();
        }
        rows[cell.row][cell.column] = {it.key(), index};
    }

    QMap<QString, QByteArray> parts;
    // The rels and xml extensions get default types. The three parts whose types differ are
    // overridden by name, and those names must match the parts inserted below.
    parts.insert(QStringLiteral("[Content_Types].xml"), xmlDocument([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeStartElement(QStringLiteral("Types"));
        const QString type = QStringLiteral("application/vnd.openxmlformats-");
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        xml.writeAttribute(QStringLiteral("ContentType"), type + QStringLiteral("package.relationships+xml"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        const QList<QPair<QString, QString>> overrides = {
            {QStringLiteral("/xl/workbook.xml"), QStringLiteral("officedocument.spreadsheetml.sheet.main+xml")},
            {QStringLiteral("/xl/worksheets/sheet1.xml"), QStringLiteral("officedocument.spreadsheetml.worksheet+xml")},
            {QStringLiteral("/xl/sharedStrings.xml"), QStringLiteral("officedocument.spreadsheetml.sharedStrings+xml")},
        };
        for (const auto& part : overrides) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), part.first);
            xml.writeAttribute(QStringLiteral("ContentType"), type + part.second);
        }
        xml.writeEndElement();
    }));
    parts.insert(QStringLiteral("_rels/.rels"),
                 relationshipsXml({{QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}}));
    // The single sheet takes the caller's name. Its rId1 is the worksheet relationship below, and
    // rId2 is the shared strings.
    parts.insert(QStringLiteral("xl/workbook.xml"), workbookXml({sheetName}));
    parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                 relationshipsXml({{QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
                                           {QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml")}}));
    parts.insert(QStringLiteral("xl/sharedStrings.xml"), xmlDocument([&shared](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(mainNamespace);
        xml.writeStartElement(QStringLiteral("sst"));
        xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(shared.size()));
        for (const QString& text : shared) {
            xml.writeStartElement(QStringLiteral("si"));
            xml.writeStartElement(QStringLiteral("t"));
            // Leading or trailing white space is kept only under xml:space="preserve".
            if (text.trimmed() != text)
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            // The _xHHHH_ forms keep control characters out of the document, since XML 1.0 cannot
            // hold most of them.
            xml.writeCharacters(escapedText(text));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }));
    parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"), xmlDocument([&rows](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(mainNamespace);
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeStartElement(QStringLiteral("sheetData"));
        for (auto row = rows.constBegin(); row != rows.constEnd(); ++row) {
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(row.key()));
            for (const auto& cell : row.value()) {
                xml.writeStartElement(QStringLiteral("c"));
                xml.writeAttribute(QStringLiteral("r"), cell.first);
                // t="s" marks the value as an index into the shared strings, so v holds the index
                // found above.
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                xml.writeTextElement(QStringLiteral("v"), QString::number(cell.second));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }));
    return writeZip(fileName, parts);
}

} // namespace KelvTest
