/*
 * Qt Test suite for generating numbered database entries. It covers the entry text format and
 * range checks in NumberDatabase, the NummernGenerator dialog's widgets, buttons and signals, and
 * what NumberDatabase::write leaves on disk on success, refusal and failure. Before each test,
 * init clears the test home, recreates the databases folder and empties MessageBox's record of
 * shown boxes. That is why folderEntries and MessageBox::shown only see what the current test
 * produced. The dialog is driven through fill and press by child object names, and written files
 * are read back as raw SQL rows or through RateDatabase the way a reader would see them.
 */
#include "testenvironment.h"
#include "robustnesssupport.h"
#include "sanitizedbuild.h"

#include "app/systemerrortext.h"
#include "app/datafolder.h"
#include "databases/editornames.h"
#include "databases/numberdatabase.h"
#include "databases/nummerngenerator.h"
#include "databases/ratedatabase.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/resource.h>

namespace {

// Each result row comes back as one QVariantList, in the order the query yields them.
QList<QVariantList> rows(const QString& path, const QString& sql)
{
    return KelvTest::queryRows(path, sql);
}

// Collects the text of each box MessageBox recorded since init cleared the record, in the order
// they were shown.
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

// Reads the file through RateDatabase with the file name and the PictureOnly fallback. The admin
// row is not part of the result, as writesNumberDatabase shows, so the result lines up with the
// list that was written.
QStringList entryNames(const QString& path)
{
    QStringList names;
    for (const DatenbankForm& form :
         RateDatabase::readEntries(path, 0, QFileInfo(path).fileName(), RateDatabase::Fallbacks::PictureOnly))
        names << form.text;
    return names;
}

// A byte-for-byte snapshot used to prove a file was left untouched; a file that cannot be opened
// reads as an empty array.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Everything in the databases folder, side files included.
QStringList folderEntries()
{
    // Hidden entries are included so that a dot-named side file left by a write would show up, and
    // sorting by name lets tests compare against fixed lists.
    return QDir(DataFolder::subFolder(QStringLiteral("Databases")))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestNummernGenerator : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void entryTexts_data();
    void entryTexts();
    void refusedRanges_data();
    void refusedRanges();

    void form();
    void okEmitsEntries();
    void rangeIsTakenInsteadOfAList();
    void largeRangeIsWrittenWithinAMemoryBound();
    void okRefusesInput_data();
    void okRefusesInput();
    void cancelEmitsNothing();
    void help();

    void writesNumberDatabase();
    void replacesTheOldDatabaseWhole();
    void failedWriteKeepsTheOldDatabase_data();
    void failedWriteKeepsTheOldDatabase();
    void undeletableDatabaseIsNotWrittenOver();
    void namesStayInFolder_data();
    void namesStayInFolder();
    void nameWithSuffixAndDots_data();
    void nameWithSuffixAndDots();
    void missingFolderCannotBeOpened();
    void generatorToFile();

private:
    // The databases folder under the cleared home, set by init before every test function.
    QString m_folder;
};

// The home must be cleared before the folder is created, because clearing it afterwards would
// remove the folder that write and folderEntries expect.
void TestNummernGenerator::init()
{
    KelvTest::clearHome();
    m_folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QVERIFY(QDir().mkpath(m_folder));
    MessageBox::clearShown();
}

// Each row gives a range, the text before and after the number, the expected entry count, and the
// first and last texts. Both ends are counted, so 56 to 89 gives 89 - 56 + 1 = 34 entries.
void TestNummernGenerator::entryTexts_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("pre");
    QTest::addColumn<QString>("post");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The number is framed by a space on each side, so "p. " + " " + "56" + " " + "" becomes "p.
    // 56 " with two spaces after the dot.
    QTest::newRow("pages 56 to 89") << 56 << 89 << "p. " << "" << 34 << "p.  56 " << "p.  89 ";
    QTest::newRow("rate number") << 7 << 8 << "Rate-nr: " << "" << 2 << "Rate-nr:  7 " << "Rate-nr:  8 ";
    QTest::newRow("both texts empty") << 0 << 1 << "" << "" << 2 << " 0 " << " 1 ";
    QTest::newRow("text after") << 1 << 3 << "" << " from book xy" << 3 << " 1  from book xy" << " 3  from book xy";
    QTest::newRow("both texts") << 998 << 1002 << "a" << "b" << 5 << "a 998 b" << "a 1002 b";
    // Together with the refused 0 to 10000001 row below, this pins the accepted top at 10000000
    // inclusive.
    QTest::newRow("top of range") << 9999998 << 10000000 << "" << "" << 3 << " 9999998 " << " 10000000 ";
}

void TestNummernGenerator::entryTexts()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QString, pre);
    QFETCH(QString, post);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // The range must pass isRangeValid first, so the text checks only run on ranges that
    // entryTexts is meant to fill.
    QVERIFY(NumberDatabase::isRangeValid(begin, end));
    const QStringList entries = NumberDatabase::entryTexts(begin, end, pre, post);
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries.first(), first);
    QCOMPARE(entries.last(), last);
    // Every entry is checked, not only the ends: entry i carries begin + i, e.g. for 998 to 1002
    // entry 2 is "a 1000 b".
    for (int i = 0; i < count; ++i)
        QCOMPARE(entries.at(i), pre + QLatin1Char(' ') + QString::number(begin + i) + QLatin1Char(' ') + post);
}

// Ranges that must be refused. Begin must be strictly below end, neither may be negative, end may
// not pass 10000000, and int extremes are included: INT_MIN to INT_MAX spans more numbers than an
// int can count.
void TestNummernGenerator::refusedRanges_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");

    QTest::newRow("equal") << 5 << 5;
    QTest::newRow("zero count") << 0 << 0;
    QTest::newRow("reversed") << 9 << 3;
    QTest::newRow("negative begin") << -1 << 5;
    QTest::newRow("negative both") << -10 << -2;
    QTest::newRow("above the range") << 0 << 10000001;
    QTest::newRow("whole int range") << INT_MIN << INT_MAX;
    QTest::newRow("at int max") << INT_MAX - 1 << INT_MAX;
    QTest::newRow("reversed extremes") << INT_MAX << INT_MIN;
}

void TestNummernGenerator::refusedRanges()
{
    QFETCH(int, begin);
    QFETCH(int, end);

    QVERIFY(!NumberDatabase::isRangeValid(begin, end));
    // A refused range yields an empty list rather than a partial one, even with non-empty texts.
    QVERIFY(NumberDatabase::entryTexts(begin, end, QStringLiteral("x"), QStringLiteral("y")).isEmpty());
}

// The spin boxes share their bounds with NumberDatabase::minimumNumber and maximumNumber, so the
// form cannot offer a number outside the limits the range check uses.
void TestNummernGenerator::form()
{
    NummernGenerator generator;
    QCOMPARE(generator.objectName(), QStringLiteral("NummernGenerator"));
    QCOMPARE(generator.windowTitle(), QStringLiteral("Number generator"));
    QCOMPARE(generator.size(), QSize(606, 397));
    for (const char* name : {"spinBox_numbers_begin", "spinBox_numbers_end"}) {
        auto* spin = generator.findChild<QSpinBox*>(name);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), NumberDatabase::minimumNumber);
        QCOMPARE(spin->maximum(), NumberDatabase::maximumNumber);
    }
    auto* buttons = generator.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (const char* name : {"lineEdit_db_name", "lineEdit_textPreNumber", "lineEdit_textPostNumber"})
        QVERIFY(generator.findChild<QLineEdit*>(name));
    QVERIFY(generator.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->isFlat());
}

namespace {

// Widgets are found by the object names that form() checks. QSpinBox::setValue clamps to the box's
// bounds, so values outside minimumNumber..maximumNumber arrive clamped.
void fill(NummernGenerator& generator, int begin, int end, const QString& name, const QString& pre,
          const QString& post)
{
    generator.findChild<QSpinBox*>(QStringLiteral("spinBox_numbers_begin"))->setValue(begin);
    generator.findChild<QSpinBox*>(QStringLiteral("spinBox_numbers_end"))->setValue(end);
    generator.findChild<QLineEdit*>(QStringLiteral("lineEdit_db_name"))->setText(name);
    generator.findChild<QLineEdit*>(QStringLiteral("lineEdit_textPreNumber"))->setText(pre);
    generator.findChild<QLineEdit*>(QStringLiteral("lineEdit_textPostNumber"))->setText(post);
}

// Clicking the standard button goes through the button box's own accepted/rejected wiring, as a
// user's click would.
void press(NummernGenerator& generator, QDialogButtonBox::StandardButton button)
{
    generator.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

} // namespace

void TestNummernGenerator::okEmitsEntries()
{
    NummernGenerator generator;
    generator.show();
    fill(generator, 56, 89, QStringLiteral("Buchseiten"), QStringLiteral("p. "), QString());
    // The spy must exist before the click, because the signal is emitted while the click is
    // handled.
    QSignalSpy ready(&generator, &NummernGenerator::signal_calculationOfNumbersReady);
    press(generator, QDialogButtonBox::Ok);

    QCOMPARE(generator.result(), int(QDialog::Accepted));
    QVERIFY(!generator.isVisible());
    QCOMPARE(ready.count(), 1);
    // Argument 0 of the signal is the entry list and argument 1 is the database name typed into
    // the form.
    const QStringList entries = ready.first().at(0).toStringList();
    QCOMPARE(entries, NumberDatabase::entryTexts(56, 89, QStringLiteral("p. "), QString()));
    QCOMPARE(entries.size(), 34);
    QCOMPARE(ready.first().at(1).toString(), QStringLiteral("Buchseiten"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// For the full range 0..maximumNumber, the dialog emits signal_numbersRequested with a NumberRange
// and never emits the list signal. Both ends count, so the range holds maximumNumber + 1 numbers,
// and its text for a number equals entryText's.
void TestNummernGenerator::rangeIsTakenInsteadOfAList()
{
    NummernGenerator generator;
    generator.show();
    fill(generator, 0, NumberDatabase::maximumNumber, QStringLiteral("Zahlen"), QStringLiteral("Nr. "), QString());
    QSignalSpy list(&generator, &NummernGenerator::signal_calculationOfNumbersReady);
    QSignalSpy range(&generator, &NummernGenerator::signal_numbersRequested);
    press(generator, QDialogButtonBox::Ok);

    QCOMPARE(list.count(), 0);
    QCOMPARE(range.count(), 1);
    const auto requested = range.first().at(0).value<NumberRange>();
    QCOMPARE(requested.count(), NumberDatabase::maximumNumber + 1);
    QCOMPARE(requested.text(56), NumberDatabase::entryText(QStringLiteral("Nr. "), 56, QString()));
    QCOMPARE(range.first().at(1).toString(), QStringLiteral("Zahlen"));
}

// Writes 0 to 1000000 through the NumberRange overload and compares peak resident size before and
// after. The progress callback returns true so the write runs to the end; each call is counted.
void TestNummernGenerator::largeRangeIsWrittenWithinAMemoryBound()
{
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    int reports = 0;
    const NumberRange range{0, 1000000, QStringLiteral("Seite"), QStringLiteral("im Buch")};
    QCOMPARE(NumberDatabase::write(m_folder, QStringLiteral("Gross"), range,
                                   [&reports](int, int) {
                                       ++reports;
                                       return true;
                                   }),
             NumberDatabase::WriteResult::Written);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const QString path = NumberDatabase::filePath(m_folder, QStringLiteral("Gross"));
    // 1000002 rows are the 1000001 entries plus the admin row. The MAX term is 1 only if the last
    // number's text was written exactly.
    QCOMPARE(KelvTest::queryRows(path, QStringLiteral("SELECT COUNT(*), MAX(column1 = 'Seite 1000000 im Buch') FROM main")),
             (QList<QVariantList>{{1000002, 1}}));
    // Reported in steps from the start, not once per row.
    QVERIFY(reports > 100);
    QVERIFY(reports < 10000);
    // The million texts as a list alone would take over 60 MB.
    KELV_SKIP_MEMORY_CHECK_IF_SANITIZED();
    // ru_maxrss is reported here in KiB, as the failure message says, so 40 * 1024 allows at most
    // 40 MiB of growth.
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 40 * 1024,
             qPrintable(QStringLiteral("%1 KiB more").arg(after.ru_maxrss - before.ru_maxrss)));
}

// Each row gives the input and the single message expected. In the "both zero, no name" row only
// the range message appears, so the range is checked before the name.
void TestNummernGenerator::okRefusesInput_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("equal numbers") << 7 << 7 << "Zahlen" << "Wrong range.";
    QTest::newRow("reversed numbers") << 9 << 2 << "Zahlen" << "Wrong range.";
    QTest::newRow("both zero, no name") << 0 << 0 << "" << "Wrong range.";
    QTest::newRow("empty name") << 1 << 2 << "" << "Please type database name.";
}

void TestNummernGenerator::okRefusesInput()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QString, name);
    QFETCH(QString, message);

    NummernGenerator generator;
    generator.show();
    fill(generator, begin, end, name, QString(), QString());
    QSignalSpy ready(&generator, &NummernGenerator::signal_calculationOfNumbersReady);
    press(generator, QDialogButtonBox::Ok);

    // The dialog hides even on refused input; the only outcome is exactly one message box with an
    // empty title and no emitted list.
    QVERIFY(!generator.isVisible());
    QCOMPARE(ready.count(), 0);
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(MessageBox::shown().first().title, QString());
}

// Cancel must not emit the list, show a message or create any file in the databases folder.
void TestNummernGenerator::cancelEmitsNothing()
{
    NummernGenerator generator;
    generator.show();
    fill(generator, 1, 5, QStringLiteral("Zahlen"), QString(), QString());
    QSignalSpy ready(&generator, &NummernGenerator::signal_calculationOfNumbersReady);
    press(generator, QDialogButtonBox::Cancel);

    QCOMPARE(generator.result(), int(QDialog::Rejected));
    QVERIFY(!generator.isVisible());
    QCOMPARE(ready.count(), 0);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(QDir(m_folder).isEmpty());
}

// The help button works without showing the dialog. Only the start and end of the long help text
// are compared, so the middle can change freely.
void TestNummernGenerator::help()
{
    NummernGenerator generator;
    generator.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().title.isEmpty());
    QVERIFY(MessageBox::shown().first().text.startsWith(
        QStringLiteral("The number generator generates a consecutive number of numbers into a database.\n\n Starting")));
    QVERIFY(MessageBox::shown().first().text.endsWith(QStringLiteral("then you have to look them up.\n")));
}

// The list overload writes "<name>.pro" with one user table, main, and eight columns. Row ID 1
// holds the admin placeholders and the entries follow from ID 2 with their text in column1. The
// remaining columns stay NULL, and no side file is left in the folder.
void TestNummernGenerator::writesNumberDatabase()
{
    const QStringList entries = NumberDatabase::entryTexts(1, 3, QStringLiteral("Rate-nr: "), QString());
    QCOMPARE(NumberDatabase::write(m_folder, QStringLiteral("Raten"), entries), NumberDatabase::WriteResult::Written);
    QVERIFY(MessageBox::shown().isEmpty());

    const QString path = m_folder + QStringLiteral("/Raten.pro");
    QCOMPARE(rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite_%'")),
             QList<QVariantList>{QVariantList{QStringLiteral("main")}});
    QCOMPARE(rows(path, QStringLiteral("SELECT name FROM pragma_table_info('main')")),
             (QList<QVariantList>{{"ID"}, {"column1"}, {"column2"}, {"column3"}, {"column4"}, {"column5"},
                                  {"filename"}, {"bilder"}}));

    const QList<QVariantList> table = rows(path, QStringLiteral("SELECT * FROM main ORDER BY ID"));
    QCOMPARE(table.size(), 4);
    QCOMPARE(table.at(0), (QVariantList{1, "DB_Name", "DB_Beschreibung", "DB_Sendetext", "DB_Quelle",
                                        "DB_Externer_Link", "DB_Bild_DateiName", "DB_Bild"}));
    for (int i = 1; i < table.size(); ++i) {
        // Table row i (counting the admin row as 0) has ID i + 1 and holds entries[i - 1], e.g.
        // table row 1 is ID 2 with "Rate-nr:  1 ".
        QCOMPARE(table.at(i).at(0).toInt(), i + 1);
        QCOMPARE(table.at(i).at(1).toString(), entries.at(i - 1));
        for (int column = 2; column < 8; ++column)
            QVERIFY2(table.at(i).at(column).isNull(), qPrintable(QString::number(column)));
    }
    QCOMPARE(entryNames(path), (QStringList{"Rate-nr:  1 ", "Rate-nr:  2 ", "Rate-nr:  3 "}));
    QCOMPARE(folderEntries(), QStringList{"Raten.pro"});
}

void TestNummernGenerator::replacesTheOldDatabaseWhole()
{
    // The old database's entries table is not called main: a file written over in place
    // would keep it first, and readers would go on showing the old entries.
    const QString path = m_folder + QStringLiteral("/Zahlen.pro");
    // The old file holds one entry "alt" in a table named table1, so any leftover would be visible
    // to entryNames.
    RateRow old;
    old.column1 = QStringLiteral("alt");
    QVERIFY(RateDatabase::create(path, QStringLiteral("table1"), RateRow::adminPlaceholders(), {old}));
    // A file of the user's named as an earlier version named the file it built in is no
    // obstacle, and stays as it is.
    QFile aside(path + QStringLiteral(".generating"));
    QVERIFY(aside.open(QIODevice::WriteOnly));
    aside.write("halb geschrieben");
    aside.close();

    const QStringList entries = NumberDatabase::entryTexts(10, 11, QString(), QString());
    QCOMPARE(NumberDatabase::write(m_folder, QStringLiteral("Zahlen"), entries), NumberDatabase::WriteResult::Written);
    QCOMPARE(entryNames(path), entries);
    QCOMPARE(rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite_%'")),
             QList<QVariantList>{QVariantList{QStringLiteral("main")}});
    // The ".generating" file sits beside the new database and still holds its bytes, so write
    // neither uses nor removes it.
    QCOMPARE(folderEntries(), (QStringList{"Zahlen.pro", "Zahlen.pro.generating"}));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("halb geschrieben"));
}

// Crosses two ways a write can end early, a size limit or a callback abort, with whether a
// database of that name exists. The expected WriteResult is stored as an int for the data column.
void TestNummernGenerator::failedWriteKeepsTheOldDatabase_data()
{
    QTest::addColumn<bool>("oldExists");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("result");

    const int failed = int(NumberDatabase::WriteResult::Failed);
    const int aborted = int(NumberDatabase::WriteResult::Aborted);
    QTest::newRow("disk full, old database") << true << "disk full" << failed;
    QTest::newRow("disk full, new name") << false << "disk full" << failed;
    QTest::newRow("aborted, old database") << true << "abort" << aborted;
    QTest::newRow("aborted, new name") << false << "abort" << aborted;
}

void TestNummernGenerator::failedWriteKeepsTheOldDatabase()
{
    QFETCH(bool, oldExists);
    QFETCH(QString, failure);
    QFETCH(int, result);

    const QString path = m_folder + QStringLiteral("/Zahlen.pro");
    QByteArray before;
    if (oldExists) {
        RateRow old;
        old.column1 = QStringLiteral("alt");
        QVERIFY(RateDatabase::create(path, QStringLiteral("main"), RateRow::adminPlaceholders(), {old}));
        before = fileContent(path);
    }
    // Far more than the limit below lets any file hold.
    const QStringList entries = NumberDatabase::entryTexts(0, 20000, QStringLiteral("Seite"), QStringLiteral("im Buch"));
    QString error;
    NumberDatabase::WriteResult written;
    if (failure == QLatin1String("disk full")) {
        // The limit lasts only for this scope, so the reads after write are not limited.
        const KelvTest::FileSizeLimit fullDisk(64 * 1024);
        // An empty callback means write gets no progress reports and cannot be aborted.
        written = NumberDatabase::write(m_folder, QStringLiteral("Zahlen"), entries, {}, &error);
    } else {
        written = NumberDatabase::write(m_folder, QStringLiteral("Zahlen"), entries,
                                        [](int done, int) { return done < 500; }, &error);
    }

    QCOMPARE(int(written), result);
    // Failure is reported through the result and the error text only, never through a message box.
    QVERIFY(!error.isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
    if (oldExists) {
        // The old file must be byte-identical and still readable with its one entry, and nothing
        // else may remain in the folder.
        QCOMPARE(fileContent(path), before);
        QCOMPARE(entryNames(path), QStringList{"alt"});
        QCOMPARE(folderEntries(), QStringList{"Zahlen.pro"});
    } else {
        QVERIFY(folderEntries().isEmpty());
    }
}

void TestNummernGenerator::undeletableDatabaseIsNotWrittenOver()
{
    // A folder of that name cannot be replaced like a file.
    const QString path = m_folder + QStringLiteral("/Fest.pro");
    // A non-empty directory takes the database's file name.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inhalt")));

    QString error;
    QCOMPARE(NumberDatabase::write(m_folder, QStringLiteral("Fest"), {QStringLiteral(" 1 "), QStringLiteral(" 2 ")},
                                   {}, &error),
             NumberDatabase::WriteResult::NotReplaced);
    // For the user: which file stayed, and why.
    QCOMPARE(error, QDir::toNativeSeparators(path) + QStringLiteral(": ") + SystemErrorText::forCode(EISDIR));
    // The directory and its content survive, and write leaves no other file behind.
    QVERIFY(QFileInfo(path + QStringLiteral("/inhalt")).isDir());
    QCOMPARE(folderEntries(), QStringList{"Fest.pro"});
}

// Names that would climb out of the folder, point into a subfolder or elsewhere, end in a
// separator, name the folder itself or hold a control character.
void TestNummernGenerator::namesStayInFolder_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("parent folder") << "../Ausserhalb";
    QTest::newRow("two levels up") << "../../Ausserhalb";
    QTest::newRow("sub folder") << "Unter/Zahlen";
    // Inside this test's own temporary folder, which nothing else writes into.
    QTest::newRow("absolute") << QDir::tempPath() + QStringLiteral("/Zahlen");
    QTest::newRow("backslash") << "..\\Zahlen";
    QTest::newRow("trailing slash") << "Zahlen/";
    QTest::newRow("two dots") << "..";
    QTest::newRow("one dot") << ".";
    QTest::newRow("control character") << "Zahlen\nneu";
}

void TestNummernGenerator::namesStayInFolder()
{
    QFETCH(QString, name);

    // filePath refuses these names with an empty path, and write reports InvalidName before
    // touching the disk.
    QVERIFY(NumberDatabase::filePath(m_folder, name).isEmpty());
    // A snapshot of the data folder's top level, so a file escaping one level up from the
    // databases folder would show as a difference.
    const QStringList before = QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(NumberDatabase::write(m_folder, name, {QStringLiteral(" 1 "), QStringLiteral(" 2 ")}),
             NumberDatabase::WriteResult::InvalidName);
    QVERIFY(QDir(m_folder).isEmpty());
    QCOMPARE(QDir(DataFolder::path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Zahlen.pro")));
}

// ".pro" is appended only when the name does not already end with it; any other dot stays part of
// the name.
void TestNummernGenerator::nameWithSuffixAndDots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("typed suffix is not doubled") << "Buch.pro" << "Buch.pro";
    QTest::newRow("dot inside") << "Buch.2" << "Buch.2.pro";
}

void TestNummernGenerator::nameWithSuffixAndDots()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);

    QCOMPARE(NumberDatabase::write(m_folder, name, {QStringLiteral(" 1 "), QStringLiteral(" 2 ")}),
             NumberDatabase::WriteResult::Written);
    QCOMPARE(folderEntries(), QStringList{fileName});
}

// write does not create a missing folder: it returns CannotOpen, shows no message and leaves the
// path absent.
void TestNummernGenerator::missingFolderCannotBeOpened()
{
    const QString missing = m_folder + QStringLiteral("/fehlt");
    QCOMPARE(NumberDatabase::write(missing, QStringLiteral("Zahlen"), {QStringLiteral(" 1 ")}),
             NumberDatabase::WriteResult::CannotOpen);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

// End to end, the dialog's list signal is connected to write, so pressing OK creates the file
// before press returns. 0 to 999 gives 1000 entries, and with "Nr." and "g" entry 500 reads "Nr."
// + " " + "500" + " " + "g" = "Nr. 500 g".
void TestNummernGenerator::generatorToFile()
{
    NummernGenerator generator;
    connect(&generator, &NummernGenerator::signal_calculationOfNumbersReady, this,
            [this](const QStringList& numbers, const QString& name) { NumberDatabase::write(m_folder, name, numbers); });
    generator.show();
    fill(generator, 0, 999, QStringLiteral("Tausend"), QStringLiteral("Nr."), QStringLiteral("g"));
    press(generator, QDialogButtonBox::Ok);

    const QStringList names = entryNames(m_folder + QStringLiteral("/Tausend.pro"));
    QCOMPARE(names.size(), 1000);
    QCOMPARE(names.first(), QStringLiteral("Nr. 0 g"));
    QCOMPARE(names.at(500), QStringLiteral("Nr. 500 g"));
    QCOMPARE(names.last(), QStringLiteral("Nr. 999 g"));
}

KELV_TEST_MAIN(TestNummernGenerator)
#include "tst_nummerngenerator.moc"
