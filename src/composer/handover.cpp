/*
 * Turns a checked result into the text and picture of a composer row, keeping only the components
 * picked in the dialog.
 */
#include "composer/handover.h"

#include <QStringList>

namespace HandOver {

namespace {
const QString nullMarker = QStringLiteral("NULL");
const QString paragraph = QStringLiteral("\n\n");
} // namespace

Components fromDialog(const QStringList& dialogList, const QStringList& componentTexts)
{
    Components components;
    // Stops at whichever is shorter, the components or their texts; components without a text stay
    // unchosen, and the match is exact.
    for (int c = 0; c < ComponentCount && c < componentTexts.size(); ++c)
        components.chosen[c] = dialogList.contains(componentTexts.at(c));
    return components;
}

QString destinationText(const DatenbankForm& result, const Components& components)
{
    QString text;
    if (components.has(ResultText))
        text += result.text + paragraph;
    if (components.has(FocusText))
        text += result.fokusText + paragraph;
    // The marker "NULL" means no value, so such a description or send text is left out.
    if (components.has(Description) && result.beschreibung != nullMarker)
        text += result.beschreibung + paragraph;
    // The send text ends the row without a trailing blank line; e.g. text "A", description "NULL"
    // and send text "B", all chosen, give "A\n\nB".
    if (components.has(SendText) && result.sendeText != nullMarker)
        text += result.sendeText;
    return text;
}

QPixmap destinationPicture(const DatenbankForm& result, const Components& components)
{
    // An unchosen picture gives a null pixmap.
    return components.has(Picture) ? result.picture.pixmap() : QPixmap();
}

QString searchResultText(const DatenbankForm& result)
{
    return result.text + result.beschreibung + result.sendeText;
}

} // namespace HandOver
