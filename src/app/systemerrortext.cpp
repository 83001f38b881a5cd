#include "systemerrortext.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <locale.h>

namespace SystemErrorText {

namespace {

// The translation context of the texts below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SystemErrorText)
};

// Every error number the system names (Linux counts them up to EHWPOISON).
constexpr int lastCode = EHWPOISON;

QString systemWording(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The system's English wording, whatever language the process has.
QString englishWording(int code)
{
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return QString::fromLocal8Bit(english ? ::strerror_l(code, english) : std::strerror(code));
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
    case EEXIST:
        return Texts::tr("a file or folder of that name exists already");
    case EISDIR:
        return Texts::tr("it is a folder");
    case ENOTEMPTY:
        return Texts::tr("the folder is not empty");
    case EBUSY:
    case ETXTBSY:
        return Texts::tr("another program is using it");
    case ELOOP:
        return Texts::tr("its links run in a circle");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return Texts::tr("the system has run out of resources; closing other programs helps");
    default:
        break;
    }
    // Any other cause in the window's language: the system's own English in an English window.
    const char* const other = QT_TRANSLATE_NOOP("SystemErrorText", "the system refused with the error %1 (number %2)");
    const QString told = Texts::tr(other);
    if (told == QLatin1String(other))
        return englishWording(code);
    const char* name = ::strerrorname_np(code);
    return told.arg(name ? QString::fromLatin1(name) : QStringLiteral("?")).arg(code);
}

QChar refusedOnWindowsDrives(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\:*?\"<>|").contains(c))
            return c;
    }
    return name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) ? name.back() : QChar();
}

namespace {

const char* const notStored = QT_TRANSLATE_NOOP("SystemErrorText", "the drive cannot store this name");
const char* const endNotStored = QT_TRANSLATE_NOOP("SystemErrorText", "the drive cannot store the name \"%1\", which "
                                                                      "ends in a dot or a blank; renaming it helps");
const char* const characterNotStored = QT_TRANSLATE_NOOP("SystemErrorText",
                                                         "the drive cannot store the character \"%1\" in the name "
                                                         "\"%2\"; renaming it without that character helps");

} // namespace

QString forName(int code, const QString& name)
{
    if (code != EINVAL && code != EILSEQ)
        return forCode(code);
    const QString last = name.section(QLatin1Char('/'), -1);
    QChar refused = refusedOnWindowsDrives(last);
    if (refused == QLatin1Char('.') || refused == QLatin1Char(' '))
        return Texts::tr(endNotStored).arg(last);
    for (int i = 0; refused.isNull() && i < last.size(); ++i)
        refused = last.at(i).unicode() > 0x7f ? last.at(i) : QChar();
    if (refused.isNull())
        return Texts::tr(notStored);
    const QString shown = refused.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(refused.unicode(), 2, 16, QLatin1Char('0'))
                                                   : QString(refused);
    return Texts::tr(characterNotStored).arg(shown, last);
}

QString translated(const QString& systemText)
{
    const QLatin1String afterName(": ");
    for (int code = 1; code <= lastCode; ++code) {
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
    // A name the drive cannot store is told by the words before what names it.
    for (const char* sentence : {notStored, endNotStored, characterNotStored}) {
        if (reason.contains(Texts::tr(sentence).section(QLatin1Char('%'), 0, 0)))
            return EINVAL;
    }
    for (int code = 1; code <= lastCode; ++code) {
        if (reason.endsWith(forCode(code)) || reason.endsWith(systemWording(code)))
            return code;
    }
    return 0;
}

} // namespace SystemErrorText
