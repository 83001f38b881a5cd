#include "scaledpicture.h"

#include "app/checkedwrite.h"
#include "app/clock.h"
#include "app/datafolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <memory>
#include <utility>

namespace {

const char magic[] = "KELVPIC1";
int decodeCount = 0;

constexpr int keptSizesPerSource = 3;

// Files of one source and way of scaling share a prefix; the size ends the name, so the
// sizes kept of a source can be found and the oldest dropped.
QString cachePrefix(const QString& path, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    const QFileInfo source = ScaledPicture::sourceFile(path);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(path)
                            .arg(source.size())
                            .arg(source.lastModified().toMSecsSinceEpoch())
                            .arg(int(aspect))
                            .arg(int(transform));
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString cachePath(const QString& prefix, const QSize& size)
{
    return ScaledPicture::cacheFolder() + QLatin1Char('/') + prefix
           + QStringLiteral("-%1x%2.raw").arg(size.width()).arg(size.height());
}

// Removes the kept files `names` through the cache folder, opened once for all of them.
void removeKept(const QStringList& names)
{
    if (names.isEmpty())
        return;
    const CheckedFolder folder = CheckedFolder::open(ScaledPicture::cacheFolder(), CheckedFolder::Make::No);
    for (const QString& name : names)
        CheckedWrite::remove(folder, name);
}

// The kept files of one source and way of scaling (see cachePrefix), the newest first.
QStringList keptFiles(const QString& prefix)
{
    return QDir(ScaledPicture::cacheFolder()).entryList({prefix + QStringLiteral("-*.raw")}, QDir::Files, QDir::Time);
}

// Keeps the newest few sizes of one source, so a window resized from run to run does not
// fill the folder.
void dropOldSizes(const QString& prefix)
{
    removeKept(keptFiles(prefix).mid(keptSizesPerSource));
}

// Raw pixels: whatever format the scaling produced comes back unchanged, so the
// picture is the same to the last bit (a PNG would round semi-transparent pixels).
constexpr int headerBytes = int(sizeof(magic)) - 1 + 3 * int(sizeof(qint32));

void closeKept(void* file)
{
    delete static_cast<QFile*>(file);
}

// The rows lie in the file one after the other as a picture holds them, so the picture
// uses them where they lie: the file is mapped, not read, and stays open until the
// picture goes. Copying a window-sized picture costs more of a start than anything else
// about it. Kept files are only ever replaced whole (see writeKept), never rewritten in
// place, so a mapping never loses its pages.
QImage readKept(const QString& file)
{
    auto in = std::make_unique<QFile>(file);
    if (!in->open(QIODevice::ReadOnly))
        return QImage();
    const qint64 fileBytes = in->size();
    if (fileBytes < headerBytes)
        return QImage();
    // Read, not taken from the mapping: touching the mapping would bring a piece of the
    // pixels into memory, and a picture hidden behind the window's contents is never drawn.
    const QByteArray header = in->read(headerBytes);
    if (header.size() != headerBytes || !header.startsWith(QByteArray(magic)))
        return QImage();
    QDataStream stream(header);
    stream.skipRawData(int(sizeof(magic)) - 1);
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    stream >> format >> width >> height;
    if (stream.status() != QDataStream::Ok || format <= QImage::Format_Invalid || format >= QImage::NImageFormats
        || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return QImage();
    const QImage::Format imageFormat = QImage::Format(format);
    // Rows padded to whole 32-bit words, as every picture lays them out.
    const qint64 rowBytes = ((qint64(width) * QImage::toPixelFormat(imageFormat).bitsPerPixel() + 31) >> 5) << 2;
    if (fileBytes != headerBytes + rowBytes * height)
        return QImage();
    const uchar* mapped = in->map(0, fileBytes);
    if (!mapped)
        return QImage();
    QFile* owner = in.release();
    return QImage(mapped + headerBytes, width, height, int(rowBytes), imageFormat, closeKept, owner);
}

void writeKept(const QString& file, const QImage& image)
{
    if (!DataFolder::makeFolder(QFileInfo(file).path()))
        return;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.writeRawData(magic, int(sizeof(magic)) - 1);
    stream << qint32(image.format()) << qint32(image.width()) << qint32(image.height());
    const int rowBytes = int(image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    QString reason;
    // Replaced whole, never rewritten in place: a picture may still use the old file's pages.
    if (!CheckedWrite::saveFile(file, bytes, &reason))
        qWarning() << "Scaled picture not kept:" << file << reason;
}

} // namespace

namespace ScaledPicture {

QPixmap kept(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    const QString file = cachePath(cachePrefix(path, aspect, transform), size);
    QImage image = readKept(file);
    if (image.isNull())
        return QPixmap();
    // Used again: the newest sizes are the ones kept.
    QFile touched(file);
    if (touched.open(QIODevice::ReadWrite))
        touched.setFileTime(Clock::currentDateTime(), QFileDevice::FileModificationTime);
    // Handed over, not copied: the pixmap takes the pixels as they are.
    return QPixmap::fromImage(std::move(image));
}

void keep(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform,
          const QPixmap& scaled)
{
    if (scaled.isNull())
        return;
    const QString prefix = cachePrefix(path, aspect, transform);
    writeKept(cachePath(prefix, size), scaled.toImage());
    dropOldSizes(prefix);
}

void forget(const QString& path, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    removeKept(keptFiles(cachePrefix(path, aspect, transform)));
}

QPixmap load(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    const QPixmap fromCache = kept(path, size, aspect, transform);
    if (!fromCache.isNull())
        return fromCache;

    const QPixmap source(path);
    ++decodeCount;
    if (source.isNull())
        return source;
    const QPixmap scaled = source.scaled(size, aspect, transform);
    keep(path, size, aspect, transform, scaled);
    return scaled;
}

QFileInfo sourceFile(const QString& path)
{
    // A built-in picture changes only with the program. Asking for its size would read
    // a piece of its data into memory, the very thing a kept scaling spares.
    if (path.startsWith(QLatin1String(":/")))
        return QFileInfo(QCoreApplication::applicationFilePath());
    return QFileInfo(path);
}

QString cacheFolder()
{
    return DataFolder::cacheFolder() + QStringLiteral("/pictures");
}

int decodes()
{
    return decodeCount;
}

} // namespace ScaledPicture
