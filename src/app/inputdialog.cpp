#include "inputdialog.h"

#include <QInputDialog>

namespace {
struct Answer
{
    QString text;
    bool accepted;
};
bool testMode = false;
QList<Answer> queuedAnswers;
QList<InputDialog::Shown> shownDialogs;
} // namespace

QString InputDialog::getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode mode,
                             const QString& text, bool* ok)
{
    if (testMode || !queuedAnswers.isEmpty()) {
        shownDialogs.append({title, label, text});
        const Answer answer = queuedAnswers.isEmpty() ? Answer{QString(), false} : queuedAnswers.takeFirst();
        if (ok)
            *ok = answer.accepted;
        return answer.accepted ? answer.text : QString();
    }
    return QInputDialog::getText(parent, title, label, mode, text, ok);
}

void InputDialog::setTestMode(bool on)
{
    testMode = on;
}

void InputDialog::setNextText(const QString& text, bool accepted)
{
    queuedAnswers.append({text, accepted});
}

QList<InputDialog::Shown> InputDialog::shown()
{
    return shownDialogs;
}

void InputDialog::clearShown()
{
    shownDialogs.clear();
}
