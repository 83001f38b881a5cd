// Repeated analyses: the analysis files of the Tests folder, the follow-up runs written into
// them, the table of intensities per run, the charts, and the window's wiring to the main window.
#include "testenvironment.h"
#include "camerafixture.h"
#include "datafixtures.h"

#include "capturetesthelpers.h"
#include "cputimer.h"
#include "otheruser.h"
#include "readonlypaths.h"
#include "sanitizedbuild.h"

#include "analysis/analysisfile.h"
#include "analysis/followuptests.h"
#include "core/radionicrandom.h"
#include "analysis/testwiederholung.h"
#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/systemerrortext.h"
#include "ui_testwiederholung.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QValueAxis>

#include <cerrno>
#include <cstring>
#include <memory>


using namespace QtCharts;

namespace {

// Carries milliseconds so that written dates can be checked to keep them: it is written as
// 2021-03-04T17:05:09.123.
const QDateTime firstStamp(QDate(2021, 3, 4), QTime(17, 5, 9, 123));

QString testsFolder()
{
    // The folder the window lists analyses from and writes follow-ups into.
    return DataFolder::subFolder(QStringLiteral("Tests"));
}

KlientStruct anonym()
{
    // The window shows this client as Scan_Anonym.
    KlientStruct klient;
    klient.vorname = QStringLiteral("Scan");
    klient.nachname = QStringLiteral("Anonym");
    return klient;
}

QString clientFolder()
{
    return KelvTest::anonymClientFolder();
}

// An analysis file as the analysis run writes it; returns its name in the Tests folder.
QString saveAnalysis(const QStringList& names, const QList<int>& intensities, const QDateTime& stamp)
{
    // Builds one result per name with the intensity of the same index; intensities needs at least
    // as many entries as names.
    QList<DatenbankForm> results;
    for (int i = 0; i < names.size(); ++i) {
        DatenbankForm entry;
        entry.text = names.at(i);
        entry.intensity = intensities.at(i);
        results << entry;
    }
    AnalysisFile::Focus focus;
    focus.text = QStringLiteral("Knie");
    // A small solid picture is enough for the window to show a client picture.
    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QJsonObject analysis = AnalysisFile::build(results, photo, anonym(), focus, stamp);
    // Saved into the Tests folder and into the client folder; the returned name is relative, so
    // callers prefix testsFolder() to reach the file.
    return AnalysisFile::save(analysis, testsFolder(), clientFolder(), stamp, anonym());
}

QString fiveResults()
{
    // Five results whose intensities add up to 220.
    return saveAnalysis({"Leber", "Niere", "Milz", "Herz", "Lunge"}, {80, 40, 10, 60, 30}, firstStamp);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array instead of an error, so byte comparisons
    // simply fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject jsonOf(const QString& path)
{
    // Anything that is not a JSON object, damaged text included, becomes an empty object.
    return QJsonDocument::fromJson(bytesOf(path)).object();
}

QSet<QString> keySet(const QJsonObject& object)
{
    const QStringList keys = object.keys();
    // Key sets let tests compare which keys a run holds regardless of order.
    return QSet<QString>(keys.begin(), keys.end());
}

QAbstractItemModel* tableOf(TestWiederholung* window)
{
    // The view's model is used directly, so tests read and set the same data the view shows.
    return window->ui->tableWidget->model();
}

QString cell(TestWiederholung* window, int row, int column)
{
    return tableOf(window)->index(row, column).data().toString();
}

QString header(TestWiederholung* window, int column)
{
    return tableOf(window)->headerData(column, Qt::Horizontal).toString();
}

void setRowChecked(TestWiederholung* window, int row, bool checked)
{
    // Column 0 holds the check box, so checking goes through CheckStateRole there.
    QVERIFY(tableOf(window)->setData(tableOf(window)->index(row, 0), checked ? Qt::Checked : Qt::Unchecked,
                                     Qt::CheckStateRole));
}

QPieSeries* pieOf(TestWiederholung* window)
{
    // Null when the pie chart holds no series, as with an empty Tests folder.
    return window->pieChart->series().isEmpty() ? nullptr
                                                : qobject_cast<QPieSeries*>(window->pieChart->series().first());
}

QStringList lineNames(TestWiederholung* window)
{
    QStringList names;
    for (QAbstractSeries* series : window->lineChart->series())
        names << series->name();
    return names;
}

// A hand-made analysis: three results and two follow-ups, the second edited down to two rows.
QJsonObject handMadeAnalysis()
{
    auto row = [](const QString& text, int intensity) {
        return QJsonObject{{"text", text}, {"intensity", intensity}};
    };
    auto run = [](const QJsonObject& destination) {
        return QJsonObject{{"datum", "2021-03-04T17:05:09.123"}, {"destination", destination}};
    };
    // The first run carries text and intensity; follow-ups carry only intensity under the same row
    // keys. Leber appears twice to test matching by name, and the second follow-up lacks its third
    // row to test gaps.
    QJsonObject analysis;
    analysis.insert("00001", run({{"zeile00000", row("Leber", 80)},
                                  {"zeile00001", row("Niere", 40)},
                                  {"zeile00002", row("Leber", 10)}}));
    analysis.insert("followTest_00001", run({{"zeile00000", QJsonObject{{"intensity", 20}}},
                                             {"zeile00001", QJsonObject{{"intensity", 30}}},
                                             {"zeile00002", QJsonObject{{"intensity", 40}}}}));
    analysis.insert("followTest_00002", run({{"zeile00000", QJsonObject{{"intensity", 5}}},
                                             {"zeile00001", QJsonObject{{"intensity", 0}}}}));
    return analysis;
}

} // namespace

class TestTestWiederholung : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    // Set anew by init for each test from the camera fixture.
    Camera* mainWindow = nullptr;

    TestWiederholung* openWindow()
    {
        // The slot is called by name through the meta-object system, as the button would call it;
        // a failed call or an empty window list gives null.
        if (!QMetaObject::invokeMethod(mainWindow, "on_pushButton_Testwiederholung_clicked"))
            return nullptr;
        // The window registers itself in the global list, and a second open returns the same
        // window.
        return testWiederholungListe.isEmpty() ? nullptr : testWiederholungListe.first();
    }

private slots:
    void init() { mainWindow = fixture.setUp(); }

    void cleanup()
    {
        fixture.tearDown();
        // Tearing down must close every window, and a closed window leaves the list.
        QVERIFY(testWiederholungListe.isEmpty());
    }

    // --- follow-up entries

    void followUpKey_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        // Numbers are zero padded to five digits: 10 gives followTest_00010, and 12345 fills every
        // digit.
        QTest::newRow("first") << 1 << "followTest_00001";
        QTest::newRow("tenth") << 10 << "followTest_00010";
        QTest::newRow("five digits") << 12345 << "followTest_12345";
    }

    void followUpKey()
    {
        QFETCH(int, number);
        QFETCH(QString, key);
        QCOMPARE(FollowUpTests::followUpKey(number), key);
    }

    void tenFollowUpsStayInTimeOrder()
    {
        // A first run without a date; only the dates of follow-ups are compared below.
        QJsonObject analysis{{"00001", QJsonObject{{"destination", QJsonObject()}}}};
        QStringList expected{"00001"};
        for (int i = 1; i <= 10; ++i) {
            const QDateTime datum = firstStamp.addDays(i);
            // Each follow-up is appended with a date i days after the first stamp and must get the
            // key for number i.
            QCOMPARE(FollowUpTests::appendFollowUp(analysis, {i}, datum), FollowUpTests::followUpKey(i));
            expected << FollowUpTests::followUpKey(i);
        }
        // QJsonObject keeps its keys sorted, so the padding is what puts followTest_00010 after
        // followTest_00009 and keeps key order equal to time order.
        QCOMPARE(analysis.keys(), expected);
        const FollowUpTests::RunTable table = FollowUpTests::runTable(analysis);
        // Index t of the dates belongs to follow-up t, dated t days after the first stamp; index 0
        // is the first run and is skipped.
        for (int t = 1; t < table.dates.size(); ++t)
            QCOMPARE(table.dates.at(t), firstStamp.addDays(t));
    }

    void followUpNeverReplacesAnEarlierRun()
    {
        // An edited file whose second key already carries the number the key count gives.
        QJsonObject analysis{{"00001", QJsonObject()}, {"followTest_00002", QJsonObject{{"datum", "kept"}}}};
        // Two keys would suggest number 2, which is taken, so the next free number 3 is used and
        // the edited run stays as it was.
        QCOMPARE(FollowUpTests::appendFollowUp(analysis, {1, 2}, firstStamp), QStringLiteral("followTest_00003"));
        QCOMPARE(analysis.value("followTest_00002").toObject().value("datum").toString(), QStringLiteral("kept"));
        QCOMPARE(analysis.size(), 3);
    }

    void followUpRunHoldsExactlyItsKeys()
    {
        // The values in this order become rows zeile00000 to zeile00004.
        const QJsonObject run = FollowUpTests::followUpRun({7, 0, 99, 42, 13}, firstStamp);
        QCOMPARE(keySet(run), QSet<QString>({"datum", "destination"}));
        QCOMPARE(run.value("datum").toString(), QStringLiteral("2021-03-04T17:05:09.123"));
        const QJsonObject destination = run.value("destination").toObject();
        QCOMPARE(destination.keys(),
                 QStringList({"zeile00000", "zeile00001", "zeile00002", "zeile00003", "zeile00004"}));
        const QList<int> values{7, 0, 99, 42, 13};
        for (int i = 0; i < values.size(); ++i) {
            const QJsonObject row = destination.value(destination.keys().at(i)).toObject();
            // Follow-up rows hold no text, only the intensity.
            QCOMPARE(row.keys(), QStringList{"intensity"});
            QCOMPARE(row.value("intensity").toInt(), values.at(i));
        }
    }

    // --- statistics

    void runTableIntensitiesAndSums()
    {
        const FollowUpTests::RunTable table = FollowUpTests::runTable(handMadeAnalysis());
        QCOMPARE(table.names, QStringList({"Leber", "Niere", "Leber"}));
        QCOMPARE(table.dates.size(), 3);
        // The second follow-up lacks the third row: it counts as 0.
        QCOMPARE(table.intensities, QVector<QVector<int>>({{80, 20, 5}, {40, 30, 0}, {10, 40, 0}}));
        // Each row is summed across all runs: 80 + 20 + 5 = 105, 40 + 30 + 0 = 70, 10 + 40 + 0 =
        // 50.
        QCOMPARE(FollowUpTests::rowSum(table, 0), 105);
        QCOMPARE(FollowUpTests::rowSum(table, 1), 70);
        QCOMPARE(FollowUpTests::rowSum(table, 2), 50);
    }

    void runTableOfNothingIsEmpty()
    {
        const FollowUpTests::RunTable table = FollowUpTests::runTable(QJsonObject());
        QVERIFY(table.names.isEmpty());
        QVERIFY(table.dates.isEmpty());
    }

    void shownRows_data()
    {
        // With nothing checked every row is shown; names match exactly, so a checked name shows
        // each row that carries it and a differently cased name shows none.
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("none checked shows all") << QStringList() << QList<int>{0, 1, 2};
        QTest::newRow("one name") << QStringList{"Niere"} << QList<int>{1};
        QTest::newRow("same name twice") << QStringList{"Leber"} << QList<int>{0, 2};
        QTest::newRow("case matters") << QStringList{"leber"} << QList<int>();
    }

    void shownRows()
    {
        QFETCH(QStringList, checked);
        QFETCH(QList<int>, rows);
        QCOMPARE(FollowUpTests::shownRows(FollowUpTests::runTable(handMadeAnalysis()), checked), rows);
    }

    // --- reading and writing files

    void readRefusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{ \"00001\": ");
        QTest::newRow("an array") << QByteArray("[1, 2]");
        // An empty object has no first run and is refused like text that does not parse.
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("first key no object") << QByteArray("{\"00001\": 5}");
    }

    void readRefusesDamagedFiles()
    {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(testsFolder()));
        const QString path = testsFolder() + QStringLiteral("/broken.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        QJsonObject analysis = handMadeAnalysis();
        QString error;
        // A failed read must say why and leave the caller's analysis as it was.
        QVERIFY(!FollowUpTests::read(path, &analysis, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(analysis, handMadeAnalysis());
        // A file that does not exist is refused too.
        QVERIFY(!FollowUpTests::read(testsFolder() + QStringLiteral("/missing.json"), &analysis, &error));
    }

    void writeThenReadGivesTheSameAnalysis()
    {
        QVERIFY(QDir().mkpath(testsFolder()));
        const QString path = testsFolder() + QStringLiteral("/roundtrip.json");
        QString error;
        QVERIFY2(FollowUpTests::write(path, handMadeAnalysis(), &error), qPrintable(error));
        // The file is written indented by four spaces, with the first run's key first.
        QVERIFY(bytesOf(path).startsWith("{\n    \"00001\": {\n"));
        QJsonObject analysis;
        QVERIFY(FollowUpTests::read(path, &analysis, &error));
        QCOMPARE(analysis, handMadeAnalysis());
    }

    void analysisFilesOldestFirst()
    {
        QVERIFY(QDir().mkpath(testsFolder()));
        // The files are created empty: listing looks only at names, and only .json names are
        // listed.
        for (const char* name : {"2021_03_04___17-05-09___Anonym_Scan___KElV_Analyse.json",
                                 "2020_01_02___08-00-00___Anonym_Scan___KElV_Analyse.json", "b.json", "A.json",
                                 "notes.txt"}) {
            QFile file(testsFolder() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Date-stamped names sort oldest first by name alone; digits come before upper case and
        // upper before lower, so A.json precedes b.json.
        QCOMPARE(FollowUpTests::analysisFiles(testsFolder()),
                 QStringList({"2020_01_02___08-00-00___Anonym_Scan___KElV_Analyse.json",
                              "2021_03_04___17-05-09___Anonym_Scan___KElV_Analyse.json", "A.json", "b.json"}));
    }

    // --- the window

    void windowShowsTheNewestAnalysis()
    {
        // Saved a day before the five-result analysis, so it is listed first.
        const QString older = saveAnalysis({"Galle", "Magen"}, {50, 20}, firstStamp.addDays(-1));
        const QString newest = fiveResults();
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        QCOMPARE(window->ui->listWidget->count(), 2);
        QCOMPARE(window->ui->listWidget->item(0)->text(), older);
        // The newest analysis, last in the list, is selected on opening.
        QCOMPARE(window->ui->listWidget->currentRow(), 1);
        QCOMPARE(window->analysisPath, testsFolder() + QLatin1Char('/') + newest);
        QCOMPARE(window->windowTitle(), QStringLiteral("Analysen wiederholen"));

        QTableView* table = window->ui->tableWidget;
        QCOMPARE(tableOf(window)->rowCount(), 5);
        // The columns are the check box, the name, a hidden sum column and one column per run,
        // headed by its date.
        QCOMPARE(tableOf(window)->columnCount(), 4);
        QCOMPARE(header(window, 0), QStringLiteral("Auswahl"));
        QCOMPARE(header(window, 3), QStringLiteral("04.03.2021"));
        QVERIFY(table->isColumnHidden(2));
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(cell(window, 1, 1), QStringLiteral("Niere"));
        QCOMPARE(cell(window, 1, 3), QStringLiteral("40"));
        // With a single run the hidden sum equals that run's value.
        QCOMPARE(cell(window, 1, 2), QStringLiteral("40"));
        // The header of the check column is not cut off.
        QVERIFY(table->columnWidth(0) >= table->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Auswahl")));
        QCOMPARE(window->ui->listWidget->item(1)->toolTip(), newest);
        QCOMPARE(window->ui->label_nameClient->text(), QStringLiteral("Scan_Anonym\n\nFokus:\nKnie"));
        QVERIFY(!window->ui->label_clientPicture->pixmap(Qt::ReturnByValue).isNull());

        QCOMPARE(lineNames(window), QStringList({"Leber", "Niere", "Milz", "Herz", "Lunge"}));
        QCOMPARE(window->lineChart->title(), QStringLiteral("Chart"));
        QCOMPARE(pieOf(window)->count(), 5);
        QCOMPARE(window->pieChart->title(), QStringLiteral("Kumulierte Intensitäten"));

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window opens at 80 percent of the primary screen in each direction, and its controls
        // take at most a quarter of its width.
        QCOMPARE(window->size(), QSize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8)));
        QCOMPARE(window->ui->widget_bedienElemente->maximumWidth(), window->width() / 4);
    }

    void choosingAnotherAnalysisShowsIt()
    {
        const QString older = saveAnalysis({"Galle", "Magen"}, {50, 20}, firstStamp.addDays(-1));
        fiveResults();
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        // Changing the current row loads that analysis into the table and both charts.
        window->ui->listWidget->setCurrentRow(0);
        QCOMPARE(window->analysisPath, testsFolder() + QLatin1Char('/') + older);
        QCOMPARE(tableOf(window)->rowCount(), 2);
        QCOMPARE(lineNames(window), QStringList({"Galle", "Magen"}));
        // The pie holds the sums of the two results, 50 + 20 = 70.
        QCOMPARE(pieOf(window)->sum(), 70.0);
    }

    void damagedFileIsReportedAndKept()
    {
        QVERIFY(QDir().mkpath(testsFolder()));
        // A date in 2000 puts the damaged file first in the list.
        const QString damaged = testsFolder() + QStringLiteral("/2000_01_01___00-00-00___Anonym_Scan___KElV_Analyse.json");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ \"00001\": { \"destination\"");
        file.close();
        const QString good = fiveResults();
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        QListWidgetItem* item = window->ui->listWidget->item(0);
        window->ui->listWidget->setCurrentItem(item);
        // The click handler is called as a click would call it, and the damaged file must bring
        // exactly one warning.
        window->itemClicked(item);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("konnte nicht gelesen werden")));
        // After the refusal the window keeps the good analysis it showed.
        QCOMPARE(window->analysisPath, testsFolder() + QLatin1Char('/') + good);
        QCOMPARE(tableOf(window)->rowCount(), 5);

        // The answer goes to the analysis still shown; the damaged file is not touched.
        emit mainWindow->signalWhenProcessTestWiederholungFinished({1, 2, 3, 4, 5});
        QCOMPARE(bytesOf(damaged), QByteArray("{ \"00001\": { \"destination\""));
        QVERIFY(jsonOf(window->analysisPath).contains("followTest_00001"));
    }

    void emptyTestsFolder()
    {
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->ui->listWidget->count(), 0);
        QCOMPARE(tableOf(window)->rowCount(), 0);
        // Without any run only the check, name and sum columns remain.
        QCOMPARE(tableOf(window)->columnCount(), 3);
        QVERIFY(window->lineChart->series().isEmpty());
        QVERIFY(window->pieChart->series().isEmpty());
        // The legend list is hidden while there is nothing to chart.
        QVERIFY(!window->chartLegend->isVisible());

        QSignalSpy request(window, &TestWiederholung::signalTestWiederholungAnCamera);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Repeating without an analysis sends no request to the camera; of the two messages shown,
        // the last says the file is not valid.
        window->on_pushButton_neuerTest_clicked();
        QCOMPARE(request.count(), 0);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Datei nicht gültig."));

        // An answer without a shown analysis writes nothing.
        emit mainWindow->signalWhenProcessTestWiederholungFinished({1, 2});
        // Nothing may be created in the Tests folder.
        QVERIFY(QDir(testsFolder()).entryList(QDir::Files).isEmpty());
    }

    void repeatAsksForOneNumberPerResult_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("requests");
        QTest::newRow("ok") << int(QMessageBox::Ok) << 1;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << 0;
    }

    void repeatAsksForOneNumberPerResult()
    {
        QFETCH(int, answer);
        QFETCH(int, requests);
        fiveResults();
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        QSignalSpy request(window, &TestWiederholung::signalTestWiederholungAnCamera);

        // The queued answer decides the confirmation question; on Ok the request carries one
        // number per result, here 5.
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        window->on_pushButton_neuerTest_clicked();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Diese Analyse wiederholen?"));
        QCOMPARE(request.count(), requests);
        if (requests)
            QCOMPARE(request.first().first().toInt(), 5);
    }

    void answerIsStoredAsFollowUp()
    {
        const QString name = fiveResults();
        // The client folder's copy is kept to show that follow-ups go only into the Tests folder.
        const QByteArray clientCopy = bytesOf(clientFolder() + QLatin1Char('/') + name);
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        // The main window's answer is written as the first follow-up of the shown file.
        emit mainWindow->signalWhenProcessTestWiederholungFinished({7, 0, 99, 42, 13});
        QJsonObject file = jsonOf(window->analysisPath);
        QCOMPARE(file.keys(), QStringList({"00001", "followTest_00001"}));
        const QJsonObject run = file.value("followTest_00001").toObject();
        QCOMPARE(keySet(run), QSet<QString>({"datum", "destination"}));
        // The date is written as ISO text with milliseconds and parses back.
        QVERIFY(QDateTime::fromString(run.value("datum").toString(), Qt::ISODateWithMs).isValid());
        const QJsonObject destination = run.value("destination").toObject();
        QCOMPARE(destination.keys(),
                 QStringList({"zeile00000", "zeile00001", "zeile00002", "zeile00003", "zeile00004"}));
        QCOMPARE(destination.value("zeile00002").toObject(), QJsonObject({{"intensity", 99}}));

        QCOMPARE(tableOf(window)->columnCount(), 5);
        QCOMPARE(cell(window, 0, 4), QStringLiteral("7"));
        // The hidden sum column and the first pie slice both give 80 + 7 = 87.
        QCOMPARE(cell(window, 0, 2), QStringLiteral("87"));
        QCOMPARE(pieOf(window)->slices().first()->value(), 87.0);

        // A second answer adds followTest_00002 and another run column.
        emit mainWindow->signalWhenProcessTestWiederholungFinished({1, 2, 3, 4, 5});
        file = jsonOf(window->analysisPath);
        QCOMPARE(file.keys(), QStringList({"00001", "followTest_00001", "followTest_00002"}));
        QCOMPARE(tableOf(window)->columnCount(), 6);
        // Only the copy in the Tests folder grows.
        QCOMPARE(bytesOf(clientFolder() + QLatin1Char('/') + name), clientCopy);
    }

    void answerGoesToTheAnalysisThatWasRepeated()
    {
        const QString older = saveAnalysis({"Galle", "Magen"}, {50, 20}, firstStamp.addDays(-1));
        const QString newest = fiveResults();
        const QByteArray olderBytes = bytesOf(testsFolder() + QLatin1Char('/') + older);
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        MessageBox::setNextAnswer(QMessageBox::Ok);
        // The request is made while the newest analysis is shown.
        window->on_pushButton_neuerTest_clicked();
        // The user looks at another analysis while the picture is taken.
        window->ui->listWidget->setCurrentRow(0);
        QCOMPARE(tableOf(window)->rowCount(), 2);

        emit mainWindow->signalWhenProcessTestWiederholungFinished({7, 0, 99, 42, 13});
        // The older file stays byte for byte as it was; the answer lands in the file that was
        // repeated, and the window goes back to showing it.
        QCOMPARE(bytesOf(testsFolder() + QLatin1Char('/') + older), olderBytes);
        const QJsonObject file = jsonOf(testsFolder() + QLatin1Char('/') + newest);
        QCOMPARE(file.value("followTest_00001").toObject().value("destination").toObject().size(), 5);
        QCOMPARE(window->analysisPath, testsFolder() + QLatin1Char('/') + newest);
        QCOMPARE(tableOf(window)->columnCount(), 5);
    }

    void unwritableFileIsReported()
    {
        fiveResults();
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        // A folder in the file's place cannot be replaced by the new content.
        QVERIFY(QFile::remove(window->analysisPath));
        // Removing the file and creating a folder at its path makes the write fail.
        QVERIFY(QDir().mkpath(window->analysisPath));

        emit mainWindow->signalWhenProcessTestWiederholungFinished({1, 2, 3, 4, 5});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(QFileInfo(window->analysisPath).isDir());
        // The table keeps its four columns, so a failed write adds no run to the view.
        QCOMPARE(tableOf(window)->columnCount(), 4);
    }

    // A follow-up that its folder refuses says why, as the first analysis does: a folder of another
    // user's is named with what to do about it, a system's reason is given in the user's language.
    // The file keeps what it held.
    void refusedFollowUpSaysWhy_data()
    {
        QTest::addColumn<bool>("anotherUser");
        QTest::newRow("a Tests folder of another user's") << true;
        QTest::newRow("a read-only Tests folder") << false;
    }

    void refusedFollowUpSaysWhy()
    {
        QFETCH(bool, anotherUser);
        // Handing a folder to another user needs rights the run may lack; the case is skipped
        // then.
        if (anotherUser && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString path = testsFolder() + QLatin1Char('/') + fiveResults();
        const QByteArray before = bytesOf(path);
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        QString why;
        QStringList systemWords;
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        if (anotherUser) {
            QVERIFY(KelvTest::giveToOtherUser(testsFolder()));
            // The expected text is the one the application gives for a folder it may not write to.
            why = KelvTest::refusalAt(testsFolder(), testsFolder());
            QVERIFY(!why.isEmpty());
        } else {
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{testsFolder()});
            // A read-only state cannot be set everywhere; the reason is reported as the skip.
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            // Root is refused by the immutable attribute (EPERM), anyone else by the folder's modes.
            why = SystemErrorText::forCode(EACCES);
            for (const int code : {EACCES, EPERM})
                systemWords << QString::fromLocal8Bit(std::strerror(code));
        }

        // Earlier messages are cleared, so the count below sees only the refusal.
        MessageBox::clearShown();
        emit mainWindow->signalWhenProcessTestWiederholungFinished({1, 2, 3, 4, 5});
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first().text;
        // The message names the file with the platform's own separators.
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QVERIFY2(text.contains(why), qPrintable(text));
        for (const QString& words : qAsConst(systemWords))
            QVERIFY2(!text.contains(words), qPrintable(text));
        // The file keeps what it held before the refused write.
        QCOMPARE(bytesOf(path), before);
    }

    void capturedPictureGivesTheFollowUp()
    {
        fiveResults();
        // A fixed seed makes the capture's draws repeatable.
        fixture.useSeededGenerator(4711);
        QVERIFY(fixture.waitUntilReady());
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(window->ui->pushButton_neuerTest, Qt::LeftButton);
        // The click sets the main window's global mode and the number of results the capture must
        // produce.
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, QStringLiteral("testwiederholung"));
        QCOMPARE(anzahlResultateFuerTestWiederholung, 5);
        // The follow-up is written once the capture is no longer running.
        QVERIFY(KelvTest::waitFor([this] { return !mainWindow->isCapturingImage; }));

        const QJsonObject destination =
            jsonOf(window->analysisPath).value("followTest_00001").toObject().value("destination").toObject();
        QCOMPARE(destination.size(), 5);
        for (const QString& key : destination.keys()) {
            // A missing intensity reads as -1 and so fails the range of 0 to 99.
            const int value = destination.value(key).toObject().value("intensity").toInt(-1);
            QVERIFY2(value >= 0 && value <= 99, qPrintable(key));
        }
        QCOMPARE(tableOf(window)->columnCount(), 5);
    }

    void checkedRowsReduceTheCharts_data()
    {
        QTest::addColumn<QList<int>>("checkedRows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<qreal>>("slices");
        QTest::newRow("two rows") << QList<int>{1, 2} << QStringList{"Niere", "Milz"} << QList<qreal>{40, 10};
        // Checking row 0 shows both rows named Leber, 80 and 60, since shown rows are picked by
        // name.
        QTest::newRow("same name") << QList<int>{0} << QStringList{"Leber", "Leber"} << QList<qreal>{80, 60};
        // Lunge's sum of -30 becomes a slice of 0.
        QTest::newRow("negative sum") << QList<int>{4} << QStringList{"Lunge"} << QList<qreal>{0};
    }

    void checkedRowsReduceTheCharts()
    {
        QFETCH(QList<int>, checkedRows);
        QFETCH(QStringList, lines);
        QFETCH(QList<qreal>, slices);
        saveAnalysis({"Leber", "Niere", "Milz", "Leber", "Lunge"}, {80, 40, 10, 60, -30}, firstStamp);
        TestWiederholung* window = openWindow();
        QVERIFY(window);

        for (int row : checkedRows)
            setRowChecked(window, row, true);
        QCOMPARE(lineNames(window), lines);
        QList<qreal> values;
        for (QPieSlice* slice : pieOf(window)->slices())
            values << slice->value();
        QCOMPARE(values, slices);

        for (int row : checkedRows)
            setRowChecked(window, row, false);
        // Unchecking every row brings back all five lines.
        QCOMPARE(window->lineChart->series().size(), 5);
    }

    void manyResultsOpenQuicklyAndChartTheStrongest()
    {
        // An analysis of 20,000 results and two follow-ups, written as the analysis file holds them.
        const int rows = 20000;
        QJsonObject first{{"datum", "2021-03-04T17:05:09.123"}};
        QJsonObject second{{"datum", "2021-03-05T17:05:09.123"}};
        QJsonObject third{{"datum", "2021-03-06T17:05:09.123"}};
        QJsonObject d1, d2, d3;
        for (int r = 0; r < rows; ++r) {
            // Five-digit padding keeps all 20,000 keys, up to zeile19999, sorted in row order.
            const QString key = QStringLiteral("zeile%1").arg(r, 5, 10, QLatin1Char('0'));
            d1.insert(key, QJsonObject{{"text", QStringLiteral("Resultat %1").arg(r)}, {"intensity", r % 97}});
            d2.insert(key, QJsonObject{{"intensity", (r * 7) % 101}});
            d3.insert(key, QJsonObject{{"intensity", (r % 50) - 25}});
        }
        first.insert("destination", d1);
        second.insert("destination", d2);
        third.insert("destination", d3);
        QVERIFY(QDir().mkpath(testsFolder()));
        QString error;
        QVERIFY(FollowUpTests::write(testsFolder() + QStringLiteral("/gross.json"),
                                     QJsonObject{{"00001", first}, {"followTest_00001", second}, {"followTest_00002", third}},
                                     &error));

        // Time is taken over opening the window and grabbing the table's viewport, which makes it
        // paint.
        KelvTest::CpuTimer timer;
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        window->ui->tableWidget->viewport()->grab();
        // The elapsed time is read before the other checks, so they are not counted.
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(tableOf(window)->rowCount(), rows);
        QCOMPARE(tableOf(window)->columnCount(), 6);
        QCOMPARE(cell(window, 19999, 1), QStringLiteral("Resultat 19999"));
        // At most maxChartRows lines and slices are charted, and the title names the full count of
        // 20000.
        QCOMPARE(lineNames(window).size(), FollowUpTests::maxChartRows);
        QCOMPARE(pieOf(window)->count(), FollowUpTests::maxChartRows);
        QVERIFY(window->lineChart->title().contains(QStringLiteral("20000")));

        // Clicking a row's box in the view checks it; the charts follow.
        QTableView* view = window->ui->tableWidget;
        view->scrollToTop();
        // The centre of the first row's check cell, after scrolling to the top so that it is in
        // view.
        const QPoint box = view->visualRect(tableOf(window)->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box);
        QCOMPARE(tableOf(window)->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(lineNames(window), QStringList{"Resultat 0"});
        // With a row checked, the title goes back to the plain Chart.
        QCOMPARE(window->lineChart->title(), QStringLiteral("Chart"));
        // Sanitized builds run too slowly for the time limit, so the check is skipped there.
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));
    }

    // Each result shown is named at the window's usual size, in one colour for its line, its
    // slice and its legend entry, and each pie label the chart is given is one it draws whole.
    void everyShownResultIsNamed_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("usual size on the test screen") << QSize();
        // 80 percent of 1366 x 768 rounds to 1093 x 614, the size the window opens at on such a
        // screen; an invalid size keeps the test screen's size.
        QTest::newRow("usual size on a 1366 x 768 screen") << QSize(1093, 614);
    }

    void everyShownResultIsNamed()
    {
        QFETCH(QSize, windowSize);
        const QStringList names{"Leber", "Niere", "Milz-Pankreas-Meridian", "Herz", "Lunge", "Schilddrüse",
                                "Nebenniere links"};
        saveAnalysis(names, {80, 40, 10, 60, 30, 55, 25}, firstStamp);
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        // Two follow-ups give each result three runs.
        emit mainWindow->signalWhenProcessTestWiederholungFinished({70, 35, 20, 65, 25, 50, 30});
        emit mainWindow->signalWhenProcessTestWiederholungFinished({60, 30, 25, 70, 20, 45, 35});
        if (windowSize.isValid()) {
            window->resize(windowSize);
            QTRY_COMPARE(window->size(), windowSize);
        }
        // Once the charts are laid out at that size.
        window->layout()->activate();
        QTRY_VERIFY(!window->pieChart->plotArea().isEmpty());
        QCoreApplication::processEvents();

        QListWidget* legend = window->chartLegend;
        const QList<QAbstractSeries*> lines = window->lineChart->series();
        const QList<QPieSlice*> slices = pieOf(window)->slices();
        QCOMPARE(lines.size(), names.size());
        QCOMPARE(slices.size(), names.size());
        QCOMPARE(legend->count(), names.size());
        QVERIFY(legend->isVisible());
        QSet<QRgb> colours;
        for (int i = 0; i < names.size(); ++i) {
            QListWidgetItem* entry = legend->item(i);
            QCOMPARE(entry->text(), names.at(i));
            QCOMPARE(lines.at(i)->name(), names.at(i));
            QCOMPARE(slices.at(i)->label(), names.at(i));
            const QImage swatch = entry->icon().pixmap(legend->iconSize()).toImage();
            // The centre pixel of the legend icon is the entry's colour.
            const QColor colour = swatch.pixelColor(swatch.rect().center());
            QCOMPARE(qobject_cast<QLineSeries*>(lines.at(i))->color().rgb(), colour.rgb());
            QCOMPARE(slices.at(i)->color().rgb(), colour.rgb());
            colours.insert(colour.rgb());
            // In sight without scrolling.
            QVERIFY2(legend->viewport()->rect().contains(legend->visualItemRect(entry)), qPrintable(names.at(i)));
        }
        // Seven names need seven distinct colours.
        QCOMPARE(colours.size(), names.size());

        // The chart draws no label that would reach out of its plot area, only its arm: a label it is
        // given must be one it shows, in full.
        QStringList drawn;
        // The visible text items in the pie's scene are the labels actually drawn.
        for (QGraphicsItem* item : window->pieChart->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                drawn << text->toPlainText();
        }
        int labelled = 0;
        for (QPieSlice* slice : slices) {
            if (!slice->isLabelVisible())
                continue;
            ++labelled;
            QVERIFY2(drawn.contains(slice->label()), qPrintable(slice->label() + " in " + drawn.join(", ")));
        }
        // Where the window gives the pie room, its largest slices are labelled on it as well.
        if (windowSize.isValid())
            QVERIFY2(labelled >= 2, qPrintable(QString::number(labelled)));
    }

    // Each run is drawn as a point, whole within the plot: a single run is a line of one point,
    // which no line draws, and a point at the plot's edge would be cut in half.
    void runsShowAsWholePoints_data()
    {
        QTest::addColumn<int>("followUps");
        QTest::newRow("one run") << 0;
        QTest::newRow("three runs") << 2;
    }

    void runsShowAsWholePoints()
    {
        QFETCH(int, followUps);
        saveAnalysis({"Galle", "Magen", "Darm"}, {50, 20, 35}, firstStamp);
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        for (int run = 0; run < followUps; ++run)
            emit mainWindow->signalWhenProcessTestWiederholungFinished({40, 30, 20});
        QTRY_VERIFY(!window->lineChart->plotArea().isEmpty());
        // Shrinking the plot area by 4 on each side requires each point to lie that far inside, so
        // its marker is not cut at the edge.
        const QRectF inside = window->lineChart->plotArea().adjusted(4, 4, -4, -4);
        const QList<QAbstractSeries*> lines = window->lineChart->series();
        QCOMPARE(lines.size(), 3);
        for (QAbstractSeries* series : lines) {
            auto* line = qobject_cast<QLineSeries*>(series);
            // Each line holds one point per run; a single run gives one point, seen only as a
            // marker.
            QCOMPARE(line->count(), followUps + 1);
            QVERIFY2(line->pointsVisible(), qPrintable(line->name()));
            for (const QPointF& point : line->points())
                QVERIFY2(inside.contains(window->lineChart->mapToPosition(point, line)), qPrintable(line->name()));
        }
    }

    void negativeResultsStayInSight()
    {
        saveAnalysis({"Leber", "Niere", "Milz", "Herz", "Lunge"}, {80, -40, -10, 60, -30}, firstStamp);
        TestWiederholung* window = openWindow();
        QVERIFY(window);
        const auto axes = window->lineChart->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        // The lowest value, -40, sets the axis minimum; the maximum stays at 100.
        QCOMPARE(qobject_cast<QValueAxis*>(axes.first())->min(), -40.0);
        QCOMPARE(qobject_cast<QValueAxis*>(axes.first())->max(), 100.0);
        // The empty slices of the negative results carry no label.
        for (QPieSlice* slice : pieOf(window)->slices()) {
            if (slice->value() <= 0)
                QVERIFY2(!slice->isLabelVisible(), qPrintable(slice->label()));
        }
    }

    void pieLabelsDoNotOverlap_data()
    {
        QTest::addColumn<QVector<qreal>>("values");
        QTest::addColumn<QRectF>("plot");
        QTest::addColumn<int>("atLeastShown");
        const QRectF wide(0, 0, 500, 300);
        QTest::newRow("even") << QVector<qreal>{10, 10, 10, 10} << wide << 4;
        QTest::newRow("negatives pile up at one spot") << QVector<qreal>{50, 0, 0, 0, 0, 0, 30} << wide << 2;
        QTest::newRow("one large and many small")
            << QVector<qreal>{500, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << wide << 2;
        QTest::newRow("twenty alike") << QVector<qreal>(20, 5.0) << wide << 6;
        // The chart would draw only the arms of labels reaching out of its plot area.
        QTest::newRow("no room beside the pie") << QVector<qreal>{10, 10, 10, 10} << QRectF(0, 0, 260, 300) << 0;
    }

    void pieLabelsDoNotOverlap()
    {
        QFETCH(QVector<qreal>, values);
        QFETCH(QRectF, plot);
        QFETCH(int, atLeastShown);
        // Every label measures 90 x 16.
        const QVector<QSizeF> sizes(values.size(), QSizeF(90, 16));
        const QVector<QRectF> rects = FollowUpTests::pieLabelRects(values, sizes, plot);
        const QVector<bool> shown = FollowUpTests::pieLabelsWithoutOverlap(values, sizes, plot);
        int count = 0;
        for (int i = 0; i < values.size(); ++i) {
            if (!shown.at(i))
                continue;
            ++count;
            // Only positive slices may carry a shown label, and every shown label lies inside the
            // plot and meets no other shown label.
            QVERIFY2(values.at(i) > 0, qPrintable(QString::number(i)));
            QVERIFY2(plot.contains(rects.at(i)), qPrintable(QString::number(i)));
            for (int j = i + 1; j < values.size(); ++j)
                QVERIFY2(!shown.at(j) || !rects.at(i).intersects(rects.at(j)), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
        QVERIFY2(count >= atLeastShown, qPrintable(QString::number(count)));
        // The largest slice keeps its label wherever the plot area has room for it.
        const int largest = int(std::max_element(values.cbegin(), values.cend()) - values.cbegin());
        // The largest label must be shown only where it fits with a margin of 3 on each side.
        if (plot.contains(rects.at(largest).adjusted(-3, -3, 3, 3)))
            QVERIFY(shown.at(largest));
    }

    void opensOnceAndClosesWithHandshake()
    {
        TestWiederholung* first = openWindow();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // A second open returns the same window, and only one such top-level window exists.
        QCOMPARE(openWindow(), first);
        QCOMPARE(testWiederholungListe.size(), 1);
        QCOMPARE(CaptureTest::topLevels<TestWiederholung>().size(), 1);

        QPointer<TestWiederholung> guard(first);
        QSignalSpy closing(first, &TestWiederholung::signalToIndicateThatTestwiederholungIsClosing);
        // Closing emits the closing signal once and takes the window off the list at once; its
        // deletion waits until posted deferred-delete events are sent.
        QVERIFY(first->close());
        QCOMPARE(closing.count(), 1);
        QVERIFY(testWiederholungListe.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());

        // After closing, a new window can be opened.
        TestWiederholung* second = openWindow();
        QVERIFY(second);
        QCOMPARE(testWiederholungListe.size(), 1);
    }
};

KELV_TEST_MAIN(TestTestWiederholung)
#include "tst_testwiederholung.moc"
