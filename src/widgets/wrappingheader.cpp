#include "wrappingheader.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace {

// More than any header will ever be high: the room in which a text may wrap downwards.
constexpr int unboundedHeight = 100000;

// The header draws a highlighted section in bold; the bold text is the wider one.
QFontMetrics textMetrics(QFont font)
{
    font.setBold(true);
    return QFontMetrics(font);
}

} // namespace

WrappingHeader::WrappingHeader(QWidget* parent)
    : MeasuredHeader(Qt::Horizontal, parent)
{
    // The table asks for the header's height again after every change of a section's width.
    setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
}

WrappingHeader::OneLine WrappingHeader::oneLine(int logicalIndex, const Caption& caption) const
{
    const auto known = oneLines.constFind(caption);
    if (known != oneLines.constEnd())
        return known.value();
    OneLine line;
    line.size = measure(logicalIndex, caption);
    const QFontMetrics metrics = textMetrics(caption.font);
    line.padding = QSize(qMax(0, line.size.width() - metrics.horizontalAdvance(caption.text)),
                         qMax(0, line.size.height() - metrics.height()));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString& word : caption.text.split(spaces, Qt::SkipEmptyParts))
        line.longestWord = qMax(line.longestWord, metrics.horizontalAdvance(word));
    keep(oneLines, caption, line);
    return line;
}

int WrappingHeader::narrowestWholeWidth(int logicalIndex) const
{
    if (!model())
        return 0;
    const OneLine line = oneLine(logicalIndex, captionOf(logicalIndex));
    return line.longestWord + line.padding.width();
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (!model() || sizedByModel(logicalIndex))
        return MeasuredHeader::sectionSizeFromContents(logicalIndex);
    const Caption caption = captionOf(logicalIndex);
    const OneLine line = oneLine(logicalIndex, caption);
    const Wrapped wrapped{caption, qMax(1, sectionSize(logicalIndex) - line.padding.width()), int(defaultAlignment())};
    int height = 0;
    const auto known = wrappedHeights.constFind(wrapped);
    if (known != wrappedHeights.constEnd()) {
        height = known.value();
    } else {
        height = textMetrics(caption.font)
                     .boundingRect(QRect(0, 0, wrapped.width, unboundedHeight), wrapped.alignment, caption.text)
                     .height();
        keep(wrappedHeights, wrapped, height);
    }
    return QSize(line.size.width(), qMax(line.size.height(), height + line.padding.height()));
}

QSize WrappingHeader::sizeHint() const
{
    // Not kept as a whole: the height follows the widths the sections have now.
    QSize hint = QHeaderView::sizeHint();
    for (int section = 0; section < count(); ++section) {
        if (!isSectionHidden(section))
            hint.setHeight(qMax(hint.height(), sectionSizeFromContents(section).height()));
    }
    return hint;
}

void WrappingHeader::forgetMeasures()
{
    MeasuredHeader::forgetMeasures();
    oneLines.clear();
    wrappedHeights.clear();
}
