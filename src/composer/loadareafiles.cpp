/*
 * Helpers for the composer's load area: listing and filtering file names, reading project files as
 * JSON with a damage check, and reading the entries of an SQLite database for a preview.
 * readDatabaseEntries opens its own read-only connection under a unique name and hands it to
 * readEntries, which reads the first table. Texts marked "NULL" become empty through
 * databaseValue.
 */
#include "composer/loadareafiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace LoadAreaFiles {

QStringList listFolder(const QString& folder, const QString& nameFilter)
{
    QDir dir(folder);
    // A missing folder lists nothing.
    if (!dir.exists())
        return QStringList();
    // Folders are listed too, sorted by name without regard to case.
    return dir.entryList({nameFilter}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList filter(const QStringList& all, const QString& text)
{
    // Dropping the \A and \z anchors of the wildcard pattern lets it match anywhere in a name, so
    // "abc" matches "xabcy"; letter case is ignored.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(text).remove(
                                         QRegularExpression(QStringLiteral("^\\\\A|\\\\z$"))),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList matching;
    for (const QString& entry : all) {
        // An empty filter keeps every entry.
        if (text.isEmpty() || pattern.match(entry).hasMatch())
            matching.append(entry);
    }
    return matching;
}

QString rowText(const QJsonObject& row)
{
    QString text = row.value(QStringLiteral("text")).toString();
    // The send text comes before the description, each after a blank line and only when its key is
    // present.
    if (row.contains(QStringLiteral("sendeText")))
        text += QStringLiteral("\n\n") + row.value(QStringLiteral("sendeText")).toString();
    if (row.contains(QStringLiteral("beschreibung")))
        text += QStringLiteral("\n\n") + row.value(QStringLiteral("beschreibung")).toString();
    return text;
}

ReadResult readProjectFile(const QString& path, bool* opened, QString* error)
{
    ReadResult result;
    // `opened` is written without a null check, so callers must always pass one.
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened) {
        qWarning("Couldn't open save file.");
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.damaged = true;
        // The error names the problem and its byte offset in the file.
        if (error)
            *error = parseError.errorString() + QStringLiteral(" at ") + QString::number(parseError.offset);
        return result;
    }
    // Takes the value under the first key in sorted order, and only after checking that the object
    // has keys.
    const QJsonObject first = document.object().isEmpty() ? QJsonObject()
                                                          : document.object().constBegin().value().toObject();
    // A document whose first value is not an object, or is an empty one, counts as damaged just
    // like text that fails to parse.
    if (!document.isObject() || first.isEmpty()) {
        result.damaged = true;
        if (error)
            *error = QStringLiteral("no tables");
        return result;
    }
    result.document = document.object();
    return result;
}

QString databaseValue(const QString& value)
{
    return value == QLatin1String("NULL") ? QString() : value;
}

namespace {

QString quotedIdentifier(const QString& name)
{
    // Doubles inner quotes, so a"b becomes "a""b", and a table name cannot end the quoting early.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QList<ZeilenForm> readEntries(QSqlDatabase& db, QString* error)
{
    QList<ZeilenForm> rows;
    const QStringList tables = db.tables();
    if (tables.isEmpty())
        return rows;
    // Only the first table the driver reports is read.
    const QString table = quotedIdentifier(tables.first());
    bool hasBilder = false;
    QSqlQuery columns(db);
    if (columns.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'))) {
        while (columns.next())
            hasBilder = hasBilder || columns.value(1).toString() == QLatin1String("bilder");
    }
    QSqlQuery query(db);
    const QString sql = QStringLiteral("SELECT column1, column2, column3%1 FROM %2")
                            .arg(hasBilder ? QStringLiteral(", bilder") : QString(), table);
    if (!query.exec(sql)) {
        if (error)
            *error = query.lastError().text();
        return rows;
    }
    while (query.next()) {
        ZeilenForm row;
        // The three texts are joined with blank lines, with "NULL" shown as empty, e.g. "A",
        // "NULL", "C" give "A\n\n\n\nC".
        row.text = query.value(0).toString() + QStringLiteral("\n\n") + databaseValue(query.value(1).toString()) +
            QStringLiteral("\n\n") + databaseValue(query.value(2).toString());
        // Kept encoded: only the rows that are shown are decoded.
        if (hasBilder)
            row.pictureData = query.value(3).toByteArray();
        rows.append(row);
    }
    return rows;
}

} // namespace

QList<ZeilenForm> readDatabaseEntries(const QString& path, QString* error)
{
    QList<ZeilenForm> rows;
    // A fresh name per call keeps this connection apart from any other open at the same time.
    const QString connection = QStringLiteral("composerPreview_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only: a preview never upgrades or rewrites the user's database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            rows = readEntries(db, error);
        else if (error)
            *error = db.lastError().text();
        db.close();
    }
    // Removing the connection after each preview leaves no connection behind, whether it opened or
    // not.
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

} // namespace LoadAreaFiles
