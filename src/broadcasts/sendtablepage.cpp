/*
 * Two helpers with no widget: percentLabel derives the shown percentage in 64-bit arithmetic, and
 * fittingPointSize shrinks a font until the wrapped text fits.
 */
#include "sendtablepage.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace SendTablePage {

QString percentLabel(int minimum, int maximum, int value)
{
    const qint64 span = qint64(maximum) - minimum;
    if (span == 0)
        return QString();
    // value is divided by the span without subtracting minimum: a range of 0 to 200 with value 50
    // gives 25 %.
    const qint64 percent = qint64(value) * 100 / span;
    return percent >= 0 && percent <= 100 ? QString::number(percent) + QStringLiteral(" %") : QString();
}

int fittingPointSize(const QString& text, const QSize& box)
{
    const int smallest = 5;
    QFont font(QStringLiteral("Roboto"), 70);
    const QRect area(QPoint(0, 0), box);
    for (;;) {
        const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        if ((needed.width() <= box.width() && needed.height() <= box.height()) || font.pointSize() <= smallest)
            return font.pointSize();
        font.setPointSize(font.pointSize() - 5);
    }
}

} // namespace SendTablePage
