#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

// Every modal message box of the program goes through this class, so tests can
// answer a box before it is shown instead of racing a timer against it.
class MessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    // Shows a modal box and returns the button the user chose.
    static Button show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                       Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);

    static Button information(QWidget* parent, const QString& title, const QString& text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button warning(QWidget* parent, const QString& title, const QString& text,
                          Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button critical(QWidget* parent, const QString& title, const QString& text,
                           Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button question(QWidget* parent, const QString& title, const QString& text,
                           Buttons buttons = QMessageBox::Ok | QMessageBox::Cancel,
                           Button defaultButton = QMessageBox::Cancel);

    // A box that the caller builds itself (extra widgets, custom buttons) is run through here.
    // Its texts are shown as plain text unless the caller set Qt::RichText on it.
    static int exec(QMessageBox& box);

    // Texts of a box are plain text: names the user typed ("Müller & <i>") are shown as
    // they are, never read as markup. Room is made above the first line for the dots of
    // capital umlauts, and the font is drawn unhinted so that those dots are drawn at all.
    // Every box is prepared this way before it is shown.
    static void prepare(QMessageBox& box);

    // The window a box belongs to: a modal dialog that is up (a progress dialog) takes
    // precedence, so that the box stands in front of it and can be reached.
    static QWidget* ownerFor(QWidget* parent);

    // --- for tests
    struct Shown
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString informative;
    };
    // In test mode no box is shown: each call takes the next queued answer,
    // or the default button (else the first button) when none is queued.
    static void setTestMode(bool on);
    static void setNextAnswer(Button answer);
    static QList<Shown> shown();
    static void clearShown();

private:
    static bool answerInTestMode(QMessageBox::Icon icon, const QString& title, const QString& text,
                                 Buttons buttons, Button defaultButton, Button* answer,
                                 const QString& informative = QString());
};
