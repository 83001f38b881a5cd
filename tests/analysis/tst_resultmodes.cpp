// The three result modes, the intensity scales, the duplicate merge and the sorts.
// Counts and level percentages of the seeds used here come from
// data/radionic_reference.py (seeds whose draw in 1..6 gives 1..6: 2, 4, 8, 0, 9, 3;
// in 0..3 the seeds 2, 0 and 1 give 0, 1 and 3; the first five values of seed 39 are
// even; level seed 1 with three levels gives 13, 38, 48); indices and intensities
// are worked out by hand beside each case.
#include "testenvironment.h"

#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"
#include "analysis/resultmodes.h"

#include <QRandomGenerator>

using Numbers = QList<quint32>;
using Ints = QList<int>;

namespace {

DatenbankForm entry(const QString& text, int datenbankIndex, const QString& beschreibung = QString())
{
    DatenbankForm e;
    e.text = text;
    e.datenbankIndex = datenbankIndex;
    e.beschreibung = beschreibung;
    return e;
}

DatenbankForm result(const QString& text, int datenbankIndex, int intensity, int trefferAnzahl)
{
    DatenbankForm e = entry(text, datenbankIndex);
    e.intensity = intensity;
    e.trefferAnzahl = trefferAnzahl;
    return e;
}

ResultModes::Settings settings(int lower, int upper, bool plusMinus = false, int range = 100, int ebenen = 3)
{
    ResultModes::Settings s;
    s.lowerValue = lower;
    s.upperValue = upper;
    s.intensityIsPlusMinus = plusMinus;
    s.intensityRange = range;
    s.ebenenSystemName = QStringLiteral("Elemente");
    s.anzahlEbenen = ebenen;
    return s;
}

// "text intensity/hits" per result, the form the expectations are written in.
QStringList summary(const QList<DatenbankForm>& list)
{
    QStringList out;
    for (const DatenbankForm& e : list)
        out << QStringLiteral("%1 %2/%3").arg(e.text).arg(e.intensity).arg(e.trefferAnzahl);
    return out;
}


} // namespace

class TestResultModes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void intensityScales_data();
    void intensityScales();

    void gesamtPicksEachEntryOnce();
    void gesamtZeroResults();
    void jedeStopsAtADatabaseWithoutEntries();
    void jedeZeroCountAndEarlyEnd();
    void jedeMergesSameNamesPerDatabase();
    void fairnessQuotaCutToEntryCount();
    void fairnessSingleDatabaseReadsEveryThirdNumber();
    void fairnessZeroResults();

    void sortByIntensityThenHits_data();
    void sortByIntensityThenHits();
    void einzelModusMergesAndSortsPerDatabase();

    void wholeChainFromPicture_data();
    void wholeChainFromPicture();

    void modesLeaveTheirInputsUnchanged();
};

void TestResultModes::init()
{
    MessageBox::clearShown();
}

void TestResultModes::cleanup()
{
    RadionicRandom::setGlobalGenerator(nullptr);
}

void TestResultModes::intensityScales_data()
{
    QTest::addColumn<bool>("plusMinus");
    QTest::addColumn<int>("range");
    QTest::addColumn<Ints>("expected");
    // m = 0, 8, 9, 18, 19, 98, 99, 250, 2^32 - 1
    QTest::newRow("1 … 9") << false << 10 << Ints{1, 9, 1, 1, 2, 9, 1, 8, 4};
    QTest::newRow("-9 … 9") << true << 10 << Ints{-9, -1, 0, 9, -9, -6, -5, -6, -4};
    QTest::newRow("1 … 99") << false << 100 << Ints{1, 9, 10, 19, 20, 99, 1, 53, 4};
    QTest::newRow("-99 … 99") << true << 100 << Ints{-99, -91, -90, -81, -80, -1, 0, -48, -54};
    // A damaged settings file must not divide by zero; the narrowest scale is used.
    QTest::newRow("range 1 read as 2") << false << 1 << Ints{1, 1, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("range 0 plus-minus read as 2") << true << 0 << Ints{-1, 1, -1, -1, 0, 1, -1, 0, -1};
}

void TestResultModes::intensityScales()
{
    QFETCH(bool, plusMinus);
    QFETCH(int, range);
    QFETCH(Ints, expected);
    const ResultModes modes(settings(1, 6, plusMinus, range));
    Ints actual;
    for (quint32 m : {0u, 8u, 9u, 18u, 19u, 98u, 99u, 250u, 0xFFFFFFFFu})
        actual << modes.intensitaet(m);
    QCOMPARE(actual, expected);
}

void TestResultModes::gesamtPicksEachEntryOnce()
{
    // Seed 0 draws 4 of 1..6, but only 3 entries exist: all three, each once.
    // Index numbers 4, 5, 7 on pools of 3, 2, 1: B, C, A.
    const QList<DatenbankForm> bigList{entry("A", 0), entry("B", 0), entry("C", 1)};
    const Numbers matrix{0, 4, 98, 1, 5, 99, 1, 7, 250, 1, 0, 0, 0};
    const QList<DatenbankForm> raw = ResultModes(settings(1, 6)).gesamtDatenbankModusMatrix(matrix, bigList);
    QCOMPARE(summary(raw), (QStringList{"B 99/1", "C 1/1", "A 53/1"}));
    for (const DatenbankForm& e : raw) {
        QCOMPARE(e.ebenenProzente, (Ints{13, 38, 48}));
        QCOMPARE(e.ebenenSystem.name, QStringLiteral("Elemente"));
    }
    QCOMPARE(raw.at(1).datenbankIndex, 1);
    QCOMPARE(summary(ResultModes::handleDoppelteUndSort_gesamtModus(raw)),
             (QStringList{"B 99/1", "A 53/1", "C 1/1"}));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestResultModes::gesamtZeroResults()
{
    const QList<DatenbankForm> bigList{entry("A", 0), entry("B", 0)};
    QString meldung = QStringLiteral("earlier");
    QVERIFY(ResultModes(settings(0, 3)).gesamtDatenbankModusMatrix({2, 0, 0, 0}, bigList, &meldung).isEmpty());
    QCOMPARE(meldung, QStringLiteral("Zero results."));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestResultModes::jedeStopsAtADatabaseWithoutEntries()
{
    // Database 0 held only its admin row: the mode ends before database 1.
    const QList<DatenbankForm> bigList{entry("B0", 1), entry("B1", 1)};
    QVERIFY(ResultModes(settings(1, 6)).jedeDatenbankModusMatrix({3, 0, 0, 1, 0, 0, 1}, bigList).isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestResultModes::jedeZeroCountAndEarlyEnd()
{
    // Range 0..3. Database 0: seed 2 draws 0, no pick. Database 1: seed 1 draws 3, but
    // after two picks (index 1 → S, index 0 → R) its list is empty, so database 2 reads
    // its count from position 8: seed 0 draws 1 → T. 12 numbers used.
    const QList<DatenbankForm> bigList{entry("P", 0), entry("Q", 0), entry("R", 1), entry("S", 1), entry("T", 2)};
    const Numbers matrix{2, 1, 1, 10, 1, 0, 20, 1, 0, 0, 30, 1, 99, 99};
    QTest::ignoreMessage(QtDebugMsg, "matrixZaehler gebraucht jede: 12");
    const QList<DatenbankForm> raw = ResultModes(settings(0, 3)).jedeDatenbankModusMatrix(matrix, bigList);
    QCOMPARE(summary(raw), (QStringList{"S 11/1", "R 21/1", "T 31/1"}));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestResultModes::jedeMergesSameNamesPerDatabase()
{
    // Database 0 has X three times. Seed 9 draws 5: indices 0, 1, 2, 0, 0 on lists of
    // 5, 4, 3, 2, 1 pick X(row 1), X(row 3), X(row 5), Y, Z. Database 1 reads seed 4 at
    // position 16 (2 picks): index 1 → W, then X.
    const QList<DatenbankForm> bigList{entry("X", 0, "row 1"), entry("Y", 0), entry("X", 0, "row 3"),
                                       entry("Z", 0), entry("X", 0, "row 5"), entry("X", 1), entry("W", 1)};
    const Numbers matrix{9, 0, 10, 1, 1, 20, 1, 2, 30, 1, 0, 40, 1, 0, 50, 1, 4, 1, 60, 1, 0, 5, 1};
    const ResultModes modes(settings(1, 6));
    const QList<DatenbankForm> raw = modes.jedeDatenbankModusMatrix(matrix, bigList);
    QCOMPARE(summary(raw),
             (QStringList{"X 11/1", "X 21/1", "X 31/1", "Y 41/1", "Z 51/1", "W 61/1", "X 6/1"}));

    const QList<DatenbankForm> sorted = ResultModes::handleDoppelteUndSort_einzelModus(raw);
    QCOMPARE(summary(sorted), (QStringList{"X 100/3", "Z 51/1", "Y 41/1", "W 61/1", "X 6/1"}));
    // Of the three picks of X the last one stays.
    QCOMPARE(sorted.first().beschreibung, QStringLiteral("row 5"));
    QCOMPARE(sorted.at(4).datenbankIndex, 1);
}

void TestResultModes::fairnessQuotaCutToEntryCount()
{
    // Seed 9 draws 5; the quotas of seed 39 over two databases are 5 and 0 (its first
    // five values are even). Database 0 has 2 entries: 2 results, none from database 1.
    const QList<DatenbankForm> bigList{entry("P", 0), entry("Q", 0), entry("R", 1), entry("S", 1), entry("T", 1),
                                       entry("U", 1), entry("V", 1), entry("W", 1), entry("X", 1), entry("Y", 1)};
    const Numbers matrix{9, 39, 5, 1, 0, 8, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const QList<DatenbankForm> raw = ResultModes(settings(1, 6)).datenbankFairness(matrix, bigList);
    // The first index number is 39, the quotas' seed: 39 mod 2 = 1 → Q, then P.
    QCOMPARE(summary(raw), (QStringList{"Q 6/1", "P 9/1"}));
    QCOMPARE(summary(ResultModes::handleDoppelteUndSort_DBFairnessModus(raw)), (QStringList{"P 9/1", "Q 6/1"}));
}

void TestResultModes::fairnessSingleDatabaseReadsEveryThirdNumber()
{
    // Seed 8 draws 3; one database gets them all; indices 5, 6, 7 on 4, 3, 2 entries: B, A, D.
    const QList<DatenbankForm> bigList{entry("A", 0), entry("B", 0), entry("C", 0), entry("D", 0)};
    const Numbers matrix{8, 5, 40, 1, 6, 20, 1, 7, 60, 1};
    const QList<DatenbankForm> raw = ResultModes(settings(1, 6)).datenbankFairness(matrix, bigList);
    QCOMPARE(summary(raw), (QStringList{"B 41/1", "A 21/1", "D 61/1"}));
    QCOMPARE(raw.first().ebenenProzente, (Ints{13, 38, 48}));
}

void TestResultModes::fairnessZeroResults()
{
    const QList<DatenbankForm> bigList{entry("A", 0)};
    QString meldung;
    QVERIFY(ResultModes(settings(0, 3)).datenbankFairness({2, 1, 0, 0}, bigList, &meldung).isEmpty());
    QCOMPARE(meldung, QStringLiteral("Zero results."));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestResultModes::sortByIntensityThenHits_data()
{
    QTest::addColumn<bool>("fairness");
    QTest::newRow("of all selected db") << false;
    QTest::newRow("database fairness") << true;
}

void TestResultModes::sortByIntensityThenHits()
{
    QFETCH(bool, fairness);
    const QList<DatenbankForm> plain{result("a", 0, 5, 1), result("b", 0, 99, 1), result("c", 1, -3, 1),
                                     result("d", 1, 50, 1)};
    const QList<DatenbankForm> hits{result("a", 0, 100, 2), result("b", 0, 40, 1), result("c", 0, 100, 3),
                                    result("d", 0, 100, 1)};
    const auto sort = fairness ? &ResultModes::handleDoppelteUndSort_DBFairnessModus
                               : &ResultModes::handleDoppelteUndSort_gesamtModus;
    QCOMPARE(summary(sort(plain)), (QStringList{"b 99/1", "d 50/1", "a 5/1", "c -3/1"}));
    // Two entries have more than one hit: the first two after the intensity sort are
    // ordered by hits.
    QCOMPARE(summary(sort(hits)), (QStringList{"c 100/3", "a 100/2", "d 100/1", "b 40/1"}));
}

void TestResultModes::einzelModusMergesAndSortsPerDatabase()
{
    const QList<DatenbankForm> raw{result("A", 0, 10, 1), result("B", 0, 20, 1), result("A", 0, 30, 1),
                                   result("C", 0, -5, 1), result("a", 0, 7, 1),  result("A", 0, 7, 1),
                                   result("B", 0, 50, 1), result("A", 1, 60, 1)};
    QCOMPARE(summary(ResultModes::handleDoppelteUndSort_einzelModus(raw)),
             (QStringList{"A 100/3", "B 100/2", "a 7/1", "C -5/1", "A 60/1"}));
}

void TestResultModes::wholeChainFromPicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("plusMinus");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("expectedPicks");
    QTest::addColumn<QList<Ints>>("expectedEbenen");
    QTest::addColumn<QStringList>("expectedSorted");

    QTest::newRow("of all selected db")
        << 0 << false << 100 << QStringList{"B0 30/1", "B1 97/1", "A0 99/1", "B2 80/1"}
        << QList<Ints>{{45, 18, 13, 21}, {33, 21, 23, 22}, {3, 56, 13, 27}, {30, 3, 20, 45}}
        << QStringList{"A0 99/1", "B1 97/1", "B2 80/1", "B0 30/1"};
    QTest::newRow("of every selected db")
        << 1 << true << 10 << QStringList{"A1 9/1", "A0 -6/1", "A2 2/1", "B0 9/1", "B2 -5/1", "B1 -7/1"}
        << QList<Ints>{{1, 40, 36, 21}, {16, 1, 46, 35}, {47, 24, 15, 12},
                       {25, 30, 23, 21}, {62, 16, 17, 3}, {8, 17, 33, 40}}
        << QStringList{"A1 9/1", "A2 2/1", "A0 -6/1", "B0 9/1", "B2 -5/1", "B1 -7/1"};
    QTest::newRow("database fairness")
        << 2 << false << 10 << QStringList{"A0 3/1", "A2 7/1", "A1 9/1"}
        << QList<Ints>{{45, 18, 13, 21}, {33, 21, 23, 22}, {3, 56, 13, 27}}
        << QStringList{"A1 9/1", "A2 7/1", "A0 3/1"};
}

void TestResultModes::wholeChainFromPicture()
{
    QFETCH(int, mode);
    QFETCH(bool, plusMinus);
    QFETCH(int, range);
    QFETCH(QStringList, expectedPicks);
    QFETCH(QList<Ints>, expectedEbenen);
    QFETCH(QStringList, expectedSorted);

    // A 64x48 picture, the global generator seeded with 77, six entries in two
    // databases, 1 … 6 results, four levels; as processMatrix sizes the list:
    // d = 6, 3d + 1 numbers, twice that in the mode of every database.
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * y + 11) & 255, (x + 2 * y * y) & 255));
    }
    const QList<DatenbankForm> bigList{entry("A0", 0), entry("A1", 0), entry("A2", 0),
                                       entry("B0", 1), entry("B1", 1), entry("B2", 1)};
    QRandomGenerator global(77);
    RadionicRandom::setGlobalGenerator(&global);
    const Numbers matrix = CalculationMatrix::radionicCalculationMatrix(img, mode == 1 ? 38 : 19);
    const ResultModes modes(settings(1, 6, plusMinus, range, 4));

    QList<DatenbankForm> raw;
    QList<DatenbankForm> sorted;
    if (mode == 0) {
        raw = modes.gesamtDatenbankModusMatrix(matrix, bigList);
        sorted = ResultModes::handleDoppelteUndSort_gesamtModus(raw);
    } else if (mode == 1) {
        raw = modes.jedeDatenbankModusMatrix(matrix, bigList);
        sorted = ResultModes::handleDoppelteUndSort_einzelModus(raw);
    } else {
        raw = modes.datenbankFairness(matrix, bigList);
        sorted = ResultModes::handleDoppelteUndSort_DBFairnessModus(raw);
    }
    QCOMPARE(summary(raw), expectedPicks);
    QList<Ints> ebenen;
    for (const DatenbankForm& e : raw)
        ebenen << e.ebenenProzente;
    QCOMPARE(ebenen, expectedEbenen);
    QCOMPARE(summary(sorted), expectedSorted);
}

void TestResultModes::modesLeaveTheirInputsUnchanged()
{
    const QList<DatenbankForm> bigList{entry("A", 0), entry("B", 0), entry("C", 1)};
    const Numbers matrix{0, 4, 98, 1, 5, 99, 1, 7, 250, 1, 0, 0, 0};
    const QList<DatenbankForm> copy = bigList;
    const ResultModes modes(settings(1, 6));
    modes.gesamtDatenbankModusMatrix(matrix, bigList);
    modes.jedeDatenbankModusMatrix(matrix, bigList);
    modes.datenbankFairness(matrix, bigList);
    QCOMPARE(summary(bigList), summary(copy));
    for (const DatenbankForm& e : bigList) {
        QVERIFY(e.ebenenProzente.isEmpty());
        QVERIFY(e.ebenenSystem.name.isEmpty());
    }
}

KELV_TEST_MAIN(TestResultModes)
#include "tst_resultmodes.moc"
