// Built-in pictures shown small are kept scaled in the cache folder: a later start
// gets the same pixels without decoding the large picture again.
#include "testenvironment.h"

#include "app/scaledpicture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

// The reference pixels: the full picture is decoded and scaled directly with the same modes, which
// is what the cache must reproduce exactly.
QImage fresh(const QString& path, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform)
{
    return QPixmap(path).scaled(size, aspect, transform).toImage();
}

// A picture with soft, semi-transparent edges, where any rounding would show.
QString writeRoundPicture(const QString& name, const QColor& colour)
{
    // ARGB32 with a transparent fill keeps an alpha channel, so the antialiased rim holds partly
    // transparent pixels that any rounding in the cache would alter.
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The half-pixel offsets place the edge between pixel centres, so more pixels along the rim
    // get partial coverage.
    painter.drawEllipse(QRectF(10.5, 10.5, 270, 170));
    painter.end();
    const QString path = QDir(KelvTest::homePath()).filePath(name);
    img.save(path, "PNG");
    return path;
}

} // namespace

class TestScaledPicture : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with an empty cache folder, so the first load always decodes and the decode
    // counts below start from a known state.
    void init() { QDir(ScaledPicture::cacheFolder()).removeRecursively(); }

    void samePixelsFromTheCache_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Modes are stored as int because QTest columns need a registered type, and int needs no
        // Q_DECLARE_METATYPE for the Qt enums.
        QTest::addColumn<int>("aspect");
        QTest::addColumn<int>("transform");
        QTest::newRow("splash") << QStringLiteral(":/Kelv_mobil_circle_greenRYB_1024_1024_klein_SplashScreen.png")
                                << QSize(350, 350) << int(Qt::KeepAspectRatio) << int(Qt::SmoothTransformation);
        QTest::newRow("start picture") << QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png")
                                       << QSize(200, 200) << int(Qt::KeepAspectRatio)
                                       << int(Qt::SmoothTransformation);
        QTest::newRow("semi-transparent file, stretched")
            << writeRoundPicture(QStringLiteral("round.png"), QColor(200, 40, 90, 180)) << QSize(97, 61)
            << int(Qt::IgnoreAspectRatio) << int(Qt::SmoothTransformation);
        QTest::newRow("semi-transparent file, fast")
            << writeRoundPicture(QStringLiteral("round2.png"), QColor(20, 140, 90, 90)) << QSize(150, 150)
            << int(Qt::KeepAspectRatio) << int(Qt::FastTransformation);
    }

    void samePixelsFromTheCache()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, aspect);
        QFETCH(int, transform);
        const auto a = Qt::AspectRatioMode(aspect);
        const auto t = Qt::TransformationMode(transform);
        const QImage expected = fresh(path, size, a, t);

        // decodes() is a running count; only the difference across the two loads matters. A
        // difference of 1 means the second load was served without decoding.
        const int before = ScaledPicture::decodes();
        const QImage first = ScaledPicture::load(path, size, a, t).toImage();
        const QImage kept = ScaledPicture::load(path, size, a, t).toImage();
        QCOMPARE(ScaledPicture::decodes() - before, 1);
        QCOMPARE(first, expected);
        // Format is compared on its own, so a cached picture whose stored format differs is
        // reported as such rather than only as unequal pixels.
        QCOMPARE(kept.format(), expected.format());
        QCOMPARE(kept, expected);
    }

    void changedSourceIsDecodedAgain()
    {
        const QString path = writeRoundPicture(QStringLiteral("changing.png"), Qt::red);
        const QSize size(60, 40);
        ScaledPicture::load(path, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A different file size, so the change shows within the file time's resolution too.
        QImage other(400, 100, QImage::Format_RGB32);
        other.fill(Qt::blue);
        other.save(path, "PNG");
        const QImage loaded = ScaledPicture::load(path, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
        // At (30, 20), the middle of the 60 by 40 result, the first picture was red, so blue
        // proves that the changed file was decoded again rather than served from the cache.
        QCOMPARE(loaded.pixelColor(30, 20), QColor(Qt::blue));
    }

    void damagedCacheFileIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("foreign bytes") << QByteArray("not a picture at all");
        QTest::newRow("header only") << QByteArray("KELVPIC1");
        // The length is given explicitly because the literal holds zero bytes, and without it the
        // QByteArray would end at the first of them.
        QTest::newRow("absurd size") << QByteArray("KELVPIC1\x00\x00\x00\x05\x7f\xff\xff\xff\x00\x00\x00\x01", 20);
    }

    void damagedCacheFileIsReplaced()
    {
        QFETCH(QByteArray, content);
        const QString path = QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png");
        const QSize size(120, 120);
        const QImage expected = fresh(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The first load writes the one cache file that the next lines overwrite; the count check
        // makes sure the right file is damaged.
        ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QStringList files = QDir(ScaledPicture::cacheFolder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(QDir(ScaledPicture::cacheFolder()).filePath(files.first()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();

        // The damaged file must not come back as the picture; the load falls back to decoding and
        // gives the reference pixels.
        QCOMPARE(ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(), expected);
        const int before = ScaledPicture::decodes();
        QCOMPARE(ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(), expected);
        // No decode on this load shows that the damaged file was replaced by a good one.
        QCOMPARE(ScaledPicture::decodes(), before);
    }

    // The pixels are read in one go: a kept file shorter or longer than its header says
    // is not taken as the picture.
    void cacheFileOfTheWrongLengthIsReplaced_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("last byte missing") << -1;
        QTest::newRow("last rows missing") << -4096;
        QTest::newRow("one byte too many") << 1;
    }

    void cacheFileOfTheWrongLengthIsReplaced()
    {
        QFETCH(int, change);
        const QString path = QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png");
        const QSize size(120, 120);
        const QImage expected = fresh(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QStringList files = QDir(ScaledPicture::cacheFolder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(QDir(ScaledPicture::cacheFolder()).filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change > 0) {
            // A positive change appends bytes at the end; a negative one shortens the file through
            // resize.
            QVERIFY(file.seek(file.size()));
            QCOMPARE(file.write(QByteArray(change, '\x7f')), qint64(change));
        } else {
            QVERIFY(file.resize(file.size() + change));
        }
        file.close();

        // kept reads only what is in the cache, and it gives a null pixmap for the altered file.
        QVERIFY(ScaledPicture::kept(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
        const int before = ScaledPicture::decodes();
        QCOMPARE(ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(), expected);
        QCOMPARE(ScaledPicture::decodes() - before, 1);
        QCOMPARE(ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(), expected);
        // The count stays at one across both loads: the wrong-length file was rewritten on the
        // first of them.
        QCOMPARE(ScaledPicture::decodes() - before, 1);
    }

    // A kept picture stays as it was when its file is dropped or replaced, and painting on it
    // changes neither the file nor the next picture read from it.
    void keptPictureIsIndependentOfItsFile()
    {
        const QString path = QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png");
        const QSize size(90, 90);
        const QImage expected = fresh(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ScaledPicture::load(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap painted = ScaledPicture::kept(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Two pixmaps are taken from the same entry, so that painting on one can be checked
        // against the other.
        const QPixmap untouched = ScaledPicture::kept(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!painted.isNull());
        {
            QPainter painter(&painted);
            painter.fillRect(painted.rect(), Qt::red);
        }
        QCOMPARE(painted.toImage().pixelColor(45, 45), QColor(Qt::red));
        // Painting on one pixmap must leave the other with the reference pixels.
        QCOMPARE(untouched.toImage(), expected);
        QCOMPARE(ScaledPicture::kept(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(), expected);

        // forget takes no size; after it the cache folder holds no file at all.
        ScaledPicture::forget(path, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QVERIFY(QDir(ScaledPicture::cacheFolder()).entryList(QDir::Files).isEmpty());
        // Keeping the painted pixmap writes a new file under the same key, yet a pixmap taken
        // earlier still shows the original.
        ScaledPicture::keep(path, size, Qt::KeepAspectRatio, Qt::SmoothTransformation, QPixmap(painted));
        QCOMPARE(untouched.toImage(), expected);
    }

    void keepsTheNewestThreeSizesOfAPicture()
    {
        const QString path = QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png");
        const QString other = QStringLiteral(":/Kelv_mobil_circle_greenRYB_1024_1024_klein_SplashScreen.png");
        ScaledPicture::load(other, QSize(50, 50), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Five sizes of one picture are loaded in rising order, so 60 is the oldest and 100 the
        // newest.
        for (int side : {60, 70, 80, 90, 100})
            ScaledPicture::load(path, QSize(side, side), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Another picture's kept size is not pushed out by these.
        QCOMPARE(QDir(ScaledPicture::cacheFolder()).entryList(QDir::Files).size(), 4);
        QVERIFY(!ScaledPicture::kept(other, QSize(50, 50), Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
        // The newest size, 100, is still kept, while the oldest, 60, has been dropped; three sizes
        // of this picture plus the other picture's one size make up the four files.
        QVERIFY(!ScaledPicture::kept(path, QSize(100, 100), Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
        QVERIFY(ScaledPicture::kept(path, QSize(60, 60), Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
    }

    void missingPictureGivesAnEmptyOne()
    {
        QVERIFY(ScaledPicture::load(QStringLiteral("/nonexistent/picture.png"), QSize(10, 10), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation)
                    .isNull());
        // A picture that cannot be loaded leaves no file in the cache folder.
        QVERIFY(QDir(ScaledPicture::cacheFolder()).entryList(QDir::Files).isEmpty());
    }
};

KELV_TEST_MAIN(TestScaledPicture)
#include "tst_scaledpicture.moc"
