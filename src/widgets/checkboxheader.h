#pragma once

#include <QHeaderView>

// A table header with a check box painted into its first section. Any press on
// the header toggles the box; the header neither selects nor sorts.
class CheckBoxHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CheckBoxHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setChecked(bool checked);
    void updateCheckBox();

signals:
    void checkBoxClicked(bool state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool isChecked = true;
};
