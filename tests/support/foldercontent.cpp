/*
 * Lists every entry below a root as its path relative to that root, with a link's target or a
 * file's SHA-256 appended, sorted so that equal trees give equal lists.
 */
#include "foldercontent.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace KelvTest {

QStringList contentOf(const QString& root)
{
    QStringList content;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = QDir(root).relativeFilePath(path);
        QFile file(path);
        // Links are checked first, so a link to a file shows its target, not a hash; folders and
        // unreadable files show only their path.
        if (info.isSymLink())
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isFile() && file.open(QIODevice::ReadOnly))
            line += QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        content << line;
    }
    content.sort();
    return content;
}

} // namespace KelvTest
