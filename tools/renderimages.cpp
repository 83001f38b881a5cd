// Renders the SVG pictures listed in a manifest to PNG files and writes a
// resource collection that names each PNG by the resource path the program uses.
//
// Manifest lines: <svg path relative to the source folder> <resource path> <width> <height>
// Empty lines and lines starting with '#' are ignored.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelv_renderimages <manifest> <source dir> <output dir>\n");
        return 2;
    }
    const QString manifestPath = QString::fromLocal8Bit(argv[1]);
    const QDir sourceDir(QString::fromLocal8Bit(argv[2]));
    const QDir outDir(QString::fromLocal8Bit(argv[3]));
    // The result is not checked; a missing folder shows up later as a write failure.
    QDir().mkpath(outDir.path());

    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(manifestPath));
        return 1;
    }
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    QTextStream in(&manifest);
    // The manifest is read as UTF-8 whatever the locale.
    in.setCodec("UTF-8");
    int lineNo = 0;
    while (!in.atEnd()) {
        // Trimming makes an indented '#' a comment too, and lineNo counts skipped lines so
        // messages match the file.
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split on spaces, so no path may contain one. Example: "icons/a.svg
        // :/img/a.png 32 32".
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool okW = false, okH = false;
        // value() returns an empty string for a missing field, so w and h can be read before the
        // field count is checked.
        const int w = f.value(2).toInt(&okW);
        const int h = f.value(3).toInt(&okH);
        if (f.size() != 4 || !okW || !okH || !f[1].startsWith(QLatin1String(":/"))) {
            std::fprintf(stderr, "%s:%d: malformed line\n", qPrintable(manifestPath), lineNo);
            return 1;
        }
        QSvgRenderer renderer(sourceDir.filePath(f[0]));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s:%d: cannot render %s\n", qPrintable(manifestPath), lineNo, qPrintable(f[0]));
            return 1;
        }
        // Strips ":/" so "img/a.png" is both the path under outDir and the resource alias.
        const QString resourceName = f[1].mid(2);
        const QString outFile = outDir.filePath(resourceName);
        QDir().mkpath(QFileInfo(outFile).path());
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretches to exactly w by h; the aspect ratio is not kept.
        renderer.render(&painter, QRectF(0, 0, w, h));
        painter.end();
        const bool jpeg = resourceName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
        // JPEG has no alpha channel, so the image is first drawn onto white and transparent areas
        // become white.
        if (jpeg) {
            QImage flat(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter p(&flat);
            p.drawImage(0, 0, image);
            p.end();
            image = flat;
        }
        if (!image.save(outFile, jpeg ? "JPG" : "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(outFile));
            return 1;
        }
        // Under prefix "/", the alias "img/a.png" resolves to ":/img/a.png". The file path is
        // relative to outDir, the folder that holds the qrc.
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(resourceName, outDir.relativeFilePath(outFile));
    }
    qrc += QStringLiteral("</qresource></RCC>\n");

    QFile qrcFile(outDir.filePath(QStringLiteral("rendered.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrcFile.fileName()));
        return 1;
    }
    qrcFile.write(qrc.toUtf8());
    return 0;
}
