/*
 * Declares a QWidget that draws its own groove and handles and holds two integer values, a lower
 * and an upper one, between a minimum and a maximum. The Options flags choose which of the two
 * handles the slider has. The value setters are slots, and three signals carry the values and the
 * range. The widget takes over mouse presses, moves and releases, painting and change events, and
 * keeps its pressed state, drag offset and span colours in private fields.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A self-drawn slider with a lower and an upper handle that select an integer range.
class RangeSlider : public QWidget
{
    Q_OBJECT

public:
    // Bit flags: BothHandles is the OR of the two single handles, so testFlag on it holds for
    // either handle.
    enum Option {
        NoHandles = 0x0,
        LowerHandle = 0x1,
        UpperHandle = 0x2,
        BothHandles = LowerHandle | UpperHandle
    };
    // Makes Options a QFlags type over Option, so combinations of handles can be stored and tested
    // as one value.
    Q_DECLARE_FLAGS(Options, Option)

    static constexpr int HandleSide = 11;
    static constexpr int GrooveSize = 5;
    static constexpr int EdgeMargin = 1;

    explicit RangeSlider(QWidget* parent = nullptr);
    RangeSlider(Qt::Orientation orientation, Options options, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    int minimum() const;
    int maximum() const;
    int lowerValue() const;
    int upperValue() const;
    int validLength() const;

    void setRange(int minimum, int maximum);

    // Geometry, exposed for painting and for tests.
    QRect lowerHandleRect() const;
    QRect upperHandleRect() const;
    QRectF grooveRect() const;
    QColor currentSpanColor() const;

public slots:
    void setLowerValue(int aLowerValue);
    void setUpperValue(int aUpperValue);
    void setMinimum(int aMinimum);
    void setMaximum(int aMaximum);

signals:
    void lowerValueChanged(int aLowerValue);
    void upperValueChanged(int aUpperValue);
    void rangeChanged(int aMin, int aMax);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int length() const;
    int thickness() const;
    int handleOffset(int value, bool upper) const;
    QRect handleRectAt(int offset) const;
    int alongPosition(const QPoint& p) const;
    int acrossPosition(const QPoint& p) const;
    int valueAt(double numerator) const;
    bool hasLower() const { return options.testFlag(LowerHandle); }
    bool hasUpper() const { return options.testFlag(UpperHandle); }
    // Unlike hasLower and hasUpper, this compares the whole value, so it holds only when both
    // handle bits are set.
    bool hasBoth() const { return options == Options(BothHandles); }
    void rangeSet();

    int mMinimum = 0;
    int mMaximum = 100;
    // Start at the ends of the default range 0 to 100, so a new slider selects all of it.
    int mLowerValue = 0;
    int mUpperValue = 100;
    bool lowerHandlePressed = false;
    bool upperHandlePressed = false;
    // Its default, 100, equals mMaximum minus mMinimum at their defaults.
    int interval = 100;
    int dragOffset = 0;
    QColor spanColorEnabled = QColor(30, 144, 255);
    QColor spanColorDisabled = QColor(Qt::darkGray);
    // Default member initializers run in declaration order, so spanColorEnabled must stay declared
    // above this line for the copy to hold its colour.
    QColor spanColor = spanColorEnabled;
    Qt::Orientation orientation = Qt::Horizontal;
    // With no flag set, hasLower, hasUpper and hasBoth are all false unless a constructor sets
    // options.
    Options options = NoHandles;
};

// Lets Option values be combined with | into Options, e.g. LowerHandle | UpperHandle when passing
// options to the second constructor.
Q_DECLARE_OPERATORS_FOR_FLAGS(RangeSlider::Options)
