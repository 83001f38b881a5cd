/*
 * Checks that TextDate writes a moment in one fixed English text form whatever the default locale
 * is. It also checks that it reads back that form, German-named forms and ISO 8601 under both an
 * English and a German locale. Each test sets the default locale through LocaleScope, which puts
 * the previous default back when it goes out of scope, so no locale carries over from one row or
 * test into the next.
 */
#include "core/textdate.h"

#include "testenvironment.h"

#include <QLocale>

namespace {

// Shared moment for the rows below, written as "Sat Dec 13 16:46:05 2025" in every locale.
const QDateTime example(QDate(2025, 12, 13), QTime(16, 46, 5));

// Sets the program's locale for the life of the object.
class LocaleScope
{
public:
    // m_before is built before this body runs, so it holds the default locale as it was before
    // setDefault replaces it.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_before); }

private:
    // A default-constructed QLocale copies the default locale at construction time; that is the
    // value the destructor restores.
    QLocale m_before;
};

} // namespace

class TestTextDate : public QObject
{
    Q_OBJECT

private slots:
    void writesTheEnglishTextForm_data();
    void writesTheEnglishTextForm();
    void writtenUnderGermanReadsUnderEnglish();
    void readsEveryStoredForm_data();
    void readsEveryStoredForm();
};

// Every row expects the same text whatever the locale. The day is not padded (2, not 02), the time
// is zero-padded (3:4:5 becomes 03:04:05), and the 678 ms are dropped. An invalid moment gives an
// empty string.
void TestTextDate::writesTheEnglishTextForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("example, English") << english << example << QStringLiteral("Sat Dec 13 16:46:05 2025");
    QTest::newRow("example, German") << german << example << QStringLiteral("Sat Dec 13 16:46:05 2025");
    QTest::newRow("example, Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << example
                                     << QStringLiteral("Sat Dec 13 16:46:05 2025");
    QTest::newRow("one-digit day, milliseconds dropped")
        << german << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)) << QStringLiteral("Fri Jan 2 03:04:05 2026");
    QTest::newRow("March, German") << german << QDateTime(QDate(2025, 3, 3), QTime(7, 5, 9))
                                   << QStringLiteral("Mon Mar 3 07:05:09 2025");
    QTest::newRow("end of a continuous broadcast") << german << QDateTime(QDate(2900, 12, 31), QTime(0, 0))
                                                   << QStringLiteral("Fri Dec 31 00:00:00 2900");
    QTest::newRow("invalid") << german << QDateTime() << QString();
}

void TestTextDate::writesTheEnglishTextForm()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    LocaleScope scope(locale);
    QCOMPARE(TextDate::toText(moment), expected);
}

// The fault of the toolkit's own text form: German names written, English ones expected.
void TestTextDate::writtenUnderGermanReadsUnderEnglish()
{
    QString written;
    {
        // The inner block ends the German scope, so its destructor restores the earlier default
        // before the English scope starts.
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        written = TextDate::toText(example);
    }
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(TextDate::fromText(written), example);
    // Qt's own text-date reader under English must accept the written text too, which holds only
    // if the day and month names written under German were the English ones.
    QCOMPARE(QDateTime::fromString(written, Qt::TextDate), example);
}

void TestTextDate::readsEveryStoredForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("English") << QStringLiteral("Sat Dec 13 16:46:05 2025") << example;
    // German abbreviated names with their trailing dots, a form the reader must still accept.
    QTest::newRow("German") << QStringLiteral("Sa. Dez. 13 16:46:05 2025") << example;
    QTest::newRow("German May") << QStringLiteral("Do. Mai 1 00:00:00 2025") << QDateTime(QDate(2025, 5, 1), QTime(0, 0));
    QTest::newRow("ISO 8601") << QStringLiteral("2025-12-13T16:46:05") << example;
    QTest::newRow("nonsense") << QStringLiteral("gestern Abend") << QDateTime();
    QTest::newRow("empty") << QString() << QDateTime();
}

void TestTextDate::readsEveryStoredForm()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // Each row is read under both locales, so a result that depends on the default locale fails
    // one of the two passes.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope scope(locale);
        const QDateTime read = TextDate::fromText(text);
        // Validity is compared first; for the invalid rows, nonsense and empty, that is all that
        // is checked.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read, expected);
    }
}

KELV_TEST_MAIN(TestTextDate)
#include "tst_textdate.moc"
