#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSharedPointer>
#include <QSize>

// The picture of a rate database entry. Readers keep the bytes as the database
// holds them and decode only when a picture is shown, so that reading thousands of
// entries costs no decoding; copies share the bytes and the decoded picture.
// Decoding is bounded: an oversized picture is scaled down, a huge one refused.
class EntryPicture
{
public:
    // Pictures with a side longer than this are decoded scaled to fit it.
    static constexpr int maxSide = 2048;
    // Pictures with more pixels than this are not decoded at all.
    static constexpr qint64 maxPixels = qint64(32) * 1024 * 1024;

    EntryPicture();
    // A picture at hand (from a camera, a label, a file the program made).
    EntryPicture(const QPixmap& pixmap);

    // The picture that `bytes` hold (format detected from the bytes); when they
    // hold none, or one too large to decode, `fallback` stands in. Nothing is
    // decoded here.
    static EntryPicture fromBytes(const QByteArray& bytes, const EntryPicture& fallback = EntryPicture());

    // No picture: no bytes that are a readable picture of a decodable size, and no pixmap.
    bool isNull() const;

    // The decoded picture, bounded as above; null when there is none.
    QPixmap pixmap() const;
    operator QPixmap() const { return pixmap(); }
    QImage toImage() const { return pixmap().toImage(); }
    QPixmap scaled(int width, int height, Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio,
                   Qt::TransformationMode mode = Qt::FastTransformation) const
    {
        return pixmap().scaled(width, height, aspect, mode);
    }
    QPixmap scaled(const QSize& size, Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio,
                   Qt::TransformationMode mode = Qt::FastTransformation) const
    {
        return pixmap().scaled(size, aspect, mode);
    }

    // PNG bytes of the picture, empty when there is none. Bytes that are PNG already
    // and decode to exactly what an encoded copy would show are taken as they are;
    // any other picture is encoded once and the result kept.
    QByteArray pngBytes() const;

private:
    struct Data;
    // The data that stands for this picture after the fallback was resolved.
    const Data* resolved() const;

    QSharedPointer<Data> d;
};

Q_DECLARE_METATYPE(EntryPicture)

// A bounded decode of picture bytes: null when they hold no picture or a huge one.
QImage readBoundedImage(const QByteArray& bytes);
