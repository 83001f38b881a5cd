#include "picturefixtures.h"

#include <QtEndian>

namespace KelvTest {

namespace {

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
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
    QByteArray compressed = qCompress(QByteArray(int(rowBytes * height), '\0'), 9);
    // qCompress puts the length in front of the zlib stream that PNG wants.
    compressed.remove(0, 4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed)
           + chunk("IEND", QByteArray());
}

} // namespace KelvTest
