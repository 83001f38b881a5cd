#pragma once

#include <QHeaderView>

// The header of the global search's result table. Each section keeps a check
// state in the table's model; a click toggles it and reports the state it had.
class MyHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit MyHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void mouseClick(int state);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
