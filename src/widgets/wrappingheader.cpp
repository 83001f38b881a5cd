#include "wrappingheader.h"

#include <QRegularExpression>

namespace {
// More than any header will ever be high: the room in which a text may wrap downwards.
constexpr int unboundedHeight = 100000;
} // namespace

WrappingHeader::WrappingHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // The table asks for the header's height again after every change of a section's width.
    setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
}

QString WrappingHeader::sectionText(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

QFontMetrics WrappingHeader::textMetrics() const
{
    // The header draws a highlighted section in bold; the bold text is the wider one.
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold);
}

QSize WrappingHeader::padding(int logicalIndex) const
{
    const QSize oneLine = QHeaderView::sectionSizeFromContents(logicalIndex);
    const QFontMetrics metrics = textMetrics();
    return QSize(qMax(0, oneLine.width() - metrics.horizontalAdvance(sectionText(logicalIndex))),
                 qMax(0, oneLine.height() - metrics.height()));
}

int WrappingHeader::narrowestWholeWidth(int logicalIndex) const
{
    const QFontMetrics metrics = textMetrics();
    int longestWord = 0;
    const QStringList words =
        sectionText(logicalIndex).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words)
        longestWord = qMax(longestWord, metrics.horizontalAdvance(word));
    return longestWord + padding(logicalIndex).width();
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const QSize room = padding(logicalIndex);
    const int textWidth = qMax(1, sectionSize(logicalIndex) - room.width());
    const QRect wrapped = textMetrics().boundingRect(QRect(0, 0, textWidth, unboundedHeight),
                                                     int(defaultAlignment()), sectionText(logicalIndex));
    size.setHeight(qMax(size.height(), wrapped.height() + room.height()));
    return size;
}

QSize WrappingHeader::sizeHint() const
{
    // Measured anew each time: the height follows the widths the sections have now.
    QSize hint = QHeaderView::sizeHint();
    for (int section = 0; section < count(); ++section) {
        if (!isSectionHidden(section))
            hint.setHeight(qMax(hint.height(), sectionSizeFromContents(section).height()));
    }
    return hint;
}
