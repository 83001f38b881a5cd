/*
 * Looks pictures up in the application's pixmap cache by their path, and scaled copies by path
 * plus size, so decoding and scaling happen only on a miss.
 */
#include "cachedpixmap.h"

#include <QPixmapCache>

namespace CachedPixmap {

QPixmap load(const QString& path)
{
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}

QPixmap scaled(const QString& path, const QSize& size)
{
    // A size of 32x16 appends "@32x16" to the path, so each size of a picture is cached apart from
    // the others and from the unscaled one.
    const QString key = QStringLiteral("%1@%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QPixmap source = load(path);
        // A picture that cannot be read is left null instead of being scaled.
        if (!source.isNull())
            picture = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace CachedPixmap
