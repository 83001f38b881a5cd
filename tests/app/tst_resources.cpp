/*
 * Checks that every picture and font the program loads from its compiled-in resources is present
 * and usable. Each picture in the table must exist, hold the format its suffix promises and decode
 * to something that is not one flat colour; where the table gives a size, it must be exactly that
 * size. The shutter drawing is rendered by hand and also through an icon. Each font must load and
 * report its family name. picture_data turns the table into rows, so an entry added to the table
 * is tested without further code.
 */
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// A picture the program loads by its resource path. Width and height are 0 where
// the program takes any size; otherwise the size the program relies on.
struct Picture {
    // Resource path as the program names it; it also serves as the row name, so a failing row
    // names its picture.
    const char* path;
    int width;
    int height;
};

// Each entry becomes one test row; an entry of 0 by 0 skips the size comparison, since picture()
// compares sizes only when the width is above 0.
const Picture pictures[] = {
    // splash, start and emblem pictures
    {":/Kelv_mobil_circle_greenRYB_1024_1024_klein_SplashScreen.png", 1024, 1024},
    {":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png", 1024, 1024},
    {":/Kelv_mobil_circle_02_1024_1024_grauKelv.png", 1024, 1024},
    {":/Kelv_mobil_circle_02_1024_1024_grauKelv_2.png", 1022, 1024},
    {":/Kelv_mobil_circle_02_200_200_Vorschau.png", 200, 200},
    // theme backgrounds
    {":/Hintergrund_Standard.jpg", 0, 0},
    {":/Hintergrund_RetroGrungeBlue.jpg", 0, 0},
    // main window, analysis and manual test
    {":/pfeil01.png", 80, 80},
    {":/armaturenbrett.png", 0, 0},
    {":/harmonie.png", 0, 0},
    {":/video-camera.png", 0, 0},
    {":/video-camera(1).png", 0, 0},
    {":/icons/roterPunkt_obenRechts01.png", 0, 0},
    {":/icons/reload(1).png", 0, 0},
    // database editor
    {":/new.png", 0, 0},
    {":/copy(2).png", 0, 0},
    {":/xlsx-file-format-extension.png", 0, 0},
    {":/plus.png", 0, 0},
    {":/minus(2).png", 0, 0},
    {":/image.png", 0, 0},
    {":/database.png", 0, 0},
    {":/123(1).png", 0, 0},
    {":/sign-out.png", 0, 0},
    // client window
    {":/personal-data(3).png", 0, 0},
    {":/antenna.png", 0, 0},
    {":/printer(1).png", 0, 0},
    // broadcast composer and send table
    {":/paket.png", 0, 0},
    {":/pfeil-rechts-100.png", 0, 0},
    {":/ziel.png", 0, 0},
    {":/page-design-template-with-three-areas.png", 0, 0},
    {":/schild(4).png", 0, 0},
    {":/refresh.png", 0, 0},
    {":/cloud-computing.png", 0, 0},
    {":/stop-button.png", 0, 0},
    {":/trash.png", 0, 0},
    // synchronisation
    {":/Kelv_mobil_23/icons/sync.png", 0, 0},
    {":/icons/cardboard-box.png", 0, 0},
    {":/icons/remove.png", 0, 0},
    // text editor tool bars
    {":/images/win/filenew.png", 0, 0},
    {":/images/win/fileopen.png", 0, 0},
    {":/images/win/filesave.png", 0, 0},
    {":/images/win/fileprint.png", 0, 0},
    {":/images/win/exportpdf.png", 0, 0},
    {":/images/win/editundo.png", 0, 0},
    {":/images/win/editredo.png", 0, 0},
    {":/images/win/editcut.png", 0, 0},
    {":/images/win/editcopy.png", 0, 0},
    {":/images/win/editpaste.png", 0, 0},
    {":/images/win/textblock3.png", 0, 0},
    {":/images/win/textbold.png", 0, 0},
    {":/images/win/textitalic.png", 0, 0},
    {":/images/win/textunder.png", 0, 0},
    {":/images/win/textleft.png", 0, 0},
    {":/images/win/textcenter.png", 0, 0},
    {":/images/win/textright.png", 0, 0},
    {":/images/win/textjustify.png", 0, 0},
};

// A picture whose drawing failed to render comes out as one flat colour
// (transparent for PNG, white for JPEG), which loads fine but shows nothing.
bool isFlat(const QImage& image)
{
    // Converting first lets PNG and JPEG pictures of any stored format be compared as the same
    // 32-bit QRgb values, and lets each scan line be read as an array of QRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The top left pixel is the reference; callers pass only non-null images, because picture()
    // checks isNull before calling this.
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    // Reached only when every pixel of every row equals the first one.
    return true;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void shutterDrawing();
    void font_data();
    void font();
};

void TestResources::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // fromLatin1 suits the table, whose paths are all plain ASCII.
    for (const Picture& p : pictures)
        QTest::newRow(p.path) << QString::fromLatin1(p.path) << QSize(p.width, p.height);
}

void TestResources::picture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // QFile resolves a path starting with ":/" inside the compiled-in resources, so this fails
    // when the entry is missing from the resource list.
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not among the resources"));

    // The file must hold the format its name promises.
    const QByteArray expectedFormat = QFileInfo(path).suffix() == QLatin1String("jpg") ? "jpeg" : "png";
    // imageFormat looks at the content, not the suffix, so a PNG saved under a .jpg name fails
    // here; any suffix other than jpg is expected to be PNG.
    QCOMPARE(QImageReader::imageFormat(path), expectedFormat);

    // The reader is kept as a named object so that its errorString can explain a failed read.
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
    QVERIFY2(!isFlat(image), qPrintable(path + " is a single flat colour"));

    // A width of 0 in the table means the program takes the picture at any size.
    if (size.width() > 0)
        QCOMPARE(image.size(), size);
}

void TestResources::shutterDrawing()
{
    const QString path = QStringLiteral(":/images/shutter.svg");
    QVERIFY2(QFile::exists(path), "the shutter drawing is not among the resources");

    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without this fill, leftover bytes could make isFlat
    // report a drawing where the renderer drew nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QVERIFY2(!isFlat(image), "the shutter drawing renders nothing");

    // The same drawing loaded through QIcon must give a non-null pixmap at 32 by 32, the way
    // widgets take it.
    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(QSize(32, 32)).isNull());
}

void TestResources::font_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");

    QTest::newRow("Lato") << QStringLiteral(":/Lato2OFL/Lato-Regular.ttf") << QStringLiteral("Lato");
    QTest::newRow("Roboto") << QStringLiteral(":/Roboto/Roboto-Regular.ttf") << QStringLiteral("Roboto");
    QTest::newRow("Roboto bold") << QStringLiteral(":/Roboto/Roboto-Bold.ttf") << QStringLiteral("Roboto");
}

void TestResources::font()
{
    QFETCH(QString, path);
    QFETCH(QString, family);

    // addApplicationFont gives -1 when the file does not load as a font.
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY2(id >= 0, qPrintable(path + " does not load as a font"));
    // value(0) yields an empty string when no family is reported, so the comparison fails instead
    // of reading past the list; the bold file is expected to report the same family as the regular
    // one.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), family);
}

KELV_TEST_MAIN(TestResources)
#include "tst_resources.moc"
