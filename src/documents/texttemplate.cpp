/*
 * Reads template and other files by one rule: readFile opens the file, isText refuses bytes that
 * are not text and marks them damaged, and decode picks the codec and tells HTML from plain text.
 * read and damaged apply this to names in the Templates folder through path, and html with
 * plainToHtml turns either kind into HTML.
 */
#include "texttemplate.h"

#include "app/datafolder.h"

#include <QFile>
#include <QMimeDatabase>
#include <QTextCodec>
#include <QTextDocument>

namespace TextTemplate {

QString Text::html() const
{
    return isHtml ? text : plainToHtml(text);
}

Text decode(const QByteArray& bytes)
{
    Text result;
    // Only readFile's text check stands before this, so any bytes handed in count as found.
    result.found = true;
    QTextCodec* codec = Qt::codecForHtml(bytes);
    const QString decoded = codec->toUnicode(bytes);
    if (Qt::mightBeRichText(decoded)) {
        result.isHtml = true;
        result.text = decoded;
    } else if (const QTextCodec* wide = QTextCodec::codecForUtfText(bytes, nullptr);
               wide && wide->mibEnum() != 106) {
        // A byte-order mark names a wide encoding, in which every other byte is NUL.
        result.text = wide->toUnicode(bytes);
    } else {
        // The const char* form stops at the first NUL byte.
        result.text = QString::fromLocal8Bit(bytes.constData());
    }
    return result;
}

bool isText(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (type.inherits(QStringLiteral("text/plain")))
        return true;
    // A recognised type that is not text, such as a picture or archive, is refused; only
    // unrecognised content falls to the byte scan.
    if (!type.isDefault())
        return false;
    // Unknown content: text as long as the part that is shown holds no control characters
    // besides line breaks and tabs.
    for (const char c : bytes) {
        // The scan ends at the first NUL, where the plain-text reading also stops, so "ab\0\x01"
        // counts as text.
        if (c == '\0')
            break;
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            return false;
    }
    return true;
}

Text readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives a default Text, with found and damaged both false.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return Text();
    const QByteArray bytes = file.readAll();
    if (!isText(bytes)) {
        Text text;
        text.damaged = true;
        return text;
    }
    return decode(bytes);
}

QString path(const QString& fileName)
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + fileName;
}

Text read(const QString& fileName)
{
    return readFile(path(fileName));
}

QStringList damaged(const QStringList& fileNames)
{
    QStringList paths;
    for (const QString& fileName : fileNames) {
        // Each template is read and decoded in full just for this check.
        if (read(fileName).damaged)
            paths << path(fileName);
    }
    return paths;
}

QString plainToHtml(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    // The pair is replaced before a lone \n, so "a\r\nb" becomes "a<br>b" and not "a\r<br>b".
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}

} // namespace TextTemplate
