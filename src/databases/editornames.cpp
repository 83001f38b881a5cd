/*
 * Turns a name typed by the user into a ".pro" file name, or into a path inside a given folder,
 * and returns an empty string when the name is refused. refusalText gives the message shown for
 * that case.
 */
#include "editornames.h"

namespace {

const QLatin1String suffix(".pro");

bool isAcceptable(const QString& fileName)
{
    // The part before the suffix must not be empty, so ".pro" alone is refused; separators and
    // ".." keep the file in the given folder.
    if (fileName.size() <= suffix.size() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')) || fileName.contains(QLatin1String("..")))
        return false;
    for (const QChar c : fileName) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

QString EditorNames::databaseFileName(const QString& name)
{
    // The suffix is added unless it is already there in any case: "Rates" becomes "Rates.pro",
    // while "rates.PRO" stays as it is.
    const QString fileName = name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
    return isAcceptable(fileName) ? fileName : QString();
}

QString EditorNames::databasePath(const QString& folder, const QString& name)
{
    const QString fileName = databaseFileName(name);
    return fileName.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

QString EditorNames::refusalText()
{
    return tr("Please choose another name.\n\nA database name must not be empty and must not contain \"/\", \"\\\", "
              "\"..\" or control characters.");
}
