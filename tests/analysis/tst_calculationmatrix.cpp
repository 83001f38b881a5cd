// The reduction of a picture to numbers. Expected numbers come from
// data/radionic_reference.py, which walks every pixel of the same pictures with
// the same seeded global generator.
#include "testenvironment.h"

#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"

#include <QRandomGenerator>

using Numbers = QList<quint32>;

namespace {

// The reference's picture "p1": every pixel differs from its neighbours.
QImage pictureP1(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Whatever `format` asks for, the picture is drawn in RGB32 from cheap integer patterns; for
    // example, pixel (1, 2) gets red 7+6=13, green 2+11=13 and blue 1+8=9.
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * y + 11) & 255, (x + 2 * y * y) & 255));
    }
    // Conversion comes last, so the format tests start from the same pixels as the reference
    // picture.
    return format == QImage::Format_RGB32 ? img : img.convertToFormat(format);
}

// Every pixel is 255,255,255, so each read pixel adds 765 plus the counter; the wrap-around row of
// the reference data uses it.
QImage pictureWhite(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The reduction runs under a generator with a fixed seed, so the draws it takes repeat and its
// result can be compared with fixed numbers.
QList<quint32> reduce(const QImage& img, int anzahl, quint32 globalSeed)
{
    QRandomGenerator global(globalSeed);
    RadionicRandom::setGlobalGenerator(&global);
    const QList<quint32> numbers = CalculationMatrix::radionicCalculationMatrix(img, anzahl);
    // The global generator points at the local `global`; clearing it before returning keeps that
    // pointer from outliving the object.
    RadionicRandom::setGlobalGenerator(nullptr);
    return numbers;
}


// The numbers as a plain walk over pixel() gives them, one pixel after the other with
// the counter running on through each band.
QList<quint32> byPixel(const QImage& img, int anzahl, quint32 globalSeed)
{
    QRandomGenerator global(globalSeed);
    RadionicRandom::setGlobalGenerator(&global);
    QList<quint32> numbers;
    // Integer division: 100 rows in 7 bands gives 14 rows each, so rows 98 and 99 lie in no band;
    // with more bands than rows the height is 0 and every band is empty.
    const int bandHeight = img.height() / anzahl;
    // The order of draws has to match the reduction: one for the first counter, then per band one
    // for the starting sum and one for the next counter, 2*anzahl+1 in all, the last of them
    // unused.
    quint32 counter = quint32(randomIntInRange(0, anzahl));
    for (int band = 0; band < anzahl; ++band) {
        quint32 sum = quint32(randomIntInRange(0, anzahl));
        for (int y = band * bandHeight; y < (band + 1) * bandHeight; ++y) {
            // The first and last column are skipped; in a picture 2 or fewer pixels wide no column
            // is read, and each band's number rests on the drawn values alone.
            for (int x = 1; x < img.width() - 1; ++x) {
                const QRgb p = img.pixel(x, y);
                // The arithmetic is quint32 and wraps: the white 1000x1000 picture reads 998 000
                // pixels, whose 765 each already sum to 763 470 000, and the counter adds about
                // 998 000²/2 more, far past 2³².
                sum += quint32(qRed(p) + qGreen(p) + qBlue(p)) + counter;
                ++counter;
            }
        }
        // Each band's sum goes through firstSeededValue, giving exactly one number per band.
        numbers.append(RadionicRandom::firstSeededValue(sum));
        // The counter does not run on into the next band; it is drawn afresh after every band.
        counter = quint32(randomIntInRange(0, anzahl));
    }
    RadionicRandom::setGlobalGenerator(nullptr);
    return numbers;
}

// Half-transparent pixels in `format`; every other row is bright, so that long runs of
// it sum past what 16 bits hold.
QImage mixedFrame(const QSize& size, QImage::Format format)
{
    QImage source(size, QImage::Format_ARGB32);
    // A fixed start and a linear congruential step make the frame the same on every run and in
    // every format.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        // Odd rows get a floor of 0xc0, so channel = 192 + v*64/256: v=255 gives 192+63=255 and
        // v=0 gives 192, while even rows span 0 to 255.
        const int floor = y % 2 ? 0xc0 : 0;
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top byte of the state becomes alpha, so pixels are mostly partly transparent and
            // premultiplied formats store altered channels.
            const int alpha = int(state >> 24);
            const auto channel = [&](int shift) { return floor + int((state >> shift) & 0xff) * (256 - floor) / 256; };
            source.setPixel(x, y, qRgba(channel(0), channel(8), channel(16), alpha));
        }
    }
    // Every format is converted from the same ARGB32 content, so only the storage differs between
    // rows of the test.
    return source.convertToFormat(format);
}

} // namespace

// Checks CalculationMatrix::radionicCalculationMatrix against fixed reference numbers, against a
// plain walk over pixel() in many pixel formats and row strides, and against the number of
// generator draws it takes.
class TestCalculationMatrix : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    void pixelFormatsGiveTheSameNumbers_data();
    void pixelFormatsGiveTheSameNumbers();
    void everyFormatCountsWhatPixelReads_data();
    void everyFormatCountsWhatPixelReads();
    void framesMatchAPlainPixelWalk_data();
    void framesMatchAPlainPixelWalk();
    void unreadPixelsDoNotCount_data();
    void unreadPixelsDoNotCount();
    void noNumbersWanted_data();
    void noNumbersWanted();
    void drawsTwoPerBandAndOneAtStart();
    void differsBetweenRunsWithTheSystemGenerator();
};

void TestCalculationMatrix::matchesReference_data()
{
    QTest::addColumn<QImage>("img");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<uint>("globalSeed");
    QTest::addColumn<Numbers>("expected");

    // One band of 5x4 reads columns 1 to 3 of all 4 rows, 12 pixels.
    QTest::newRow("5x4, one band") << pictureP1(5, 4) << 1 << 1u << Numbers{2629460210u};
    QTest::newRow("40x100, 7 bands of 14 rows, rows 98 and 99 unread")
        << pictureP1(40, 100) << 7 << 42u
        << Numbers{263264242, 475664827, 685898961, 3753933304u, 1225797324, 1490679134, 2848465271u};
    // With width 2 the columns would run from 1 up to 0, so none is read.
    QTest::newRow("2 pixels wide: nothing read") << pictureP1(2, 10) << 3 << 9u
                                                 << Numbers{853323747, 804031133, 804031133};
    QTest::newRow("1 pixel wide") << pictureP1(1, 10) << 2 << 9u << Numbers{853323747, 853323747};
    // 3 rows in 3 bands give bands of one row each, and each reads only pixel (1, y).
    QTest::newRow("3x3, only the middle column") << pictureP1(3, 3) << 3 << 11u
                                                 << Numbers{875837026, 2661765928u, 3541887540u};
    QTest::newRow("sum and counter wrap around") << pictureWhite(1000, 1000) << 1 << 5u << Numbers{4237428579u};
    // 480/4 = 120 rows per band, columns 1 to 638 in each.
    QTest::newRow("640x480, 4 bands") << pictureP1(640, 480) << 4 << 2024u
                                      << Numbers{3194232864u, 1916364094, 1117690606, 2974203518u};
    // 40/61 = 0, so each band has height 0 and reads no pixel, yet the list still holds 61
    // numbers.
    QTest::newRow("61 bands of a 40-row picture: every band empty")
        << pictureP1(30, 40) << 61 << 3u
        << Numbers{2919981142u, 2302121824u, 3800048296u, 3541887540u, 2836202733u, 1379667376, 3728471057u,
                   2405434527u, 144566585,   1293399113,  2604665921u, 99463944,    3273803696u, 2138334191,
                   144566585,   2836202733u, 4144818841u, 3154809325u, 2055229089,  2355137685u, 505834676,
                   1862974677,  2405434527u, 1309565092,  2661765928u, 767021328,   3209132535u, 3196505376u,
                   3800048296u, 1574067511,  2381200962u, 1447398074,  2391304345u, 1715939590,  737778671,
                   3728471057u, 2391304345u, 1659875139,  2393032223u, 2378255731u, 767021328,   1379667376,
                   2470942220u, 4144818841u, 1221302728,  3541887540u, 2661765928u, 3672625703u, 1057884902,
                   1271382926,  4144818841u, 2393032223u, 2614276261u, 3943564922u, 1715939590,  1888639346,
                   3634550756u, 57837084,    4144818841u, 1871751630,  2393032223u};
}

void TestCalculationMatrix::matchesReference()
{
    QFETCH(QImage, img);
    QFETCH(int, anzahl);
    QFETCH(uint, globalSeed);
    QFETCH(Numbers, expected);
    // The whole list is compared, so its length must equal anzahl as well.
    QCOMPARE(reduce(img, anzahl, globalSeed), expected);
}

void TestCalculationMatrix::pixelFormatsGiveTheSameNumbers_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
    QTest::newRow("RGBX8888") << int(QImage::Format_RGBX8888);
    QTest::newRow("RGBA64") << int(QImage::Format_RGBA64);
}

void TestCalculationMatrix::pixelFormatsGiveTheSameNumbers()
{
    QFETCH(int, format);
    // These are the reference numbers of the 40x100, 7-band, seed-42 row; the picture is opaque,
    // and each of these formats must lead to them.
    const Numbers expected{263264242, 475664827, 685898961, 3753933304u, 1225797324, 1490679134, 2848465271u};
    QCOMPARE(reduce(pictureP1(40, 100, QImage::Format(format)), 7, 42), expected);
}

void TestCalculationMatrix::everyFormatCountsWhatPixelReads_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
    QTest::newRow("BGR888") << int(QImage::Format_BGR888);
    QTest::newRow("RGBX8888") << int(QImage::Format_RGBX8888);
    QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888);
    QTest::newRow("RGBA8888 premultiplied") << int(QImage::Format_RGBA8888_Premultiplied);
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8);
    QTest::newRow("RGB16") << int(QImage::Format_RGB16);
    QTest::newRow("Indexed8") << int(QImage::Format_Indexed8);
    QTest::newRow("RGBA64 premultiplied") << int(QImage::Format_RGBA64_Premultiplied);
}

// Half-transparent pixels in every format, summed as pixel() reads each of them.
void TestCalculationMatrix::everyFormatCountsWhatPixelReads()
{
    QFETCH(int, format);
    // Alpha varies with x and y, so converting to premultiplied, paletted, 16-bit or grey formats
    // changes what pixel() gives back.
    QImage source(37, 60, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba((x * 7 + y * 3) & 255, (x * y + 11) & 255, (x + 2 * y * y) & 255,
                                        (x * 13 + y) & 255));
    }
    const QImage img = source.convertToFormat(QImage::Format(format));
    // The RGB32 copy holds what pixel() returns; reducing the converted image must equal reducing
    // this copy, so channels are counted as pixel() reads them, not as the format stores them.
    QImage asPixelReadsIt(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            asPixelReadsIt.setPixel(x, y, img.pixel(x, y) | 0xff000000);
    }
    QCOMPARE(reduce(img, 9, 7), reduce(asPixelReadsIt, 9, 7));
}

void TestCalculationMatrix::framesMatchAPlainPixelWalk_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("anzahl");

    const QList<QPair<const char*, QImage::Format>> formats{
        {"RGB32", QImage::Format_RGB32},
        {"ARGB32", QImage::Format_ARGB32},
        {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"RGB888", QImage::Format_RGB888},
        {"BGR888", QImage::Format_BGR888},
        {"RGBX8888", QImage::Format_RGBX8888},
        {"RGBA8888", QImage::Format_RGBA8888},
        {"RGBA8888 premultiplied", QImage::Format_RGBA8888_Premultiplied},
        {"Grayscale8", QImage::Format_Grayscale8},
        {"RGB16", QImage::Format_RGB16},
        {"RGBA64", QImage::Format_RGBA64},
    };
    // Each format gets four frames: 37x23 without and with 12 bytes of padding, 601x9 in 2 bands
    // of 4 rows with row 8 unread, and 3x5 whose five one-row bands each read only column 1.
    for (const auto& format : formats) {
        // Odd widths leave a remainder after every whole run of pixels; the wide frame
        // has whole runs before it. Padding lies between the rows of the frame.
        QTest::addRow("%s 37x23", format.first) << int(format.second) << QSize(37, 23) << 0 << 4;
        QTest::addRow("%s 37x23, padded rows", format.first) << int(format.second) << QSize(37, 23) << 12 << 4;
        QTest::addRow("%s 601x9, padded rows", format.first) << int(format.second) << QSize(601, 9) << 8 << 2;
        QTest::addRow("%s 3x5, one pixel a row", format.first) << int(format.second) << QSize(3, 5) << 4 << 5;
    }
}

// A frame as a camera hands it over: its rows in a buffer of the camera's own, with
// bytes of no meaning after each row.
void TestCalculationMatrix::framesMatchAPlainPixelWalk()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, padding);
    QFETCH(int, anzahl);

    const QImage content = mixedFrame(size, QImage::Format(format));
    // The row's pixel bytes are rounded up to a multiple of 4 and the padding is added: 37 pixels
    // of RGB888 are 111 bytes, rounded to 112, plus 12 gives a stride of 124.
    const int rowBytes = (content.width() * content.depth() / 8 + 3) / 4 * 4 + padding;
    // The 0xa5 fill leaves the padding bytes non-zero, so reading any of them would change the
    // sums.
    QByteArray buffer(rowBytes * content.height(), char(0xa5));
    for (int y = 0; y < content.height(); ++y)
        memcpy(buffer.data() + y * rowBytes, content.constScanLine(y), size_t(content.width() * content.depth() / 8));
    // The QImage wraps the buffer without owning it, so `buffer` has to outlive `frame`, which it
    // does within this function.
    const QImage frame(reinterpret_cast<const uchar*>(buffer.constData()), content.width(), content.height(), rowBytes,
                       content.format());
    // This confirms the image uses the given stride, so the padding really lies between its rows.
    QCOMPARE(frame.bytesPerLine(), rowBytes);

    // byPixel gives the expected numbers with the same seed; both the padded frame and `content`
    // with Qt's own stride must reach them.
    const Numbers expected = byPixel(frame, anzahl, 31);
    QCOMPARE(reduce(frame, anzahl, 31), expected);
    QCOMPARE(reduce(content, anzahl, 31), expected);
}

void TestCalculationMatrix::unreadPixelsDoNotCount_data()
{
    QTest::addColumn<QRect>("changed");
    QTest::addColumn<bool>("counts");
    // 40x100 in 7 bands: columns 0 and 39 and rows 98 and 99 are never read.
    QTest::newRow("first column") << QRect(0, 0, 1, 100) << false;
    QTest::newRow("last column") << QRect(39, 0, 1, 100) << false;
    QTest::newRow("rows after the last band") << QRect(0, 98, 40, 2) << false;
    // Pixel (1, 50) has red 157, green 61 and blue 137, a sum of 355; after the change it is
    // 98+1+2=101, so band 3 (rows 42 to 55) must give another number.
    QTest::newRow("second column") << QRect(1, 50, 1, 1) << true;
    // Row 97 = 6*14+13 is the last row of band 6, just before the unread rows.
    QTest::newRow("last row of the last band") << QRect(20, 97, 1, 1) << true;
}

void TestCalculationMatrix::unreadPixelsDoNotCount()
{
    QFETCH(QRect, changed);
    QFETCH(bool, counts);
    const QImage original = pictureP1(40, 100);
    QImage changedPicture = original;
    // Each pixel in the rectangle gets a new colour built from the old red.
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        for (int x = changed.left(); x <= changed.right(); ++x)
            changedPicture.setPixel(x, y, qRgb(255 - qRed(original.pixel(x, y)), 1, 2));
    }
    // Whether the numbers differ must match whether the rectangle lies among the read pixels.
    QCOMPARE(reduce(changedPicture, 7, 42) != reduce(original, 7, 42), counts);
}

void TestCalculationMatrix::noNumbersWanted_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -4;
}

void TestCalculationMatrix::noNumbersWanted()
{
    QFETCH(int, anzahl);
    QRandomGenerator global(1);
    RadionicRandom::setGlobalGenerator(&global);
    // Together with the check of the generator's next value, this requires zero and negative
    // counts to return before the first draw.
    QVERIFY(CalculationMatrix::radionicCalculationMatrix(pictureP1(10, 10), anzahl).isEmpty());
    // No draw was taken: the generator still delivers its first value.
    QCOMPARE(global.generate(), 853323747u);
    RadionicRandom::setGlobalGenerator(nullptr);
}

void TestCalculationMatrix::drawsTwoPerBandAndOneAtStart()
{
    QRandomGenerator global(8);
    RadionicRandom::setGlobalGenerator(&global);
    // The result is not needed; only the draws it takes count here.
    CalculationMatrix::radionicCalculationMatrix(pictureP1(20, 20), 5);
    RadionicRandom::setGlobalGenerator(nullptr);

    QRandomGenerator fresh(8);
    // 2*5+1 = 11: one draw for the first counter and two per band for 5 bands; if the reduction
    // took more or fewer, the next values would differ.
    fresh.discard(2 * 5 + 1);
    QCOMPARE(global.generate(), fresh.generate());
}

void TestCalculationMatrix::differsBetweenRunsWithTheSystemGenerator()
{
    const QImage img = pictureP1(64, 48);
    // No global generator is set here, so the draws are not seeded, and two runs over the same
    // picture must give different lists of 19 numbers.
    const Numbers first = CalculationMatrix::radionicCalculationMatrix(img, 19);
    QCOMPARE(first.size(), 19);
    QVERIFY(CalculationMatrix::radionicCalculationMatrix(img, 19) != first);
}

KELV_TEST_MAIN(TestCalculationMatrix)
#include "tst_calculationmatrix.moc"
