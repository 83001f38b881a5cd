/*
 * Draws and drives a slider with a lower and an upper value on one groove, horizontal or vertical,
 * with hasLower and hasUpper deciding which handles are drawn and dragged. Positions are derived
 * afresh on each paint or mouse event: handleOffset maps a value to a pixel offset, and valueAt
 * maps a pixel back to a value. A press on a handle starts a drag that mouseMoveEvent follows. A
 * press elsewhere across the groove steps a value by a tenth of the range. Every range change
 * resets both values to the range's ends.
 */
#include "rangeslider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

RangeSlider::RangeSlider(QWidget* parent)
    : RangeSlider(Qt::Horizontal, NoHandles, parent)
{
}

RangeSlider::RangeSlider(Qt::Orientation orientation, Options options, QWidget* parent)
    : QWidget(parent)
    , orientation(orientation)
    , options(options)
{
    setMouseTracking(true);
}

QSize RangeSlider::minimumSizeHint() const
{
    return QSize(HandleSide * 2 + EdgeMargin * 2, HandleSide);
}

int RangeSlider::minimum() const { return mMinimum; }
int RangeSlider::maximum() const { return mMaximum; }
int RangeSlider::lowerValue() const { return mLowerValue; }
int RangeSlider::upperValue() const { return mUpperValue; }

int RangeSlider::length() const
{
    return orientation == Qt::Horizontal ? width() : height();
}

int RangeSlider::thickness() const
{
    return orientation == Qt::Horizontal ? height() : width();
}

int RangeSlider::validLength() const
{
    // This is the travel left for the handles. The upper handle is placed HandleSide further on
    // when a lower handle is shown, so both handles fit.
    return length() - EdgeMargin * 2 - HandleSide * (hasBoth() ? 2 : 1);
}

int RangeSlider::handleOffset(int value, bool upper) const
{
    // An empty range has no scale; both handles then rest at the start of the groove.
    const float ratio = interval != 0 ? float(double(value - mMinimum) / interval) : 0.0f;
    // With minimum 0, interval 100 and a valid length of 200, value 25 gives 200 * 0.25 + 1 = 51.
    float offset = float(validLength()) * ratio + 1.0f;
    if (upper && hasLower())
        offset += float(HandleSide);
    return int(offset);
}

QRect RangeSlider::handleRectAt(int offset) const
{
    const int across = (thickness() - HandleSide) / 2;
    if (orientation == Qt::Horizontal)
        return QRect(offset, across, HandleSide, HandleSide);
    return QRect(across, offset, HandleSide, HandleSide);
}

QRect RangeSlider::lowerHandleRect() const
{
    return handleRectAt(handleOffset(mLowerValue, false));
}

QRect RangeSlider::upperHandleRect() const
{
    return handleRectAt(handleOffset(mUpperValue, true));
}

QRectF RangeSlider::grooveRect() const
{
    const int across = (thickness() - GrooveSize) / 2;
    if (orientation == Qt::Horizontal)
        return QRectF(EdgeMargin, across, length() - EdgeMargin * 2, GrooveSize);
    return QRectF(across, EdgeMargin, GrooveSize, length() - EdgeMargin * 2);
}

QColor RangeSlider::currentSpanColor() const
{
    return spanColor;
}

void RangeSlider::setLowerValue(int aLowerValue)
{
    // The value is clamped to the range but not against the other value, and the signal is emitted
    // even when the value is unchanged.
    const int value = std::max(std::min(aLowerValue, mMaximum), mMinimum);
    mLowerValue = value;
    emit lowerValueChanged(value);
    update();
}

void RangeSlider::setUpperValue(int aUpperValue)
{
    const int value = std::max(std::min(aUpperValue, mMaximum), mMinimum);
    mUpperValue = value;
    emit upperValueChanged(value);
    update();
}

void RangeSlider::setMinimum(int aMinimum)
{
    // A minimum above the current maximum swaps roles: with maximum 10, setMinimum(20) gives the
    // range 10 to 20.
    if (aMinimum <= mMaximum) {
        mMinimum = aMinimum;
    } else {
        mMinimum = mMaximum;
        mMaximum = aMinimum;
    }
    rangeSet();
}

void RangeSlider::setMaximum(int aMaximum)
{
    if (aMaximum >= mMinimum) {
        mMaximum = aMaximum;
    } else {
        mMaximum = mMinimum;
        mMinimum = aMaximum;
    }
    rangeSet();
}

void RangeSlider::rangeSet()
{
    // interval is set before the values move, so handleOffset and valueAt already use the new
    // range.
    interval = mMaximum - mMinimum;
    update();
    setLowerValue(mMinimum);
    setUpperValue(mMaximum);
    emit rangeChanged(mMinimum, mMaximum);
}

void RangeSlider::setRange(int minimum, int maximum)
{
    setMinimum(minimum);
    setMaximum(maximum);
}

int RangeSlider::alongPosition(const QPoint& p) const
{
    return orientation == Qt::Horizontal ? p.x() : p.y();
}

int RangeSlider::acrossPosition(const QPoint& p) const
{
    return orientation == Qt::Horizontal ? p.y() : p.x();
}

int RangeSlider::valueAt(double numerator) const
{
    // A slider squeezed below its minimum size has no usable groove.
    const int valid = validLength();
    if (valid <= 0)
        return mMinimum;
    // The result is truncated: valid length 200, interval 100 and minimum 0 turn a numerator of 51
    // into int(25.5) = 25.
    return int(numerator / valid * interval + mMinimum);
}

void RangeSlider::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->pos();
    const int p = alongPosition(pos);
    const int c = acrossPosition(pos);
    const QRect lowerRect = lowerHandleRect();
    const QRect upperRect = upperHandleRect();
    const int f = alongPosition(lowerRect.topLeft());
    const int s = alongPosition(upperRect.topLeft());

    // The upper handle is tested first, so where the two handles overlap a press grabs the upper
    // one.
    if (upperRect.contains(pos)) {
        upperHandlePressed = true;
        lowerHandlePressed = false;
        dragOffset = p - (s + 5);
    } else {
        upperHandlePressed = false;
        if (lowerRect.contains(pos)) {
            lowerHandlePressed = true;
            dragOffset = p - (f + 5);
        } else {
            lowerHandlePressed = false;
        }
    }

    // A press within 2 pixels of either edge across the groove steps nothing, though it may still
    // have grabbed a handle above.
    if (c < 2 || c > thickness() - 2)
        return;
    // The step is a tenth of the range and at least 1: an interval of 45 steps by 4, an interval
    // of 7 by 1.
    const int step = interval < 10 ? 1 : interval / 10;
    // Before the lower handle the lower value steps down; on a shown handle nothing steps; past
    // the upper handle the upper value steps up.
    if (p < f) {
        setLowerValue(mLowerValue - step);
    } else if ((p <= f + HandleSide && hasLower()) || (p >= s && hasUpper())) {
        if (p > s + HandleSide)
            setUpperValue(mUpperValue + step);
    } else if (hasBoth()) {
        // Between the handles, the half nearer the lower handle raises the lower value and the
        // other half lowers the upper value; neither value passes the other.
        if (p - (f + HandleSide) < (s - (f + HandleSide)) / 2)
            setLowerValue(std::min(mLowerValue + step, mUpperValue));
        else
            setUpperValue(std::max(mUpperValue - step, mLowerValue));
    } else if (hasLower()) {
        setLowerValue(std::min(mLowerValue + step, mUpperValue));
    } else if (hasUpper()) {
        setUpperValue(std::max(mUpperValue - step, mLowerValue));
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent*)
{
    lowerHandlePressed = false;
    upperHandlePressed = false;
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int p = alongPosition(event->pos());
    const int f = alongPosition(lowerHandleRect().topLeft());
    const int s = alongPosition(upperHandleRect().topLeft());
    const int q = p - dragOffset;

    if (lowerHandlePressed && hasLower()) {
        // A lower handle dragged onto the upper handle takes the upper value.
        if (q + 4 >= s)
            setLowerValue(mUpperValue);
        else
            setLowerValue(valueAt(q - 6));
    } else if (upperHandlePressed && hasUpper()) {
        const double threshold = hasBoth() ? f + 16.5 : f + 5.5;
        const int numerator = hasBoth() ? q - 17 : q - 6;
        // An upper handle dragged back onto the lower handle takes the lower value.
        if (q >= threshold)
            setUpperValue(valueAt(numerator));
        else
            setUpperValue(mLowerValue);
    }
}

void RangeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    QPen groovePen(Qt::gray, 0.8);
    painter.setPen(groovePen);
    painter.setRenderHint(QPainter::Qt4CompatiblePainting);
    painter.setBrush(QBrush(QColor(208, 208, 208)));
    const QRectF groove = grooveRect();
    painter.drawRoundedRect(groove, 1, 1);

    QPen handlePen(Qt::darkGray, 1);
    painter.setPen(handlePen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(QColor(250, 250, 250)));
    const QRect lowerRect = lowerHandleRect();
    const QRect upperRect = upperHandleRect();
    if (hasLower())
        painter.drawRoundedRect(lowerRect, 2, 2);
    if (hasUpper())
        painter.drawRoundedRect(upperRect, 2, 2);

    painter.setRenderHint(QPainter::Antialiasing, false);
    QRectF span = groove;
    if (orientation == Qt::Horizontal) {
        // The span runs between the shown handles' inner edges; at a hidden handle it reaches that
        // handle's far edge, covering its place.
        const double start = (hasLower() ? lowerRect.left() + HandleSide : lowerRect.left()) + 0.5;
        const double end = (hasUpper() ? upperRect.left() : upperRect.left() + HandleSide) - 0.5;
        span.setLeft(start);
        span.setRight(end);
    } else {
        const double start = (hasLower() ? lowerRect.top() + HandleSide : lowerRect.top()) + 0.5;
        const double end = (hasUpper() ? upperRect.top() : upperRect.top() + HandleSide) - 0.5;
        span.setTop(start);
        span.setBottom(end);
    }
    painter.setBrush(QBrush(spanColor));
    painter.drawRect(span);
}

void RangeSlider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        spanColor = isEnabled() ? spanColorEnabled : spanColorDisabled;
        update();
    }
}
