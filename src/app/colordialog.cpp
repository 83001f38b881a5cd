/*
 * Sends colour requests either to the real QColorDialog or, in test mode or while colours are
 * queued, to the queue, recording the initial colour and title of each request the queue answers.
 */
#include "colordialog.h"

#include <QColorDialog>

namespace {
bool testMode = false;
QList<QColor> queuedColors;
QList<ColorDialog::Shown> shownDialogs;
} // namespace

QColor ColorDialog::getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    // A queued colour is used even when test mode is off.
    if (testMode || !queuedColors.isEmpty()) {
        shownDialogs.append({initial, title});
        // An unanswered dialog in test mode counts as cancelled.
        return queuedColors.isEmpty() ? QColor() : queuedColors.takeFirst();
    }
    return QColorDialog::getColor(initial, parent, title);
}

void ColorDialog::setTestMode(bool on)
{
    testMode = on;
}

void ColorDialog::setNextColor(const QColor& color)
{
    queuedColors.append(color);
}

QList<ColorDialog::Shown> ColorDialog::shown()
{
    return shownDialogs;
}

void ColorDialog::clearShown()
{
    shownDialogs.clear();
}
