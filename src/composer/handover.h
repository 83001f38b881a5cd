#pragma once

#include "app/klientstruct.h"
#include "app/datenbankform.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The rows that checked results become in the composer.
namespace HandOver {

// The components the user can choose for each row, in the order the dialog lists them.
enum Component { Picture, ResultText, SendText, Description, FocusText, ClientPictureAndName, ComponentCount };

struct Components
{
    bool chosen[ComponentCount] = {};
    bool has(Component c) const { return chosen[c]; }
};

// Marks a component chosen when `dialogList` holds its text from `componentTexts` (in Component order).
Components fromDialog(const QStringList& dialogList, const QStringList& componentTexts);
// Result text + "\n\n", focus text + "\n\n", description + "\n\n" (unless "NULL") and the
// send text (unless "NULL"), each only when chosen.
QString destinationText(const DatenbankForm& result, const Components& components);
QPixmap destinationPicture(const DatenbankForm& result, const Components& components);
// A search result: its text, description and send text joined without separators.
QString searchResultText(const DatenbankForm& result);

} // namespace HandOver
