// Draws in a range, seeded values, level percentages and database quotas.
// Expected values come from data/radionic_reference.py, an independent
// implementation of the seed sequence and the Mersenne Twister, or by hand.
#include "testenvironment.h"

#include "core/radionicrandom.h"

#include <QRandomGenerator>

using Values = QVector<quint32>;
using Ints = QList<int>;

// Each slot ending in _data fills a table that Qt Test runs the slot of the same name against,
// once per row; cleanup runs after every test function.
class TestRadionicRandom : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void seededValuesMatchReference_data();
    void seededValuesMatchReference();
    void seededValuesMatchQRandomGenerator();

    void valueInRange_data();
    void valueInRange();
    void seededRandomIntInRange_data();
    void seededRandomIntInRange();
    void randomIntInRangeDrawsFromTheInstalledGenerator();
    void randomIntInRangeStaysInRange();

    void prozenteAusWerten_data();
    void prozenteAusWerten();
    void randomEbenenList_data();
    void randomEbenenList();

    void quotenAusWerten_data();
    void quotenAusWerten();
    void randomDatenbankenFairnessList_data();
    void randomDatenbankenFairnessList();
};

void TestRadionicRandom::cleanup()
{
    // Some tests install a QRandomGenerator that lives on their own stack, so the pointer is
    // cleared after each test; otherwise later calls would draw from a destroyed generator.
    RadionicRandom::setGlobalGenerator(nullptr);
}

void TestRadionicRandom::seededValuesMatchReference_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<Values>("expected");
    QTest::newRow("0") << 0u << Values{1529278401, 1377812627, 18815962, 2197268577u, 328296240};
    QTest::newRow("1") << 1u << Values{853323747, 2396352728u, 3025954838u, 2985633182u, 2815751046u};
    QTest::newRow("42") << 42u << Values{2614276261u, 2440701700u, 3212928052u, 2674054459u, 2616996596u};
    QTest::newRow("5489") << 5489u << Values{2021833007, 1034772347, 1330878798, 2657794332u, 3424934768u};
    QTest::newRow("0x7fffffff") << 0x7FFFFFFFu << Values{1221353058, 3368578881u, 820861546, 3605129059u, 3900430915u};
    QTest::newRow("0x80000000") << 0x80000000u << Values{525961088, 4020223693u, 3668394263u, 52856210, 497649978};
    QTest::newRow("0xffffffff") << 0xFFFFFFFFu << Values{2317373838u, 163265020, 3002549091u, 443987414, 983975341};
}

// A count of zero or below yields an empty vector instead of failing, so callers need no guard for
// an empty request.
void TestRadionicRandom::seededValuesMatchReference()
{
    QFETCH(uint, seed);
    QFETCH(Values, expected);
    QCOMPARE(RadionicRandom::seededValues(seed, expected.size()), expected);
    QCOMPARE(RadionicRandom::seededValues(seed, 0), Values());
    QCOMPARE(RadionicRandom::seededValues(seed, -3), Values());
}

// Two hundred seeds, taken from a fixed-seed generator, each check that the first 12 values equal
// those of a QRandomGenerator seeded with the same number.
void TestRadionicRandom::seededValuesMatchQRandomGenerator()
{
    QRandomGenerator seeds(20240601);
    for (int i = 0; i < 200; ++i) {
        const quint32 seed = seeds.generate();
        QRandomGenerator generator(seed);
        const Values values = RadionicRandom::seededValues(seed, 12);
        for (quint32 v : values)
            QCOMPARE(v, generator.generate());
    }
}

// The value is read as a signed 32-bit int, and its absolute value modulo b - a + 1 is added to a.
// For example, 0xFFFFFFF9 is -7, 7 mod 5 = 2, and 0 + 2 = 2. For 0x80000000 the absolute value
// 2^31 does not fit in an int, so the result is only right if it is computed wider.
void TestRadionicRandom::valueInRange_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0u << 1 << 6 << 1;
    QTest::newRow("small") << 13u << 0 << 4 << 3;                       // 13 mod 5
    QTest::newRow("N+1 outcomes") << 7u << 0 << 7 << 7;                // [0, N] includes N
    QTest::newRow("negative read as signed") << 0xFFFFFFFFu << 1 << 6 << 2; // |-1| = 1
    QTest::newRow("-7") << 0xFFFFFFF9u << 0 << 4 << 2;                  // |-7| mod 5
    QTest::newRow("int min") << 0x80000000u << 0 << 2 << 2;             // 2^31 mod 3 = 2
    QTest::newRow("int min full range") << 0x80000000u << 0 << 2147483647 << 0; // 2^31 mod 2^31
    QTest::newRow("int max") << 0x7FFFFFFFu << 0 << 2147483647 << 2147483647;
    QTest::newRow("negative range") << 10u << -5 << 5 << 5;             // -5 + 10 mod 11
    QTest::newRow("single value") << 123456u << 4 << 4 << 4;
}

void TestRadionicRandom::valueInRange()
{
    QFETCH(quint32, value);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(RadionicRandom::valueInRange(value, a, b), expected);
}

void TestRadionicRandom::seededRandomIntInRange_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("expected");
    // A range of 0..0 has one outcome, so any seed must give 0.
    QTest::newRow("0..0") << 0 << 0 << 7u << 0;
    QTest::newRow("0..1") << 0 << 1 << 7u << 1;
    // The first value of seed 1 is 853323747; 853323747 mod 6 = 3, so the draw is 1 + 3 = 4.
    QTest::newRow("1..6 seed 1") << 1 << 6 << 1u << 4;
    QTest::newRow("1..6 seed 2") << 1 << 6 << 2u << 1;
    QTest::newRow("1..6 seed 3") << 1 << 6 << 3u << 6;
    QTest::newRow("0..20") << 0 << 20 << 42u << 9;
    QTest::newRow("-5..5") << -5 << 5 << 99u << 3;
    // With a = 0 and b = INT_MAX, the modulus is 2^31, so the first value of seed 5489, which is
    // below 2^31, comes back unchanged.
    QTest::newRow("whole positive range") << 0 << 2147483647 << 5489u << 2021833007;
    // The first value 2317373838 reads as -1977593458; 1977593458 mod 6 = 4, so the draw is 1 + 4
    // = 5.
    QTest::newRow("negative first value") << 1 << 6 << 0xFFFFFFFFu << 5;
}

void TestRadionicRandom::seededRandomIntInRange()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(uint, seed);
    QFETCH(int, expected);
    QCOMPARE(::seededRandomIntInRange(a, b, seed), expected);
    // The same seed always gives the same draw.
    QCOMPARE(::seededRandomIntInRange(a, b, seed), expected);
}

void TestRadionicRandom::randomIntInRangeDrawsFromTheInstalledGenerator()
{
    // Seed 1 delivers 853323747, 2396352728, 3025954838, ... (see the reference).
    QRandomGenerator seeded(1);
    // The generator is installed by pointer, so globalGenerator must return that same address, not
    // a copy.
    RadionicRandom::setGlobalGenerator(&seeded);
    QCOMPARE(RadionicRandom::globalGenerator(), &seeded);
    // The first value of seed 1 is below 2^31, so the plain remainder 853323747 % 100 = 47 is
    // expected.
    QCOMPARE(randomIntInRange(0, 99), 853323747 % 100);
    // The second value is above 2^31 and so negative as a signed int; the expectation widens it to
    // 64 bits before taking its absolute value.
    QCOMPARE(randomIntInRange(0, 99), int(qAbs(qint64(qint32(2396352728u))) % 100));
    QCOMPARE(randomIntInRange(10, 20), 10 + int(qAbs(qint64(qint32(3025954838u))) % 11));

    // Passing nullptr falls back to QRandomGenerator::global() rather than leaving no generator.
    RadionicRandom::setGlobalGenerator(nullptr);
    QCOMPARE(RadionicRandom::globalGenerator(), QRandomGenerator::global());
}

void TestRadionicRandom::randomIntInRangeStaysInRange()
{
    // Both ends of -3..3 are allowed; any draw outside them fails and prints the offending number.
    for (int i = 0; i < 2000; ++i) {
        const int r = randomIntInRange(-3, 3);
        QVERIFY2(r >= -3 && r <= 3, qPrintable(QString::number(r)));
    }
}

void TestRadionicRandom::prozenteAusWerten_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<Ints>("expected");
    QTest::newRow("1 1 1") << Values{1, 1, 1} << Ints{33, 33, 33};
    // Each share is value / sum * 100 in double precision and then floored. Here 29 / 100 * 100
    // gives 28.999…, so the result is 28, not 29.
    QTest::newRow("floored in double precision") << Values{29, 71} << Ints{28, 71}; // 29/100*100 = 28.999…
    QTest::newRow("1 2 3 4") << Values{1, 2, 3, 4} << Ints{10, 20, 30, 40};
    // The sum 2 * 0xFFFFFFFF + 1 overflows 32 bits. Summed wider, each large value gives
    // 0.4999999999… * 100, which floors to 49, and the 1 floors to 0.
    QTest::newRow("sum beyond 32 bits") << Values{0xFFFFFFFFu, 0xFFFFFFFFu, 1} << Ints{49, 49, 0};
    QTest::newRow("one level") << Values{5} << Ints{100};
    QTest::newRow("no levels") << Values{} << Ints{};
    // When the sum is zero, each level gets 100 / n floored: 33 for three, 100 for one and 8 for
    // twelve.
    QTest::newRow("sum zero, three") << Values{0, 0, 0} << Ints{33, 33, 33};
    QTest::newRow("sum zero, one") << Values{0} << Ints{100};
    QTest::newRow("sum zero, twelve") << Values(12, 0) << Ints{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
}

void TestRadionicRandom::prozenteAusWerten()
{
    QFETCH(Values, values);
    QFETCH(Ints, expected);
    QCOMPARE(RadionicRandom::prozenteAusWerten(values), expected);
}

void TestRadionicRandom::randomEbenenList_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<Ints>("expected");
    // Because every share is floored, the percentages need not add up to 100; here 13 + 38 + 48 =
    // 99.
    QTest::newRow("3 levels") << 1u << 3 << Ints{13, 38, 48};
    QTest::newRow("5 levels") << 42u << 5 << Ints{19, 18, 23, 19, 19};
    QTest::newRow("12 levels") << 100u << 12 << Ints{14, 14, 6, 4, 12, 14, 3, 3, 7, 3, 3, 12};
    QTest::newRow("1 level") << 7u << 1 << Ints{100};
    // A level count of zero or below gives an empty list.
    QTest::newRow("no level") << 7u << 0 << Ints{};
    QTest::newRow("negative") << 7u << -2 << Ints{};
}

void TestRadionicRandom::randomEbenenList()
{
    QFETCH(uint, seed);
    QFETCH(int, anzahl);
    QFETCH(Ints, expected);
    QCOMPARE(RadionicRandom::randomEbenenList(seed, anzahl), expected);
    // The second call checks that the same seed always reproduces the same percentages.
    QCOMPARE(RadionicRandom::randomEbenenList(seed, anzahl), expected);
}

void TestRadionicRandom::quotenAusWerten_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("datenbanken");
    QTest::addColumn<QVector<int>>("expected");
    // Each value counts toward database value mod datenbanken, so with one database all three
    // values land in slot 0.
    QTest::newRow("one database takes all") << Values{5, 9, 0xFFFFFFFFu} << 1 << QVector<int>{3};
    // Taken unsigned, 0xFFFFFFFF mod 3 = 0; with 3 → 0, 4 → 1 and 8 → 2 this gives counts 2, 1, 1.
    QTest::newRow("remainder on the unsigned value") << Values{0xFFFFFFFFu, 3, 4, 8} << 3 << QVector<int>{2, 1, 1};
    QTest::newRow("no results") << Values{} << 2 << QVector<int>{0, 0};
    // With zero databases the result is an empty vector rather than a division by zero.
    QTest::newRow("no databases") << Values{1, 2} << 0 << QVector<int>{};
}

void TestRadionicRandom::quotenAusWerten()
{
    QFETCH(Values, values);
    QFETCH(int, datenbanken);
    QFETCH(QVector<int>, expected);
    QCOMPARE(RadionicRandom::quotenAusWerten(values, datenbanken), expected);
}

void TestRadionicRandom::randomDatenbankenFairnessList_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("datenbanken");
    QTest::addColumn<int>("resultate");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("D = 1") << 1u << 1 << 6 << QVector<int>{6};
    // In every row the quotas add up to resultate: 2 + 7 + 1 = 10.
    QTest::newRow("3 of 10") << 42u << 3 << 10 << QVector<int>{2, 7, 1};
    QTest::newRow("4 of 7") << 99u << 4 << 7 << QVector<int>{1, 2, 1, 3};
    QTest::newRow("0 results") << 5u << 2 << 0 << QVector<int>{0, 0};
}

void TestRadionicRandom::randomDatenbankenFairnessList()
{
    QFETCH(uint, seed);
    QFETCH(int, datenbanken);
    QFETCH(int, resultate);
    QFETCH(QVector<int>, expected);
    QCOMPARE(RadionicRandom::randomDatenbankenFairnessList(seed, datenbanken, resultate), expected);
}

// The moc output is included here because the Q_OBJECT class is defined in this .cpp file and not
// in a header.
KELV_TEST_MAIN(TestRadionicRandom)
#include "tst_radionicrandom.moc"
