/*
 * Keeps an opacity beside QLabel's pixmap: showPicture tells a new picture from the shown one by
 * cache key, and paintEvent draws a translucent pixmap itself, leaving full opacity and no picture
 * to QLabel.
 */
#include "broadcasts/fadingpicturelabel.h"

#include <QPainter>
#include <QStyle>

FadingPictureLabel::FadingPictureLabel(QWidget* parent)
    : QLabel(parent)
{
}

void FadingPictureLabel::showPicture(const QPixmap& picture, qreal opacity)
{
    const qreal bounded = qBound<qreal>(0, opacity, 1);
    const QPixmap shown = pixmap(Qt::ReturnByValue);
    // The opacity is stored before setPixmap, whose repaint then draws the new picture at it.
    if (picture.isNull() != shown.isNull() || picture.cacheKey() != shown.cacheKey()) {
        this->opacity = bounded;
        setPixmap(picture);
        return;
    }
    // Adding 1 keeps qFuzzyCompare meaningful near 0; an unchanged opacity skips the repaint.
    if (qFuzzyCompare(bounded + 1, this->opacity + 1))
        return;
    this->opacity = bounded;
    update();
}

void FadingPictureLabel::clearPicture()
{
    opacity = 1.0;
    // Clearing repaints the label even when there is nothing to clear.
    if (!pixmap(Qt::ReturnByValue).isNull() || !text().isEmpty())
        clear();
}

void FadingPictureLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap(Qt::ReturnByValue);
    if (shown.isNull() || opacity >= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    if (opacity <= 0.0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    style()->drawItemPixmap(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), shown);
}
