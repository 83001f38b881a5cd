/*
 * Draws two chosen columns of a table view in its own way, the check column as a centred box and
 * the picture column as a scaled, centred picture, both on the style's ground; a cell without a
 * check state or picture, and every other cell, gets the default painting. An event filter on the
 * viewport turns a left press and release on the same target into one click, which toggles the
 * check state through the model; a click on a picture is consumed without action.
 */
#include "checkpicturedelegate.h"

#include "app/themes.h"
#include "app/entrypicture.h"
#include "widgets/cellground.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTableView>

namespace {

// Largest side of the check box in pixels; sizeHint adds 6 to it for the cell.
constexpr int indicatorSide = 14;

QPixmap pictureOf(const QModelIndex& index)
{
    // Entry pictures arrive undecoded; only the rows that are shown decode theirs.
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.userType() == qMetaTypeId<EntryPicture>())
        return value.value<EntryPicture>().pixmap();
    return value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
}

} // namespace

CheckPictureDelegate::CheckPictureDelegate(QTableView* view, int checkColumn, int pictureColumn,
                                           const QSize& pictureBox, int pictureMargin)
    : QStyledItemDelegate(view),
      tableView(view),
      watchedViewport(view->viewport()),
      checkColumn(checkColumn),
      pictureColumn(pictureColumn),
      pictureBox(pictureBox),
      pictureMargin(pictureMargin)
{
    // Mouse events on the viewport reach eventFilter before the view handles them, so a click on a
    // target can be consumed.
    view->viewport()->installEventFilter(this);
}

void CheckPictureDelegate::setTextColour(const QColor& colour)
{
    // Repaints so every visible box takes the new colour; an invalid colour falls back to the
    // palette's text colour.
    boxColour = colour;
    tableView->viewport()->update();
}

QColor CheckPictureDelegate::textColour(const QStyleOptionViewItem& option) const
{
    return boxColour.isValid() ? boxColour : option.palette.color(QPalette::Text);
}

QPixmap CheckPictureDelegate::scaledPicture(const QPixmap& picture, const QSize& box)
{
    if (picture.isNull())
        return picture;
    // The key ties the scaled copy to this picture and box size, so repeated paints of the same
    // row scale nothing, while another picture or box size makes a new entry.
    const QString key = QStringLiteral("checkpicturedelegate:%1:%2x%3")
                            .arg(picture.cacheKey())
                            .arg(box.width())
                            .arg(box.height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

void CheckPictureDelegate::drawCheckIndicator(QPainter* painter, const QRect& box, bool checked,
                                              const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The frame is inset by half the 1.5 pen width so that the stroke stays inside box.
    const QRectF frame = QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75);
    painter->setPen(QPen(colour, 1.5));
    painter->setBrush(checked ? QBrush(colour) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(frame, 2, 2);
    if (checked) {
        // The tick takes the colour that reads on the filled box and grows with it: a 14-pixel box
        // gives a width of 2, a 7-pixel box the 1.5 floor.
        QPen tick(Themes::textColourOn(colour), qMax(1.5, box.width() / 7.0));
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter->setPen(tick);
        painter->setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(frame.left() + frame.width() * 0.22, frame.top() + frame.height() * 0.52);
        path.lineTo(frame.left() + frame.width() * 0.42, frame.top() + frame.height() * 0.72);
        path.lineTo(frame.left() + frame.width() * 0.78, frame.top() + frame.height() * 0.30);
        painter->drawPath(path);
    }
    painter->restore();
}

QRect CheckPictureDelegate::indicatorRect(const QRect& cell) const
{
    // A narrow column gets a smaller box, drawn whole rather than cut at the cell's edges.
    const int side = qMax(6, qMin(indicatorSide, qMin(cell.width(), cell.height())));
    QRect box(0, 0, side, side);
    box.moveCenter(cell.center());
    return box;
}

void CheckPictureDelegate::paintCellBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // initStyleOption fills the copy from the cell, so the ground shows its colour and selection.
    initStyleOption(&opt, index);
    // The check box is drawn centred on the ground, not where the style would put it.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    CellGround::draw(painter, opt);
}

void CheckPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    if (index.column() == checkColumn) {
        const QVariant state = index.data(Qt::CheckStateRole);
        if (state.isValid()) {
            paintCellBackground(painter, option, index);
            drawCheckIndicator(painter, indicatorRect(option.rect), state.toInt() == Qt::Checked,
                               textColour(option));
            return;
        }
    }
    if (index.column() == pictureColumn) {
        const QPixmap picture = pictureOf(index);
        if (!picture.isNull()) {
            paintCellBackground(painter, option, index);
            const QPixmap scaled = scaledPicture(picture, pictureBox);
            // Dividing by the device pixel ratio gives the size in logical pixels, so a
            // high-density pixmap is not drawn oversized.
            QRect target(QPoint(), scaled.size() / scaled.devicePixelRatio());
            target.moveCenter(option.rect.center());
            painter->drawPixmap(target, scaled);
            return;
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QSize CheckPictureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // These hints keep the box, and the picture with its margins, from being cut; without a check
    // state or picture the default hint stands.
    if (index.column() == checkColumn && index.data(Qt::CheckStateRole).isValid())
        return QSize(indicatorSide + 6, indicatorSide + 6);
    if (index.column() == pictureColumn && !pictureOf(index).isNull())
        return pictureBox + QSize(2 * pictureMargin, 2 * pictureMargin);
    return QStyledItemDelegate::sizeHint(option, index);
}

bool CheckPictureDelegate::isClickTarget(const QModelIndex& index, const QPoint& pos) const
{
    // A check box counts as a target across its whole cell, but only where the model lets the user
    // check it.
    if (index.column() == checkColumn)
        return index.data(Qt::CheckStateRole).isValid() && (index.flags() & Qt::ItemIsUserCheckable);
    if (index.column() == pictureColumn && !pictureOf(index).isNull()) {
        QRect box(QPoint(), pictureBox);
        box.moveCenter(tableView->visualRect(index).center());
        return box.contains(pos);
    }
    return false;
}

void CheckPictureDelegate::targetClicked(const QModelIndex& index)
{
    if (index.column() != checkColumn)
        return;
    // Anything but Checked, partly checked included, becomes Checked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    tableView->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool CheckPictureDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watchedViewport)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QModelIndex index = tableView->indexAt(mouse->pos());
        if (!index.isValid() || !isClickTarget(index, mouse->pos()))
            break;
        // A double click counts as one more click, as on a button.
        pressedTarget = index;
        // Consuming the press keeps the view from selecting or editing the cell; the click itself
        // waits for the release.
        return true;
    }
    case QEvent::MouseMove:
        // No drag selection starts on a target.
        return pressedTarget.isValid();
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressedTarget.isValid())
            break;
        const QModelIndex pressed = pressedTarget;
        // The pressed target is cleared first, so a later release with no press before it falls
        // through to the view.
        pressedTarget = QPersistentModelIndex();
        const QModelIndex index = tableView->indexAt(mouse->pos());
        // The click counts only where the release lands on the same cell's target; a release
        // elsewhere drops the click but is still consumed.
        if (index == pressed && isClickTarget(index, mouse->pos()))
            targetClicked(index);
        return true;
    }
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
