#include "scaledpicture.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char magic[] = "KELVPIC1";
int decodeCount = 0;

QString cachePath(const QString& path, const QSize& size, Qt::AspectRatioMode aspect,
                  Qt::TransformationMode transform)
{
    const QFileInfo source(path);
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6|%7")
                            .arg(path)
                            .arg(source.size())
                            .arg(source.lastModified().toMSecsSinceEpoch())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(int(aspect))
                            .arg(int(transform));
    const QByteArray name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return ScaledPicture::cacheFolder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".raw");
}

// Raw pixels: whatever format the scaling produced comes back unchanged, so the
// picture is the same to the last bit (a PNG would round semi-transparent pixels).
QImage readKept(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QImage();
    QDataStream stream(&in);
    QByteArray header(int(sizeof(magic)) - 1, Qt::Uninitialized);
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    if (stream.readRawData(header.data(), header.size()) != header.size() || header != QByteArray(magic))
        return QImage();
    stream >> format >> width >> height;
    if (stream.status() != QDataStream::Ok || format <= QImage::Format_Invalid || format >= QImage::NImageFormats
        || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return QImage();
    QImage image(width, height, QImage::Format(format));
    if (image.isNull())
        return QImage();
    const int rowBytes = int(image.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        if (stream.readRawData(reinterpret_cast<char*>(image.scanLine(y)), rowBytes) != rowBytes)
            return QImage();
    }
    return in.atEnd() ? image : QImage();
}

void keep(const QString& file, const QImage& image)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    QDataStream stream(&out);
    stream.writeRawData(magic, int(sizeof(magic)) - 1);
    stream << qint32(image.format()) << qint32(image.width()) << qint32(image.height());
    const int rowBytes = int(image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    if (!out.commit())
        qWarning() << "Scaled picture not kept:" << file << out.errorString();
}

} // namespace

namespace ScaledPicture {

QPixmap load(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    const QString file = cachePath(path, size, aspect, transform);
    const QImage kept = readKept(file);
    if (!kept.isNull())
        return QPixmap::fromImage(kept);

    const QPixmap source(path);
    ++decodeCount;
    if (source.isNull())
        return source;
    const QPixmap scaled = source.scaled(size, aspect, transform);
    keep(file, scaled.toImage());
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
