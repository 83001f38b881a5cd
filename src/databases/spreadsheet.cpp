#include "spreadsheet.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>
#include <xlsxwriter.h>

#include <algorithm>

#include <dlfcn.h>

namespace {

// libxlsxwriter zips through the system's minizip, QuaZip brings a minizip of its own
// with the same function names but other interfaces. Linked side by side, one of them
// calls into the other's and crashes. Loaded on its own with deep binding, the writer
// finds its own minizip first, and QuaZip, linked as usual, keeps its own.
class XlsxWriterLibrary
{
public:
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&workbook_close) workbookClose = nullptr;
    decltype(&lxw_strerror) strError = nullptr;

    static const XlsxWriterLibrary& instance()
    {
        static const XlsxWriterLibrary library;
        return library;
    }

    bool isLoaded() const { return workbookNew && addWorksheet && writeString && workbookClose && strError; }
    QString errorString() const { return error; }

private:
    XlsxWriterLibrary()
    {
        void* handle = dlopen(KELV_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle) {
            error = QString::fromLocal8Bit(dlerror());
            return;
        }
        resolve(handle, "workbook_new", &workbookNew);
        resolve(handle, "workbook_add_worksheet", &addWorksheet);
        resolve(handle, "worksheet_write_string", &writeString);
        resolve(handle, "workbook_close", &workbookClose);
        resolve(handle, "lxw_strerror", &strError);
        if (!isLoaded())
            error = QStringLiteral("libxlsxwriter lacks a function");
    }

    template<typename Function>
    static void resolve(void* handle, const char* name, Function* function)
    {
        *function = reinterpret_cast<Function>(dlsym(handle, name));
    }

    QString error;
};

// The widest sheet a workbook may have, and its last row (Excel's limits).
constexpr int maximumColumn = 16383;
constexpr int maximumRow = 1048575;

// Texts in the workbook XML carry characters that XML cannot hold as "_xHHHH_".
QString unescapeControlCharacters(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = escaped.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(last, match.capturedStart() - last);
        result += QChar(match.captured(1).toUShort(nullptr, 16));
        last = match.capturedEnd();
    }
    result += text.midRef(last);
    return result;
}

bool readEntry(QuaZip& zip, const QString& name, QByteArray* content)
{
    if (!zip.setCurrentFile(name))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *content = file.readAll();
    file.close();
    return file.getZipError() == UNZ_OK;
}

// The text of the element the reader stands on, leaving out phonetic runs.
QString richText(QXmlStreamReader& xml)
{
    QString text;
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return unescapeControlCharacters(text);
}

QStringList readSharedStrings(const QByteArray& content)
{
    QStringList strings;
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(richText(xml));
    }
    return strings;
}

// Targets of a relationship part are relative to the folder of the part they belong to.
QString resolveTarget(const QString& folder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

QHash<QString, QString> readRelationships(const QByteArray& content, const QString& folder)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           resolveTarget(folder, xml.attributes().value(QLatin1String("Target")).toString()));
    }
    return targets;
}

QString cellValue(const QString& type, const QString& value, const QStringList& sharedStrings)
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok ? sharedStrings.value(index) : QString();
    }
    if (type == QLatin1String("b"))
        return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return unescapeControlCharacters(value);
}

} // namespace

Spreadsheet::Spreadsheet() = default;

Spreadsheet::Spreadsheet(const QString& fileName)
{
    load(fileName);
}

bool Spreadsheet::isLoaded() const
{
    return loaded;
}

QString Spreadsheet::errorString() const
{
    return error;
}

quint64 Spreadsheet::key(int row, int column)
{
    return (quint64(row) << 16) | quint64(column);
}

bool Spreadsheet::parseCell(const QString& cell, int* row, int* column)
{
    static const QRegularExpression reference(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([1-9][0-9]{0,6})$"));
    const QRegularExpressionMatch match = reference.match(cell);
    if (!match.hasMatch())
        return false;
    int c = 0;
    for (const QChar letter : match.captured(1).toUpper())
        c = c * 26 + (letter.unicode() - 'A' + 1);
    const int r = match.captured(2).toInt();
    if (c - 1 > maximumColumn || r - 1 > maximumRow)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

bool Spreadsheet::addSheet(const QString& name)
{
    // Names a spreadsheet program refuses.
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden))
        return false;
    for (const Sheet& sheet : qAsConst(sheets)) {
        if (sheet.name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    }
    sheets.append(Sheet{name, {}});
    current = sheets.size() - 1;
    return true;
}

QStringList Spreadsheet::sheetNames() const
{
    QStringList names;
    for (const Sheet& sheet : sheets)
        names << sheet.name;
    return names;
}

bool Spreadsheet::write(const QString& cell, const QString& text)
{
    int row = 0;
    int column = 0;
    if (!parseCell(cell, &row, &column))
        return false;
    if (current < 0)
        addSheet(QStringLiteral("Sheet1"));
    sheets[current].cells.insert(key(row, column), text);
    return true;
}

QVariant Spreadsheet::read(const QString& cell) const
{
    int row = 0;
    int column = 0;
    if (current < 0 || !parseCell(cell, &row, &column))
        return QVariant();
    const auto it = sheets.at(current).cells.constFind(key(row, column));
    return it == sheets.at(current).cells.constEnd() ? QVariant() : QVariant(it.value());
}

bool Spreadsheet::saveAs(const QString& fileName)
{
    error.clear();
    if (fileName.isEmpty()) {
        error = QStringLiteral("No file name.");
        return false;
    }
    const XlsxWriterLibrary& library = XlsxWriterLibrary::instance();
    if (!library.isLoaded()) {
        qWarning() << "Workbooks cannot be written:" << library.errorString();
        error = QStringLiteral("The workbook could not be created.");
        return false;
    }
    lxw_workbook* workbook = library.workbookNew(QFile::encodeName(fileName).constData());
    if (!workbook) {
        error = QStringLiteral("The workbook could not be created.");
        return false;
    }
    lxw_error result = LXW_NO_ERROR;
    QList<Sheet> written = sheets;
    if (written.isEmpty())
        written.append(Sheet{QStringLiteral("Sheet1"), {}});
    for (const Sheet& sheet : qAsConst(written)) {
        lxw_worksheet* worksheet = library.addWorksheet(workbook, sheet.name.toUtf8().constData());
        if (!worksheet) {
            result = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        // Row by row, as the library writes fastest.
        QList<quint64> keys = sheet.cells.keys();
        std::sort(keys.begin(), keys.end());
        for (const quint64 cellKey : qAsConst(keys)) {
            const QByteArray text = sheet.cells.value(cellKey).toUtf8();
            result = library.writeString(worksheet, lxw_row_t(cellKey >> 16), lxw_col_t(cellKey & 0xffff),
                                            text.constData(), nullptr);
            if (result != LXW_NO_ERROR)
                break;
        }
        if (result != LXW_NO_ERROR)
            break;
    }
    const lxw_error closed = library.workbookClose(workbook);
    if (result == LXW_NO_ERROR)
        result = closed;
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(library.strError(result));
        // A half-written workbook must not look like an export.
        QFile::remove(fileName);
        return false;
    }
    return true;
}

void Spreadsheet::load(const QString& fileName)
{
    loaded = false;
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = QStringLiteral("The file is not a workbook.");
        return;
    }
    QByteArray workbookXml;
    QByteArray relationsXml;
    if (!readEntry(zip, QStringLiteral("xl/workbook.xml"), &workbookXml)
        || !readEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &relationsXml)) {
        error = QStringLiteral("The file is not a workbook.");
        return;
    }
    const QHash<QString, QString> targets = readRelationships(relationsXml, QStringLiteral("xl"));
    QByteArray sharedXml;
    QStringList sharedStrings;
    if (readEntry(zip, QStringLiteral("xl/sharedStrings.xml"), &sharedXml))
        sharedStrings = readSharedStrings(sharedXml);

    int activeTab = 0;
    QList<QPair<QString, QString>> sheetParts;
    {
        QXmlStreamReader xml(workbookXml);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookView")) {
                activeTab = qMax(0, xml.attributes().value(QLatin1String("activeTab")).toInt());
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                    if (attribute.name() == QLatin1String("id"))
                        id = attribute.value().toString();
                }
                sheetParts.append({xml.attributes().value(QLatin1String("name")).toString(), targets.value(id)});
            }
        }
        if (xml.hasError()) {
            error = xml.errorString();
            return;
        }
    }

    for (const auto& part : qAsConst(sheetParts)) {
        Sheet sheet{part.first, {}};
        QByteArray sheetXml;
        if (!readEntry(zip, part.second, &sheetXml)) {
            sheets.append(sheet);
            continue;
        }
        QXmlStreamReader xml(sheetXml);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                const int r = xml.attributes().value(QLatin1String("r")).toInt();
                row = r > 0 ? r - 1 : row + 1;
                column = -1;
            } else if (xml.name() == QLatin1String("c")) {
                const QString reference = xml.attributes().value(QLatin1String("r")).toString();
                int r = row;
                int c = column + 1;
                if (!reference.isEmpty() && !parseCell(reference, &r, &c))
                    continue;
                row = r;
                column = c;
                const QString type = xml.attributes().value(QLatin1String("t")).toString();
                bool present = false;
                QString value;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                        break;
                    if (!xml.isStartElement())
                        continue;
                    if (xml.name() == QLatin1String("v")) {
                        value = cellValue(type, xml.readElementText(), sharedStrings);
                        present = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        value = richText(xml);
                        present = true;
                    }
                }
                if (present && row >= 0)
                    sheet.cells.insert(key(row, column), value);
            }
        }
        if (xml.hasError()) {
            error = xml.errorString();
            sheets.clear();
            return;
        }
        sheets.append(sheet);
    }
    if (sheets.isEmpty()) {
        error = QStringLiteral("The workbook has no worksheet.");
        return;
    }
    current = qMin(activeTab, sheets.size() - 1);
    loaded = true;
}
