#include "texttemplate.h"

#include "app/datafolder.h"

#include <QFile>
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
    result.found = true;
    QTextCodec* codec = Qt::codecForHtml(bytes);
    const QString decoded = codec->toUnicode(bytes);
    if (Qt::mightBeRichText(decoded)) {
        result.isHtml = true;
        result.text = decoded;
    } else {
        // The const char* form stops at the first NUL byte.
        result.text = QString::fromLocal8Bit(bytes.constData());
    }
    return result;
}

Text readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return Text();
    return decode(file.readAll());
}

QString path(const QString& fileName)
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + fileName;
}

Text read(const QString& fileName)
{
    return readFile(path(fileName));
}

QString plainToHtml(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}

} // namespace TextTemplate
