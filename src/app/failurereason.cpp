/*
 * Builds the closing paragraphs of a failure message from a system error reason. It gives the
 * reason in translated form, and adds a request to make room when the reason's error number is
 * ENOSPC or EDQUOT.
 */
#include "failurereason.h"

#include "app/systemerrortext.h"

#include <QCoreApplication>

#include <cerrno>

namespace FailureReason {

namespace {

// The translation context of the texts below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FailureReason)
};

} // namespace

QString line(const QString& reason)
{
    return reason.isEmpty() ? QString() : Texts::tr("Reason: %1").arg(SystemErrorText::translated(reason));
}

bool noRoom(const QString& reason)
{
    const int code = SystemErrorText::codeOf(reason);
    return code == ENOSPC || code == EDQUOT;
}

QString roomRequest()
{
    return Texts::tr("Please make room on the disk.");
}

QString addedTo(const QString& text, const QString& reason)
{
    if (reason.isEmpty())
        return text;
    // Example: "Not saved." with a disk-full reason gives three paragraphs, each separated by a
    // blank line: the text, "Reason: …", then the room request.
    const QLatin1String paragraph("\n\n");
    const QString said = text + paragraph + line(reason);
    return noRoom(reason) ? said + paragraph + roomRequest() : said;
}

} // namespace FailureReason
