#pragma once

#include "widgets/checkpicturedelegate.h"

// Paints the rows of the main window's result table: the check box, the picture, the
// intensity bar pair and the levels bar of each result, from the data its items carry.
// A click on a levels bar reports the row, as the chart button of the row did.
class ResultTableDelegate : public CheckPictureDelegate
{
    Q_OBJECT

public:
    explicit ResultTableDelegate(QTableView* view);

    // Where a row's levels bar lies within its cell: the width of the cell, 40 pixels high.
    static QRect ebenenRect(const QRect& zelle);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void ebenenClicked(const QModelIndex& index);

protected:
    bool isClickTarget(const QModelIndex& index, const QPoint& pos) const override;
    void targetClicked(const QModelIndex& index) override;
};
