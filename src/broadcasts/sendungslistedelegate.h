#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPersistentModelIndex>
#include <QStaticText>
#include <QStyledItemDelegate>

class QStyleOptionButton;
class QTableView;
class SendungsTabellenObjekt;

// Paints the list of broadcasts without a widget per cell: the status cell from the row's
// SendungsTabellenObjekt (its fill, spinner or end icon and status text) and the row's
// buttons (take over, print, stop, delete) as flat buttons drawn by the style. A click on a
// button, or Space or Enter on a button cell that has the keyboard focus, reports the cell;
// the window does the work. A disabled button reports nothing. A name too long for its cell
// shows the part that tells it from the other names of the list.
class SendungsListeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Column {
        NameColumn = 2,
        StatusColumn = 5,
        TakeOverColumn = 8,
        PrintColumn = 9,
        StopColumn = 10,
        DeleteColumn = 11
    };
    enum Role {
        // On the status cell: the row's SendungsTabellenObjekt, as a QObject*.
        ObjektRole = Qt::UserRole + 1,
        // On a button cell: the resource of the button's icon; a cell without one has no button.
        ButtonIconRole,
        // On a button cell: false once the button is disabled.
        ButtonEnabledRole,
    };

    explicit SendungsListeDelegate(QTableView* view);

    static bool isButtonColumn(int column);
    static SendungsTabellenObjekt* objektOf(const QModelIndex& index);
    static bool hasButton(const QModelIndex& index);
    static bool isButtonEnabled(const QModelIndex& index);

    // The height of a row that shows two lines of status text beside the spinner.
    static int rowHeight();
    // Where the button of a button cell lies: centred, as the style sizes a flat icon button.
    QRect buttonRect(const QRect& cell) const;
    // Where the spinner or end icon of a status cell lies: a new spinner frame repaints only this.
    static QRect spinnerRect(const QRect& cell);
    // The least width of a status cell that shows its spinner and `text` whole, the text broken
    // between words onto the two lines a row has.
    static int statusWidthFor(const QString& text);
    // What a name cell shows of `name` in `width` pixels: the whole name where it fits; else, where
    // it parts from the most alike of the list's other names (`names`, sorted, itself among them)
    // past its first word, an ellipsis and the name from the word in which they part, as much as
    // fits; else the name cut at its end.
    static QString shownName(const QString& name, const QStringList& names, const QFontMetrics& metrics, int width);
    // Repaints the spinner's place in a status cell of the view.
    void updateSpinner(const QModelIndex& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void buttonClicked(const QPersistentModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The names of the list, sorted; read again after the rows or their texts change.
    const QStringList& sortedNames() const;
    void paintStatus(QPainter* painter, const QStyleOptionViewItem& option, const SendungsTabellenObjekt& objekt) const;
    // Draws the row's spinner or end icon into its strip; a frame over an opaque fill brings
    // that fill along.
    void paintSpinner(QPainter* painter, const QRect& spinner, const SendungsTabellenObjekt& objekt) const;
    void drawFrame(QPainter* painter, const QRect& spinner, const QString& frame) const;
    // A spinner frame drawn once over an opaque fill: each frame is drawn again and again.
    QPixmap frameOver(const QString& frame, const QColor& fill, const QColor& pen, const QSize& size,
                      qreal ratio) const;
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QStyleOptionButton buttonOption(const QRect& cell) const;
    QIcon iconOf(const QString& resource) const;
    // Texts laid out once and drawn again from their layout: the spinner redraws its cell
    // several times a second.
    const QStaticText& laidOut(const QString& text, int wrapWidth, const QFont& font) const;
    bool mouseEvent(QEvent* event);
    bool keyEvent(QEvent* event);
    void click(const QModelIndex& index);

    QTableView* m_view;
    // The view and its viewport, whose events the delegate takes, known by address: both still
    // send events while they are destroyed, when they are no longer a whole QTableView or
    // QWidget to call. The mouse and keys the delegate acts on reach only a whole view.
    const QObject* m_watchedView;
    const QObject* m_watchedViewport;
    // The button held down by the mouse; its click comes when the mouse goes up on it.
    QPersistentModelIndex m_pressed;
    // One icon per resource for all rows: each icon decodes its picture once.
    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<QPair<QString, int>, QStaticText> m_texts;
    mutable QStringList m_sortedNames;
    mutable bool m_namesRead = false;
    struct FrameKey
    {
        QString frame;
        QRgb fill;
        QRgb pen;
        QSize size;
        qreal ratio;
        bool operator==(const FrameKey& other) const
        {
            return frame == other.frame && fill == other.fill && pen == other.pen && size == other.size
                   && qFuzzyCompare(ratio, other.ratio);
        }
        friend uint qHash(const FrameKey& key, uint seed = 0)
        {
            return qHash(key.frame, seed) ^ qHash(key.fill) ^ (qHash(key.pen) << 1) ^ qHash(key.size.width())
                   ^ (qHash(key.size.height()) << 2);
        }
    };
    mutable QHash<FrameKey, QPixmap> m_frames;
};
