// Seeded draws and the numbers of a picture stay exactly what they have always been:
// analyses saved by earlier versions must stay reproducible. The fingerprints below
// were recorded with the generator as QRandomGenerator(seed) delivers it, before the
// seeded draws were computed without it.
#include "datafixtures.h"
#include "testenvironment.h"

#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// A plain 32-bit LCG that spreads seeds over the whole range independently of the
// generator under test.
QVector<quint32> spreadSeeds(int count, quint32 start)
{
    // Returns count seeds from a 32-bit linear congruential step; the start value itself is never
    // in the list, only its successors.
    QVector<quint32> seeds;
    seeds.reserve(count);
    quint32 x = start;
    for (int i = 0; i < count; ++i) {
        // quint32 arithmetic wraps modulo 2^32, so the step needs no masking; from start 1 the
        // first seed is 1664525 + 1013904223 = 1015568748.
        x = x * 1664525u + 1013904223u;
        seeds.append(x);
    }
    return seeds;
}

// Consecutive seeds 0 to count - 1, so the smallest seeds, 0 included, are covered as they are.
QVector<quint32> firstSeeds(int count)
{
    QVector<quint32> seeds;
    for (int i = 0; i < count; ++i)
        seeds.append(quint32(i));
    return seeds;
}

// Folds a stream of 32-bit values into one SHA-256 digest, of which a short hex prefix is compared
// against the recorded strings.
class Fingerprint
{
public:
    void add(quint32 value)
    {
        // Bytes are taken low first by shifting, so the digest is the same on little- and
        // big-endian hosts: 0x01020304 is fed as 04 03 02 01.
        const char bytes[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                               char(value >> 24)};
        hash.addData(bytes, 4);
    }
    // Keeps the first 24 hex digits, that is the first 12 bytes of the digest, the length of each
    // recorded fingerprint part.
    QByteArray hex() { return hash.result().toHex().left(24); }

private:
    QCryptographicHash hash{QCryptographicHash::Sha256};
};


} // namespace

class TestSeededDraws : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void seededValuesUnchanged_data();
    void seededValuesUnchanged();
    void pictureNumbersUnchanged_data();
    void pictureNumbersUnchanged();
};

void TestSeededDraws::cleanup()
{
    // The picture test installs a generator that lives on its own stack; dropping the pointer
    // after every test keeps it from outliving that generator.
    RadionicRandom::setGlobalGenerator(nullptr);
}

void TestSeededDraws::seededValuesUnchanged_data()
{
    QTest::addColumn<QVector<quint32>>("seeds");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("fingerprint");

    QTest::newRow("seeds 0 to 4095, first value") << firstSeeds(4096) << 1 << QByteArray("e2393c1a2174755d1919567a/0625b96db4e8ff25282f57d4");
    QTest::newRow("8192 spread seeds, first value") << spreadSeeds(8192, 1) << 1 << QByteArray("d63e44259b678ea430aefe8e/9a34aa184475051df51fa9b4");
    QTest::newRow("2048 spread seeds, two values") << spreadSeeds(2048, 2) << 2 << QByteArray("5c8624c586d41cd271f9403c/47081d09eec33fa475260a7b");
    QTest::newRow("2048 spread seeds, five values") << spreadSeeds(2048, 3) << 5 << QByteArray("a9a8798a2bc17ac6d3ab7519/56c69a2c408138af2e5b59fd");
    // Lengths 624, 625 and 1300 lie at, just past and beyond twice the size the row names call a
    // whole state, so draws running over that boundary are covered.
    QTest::newRow("256 spread seeds, a whole state") << spreadSeeds(256, 4) << 624 << QByteArray("3c255ae168833d6e4160d956/35ea70aefb7c4b82ca96a0a8");
    QTest::newRow("256 spread seeds, one past the state") << spreadSeeds(256, 5) << 625 << QByteArray("81957b242b5dc1607a1942af/c340b08ef51e877664f13948");
    QTest::newRow("64 spread seeds, two states and more") << spreadSeeds(64, 6) << 1300 << QByteArray("d72cb4520f0bd78d318decbb/e061ce5583246c8d0d36ca4d");
    // Seeds at both ends of the signed and the unsigned 32-bit range.
    QTest::newRow("extreme seeds, three values")
        << QVector<quint32>{0u, 1u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu} << 3 << QByteArray("bec53d231f37d2752a1be02a/dbf48ec943a6fc93538f1427");
}

void TestSeededDraws::seededValuesUnchanged()
{
    QFETCH(QVector<quint32>, seeds);
    QFETCH(int, count);
    QFETCH(QByteArray, fingerprint);

    Fingerprint values;
    Fingerprint draws;
    QVector<quint32> firstValues;
    for (quint32 seed : qAsConst(seeds)) {
        // Every data row asks for at least one value, so constFirst below always has an element.
        const QVector<quint32> v = RadionicRandom::seededValues(seed, count);
        QCOMPARE(v.size(), count);
        for (quint32 x : v)
            values.add(x);
        firstValues.append(v.constFirst());
        // One bounded draw per seed; a negative result wraps when cast, -17 becoming 0xffffffef,
        // so the fingerprint covers the sign as well.
        draws.add(quint32(seededRandomIntInRange(-17, 1000, seed)));
    }
    // Many seeds at once give what each gives alone, whatever the length of the list and
    // whichever way this processor computes them.
    QCOMPARE(RadionicRandom::firstSeededValues(seeds), firstValues);
    // Each kernel this processor offers must agree with the per-seed values; "generic" has to be
    // among them, so at least one kernel is always checked.
    const QStringList kernels = RadionicRandom::firstSeededValueKernels();
    QVERIFY(kernels.contains(QStringLiteral("generic")));
    for (const QString& kernel : kernels) {
        QCOMPARE(RadionicRandom::firstSeededValues(seeds, kernel), firstValues);
        // Lists of 5 and 33 seeds test lengths shorter than the full row; mid stops at the list's
        // size, so for the six extreme seeds both give the whole list.
        QCOMPARE(RadionicRandom::firstSeededValues(seeds.mid(0, 5), kernel), firstValues.mid(0, 5));
        QCOMPARE(RadionicRandom::firstSeededValues(seeds.mid(0, 33), kernel), firstValues.mid(0, 33));
        QCOMPARE(RadionicRandom::firstSeededValues({}, kernel), QVector<quint32>());
    }
    // The expected strings hold the value digest and the draw digest joined by a slash, in that
    // order.
    const QByteArray both = values.hex() + '/' + draws.hex();
    QCOMPARE(both, fingerprint);
}

void TestSeededDraws::pictureNumbersUnchanged_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<uint>("globalSeed");
    QTest::addColumn<QByteArray>("fingerprint");

    // 5,490 numbers are what a full analysis of all built-in databases asks for.
    QTest::newRow("full HD, 5490 numbers") << int(QImage::Format_RGB32) << 5490 << 7u << QByteArray("c14aba904be94c8fa46b5017");
    QTest::newRow("full HD, 61 numbers") << int(QImage::Format_RGB32) << 61 << 8u << QByteArray("710eff531266e454bc8bd032");
    QTest::newRow("full HD, one number") << int(QImage::Format_ARGB32) << 1 << 9u << QByteArray("ebd40e1f54b57a49a8e69c1c");
    QTest::newRow("full HD as RGB888, 1000 numbers") << int(QImage::Format_RGB888) << 1000 << 10u << QByteArray("e44e9fedbb681dfa9bf93195");
}

void TestSeededDraws::pictureNumbersUnchanged()
{
    QFETCH(int, format);
    QFETCH(int, anzahl);
    QFETCH(uint, globalSeed);
    QFETCH(QByteArray, fingerprint);

    // A fixed global seed makes the noise drawn while computing the picture numbers repeatable;
    // cleanup removes the pointer again.
    QRandomGenerator global(globalSeed);
    RadionicRandom::setGlobalGenerator(&global);
    // The format travels through the data table as int and is cast back to QImage::Format here.
    const QList<quint32> numbers = CalculationMatrix::radionicCalculationMatrix(KelvTest::noisyPhoto(QSize(1920, 1080), QImage::Format(format)), anzahl);
    QCOMPARE(numbers.size(), anzahl);
    Fingerprint print;
    for (quint32 x : numbers)
        print.add(x);
    const QByteArray hex = print.hex();
    QCOMPARE(hex, fingerprint);
}

KELV_TEST_MAIN(TestSeededDraws)
#include "tst_seededdraws.moc"
