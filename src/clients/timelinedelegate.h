#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws the send and print buttons of the timeline's analysis and broadcast rows as
// flat icon buttons on the row's colour, and reports a click on one with the row's file.
class TimelineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TimelineDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the button of a cell lies.
    static QRect buttonRect(const QRect& cell);

signals:
    void sendClicked(const QString& path);
    void printClicked(const QString& path);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static bool isButton(const QModelIndex& index);

    QIcon m_send;
    QIcon m_print;
};
