/*
 * Turns picture files and camera images into the bytes stored for a rate database entry, writes
 * and clears them in the entries table, reads them back, and scales them for a label. Every
 * database step goes through update or readPicture. Each of these opens the given file with
 * RateDatabase, runs one prepared statement on the default connection against the entries table,
 * logs a failure, and closes again. Pictures larger than maximumSide on either side are scaled
 * down before encoding; smaller files keep their own bytes.
 */
#include "editorpictures.h"

#include "databases/ratedatabase.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QImage scaledDown(const QImage& image)
{
    // An image exactly 1024 by 1024 passes unchanged; one side larger is enough to scale. For
    // example, 3000 by 2000 becomes 1024 by about 682 with its aspect ratio kept.
    if (image.width() <= EditorPictures::maximumSide && image.height() <= EditorPictures::maximumSide)
        return image;
    return image.scaled(EditorPictures::maximumSide, EditorPictures::maximumSide, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

QByteArray encoded(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes, so a successful save leaves the encoded picture there; a
    // failed save returns an empty array rather than a half-written one.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData()))
        return QByteArray();
    return bytes;
}

// The column name is used twice, as the column and as the placeholder name. For example,
// "filename" gives "UPDATE <table> SET filename = :filename WHERE ID = :ID".
bool update(const QString& databasePath, const QString& column, int id, const QVariant& value, const char* failure)
{
    // When the file cannot be opened, nothing runs and nothing is logged here; the caller only
    // sees false.
    if (!RateDatabase::open(databasePath))
        return false;
    bool ok = false;
    {
        // The block ends the query before RateDatabase::close runs, so no query outlives the
        // statement's cycle.
        const QString table = RateDatabase::entriesTable();
        QSqlQuery query;
        // With no entries table, no statement is prepared, ok stays false, and the log shows the
        // query's empty error text.
        if (!table.isEmpty()) {
            query.prepare(QStringLiteral("UPDATE %1 SET %2 = :%2 WHERE ID = :ID")
                              .arg(RateDatabase::quotedIdentifier(table), column));
            query.bindValue(QLatin1Char(':') + column, value);
            query.bindValue(QStringLiteral(":ID"), id);
            ok = query.exec();
        }
        if (!ok)
            qDebug().noquote() << QString::fromUtf8(failure) + query.lastError().text();
    }
    RateDatabase::close();
    return ok;
}

bool readPicture(const QString& databasePath, const QString& condition, const QString& name, const QVariant& value,
                 QByteArray* bytes)
{
    // Cleared first, so every failing path leaves the caller with empty bytes.
    bytes->clear();
    if (!RateDatabase::open(databasePath, RateDatabase::Access::ReadOnly))
        return false;
    bool ok = false;
    {
        const QString table = RateDatabase::entriesTable();
        QSqlQuery query;
        if (!table.isEmpty()) {
            // The condition is pasted after the table name, and name/value bind its single
            // placeholder. For example, readById gives "SELECT bilder FROM <table> WHERE ID =
            // :ID".
            query.prepare(QStringLiteral("SELECT bilder FROM %1 %2").arg(RateDatabase::quotedIdentifier(table), condition));
            query.bindValue(name, value);
            ok = query.exec();
        }
        // A query that ran but found no row still returns true with empty bytes, so true with
        // empty bytes means no picture or no such row.
        if (!ok)
            qDebug().noquote() << QStringLiteral("Fehler beim Laden des Bildes aus der Datenbank:\n") + query.lastError().text();
        else if (query.next())
            *bytes = query.value(0).toByteArray();
    }
    RateDatabase::close();
    return ok;
}

} // namespace

QByteArray EditorPictures::fromFile(const QString& fileName)
{
    QImageReader reader(fileName);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!reader.canRead())
        return QByteArray();
    // The size comes from the reader without decoding the picture. A format that reports no size
    // takes the decode-and-reencode path below, even for small pictures.
    if (size.isValid() && size.width() <= maximumSide && size.height() <= maximumSide) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        // Only what really decodes is stored.
        return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return QByteArray();
    // The picture is re-encoded in its own format when Qt can write that format, and as PNG
    // otherwise.
    const QByteArray target = QImageWriter::supportedImageFormats().contains(format) ? format : QByteArray("png");
    return encoded(scaledDown(image), target);
}

QByteArray EditorPictures::fromImage(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    // Camera pictures are always stored as PNG, whatever their size.
    return encoded(scaledDown(image), "PNG");
}

bool EditorPictures::store(const QString& databasePath, int id, const QString& fileName, const QByteArray& bytes)
{
    // Both statements always run, filename first, each in its own open-and-close cycle. The result
    // is false when either of them failed, and a failing second write leaves the first one in
    // place.
    const bool named = update(databasePath, QStringLiteral("filename"), id, fileName,
                              "Fehler beim Einfuegen des Bildnamens in die Datenbank:\n");
    return update(databasePath, QStringLiteral("bilder"), id, bytes,
                  "Fehler beim Einfuegen des Bildes in die Datenbank:\n")
        && named;
}

bool EditorPictures::remove(const QString& databasePath, int id)
{
    // Mirrors store: the file name becomes an empty string, bilder gets an empty byte array, and
    // both updates run even when the first fails.
    const bool named = update(databasePath, QStringLiteral("filename"), id, QStringLiteral(""),
                              "Fehler beim Löschen des Bildnamens in die Datenbank:\n");
    return update(databasePath, QStringLiteral("bilder"), id, QVariant(QByteArray()),
                  "Fehler beim Löschen des Bildes in die Datenbank:\n")
        && named;
}

bool EditorPictures::readAtOffset(const QString& databasePath, int offset, QByteArray* bytes)
{
    // The offset is bound as a value into LIMIT 1 OFFSET, so offset 0 reads the first row the
    // table returns.
    return readPicture(databasePath, QStringLiteral("LIMIT 1 OFFSET :offset"), QStringLiteral(":offset"), offset, bytes);
}

bool EditorPictures::readById(const QString& databasePath, int id, QByteArray* bytes)
{
    return readPicture(databasePath, QStringLiteral("WHERE ID = :ID"), QStringLiteral(":ID"), id, bytes);
}

QPixmap EditorPictures::forLabel(const QByteArray& bytes, const QSize& size)
{
    return forLabel(QImage::fromData(bytes), size);
}

QPixmap EditorPictures::forLabel(const QImage& image, const QSize& size)
{
    if (image.isNull())
        return QPixmap();
    // FastTransformation keeps rescaling cheap when the label is resized often; a null image gives
    // a null pixmap.
    return QPixmap::fromImage(image).scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
}
