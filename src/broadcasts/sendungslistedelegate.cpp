/*
 * Draws the broadcast list and turns input on its button cells into buttonClicked. paint routes
 * the name column through shownName, which shortens a long name to the part that sets it apart
 * from the sorted names of all rows. It routes the status column through paintStatus, which draws
 * the row object's fill, spinner or end icon and wrapped text, and the button columns through
 * paintButton, which has the style draw a flat push button. Mutable caches of laid-out texts,
 * icons, spinner pixmaps and sorted names keep repaints cheap, and model signals mark the names
 * stale. Event filters pair a press with its release over the same button and catch activation
 * keys.
 */
#include "broadcasts/sendungslistedelegate.h"

#include "broadcasts/sendungstabellenobjekt.h"
#include "widgets/cellground.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTableView>

#include <algorithm>

namespace {

// The margins of the status cell: around the whole cell, then around the spinner.
const int cellMargin = 3;
const int spinnerLeft = 12;
const int spinnerTop = 6;
const int spinnerRight = 6;
const int spinnerBottom = 3;
// The spinner strip has this fixed width whatever the frame or icon measures; the status text
// always begins after it and spinnerRight.
const int spinnerWidth = 80;
// This space is kept free on every side of a button inside its cell; sizeHint adds it back so the
// cell can hold the whole button.
const int buttonMargin = 6;

// The spinner's frames are preformatted text: a fixed-pitch face keeps them from jumping.
QFont spinnerFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont statusFont()
{
    return QFont(QStringLiteral("Roboto"), 11);
}

// Enough for every status text and spinner frame the list shows at a time.
const int laidOutTexts = 512;
// Every frame of the shown spinners over every fill the rows show at a time.
const int drawnFrames = 256;

QStyle* styleOf(const QWidget* widget)
{
    // A cell painted without a widget falls back to the application's style.
    return widget ? widget->style() : QApplication::style();
}

} // namespace

SendungsListeDelegate::SendungsListeDelegate(QTableView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_watchedView(view)
    , m_watchedViewport(view->viewport())
{
    // Clicks on the drawn buttons are taken before the view turns them into a selection;
    // keys reach the view itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // The names are read again only once rows or texts have changed, not for every cell painted.
    if (QAbstractItemModel* model = view->model()) {
        const auto forgetNames = [this] { m_namesRead = false; };
        connect(model, &QAbstractItemModel::rowsInserted, this, forgetNames);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forgetNames);
        connect(model, &QAbstractItemModel::modelReset, this, forgetNames);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    // Only a change whose column range takes in NameColumn marks the names stale.
                    // A change over columns 0 to 3 does; a change in StatusColumn alone does not.
                    if (topLeft.column() <= NameColumn && bottomRight.column() >= NameColumn)
                        m_namesRead = false;
                });
    }
}

bool SendungsListeDelegate::isButtonColumn(int column)
{
    return column >= TakeOverColumn && column <= DeleteColumn;
}

SendungsTabellenObjekt* SendungsListeDelegate::objektOf(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    // The object is always read from the row's StatusColumn, whichever column the index names.
    // qobject_cast gives null when the role holds no SendungsTabellenObjekt.
    return qobject_cast<SendungsTabellenObjekt*>(
        index.sibling(index.row(), StatusColumn).data(ObjektRole).value<QObject*>());
}

bool SendungsListeDelegate::hasButton(const QModelIndex& index)
{
    return index.isValid() && isButtonColumn(index.column()) && index.data(ButtonIconRole).isValid();
}

bool SendungsListeDelegate::isButtonEnabled(const QModelIndex& index)
{
    return hasButton(index) && index.data(ButtonEnabledRole).toBool();
}

int SendungsListeDelegate::rowHeight()
{
    const QFontMetrics spinner(spinnerFont());
    const QFontMetrics status(statusFont());
    const int spinnerHeight = spinner.height() + spinnerTop + spinnerBottom;
    const int textHeight = 2 * status.lineSpacing();
    // Example: with a spinner font 14 pixels high and a status line spacing of 13, the spinner
    // needs 14+6+3=23 and two text lines need 26, so a row is 26+2*3=32.
    return qMax(spinnerHeight, textHeight) + 2 * cellMargin;
}

QStyleOptionButton SendungsListeDelegate::buttonOption(const QRect& cell) const
{
    QStyleOptionButton button;
    button.features = QStyleOptionButton::Flat;
    QStyle* style = styleOf(m_view);
    // The style's button icon size sets both sides of the icon. The content size passed on is that
    // icon plus 4 pixels of width, and the style adds its own frame and padding.
    const int side = style->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, m_view);
    button.iconSize = QSize(side, side);
    // The size a flat push button with only an icon asks for, as its layout gave it.
    const QSize wanted = style->sizeFromContents(QStyle::CT_PushButton, &button, QSize(side + 4, side), m_view);
    const QRect room = cell.adjusted(buttonMargin, buttonMargin, -buttonMargin, -buttonMargin);
    // The wanted size is cut down to the cell less buttonMargin on each side, then centred there.
    // In a 40 by 40 cell the room is 28 by 28, so a wanted 32 by 26 becomes 28 by 26.
    QRect rect(QPoint(), wanted.boundedTo(room.size()));
    rect.moveCenter(room.center());
    button.rect = rect;
    return button;
}

QRect SendungsListeDelegate::buttonRect(const QRect& cell) const
{
    return buttonOption(cell).rect;
}

QRect SendungsListeDelegate::spinnerRect(const QRect& cell)
{
    // For a cell at (0,0) of 100 by 32, the inner rect is at (3,3) with size 94 by 26, and the
    // spinner strip is at (15,9) with size 80 by 17.
    const QRect inner = cell.adjusted(cellMargin, cellMargin, -cellMargin, -cellMargin);
    return QRect(inner.left() + spinnerLeft, inner.top() + spinnerTop, spinnerWidth,
                 inner.height() - spinnerTop - spinnerBottom);
}

int SendungsListeDelegate::statusWidthFor(const QString& text)
{
    // beside is the width to the left of the text plus the right margin. With a cell starting at x
    // 0, the strip ends at 94, so beside is 95+6+3=104.
    const int beside = spinnerRect(QRect(0, 0, 0, rowHeight())).right() + 1 + spinnerRight + cellMargin;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return beside;
    const QFontMetrics metrics(statusFont());
    int narrowest = metrics.horizontalAdvance(words.join(QLatin1Char(' ')));
    // Each split puts the words before it on one line and the rest on the other, and its width is
    // the wider of the two lines. The least width over all splits, or the single line, wins. For
    // "a bb ccc" the splits give max(a, bb ccc) and max(a bb, ccc).
    for (int split = 1; split < words.size(); ++split) {
        const int first = metrics.horizontalAdvance(words.mid(0, split).join(QLatin1Char(' ')));
        const int second = metrics.horizontalAdvance(words.mid(split).join(QLatin1Char(' ')));
        narrowest = qMin(narrowest, qMax(first, second));
    }
    // A pixel for the fractions of the glyphs' advances.
    return beside + narrowest + 1;
}

QString SendungsListeDelegate::shownName(const QString& name, const QStringList& names, const QFontMetrics& metrics,
                                         int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    // The names most like it stand beside it in order; a name the list holds twice has no part
    // of its own.
    const auto first = std::lower_bound(names.cbegin(), names.cend(), name);
    const auto last = std::upper_bound(first, names.cend(), name);
    int shared = 0;
    if (last - first <= 1) {
        const auto sharedWith = [&name](const QString& other) {
            const auto parting = std::mismatch(name.cbegin(), name.cend(), other.cbegin(), other.cend());
            return int(parting.first - name.cbegin());
        };
        // The neighbours just before and after the range are the names most alike at their start;
        // the longer common start with either one is what the name shares.
        if (first != names.cbegin())
            shared = sharedWith(*(first - 1));
        if (last != names.cend())
            shared = qMax(shared, sharedWith(*last));
    }
    int start = shared;
    // The cut goes back to the start of the word in which the names part. With "Report March A"
    // beside "Report March B", shared is 13; the character before it is a space, so "…B" is shown.
    // With "Sendung10" beside "Sendung11", the cut runs back to 0 and the name is cut at its end
    // instead.
    while (start > 0 && name.at(start - 1).isLetterOrNumber())
        --start;
    if (start == 0)
        return metrics.elidedText(name, Qt::ElideRight, width);
    // The ellipsis is U+2026, and elidedText still shortens the rest at its end when even that
    // does not fit.
    return metrics.elidedText(QChar(0x2026) + name.mid(start), Qt::ElideRight, width);
}

void SendungsListeDelegate::updateSpinner(const QModelIndex& cell)
{
    // The viewport repaints only the strip; paintStatus then finds the text outside the dirty
    // region and leaves it alone.
    m_view->viewport()->update(spinnerRect(m_view->visualRect(cell)));
}

const QStaticText& SendungsListeDelegate::laidOut(const QString& text, int wrapWidth, const QFont& font) const
{
    // Texts are keyed by content and wrap width only, not by font. Status texts are always drawn
    // with a positive width and spinner frames with 0, so each key keeps to one font.
    const QPair<QString, int> key(text, wrapWidth);
    auto known = m_texts.constFind(key);
    if (known != m_texts.constEnd())
        return *known;
    // The cache is emptied whole when full rather than trimmed. Each caller draws with the
    // returned reference at once, before another call can empty the cache.
    if (m_texts.size() >= laidOutTexts)
        m_texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    if (wrapWidth > 0) {
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        laid.setTextOption(option);
        laid.setTextWidth(wrapWidth);
    }
    // Laid out in the font it is drawn in: its size places it, and a text not yet laid out
    // would be measured in the default font and drawn off centre the first time.
    laid.prepare(QTransform(), font);
    return *m_texts.insert(key, laid);
}

QIcon SendungsListeDelegate::iconOf(const QString& resource) const
{
    auto known = m_icons.constFind(resource);
    // Icons are made once per resource path and kept for the delegate's life; this hash is never
    // emptied.
    if (known == m_icons.constEnd())
        known = m_icons.insert(resource, QIcon(resource));
    return *known;
}

void SendungsListeDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    CellGround::draw(painter, opt);
}

const QStringList& SendungsListeDelegate::sortedNames() const
{
    // The flag is cleared by the model signals connected in the constructor.
    if (m_namesRead)
        return m_sortedNames;
    m_sortedNames.clear();
    const QAbstractItemModel* model = m_view->model();
    // Each row's display text in NameColumn is read and then sorted, so shownName can find a
    // name's neighbours by binary search. Duplicates are kept.
    m_sortedNames.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        m_sortedNames.append(model->index(row, NameColumn).data().toString());
    std::sort(m_sortedNames.begin(), m_sortedNames.end());
    m_namesRead = true;
    return m_sortedNames;
}

void SendungsListeDelegate::paintName(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = styleOf(widget);
    // The style keeps this margin on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).width() - 2 * margin;
    opt.text = shownName(opt.text, sortedNames(), opt.fontMetrics, width);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

void SendungsListeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (index.column() == NameColumn) {
        paintName(painter, option, index);
        return;
    }
    // A status cell whose row has no object falls through to the default painting.
    if (index.column() == StatusColumn) {
        if (const SendungsTabellenObjekt* objekt = objektOf(index)) {
            paintStatus(painter, option, *objekt);
            return;
        }
    }
    if (isButtonColumn(index.column())) {
        paintButton(painter, option, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void SendungsListeDelegate::paintStatus(QPainter* painter, const QStyleOptionViewItem& option,
                                        const SendungsTabellenObjekt& objekt) const
{
    const QRect cell = option.rect;
    painter->save();
    // The row's colour fills the whole cell, selected or not, as the status always did.
    if (objekt.fillColour().isValid())
        painter->fillRect(cell, objekt.fillColour());
    // The text takes the row's own colour only when the row has a fill; otherwise the palette's
    // text colour is used against the view's background.
    const QColor text = objekt.fillColour().isValid() ? objekt.textColour() : option.palette.color(QPalette::Text);
    painter->setPen(text);
    const QRect inner = cell.adjusted(cellMargin, cellMargin, -cellMargin, -cellMargin);
    const QRect spinner = spinnerRect(cell);
    paintSpinner(painter, spinner, objekt);
    // The status rect runs from spinnerRight past the strip to the inner right edge. This is the
    // same span statusWidthFor measures, so a width taken from there lets the text wrap onto at
    // most two lines.
    const QRect status(spinner.right() + 1 + spinnerRight, inner.top(), inner.right() - spinner.right() - spinnerRight,
                       inner.height());
    const QString shown = objekt.shownText();
    // A new spinner frame repaints only the spinner: the text beside it is not drawn for that.
    const QRegion dirty = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    const bool statusPainted = dirty.isEmpty() || dirty.intersects(painter->deviceTransform().mapRect(status));
    if (!shown.isEmpty() && status.width() > 0 && statusPainted) {
        const QFont font = statusFont();
        painter->setFont(font);
        const QStaticText& laid = laidOut(shown, status.width(), font);
        // The wrapped text block is centred vertically on the status rect.
        const int top = status.center().y() - qRound(laid.size().height() / 2);
        // The clip keeps text wider than its rect, such as an unbreakable word, out of the
        // neighbouring cells; restore() below lifts it.
        painter->setClipRect(status, Qt::IntersectClip);
        painter->drawStaticText(status.left(), top, laid);
    }
    painter->restore();
}

void SendungsListeDelegate::paintSpinner(QPainter* painter, const QRect& spinner,
                                         const SendungsTabellenObjekt& objekt) const
{
    const QPixmap icon = objekt.spinnerIcon();
    if (!icon.isNull()) {
        // An end icon is placed at its logical size: a pixmap with 2 device pixels per pixel is
        // drawn at half its pixel size. It is centred vertically and set flush with the strip's
        // left edge.
        QRect target(QPoint(), icon.size() / icon.devicePixelRatio());
        target.moveCenter(spinner.center());
        target.moveLeft(spinner.left());
        painter->drawPixmap(target, icon);
        return;
    }
    const QString& frame = objekt.spinnerFrame();
    if (frame.isEmpty())
        return;
    const QColor fill = objekt.fillColour();
    // Only an opaque fill goes into the cached pixmap, since its pixels match the fill paintStatus
    // laid beneath, while a translucent fill would be blended twice. A frame over no fill or a
    // translucent fill is drawn straight onto the cell.
    if (fill.isValid() && fill.alpha() == 255) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(spinner.topLeft(), frameOver(frame, fill, objekt.textColour(), spinner.size(), ratio));
        return;
    }
    drawFrame(painter, spinner, frame);
}

void SendungsListeDelegate::drawFrame(QPainter* painter, const QRect& spinner, const QString& frame) const
{
    const QFont font = spinnerFont();
    painter->setFont(font);
    const QStaticText& laid = laidOut(frame, 0, font);
    // The frame is not wrapped; it starts at the strip's left edge and is centred vertically.
    painter->drawStaticText(spinner.left(), spinner.center().y() - qRound(laid.size().height() / 2), laid);
}

QPixmap SendungsListeDelegate::frameOver(const QString& frame, const QColor& fill, const QColor& pen,
                                         const QSize& size, qreal ratio) const
{
    // Each distinct frame, colour pair, strip size and pixel ratio gets its own pixmap. The hash
    // is emptied whole once it holds drawnFrames of them.
    const FrameKey key{frame, fill.rgba(), pen.rgba(), size, ratio};
    auto known = m_frames.constFind(key);
    if (known != m_frames.constEnd())
        return *known;
    if (m_frames.size() >= drawnFrames)
        m_frames.clear();
    // For an 80 by 17 strip at ratio 2 the pixmap is 160 by 34 pixels; with its ratio set, it is
    // drawn in 80 by 17 logical pixels.
    QPixmap drawn(size * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(fill);
    QPainter painter(&drawn);
    painter.setPen(pen);
    drawFrame(&painter, QRect(QPoint(), size), frame);
    painter.end();
    return *m_frames.insert(key, drawn);
}

void SendungsListeDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // The background is drawn for every button cell, with or without a button.
    paintBackground(painter, option, index);
    if (!hasButton(index))
        return;
    QStyleOptionButton button = buttonOption(option.rect);
    button.icon = iconOf(index.data(ButtonIconRole).toString());
    button.palette = option.palette;
    button.direction = option.direction;
    button.fontMetrics = option.fontMetrics;
    const bool enabled = isButtonEnabled(index);
    button.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    // A button looks pressed only while it is enabled and held down by the mouse on this very
    // cell. A disabled button is drawn raised and without State_Enabled.
    button.state |= enabled && m_pressed.isValid() && m_pressed == index ? QStyle::State_Sunken : QStyle::State_Raised;
    if (option.state.testFlag(QStyle::State_HasFocus))
        button.state |= QStyle::State_HasFocus;
    styleOf(option.widget)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QSize SendungsListeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == StatusColumn)
        return QSize(250, rowHeight());
    if (isButtonColumn(index.column()))
        return buttonOption(QRect(0, 0, 1000, 1000)).rect.size() + QSize(2 * buttonMargin, 2 * buttonMargin);
    return QStyledItemDelegate::sizeHint(option, index);
}

void SendungsListeDelegate::click(const QModelIndex& index)
{
    // A disabled button reports nothing. The persistent index stays valid for the receiver even if
    // rows move.
    if (isButtonEnabled(index))
        emit buttonClicked(QPersistentModelIndex(index));
}

bool SendungsListeDelegate::mouseEvent(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = m_view->indexAt(mouse->pos());
        // Presses outside any button, or with another mouse button, pass on so the view selects as
        // usual.
        if (!hasButton(index) || !buttonRect(m_view->visualRect(index)).contains(mouse->pos()))
            return false;
        // A press on a button selects nothing, as a button in the cell would; a double
        // click counts as one more click.
        if (isButtonEnabled(index)) {
            m_pressed = index;
            m_view->viewport()->update(m_view->visualRect(index));
        }
        // A press on a disabled button is still swallowed, so it selects nothing, but it records
        // no press and so never leads to a click.
        return true;
    }
    case QEvent::MouseMove:
        // No drag selection starts on a button.
        return m_pressed.isValid();
    case QEvent::MouseButtonRelease: {
        // A release with no recorded press goes to the view untouched.
        if (mouse->button() != Qt::LeftButton || !m_pressed.isValid())
            return false;
        const QModelIndex pressed = m_pressed;
        // The press is cleared and its cell repainted raised before any click, whatever the
        // release hits.
        m_pressed = QPersistentModelIndex();
        m_view->viewport()->update(m_view->visualRect(pressed));
        const QModelIndex index = m_view->indexAt(mouse->pos());
        // The click comes only when the mouse goes up over the same cell's button. Releasing
        // elsewhere drops the click, though the release is still swallowed.
        if (index == pressed && buttonRect(m_view->visualRect(index)).contains(mouse->pos()))
            click(index);
        return true;
    }
    default:
        return false;
    }
}

bool SendungsListeDelegate::keyEvent(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        return false;
    }
    // Any modifier other than the keypad's hands the key back to the view, so Shift+Space and
    // similar keys keep their usual meaning.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QModelIndex current = m_view->currentIndex();
    // The key is taken whenever the current cell has a button, even a disabled one, in which case
    // click reports nothing.
    if (!hasButton(current))
        return false;
    click(current);
    return true;
}

bool SendungsListeDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Viewport events other than the four mouse kinds, and view events other than key presses, go
    // on to the view unchanged.
    if (watched == m_watchedViewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return mouseEvent(event);
        default:
            return false;
        }
    }
    if (watched == m_watchedView)
        return event->type() == QEvent::KeyPress && keyEvent(event);
    // Events of any other watched object keep the base delegate's handling.
    return QStyledItemDelegate::eventFilter(watched, event);
}
