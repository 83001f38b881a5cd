/*
 * Makes archive copy names that fit the byte limit of a file name, and recognises local archive
 * names that had to be cut to fit.
 */
#include "archivename.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace ArchiveName {

QString fitted(const QString& wholeName, const QString& stem, const QString& suffix)
{
    const QByteArray start = stem.toUtf8();
    const QByteArray end = suffix.toUtf8();
    if (start.size() + end.size() <= nameMax)
        return stem + suffix;
    const QByteArray mark =
        '~' + QCryptographicHash::hash(wholeName.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    // Example: with the 9-byte mark and the 16-byte suffix ".archive_local_1", 230 bytes of the
    // stem stay.
    int keep = qMax(0, nameMax - mark.size() - end.size());
    // Cut between characters, never inside one.
    while (keep > 0 && (static_cast<unsigned char>(start.at(keep)) & 0xC0) == 0x80)
        --keep;
    return QString::fromUtf8(start.left(keep) + mark + end);
}

bool isCutLocalArchive(const QString& fileName)
{
    static const QRegularExpression cut(QStringLiteral("~[0-9a-f]{8}\\.archive_local_[0-9]+$"));
    return cut.match(fileName).hasMatch();
}

} // namespace ArchiveName
