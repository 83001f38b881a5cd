#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one rule by which every reader reads a text template (and the text editor a file):
// the codec comes from the bytes by the HTML rule (byte-order mark, a meta charset near the
// start, else Latin-1); text that looks like rich text is HTML, anything else is plain text
// in the local 8-bit encoding up to the first NUL byte.
namespace TextTemplate {

struct Text
{
    bool found = false;  // the file existed and could be read
    bool damaged = false; // the file holds no text (binary garbage); then found is false
    bool isHtml = false;
    QString text;

    // The text as a piece of HTML: HTML as it stands, plain text escaped with its line breaks kept.
    QString html() const;
};

Text decode(const QByteArray& bytes);

// Whether the bytes are a text the rule above reads as written: HTML or plain text, not a
// package, picture or other binary file (which it would show as garbage).
bool isText(const QByteArray& bytes);

// Reads a file at the given path by the rule above; found is false when it is missing,
// unreadable or damaged (holds no text, which the rule would turn into garbage).
Text readFile(const QString& path);

// The path of a template in the data folder's Templates folder.
QString path(const QString& fileName);

// Reads a template from the Templates folder.
Text read(const QString& fileName);

// The paths of those templates (file names in the Templates folder) that are damaged.
QStringList damaged(const QStringList& fileNames);

// Plain text as HTML: escaped, line breaks kept as <br>.
QString plainToHtml(const QString& text);

} // namespace TextTemplate
