/*
 * Turns a text into an eight-digit rate. The text is split into tokens valued by a fixed table,
 * each nonzero value seeds a small multiplicative generator that reshuffles a list of 80 digits,
 * and the first eight digits form the rate. The same text always gives the same rate, and token
 * order matters because each shuffle starts from the last. calculateGesamtRate feeds the digits of
 * a page's buttons through the same path.
 */
#include "textrate.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

#include <utility>

namespace {

struct Token
{
    const char16_t* text;
    int value;
};

const Token tokenTable[] = {
    {u"a", 1},   {u"ä", 1},   {u"b", 2},   {u"c", 11},  {u"d", 4},   {u"e", 5},   {u"f", 17},
    {u"g", 3},   {u"h", 8},   {u"i", 10},  {u"j", 10},  {u"k", 11},  {u"l", 12},  {u"m", 13},
    {u"n", 14},  {u"o", 16},  {u"ö", 16},  {u"p", 17},  {u"q", 19},  {u"r", 20},  {u"s", 21},
    {u"t", 9},   {u"u", 6},   {u"ü", 6},   {u"v", 6},   {u"w", 6},   {u"x", 15},  {u"y", 10},
    {u"z", 7},   {u" ", 0},   {u"1", 1},   {u"2", 2},   {u"3", 3},   {u"4", 4},   {u"5", 5},
    {u"6", 6},   {u"7", 7},   {u"8", 8},   {u"9", 9},   {u"ß", 42},  {u".", 0},   {u"0", 0},
    {u"ch", 8},  {u"ck", 22}, {u"ph", 17}, {u"sh", 18}, {u"th", 22}, {u"ts", 18}, {u"tz", 18},
    {u"sch", 18},
};

// The value of a token, or -1 when the candidate is no token.
int tokenValue(QStringView candidate)
{
    for (const Token& token : tokenTable) {
        if (candidate == QStringView(token.text))
            return token.value;
    }
    return -1;
}

const quint64 modulus = 2147483647;
// Draws lie in [1, modulus - 1], so their range is modulus - 2.
const quint64 generatorRange = modulus - 2;
const int digitCount = 80;
const int rateLength = 8;

} // namespace

namespace TextRate {

QVector<int> tokenValues(const QString& text)
{
    const QString lower = text.toLower();
    const int n = lower.size();
    QVector<int> values;
    int i = 0;
    while (i < n) {
        // The longest match wins: three characters, then two, then one, so "schatz" splits into
        // "sch", "a" and "tz". The longer checks run only while at least two characters remain.
        if (i < n - 1) {
            const int three = tokenValue(QStringView(lower).mid(i, 3));
            if (three >= 0) {
                values.append(three);
                i += 3;
                continue;
            }
            const int two = tokenValue(QStringView(lower).mid(i, 2));
            if (two >= 0) {
                values.append(two);
                i += 2;
                continue;
            }
        }
        // Spaces add nothing. Any other character missing from the table counts as 0, which
        // calculateRateText skips.
        if (lower.at(i) != QLatin1Char(' '))
            values.append(qMax(0, tokenValue(QStringView(lower).mid(i, 1))));
        ++i;
    }
    return values;
}

MinimalStandardGenerator::MinimalStandardGenerator(quint32 seed)
    : state(seed % modulus)
{
    // A zero state would stay zero under multiplication, so it is moved to 1.
    if (state == 0)
        state = 1;
}

quint32 MinimalStandardGenerator::next()
{
    state = (16807 * state) % modulus;
    return quint32(state);
}

quint32 MinimalStandardGenerator::uniform(quint32 b)
{
    const quint64 k = quint64(b) + 1;
    const quint64 scaling = generatorRange / k;
    const quint64 past = k * scaling;
    quint64 r;
    do {
        // r lies in [0, modulus - 2]. Draws at or above past are redrawn, so each of the b + 1
        // results covers the same number of r values; b = 1 gives 0 or 1.
        r = next() - 1;
    } while (r >= past);
    return quint32(r / scaling);
}

void shuffleDigits(QVector<int>& digits, MinimalStandardGenerator& generator)
{
    // Each later step splits one draw into two indices. For i = 2, m is 3 and x lies in 0..11, so
    // x / 4 places digits[i] at 0..2 and x % 4 places digits[i + 1] at 0..3. No index above i + 1
    // is used.
    std::swap(digits[1], digits[int(generator.uniform(1))]);
    for (int i = 2; i + 1 < digits.size(); i += 2) {
        const quint32 m = quint32(i) + 1;
        const quint32 x = generator.uniform(m * (m + 1) - 1);
        std::swap(digits[i], digits[int(x / (m + 1))]);
        std::swap(digits[i + 1], digits[int(x % (m + 1))]);
    }
}

} // namespace TextRate

QString calculateRateText(const QString& text)
{
    const QVector<int> values = TextRate::tokenValues(text);
    int sum = 0;
    for (int value : values)
        sum += value;
    // With no nonzero value no shuffle would run and the untouched list would give "01234567", so
    // such texts get "00000000" instead.
    if (sum == 0)
        return QString(rateLength, QLatin1Char('0'));

    QVector<int> digits(digitCount);
    // The digits 0 to 9 repeat eight times, so each digit starts out equally often.
    for (int i = 0; i < digitCount; ++i)
        digits[i] = i % 10;
    for (int value : values) {
        if (value == 0)
            continue;
        TextRate::MinimalStandardGenerator generator{quint32(value)};
        TextRate::shuffleDigits(digits, generator);
    }

    QString rate;
    for (int i = 0; i < rateLength; ++i)
        rate.append(QChar(u'0' + digits.at(i)));
    return rate;
}

QString calculateGesamtRate(const QWidget* page, QPushButton* totalButton)
{
    // findChildren also returns totalButton. Any button whose digits equal the total's text, the
    // total itself among them, is left out so the old total does not feed the new one.
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]"));
    QString joined;
    const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        const QString digits = QString(button->text()).remove(nonDigits);
        if (digits != totalButton->text())
            joined.append(digits);
    }
    const QString rate = calculateRateText(joined);
    totalButton->setText(rate);
    return rate;
}
