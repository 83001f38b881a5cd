#pragma once

#include <QString>
#include <QtGlobal>

// A one-line text progress bar on standard output: with a percentage when the total
// is known, else a block that moves along the line.
class ConsoleProgressBar
{
public:
    void setLabel(QString text);
    void setProgress(qint64 value, qint64 maximum);
    // Prints one frame; the caller's finish() flushes.
    void draw();
    void finish();

    QString label;
    qint64 value = 0;
    qint64 maximum = -1;
    int ticks = 0;
};
