#pragma once

#include <QHeaderView>

// A horizontal table header whose texts break between words when their section is
// narrower than the text: the header grows by a line instead of cutting the text off.
class WrappingHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit WrappingHeader(QWidget* parent = nullptr);

    // The narrowest section that still shows the text whole: its longest word on a line.
    int narrowestWholeWidth(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString sectionText(int logicalIndex) const;
    // Room around the text inside a section, as the style measures it for one line.
    QSize padding(int logicalIndex) const;
    QFontMetrics textMetrics() const;
};
