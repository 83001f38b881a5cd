/*
 * Prints the bar frame by frame: setLabel and setProgress only store what draw shows, draw
 * rewrites the current line through a carriage return, and finish ends that line and resets the
 * state.
 */
#include "consoleprogressbar.h"

#include <QByteArray>

#include <cstdio>

void ConsoleProgressBar::setLabel(QString text)
{
    label = text;
}

void ConsoleProgressBar::setProgress(qint64 newValue, qint64 newMaximum)
{
    value = newValue;
    maximum = newMaximum;
}

void ConsoleProgressBar::draw()
{
    ++ticks;
    const QByteArray text = label.toLocal8Bit();
    if (maximum > 0) {
        // For example, 37 of 100 gives 37 %, then 18 '#' and a '>' for the odd half step.
        const qint64 percent = value * 100 / maximum;
        QByteArray bar(static_cast<int>(qMax<qint64>(0, percent / 2)), '#');
        if (percent % 2 != 0)
            bar += '>';
        std::printf("\r[%-50s] %3d%% %s     ", bar.constData(), static_cast<int>(percent), text.constData());
        return;
    }
    const int m = ticks % 48;
    const QByteArray before(qMax(0, m - 1), ' ');
    const QByteArray after(m + 3, ' ');
    std::printf("\r[%s###%s]      %s      ", before.constData(), after.constData(), text.constData());
}

void ConsoleProgressBar::finish()
{
    std::printf("\n");
    std::fflush(stdout);
    ticks = 0;
    // A maximum of -1 makes the next draw show the moving block until setProgress gives a total.
    value = 0;
    maximum = -1;
}
