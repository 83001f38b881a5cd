#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QStyledItemDelegate>

class QTableView;

// Paints a table's check column and picture column without a widget per cell, so a row
// costs the same in a table of ten rows as in one of a hundred thousand.
// - Check column: the item's check state (Qt::CheckStateRole) as a box centred in the cell,
//   outlined in the text colour, so it shows unchecked on every background. A click on the
//   cell toggles it without selecting the row, as a check box in the cell would.
// - Picture column: the item's picture (a QPixmap under Qt::DecorationRole) scaled to fit
//   the picture box, centred; a click on the box does nothing, as a flat button would.
// Pictures are scaled once per picture and box, when first shown.
class CheckPictureDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The delegate watches the view's viewport for clicks on its targets; pass -1 for a
    // column the table does not have.
    CheckPictureDelegate(QTableView* view, int checkColumn, int pictureColumn, const QSize& pictureBox,
                         int pictureMargin);

    // The colour of the boxes; an invalid colour takes the view's text colour.
    void setTextColour(const QColor& colour);
    QColor textColour(const QStyleOptionViewItem& option) const;

    // The picture scaled to fit the box (aspect ratio kept, smooth), kept in the pixmap cache.
    static QPixmap scaledPicture(const QPixmap& picture, const QSize& box);

    // A check box indicator of the given colour; a checked box is filled and carries a tick in
    // black or white, whichever reads on the fill.
    static void drawCheckIndicator(QPainter* painter, const QRect& box, bool checked, const QColor& colour);

    // The square of the indicator within a cell.
    QRect indicatorRect(const QRect& cell) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether a press on the cell belongs to the delegate instead of the view's selection.
    virtual bool isClickTarget(const QModelIndex& index, const QPoint& pos) const;
    // A left-button click released on a target.
    virtual void targetClicked(const QModelIndex& index);

    // The cell's background, selection and focus as the view draws them, without its content.
    void paintCellBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QTableView* view() const { return tableView; }

private:
    QTableView* tableView;
    // The viewport whose clicks the delegate takes, known by address: the view and its viewport
    // still send events while they are destroyed, when they are no longer a whole QTableView or
    // QWidget to call. The clicks reach only a whole view.
    const QObject* watchedViewport;
    int checkColumn;
    int pictureColumn;
    QSize pictureBox;
    int pictureMargin;
    QColor boxColour;
    QPersistentModelIndex pressedTarget;
};
