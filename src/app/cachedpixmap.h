#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Built-in pictures that many rows or every tick show: each is decoded once, and each
// scaling of it is made once, then found again in the application's pixmap cache.
namespace CachedPixmap {

// The picture at `path` as QPixmap(path) gives it; a null pixmap when it cannot be read.
QPixmap load(const QString& path);

// The picture at `path` scaled into `size` with its aspect kept and smooth filtering.
QPixmap scaled(const QString& path, const QSize& size);

} // namespace CachedPixmap
