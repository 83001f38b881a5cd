#pragma once

#include <QLabel>

// A label whose picture always shows whole: where the label is smaller than its picture, or its
// contents are to be scaled, the picture is drawn as large as the label allows with its
// proportions kept, placed by the label's alignment. Its layout can thus give it less room than
// the picture has, down to the label's minimum size, without cutting or squeezing the picture.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Where the picture is drawn, in the label's coordinates; empty without a picture.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
