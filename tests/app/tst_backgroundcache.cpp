// The background picture is decoded once per file and scaled once per size, with the
// same pixels as decoding and scaling it afresh on every refresh; the window shows it from
// its start.
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/scaledpicture.h"
#include "app/themes.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>

namespace {

// The offscreen screen is 800 x 600; at this scale it offers the 1920 x 1440 of a usual desktop,
// wide enough for the main window to show at the size it was closed at.
const bool desktopSizedScreen = qputenv("QT_SCALE_FACTOR", "0.4166667");

const QString kWhiteWall = QStringLiteral(":/Hintergrund_Standard.jpg");
const QString kRetro = QStringLiteral(":/Hintergrund_RetroGrungeBlue.jpg");

QImage fresh(const QString& path, const QSize& size)
{
    return QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
}

// Written in the format its name ends in.
QString writePicture(const QString& name, const QColor& colour, const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = QDir(KelvTest::homePath()).filePath(name);
    img.save(path);
    return path;
}

struct Request
{
    QString path;
    QSize size;
};

} // namespace

Q_DECLARE_METATYPE(QList<Request>)

class TestBackgroundCache : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Themes::forgetBackground();
        QDir(ScaledPicture::cacheFolder()).removeRecursively();
    }

    void samePixelsAsAFreshDecode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("white wall, full HD") << kWhiteWall << QSize(1920, 1040);
        QTest::newRow("white wall, narrow and tall") << kWhiteWall << QSize(640, 1400);
        QTest::newRow("retro, small") << kRetro << QSize(800, 600);
        QTest::newRow("retro, the designed window") << kRetro << QSize(1241, 920);
    }

    void samePixelsAsAFreshDecode()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // Asked twice, with another size between: the kept scaling must not leak into the next.
        QCOMPARE(Themes::scaledBackground(path, size).toImage(), fresh(path, size));
        QVERIFY(!Themes::scaledBackground(path, QSize(300, 200)).isNull());
        QCOMPARE(Themes::scaledBackground(path, size).toImage(), fresh(path, size));
    }

    void decodesOncePerPicture_data()
    {
        QTest::addColumn<QList<Request>>("requests");
        QTest::addColumn<int>("decodes");
        const QSize big(1920, 1040);
        const QSize small(1241, 920);
        QTest::newRow("refreshes at one size") << QList<Request>{{kWhiteWall, big}, {kWhiteWall, big}, {kWhiteWall, big}}
                                               << 1;
        QTest::newRow("resizes back and forth")
            << QList<Request>{{kWhiteWall, small}, {kWhiteWall, big}, {kWhiteWall, small}, {kWhiteWall, big}} << 1;
        // The first scalings of a run are kept on disk, so the white wall comes back without decoding.
        QTest::newRow("another theme and back")
            << QList<Request>{{kWhiteWall, big}, {kRetro, big}, {kRetro, small}, {kWhiteWall, big}} << 2;
        QTest::newRow("another theme and back at a size not kept")
            << QList<Request>{{kWhiteWall, big}, {kRetro, big}, {kRetro, small}, {kWhiteWall, small}} << 3;
        QTest::newRow("missing file: nothing to decode")
            << QList<Request>{{QStringLiteral("/nonexistent/background.png"), big},
                              {QStringLiteral("/nonexistent/background.png"), small}}
            << 0;
    }

    void decodesOncePerPicture()
    {
        QFETCH(QList<Request>, requests);
        QFETCH(int, decodes);
        const int before = Themes::backgroundDecodes();
        for (const Request& request : qAsConst(requests))
            Themes::scaledBackground(request.path, request.size);
        QCOMPARE(Themes::backgroundDecodes() - before, decodes);
    }

    void laterStartDecodesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("white wall") << kWhiteWall;
        QTest::newRow("retro") << kRetro;
    }

    void laterStartDecodesNothing()
    {
        QFETCH(QString, path);
        const QList<QSize> startSizes{QSize(1241, 920), QSize(1920, 1040), QSize(1920, 1017)};
        for (const QSize& size : startSizes)
            Themes::scaledBackground(path, size);

        // The next start: nothing in memory, the same sizes asked for.
        Themes::forgetBackground();
        const int before = Themes::backgroundDecodes();
        for (const QSize& size : startSizes)
            QCOMPARE(Themes::scaledBackground(path, size).toImage(), fresh(path, size));
        QCOMPARE(Themes::backgroundDecodes() - before, 0);

        // A resize after the start decodes once, then scales from memory.
        QCOMPARE(Themes::scaledBackground(path, QSize(1500, 900)).toImage(), fresh(path, QSize(1500, 900)));
        QCOMPARE(Themes::scaledBackground(path, QSize(1501, 900)).toImage(), fresh(path, QSize(1501, 900)));
        QCOMPARE(Themes::backgroundDecodes() - before, 1);
    }

    void fileChangedOnDiskShowsAtTheNextRefresh()
    {
        const QSize size(200, 100);
        const QString path = writePicture(QStringLiteral("background.png"), Qt::red, QSize(40, 30));
        QCOMPARE(Themes::scaledBackground(path, size).toImage().pixelColor(10, 10), QColor(Qt::red));

        // Another size of file, so the change shows even within the file time's resolution.
        writePicture(QStringLiteral("background.png"), Qt::blue, QSize(60, 30));
        QCOMPARE(Themes::scaledBackground(path, size).toImage().pixelColor(10, 10), QColor(Qt::blue));

        QFile::remove(path);
        QVERIFY(Themes::scaledBackground(path, size).isNull());
        writePicture(QStringLiteral("background.png"), Qt::green, QSize(40, 30));
        QCOMPARE(Themes::scaledBackground(path, size).toImage().pixelColor(10, 10), QColor(Qt::green));
    }

    void rewrittenFileIsReadAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "kept.png";
        // Uncompressed: every picture of the size has the same number of bytes.
        QTest::newRow("BMP") << "kept.bmp";
    }
    void rewrittenFileIsReadAgain()
    {
        QFETCH(QString, name);
        // The same size and, within the file time's resolution, the same time: only the
        // notice of the rewrite tells the new picture from the old.
        const QString path = writePicture(name, Qt::red, QSize(40, 30));
        const QDateTime time = QFileInfo(path).lastModified();
        QCOMPARE(Themes::scaledBackground(path, QSize(80, 60)).toImage().pixelColor(5, 5), QColor(Qt::red));
        const qint64 bytes = QFileInfo(path).size();
        Themes::forgetBackground();
        writePicture(name, Qt::blue, QSize(40, 30));
        if (name.endsWith(QLatin1String(".bmp")))
            QCOMPARE(QFileInfo(path).size(), bytes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();

        Themes::backgroundFileChanged(path);
        const int before = Themes::backgroundDecodes();
        QCOMPARE(Themes::scaledBackground(path, QSize(80, 60)).toImage().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(Themes::backgroundDecodes() - before, 1);
    }

    // A window that starts at the size it was closed at gets no resize once it is on the
    // screen: its size settles before it has a window of the system to show in. The
    // picture is drawn from the start all the same.
    void pictureShowsFromTheStartAtTheSizeClosedAt_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("RetroGrungeBlue") << "RetroGrungeBlue";
        QTest::newRow("custom picture") << "custom";
    }
    void pictureShowsFromTheStartAtTheSizeClosedAt()
    {
        QFETCH(QString, skin);
        QVERIFY(desktopSizedScreen);
        KelvTest::clearHome();
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates"))));
        QImage picture(QSize(64, 48), QImage::Format_RGB32);
        picture.fill(QColor(20, 40, 160));
        QVERIFY(picture.save(Themes::customPicturePath(), "PNG"));
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings"))));
        {
            QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Camera/actualSkin"), skin);
            settings.setValue(QStringLiteral("Camera/backgroundMode"), QStringLiteral("picture"));
        }
        QSize closedAt;
        {
            Camera camera;
            QVERIFY(QTest::qWaitForWindowExposed(&camera));
            closedAt = camera.size();
            QVERIFY(camera.close());
        }
        actualSkin.clear();

        Camera camera;
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QCOMPARE(camera.size(), closedAt);
        const auto windowBrush = [&camera] { return camera.palette().brush(QPalette::Window); };
        QTRY_COMPARE(windowBrush().style(), Qt::TexturePattern);
        QCOMPARE(windowBrush().texture().size(), camera.size());
    }
};

KELV_TEST_MAIN(TestBackgroundCache)
#include "tst_backgroundcache.moc"
