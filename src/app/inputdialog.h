#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

class QInputDialog;

// Every text input dialog of the program goes through this class, so tests can
// answer a dialog before it is shown.
class InputDialog
{
public:
    // Like QInputDialog::getText: the text entered, with *ok telling whether the user confirmed.
    static QString getText(QWidget* parent, const QString& title, const QString& label,
                           QLineEdit::EchoMode mode = QLineEdit::Normal, const QString& text = QString(),
                           bool* ok = nullptr);

    // Gives the dialog a minimum width at which its whole title shows: the title in the bold
    // font title bars use, beside the window icon and three title bar buttons; never more than
    // the screen is wide.
    static void fitTitle(QInputDialog* dialog);

    // --- for tests
    struct Shown
    {
        QString title;
        QString label;
        QString text;
    };
    // In test mode no dialog is shown: each call takes the next queued answer, or acts as Cancel
    // when none is queued. A queued answer is taken in any mode.
    static void setTestMode(bool on);
    // The next call returns this answer without showing a dialog; accepted false acts as Cancel.
    static void setNextText(const QString& text, bool accepted = true);
    static QList<Shown> shown();
    static void clearShown();
};
