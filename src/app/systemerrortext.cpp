#include "systemerrortext.h"

#include <QCoreApplication>
#include <QVector>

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

// The causes met every day, in texts of the program's own: one for each cause, so that a reason
// tells its error number (codeOf) as it was.
const struct
{
    int code;
    const char* text;
} ownTexts[] = {
    {ENOENT, QT_TRANSLATE_NOOP("SystemErrorText", "the file or folder does not exist")},
    {EACCES, QT_TRANSLATE_NOOP("SystemErrorText", "access was denied")},
    {EPERM, QT_TRANSLATE_NOOP("SystemErrorText", "access was denied (the operation is not permitted)")},
    {EROFS, QT_TRANSLATE_NOOP("SystemErrorText", "the drive is read-only")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemErrorText", "the disk is full")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemErrorText", "a part of the path is not a folder")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemErrorText", "the name is too long for the drive")},
    {EILSEQ, QT_TRANSLATE_NOOP("SystemErrorText", "the drive cannot store a character of the name")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemErrorText", "your storage quota on the drive is used up")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemErrorText", "the file is too large for the drive")},
    {EIO, QT_TRANSLATE_NOOP("SystemErrorText", "the drive could not be read or written (input/output error)")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemErrorText", "a file or folder of that name exists already")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemErrorText", "it is a folder")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("SystemErrorText", "the folder is not empty")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemErrorText", "another program is using it")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SystemErrorText", "the file is a program that is running")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemErrorText", "its links run in a circle")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemErrorText", "this program has too many files open; restarting it helps")},
    {ENFILE, QT_TRANSLATE_NOOP("SystemErrorText", "the system has too many files open; closing other programs helps")},
    {ENOMEM, QT_TRANSLATE_NOOP("SystemErrorText", "the system has run out of resources; closing other programs helps")},
};

// A name the drive cannot store.
const char* const notStored = QT_TRANSLATE_NOOP("SystemErrorText", "the drive cannot store this name");
const char* const endNotStored = QT_TRANSLATE_NOOP("SystemErrorText", "the drive cannot store the name \"%1\", which "
                                                                      "ends in a dot or a blank; renaming it helps");
const char* const characterNotStored = QT_TRANSLATE_NOOP("SystemErrorText",
                                                         "the drive cannot store the character \"%1\" in the name "
                                                         "\"%2\"; renaming it without that character helps");

} // namespace

QString forCode(int code)
{
    for (const auto& own : ownTexts) {
        if (own.code == code)
            return Texts::tr(own.text);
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

namespace {

// The ways a cause comes worded before it reaches the program: the system's, in the process's
// language, and the toolkit's own for four causes (in its English, or its German in a German
// window), each with its error number.
QVector<QPair<QString, int>> wordings()
{
    static const QPair<int, const char*> toolkits[] = {{EACCES, "Permission denied"},
                                                        {EMFILE, "Too many open files"},
                                                        {ENOENT, "No such file or directory"},
                                                        {ENOSPC, "No space left on device"}};
    QVector<QPair<QString, int>> all;
    for (int code = 1; code <= lastCode; ++code)
        all.append({systemWording(code), code});
    for (const auto& toolkit : toolkits)
        all << qMakePair(QString::fromLatin1(toolkit.second), toolkit.first)
            << qMakePair(QCoreApplication::translate("QIODevice", toolkit.second), toolkit.first);
    return all;
}

} // namespace

QString translated(const QString& systemText)
{
    const QLatin1String afterName(": ");
    for (const auto& wording : wordings()) {
        if (systemText == wording.first)
            return forCode(wording.second);
        if (systemText.endsWith(afterName + wording.first))
            return systemText.left(systemText.size() - wording.first.size()) + forCode(wording.second);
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
        if (reason.endsWith(forCode(code)))
            return code;
    }
    for (const auto& wording : wordings()) {
        if (reason.endsWith(wording.first))
            return wording.second;
    }
    return 0;
}

} // namespace SystemErrorText
