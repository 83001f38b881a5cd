#include "messagebox.h"

#include <QPushButton>

namespace {
bool testMode = false;
QList<MessageBox::Button> queuedAnswers;
QList<MessageBox::Shown> shownBoxes;

MessageBox::Button firstButton(MessageBox::Buttons buttons)
{
    for (uint b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
        if (buttons.testFlag(MessageBox::Button(b)))
            return MessageBox::Button(b);
    }
    return QMessageBox::NoButton;
}
} // namespace

bool MessageBox::answerInTestMode(QMessageBox::Icon icon, const QString& title, const QString& text,
                                  Buttons buttons, Button defaultButton, Button* answer)
{
    if (!testMode)
        return false;
    shownBoxes.append({icon, title, text});
    if (!queuedAnswers.isEmpty())
        *answer = queuedAnswers.takeFirst();
    else
        *answer = defaultButton != QMessageBox::NoButton ? defaultButton : firstButton(buttons);
    return true;
}

MessageBox::Button MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, Buttons buttons, Button defaultButton)
{
    Button answer = QMessageBox::NoButton;
    if (answerInTestMode(icon, title, text, buttons, defaultButton, &answer))
        return answer;
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return Button(box.exec());
}

MessageBox::Button MessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                           Buttons buttons, Button defaultButton)
{
    return show(parent, QMessageBox::Information, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                       Buttons buttons, Button defaultButton)
{
    return show(parent, QMessageBox::Warning, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                        Buttons buttons, Button defaultButton)
{
    return show(parent, QMessageBox::Critical, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                        Buttons buttons, Button defaultButton)
{
    return show(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

int MessageBox::exec(QMessageBox& box)
{
    Button answer = QMessageBox::NoButton;
    const Button defaultButton = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
    if (answerInTestMode(box.icon(), box.windowTitle(), box.text(), box.standardButtons(), defaultButton, &answer))
        return answer;
    return box.exec();
}

void MessageBox::setTestMode(bool on)
{
    testMode = on;
}

void MessageBox::setNextAnswer(Button answer)
{
    queuedAnswers.append(answer);
}

QList<MessageBox::Shown> MessageBox::shown()
{
    return shownBoxes;
}

void MessageBox::clearShown()
{
    shownBoxes.clear();
}
