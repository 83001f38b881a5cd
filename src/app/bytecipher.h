#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Enciphers bytes under a 64-bit key in the format the companion mobile app reads:
// a version byte, a flags byte, then a body of one random byte, an optional
// integrity prefix and the (optionally compressed) data, each body byte chained
// with a key byte and the previous enciphered byte.
//
// The key is always the caller's; this class has no key of its own and never
// writes one to any output.
class ByteCipher
{
public:
    enum Compression { CompressAuto = 0, CompressAlways = 1, CompressNever = 2 };
    enum Integrity { IntegrityNone = 0, IntegrityChecksum = 1, IntegrityHash = 2 };
    enum Result { NoError = 0, NoKeySet = 1, WrongVersion = 2, IntegrityFailed = 3 };
    enum Flag { FlagCompressed = 1, FlagChecksum = 2, FlagHash = 4 };
    static constexpr char FormatVersion = 3;

    // Gives the random first byte of each body; replaceable so that tests can fix it.
    using RandomByteSource = std::function<quint8()>;

    ByteCipher();
    explicit ByteCipher(quint64 key);

    void setKey(quint64 newKey);

    // 0 automatic, 1 always, any other value never.
    int compressionSetting() const { return mCompressionSetting; }
    void setCompressionSetting(int setting) { mCompressionSetting = setting; }
    // 1 checksum, 2 SHA-1, any other value none.
    int integritySetting() const { return mIntegritySetting; }
    void setIntegritySetting(int setting) { mIntegritySetting = setting; }
    // Outcome of the last enciphering or deciphering (a Result).
    int lastResult() const { return mLastResult; }

    void setRandomByteSource(RandomByteSource source);

    QByteArray encipherBytes(const QByteArray& plain);
    QByteArray decipherBytes(const QByteArray& cipher);

    QByteArray encipherTextToBytes(const QString& text);
    QString encipherTextToText(const QString& text);
    QString encipherBytesToText(const QByteArray& plain);
    QString decipherTextToText(const QString& text);
    QString decipherBytesToText(const QByteArray& cipher);
    QByteArray decipherTextToBytes(const QString& text);

private:
    void rebuildKeyBytes();

    quint64 key = 0;
    QByteArray keyBytes;
    int mCompressionSetting = CompressAuto;
    int mIntegritySetting = IntegrityChecksum;
    int mLastResult = NoError;
    RandomByteSource randomByte;
};
