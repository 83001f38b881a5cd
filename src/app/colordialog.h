#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// Every colour dialog of the program goes through this class, so tests can answer
// a dialog before it is shown.
class ColorDialog
{
public:
    // Like QColorDialog::getColor: the chosen colour, or an invalid colour when cancelled.
    static QColor getColor(const QColor& initial, QWidget* parent, const QString& title);

    // --- for tests
    struct Shown
    {
        QColor initial;
        QString title;
    };
    // In test mode no dialog is shown: a call takes the next queued colour, or acts as Cancel.
    static void setTestMode(bool on);
    // The next call returns this colour without showing a dialog; an invalid colour acts as Cancel.
    static void setNextColor(const QColor& color);
    static QList<Shown> shown();
    static void clearShown();
};
