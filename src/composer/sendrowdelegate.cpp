/*
 * Paints the rows of a send table and turns clicks on their drawn buttons into signals. paint
 * places the picture, the text with its template icon, and the rate with the random and delete
 * buttons, using the same rectangles that eventFilter hit-tests on the viewport. createEditor
 * opens a plain-text QTextEdit that commits every change, and setEditorData and setModelData write
 * only when the text differs, so this round trip stops. Rows flagged DeletedRole on the check
 * column are drawn faded, without buttons, and take no clicks and no editing.
 */
#include "composer/sendrowdelegate.h"

#include "composer/sendrows.h"
#include "widgets/cellground.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextEdit>

namespace {

// paint, eventFilter and updateEditorGeometry all use these layout numbers, so changing one moves
// the drawing and the hit area together.
const int margin = 6;
const int templateSide = 14;
const int rowHeight = 100;
const QSize pictureBound(150, 150);

QRect rateTextRect(const QRect& cell)
{
    // The strip for the rate text is inset 9 px at each side and is 24 px tall, so it sits above
    // the random button at top + 36.
    return QRect(cell.left() + 9, cell.top() + margin, cell.width() - 18, 24);
}

QRect textRect(const QRect& cell)
{
    // For a 300×100 cell at (0,0), this gives x 6, y 6, width 288 and height 68. That leaves the
    // bottom 26 px for the template icon.
    return cell.adjusted(margin, margin, -margin, -(2 * margin + templateSide));
}

bool isDeletedRow(const QModelIndex& index)
{
    // Only the check column carries the deleted flag, so an index in any column asks its sibling
    // there.
    return index.sibling(index.row(), SendRows::CheckColumn).data(SendRows::DeletedRole).toBool();
}

} // namespace

SendRowDelegate::SendRowDelegate(const QString& tableName, QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_tableName(tableName)
    , m_view(view)
    , m_watchedViewport(view->viewport())
{
    // Clicks on the drawn buttons are taken before the view turns them into selection
    // or editing; a held random button is released wherever the mouse goes up.
    view->viewport()->installEventFilter(this);
}

QString SendRowDelegate::tableName() const
{
    return m_tableName;
}

QRect SendRowDelegate::buttonRect(Button button, const QRect& cell)
{
    // The offsets are fixed from the cell edges to fit the 100 px row. For a cell at top 0, the
    // random button spans y 36–61 and delete spans y 68–91. The template icon sits at bottom-left,
    // at 99 − 6 − 14 + 1 = 80, so it spans y 80–93 at x 6.
    switch (button) {
    case RandomButton:
        return QRect(cell.left() + 9, cell.top() + 36, cell.width() - 18, 26);
    case DeleteButton:
        return QRect(cell.left() + 9, cell.top() + 68, cell.width() - 18, 24);
    case TemplateButton:
        return QRect(cell.left() + margin, cell.bottom() - margin - templateSide + 1, templateSide, templateSide);
    }
    return QRect();
}

void SendRowDelegate::drawButton(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                 const QString& text, const QIcon& icon, bool down) const
{
    QStyleOptionButton button;
    button.rect = rect;
    button.text = text;
    button.icon = icon;
    button.iconSize = QSize(templateSide, templateSide);
    button.palette = option.palette;
    button.fontMetrics = painter->fontMetrics();
    button.state = QStyle::State_Enabled | (down ? QStyle::State_Sunken : QStyle::State_Raised);
    // With no widget in the option, the application style draws the button.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void SendRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The check column keeps the standard item look, including its check box.
    if (index.column() == SendRows::CheckColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    CellGround::draw(painter, opt);

    const bool deleted = isDeletedRow(index);
    // Deleted rows use the Disabled colour group, and selected rows use the highlighted text role.
    const QColor textColour = opt.palette.color(
        deleted ? QPalette::Disabled : QPalette::Normal,
        opt.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    const QRect cell = option.rect;
    painter->save();
    painter->setFont(opt.font);
    switch (index.column()) {
    case SendRows::PictureColumn: {
        const QPixmap picture = SendRows::shownPicture(index, pictureBound);
        if (!picture.isNull()) {
            const QRect room = cell.adjusted(4, 4, -4, -4);
            // The picture is fitted into the cell less 4 px on each side and never grows beyond
            // 150×150. For example, a 400×200 picture in a 150×100 cell gets 142×92 of room and
            // scales to 142×71, centred.
            const QSize size = picture.size().scaled(room.size().boundedTo(pictureBound), Qt::KeepAspectRatio);
            QRect target(QPoint(), size);
            target.moveCenter(room.center());
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            if (deleted)
                painter->setOpacity(0.4);
            painter->drawPixmap(target, picture);
        }
        break;
    }
    case SendRows::TextColumn: {
        const QRect room = textRect(cell);
        if (text.isEmpty()) {
            painter->setPen(opt.palette.color(QPalette::PlaceholderText));
            painter->drawText(room, Qt::AlignLeft | Qt::AlignTop, tr("Text..."));
        } else {
            painter->setPen(textColour);
            painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
        // A deleted row shows no template icon, and eventFilter ignores clicks on deleted rows.
        if (!deleted) {
            const QIcon icon(QStringLiteral(":/page-design-template-with-three-areas.png"));
            icon.paint(painter, buttonRect(TemplateButton, cell));
        }
        break;
    }
    case SendRows::RateColumn:
        painter->setPen(textColour);
        painter->drawText(rateTextRect(cell), Qt::AlignCenter, text);
        if (!deleted) {
            drawButton(painter, opt, buttonRect(RandomButton, cell), tr("random"), QIcon(),
                       m_randomHeld.isValid() && m_randomHeld == index);
            drawButton(painter, opt, buttonRect(DeleteButton, cell), QString(),
                       QIcon(QStringLiteral(":/widgets/delete.png")), false);
        }
        break;
    default:
        break;
    }
    painter->restore();
}

QSize SendRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Every column gets the fixed row height of 100. The text column keeps the base class width.
    switch (index.column()) {
    case SendRows::CheckColumn:
        return QSize(30, rowHeight);
    case SendRows::PictureColumn:
        return QSize(pictureBound.width(), rowHeight);
    case SendRows::RateColumn:
        return QSize(100, rowHeight);
    default:
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight);
    }
}

QWidget* SendRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // Returning null means the view opens no editor, so openTextEditor finds none for a deleted
    // row.
    if (isDeletedRow(index))
        return nullptr;
    if (index.column() != SendRows::TextColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    edit->setPlaceholderText(tr("Text..."));
    edit->setFont(QFont(QStringLiteral("Roboto"), 11));
    edit->setFrameShape(QFrame::NoFrame);
    // Every keystroke reaches the table, so the row's rate follows the text at once.
    auto* self = const_cast<SendRowDelegate*>(this);
    // commitData on every textChanged makes the view call setModelData. The model change that
    // follows brings setEditorData back, and the equality checks in both methods end the loop.
    connect(edit, &QTextEdit::textChanged, self, [self, edit] { emit self->commitData(edit); });
    // Only the last editor opened is remembered. The QPointer turns null when the view deletes
    // that edit.
    m_textEditor = edit;
    m_textEditorIndex = index;
    return edit;
}

QTextEdit* SendRowDelegate::openTextEditor(const QModelIndex& index) const
{
    // The pointer may be null once the view has closed the edit, and the persistent index turns
    // invalid if its row is removed. Either case gives null.
    if (m_textEditor && m_textEditorIndex.isValid() && m_textEditorIndex == index)
        return m_textEditor;
    return nullptr;
}

void SendRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QTextEdit*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // The table answers each keystroke with this call; the cursor must stay where it is.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SendRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QTextEdit*>(editor)) {
        // An unchanged text causes no setData and so no further dataChanged.
        if (model->data(index, Qt::EditRole).toString() != edit->toPlainText())
            model->setData(index, edit->toPlainText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void SendRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    if (index.column() == SendRows::TextColumn)
        editor->setGeometry(textRect(option.rect));
    else if (index.column() == SendRows::RateColumn)
        editor->setGeometry(rateTextRect(option.rect));
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

bool SendRowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Only the watched viewport is handled here, and it is matched by address alone. Every other
    // object goes to the base filter.
    if (watched != m_watchedViewport)
        return QStyledItemDelegate::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Only left-button presses, releases and double clicks are considered. Every other event
    // reaches the view unchanged.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const bool release = type == QEvent::MouseButtonRelease;
    // A release while random is held ends the hold wherever the mouse is, even outside the row or
    // over a deleted row. The release is consumed.
    if (release && m_randomHeld.isValid()) {
        const QPersistentModelIndex held = m_randomHeld;
        m_randomHeld = QPersistentModelIndex();
        m_view->viewport()->update();
        emit randomReleased(held);
        return true;
    }
    const QModelIndex index = m_view->indexAt(mouse->pos());
    // Clicks on empty space or on a deleted row pass to the view for its normal selection and
    // editing.
    if (!index.isValid() || isDeletedRow(index))
        return false;
    const QRect cell = m_view->visualRect(index);
    switch (index.column()) {
    case SendRows::PictureColumn:
        // The whole picture cell acts as a button. Presses and double clicks are swallowed so the
        // view does not select, and the signal fires on release.
        if (release)
            emit pictureClicked(index);
        return true;
    case SendRows::TextColumn:
        // Clicks in the text column outside the template icon go to the view, which can then start
        // editing.
        if (!buttonRect(TemplateButton, cell).contains(mouse->pos()))
            return false;
        if (release)
            emit templateClicked(index);
        return true;
    case SendRows::RateColumn:
        if (buttonRect(RandomButton, cell).contains(mouse->pos())) {
            if (!release) {
                m_randomHeld = index;
                m_view->viewport()->update(cell);
                emit randomPressed(index);
            }
            return true;
        }
        if (buttonRect(DeleteButton, cell).contains(mouse->pos())) {
            // Delete fires on release over the button. Its press is swallowed so the view does not
            // change the selection.
            if (release)
                emit deleteClicked(index);
            return true;
        }
        return false;
    default:
        return false;
    }
}
