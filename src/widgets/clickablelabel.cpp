/*
 * Keeps a label's contents rectangle in its picture's proportions: setPixmap records the size and,
 * like resizeEvent, recomputes the contents margins before handing on to QLabel; any mouse press
 * emits clicked.
 */
#include "clickablelabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent, Qt::WindowFlags)
    : QLabel(parent)
{
}

void ClickableLabel::setPixmap(QPixmap pm)
{
    pixmapWidth = pm.width();
    pixmapHeight = pm.height();
    adjustAspectMargins();
    QLabel::setPixmap(pm);
    emit newPixmapLoaded();
}

void ClickableLabel::mousePressEvent(QMouseEvent*)
{
    emit clicked(this);
}

void ClickableLabel::resizeEvent(QResizeEvent* event)
{
    adjustAspectMargins();
    QLabel::resizeEvent(event);
}

void ClickableLabel::adjustAspectMargins()
{
    // 64-bit products: large pictures in wide labels must not overflow.
    const qint64 pw = pixmapWidth;
    const qint64 ph = pixmapHeight;
    const qint64 w = width();
    const qint64 h = height();
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0)
        return;
    // The ratios are compared by cross-multiplying. A 100x50 picture in a 300x100 label gives
    // 15000 > 10000, so the label is too wide and side margins of (300 - 200) / 2 = 50 are set.
    if (ph * w > pw * h) {
        const int m = int((w - (pw * h) / ph) / 2);
        setContentsMargins(m, 0, m, 0);
    } else {
        const int m = int((h - (ph * w) / pw) / 2);
        setContentsMargins(0, m, 0, m);
    }
}
