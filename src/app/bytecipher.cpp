/*
 * Reversibly encodes bytes under a 64-bit key. It optionally compresses the data and puts a random
 * byte first, then a 16-bit checksum or SHA-1 digest of the data. The result is XOR-chained with
 * the key bytes, each output byte also mixing in the previous output byte, behind an unenciphered
 * version byte and flags byte. decipherBytes reverses these steps in the opposite order and checks
 * what the flags announce. The text variants wrap this with UTF-8 and Base64. A key must be set
 * first, and each call records its outcome in mLastResult.
 */
#include "bytecipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtDebug>

namespace {

// Sizes of the integrity field that follows the random byte: two bytes for the checksum, twenty
// for a SHA-1 digest.
constexpr int ChecksumLength = 2;
constexpr int HashLength = 20;
constexpr int CompressionLevel = 9;

quint16 checksum(const QByteArray& data)
{
    return qChecksum(data.constData(), uint(data.size()), Qt::ChecksumIso3309);
}

QByteArray sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

// Default source of the leading random byte; setRandomByteSource can swap it, for example for a
// fixed byte so that output repeats.
quint8 systemRandomByte()
{
    return quint8(QRandomGenerator::global()->generate() & 0xFF);
}

} // namespace

ByteCipher::ByteCipher()
    : randomByte(systemRandomByte)
{
}

ByteCipher::ByteCipher(quint64 key)
    : ByteCipher()
{
    setKey(key);
}

void ByteCipher::setKey(quint64 newKey)
{
    key = newKey;
    rebuildKeyBytes();
}

// Key bytes are taken low byte first: key 0x0102 gives 0x02, 0x01, then six zero bytes. keyBytes
// stays empty until a key is set, which is what both cipher methods test.
void ByteCipher::rebuildKeyBytes()
{
    keyBytes.resize(8);
    for (int i = 0; i < 8; ++i)
        keyBytes[i] = char((key >> (8 * i)) & 0xFF);
}

void ByteCipher::setRandomByteSource(RandomByteSource source)
{
    // An empty source falls back to the system one, so randomByte can always be called.
    randomByte = source ? std::move(source) : RandomByteSource(systemRandomByte);
}

QByteArray ByteCipher::encipherBytes(const QByteArray& plain)
{
    if (keyBytes.isEmpty()) {
        qWarning("No key set.");
        mLastResult = NoKeySet;
        return QByteArray();
    }

    QByteArray data = plain;
    char flags = 0;
    // Auto keeps the compressed form only when it is strictly smaller; the flag tells
    // decipherBytes whether to uncompress.
    if (mCompressionSetting == CompressAlways) {
        data = qCompress(data, CompressionLevel);
        flags |= FlagCompressed;
    } else if (mCompressionSetting == CompressAuto) {
        const QByteArray compressed = qCompress(data, CompressionLevel);
        if (data.size() > compressed.size()) {
            data = compressed;
            flags |= FlagCompressed;
        }
    }

    QByteArray body;
    body.reserve(1 + HashLength + data.size());
    // Because of the chaining, this random byte changes every byte after it, so the same text
    // under the same key gives up to 256 different outputs.
    body.append(char(randomByte()));
    if (mIntegritySetting == IntegrityChecksum) {
        flags |= FlagChecksum;
        const quint16 sum = checksum(data);
        // High byte first; decipherBytes reassembles the checksum in that order.
        body.append(char(sum >> 8));
        body.append(char(sum & 0xFF));
    } else if (mIntegritySetting == IntegrityHash) {
        flags |= FlagHash;
        body.append(sha1(data));
    }
    body.append(data);

    // Each output byte is input ^ keyBytes[i % 8] ^ previous output. With body 0x10, 0x20 and key
    // bytes 0x01, 0x02: 0x10^0x01^0 = 0x11, then 0x20^0x02^0x11 = 0x33.
    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        previous = char(body.at(i) ^ keyBytes.at(i % 8) ^ previous);
        body[i] = previous;
    }

    QByteArray result;
    result.reserve(2 + body.size());
    // Version and flags stay unenciphered, so decipherBytes can check them before undoing the
    // chain.
    result.append(FormatVersion);
    result.append(flags);
    result.append(body);
    mLastResult = NoError;
    return result;
}

QByteArray ByteCipher::decipherBytes(const QByteArray& cipher)
{
    if (keyBytes.isEmpty()) {
        qWarning("No key set.");
        mLastResult = NoKeySet;
        return QByteArray();
    }
    // Input too short for version, flags and random byte returns empty without touching
    // mLastResult, which keeps the previous call's value.
    if (cipher.size() < 3)
        return QByteArray();
    if (cipher.at(0) != FormatVersion) {
        mLastResult = WrongVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }

    const int flags = quint8(cipher.at(1));
    QByteArray body = cipher.mid(2);
    char previous = 0;
    // Undoing the chain needs the previous enciphered byte, not the recovered one: 0x33^0x02^0x11
    // gives back 0x20.
    for (int i = 0; i < body.size(); ++i) {
        const char enciphered = body.at(i);
        body[i] = char(enciphered ^ keyBytes.at(i % 8) ^ previous);
        previous = enciphered;
    }
    // Drops the random byte, which carries nothing but variation.
    QByteArray data = body.mid(1);

    // The checksum flag is tested first; encipherBytes never sets both flags at once.
    if (flags & FlagChecksum) {
        if (data.size() < ChecksumLength) {
            mLastResult = IntegrityFailed;
            return QByteArray();
        }
        const quint16 stored = quint16((quint8(data.at(0)) << 8) | quint8(data.at(1)));
        data.remove(0, ChecksumLength);
        if (checksum(data) != stored) {
            mLastResult = IntegrityFailed;
            return QByteArray();
        }
    } else if (flags & FlagHash) {
        if (data.size() < HashLength) {
            mLastResult = IntegrityFailed;
            return QByteArray();
        }
        const QByteArray stored = data.left(HashLength);
        data.remove(0, HashLength);
        if (sha1(data) != stored) {
            mLastResult = IntegrityFailed;
            return QByteArray();
        }
    }

    if (flags & FlagCompressed) {
        // The first four bytes give the plain length; an empty result for a non-empty
        // text means the compressed data is damaged, which must not pass as success.
        const bool expectsData = data.size() < 4 || data.at(0) || data.at(1) || data.at(2) || data.at(3);
        data = qUncompress(data);
        if (data.isEmpty() && expectsData) {
            mLastResult = IntegrityFailed;
            return QByteArray();
        }
    }

    mLastResult = NoError;
    return data;
}

QByteArray ByteCipher::encipherTextToBytes(const QString& text)
{
    return encipherBytes(text.toUtf8());
}

QString ByteCipher::encipherTextToText(const QString& text)
{
    return encipherBytesToText(text.toUtf8());
}

// Base64 output is plain ASCII, so Latin-1 converts it to a QString without loss.
QString ByteCipher::encipherBytesToText(const QByteArray& plain)
{
    return QString::fromLatin1(encipherBytes(plain).toBase64());
}

QString ByteCipher::decipherTextToText(const QString& text)
{
    return QString::fromUtf8(decipherTextToBytes(text));
}

QString ByteCipher::decipherBytesToText(const QByteArray& cipher)
{
    return QString::fromUtf8(decipherBytes(cipher));
}

QByteArray ByteCipher::decipherTextToBytes(const QString& text)
{
    return decipherBytes(QByteArray::fromBase64(text.toLatin1()));
}
