#include "programfont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

void keepFonts(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : qAsConst(widgets)) {
        // Each property set by name counts as the widget's own.
        const QFont inherited = widget->font();
        QFont own(inherited);
        own.setFamily(inherited.family());
        own.setPointSizeF(inherited.pointSizeF());
        own.setWeight(inherited.weight());
        own.setItalic(inherited.italic());
        own.setHintingPreference(inherited.hintingPreference());
        widget->setFont(own);
    }
}

} // namespace ProgramFont
