#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// An .xlsx workbook as the rate database export and import need it: a new
// workbook or one read from a file, worksheets added by name, one cell read or
// written by its A1 reference, and saving under a file name. Cells hold texts.
// This is the only place in the program that knows the workbook libraries.
class Spreadsheet
{
public:
    // What a read workbook may unpack to. A zip of a few hundred kilobytes can hold
    // a sheet of gigabytes; past these the file is refused before it fills memory.
    static constexpr qint64 maximumEntryBytes = 100 * 1024 * 1024;
    static constexpr qint64 maximumTotalBytes = 200 * 1024 * 1024;
    static constexpr int maximumCells = 1000000;
    static constexpr int maximumRows = 1048576;

    enum class LoadError {
        None,
        NotWorkbook, // not a zip, or without the parts of a workbook
        Damaged, // the parts do not read, or point outside the file
        TooLarge, // past one of the limits above
    };

    // A new, empty workbook.
    Spreadsheet();
    // The workbook in the file; isLoaded() tells whether it could be read.
    explicit Spreadsheet(const QString& fileName);

    bool isLoaded() const;
    LoadError loadError() const;
    // Why the file could not be read, or why the last save failed (for the log).
    QString errorString() const;
    // How many bytes reading the file unpacked (for the log).
    qint64 bytesUnpacked() const;

    // Adds a worksheet and makes it the current one; false when the name is taken.
    bool addSheet(const QString& name);
    QStringList sheetNames() const;

    // Writes one cell of the current worksheet; false for a reference that is not a cell.
    bool write(const QString& cell, const QString& text);
    // The text of one cell of the current worksheet (the active one of a read
    // workbook); an invalid value when the cell does not exist.
    QVariant read(const QString& cell) const;

    // Writes the workbook; true on success.
    bool saveAs(const QString& fileName);

    // "B12" as a zero-based row and column; false when it names no cell.
    static bool parseCell(const QString& cell, int* row, int* column);

private:
    struct Sheet
    {
        QString name;
        QHash<quint64, QString> cells;
    };
    static quint64 key(int row, int column);
    void load(const QString& fileName);
    void fail(LoadError reason, const QString& text);

    QList<Sheet> sheets;
    int current = -1;
    bool loaded = true;
    LoadError failure = LoadError::None;
    QString error;
    qint64 unpacked = 0;
};
