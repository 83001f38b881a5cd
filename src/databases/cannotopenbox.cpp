#include "cannotopenbox.h"

#include "app/failurereason.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>

#include <cerrno>

namespace CannotOpenBox {

namespace {

// The translation context of the texts below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CannotOpenBox)
};

// What helps where the reason's cause is not the disk's room, which FailureReason asks for.
QString help(const QString& reason)
{
    switch (SystemErrorText::codeOf(reason)) {
    case EACCES:
    case EPERM:
        return Texts::tr("Please give yourself access to the database and its folder (in their properties in the "
                         "file manager).");
    case EISDIR:
        return Texts::tr("Please move or rename that folder.");
    default:
        return QString();
    }
}

} // namespace

void show(const QString& reason)
{
    QString text = FailureReason::addedTo(
        Texts::tr("Unable to establish the database connection.\nClick Cancel to exit."), reason);
    const QString helps = help(reason);
    if (!helps.isEmpty())
        text += QStringLiteral("\n\n") + helps;
    MessageBox::critical(nullptr, Texts::tr("Cannot open database"), text, QMessageBox::Cancel);
}

} // namespace CannotOpenBox
