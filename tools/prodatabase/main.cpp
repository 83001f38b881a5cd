// Turns the readable rate database sources (<name>.txt) of a folder into rate
// database files (<name>.pro) and writes a resource collection that lists them
// under the prefix "/profiDatenbankenFiles".
//
// usage: kelv_prodatabase <source folder> <output folder>
// Pictures named in the sources are SVG files in <source folder>/pictures.
#include "databasesource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTextCodec>
#include <QUrl>
#include <cstdio>

namespace {

// Edge length in pixels of the square PNG that every picture is rendered into.
const int pictureSize = 256;

void report(const QString& message)
{
    // Written as UTF-8 so umlauts in paths and names stay readable.
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// The PNG bytes of an SVG drawn into a transparent square, keeping its proportions.
bool renderPicture(const QString& svgPath, QByteArray* png)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return false;
    QSizeF size = renderer.defaultSize();
    // An SVG without a default size is treated as square.
    if (size.isEmpty())
        size = QSizeF(pictureSize, pictureSize);
    // Keeps the proportions and centres the result. Example: a 400x200 SVG becomes 256x128, placed
    // at (0, 64).
    size.scale(pictureSize, pictureSize, Qt::KeepAspectRatio);
    const QRectF target((pictureSize - size.width()) / 2, (pictureSize - size.height()) / 2, size.width(),
                        size.height());

    QImage image(pictureSize, pictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    painter.end();

    png->clear();
    QBuffer buffer(png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG");
}

QString xmlEscaped(const QString& text)
{
    // toHtmlEscaped covers &, <, > and "; the apostrophe is added so the text fits inside quoted
    // XML attributes and elements.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// File names on disk stay ASCII, so the resource compiler finds them in any locale;
// the real name is the resource alias.
QString diskName(const QString& databaseName)
{
    // Encodes the name as UTF-8 and percent-encodes every byte outside unreserved ASCII, except
    // space, comma, parentheses and plus. Example: "Müller (alt)" becomes "M%C3%BCller (alt)".
    return QString::fromLatin1(QUrl::toPercentEncoding(databaseName, " ,()+"));
}

class Writer
{
public:
    explicit Writer(const QDir& sourceDir)
        : m_pictureDir(sourceDir.filePath(QStringLiteral("pictures")))
    {
    }

    // Writes one database; false after reporting the reason.
    bool write(const QString& sourcePath, const QString& outputPath)
    {
        QFile file(sourcePath);
        if (!file.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("%1: cannot read: %2").arg(sourcePath, file.errorString()));
            return false;
        }
        DatabaseSource source;
        QString error;
        if (!DatabaseSource::parse(file.readAll(), &source, &error)) {
            report(QStringLiteral("%1:%2").arg(sourcePath, error));
            return false;
        }
        // All pictures are rendered before the old output is removed, so a picture failure leaves
        // the previous .pro file in place.
        if (!attachPicture(sourcePath, &source.admin))
            return false;
        QList<RateRow> entries;
        for (DatabaseSource::Row& entry : source.entries) {
            if (!attachPicture(sourcePath, &entry))
                return false;
            entries << entry.values;
        }
        // Removes an existing output first, so create never receives a file left over from an
        // earlier run.
        if (QFileInfo::exists(outputPath) && !QFile::remove(outputPath)) {
            report(QStringLiteral("cannot replace %1").arg(outputPath));
            return false;
        }
        if (!RateDatabase::create(outputPath, source.table, source.admin.values, entries)) {
            report(QStringLiteral("%1: cannot write %2").arg(sourcePath, outputPath));
            return false;
        }
        return true;
    }

private:
    // Renders each distinct picture name only once per Writer and reuses the cached PNG bytes.
    // Rows without a picture keep filename and bilder unset. The filename is the base name plus
    // .png: "logo.svg" gives "logo.png", and "a.b.svg" gives "a.b.png".
    bool attachPicture(const QString& sourcePath, DatabaseSource::Row* row)
    {
        if (row->picture.isEmpty())
            return true;
        if (!m_pictures.contains(row->picture)) {
            QByteArray png;
            if (!renderPicture(m_pictureDir.filePath(row->picture), &png)) {
                report(QStringLiteral("%1:%2: cannot render picture \"%3\"")
                           .arg(sourcePath)
                           .arg(row->pictureLine)
                           .arg(m_pictureDir.filePath(row->picture)));
                return false;
            }
            m_pictures.insert(row->picture, png);
        }
        row->values.filename = QFileInfo(row->picture).completeBaseName() + QStringLiteral(".png");
        row->values.bilder = m_pictures.value(row->picture);
        return true;
    }

    QDir m_pictureDir;
    // PNG bytes keyed by picture file name, shared by every database this Writer writes.
    QHash<QString, QByteArray> m_pictures;
};

} // namespace

int main(int argc, char** argv)
{
    // Database names carry umlauts; read and write file names as UTF-8 whatever the build's locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        report(QStringLiteral("usage: kelv_prodatabase <source folder> <output folder>"));
        // Exit code 2 means wrong usage; every other failure returns 1.
        return 2;
    }
    const QDir sourceDir(QString::fromLocal8Bit(argv[1]));
    const QDir outputDir(QString::fromLocal8Bit(argv[2]));
    if (!sourceDir.exists()) {
        report(QStringLiteral("no source folder %1").arg(sourceDir.path()));
        return 1;
    }
    if (!QDir().mkpath(outputDir.path())) {
        report(QStringLiteral("cannot make %1").arg(outputDir.path()));
        return 1;
    }

    Writer writer(sourceDir);
    QString qrc = QStringLiteral("<RCC>\n<qresource prefix=\"/profiDatenbankenFiles\">\n");
    QSet<QString> written;
    const QFileInfoList sources =
        sourceDir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QFileInfo& sourceInfo : sources) {
        // The real name becomes the resource alias, while fileName is the ASCII name used on disk.
        const QString databaseName = sourceInfo.completeBaseName() + QStringLiteral(".pro");
        const QString fileName = diskName(sourceInfo.completeBaseName()) + QStringLiteral(".pro");
        // The first failure ends the run, so the qrc is not rewritten and stale .pro files are not
        // cleaned up.
        if (!writer.write(sourceInfo.filePath(), outputDir.filePath(fileName)))
            return 1;
        // Holds disk names, which the cleanup below compares against the folder listing.
        written.insert(fileName);
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(xmlEscaped(databaseName), xmlEscaped(fileName));
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");

    // Databases whose source was removed must not linger in the resources.
    const QStringList previous = outputDir.entryList({QStringLiteral("*.pro")}, QDir::Files);
    // Removes .pro files that this run did not produce; a failed removal is ignored.
    for (const QString& name : previous) {
        if (!written.contains(name))
            QFile::remove(outputDir.filePath(name));
    }

    QFile qrcFile(outputDir.filePath(QStringLiteral("profiDatenbanken.qrc")));
    // Truncate drops the tail of a longer earlier file, and a negative write result counts as
    // failure.
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrcFile.write(qrc.toUtf8()) < 0) {
        report(QStringLiteral("cannot write %1").arg(qrcFile.fileName()));
        return 1;
    }
    return 0;
}
