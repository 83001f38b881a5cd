#include "systemerrortext.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace SystemErrorText {

namespace {

// The translation context of the texts below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SystemErrorText)
};

// The error numbers with a text of their own, in the order they are looked up by their wording.
constexpr int knownCodes[] = {ENOENT, EACCES, EPERM, EROFS, ENOSPC, ENOTDIR, ENAMETOOLONG, EILSEQ, EDQUOT, EFBIG, EIO};

QString systemWording(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString forCode(int code)
{
    switch (code) {
    case ENOENT:
        return Texts::tr("the file or folder does not exist");
    case EACCES:
    case EPERM:
        return Texts::tr("access was denied");
    case EROFS:
        return Texts::tr("the drive is read-only");
    case ENOSPC:
        return Texts::tr("the disk is full");
    case ENOTDIR:
        return Texts::tr("a part of the path is not a folder");
    case ENAMETOOLONG:
        return Texts::tr("the name is too long for the drive");
    case EILSEQ:
        return Texts::tr("the drive cannot store a character of the name");
    case EDQUOT:
        return Texts::tr("your storage quota on the drive is used up");
    case EFBIG:
        return Texts::tr("the file is too large for the drive");
    case EIO:
        return Texts::tr("the drive could not be read or written (input/output error)");
    default:
        return systemWording(code);
    }
}

QString translated(const QString& systemText)
{
    const QLatin1String afterName(": ");
    for (const int code : knownCodes) {
        const QString wording = systemWording(code);
        if (systemText == wording)
            return forCode(code);
        if (systemText.endsWith(afterName + wording))
            return systemText.left(systemText.size() - wording.size()) + forCode(code);
    }
    return systemText;
}

int codeOf(const QString& reason)
{
    for (const int code : knownCodes) {
        if (reason.endsWith(forCode(code)) || reason.endsWith(systemWording(code)))
            return code;
    }
    return reason.endsWith(systemWording(EINVAL)) ? EINVAL : 0;
}

} // namespace SystemErrorText
