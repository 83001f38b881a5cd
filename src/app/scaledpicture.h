#pragma once

#include <QFileInfo>
#include <QPixmap>
#include <QSize>
#include <QString>

// Large pictures shown scaled at start (the splash, the start picture, the background):
// decoding and scaling them costs a good part of every start. The scaled pixels are
// kept as raw pixels in the cache folder, so a later start reads them instead.
namespace ScaledPicture {

// The picture at `path` scaled as QPixmap(path).scaled(size, aspect, transform) gives it,
// pixel for pixel. A changed source (size or time of the file) is decoded again.
QPixmap load(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform);

// The kept scaling of the picture, or a null pixmap when there is none; decodes nothing.
QPixmap kept(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform);

// Keeps `scaled` as the picture at `path` scaled that way; the newest three sizes of a
// picture are kept.
void keep(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform,
          const QPixmap& scaled);

// Drops every kept size of the picture at `path` as it is now, for a file rewritten so
// quickly that its size and time did not change.
void forget(const QString& path, Qt::AspectRatioMode aspect, Qt::TransformationMode transform);

// The file whose size and time tell whether the picture at `path` has changed: the
// picture's own, or the program's for a built-in picture.
QFileInfo sourceFile(const QString& path);

// The folder of the kept pictures.
QString cacheFolder();

// How many times a source picture has been decoded in this process.
int decodes();

} // namespace ScaledPicture
