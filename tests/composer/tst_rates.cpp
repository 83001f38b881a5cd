// Text rate, total rate and the random rate generator.
// Token values are read by hand from the token table (comments beside the rows);
// the eight-digit rates come from data/textrate_reference.py, an independent
// implementation of the scan, the minimal standard generator and the shuffle.
#include "testenvironment.h"

#include "core/radionicrandom.h"
#include "composer/ratengenerator.h"
#include "composer/textrate.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

using Values = QVector<int>;

class TestRates : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void tokenValues_data();
    void tokenValues();
    void rateText_data();
    void rateText();
    void rateIsEightDigits();

    void minimalStandardSequence();
    void uniformStaysInRange_data();
    void uniformStaysInRange();

    void gesamtRateJoinsButtonDigits();
    void gesamtRateSkipsTheTotalItself();

    void rateFromRandom_data();
    void rateFromRandom();
    void generatorShowsEveryNumber();
    void generatorRangeWhileRunning();
    void popupLivesFortyMillisecondsAfterStop();
    void popupNeverTakesTheFocus();
    void rateIsKeptAfterStop();
    void stopBeforeStartReturnsZero();
    void quickRestartKeepsEachPopupApart();
    void generatorDeletedWhilePopupLingers();
    void generatorDeletedWhileRunning();

private:
    static QList<QLabel*> popups();
};

void TestRates::cleanup()
{
    RadionicRandom::setGlobalGenerator(nullptr);
    QTRY_VERIFY(popups().isEmpty());
}

QList<QLabel*> TestRates::popups()
{
    QList<QLabel*> labels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            labels.append(label);
    }
    return labels;
}

void TestRates::tokenValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("expected");
    QTest::newRow("empty") << QString() << Values{};
    QTest::newRow("spaces") << QStringLiteral("   ") << Values{};
    // a=1, b=2, c=11; "abc" and "ab" are no tokens
    QTest::newRow("abc") << QStringLiteral("abc") << Values{1, 2, 11};
    QTest::newRow("trailing space") << QStringLiteral("abc ") << Values{1, 2, 11};
    QTest::newRow("upper case") << QStringLiteral("ABC") << Values{1, 2, 11};
    // "sch" is one token of 18, then i=10
    QTest::newRow("schi") << QStringLiteral("schi") << Values{18, 10};
    QTest::newRow("Sch") << QStringLiteral("Sch") << Values{18};
    // spaces add nothing and break the token: s=21, c=11, h=8
    QTest::newRow("s c h") << QStringLiteral("s c h") << Values{21, 11, 8};
    // "ch" at the end: two remain, the candidate "ch" is a token
    QTest::newRow("ch") << QStringLiteral("ch") << Values{8};
    // e=5, "ck"=22, e=5; "eck" and "ec" are no tokens
    QTest::newRow("ecke") << QStringLiteral("ecke") << Values{5, 22, 5};
    // "ph"=17, o=16, "to" no token so t=9, o=16, n=14
    QTest::newRow("Photon") << QStringLiteral("Photon") << Values{17, 16, 9, 16, 14};
    QTest::newRow("7") << QStringLiteral("7") << Values{7};
    QTest::newRow("70") << QStringLiteral("70") << Values{7, 0};
    // s=21 ("str", "st" no tokens), t=9, r=20, a=1, ß=42, e=5
    QTest::newRow("straße") << QStringLiteral("straße") << Values{21, 9, 20, 1, 42, 5};
    // Ü lower-cases to ü=6, b=2, u=6, n=14, g=3
    QTest::newRow("Übung") << QStringLiteral("Übung") << Values{6, 2, 6, 14, 3};
    // "!" is no token and counts 0
    QTest::newRow("x!y") << QStringLiteral("x!y") << Values{15, 0, 10};
    QTest::newRow("zero dot other") << QStringLiteral("0.@#") << Values{0, 0, 0, 0};
}

void TestRates::tokenValues()
{
    QFETCH(QString, text);
    QFETCH(Values, expected);
    QCOMPARE(TextRate::tokenValues(text), expected);
}

void TestRates::rateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // no values or values summing to 0 give eight zeros
    QTest::newRow("empty") << QString() << QStringLiteral("00000000");
    QTest::newRow("spaces") << QStringLiteral("   ") << QStringLiteral("00000000");
    QTest::newRow("zeros and dots") << QStringLiteral("0.0") << QStringLiteral("00000000");
    QTest::newRow("outside the table") << QStringLiteral("0.@#") << QStringLiteral("00000000");
    // "abc" -> 1, 2, 11 -> shuffles seeded 1, 2, 11
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("52623461");
    QTest::newRow("abc trailing space") << QStringLiteral("abc ") << QStringLiteral("52623461");
    // "a" -> 1, one shuffle seeded 1; "A" and "ä" have the same single value
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("43862347");
    QTest::newRow("A") << QStringLiteral("A") << QStringLiteral("43862347");
    QTest::newRow("ä") << QStringLiteral("ä") << QStringLiteral("43862347");
    QTest::newRow("Ä") << QStringLiteral("Ä") << QStringLiteral("43862347");
    // "ab" -> 1, 2; "ba" -> 2, 1: the order of the shuffles counts
    QTest::newRow("ab") << QStringLiteral("ab") << QStringLiteral("19834556");
    QTest::newRow("Ab") << QStringLiteral("Ab") << QStringLiteral("19834556");
    QTest::newRow("ba") << QStringLiteral("ba") << QStringLiteral("40465205");
    // "sch" -> 18, "Sch" the same
    QTest::newRow("sch") << QStringLiteral("sch") << QStringLiteral("36255877");
    QTest::newRow("Sch") << QStringLiteral("Sch") << QStringLiteral("36255877");
    QTest::newRow("schi") << QStringLiteral("schi") << QStringLiteral("98923642");
    QTest::newRow("s c h") << QStringLiteral("s c h") << QStringLiteral("19567930");
    QTest::newRow("ch") << QStringLiteral("ch") << QStringLiteral("45642540");
    QTest::newRow("ck") << QStringLiteral("ck") << QStringLiteral("53872530");
    QTest::newRow("ecke") << QStringLiteral("ecke") << QStringLiteral("55875478");
    QTest::newRow("SCHOKO") << QStringLiteral("SCHOKO") << QStringLiteral("05749712");
    // "7" -> 7; "70" -> 7, 0 (the 0 shuffles nothing); "z" is 7 as well
    QTest::newRow("7") << QStringLiteral("7") << QStringLiteral("14935133");
    QTest::newRow("70") << QStringLiteral("70") << QStringLiteral("14935133");
    QTest::newRow("07") << QStringLiteral("07") << QStringLiteral("14935133");
    QTest::newRow("z") << QStringLiteral("z") << QStringLiteral("14935133");
    QTest::newRow("123") << QStringLiteral("123") << QStringLiteral("04781332");
    // "ß" -> 42 seeds the generator with 42
    QTest::newRow("ß") << QStringLiteral("ß") << QStringLiteral("27068705");
    QTest::newRow("straße") << QStringLiteral("straße") << QStringLiteral("06851217");
    QTest::newRow("Müller") << QStringLiteral("Müller") << QStringLiteral("19474064");
    QTest::newRow("Öl") << QStringLiteral("Öl") << QStringLiteral("69893757");
    QTest::newRow("Übung") << QStringLiteral("Übung") << QStringLiteral("90317540");
    QTest::newRow("x!y") << QStringLiteral("x!y") << QStringLiteral("57021549");
    QTest::newRow("Heilung") << QStringLiteral("Heilung") << QStringLiteral("48863422");
}

void TestRates::rateText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(calculateRateText(text), expected);
}

void TestRates::rateIsEightDigits()
{
    const QString rate = calculateRateText(QString(500, QLatin1Char('q')));
    QCOMPARE(rate.size(), 8);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(rate).hasMatch());
}

void TestRates::minimalStandardSequence()
{
    TextRate::MinimalStandardGenerator one(1);
    QCOMPARE(one.next(), 16807u);
    QCOMPARE(one.next(), 282475249u);
    QCOMPARE(one.next(), 1622650073u);
    // The known check value of the minimal standard: the 10000th draw from seed 1.
    TextRate::MinimalStandardGenerator check(1);
    quint32 last = 0;
    for (int i = 0; i < 10000; ++i)
        last = check.next();
    QCOMPARE(last, 1043618065u);
    // A seed of 0 (or a multiple of the modulus) starts from 1.
    TextRate::MinimalStandardGenerator zero(0);
    QCOMPARE(zero.next(), 16807u);
    TextRate::MinimalStandardGenerator modulus(2147483647u);
    QCOMPARE(modulus.next(), 16807u);
}

void TestRates::uniformStaysInRange_data()
{
    QTest::addColumn<quint32>("b");
    QTest::newRow("0..1") << 1u;
    QTest::newRow("0..11") << 11u;
    QTest::newRow("0..6479") << 6479u;
    QTest::newRow("large") << 2147483644u;
}

void TestRates::uniformStaysInRange()
{
    QFETCH(quint32, b);
    TextRate::MinimalStandardGenerator generator(42);
    for (int i = 0; i < 2000; ++i)
        QVERIFY(generator.uniform(b) <= b);
}

void TestRates::gesamtRateJoinsButtonDigits()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QPushButton(QStringLiteral("Rate 1"), &page));
    auto* inner = new QWidget(&page);
    layout->addWidget(inner);
    new QPushButton(QStringLiteral("2 x"), inner);
    auto* total = new QPushButton(QStringLiteral("Total\nRate"), &page);
    layout->addWidget(new QPushButton(QStringLiteral("no digits"), &page));
    layout->addWidget(new QPushButton(QStringLiteral("3"), &page));
    // Children in order: "Rate 1", inner with "2 x", total, "no digits", "3" -> "123"
    QCOMPARE(calculateGesamtRate(&page, total), QStringLiteral("04781332"));
    QCOMPARE(total->text(), QStringLiteral("04781332"));
}

void TestRates::gesamtRateSkipsTheTotalItself()
{
    QWidget page;
    auto* total = new QPushButton(QStringLiteral("Total\nRate"), &page);
    new QPushButton(QStringLiteral("no digits"), &page);
    // Buttons without digits give the empty join.
    QCOMPARE(calculateGesamtRate(&page, total), QStringLiteral("00000000"));
    // Now the total reads "00000000": its own digits equal it and are skipped, so
    // a second run does not rate its previous result.
    QCOMPARE(calculateGesamtRate(&page, total), QStringLiteral("00000000"));
    new QPushButton(QStringLiteral("7"), &page);
    QCOMPARE(calculateGesamtRate(&page, total), QStringLiteral("14935133"));
    QCOMPARE(calculateGesamtRate(&page, total), QStringLiteral("14935133"));
}

void TestRates::rateFromRandom_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("0") << 0u << 100000000u;
    QTest::newRow("upper end") << 900000000u << 1000000000u;
    QTest::newRow("wraps") << 900000001u << 100000000u;
    QTest::newRow("123456789") << 123456789u << 223456789u;
    // 4294967295 - 4 * 900000001 = 694967291
    QTest::newRow("max") << 0xFFFFFFFFu << 794967291u;
}

void TestRates::rateFromRandom()
{
    QFETCH(quint32, value);
    QFETCH(quint32, expected);
    QCOMPARE(RatenGenerator::rateFromRandom(value), expected);
}

void TestRates::generatorShowsEveryNumber()
{
    QRandomGenerator seeded(7);
    RadionicRandom::setGlobalGenerator(&seeded);
    QRandomGenerator expected(7);

    RatenGenerator generator;
    generator.start();
    QCOMPARE(popups().size(), 1);
    QLabel* popup = popups().first();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->parent(), nullptr);
    QCOMPARE(popup->size(), QSize(400, 200));
    QCOMPARE(popup->alignment(), Qt::AlignCenter);
    QCOMPARE(popup->margin(), 20);
    QCOMPARE(popup->font().pointSize(), 40);
    QVERIFY(popup->font().bold());
    QCOMPARE(popup->frameStyle(), int(QFrame::Panel | QFrame::Raised));

    // update() ran once inside start
    const quint32 first = RatenGenerator::rateFromRandom(expected.generate());
    QCOMPARE(popup->text(), QString::number(first));
    generator.update();
    const quint32 second = RatenGenerator::rateFromRandom(expected.generate());
    QCOMPARE(popup->text(), QString::number(second));
    QCOMPARE(generator.stop(), second);
}

// A popup that took the focus would be unmapped by a window manager at once and end the
// held button's press; it shows like a tool tip instead.
void TestRates::popupNeverTakesTheFocus()
{
    RatenGenerator generator;
    generator.start();
    QLabel* popup = popups().first();
    QCOMPARE(popup->windowType(), Qt::ToolTip);
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(popup->focusPolicy(), Qt::NoFocus);
    generator.stop();
}

void TestRates::generatorRangeWhileRunning()
{
    RatenGenerator generator;
    generator.start();
    QLabel* popup = popups().first();
    QSet<QString> shown;
    QTRY_VERIFY((shown.insert(popup->text()), shown.size() >= 5));
    for (int i = 0; i < 1000; ++i)
        generator.update();
    const quint32 rate = generator.stop();
    QVERIFY(rate >= 100000000u);
    QVERIFY(rate <= 1000000000u);
    for (const QString& text : shown) {
        const quint64 value = text.toULongLong();
        QVERIFY2(value >= 100000000u && value <= 1000000000u, qPrintable(text));
    }
}

void TestRates::popupLivesFortyMillisecondsAfterStop()
{
    RatenGenerator generator;
    generator.start();
    QPointer<QLabel> popup = popups().first();
    generator.stop();
    QVERIFY(!popup.isNull());
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(popup.isNull());
    QVERIFY(popups().isEmpty());
}

void TestRates::rateIsKeptAfterStop()
{
    RatenGenerator generator;
    // Released at once after pressing still yields a number.
    generator.start();
    const quint32 rate = generator.stop();
    QVERIFY(rate >= 100000000u && rate <= 1000000000u);
    QTest::qWait(60);
    QCOMPARE(generator.stop(), rate);
}

void TestRates::stopBeforeStartReturnsZero()
{
    RatenGenerator generator;
    QCOMPARE(generator.stop(), 0u);
    QVERIFY(popups().isEmpty());
}

void TestRates::quickRestartKeepsEachPopupApart()
{
    RatenGenerator generator;
    generator.start();
    QPointer<QLabel> first = popups().first();
    generator.stop();
    generator.start();
    QCOMPARE(popups().size(), 2);
    QPointer<QLabel> second;
    for (QLabel* label : popups()) {
        if (label != first)
            second = label;
    }
    QTRY_VERIFY(first.isNull());
    // The lingering timers of the first run leave the second popup alone.
    QVERIFY(!second.isNull());
    QVERIFY(second->isVisible());
    generator.stop();
    QTRY_VERIFY(second.isNull());
}

void TestRates::generatorDeletedWhilePopupLingers()
{
    auto* generator = new RatenGenerator;
    generator->start();
    QPointer<QLabel> popup = popups().first();
    generator->stop();
    delete generator;
    QTRY_VERIFY(popup.isNull());
}

void TestRates::generatorDeletedWhileRunning()
{
    auto* generator = new RatenGenerator;
    generator->start();
    QPointer<QLabel> popup = popups().first();
    delete generator;
    QVERIFY(popup.isNull());
}

KELV_TEST_MAIN(TestRates)
#include "tst_rates.moc"
