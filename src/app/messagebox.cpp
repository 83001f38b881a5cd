#include "messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace {
bool testMode = false;
// Lets a line break where it stands, and is not drawn.
const QChar zeroWidthSpace(0x200B);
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
// A run without a break (a path, a long file or folder name) wider than a line may break after
// each of its path separators. A name wider than a line by itself is cut into pieces as wide as
// a line: it then starts on a line of its own, the line before it breaking at the separator or
// space in front of it, and breaks inside only where a line is full. The rest keeps its breaks
// between words.
QString breakableRuns(const QString& text, const QFontMetricsF& metrics, int lineWidth)
{
    QString result;
    result.reserve(text.size());
    const auto addName = [&](const QStringRef& name) {
        const QString whole = name.toString();
        if (metrics.horizontalAdvance(whole) <= lineWidth) {
            result += whole;
            return;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
        int from = 0;
        int fits = 0;
        for (int to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            if (fits > from && metrics.horizontalAdvance(whole.mid(from, to - from)) > lineWidth) {
                result += whole.midRef(from, fits - from);
                result += zeroWidthSpace;
                from = fits;
            }
            fits = to;
        }
        result += whole.midRef(from);
    };
    const auto addRun = [&](const QString& run) {
        if (metrics.horizontalAdvance(run) <= lineWidth) {
            result += run;
            return;
        }
        int from = 0;
        for (int i = 0; i < run.size(); ++i) {
            if (run.at(i) != QLatin1Char('/') || i + 1 == run.size())
                continue;
            addName(run.midRef(from, i + 1 - from));
            result += zeroWidthSpace;
            from = i + 1;
        }
        addName(run.midRef(from));
    };
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace() || text.at(i) == zeroWidthSpace) {
            addRun(text.mid(start, i - start));
            result += text.at(i);
            start = i + 1;
        }
    }
    addRun(text.mid(start));
    return result;
}

// The width of a line of the label once the box has grown to `boxWidth` and wraps its text: the
// box is that wide, less what stands beside the label (the icon, the margins and spacings), and
// less one device pixel, as the box's size is kept in whole ones and may come out that narrower.
int labelLineWidth(QMessageBox& box, QLabel* label, int boxWidth)
{
    QLayout* layout = box.layout();
    if (!layout || !label)
        return boxWidth;
    const bool wrapped = label->wordWrap();
    // Unwrapped, the text is the widest thing in its column: the rest of the width is beside it.
    label->setWordWrap(false);
    layout->invalidate();
    const int beside = layout->totalMinimumSize().width() - label->minimumSizeHint().width();
    label->setWordWrap(wrapped);
    const QMargins margins = label->contentsMargins();
    const int devicePixel = qCeil(1.0 / box.devicePixelRatioF());
    return boxWidth - beside - margins.left() - margins.right() - devicePixel;
}

void makeLongRunsBreakable(QMessageBox& box)
{
    // The box grows to the width of half the screen (at most 500 pixels) before it wraps its
    // text at the width its label has then; a run wider than that line is made breakable.
    const QScreen* screen = box.screen();
    const int boxWidth = qMin(screen ? screen->availableGeometry().width() / 2 : 500, 500);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int lineWidth = labelLineWidth(box, label, boxWidth);
    // Measured as the label lays the text out, in fractions of a pixel.
    const QFontMetricsF metrics(label ? label->font() : box.font());
    box.setText(breakableRuns(box.text(), metrics, lineWidth));
    if (!box.informativeText().isEmpty())
        box.setInformativeText(breakableRuns(box.informativeText(), metrics, lineWidth));
    // What the user copies from the box is the text as it was given.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &box, [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text();
        if (copied.contains(zeroWidthSpace))
            clipboard->setText(QString(copied).remove(zeroWidthSpace));
    });
}

} // namespace

bool MessageBox::answerInTestMode(QMessageBox::Icon icon, const QString& title, const QString& text,
                                  Buttons buttons, Button defaultButton, Button* answer, const QString& informative)
{
    if (!testMode)
        return false;
    shownBoxes.append({icon, title, text, informative});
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
    QMessageBox box(icon, title, text, buttons, ownerFor(parent));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    prepare(box);
    return Button(box.exec());
}

void MessageBox::prepare(QMessageBox& box)
{
    if (box.textFormat() == Qt::AutoText)
        box.setTextFormat(Qt::PlainText);
    // The informative text follows the main text's format; QMessageBox leaves it to guessing.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(box.textFormat());
    // Light hinting, as desktops ask for it, drops the dots of "Ä", "Ö" and "Ü" of the
    // program's font at some sizes; unhinted outlines keep them.
    QFont font = box.font();
    font.setHintingPreference(QFont::PreferNoHinting);
    box.setFont(font);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // Fonts whose ascent ends below the dots of "Ä" would have them cut off at the top.
        const QFontMetrics metrics(label->font());
        const int above = -metrics.boundingRect(QStringLiteral("ÄÖÜ")).top() - metrics.ascent();
        const QMargins margins = label->contentsMargins();
        label->setContentsMargins(margins.left(), qMax(margins.top(), qMax(above, 0) + 2), margins.right(),
                                  margins.bottom());
    }
    // Last: the breaks follow the widths of the font and margins the text is shown with.
    if (box.textFormat() == Qt::PlainText)
        makeLongRunsBreakable(box);
}

QWidget* MessageBox::ownerFor(QWidget* parent)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == parent)
        return parent;
    // A box asked for by the modal dialog itself or one of its children stays with it.
    for (QWidget* w = parent; w; w = w->parentWidget()) {
        if (w == modal)
            return parent;
    }
    return modal;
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
    if (answerInTestMode(box.icon(), box.windowTitle(), box.text(), box.standardButtons(), defaultButton, &answer,
                         box.informativeText()))
        return answer;
    QWidget* owner = ownerFor(box.parentWidget());
    if (owner != box.parentWidget())
        box.setParent(owner, box.windowFlags());
    prepare(box);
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
