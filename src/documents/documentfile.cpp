/*
 * Turns a rich-text document into bytes in memory with the document writer and hands them to
 * CheckedWrite::saveFile only when encoding succeeded, so a failed encode never touches the file.
 */
#include "documentfile.h"

#include "app/checkedwrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextDocumentWriter>

namespace DocumentFile {

QByteArray formatForPath(const QString& path)
{
    // For example "Letter.ODT" gives "odt"; a name without a suffix gives an empty format, which
    // save treats as unknown.
    return QFileInfo(path).suffix().toLower().toLatin1();
}

bool encode(const QTextDocument* document, const QByteArray& format, QByteArray* bytes)
{
    QBuffer buffer(bytes);
    QTextDocumentWriter writer(&buffer, format);
    return writer.write(document);
}

bool save(const QTextDocument* document, const QString& path, const QByteArray& format, QString* error,
          std::optional<QFileDevice::Permissions> permissions)
{
    const QByteArray chosen = format.isEmpty() ? formatForPath(path) : format;
    QByteArray bytes;
    if (!document || chosen.isEmpty() || !encode(document, chosen, &bytes)) {
        if (error)
            *error = QStringLiteral("no document writer for the format \"%1\"").arg(QString::fromLatin1(chosen));
        return false;
    }
    return CheckedWrite::saveFile(path, bytes, error, permissions);
}

} // namespace DocumentFile
