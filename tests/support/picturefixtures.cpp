/*
 * Builds a tiny PNG that decodes to a huge image, from the signature and three length-prefixed,
 * CRC-checked chunks, and compares two pictures channel by channel after premultiplying both.
 */
#include "picturefixtures.h"

#include <QtEndian>

namespace KelvTest {

namespace {

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only when the register is odd.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    // The length counts only the data, while the CRC covers type and data: an empty IEND gives 4 +
    // 4 + 0 + 4 = 12 bytes.
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QByteArray hugePng(int width, int height)
{
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header += char(1); // bit depth
    header += char(0); // greyscale
    header += QByteArray(3, '\0'); // compression, filter, interlace
    // Every row: filter byte 0 and its bits, all zero.
    const qint64 rowBytes = 1 + (qint64(width) + 7) / 8;
    // Each row is one filter byte plus one bit per pixel, rounded up: a width of 10 gives 1 + 17 /
    // 8 = 3 bytes. All zeros compress to almost nothing at level 9.
    QByteArray compressed = qCompress(QByteArray(int(rowBytes * height), '\0'), 9);
    // qCompress puts the length in front of the zlib stream that PNG wants.
    compressed.remove(0, 4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed)
           + chunk("IEND", QByteArray());
}

QString pictureDifference(const QImage& actual, const QImage& expected, int tolerance)
{
    // Two null pictures pass: both sizes are 0x0, no pixel is compared, and the result is empty.
    if (actual.isNull() != expected.isNull())
        return actual.isNull() ? QStringLiteral("no picture, expected one") : QStringLiteral("a picture, expected none");
    if (actual.size() != expected.size())
        return QStringLiteral("%1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage shown = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage wanted = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* wantedRow = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = row[x];
            const QRgb b = wantedRow[x];
            // The gap is the largest of the four channel differences: ff102030 against ff132030 is
            // 3 apart and passes the default tolerance of 3, since only a larger gap fails.
            const int apart = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                   qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            // The first failing pixel in row order ends the search, with both values printed as
            // eight hex digits.
            if (apart > tolerance)
                return QStringLiteral("pixel (%1, %2) is %3 (premultiplied), expected %4: %5 levels apart, %6 allowed")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QLatin1Char('0'))
                    .arg(b, 8, 16, QLatin1Char('0'))
                    .arg(apart)
                    .arg(tolerance);
        }
    }
    return QString();
}

} // namespace KelvTest
