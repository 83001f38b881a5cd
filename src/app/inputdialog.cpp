#include "inputdialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QStyle>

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
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setTextEchoMode(mode);
    fitTitle(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

void InputDialog::fitTitle(QInputDialog* dialog)
{
    // The window system shows the program's name after the title, as the toolkit hands it over.
    QString title = dialog->windowTitle();
    const QString programName = QGuiApplication::applicationDisplayName();
    if (!title.endsWith(programName))
        title += QStringLiteral(" \u2014 ") + programName;
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // Title bar buttons grow with the title font; the icon takes the place of a fourth one.
    const int buttons = 4 * (metrics.height() + 8);
    const int wanted = metrics.horizontalAdvance(title) + buttons + 2 * metrics.height();
    const int width = qMin(wanted, dialog->screen()->availableGeometry().width());
    // The dialog takes its size from its layout, so the label, which spans it, carries the width.
    auto* label = dialog->findChild<QLabel*>();
    if (!label) {
        dialog->setMinimumWidth(width);
        return;
    }
    const QStyle* style = dialog->style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, dialog)
                        + style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, dialog);
    label->setMinimumWidth(qMax(label->minimumWidth(), width - margins));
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
