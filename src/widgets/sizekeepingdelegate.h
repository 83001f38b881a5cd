#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class QAbstractItemView;

// An item delegate that measures each kind of item once. A list view measures all its items
// whenever it lays them out (shown, filled, filtered), and measuring an item's text is the
// costly part. A size is kept under everything it depends on (text, font, state, check box,
// icon, alignment, and the width where the text wraps) and forgotten once the view's style or
// font changes, so a kept size is always the one the style would give.
class SizeKeepingDelegate : public QStyledItemDelegate
{
public:
    // Draws and measures the items of `view`, as its delegate.
    explicit SizeKeepingDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable QHash<QString, QSize> sizes;
};
