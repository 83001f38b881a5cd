/*
 * Finds text that a table header or a combo box would cut off, returning a description of the
 * first case found, or an empty string when everything fits.
 */
#include "headertext.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

namespace KelvTest {

QString cutHeaderText(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    // A highlighted section is drawn in bold, the wider of the two.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The style's header margin is taken off both sides of each section.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        const int room = header->sectionSize(section) - margins;
        // A word wider than its section cannot be wrapped, so it is cut whatever the header's
        // height.
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room)
                return QStringLiteral("\"%1\" of \"%2\" in %3 px").arg(word, text).arg(room);
        }
        // The 10000 px height leaves the wrapping unbounded, so lines.height() is what the wrapped
        // text needs; qMax keeps the width at 1 or more for sections narrower than their margins.
        const QRect lines = metrics.boundingRect(QRect(0, 0, qMax(1, room), 10000), Qt::TextWordWrap, text);
        if (lines.height() > header->height())
            return QStringLiteral("\"%1\" needs %2 px of height, the header has %3 px")
                .arg(text)
                .arg(lines.height())
                .arg(header->height());
    }
    return QString();
}

QString cutComboText(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    // The room is the edit field's width, which leaves out the frame and the arrow.
    const int room =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    // Every item is measured, not only the current one, since any of them may be chosen.
    for (int row = 0; row < box->count(); ++row) {
        const int text = box->fontMetrics().horizontalAdvance(box->itemText(row));
        if (text > room)
            return QStringLiteral("\"%1\" needs %2 px, the box gives %3 px")
                .arg(box->itemText(row))
                .arg(text)
                .arg(room);
    }
    return QString();
}

} // namespace KelvTest
