#include "sizekeepingdelegate.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

// More kinds of item than a list shows at once; beyond it the sizes are measured afresh.
constexpr int keptSizesAtMost = 20000;

QString sizeKey(const QStyleOptionViewItem& option)
{
    const QChar separator(0x1f);
    QString key = option.text;
    key += separator + option.font.key();
    // The state too: a style sheet can give a selected or hovered item more room.
    key += separator + QString::number(int(option.state)) + separator + QString::number(int(option.features))
           + separator + QString::number(int(option.checkState))
           + separator + QString::number(int(option.displayAlignment)) + separator
           + QString::number(int(option.decorationPosition)) + separator
           + QString::number(int(option.textElideMode));
    if (!option.icon.isNull())
        key += separator + QString::number(option.icon.cacheKey()) + QLatin1Char('@')
               + QString::number(option.decorationSize.width()) + QLatin1Char('x')
               + QString::number(option.decorationSize.height());
    if (option.features & QStyleOptionViewItem::WrapText)
        key += separator + QString::number(option.rect.width());
    return key;
}

} // namespace

SizeKeepingDelegate::SizeKeepingDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
{
    view->setItemDelegate(this);
    view->installEventFilter(this);
}

QSize SizeKeepingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString key = sizeKey(item);
    const auto kept = sizes.constFind(key);
    if (kept != sizes.constEnd())
        return *kept;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (sizes.size() >= keptSizesAtMost)
        sizes.clear();
    sizes.insert(key, size);
    return size;
}

bool SizeKeepingDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The delegate also filters the editors it opens; the view's own events are only watched.
    if (watched != parent())
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        sizes.clear();
        break;
    default:
        break;
    }
    return false;
}
