/*
 * Draws the send and print columns of timeline rows as flat icon buttons and passes every other
 * column to the standard delegate. Which rows get buttons comes from the model's ButtonsRole, the
 * cell colour from its BackgroundRole, and the file from its PathRole. A left-button release
 * inside the button square emits sendClicked or printClicked with that path.
 */
#include "timelinedelegate.h"

#include "clients/timelinemodel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Button side is 16 + 2·4 = 24 pixels; sizeHint asks for 16 + 2·(4 + 6) = 36.
constexpr int iconSide = 16;
// The margin of the former button cells, and the padding of a flat push button.
constexpr int margin = 6;
constexpr int padding = 4;

} // namespace

TimelineDelegate::TimelineDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_send(QStringLiteral(":/antenna.png"))
    , m_print(QStringLiteral(":/printer(1).png"))
{
}

bool TimelineDelegate::isButton(const QModelIndex& index)
{
    // A cell is a button only in the send or print column, and only where the row's ButtonsRole is
    // true.
    return (index.column() == TimelineModel::SendColumn || index.column() == TimelineModel::PrintColumn)
           && index.data(TimelineModel::ButtonsRole).toBool();
}

QRect TimelineDelegate::buttonRect(const QRect& cell)
{
    const int side = iconSide + 2 * padding;
    // Centred square, moved one pixel right and down: a 36-wide cell at x 0 has centre 17, giving
    // 17 − 12 + 1 = 6, so the margin is 6 on each side.
    return QRect(cell.center().x() - side / 2 + 1, cell.center().y() - side / 2 + 1, side, side);
}

void TimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != TimelineModel::SendColumn && index.column() != TimelineModel::PrintColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Filled even without a button, so the row colour runs through these cells.
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
    if (!isButton(index))
        return;
    const QIcon& icon = index.column() == TimelineModel::SendColumn ? m_send : m_print;
    const QRect button = buttonRect(option.rect);
    if (option.state & QStyle::State_MouseOver) {
        QColor hover = option.palette.color(QPalette::Highlight);
        hover.setAlpha(60);
        painter->fillRect(button, hover);
    }
    icon.paint(painter, button.adjusted(padding, padding, -padding, -padding));
}

QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == TimelineModel::SendColumn || index.column() == TimelineModel::PrintColumn) {
        const int side = iconSide + 2 * (padding + margin);
        return QSize(side, side);
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

bool TimelineDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && isButton(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Clicks outside the square fall through to the base class.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->pos())) {
            const QString path = index.data(TimelineModel::PathRole).toString();
            if (index.column() == TimelineModel::SendColumn)
                emit sendClicked(path);
            else
                emit printClicked(path);
            // Returning true keeps the base delegate from handling the click as well.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
