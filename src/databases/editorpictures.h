#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>

// Entry pictures and the group picture of a rate database: what is stored for a
// picture file or a camera picture, writing and removing it in a row given by its
// ID, reading it back, and the scaled copy a label shows. Every statement runs on
// the default connection, so the editor's table model keeps its own.
class EditorPictures
{
public:
    // Pictures are stored at most this many pixels wide and high.
    static constexpr int maximumSide = 1024;

    // The bytes to store for a picture file: the file's own bytes when it is a
    // readable picture within the size limit, a scaled-down copy in its format
    // when larger, and nothing when it is not a readable picture.
    static QByteArray fromFile(const QString& fileName);
    // PNG bytes of a camera picture, scaled down when larger than the limit;
    // nothing for a null picture.
    static QByteArray fromImage(const QImage& image);

    // Sets filename and bilder of the row with this ID; false when a statement failed.
    static bool store(const QString& databasePath, int id, const QString& fileName, const QByteArray& bytes);
    // Empties filename and sets bilder to NULL in the row with this ID.
    static bool remove(const QString& databasePath, int id);

    // bilder of the row the entries table returns at this offset; false when the query failed.
    static bool readAtOffset(const QString& databasePath, int offset, QByteArray* bytes);
    // bilder of the row with this ID; false when the query failed.
    static bool readById(const QString& databasePath, int id, QByteArray* bytes);

    // The picture scaled to fit the size, keeping its aspect ratio; null when the bytes do not decode.
    static QPixmap forLabel(const QByteArray& bytes, const QSize& size);
    static QPixmap forLabel(const QImage& image, const QSize& size);
};
