/*
 * Reads saved analysis and send project files as JSON and turns their tables into rows for the
 * client timeline and for printing. `read` yields the whole document, `firstTables` picks the
 * object of tables from it, and `rows` turns one table object into `Row` values. `printRows`
 * chains these and copies the rows of two named tables into `DatenbankForm` values.
 */
#include "timelinefile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QPixmap>

namespace TimelineFile {

QJsonObject read(const QString& path, bool* ok)
{
    QFile file(path);
    // `ok` reports only whether the file opened: a file that opens but does not parse still sets
    // it true and gives an empty object.
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (ok)
        *ok = opened;
    if (!opened)
        return QJsonObject();
    // Unparseable text gives a null document, whose object() is empty, so callers see no tables
    // rather than an error.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject firstTables(const QJsonObject& document)
{
    // An empty document has no first key; returning early keeps keys().first() from running on an
    // empty list.
    if (document.isEmpty())
        return QJsonObject();
    // QJsonObject keeps its keys sorted, so the first key is the first in sorted order.
    return document.value(document.keys().first()).toObject();
}

QList<Row> rows(const QJsonObject& table)
{
    QList<Row> result;
    const QStringList keys = table.keys();
    // A value that is not an object becomes an empty object, which still yields a row with empty
    // texts and intensity 0.
    for (const QString& key : keys) {
        const QJsonObject object = table.value(key).toObject();
        Row row;
        const QString picture = object.value(QStringLiteral("picture")).toString();
        // A missing or empty "picture" skips decoding; data that is not a valid PNG leaves the
        // image null as well.
        if (!picture.isEmpty())
            row.picture = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()), "PNG");
        row.text = object.value(QStringLiteral("text")).toString();
        // A missing or non-numeric "intensity" reads as 0, so the preview then ends in " [ 0 ]",
        // e.g. "Foo [ 0 ]".
        row.intensity = object.value(QStringLiteral("intensity")).toInt();
        row.rate = object.value(QStringLiteral("rate")).toString();
        row.datenbankName = object.value(QStringLiteral("datenbankName")).toString();
        row.beschreibung = object.value(QStringLiteral("beschreibung")).toString();
        row.sendeText = object.value(QStringLiteral("sendeText")).toString();
        row.potenz = object.value(QStringLiteral("potenz")).toString();
        result.append(row);
    }
    return result;
}

QString previewText(const Row& row)
{
    return row.text + QStringLiteral(" [ ") + QString::number(row.intensity) + QStringLiteral(" ]");
}

QList<DatenbankForm> printRows(const QJsonObject& document)
{
    QList<DatenbankForm> forms;
    const QJsonObject tables = firstTables(document);
    // Logs the table names of the document on each print.
    qDebug() << "mainObjektList" << tables.keys();
    // Destination rows come before target rows; any other table in the document is not printed.
    for (const char* table : {"destination", "target"}) {
        const QList<Row> tableRows = rows(tables.value(QLatin1String(table)).toObject());
        for (const Row& row : tableRows) {
            DatenbankForm form;
            // A null image stays a null pixmap rather than being converted.
            if (!row.picture.isNull())
                form.picture = QPixmap::fromImage(row.picture);
            form.text = row.text;
            form.datenbankName = row.datenbankName;
            form.beschreibung = row.beschreibung;
            form.sendeText = row.sendeText;
            form.intensity = row.intensity;
            form.potenz = row.potenz;
            form.rate = row.rate;
            forms.append(form);
        }
    }
    return forms;
}

} // namespace TimelineFile
