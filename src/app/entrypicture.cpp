#include "entrypicture.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QtEndian>

struct EntryPicture::Data
{
    QByteArray bytes;
    QSharedPointer<Data> fallback;
    // Set at once for a picture at hand, else on first use.
    mutable bool decoded = false;
    mutable QPixmap pixmap;
    mutable bool headerRead = false;
    mutable bool readable = false;
    mutable bool encoded = false;
    mutable QByteArray png;
};

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// A picture that a bounded decode will take: a known format, not too many pixels.
bool headerIsReadable(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > EntryPicture::maxPixels) {
        qWarning() << "Picture left out, too large to decode:" << size;
        return false;
    }
    return true;
}

// PNG bytes that decode to the same pixels as a PNG encoded from their decoded
// pixmap: 8-bit grey or colour, or a palette, without transparency, and no larger
// than a bounded decode leaves a picture. Anything with transparency is left out,
// as a pixmap keeps its colours premultiplied.
bool isPlainPng(const QByteArray& bytes)
{
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
    if (bytes.size() < 33 || !bytes.startsWith(pngSignature) || bytes.mid(12, 4) != "IHDR")
        return false;
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 width = qFromBigEndian<quint32>(header + 16);
    const quint32 height = qFromBigEndian<quint32>(header + 20);
    const int depth = header[24];
    const int colourType = header[25];
    const int interlace = header[28];
    if (width == 0 || height == 0 || width > quint32(EntryPicture::maxSide) || height > quint32(EntryPicture::maxSide))
        return false;
    const bool plain = ((colourType == 0 || colourType == 2) && depth == 8) || colourType == 3;
    if (!plain || interlace > 1)
        return false;
    // Walk the chunks up to the image data: a tRNS chunk gives transparency.
    int position = 8;
    while (position + 8 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(header + position);
        const QByteArray type = bytes.mid(position + 4, 4);
        if (type == "tRNS")
            return false;
        if (type == "IDAT")
            return true;
        if (length > quint32(bytes.size()))
            return false;
        position += 12 + int(length);
    }
    return false;
}

} // namespace

QImage readBoundedImage(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return reader.read();
    if (qint64(size.width()) * size.height() > EntryPicture::maxPixels) {
        qWarning() << "Picture left out, too large to decode:" << size;
        return QImage();
    }
    if (size.width() > EntryPicture::maxSide || size.height() > EntryPicture::maxSide)
        reader.setScaledSize(size.scaled(EntryPicture::maxSide, EntryPicture::maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

// Table items hold entry pictures undecoded; whoever reads one as a QPixmap gets it decoded.
const bool pixmapConverterRegistered = QMetaType::registerConverter<EntryPicture, QPixmap>(&EntryPicture::pixmap);

EntryPicture::EntryPicture() = default;

EntryPicture::EntryPicture(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    d = QSharedPointer<Data>::create();
    d->decoded = true;
    d->pixmap = pixmap;
    d->headerRead = true;
    d->readable = true;
}

EntryPicture EntryPicture::fromBytes(const QByteArray& bytes, const EntryPicture& fallback)
{
    EntryPicture picture;
    if (bytes.isEmpty())
        return fallback;
    picture.d = QSharedPointer<Data>::create();
    picture.d->bytes = bytes;
    picture.d->fallback = fallback.d;
    return picture;
}

const EntryPicture::Data* EntryPicture::resolved() const
{
    const Data* data = d.data();
    while (data) {
        if (!data->headerRead) {
            data->readable = headerIsReadable(data->bytes);
            data->headerRead = true;
        }
        if (data->readable)
            return data;
        data = data->fallback.data();
    }
    return nullptr;
}

bool EntryPicture::isNull() const
{
    return resolved() == nullptr;
}

QPixmap EntryPicture::pixmap() const
{
    const Data* data = resolved();
    if (!data)
        return QPixmap();
    if (!data->decoded) {
        data->pixmap = QPixmap::fromImage(readBoundedImage(data->bytes));
        data->decoded = true;
    }
    return data->pixmap;
}

QByteArray EntryPicture::pngBytes() const
{
    const Data* data = resolved();
    if (!data)
        return QByteArray();
    if (!data->encoded) {
        if (isPlainPng(data->bytes)) {
            data->png = data->bytes;
        } else {
            const QPixmap picture = pixmap();
            if (!picture.isNull()) {
                QBuffer buffer(&data->png);
                buffer.open(QIODevice::WriteOnly);
                picture.toImage().save(&buffer, "PNG");
            }
        }
        data->encoded = true;
    }
    return data->png;
}
