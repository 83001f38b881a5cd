/*
 * Converts send tables between lists of ZeilenForm rows and JSON objects, and writes new project
 * files. tableObject keys each row by rowKey and stores pictures as Base64 PNG, encoding each
 * shared picture only once. readTable and readTables go the other way, taking the destination and
 * target tables from the first entry of a project. writeNewFile checks the user's file name,
 * refuses an existing path and writes through CheckedWrite with private permissions.
 */
#include "composer/sendprojectfile.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonValue>
#include <QHash>

namespace SendProjectFile {

QString rowKey(int index)
{
    // Zero padding keeps sorted keys in row order. For example, index 7 gives "zeile00007", which
    // sorts before index 12's "zeile00012".
    return QStringLiteral("zeile") + QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
}

QString pictureToBase64(const QPixmap& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QPixmap pictureFromBase64(const QJsonValue& value)
{
    QPixmap picture;
    const QString text = value.toString();
    // An empty or missing value leaves the pixmap null without any attempt to decode it.
    if (!text.isEmpty())
        picture.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG");
    return picture;
}

QByteArray pictureBytes(const QJsonValue& value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

QJsonObject tableObject(const QList<ZeilenForm>& rows)
{
    // Rows share pictures (a device, a database's group picture): each is encoded once.
    QHash<qint64, QString> encodedPictures;
    QHash<QByteArray, QString> encodedData;
    // There are two caches. Raw pictureData is keyed by its bytes, and pixmaps are keyed by
    // cacheKey, which copies of one QPixmap share.
    const auto encodedPicture = [&](const ZeilenForm& row) {
        if (!row.pictureData.isEmpty()) {
            auto found = encodedData.constFind(row.pictureData);
            if (found != encodedData.constEnd())
                return *found;
            // PNG bytes go out as they came; other formats are stored as PNG like every picture.
            QString text;
            // The PNG signature starts with these four bytes, so such data is stored unchanged and
            // not re-encoded.
            if (row.pictureData.startsWith("\x89PNG")) {
                text = QString::fromLatin1(row.pictureData.toBase64());
            } else {
                QPixmap decoded;
                if (decoded.loadFromData(row.pictureData))
                    text = pictureToBase64(decoded);
            }
            encodedData.insert(row.pictureData, text);
            return text;
        }
        auto found = encodedPictures.constFind(row.picture.cacheKey());
        if (found != encodedPictures.constEnd())
            return *found;
        const QString text = pictureToBase64(row.picture);
        encodedPictures.insert(row.picture.cacheKey(), text);
        return text;
    };
    QJsonObject table;
    for (int i = 0; i < rows.size(); ++i) {
        const ZeilenForm& row = rows.at(i);
        QJsonObject object;
        // Only rows marked ownPicture that have either raw data or a non-null pixmap get a
        // picture; every other row is read back with a null picture.
        if (row.ownPicture && (!row.pictureData.isEmpty() || !row.picture.isNull())) {
            const QString picture = encodedPicture(row);
            if (!picture.isEmpty())
                object.insert(QStringLiteral("picture"), picture);
        }
        object.insert(QStringLiteral("text"), row.text);
        if (!row.rate.isNull())
            object.insert(QStringLiteral("rate"), row.rate);
        table.insert(rowKey(i), object);
    }
    return table;
}

QList<ZeilenForm> readTable(const QJsonObject& table)
{
    QList<ZeilenForm> rows;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QJsonObject object = it.value().toObject();
        ZeilenForm row;
        // Every row read starts unchecked, whatever its check state was when it was saved.
        row.checkState = 0;
        row.picture = pictureFromBase64(object.value(QStringLiteral("picture")));
        row.text = object.value(QStringLiteral("text")).toString();
        const QJsonValue rate = object.value(QStringLiteral("rate"));
        // A missing rate, or one that is not a string, leaves row.rate at its default.
        if (rate.isString())
            row.rate = rate.toString();
        rows.append(row);
    }
    return rows;
}

QJsonObject firstEntry(const QJsonObject& document)
{
    if (document.isEmpty())
        return QJsonObject();
    // Keys are sorted, so constBegin gives the smallest key; for example "00001" comes before
    // "sendeDaten".
    return document.constBegin().value().toObject();
}

QList<QList<ZeilenForm>> readTables(const QJsonObject& project)
{
    QList<QList<ZeilenForm>> tables;
    // An empty project gives an empty list rather than two empty tables.
    if (project.isEmpty())
        return tables;
    const QJsonObject first = firstEntry(project);
    // Destination is always index 0 and target is index 1. A missing key reads as an empty table.
    tables.append(readTable(first.value(QStringLiteral("destination")).toObject()));
    tables.append(readTable(first.value(QStringLiteral("target")).toObject()));
    return tables;
}

QString projectFolder()
{
    return DataFolder::subFolder(QStringLiteral("Destination_Target_Files"));
}

bool isPlainFileName(const QString& name)
{
    // "." and ".." would name folders, and a slash or backslash would lead out of the folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

WriteResult writeNewFile(const QString& folder, const QString& fileName, const QJsonDocument& doc,
                         QString* errorText)
{
    if (!isPlainFileName(fileName))
        return WriteResult::BadName;
    const QString path = folder + QLatin1Char('/') + fileName;
    // An existing path of any kind is refused before any folder is created.
    if (QFileInfo(path).exists())
        return WriteResult::Exists;
    // Projects and broadcasts name their clients and targets: folder and file are their owner's alone.
    QString reason;
    if (!DataFolder::makeFolder(folder, &reason)) {
        if (errorText)
            *errorText = QStringLiteral("cannot create %1: %2").arg(folder, reason);
        return WriteResult::CannotOpen;
    }
    return CheckedWrite::saveNewFile(path, doc.toJson(QJsonDocument::Indented), errorText,
                                     CheckedWrite::privatePermissions)
        ? WriteResult::Written
        : WriteResult::CannotOpen;
}

} // namespace SendProjectFile
