#include "measuredheader.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

namespace {

bool changesMeasures(const QEvent* event)
{
    return event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
}

} // namespace

MeasuredHeader::MeasuredHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

MeasuredHeader::Caption MeasuredHeader::captionOf(int logicalIndex) const
{
    // Polished first: a style sheet comes with the polish and may change the font.
    ensurePolished();
    Caption caption;
    caption.font = font();
    caption.sortArrow = isSortIndicatorShown();
    const QAbstractItemModel* source = model();
    if (!source)
        return caption;
    caption.text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant sectionFont = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    if (sectionFont.userType() == QMetaType::QFont)
        caption.font = qvariant_cast<QFont>(sectionFont);
    // The icon as the header takes it from the model: an icon, or else a pixmap.
    const QVariant decoration = source->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    if (decoration.isValid()) {
        const QIcon icon = qvariant_cast<QIcon>(decoration);
        caption.icon = icon.isNull() ? qvariant_cast<QPixmap>(decoration).cacheKey() : icon.cacheKey();
    }
    return caption;
}

bool MeasuredHeader::sizedByModel(int logicalIndex) const
{
    return model() && model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid();
}

QSize MeasuredHeader::measure(int logicalIndex, const Caption& caption) const
{
    const auto known = measured.constFind(caption);
    if (known != measured.constEnd())
        return known.value();
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    keep(measured, caption, size);
    return size;
}

QSize MeasuredHeader::sectionSizeFromContents(int logicalIndex) const
{
    // A header whose model goes still counts the model's sections for a moment; they have
    // no caption to measure.
    if (!model())
        return QSize();
    if (sizedByModel(logicalIndex))
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    return measure(logicalIndex, captionOf(logicalIndex));
}

bool MeasuredHeader::event(QEvent* event)
{
    if (changesMeasures(event))
        forgetMeasures();
    return QHeaderView::event(event);
}

bool MeasuredHeader::viewportEvent(QEvent* event)
{
    // The viewport learns of a new style or font before the header does, and lays the
    // header out again at once.
    if (changesMeasures(event))
        forgetMeasures();
    return QHeaderView::viewportEvent(event);
}

void MeasuredHeader::forgetMeasures()
{
    measured.clear();
}
