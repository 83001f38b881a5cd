#include "spreadsheet.h"

#include "app/checkedwrite.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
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
constexpr int maximumRow = Spreadsheet::maximumRows - 1;

// A text that reads like an escaped character ("_x0041_") keeps its underscore
// escaped, so that it comes back as written and not as the character.
QString escapeLiteralEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression literal(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString escaped = text;
    escaped.replace(literal, QStringLiteral("_x005F_\\1"));
    return escaped;
}

// True when the bytes are a whole zip: a write cut short loses its central directory.
bool isWholeZip(QByteArray* bytes)
{
    QBuffer buffer(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const bool whole = zip.getEntriesCount() > 0;
    zip.close();
    return whole;
}

quint64 cellKey(int row, int column)
{
    return (quint64(row) << 16) | quint64(column);
}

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

// One entry of the open zip, read as a device that refuses to unpack past its
// budget. The bytes are counted while inflating: the sizes a zip declares can lie.
class BoundedEntry : public QIODevice
{
public:
    BoundedEntry(QuaZip* zip, qint64 budget)
        : file(zip)
        , remaining(budget)
    {
    }

    bool openEntry()
    {
        return file.open(QIODevice::ReadOnly) && QIODevice::open(QIODevice::ReadOnly);
    }

    // Closes the entry; false when it broke off or its checksum does not match.
    bool finish()
    {
        file.close();
        QIODevice::close();
        return !failed && file.getZipError() == UNZ_OK;
    }

    bool isSequential() const override { return true; }
    bool exceeded() const { return overBudget; }
    qint64 bytesRead() const { return used; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (overBudget || failed)
            return -1;
        const qint64 count = file.read(data, qMin(maxSize, remaining + 1));
        if (count < 0) {
            failed = true;
            return -1;
        }
        if (count > remaining) {
            overBudget = true;
            return -1;
        }
        remaining -= count;
        used += count;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZipFile file;
    qint64 remaining;
    qint64 used = 0;
    bool overBudget = false;
    bool failed = false;
};

// How a part of the workbook could not be read.
enum class PartResult { Read, Missing, Damaged, TooLarge };

// What a load may still unpack, and what it has unpacked so far.
struct Unpacking
{
    qint64 left = Spreadsheet::maximumTotalBytes;
    qint64 done = 0;
};

// Reads the named entry through `parse`, within what is left to unpack.
template<typename Parse>
PartResult readPart(QuaZip& zip, const QString& name, Unpacking* unpacking, Parse parse)
{
    if (name.isEmpty() || !zip.setCurrentFile(name))
        return PartResult::Missing;
    const qint64 budget = qMin(Spreadsheet::maximumEntryBytes, unpacking->left);
    QuaZipFileInfo64 info;
    if (zip.getCurrentFileInfo(&info) && qint64(info.uncompressedSize) > budget)
        return PartResult::TooLarge;
    BoundedEntry entry(&zip, budget);
    if (!entry.openEntry())
        return PartResult::Damaged;
    const PartResult parsed = parse(entry);
    const bool whole = entry.finish();
    unpacking->left -= entry.bytesRead();
    unpacking->done += entry.bytesRead();
    if (entry.exceeded())
        return PartResult::TooLarge;
    if (parsed != PartResult::Read)
        return parsed;
    return whole ? PartResult::Read : PartResult::Damaged;
}

// The text of the element the reader stands on, leaving out phonetic runs.
QString richText(QXmlStreamReader& xml)
{
    QString text = QStringLiteral("");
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

PartResult readSharedStrings(QIODevice& device, QStringList* strings)
{
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            if (strings->size() >= Spreadsheet::maximumCells)
                return PartResult::TooLarge;
            strings->append(richText(xml));
        }
    }
    return xml.hasError() ? PartResult::Damaged : PartResult::Read;
}

// Targets of a relationship part are relative to the folder of the part they belong
// to. False for a target that leaves the package.
bool resolveTarget(const QString& folder, const QString& target, QString* resolved)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/')))
        parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return false;
            parts.removeLast();
        } else if (part != QLatin1String(".")) {
            parts.append(part);
        }
    }
    *resolved = parts.join(QLatin1Char('/'));
    return true;
}

PartResult readRelationships(QIODevice& device, const QString& folder, QHash<QString, QString>* targets)
{
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // Links to web pages and other files are no parts of this file.
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        QString resolved;
        if (!resolveTarget(folder, attributes.value(QLatin1String("Target")).toString(), &resolved))
            return PartResult::Damaged;
        targets->insert(attributes.value(QLatin1String("Id")).toString(), resolved);
    }
    return xml.hasError() ? PartResult::Damaged : PartResult::Read;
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

// Counts the cells of one worksheet that hold a value, as readSheet takes them, and keeps
// none: a workbook past the cell limit is refused after reading no more of it than the
// cells up to the limit, before any text takes memory and before its shared strings are
// read. `cellCount` counts the cells of every worksheet counted so far.
PartResult countCells(QIODevice& device, int* cellCount)
{
    QXmlStreamReader xml(&device);
    bool inCell = false;
    bool counted = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("c")) {
                inCell = true;
                counted = false;
            } else if (inCell && !counted && (name == QLatin1String("v") || name == QLatin1String("is"))) {
                counted = true;
                if (++*cellCount > Spreadsheet::maximumCells)
                    return PartResult::TooLarge;
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            inCell = false;
        }
    }
    return xml.hasError() ? PartResult::Damaged : PartResult::Read;
}

// Reads the cells of one worksheet into `cells`; countCells has made sure they are few enough.
PartResult readSheet(QIODevice& device, const QStringList& sharedStrings, QHash<quint64, QString>* cells)
{
    QXmlStreamReader xml(&device);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            row = r > 0 ? r - 1 : row + 1;
            column = -1;
            if (row >= Spreadsheet::maximumRows)
                return PartResult::TooLarge;
        } else if (xml.name() == QLatin1String("c")) {
            const QString reference = xml.attributes().value(QLatin1String("r")).toString();
            int r = row;
            int c = column + 1;
            if (!reference.isEmpty() && !Spreadsheet::parseCell(reference, &r, &c))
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
            if (!present || row < 0)
                continue;
            // A cell that is there but empty holds an empty text, not nothing.
            cells->insert(cellKey(row, column), value.isNull() ? QStringLiteral("") : value);
        }
    }
    return xml.hasError() ? PartResult::Damaged : PartResult::Read;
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

Spreadsheet::LoadError Spreadsheet::loadError() const
{
    return failure;
}

QString Spreadsheet::errorString() const
{
    return error;
}

qint64 Spreadsheet::bytesUnpacked() const
{
    return unpacked;
}

quint64 Spreadsheet::key(int row, int column)
{
    return cellKey(row, column);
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
    // The library writes in place; it writes into a folder of its own, and the
    // finished workbook replaces the file only through the checked write.
    QTemporaryDir building;
    if (!building.isValid()) {
        error = QStringLiteral("No temporary folder for the workbook: %1").arg(building.errorString());
        return false;
    }
    const QString buildingFile = building.filePath(QStringLiteral("workbook.xlsx"));
    lxw_workbook* workbook = library.workbookNew(QFile::encodeName(buildingFile).constData());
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
            const QByteArray text = escapeLiteralEscapes(sheet.cells.value(cellKey)).toUtf8();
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
        return false;
    }
    QFile built(buildingFile);
    if (!built.open(QIODevice::ReadOnly)) {
        error = built.errorString();
        return false;
    }
    QByteArray bytes = built.readAll();
    built.close();
    if (!isWholeZip(&bytes)) {
        error = QStringLiteral("The workbook was not written whole.");
        return false;
    }
    return CheckedWrite::saveFile(fileName, bytes, &error);
}

void Spreadsheet::fail(LoadError reason, const QString& text)
{
    failure = reason;
    error = text;
    sheets.clear();
}

void Spreadsheet::load(const QString& fileName)
{
    loaded = false;
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip)) {
        fail(LoadError::NotWorkbook, QStringLiteral("The file is not a workbook."));
        return;
    }
    // What the parts a reader may read declare to unpack to, before any is unpacked.
    qint64 declared = 0;
    for (const QuaZipFileInfo64& info : zip.getFileInfoList64()) {
        if (info.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
            || info.name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            declared += qint64(qMin<quint64>(info.uncompressedSize, quint64(maximumTotalBytes) + 1));
    }
    if (declared > maximumTotalBytes) {
        fail(LoadError::TooLarge,
             QStringLiteral("The parts declare more than %1 bytes unpacked.").arg(maximumTotalBytes));
        return;
    }
    Unpacking unpacking;
    const auto keepCount = qScopeGuard([this, &unpacking] { unpacked = unpacking.done; });
    // Stops the load for a part that is too large or damaged; a missing part is left to the caller.
    const auto refused = [this](PartResult result, const QString& part) {
        if (result == PartResult::TooLarge)
            fail(LoadError::TooLarge, QStringLiteral("%1 unpacks past the limits of a workbook.").arg(part));
        else if (result == PartResult::Damaged)
            fail(LoadError::Damaged, QStringLiteral("%1 is damaged.").arg(part));
        return result == PartResult::TooLarge || result == PartResult::Damaged;
    };

    QByteArray workbookXml;
    const auto readAll = [&workbookXml](QIODevice& device) {
        workbookXml = device.readAll();
        return PartResult::Read;
    };
    PartResult result = readPart(zip, QStringLiteral("xl/workbook.xml"), &unpacking, readAll);
    if (refused(result, QStringLiteral("xl/workbook.xml")))
        return;
    QHash<QString, QString> targets;
    const PartResult relations =
        readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &unpacking, [&targets](QIODevice& device) {
            return readRelationships(device, QStringLiteral("xl"), &targets);
        });
    if (refused(relations, QStringLiteral("xl/_rels/workbook.xml.rels")))
        return;
    if (result == PartResult::Missing || relations == PartResult::Missing) {
        fail(LoadError::NotWorkbook, QStringLiteral("The file is not a workbook."));
        return;
    }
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
            fail(LoadError::Damaged, xml.errorString());
            return;
        }
    }

    // The cells are counted first, on a budget of their own: the sheets are unpacked
    // twice, but nothing of a workbook past the cell limit is kept.
    Unpacking counting = unpacking;
    int cellCount = 0;
    for (const auto& part : qAsConst(sheetParts)) {
        result = readPart(zip, part.second, &counting,
                          [&cellCount](QIODevice& device) { return countCells(device, &cellCount); });
        unpacking.done = counting.done;
        if (refused(result, part.second))
            return;
    }

    QStringList sharedStrings;
    result = readPart(zip, QStringLiteral("xl/sharedStrings.xml"), &unpacking,
                      [&sharedStrings](QIODevice& device) { return readSharedStrings(device, &sharedStrings); });
    if (refused(result, QStringLiteral("xl/sharedStrings.xml")))
        return;

    for (const auto& part : qAsConst(sheetParts)) {
        Sheet sheet{part.first, {}};
        result = readPart(zip, part.second, &unpacking, [&](QIODevice& device) {
            return readSheet(device, sharedStrings, &sheet.cells);
        });
        if (refused(result, part.second))
            return;
        sheets.append(sheet);
    }
    if (sheets.isEmpty()) {
        fail(LoadError::NotWorkbook, QStringLiteral("The workbook has no worksheet."));
        return;
    }
    current = qMin(activeTab, sheets.size() - 1);
    loaded = true;
}
