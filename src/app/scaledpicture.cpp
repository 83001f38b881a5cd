#include "scaledpicture.h"

#include "app/checkedwrite.h"
#include "app/clock.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <utility>

namespace {

const char magic[] = "KELVPIC1";
int decodeCount = 0;

constexpr int keptSizesPerSource = 3;

// Files of one source and way of scaling share a prefix; the size ends the name, so the
// sizes kept of a source can be found and the oldest dropped.
QString cachePrefix(const QString& path, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    const QFileInfo source(path);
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

// Keeps the newest few sizes of one source, so a window resized from run to run does not
// fill the folder.
void dropOldSizes(const QString& prefix)
{
    QDir folder(ScaledPicture::cacheFolder());
    const QFileInfoList files = folder.entryInfoList({prefix + QStringLiteral("-*.raw")}, QDir::Files, QDir::Time);
    for (int i = keptSizesPerSource; i < files.size(); ++i)
        QFile::remove(files.at(i).filePath());
}

// Raw pixels: whatever format the scaling produced comes back unchanged, so the
// picture is the same to the last bit (a PNG would round semi-transparent pixels).
// The rows lie one after the other as the picture holds them, so they are read unbuffered
// in one go straight into the picture.
QImage readKept(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QImage();
    constexpr int headerBytes = int(sizeof(magic)) - 1 + 3 * int(sizeof(qint32));
    const QByteArray header = in.read(headerBytes);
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
    QImage image(width, height, QImage::Format(format));
    if (image.isNull())
        return QImage();
    const qint64 pixelBytes = image.sizeInBytes();
    if (in.size() != headerBytes + pixelBytes)
        return QImage();
    if (in.read(reinterpret_cast<char*>(image.bits()), pixelBytes) != pixelBytes)
        return QImage();
    return image;
}

void writeKept(const QString& file, const QImage& image)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.writeRawData(magic, int(sizeof(magic)) - 1);
    stream << qint32(image.format()) << qint32(image.width()) << qint32(image.height());
    const int rowBytes = int(image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    QString reason;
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
    const QString prefix = cachePrefix(path, aspect, transform);
    QDir folder(cacheFolder());
    const QStringList files = folder.entryList({prefix + QStringLiteral("-*.raw")}, QDir::Files);
    for (const QString& name : files)
        folder.remove(name);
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

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

int decodes()
{
    return decodeCount;
}

} // namespace ScaledPicture
