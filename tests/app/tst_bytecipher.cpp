/*
 * Tests ByteCipher against fixed reference encipherings, then checks its flag choices, its
 * integrity checks and the result codes that lastResult() reports. An enciphered text, as these
 * tests read it, starts with a version byte (3) and a flags byte, both stored as they are. A
 * chained body follows: one random byte, then an integrity prefix, then the plain or compressed
 * data. fixedCipher() pins the random byte so outputs can be compared byte for byte. unchainBody()
 * reverses the chaining so tests can inspect the prefix. The text forms are checked as Base64 of
 * the byte forms, with text carried as UTF-8.
 */
#include "app/bytecipher.h"

#include "testenvironment.h"

#include <QSet>

namespace {

// OtherKey differs from TestKey only in its lowest byte. By unchainBody's scheme that byte masks
// body bytes 0, 8, 16 and so on, so a wrong-key reading garbles the random byte and part of the
// prefix.
constexpr quint64 TestKey = 0x0123456789ABCDEFULL;
constexpr quint64 OtherKey = 0x0123456789ABCDEEULL;
// fixedCipher() feeds this byte to every enciphering. It comes back as the first body byte, which
// is why emptyInputGivesFiveBytes expects the unchained body to start with a5.
constexpr quint8 FixedRandomByte = 0xA5;

// Output of data/bytecipher_reference.py (TestKey, random byte 0xA5):
// name, compression setting, integrity setting, plain hex ("-" for none), enciphered hex.
const char* const referenceOutput = R"(
empty 0 1 - 03024a872c
digits_checksum 2 1 313233343536373839 03024a17d26a3f495e6ab349da6a
hello_sha1 2 2 48656c6c6f2c20576f726c6421 03044a8d2c3a775504915bc1c11b29bbf207aa9fc215737e3855d674f35a6a40117cf71b
hello_plain 2 0 48656c6c6f 03004acf01e4efc5
repetitive_auto 0 1 4b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c76204b656c7620 03034aa4ff761154bfc6f3cd286c2234e7f8ed248faaf3f507
equal_length_auto 0 1 4861726d6f6e696520756e64204672696564656e206675657220616c6c6520576573656e2e204861726d6f6e696520756e64204672 03024a1d6faea89fd1bf3e9a54fdefc483a20bb4769a99b9f4d55ce42ad196b2fd901af70be7f3d39eb17efb31cac0eaa7cf45a8769192f792e1
short_always 1 1 616263 03034a65f9701752720b3eb85f9cfdb899d53bd1
utf8_auto 0 1 4772c3bcc39f6520e2988020e697a5e69cac 03024a4cb6786deb74b6c66ee58e71b4b75028400d18d3
)";

// Returns the enciphered bytes of the first row whose name matches, or an empty array if no row
// does. Callers that misspell a name therefore get an empty input rather than a crash.
QByteArray referenceCipher(const char* name)
{
    // The literal opens with a newline, and trimmed() drops it so the first split line is a real
    // row.
    for (const QByteArray& line : QByteArray(referenceOutput).trimmed().split('\n')) {
        // QList::value() returns an empty array for a missing field, so a short row cannot index
        // out of range.
        const QList<QByteArray> f = line.split(' ');
        if (f.value(0) == name)
            return QByteArray::fromHex(f.value(4));
    }
    return QByteArray();
}

// The cipher is returned with the fixed random-byte source already set, so its output matches the
// reference rows exactly.
ByteCipher fixedCipher(quint64 key = TestKey)
{
    ByteCipher cipher(key);
    cipher.setRandomByteSource([] { return FixedRandomByte; });
    return cipher;
}

// Undoes the chaining of the body by hand, so a test can look at the prefix.
QByteArray unchainBody(const QByteArray& cipher, quint64 key)
{
    // The version and flags bytes stand outside the chaining and are dropped.
    QByteArray body = cipher.mid(2);
    quint8 previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        const quint8 c = quint8(body.at(i));
        // Each body byte is XORed with one key byte, lowest first, and with the previous cipher
        // byte. For i = 9 the key byte is key >> 8, which for TestKey is 0xCD.
        body[i] = char(c ^ quint8(key >> (8 * (i % 8))) ^ previous);
        // Chaining runs on cipher bytes, so when deciphering an altered byte spoils only its own
        // plain byte and the next one.
        previous = c;
    }
    return body;
}

} // namespace

// The data slots pair with their test slots: QtTest runs each test once per row added by the
// matching _data function.
class TestByteCipher : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void emptyInputGivesFiveBytes();
    void checksumOfDigits();
    void flagsFollowSettings_data();
    void flagsFollowSettings();
    void randomByteChangesTheBody();
    void tamperingFailsIntegrity_data();
    void tamperingFailsIntegrity();
    void truncatedPrefixFailsIntegrity_data();
    void truncatedPrefixFailsIntegrity();
    void bothIntegrityFlagsTestOnlyTheChecksum();
    void wrongKeyFailsIntegrity();
    void damagedCompressedDataWithoutPrefixFails();
    void wrongVersion_data();
    void wrongVersion();
    void shortInputKeepsLastResult();
    void bodyOfOnlyTheRandomByte();
    void noKey_data();
    void noKey();
    void textRoundTrips_data();
    void textRoundTrips();
    void textFormsAreBase64OfTheBytes();
    void outputNeverCarriesTheKey();
};

void TestByteCipher::knownAnswers_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("integrity");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("expected");
    for (const QByteArray& line : QByteArray(referenceOutput).trimmed().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // Empty input is written as "-", because fromHex would otherwise have to parse an empty
        // field.
        const QByteArray plain = f.at(3) == "-" ? QByteArray() : QByteArray::fromHex(f.at(3));
        QTest::newRow(f.at(0).constData())
            << f.at(1).toInt() << f.at(2).toInt() << plain << QByteArray::fromHex(f.at(4));
    }
}

void TestByteCipher::knownAnswers()
{
    QFETCH(int, compression);
    QFETCH(int, integrity);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, expected);

    // Enciphering uses the fixed random byte, so the output must match the reference bytes
    // exactly.
    ByteCipher cipher = fixedCipher();
    cipher.setCompressionSetting(compression);
    cipher.setIntegritySetting(integrity);
    QCOMPARE(cipher.encipherBytes(plain).toHex(), expected.toHex());
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));

    // Deciphering honours the flags of the text, whatever the reader's own settings.
    ByteCipher reader(TestKey);
    QCOMPARE(reader.decipherBytes(expected), plain);
    QCOMPARE(reader.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::emptyInputGivesFiveBytes()
{
    ByteCipher cipher = fixedCipher();
    // Empty input under the default settings still yields version, flags and three body bytes.
    // Those body bytes are the random byte and a two-byte checksum, which is zero for no data.
    const QByteArray out = cipher.encipherBytes(QByteArray());
    QCOMPARE(out.size(), 5);
    QCOMPARE(out.at(0), char(3));
    QCOMPARE(out.at(1), char(ByteCipher::FlagChecksum));
    QCOMPARE(unchainBody(out, TestKey).toHex(), QByteArray("a50000"));
}

void TestByteCipher::checksumOfDigits()
{
    ByteCipher cipher = fixedCipher();
    // With compression off, the unchained body is the random byte, a two-byte checksum, then the
    // input as it stands.
    cipher.setCompressionSetting(ByteCipher::CompressNever);
    const QByteArray body = unchainBody(cipher.encipherBytes("123456789"), TestKey);
    // Body bytes 1 and 2 hold the checksum of "123456789", the usual check string for a checksum.
    QCOMPARE(body.mid(1, 2).toHex(), QByteArray("906e"));
    QCOMPARE(body.mid(3), QByteArray("123456789"));
}

void TestByteCipher::flagsFollowSettings_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("integrity");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("flags");

    // A 5-byte text is too short to gain from compression. The 50 repeats of a 22-byte phrase
    // (1100 bytes) compress well.
    const QByteArray shortText("short");
    const QByteArray longText = QByteArray("Harmonie und Frieden. ").repeated(50);
    // Per these rows the flag bits are 1 compressed, 2 checksum and 4 hash. For example, SHA-1
    // with compression gives 4 + 1 = 5.
    QTest::newRow("auto, short stays plain") << 0 << 1 << shortText << 2;
    QTest::newRow("auto, repetitive compressed") << 0 << 1 << longText << 3;
    QTest::newRow("always, short compressed anyway") << 1 << 1 << shortText << 3;
    QTest::newRow("never, repetitive stays plain") << 2 << 1 << longText << 2;
    // Compression value 7 acts like "never", and integrity -1 acts like "none".
    QTest::newRow("other compression value means never") << 7 << 1 << longText << 2;
    QTest::newRow("sha1") << 0 << 2 << longText << 5;
    QTest::newRow("no integrity") << 0 << 0 << longText << 1;
    QTest::newRow("other integrity value means none") << 2 << -1 << shortText << 0;
}

void TestByteCipher::flagsFollowSettings()
{
    QFETCH(int, compression);
    QFETCH(int, integrity);
    QFETCH(QByteArray, plain);
    QFETCH(int, flags);

    ByteCipher cipher(TestKey);
    cipher.setCompressionSetting(compression);
    cipher.setIntegritySetting(integrity);
    const QByteArray out = cipher.encipherBytes(plain);
    QCOMPARE(int(out.at(1)), flags);
    if (flags & ByteCipher::FlagCompressed)
        QVERIFY(out.size() < plain.size() || compression == ByteCipher::CompressAlways);
    QCOMPARE(ByteCipher(TestKey).decipherBytes(out), plain);
}

// Two ciphers with random bytes 1 and 2 must differ in every body byte but agree in the unchained
// header.
void TestByteCipher::randomByteChangesTheBody()
{
    ByteCipher first(TestKey);
    first.setRandomByteSource([] { return quint8(0x01); });
    ByteCipher second(TestKey);
    second.setRandomByteSource([] { return quint8(0x02); });
    const QByteArray a = first.encipherBytes("Sendung");
    const QByteArray b = second.encipherBytes("Sendung");
    QCOMPARE(a.left(2), b.left(2));
    // The chaining carries the first difference into every later byte.
    for (int i = 2; i < a.size(); ++i)
        QVERIFY2(a.at(i) != b.at(i), qPrintable(QString::number(i)));
    // Each cipher reads the other's output: the random byte travels inside the body, so a reader
    // needs no agreement on it.
    QCOMPARE(first.decipherBytes(b), QByteArray("Sendung"));
    QCOMPARE(second.decipherBytes(a), QByteArray("Sendung"));

    // Without a fixed source the random byte really varies between encipherings.
    ByteCipher system(TestKey);
    QSet<QByteArray> seen;
    for (int i = 0; i < 32; ++i)
        seen.insert(system.encipherBytes("Sendung"));
    QVERIFY(seen.size() > 1);
}

void TestByteCipher::tamperingFailsIntegrity_data()
{
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<int>("position");
    // Every body position of a checksum, a SHA-1 and a compressed text is altered in turn, giving
    // one row per byte.
    for (const char* name : {"digits_checksum", "hello_sha1", "repetitive_auto"}) {
        const QByteArray cipher = referenceCipher(name);
        for (int position = 2; position < cipher.size(); ++position)
            QTest::addRow("%s byte %d", name, position) << cipher << position;
    }
}

void TestByteCipher::tamperingFailsIntegrity()
{
    QFETCH(QByteArray, cipher);
    QFETCH(int, position);
    // Flipping bit 4 of one cipher byte changes two deciphered bytes. The integrity prefix must
    // then fail, and no partial plain text may come back.
    cipher[position] = char(cipher.at(position) ^ 0x10);
    ByteCipher reader(TestKey);
    QVERIFY(reader.decipherBytes(cipher).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::IntegrityFailed));
}

void TestByteCipher::truncatedPrefixFailsIntegrity_data()
{
    QTest::addColumn<QByteArray>("cipher");
    // Chaining runs forwards, so a cut leaves the bytes before it intact.
    QTest::newRow("one checksum byte") << referenceCipher("digits_checksum").left(4);
    // Version, flags, random byte and 19 of the 20 SHA-1 digest bytes, with no data after them.
    QTest::newRow("nineteen hash bytes") << referenceCipher("hello_sha1").left(2 + 1 + 19);
}

void TestByteCipher::truncatedPrefixFailsIntegrity()
{
    QFETCH(QByteArray, cipher);
    ByteCipher reader(TestKey);
    QVERIFY(reader.decipherBytes(cipher).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::IntegrityFailed));
}

void TestByteCipher::bothIntegrityFlagsTestOnlyTheChecksum()
{
    // The flags byte is not enciphered: marking a checksum text as also hashed
    // must not make the reader look for a digest.
    QByteArray cipher = referenceCipher("digits_checksum");
    cipher[1] = char(ByteCipher::FlagChecksum | ByteCipher::FlagHash);
    ByteCipher reader(TestKey);
    QCOMPARE(reader.decipherBytes(cipher), QByteArray("123456789"));
    QCOMPARE(reader.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::wrongKeyFailsIntegrity()
{
    // One reader is reused for every row, so each row's IntegrityFailed is set afresh and not
    // carried over.
    ByteCipher reader(OtherKey);
    for (const char* name : {"digits_checksum", "hello_sha1", "repetitive_auto", "utf8_auto"}) {
        QVERIFY(reader.decipherBytes(referenceCipher(name)).isEmpty());
        QCOMPARE(reader.lastResult(), int(ByteCipher::IntegrityFailed));
    }
}

void TestByteCipher::damagedCompressedDataWithoutPrefixFails()
{
    // Without a checksum only the decompression can notice damage; it must not read as success.
    ByteCipher writer(TestKey);
    // CompressAlways with no integrity prefix gives flags exactly FlagCompressed, which the check
    // on the flags byte confirms.
    writer.setCompressionSetting(ByteCipher::CompressAlways);
    writer.setIntegritySetting(ByteCipher::IntegrityNone);
    QByteArray cipher = writer.encipherBytes(QByteArray("Heilsame Schwingung"));
    QCOMPARE(int(cipher.at(1)), int(ByteCipher::FlagCompressed));
    // The last byte belongs to the stream's own checksum.
    cipher[cipher.size() - 1] = char(cipher.at(cipher.size() - 1) ^ 0x40);
    ByteCipher reader(TestKey);
    QVERIFY(reader.decipherBytes(cipher).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::IntegrityFailed));

    // Compressed empty input must decipher to empty with NoError. An empty result alone therefore
    // does not mean failure; lastResult() tells the two apart.
    const QByteArray emptyCompressed = writer.encipherBytes(QByteArray());
    QVERIFY(reader.decipherBytes(emptyCompressed).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::wrongVersion_data()
{
    QTest::addColumn<char>("version");
    QTest::newRow("0") << char(0);
    QTest::newRow("2") << char(2);
    QTest::newRow("4") << char(4);
    // A Base64 form of any text with version 3 starts with 'A', because the top six bits of 0x03
    // are zero. Passing such text as bytes must be rejected by version.
    QTest::newRow("Base64 text given as bytes") << 'A';
}

void TestByteCipher::wrongVersion()
{
    QFETCH(char, version);
    QByteArray cipher = referenceCipher("digits_checksum");
    // Only the version byte is changed; the rest is a valid reference enciphering.
    cipher[0] = version;
    ByteCipher reader(TestKey);
    // Every rejected version logs this exact warning. ignoreMessage also makes QtTest fail if the
    // warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(reader.decipherBytes(cipher).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::WrongVersion));
}

void TestByteCipher::shortInputKeepsLastResult()
{
    ByteCipher reader(TestKey);
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    // Three bytes with version 7 are long enough to be checked for version, which sets
    // WrongVersion.
    reader.decipherBytes(QByteArrayLiteral("\x07\x02\x00"));
    QCOMPARE(reader.lastResult(), int(ByteCipher::WrongVersion));

    // Inputs shorter than three bytes (version, flags, random byte) come back empty and leave
    // lastResult() as it was. Both following checks depend on the earlier WrongVersion.
    QVERIFY(reader.decipherBytes(QByteArrayLiteral("\x03\x02")).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::WrongVersion));
    QVERIFY(reader.decipherBytes(QByteArray()).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::WrongVersion));
}

void TestByteCipher::bodyOfOnlyTheRandomByte()
{
    ByteCipher reader(TestKey);
    // The first call leaves IntegrityFailed behind, so the next check shows NoError being set
    // again.
    reader.decipherBytes(referenceCipher("digits_checksum").left(4));
    QCOMPARE(reader.lastResult(), int(ByteCipher::IntegrityFailed));
    // Version 3, no flags and a single body byte is a complete text holding only the random byte.
    // It deciphers to empty input without error.
    QVERIFY(reader.decipherBytes(QByteArrayLiteral("\x03\x00\x5a")).isEmpty());
    QCOMPARE(reader.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::noKey_data()
{
    QTest::addColumn<QString>("operation");
    // The list covers all eight public operations, one row each, so a missed key check in any of
    // them is caught.
    for (const char* op : {"encipherBytes", "decipherBytes", "encipherTextToBytes", "encipherTextToText",
                           "encipherBytesToText", "decipherTextToText", "decipherBytesToText",
                           "decipherTextToBytes"})
        QTest::newRow(op) << QString::fromLatin1(op);
}

void TestByteCipher::noKey()
{
    QFETCH(QString, operation);
    const QByteArray cipherBytes = referenceCipher("digits_checksum");
    // The text forms take Base64 of the same reference bytes.
    const QString cipherText = QString::fromLatin1(cipherBytes.toBase64());

    // A default-constructed cipher has no key. Every operation must then log "No key set." once,
    // return empty and report NoKeySet.
    ByteCipher cipher;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    bool empty = false;
    if (operation == "encipherBytes")
        empty = cipher.encipherBytes("123456789").isEmpty();
    else if (operation == "decipherBytes")
        empty = cipher.decipherBytes(cipherBytes).isEmpty();
    else if (operation == "encipherTextToBytes")
        empty = cipher.encipherTextToBytes(QStringLiteral("Text")).isEmpty();
    else if (operation == "encipherTextToText")
        empty = cipher.encipherTextToText(QStringLiteral("Text")).isEmpty();
    else if (operation == "encipherBytesToText")
        empty = cipher.encipherBytesToText("Text").isEmpty();
    else if (operation == "decipherTextToText")
        empty = cipher.decipherTextToText(cipherText).isEmpty();
    else if (operation == "decipherBytesToText")
        empty = cipher.decipherBytesToText(cipherBytes).isEmpty();
    else if (operation == "decipherTextToBytes")
        empty = cipher.decipherTextToBytes(cipherText).isEmpty();
    QVERIFY(empty);
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoKeySet));

    // Once the key is given, the same object works.
    cipher.setKey(TestKey);
    QCOMPARE(cipher.decipherBytes(cipherBytes), QByteArray("123456789"));
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("Sendung 42: Harmonie");
    QTest::newRow("latin-1") << QStringLiteral("Grüße aus Köln, Maß");
    QTest::newRow("outside latin-1") << QStringLiteral("Ωμέγα — 日本語 — ☀ — \U0001F33F");
    // Forty repeats of a JSON line are long and repetitive enough to be compressed under the
    // default automatic setting.
    QTest::newRow("long json, compressed")
        << QStringLiteral("{\"zeile00000\": {\"text\": \"Rose — Blüte\", \"rate\": \"123\"}}\n").repeated(40);
}

void TestByteCipher::textRoundTrips()
{
    QFETCH(QString, text);
    ByteCipher cipher(TestKey);

    // Each pair checks one direction of the conversion together with its partner: text to text,
    // text via bytes, and UTF-8 bytes via Base64 text.
    const QString base64 = cipher.encipherTextToText(text);
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));
    QCOMPARE(cipher.decipherTextToText(base64), text);
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));

    QCOMPARE(cipher.decipherBytesToText(cipher.encipherTextToBytes(text)), text);
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));

    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(cipher.decipherTextToBytes(cipher.encipherBytesToText(utf8)), utf8);
    QCOMPARE(cipher.lastResult(), int(ByteCipher::NoError));
}

void TestByteCipher::textFormsAreBase64OfTheBytes()
{
    ByteCipher cipher = fixedCipher();
    const QByteArray expected = referenceCipher("utf8_auto");
    const QString text = QStringLiteral("Grüße ☀ 日本");
    // The reference row "utf8_auto" was made from the UTF-8 bytes of this string. Enciphering text
    // must therefore use UTF-8, and the text forms must be Latin-1 Base64 of the same bytes.
    QCOMPARE(cipher.encipherTextToBytes(text), expected);
    QCOMPARE(cipher.encipherTextToText(text), QString::fromLatin1(expected.toBase64()));
    QCOMPARE(cipher.encipherBytesToText(text.toUtf8()), QString::fromLatin1(expected.toBase64()));
    QCOMPARE(cipher.decipherTextToText(QString::fromLatin1(expected.toBase64())), text);
    QCOMPARE(cipher.decipherBytesToText(expected), text);
}

namespace {
// These are filled by captureMessage while it is installed as the Qt message handler, and cleared
// at the start of the test that uses them.
QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages << message;
}
} // namespace

void TestByteCipher::outputNeverCarriesTheKey()
{
    capturedMessages.clear();
    // Replacing the handler catches every message, including ones QTest::ignoreMessage would
    // otherwise swallow. It must be restored before the comparison so QtTest's own output is not
    // captured.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    {
        ByteCipher cipher;
        // This covers, in order: an enciphering without a key, a good round trip, a text with
        // version 9 and a wrong-key deciphering.
        cipher.encipherBytes("x");
        cipher.setKey(TestKey);
        const QByteArray good = cipher.encipherBytes("Sendung");
        cipher.decipherBytes(good);
        cipher.decipherBytes(QByteArrayLiteral("\x09\x02\x00\x00"));
        ByteCipher(OtherKey).decipherBytes(good);
    }
    qInstallMessageHandler(previous);

    const QStringList expected{QStringLiteral("No key set."), QStringLiteral("Invalid version or not a cyphertext.")};
    // Messages are compared whole and in order: only the no-key warning and the version warning
    // appear. The good round trip and the wrong-key integrity failure log nothing, and no message
    // carries extra text.
    QCOMPARE(capturedMessages, expected);
}

KELV_TEST_MAIN(TestByteCipher)

#include "tst_bytecipher.moc"
