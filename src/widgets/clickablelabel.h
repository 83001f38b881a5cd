#pragma once

#include <QLabel>
#include <QPixmap>

// A picture cell that reports clicks and keeps its picture's aspect ratio: it
// sets contents margins so that, with scaled contents switched on by its user,
// the contents rectangle has the picture's proportions.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    // The flags are accepted for the callers' sake and not used.
    explicit ClickableLabel(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

signals:
    void clicked(ClickableLabel* label);
    void newPixmapLoaded();

public slots:
    void setPixmap(QPixmap pm);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adjustAspectMargins();

    // Size of the last picture given; the picture itself lives in the base class.
    int pixmapWidth = 0;
    int pixmapHeight = 0;
};
