// The smaller analyses of the main window: which databases the automatic choice checks,
// the resonance row and popup, the follow-up numbers, the potency rows and the manual
// test's timed animation; each driven with a seeded generator where it draws.
#include "testenvironment.h"
#include "camerafixture.h"

#include "capturetesthelpers.h"
#include "picturefixtures.h"

#include "analysis/calculationmatrix.h"
#include "analysis/furtheranalyses.h"
#include "core/radionicrandom.h"
#include "analysis/resulttable.h"
#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "ui_camera.h"
#include "widgets/rangeslider.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSignalSpy>


using namespace CaptureTest;

namespace {

// A 64 by 48 picture whose pixels follow fixed formulas, so every call gives the same image; the
// tests feed it to the calculation matrix and compare it with letztesBildVonCamera, so equal
// pictures and equal seeds must give equal numbers.
QImage fixedPicture()
{
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 5 + y) & 255, (x * y + 3) & 255, (2 * x + y * y) & 255));
    return img;
}

// The numbers a fresh generator with `seed` makes of the picture.
QList<quint32> numbersFor(quint32 seed, int count)
{
    // The generator is installed globally only for the one matrix call and removed again before it
    // goes out of scope. That way the expected numbers come from the same seed that the fixture
    // later gives the window.
    QRandomGenerator generator(seed);
    RadionicRandom::setGlobalGenerator(&generator);
    const QList<quint32> numbers = CalculationMatrix::radionicCalculationMatrix(fixedPicture(), count);
    RadionicRandom::setGlobalGenerator(nullptr);
    return numbers;
}

// The file name follows the Clock date, e.g. Sessions_from_2024-03-05.txt for the fixed day in
// potencyForCheckedRows; a file that cannot be opened reads as an empty string, which the tests
// take to mean nothing was logged.
QString sessionLog()
{
    QFile file(DataFolder::subFolder(QStringLiteral("Sessions")) + QStringLiteral("/Sessions_from_")
               + Clock::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The database name, potency D6 and intensity 42 are fixed so potencyForCheckedRows can check that
// copied rows keep these fields.
DatenbankForm result(const QString& text)
{
    DatenbankForm entry;
    entry.text = text;
    entry.datenbankName = QStringLiteral("AlphaTest.pro");
    entry.potenz = QStringLiteral("D6");
    entry.intensity = 42;
    return entry;
}

} // namespace

// Each test function gets its window from fixture.setUp in init, and cleanup tears it down
// afterwards, so handlers always run on a window with no checks, results or popups left from an
// earlier test.
class TestFurtherAnalyses : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;

    void setDatabases(const QStringList& names)
    {
        // Clearing first means the list holds exactly `names` in order, so item(i) refers to
        // names.at(i).
        window->ui->listWidget_2->clear();
        window->addItemsToListWidget(names);
    }

    // Both wrap ResultTable's check helpers on the results table, so the tests can set and read a
    // row's check by its index.
    void haken(int row, bool checked = true) { ResultTable::setzeHaken(window->ui->tableWidgetResult, row, checked); }
    bool angehakt(int row) const { return ResultTable::istAngehakt(window->ui->tableWidgetResult, row); }

    QStringList popupTexts() const
    {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // The resonance popup is told apart from the window's other labels by its SplashScreen
            // window flag.
            if (label->windowFlags().testFlag(Qt::SplashScreen))
                texts << label->text();
        }
        return texts;
    }

    bool invoke(const char* handler)
    {
        // The handlers take a capture id and the picture; invokeMethod returns false if no slot
        // with this name takes (int, QImage), which each caller checks with QVERIFY.
        return QMetaObject::invokeMethod(window, handler, Q_ARG(int, 1), Q_ARG(QImage, fixedPicture()));
    }

private slots:
    void init() { window = fixture.setUp(); }

    void cleanup() { fixture.tearDown(); }

    // --- the plain parts

    void automatikAnzahl_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("expected");

        // The count is the drawn size capped by the number of names: the range 2…2 with one name
        // gives 1, and an empty list gives 0 whatever the range.
        QTest::newRow("fixed range") << 2 << 2 << 5 << 2;
        QTest::newRow("capped by the names") << 2 << 2 << 1 << 1;
        QTest::newRow("zero wanted") << 0 << 0 << 5 << 0;
        QTest::newRow("no names") << 1 << 1 << 0 << 0;
    }

    void automatikAnzahl()
    {
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(int, names);
        QFETCH(int, expected);
        QCOMPARE(FurtherAnalyses::automatikAnzahl(lower, upper, names), expected);
    }

    void automatikAnzahlStaysInTheRange()
    {
        fixture.useSeededGenerator(7);
        // With 20 names the cap never applies, so each of the 200 seeded draws must land in the
        // slider range 1…6 itself.
        for (int i = 0; i < 200; ++i) {
            const int count = FurtherAnalyses::automatikAnzahl(1, 6, 20);
            QVERIFY2(count >= 1 && count <= 6, qPrintable(QString::number(count)));
        }
    }

    void automatikAuswahl_data()
    {
        QTest::addColumn<QList<quint32>>("numbers");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");

        const QStringList five{"A", "B", "C", "D", "E"};
        // Each number picks names[number mod size]: 7 mod 5 = 2 gives C, 4 gives E, and 13 mod 5 =
        // 3 gives D. In the next row 1 and 6 both give B, so repeats are kept. 4294967295 mod 5 =
        // 0 gives A.
        QTest::newRow("remainders") << QList<quint32>{7, 4, 13} << five << QStringList{"C", "E", "D"};
        QTest::newRow("a name twice") << QList<quint32>{1, 6} << five << QStringList{"B", "B"};
        // Read as signed, the largest number would point before the list.
        QTest::newRow("unsigned remainder") << QList<quint32>{4294967295u} << five << QStringList{"A"};
        QTest::newRow("no names") << QList<quint32>{3} << QStringList() << QStringList();
    }

    void automatikAuswahl()
    {
        QFETCH(QList<quint32>, numbers);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QCOMPARE(FurtherAnalyses::automatikAuswahl(numbers, names), expected);
    }

    void resonanzStufe_data()
    {
        QTest::addColumn<QList<quint32>>("numbers");
        QTest::addColumn<QString>("expected");

        // Only the first number counts, taken mod 11 and times ten: 4 gives 40%, 21 mod 11 = 10
        // gives 100%, and 4294967295 mod 11 = 3 gives 30%. An empty list gives an empty string.
        QTest::newRow("first") << QList<quint32>{0, 5} << "0% Resonanz";
        QTest::newRow("only the first counts") << QList<quint32>{4, 10} << "40% Resonanz";
        QTest::newRow("top of the scale") << QList<quint32>{21} << "100% Resonanz";
        QTest::newRow("unsigned remainder") << QList<quint32>{4294967295u} << "30% Resonanz";
        QTest::newRow("no numbers") << QList<quint32>() << "";
    }

    void resonanzStufe()
    {
        QFETCH(QList<quint32>, numbers);
        QFETCH(QString, expected);
        QCOMPARE(FurtherAnalyses::resonanzStufe(numbers), expected);
    }

    void resonanzSkala()
    {
        const QStringList skala = FurtherAnalyses::resonanzSkala();
        // Eleven steps of ten from 0% to 100%; index i reads i × 10.
        QCOMPARE(skala.size(), 11);
        QCOMPARE(skala.first(), QStringLiteral("0% Resonanz"));
        QCOMPARE(skala.at(5), QStringLiteral("50% Resonanz"));
        QCOMPARE(skala.last(), QStringLiteral("100% Resonanz"));
    }

    void wiederholungsListe()
    {
        // Each number is reduced mod 100: 100 gives 0, 12345 gives 45, 4294967295 gives 95.
        QCOMPARE(FurtherAnalyses::wiederholungsListe({0, 99, 100, 12345, 4294967295u}),
                 QList<int>({0, 99, 0, 45, 95}));
    }

    void zufallsPotenz()
    {
        fixture.useSeededGenerator(11);
        // The expected index replays the first draw of a generator seeded like the fixture, mapped
        // to 0…40; the potency must therefore come from one draw over that range.
        const int index = RadionicRandom::valueInRange(QRandomGenerator(11).generate(), 0, 40);
        QCOMPARE(FurtherAnalyses::zufallsPotenz(potenzen), potenzen.at(index));

        // A list shorter than the usual 41 is never read past its end.
        const QStringList kurz{"D6", "C30"};
        for (int i = 0; i < 100; ++i)
            QVERIFY(kurz.contains(FurtherAnalyses::zufallsPotenz(kurz)));
        // An empty list gives an empty string and is never indexed.
        QCOMPARE(FurtherAnalyses::zufallsPotenz(QStringList()), QString());
    }

    void pfeilPuls_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");

        // The value moves one per step, up to 100 and back down to 0, so it repeats every 200
        // steps. From 0, step 100 reaches 100 and step 101 gives 99. From 33, 67 steps give 100.
        // From 66, 35 steps give 99, and 200 steps return to 66.
        QTest::newRow("up") << 0 << 40 << 40;
        QTest::newRow("turns at 100") << 0 << 101 << 99;
        QTest::newRow("back at 0") << 0 << 200 << 0;
        QTest::newRow("turns at 0") << 0 << 201 << 1;
        QTest::newRow("second arrow") << 33 << 67 << 100;
        QTest::newRow("third arrow") << 66 << 35 << 99;
        QTest::newRow("one period") << 66 << 200 << 66;
    }

    void pfeilPuls()
    {
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(int, expected);
        FurtherAnalyses::PfeilPuls puls(start);
        for (int i = 0; i < steps; ++i)
            puls.schritt();
        QCOMPARE(puls.wert(), expected);
    }

    void pfeilMitAlpha()
    {
        // An opaque white pixel must come back white with alpha 100, and a transparent pixel stays
        // transparent. At alpha 0 the whole picture is transparent.
        QImage bild(2, 1, QImage::Format_ARGB32);
        bild.setPixelColor(0, 0, Qt::white);
        bild.setPixelColor(1, 0, Qt::transparent);
        QImage halb(bild.size(), QImage::Format_ARGB32);
        halb.setPixelColor(0, 0, QColor(255, 255, 255, 100));
        halb.setPixelColor(1, 0, Qt::transparent);
        KELV_COMPARE_PICTURES(FurtherAnalyses::pfeilMitAlpha(bild, 100), halb);
        QImage leer(bild.size(), QImage::Format_ARGB32);
        leer.fill(Qt::transparent);
        KELV_COMPARE_PICTURES(FurtherAnalyses::pfeilMitAlpha(bild, 0), leer);
    }

    // --- the automatic database choice

    void automaticChoiceChecksTheDrawnDatabases()
    {
        const QStringList names{"A.pro", "B.pro", "C.pro", "D.pro", "E.pro"};
        setDatabases(names);
        // E.pro is checked beforehand; since the comparison below uses only the drawn names, a
        // check set before the run is cleared unless the draw picks it again.
        window->ui->listWidget_2->item(4)->setCheckState(Qt::Checked);
        window->rsH->setLowerValue(2);
        window->rsH->setUpperValue(2);

        // The count is drawn first (one draw over 0 … 0), then the picture's two numbers.
        QRandomGenerator replay(5);
        // The replay draws what the handler will draw under seed 5: first the count, then the
        // picture's two numbers.
        RadionicRandom::setGlobalGenerator(&replay);
        randomIntInRange(0, 0);
        const QList<quint32> numbers = CalculationMatrix::radionicCalculationMatrix(fixedPicture(), 2);
        QStringList expected;
        // The names are walked in list order, so a name drawn twice appears once; that is why the
        // expected list has one or two entries.
        for (const QString& name : names) {
            if (FurtherAnalyses::automatikAuswahl(numbers, names).contains(name))
                expected << name;
        }
        // The fixture gets the same seed only after the replay, so the window's draws start from
        // the beginning of that sequence.
        fixture.useSeededGenerator(5);

        QVERIFY(invoke("processDatenbankenAutomatik"));

        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(expected.size() == 1 || expected.size() == 2);
        QCOMPARE(fixture.checkedDatabases(), expected);
        QCOMPARE(window->datenbankAuswahl, expected);
        QVERIFY(resultList.isEmpty());
        // The run adds no results and leaves the stacked widget on its first page.
        QCOMPARE(window->ui->stackedWidget->currentIndex(), 0);

        // The notification is connected again: a check by hand updates the selection.
        window->ui->listWidget_2->item(4)->setCheckState(Qt::Checked);
        QVERIFY(window->datenbankAuswahl.contains(QStringLiteral("E.pro")));
    }

    void automaticChoiceThatEndsEarly_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QString>("text");

        // An empty list ends with "Keine Kategorien verfügbar.", while a range of 0…0 draws zero
        // databases and ends with "Keine Ergebnisse"; both come as one Info message box.
        QTest::newRow("no databases") << QStringList() << 6 << "Keine Kategorien verfügbar.";
        QTest::newRow("zero drawn") << QStringList{"A.pro", "B.pro"} << 0 << "Keine Ergebnisse";
    }

    void automaticChoiceThatEndsEarly()
    {
        QFETCH(QStringList, names);
        QFETCH(int, upper);
        QFETCH(QString, text);

        setDatabases(names);
        if (!names.isEmpty())
            window->ui->listWidget_2->item(0)->setCheckState(Qt::Checked);
        window->rsH->setLowerValue(0);
        window->rsH->setUpperValue(upper);

        QVERIFY(invoke("processDatenbankenAutomatik"));

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Information);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Info"));
        QCOMPARE(MessageBox::shown().first().text, text);
        // The check set on the first item before the run is still there after an early end; with
        // no names, mid(0, 1) is empty.
        QCOMPARE(fixture.checkedDatabases(), names.mid(0, 1));
    }

    // --- the resonance analysis

    void resonanceAddsOneRowAndShowsThePopup_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("rowEnd");
        QTest::addColumn<QString>("popupEnd");

        // The focus text from the text edit is set in parentheses on the row and in brackets at
        // the popup's end; without focus the popup ends with the top line of the scale.
        QTest::newRow("with focus") << "Knie" << " (Knie)" << "maximale Resonanz\n\n[ Knie ]";
        QTest::newRow("without focus") << "" << " ()" << "\n100% = maximale Resonanz";
    }

    void resonanceAddsOneRowAndShowsThePopup()
    {
        QFETCH(QString, focus);
        QFETCH(QString, rowEnd);
        QFETCH(QString, popupEnd);

        window->ui->textEdit->setPlainText(focus);
        // A row already in the list shows that the analysis appends its row instead of replacing
        // the list.
        resultList.append(result(QStringLiteral("vorher")));
        // The expected level comes from 11 picture numbers under seed 3, the seed the fixture is
        // given next.
        const QString stufe = FurtherAnalyses::resonanzStufe(numbersFor(3, 11));
        fixture.useSeededGenerator(3);

        QVERIFY(invoke("resonanzAnalyse"));

        QCOMPARE(resultList.size(), 2);
        const DatenbankForm& row = resultList.last();
        QCOMPARE(row.text, stufe + rowEnd);
        QVERIFY(row.text.contains(QRegularExpression(QStringLiteral("^\\d{1,3}% Resonanz \\("))));
        // The resonance row carries only text; hit count, intensity, database name and potency
        // stay empty.
        QCOMPARE(row.trefferAnzahl, 0);
        QCOMPARE(row.intensity, 0);
        QVERIFY(row.datenbankName.isEmpty());
        QVERIFY(row.potenz.isEmpty());
        QCOMPARE(window->ui->tableWidgetResult->rowCount(), 2);
        QCOMPARE(window->ui->tableWidgetResult->item(1, ResultTable::SpalteName)->text(), row.text);

        QCOMPARE(popupTexts().size(), 1);
        // The popup starts with the level, then a blank line, then the scale beginning at 0%.
        QVERIFY(popupTexts().first().startsWith(stufe + QStringLiteral("\n\n0% = Keine Resonanz\n")));
        QVERIFY(popupTexts().first().endsWith(popupEnd));

        // Nothing is logged and no analysis file is written.
        QVERIFY(sessionLog().isEmpty());
        QVERIFY(QDir(DataFolder::subFolder(QStringLiteral("Tests"))).entryList(QDir::Files).isEmpty());
    }

    // --- the follow-up numbers

    void followUpNumbersAreSignalled()
    {
        // This global sets how many follow-up numbers the run makes; the expected list is built
        // from five numbers under the same seed 9.
        anzahlResultateFuerTestWiederholung = 5;
        const QList<int> expected = FurtherAnalyses::wiederholungsListe(numbersFor(9, 5));
        fixture.useSeededGenerator(9);
        QSignalSpy spy(window, &Camera::signalWhenProcessTestWiederholungFinished);

        QVERIFY(invoke("processTestWiederholung"));

        QCOMPARE(spy.size(), 1);
        // The signal carries the list as its first argument, and each value must lie within 0…99.
        const QList<int> list = spy.first().first().value<QList<int>>();
        QCOMPARE(list, expected);
        QCOMPARE(list.size(), 5);
        for (const int value : list)
            QVERIFY(value >= 0 && value <= 99);
        // The handler keeps the processed picture in letztesBildVonCamera.
        QCOMPARE(letztesBildVonCamera, fixedPicture());
        QVERIFY(resultList.isEmpty());
    }

    // --- the photo reaches its handler

    void photoIsDispatchedByMode_data()
    {
        QTest::addColumn<QString>("mode");
        // Each mode sends the photo to one handler. With a range of 1…1, the automatic choice
        // checks one database, the resonance analysis adds one row, and the follow-up emits its
        // signal once. The other two effects stay absent.
        QTest::newRow("automatic choice") << "zauberstab";
        QTest::newRow("resonance") << "resonanzAnalyse";
        QTest::newRow("follow-up") << "testwiederholung";
    }

    void photoIsDispatchedByMode()
    {
        QFETCH(QString, mode);

        setDatabases({"A.pro", "B.pro"});
        window->rsH->setLowerValue(1);
        window->rsH->setUpperValue(1);
        anzahlResultateFuerTestWiederholung = 3;
        analyseOrZauberstabOrResonanzAnalyse = mode;
        QSignalSpy spy(window, &Camera::signalWhenProcessTestWiederholungFinished);
        // The photo is written as a real file in the pictures folder, and isCapturingImage is set
        // as if a capture were still running.
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000001.png");
        QVERIFY(fixedPicture().save(photo));
        window->isCapturingImage = true;

        // After handling, the capture flag is cleared and the photo file is deleted, while the
        // mode string is left as it was.
        QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));

        QCOMPARE(fixture.checkedDatabases().size(), mode == QLatin1String("zauberstab") ? 1 : 0);
        QCOMPARE(resultList.size(), mode == QLatin1String("resonanzAnalyse") ? 1 : 0);
        QCOMPARE(spy.size(), mode == QLatin1String("testwiederholung") ? 1 : 0);
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, mode);
        QVERIFY(!window->isCapturingImage);
        QVERIFY(!QFile::exists(photo));
    }

    // --- the potency determination

    void potencyWithoutResults()
    {
        // A stale log block must be dropped when there are no results; only the message box
        // appears.
        resultsForSave = QStringLiteral("    alt\n");
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_potency_clicked"));

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(MessageBox::shown().first().title, QString());
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Es gibt keine Resultate zum Analysieren."));
        QVERIFY(resultsForSave.isEmpty());
        QVERIFY(resultList.isEmpty());
    }

    void potencyForCheckedRows()
    {
        // A fixed day: the log the run writes and the one read here are named by the same date.
        Clock::setCurrentDateTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
        // Three results followed by a spacer; only rows 0 and 2 get checked, so Belladonna must be
        // left out of the copies and the log.
        resultList << result(QStringLiteral("Arnica")) << result(QStringLiteral("Belladonna"))
                   << result(QStringLiteral("Calendula")) << ResultTable::spacerEntry();
        window->createTableViewResult();
        haken(0);
        haken(2);

        // Two draws in table order, one per checked row, each mapped to 0…40; the handler must
        // draw in the same order for the texts to match.
        QRandomGenerator replay(21);
        const QString first = potenzen.at(RadionicRandom::valueInRange(replay.generate(), 0, 40));
        const QString second = potenzen.at(RadionicRandom::valueInRange(replay.generate(), 0, 40));
        fixture.useSeededGenerator(21);

        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_potency_clicked"));

        // The four rows plus two potency copies plus one closing spacer make 7; the copies are
        // appended after the existing rows.
        QCOMPARE(resultList.size(), 7);
        QCOMPARE(resultList.at(4).text, QStringLiteral("Arnica ") + first);
        QCOMPARE(resultList.at(5).text, QStringLiteral("Calendula ") + second);
        // The copies keep every other field.
        QCOMPARE(resultList.at(4).potenz, QStringLiteral("D6"));
        QCOMPARE(resultList.at(4).intensity, 42);
        QCOMPARE(resultList.at(4).datenbankName, QStringLiteral("AlphaTest.pro"));
        QCOMPARE(resultList.at(6).text, QStringLiteral(" "));

        QCOMPARE(window->ui->tableWidgetResult->rowCount(), 7);
        // The rebuilt table has all checks cleared.
        QVERIFY(ResultTable::angehakteZeilen(window->ui->tableWidgetResult).isEmpty());

        const QString log = sessionLog();
        // Each copy is logged on its own line, indented by four spaces; resultsForSave is empty
        // again after the run.
        QVERIFY(log.contains(QStringLiteral("    Arnica ") + first + QLatin1Char('\n')));
        QVERIFY(log.contains(QStringLiteral("    Calendula ") + second + QLatin1Char('\n')));
        QVERIFY(!log.contains(QStringLiteral("Belladonna")));
        QVERIFY(resultsForSave.isEmpty());
    }

    void potencyCancelled()
    {
        resultList << result(QStringLiteral("Arnica")) << result(QStringLiteral("Belladonna"));
        window->createTableViewResult();
        haken(0);
        haken(1);

        QTimer canceller;
        // The timer cancels every open progress dialog; it only fires while the handler turns the
        // event loop between its steps.
        connect(&canceller, &QTimer::timeout, this, [this] {
            for (QProgressDialog* dialog : window->findChildren<QProgressDialog*>())
                dialog->cancel();
        });
        canceller.start(50);

        // The cancel arrives while the run waits between its steps, so this run keeps real pacing.
        Clock::setPacing(1);
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_potency_clicked"));
        Clock::setPacing(0);
        canceller.stop();

        // The first copy stays; the run stops before the second row.
        QCOMPARE(resultList.size(), 3);
        QVERIFY(resultList.last().text.startsWith(QStringLiteral("Arnica ")));
        // After cancelling, the table is not rebuilt, so it keeps its two rows and both checks.
        // Nothing is logged either.
        QCOMPARE(window->ui->tableWidgetResult->rowCount(), 2);
        QVERIFY(angehakt(0));
        QVERIFY(angehakt(1));
        QVERIFY(sessionLog().isEmpty());
        // A later log block must not carry the cancelled potency.
        QVERIFY(resultsForSave.isEmpty());
    }

    // --- the manual test

    void manualTestEndsAfter15000()
    {
        // The button shows the frame and starts a 10 ms timer with the bar at 0.
        QVERIFY(window->ui->frame_manuellerTest->isHidden());
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
        QVERIFY(!window->ui->frame_manuellerTest->isHidden());
        QVERIFY(window->manualTestTimer.isActive());
        QCOMPARE(window->manualTestTimer.interval(), 10);
        QCOMPARE(window->ui->progressBar_mauellerTest->value(), 0);

        // Driven by hand: no event loop runs, so the timer cannot add ticks of its own.
        for (int tick = 1; tick < 1500; ++tick)
            QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        // Each tick adds 10 to the bar, so the 1499 ticks of the loop give 14990, and the frame
        // and timer are still running.
        QCOMPARE(window->ui->progressBar_mauellerTest->value(), 14990);
        QVERIFY(!window->ui->frame_manuellerTest->isHidden());
        QVERIFY(window->manualTestTimer.isActive());
        // After 1499 ticks the first arrow's brightness stands at 99 of 255.
        const QImage pfeil = window->ui->label_pfeil01->pixmap(Qt::ReturnByValue).toImage();
        int maxAlpha = 0;
        for (int y = 0; y < pfeil.height(); ++y)
            for (int x = 0; x < pfeil.width(); ++x)
                maxAlpha = qMax(maxAlpha, qAlpha(pfeil.pixel(x, y)));
        // The first arrow's pulse starts at 0, and 1499 mod 200 = 99, so its alpha is 99; values
        // from 91 to 99 are accepted.
        QVERIFY2(maxAlpha > 90 && maxAlpha <= 99, qPrintable(QString::number(maxAlpha)));

        QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        // The 1500th tick reaches 15000, which ends the test: the bar and step count go back to 0,
        // the frame hides and the timer stops.
        QCOMPARE(window->ui->progressBar_mauellerTest->value(), 0);
        QCOMPARE(window->steps, 0);
        QVERIFY(window->ui->frame_manuellerTest->isHidden());
        QVERIFY(!window->manualTestTimer.isActive());
    }

    void manualTestRestartsAtZero()
    {
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
        for (int tick = 0; tick < 30; ++tick)
            QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        // Thirty ticks of 10 give 300.
        QCOMPARE(window->ui->progressBar_mauellerTest->value(), 300);

        // Starting again mid-run resets the bar to 0 and keeps the timer running.
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
        QCOMPARE(window->ui->progressBar_mauellerTest->value(), 0);
        QVERIFY(window->manualTestTimer.isActive());

        // Left to its timer, the test runs by itself.
        QVERIFY(KelvTest::waitFor([this] { return window->ui->progressBar_mauellerTest->value() > 0; }));
        // The timer is stopped here because this test started it and nothing else would stop it.
        window->manualTestTimer.stop();
    }
};

KELV_TEST_MAIN(TestFurtherAnalyses)
#include "tst_furtheranalyses.moc"
