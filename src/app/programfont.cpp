#include "programfont.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ProgramFont {

void apply()
{
    // The bundled font is read only where the system lacks it; where the system has it
    // (the same file) reading the copy as well costs start-up time for nothing.
    const QString lato = QStringLiteral("Lato");
    QString family;
    if (QFontDatabase().families().contains(lato)) {
        family = lato;
    } else {
        const int fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/Lato2OFL/Lato-Regular.ttf"));
        const QStringList families = fontId != -1 ? QFontDatabase::applicationFontFamilies(fontId) : QStringList();
        if (!families.isEmpty())
            family = families.first();
    }
    if (family.isEmpty())
        return;
    // Light hinting, as desktops ask for it, drops the dots of "Ä", "Ö" and "Ü" of this
    // font at some sizes; unhinted outlines keep them.
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}

namespace {

// The font with each of its properties set by name, which makes all of them the widget's own.
QFont whollyOwn(const QFont& font)
{
    QFont own(font);
    own.setFamily(font.family());
    own.setFamilies(font.families());
    own.setStyleName(font.styleName());
    if (font.pointSizeF() > 0)
        own.setPointSizeF(font.pointSizeF());
    else
        own.setPixelSize(font.pixelSize());
    own.setStyleHint(font.styleHint(), font.styleStrategy());
    own.setWeight(font.weight());
    own.setStyle(font.style());
    own.setUnderline(font.underline());
    own.setOverline(font.overline());
    own.setStrikeOut(font.strikeOut());
    own.setFixedPitch(font.fixedPitch());
    own.setStretch(font.stretch());
    own.setKerning(font.kerning());
    own.setCapitalization(font.capitalization());
    own.setLetterSpacing(font.letterSpacingType(), font.letterSpacing());
    own.setWordSpacing(font.wordSpacing());
    own.setHintingPreference(font.hintingPreference());
    return own;
}

void keepFont(QWidget* widget)
{
    QFont font = widget->font();
    // A widget placed under a sheet was given the application's font for what it does not set
    // itself; its parent's font, already kept, is the one it inherits without sheets.
    if (!widget->isWindow() && widget->parentWidget())
        font = widget->testAttribute(Qt::WA_SetFont) ? font.resolve(widget->parentWidget()->font())
                                                     : widget->parentWidget()->font();
    widget->setFont(whollyOwn(font));
}

// Keeps the font of each widget of the windows it was given when the widget is first polished,
// before the style (a sheet) polishes it; a parent is polished before its children.
class FontKeeper : public QObject
{
public:
    using QObject::QObject;

    void keep(QWidget* window)
    {
        m_windows.removeAll(nullptr);
        if (!m_windows.contains(window))
            m_windows.append(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        for (const QPointer<QWidget>& window : qAsConst(m_windows)) {
            if (window && window->isAncestorOf(widget)) {
                keepFont(widget);
                break;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

} // namespace

void keepFonts(QWidget* window)
{
    static QPointer<FontKeeper> keeper;
    if (!keeper) {
        keeper = new FontKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
    keeper->keep(window);
    // Parents before their children, which take what they inherit from them.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : qAsConst(widgets)) {
        if (widget == window || window->isAncestorOf(widget))
            keepFont(widget);
    }
}

} // namespace ProgramFont
