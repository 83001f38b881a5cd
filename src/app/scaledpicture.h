#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Large built-in pictures shown small (the splash, the start picture): decoding and
// scaling them costs a noticeable part of every start. The scaled pixels are kept as
// raw pixels in the cache folder, so a later start reads a small file instead.
namespace ScaledPicture {

// The picture at `path` scaled as QPixmap(path).scaled(size, aspect, transform) gives it,
// pixel for pixel. A changed source (size or time of the file) is decoded again.
QPixmap load(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform);

// The folder of the kept pictures.
QString cacheFolder();

// How many times a source picture has been decoded in this process.
int decodes();

} // namespace ScaledPicture
