#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

class QTextDocument;

// Writes rich-text documents whole or not at all: the document writer fills a buffer,
// and the bytes reach the file through the checked write, so a full disk or a killed
// program leaves the old file as it was.
namespace DocumentFile {

// The document writer's format for a file name: its suffix in lower case.
QByteArray formatForPath(const QString& path);

// The document in the given format ("odf", "html", "plaintext", or a suffix such as
// "odt", "htm", "txt"); false when the writer does not know the format.
bool encode(const QTextDocument* document, const QByteArray& format, QByteArray* bytes);

// Writes the document to path in the given format, by the file name's suffix when the
// format is empty. False, with the reason in *error, when the format is unknown or the
// write fails; the file at path is then unchanged. The file gets `permissions` when they
// are given (see CheckedWrite::saveFile).
bool save(const QTextDocument* document, const QString& path, const QByteArray& format = QByteArray(),
          QString* error = nullptr, std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace DocumentFile
