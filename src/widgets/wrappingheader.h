#pragma once

#include "widgets/measuredheader.h"

// A horizontal table header whose texts break between words when their section is
// narrower than the text: the header grows by a line instead of cutting the text off.
// Each caption is measured once for each width it is given.
class WrappingHeader : public MeasuredHeader
{
    Q_OBJECT

public:
    explicit WrappingHeader(QWidget* parent = nullptr);

    // The narrowest section that still shows the text whole: its longest word on a line.
    int narrowestWholeWidth(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void forgetMeasures() override;

private:
    // A caption on one line: the room the style leaves around its text, and its longest word.
    struct OneLine
    {
        QSize size;
        QSize padding;
        int longestWord = 0;
    };
    OneLine oneLine(int logicalIndex, const Caption& caption) const;

    // A caption wrapped into a width.
    struct Wrapped
    {
        Caption caption;
        int width = 0;
        int alignment = 0;

        bool operator==(const Wrapped& other) const
        {
            return width == other.width && alignment == other.alignment && caption == other.caption;
        }
    };
    friend uint qHash(const Wrapped& wrapped, uint seed)
    {
        return qHash(wrapped.caption, seed) ^ qHash(wrapped.width, seed) ^ qHash(wrapped.alignment, seed);
    }

    mutable QHash<Caption, OneLine> oneLines;
    mutable QHash<Wrapped, int> wrappedHeights;
};
