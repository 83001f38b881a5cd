/*
 * Draws a label's picture into pictureRect. That rectangle shrinks or scales the picture's logical
 * size to the contents rectangle with its proportions kept, and places it by the alignment;
 * without a picture, QLabel paints as usual.
 */
#include "widgets/picturelabel.h"

#include <QPainter>
#include <QStyle>

QRect PictureLabel::pictureRect() const
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return QRect();
    const QRect room = contentsRect();
    // This is the logical size, in the label's own pixels on high-DPI screens.
    QSize size = picture.size() / picture.devicePixelRatioF();
    if (hasScaledContents() || size.width() > room.width() || size.height() > room.height()) {
        // Rounded, not cut off: a picture given the least room its proportions need fills it.
        const qreal factor =
            qMin(qreal(room.width()) / size.width(), qreal(room.height()) / size.height());
        // A 200x100 picture in 150x150 of room gives factor 0.75 and size 150x75; qMin stops
        // rounding from passing the room.
        size = QSize(qMin(room.width(), qRound(size.width() * factor)),
                     qMin(room.height(), qRound(size.height() * factor)));
    }
    return QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()), size, room);
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), picture);
}
