#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows its picture at an opacity. A fade changes only the opacity, so each of
// its frames repaints the label alone instead of building and setting a new picture.
class FadingPictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FadingPictureLabel(QWidget* parent = nullptr);

    // Shows `picture` (as it stands, not scaled) at `opacity` from 0 to 1; the same picture
    // again only changes the opacity.
    void showPicture(const QPixmap& picture, qreal opacity = 1.0);
    void clearPicture();
    qreal pictureOpacity() const { return opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal opacity = 1.0;
};
