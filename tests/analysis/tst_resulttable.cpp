#include "testenvironment.h"
#include "camerafixture.h"

#include "analysis/resulttable.h"
#include "app/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "ui_camera.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrlQuery>

#include <memory>

namespace {

DatenbankForm result(const QString& text, int intensity, int datenbankIndex = 0, const QString& datenbank = QString())
{
    DatenbankForm e;
    e.text = text;
    e.intensity = intensity;
    e.datenbankIndex = datenbankIndex;
    e.datenbankName = datenbank;
    e.beschreibung = QStringLiteral("NULL");
    e.sendeText = QStringLiteral("send ") + text;
    e.column4 = QStringLiteral("NULL");
    e.column5 = QStringLiteral("NULL");
    e.ebenenProzente = {40, 30, 20, 10, 0};
    return e;
}

DatenbankForm spacer()
{
    DatenbankForm e;
    e.text = QStringLiteral(" ");
    return e;
}

QStringList hiddenColumnTexts(QTableWidget* table, int column)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << (table->item(r, column) ? table->item(r, column)->text() : QStringLiteral("<none>"));
    return texts;
}

} // namespace

// Catches the browser hand-over of the web search.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class TestResultTable : public QObject
{
    Q_OBJECT

private:
    KelvTest::CameraFixture fixture;
    Camera* camera = nullptr;
    UrlCatcher catcher;

    QTableWidget* table() const { return camera->ui->tableWidgetResult; }

    QCheckBox* checkBox(int row) const
    {
        return ResultTable::hakenIn(table()->cellWidget(row, ResultTable::SpalteHaken));
    }

    QStringList databaseNames() const
    {
        QStringList names;
        for (int r = 0; r < camera->ui->listWidget_2->count(); ++r)
            names << camera->ui->listWidget_2->item(r)->text();
        return names;
    }

    QColor background(const QString& database) const
    {
        const QList<QListWidgetItem*> items = camera->ui->listWidget_2->findItems(database, Qt::MatchExactly);
        const QVariant brush = items.isEmpty() ? QVariant() : items.first()->data(Qt::BackgroundRole);
        return brush.isValid() ? brush.value<QBrush>().color() : QColor();
    }

    // Two runs: intensities 9, -3, 0 and 4, each run closed by a spacer.
    void showTwoRuns()
    {
        resultList = {result(QStringLiteral("Alpha"), 9), result(QStringLiteral("Beta"), -3),
                      result(QStringLiteral("Gamma"), 0), spacer()};
        camera->createTableViewResult();
        resultList << result(QStringLiteral("Delta"), 4) << spacer();
        camera->createTableViewResult();
    }

    void pressKey(int key, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(camera, &press);
    }

private slots:
    void initTestCase()
    {
        camera = fixture.setUp({{"aktuelleSprache", "english"},
                                {"searchEngineUrl", "http://127.0.0.1:4711/"},
                                {"intensityIsPlusMinus", true},
                                {"intensityRange", 10}});
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        fixture.tearDown();
    }

    void init()
    {
        resultList.clear();
        sendeListe.clear();
        table()->setRowCount(0);
        camera->on_colorPaletteChoosen(QStringLiteral("Vintage"));
        camera->on_ebeneChoosenToLoad(QStringLiteral("Fuenf_Koerper.json"));
        camera->ui->slider_Intensitaet->setValue(0);
        catcher.urls.clear();
        MessageBox::clearShown();
    }

    void chunkStyle_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("datenbankIndex");
        QTest::addColumn<QString>("style");
        QTest::newRow("no palette") << "No color palette" << 0
                                    << "QProgressBar::chunk {background-color: lightgray;}";
        // The bar's number is white on the dark first colour of "Warm", black on light colours.
        QTest::newRow("first colour")
            << "Warm" << 0 << "QProgressBar {color: #ffffff;} QProgressBar::chunk {background-color: #ff264653;}";
        QTest::newRow("sixth database wraps")
            << "Warm" << 5 << "QProgressBar {color: #ffffff;} QProgressBar::chunk {background-color: #ff264653;}";
        QTest::newRow("rainbow eighth")
            << "RainbowPastel" << 7
            << "QProgressBar {color: #000000;} QProgressBar::chunk {background-color: #ffffc6ff;}";
        QTest::newRow("negative index stays inside")
            << "Warm" << -1 << "QProgressBar {color: #000000;} QProgressBar::chunk {background-color: #ffe76f51;}";
    }

    void chunkStyle()
    {
        QFETCH(QString, palette);
        QFETCH(int, datenbankIndex);
        QFETCH(QString, style);
        QList<QColor> colours;
        for (const ColorPalette& p : camera->colorPaletteMainList) {
            if (p.name == palette)
                colours = p.colors;
        }
        QCOMPARE(ResultTable::chunkStyle(colours, datenbankIndex), style);
    }

    void intensityBars_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("plusMinus");
        QTest::addColumn<bool>("minusShown");
        QTest::addColumn<int>("minusValue");
        QTest::addColumn<QString>("minusText");
        QTest::addColumn<int>("plusValue");
        QTest::addColumn<QString>("plusText");
        QTest::newRow("negative fills the minus bar") << -7 << 10 << true << true << 7 << "-7" << 0 << "";
        QTest::newRow("positive fills the plus bar") << 7 << 10 << true << true << 0 << "" << 7 << "7";
        QTest::newRow("zero shows 0 on an empty plus bar") << 0 << 100 << false << false << 0 << "" << 0 << "0";
        QTest::newRow("plus only") << 55 << 100 << false << false << 0 << "" << 55 << "55";
        QTest::newRow("beyond the range fills the bar") << 150 << 100 << false << false << 0 << "" << 100 << "150";
        QTest::newRow("below the range fills the minus bar") << -15 << 10 << true << true << 10 << "-15" << 0 << "";
    }

    void intensityBars()
    {
        QFETCH(int, intensity);
        QFETCH(int, range);
        QFETCH(bool, plusMinus);
        QFETCH(bool, minusShown);
        QFETCH(int, minusValue);
        QFETCH(QString, minusText);
        QFETCH(int, plusValue);
        QFETCH(QString, plusText);
        std::unique_ptr<QWidget> bars(ResultTable::intensitaetsBalken(
            intensity, range, plusMinus, QStringLiteral("QProgressBar::chunk {background-color: lightgray;}")));
        auto* minus = bars->findChild<QProgressBar*>(QStringLiteral("minusBar"));
        auto* plus = bars->findChild<QProgressBar*>(QStringLiteral("plusBar"));
        QVERIFY(minus && plus);
        QCOMPARE(bars->layout()->indexOf(minus) >= 0, minusShown);
        QCOMPARE(minus->maximum(), range);
        QCOMPARE(plus->maximum(), range);
        QVERIFY(minus->invertedAppearance());
        QVERIFY(!plus->invertedAppearance());
        QCOMPARE(minus->value(), minusValue);
        QCOMPARE(plus->value(), plusValue);
        QCOMPARE(minus->isTextVisible() ? minus->text() : QString(), minusText);
        QCOMPARE(plus->isTextVisible() ? plus->text() : QString(), plusText);
        QVERIFY(plus->styleSheet().contains(QStringLiteral("QProgressBar::chunk {background-color: lightgray;}")));
    }

    void rowsOfTwoRuns()
    {
        showTwoRuns();
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(table()->columnCount(), 11);
        for (int column : {1, 2, 3, 7, 9, 10})
            QVERIFY2(table()->isColumnHidden(column), qPrintable(QString::number(column)));
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", "Beta", "Gamma", " ", "Delta", " "}));
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteIntensitaet),
                 QStringList({"9", "", "", "", "4", ""}));
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteZeile), QStringList({"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(table()->item(0, ResultTable::SpalteName)->toolTip(), QStringLiteral("Alpha\n\nNULL\nsend Alpha"));

        for (int r : {3, 5}) {
            for (int column : {0, 4, 6, 8})
                QVERIFY2(!table()->cellWidget(r, column), qPrintable(QStringLiteral("spacer %1/%2").arg(r).arg(column)));
        }
        for (int r : {0, 1, 2, 4}) {
            QVERIFY(checkBox(r));
            QCOMPARE(checkBox(r)->toolTip(), QStringLiteral("Select result."));
            QVERIFY(table()->cellWidget(r, ResultTable::SpalteBalken));
            auto* chart = table()->cellWidget(r, ResultTable::SpalteEbenen)->findChild<QPushButton*>();
            QVERIFY(chart);
            QCOMPARE(chart->property("resultListIndex").toInt(), r);
            QCOMPARE(chart->property("ebenenProzenteList").value<QList<int>>(), QList<int>({40, 30, 20, 10, 0}));
            QCOMPARE(chart->property("singleEbeneStruct").value<SingleEbeneStruct>().ebenen.size(), 5);
        }
        auto* minus = table()->cellWidget(1, ResultTable::SpalteBalken)->findChild<QProgressBar*>("minusBar");
        QCOMPARE(minus->value(), 3);
        QCOMPARE(minus->text(), QStringLiteral("-3"));
    }

    void pictureButtonOnlyWithPicture()
    {
        QPixmap red(80, 20);
        red.fill(Qt::red);
        resultList = {result(QStringLiteral("With"), 3), result(QStringLiteral("Without"), 3)};
        resultList[0].picture = red;
        camera->createTableViewResult();
        QWidget* cell = table()->cellWidget(0, ResultTable::SpalteBild);
        QVERIFY(cell);
        auto* button = cell->findChild<QPushButton*>();
        QCOMPARE(button->size(), QSize(40, 40));
        QCOMPARE(button->icon().availableSizes().value(0), QSize(40, 10));
        QVERIFY(!table()->cellWidget(1, ResultTable::SpalteBild));
    }

    void noSystemGivesPlaceholders()
    {
        camera->on_ebeneChoosenToLoad(camera->tr("No system"));
        resultList = {result(QStringLiteral("Alpha"), 3)};
        camera->createTableViewResult();
        QWidget* cell = table()->cellWidget(0, ResultTable::SpalteEbenen);
        QVERIFY(cell);
        QVERIFY(!cell->findChild<QPushButton*>());
        QCOMPARE(cell->size(), QSize(200, 50));
    }

    void filter_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<bool>>("hidden");
        QTest::newRow("0 hides negatives") << 0 << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("1 hides spacers and zeros") << 1 << QList<bool>{false, true, true, true, false, true};
        QTest::newRow("5") << 5 << QList<bool>{false, true, true, true, true, true};
        QTest::newRow("10 hides all") << 10 << QList<bool>{true, true, true, true, true, true};
    }

    void filter()
    {
        QFETCH(int, value);
        QFETCH(QList<bool>, hidden);
        showTwoRuns();
        camera->ui->slider_Intensitaet->setValue(50);
        camera->ui->slider_Intensitaet->setValue(value);
        QList<bool> actual;
        for (int r = 0; r < table()->rowCount(); ++r)
            actual << table()->isRowHidden(r);
        QCOMPARE(actual, hidden);
    }

    void selectAllChecksOnlyVisibleRows()
    {
        showTwoRuns();
        camera->ui->slider_Intensitaet->setValue(5);
        camera->ui->checkBox_selectAllResults->setChecked(true);
        QVERIFY(checkBox(0)->isChecked());
        QVERIFY(!checkBox(1)->isChecked());
        QVERIFY(!checkBox(4)->isChecked());

        camera->ui->slider_Intensitaet->setValue(0);
        checkBox(2)->setChecked(true);
        camera->ui->checkBox_selectAllResults->setChecked(false);
        QVERIFY(!checkBox(0)->isChecked());
        QVERIFY(!checkBox(2)->isChecked());
        QVERIFY2(checkBox(1) && !checkBox(1)->isChecked(), "hidden row kept its state");
    }

    void collectingUnchecks()
    {
        showTwoRuns();
        checkBox(4)->setChecked(true);
        checkBox(1)->setChecked(true);
        camera->tableWidgetHakenZaehlen();
        QCOMPARE(sendeListe.size(), 2);
        QCOMPARE(sendeListe.at(0).text, QStringLiteral("Beta"));
        QCOMPARE(sendeListe.at(1).text, QStringLiteral("Delta"));
        QVERIFY(!checkBox(1)->isChecked());
        QVERIFY(!checkBox(4)->isChecked());

        camera->tableWidgetHakenZaehlen();
        QVERIFY(sendeListe.isEmpty());
    }

    void clearAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Ok clears") << int(QMessageBox::Ok) << true;
        QTest::newRow("Cancel keeps") << int(QMessageBox::Cancel) << false;
    }

    void clearAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        camera->on_colorPaletteChoosen(QStringLiteral("Warm"));
        const QString database = databaseNames().first();
        resultList = {result(QStringLiteral("Alpha"), 3, 0, database), spacer()};
        camera->createTableViewResult();
        camera->ui->textBrowser->setPlainText(QStringLiteral("description"));
        camera->ui->checkBox_selectAllResults->setChecked(true);

        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        camera->findChild<QPushButton*>(QStringLiteral("pushButton_clearResults"))->click();

        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("KElV"));
        QCOMPARE(box.text, QStringLiteral("Delete the result list\n\nReally delete?\n"));
        QCOMPARE(resultList.isEmpty(), cleared);
        QCOMPARE(table()->rowCount() == 0, cleared);
        QCOMPARE(camera->ui->textBrowser->toPlainText().isEmpty(), cleared);
        QCOMPARE(camera->ui->checkBox_selectAllResults->isChecked(), !cleared);
        QCOMPARE(background(database).isValid(), !cleared);
        camera->ui->checkBox_selectAllResults->setChecked(false);
    }

    void deleteKey()
    {
        showTwoRuns();
        table()->setCurrentCell(1, ResultTable::SpalteName);
        pressKey(Qt::Key_Delete, true);
        QCOMPARE(resultList.size(), 6);

        pressKey(Qt::Key_Delete);
        QCOMPARE(resultList.size(), 5);
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", "Gamma", " ", "Delta", " "}));
        QVERIFY(checkBox(0));
        QVERIFY(!checkBox(2));

        table()->setCurrentCell(-1, -1);
        pressKey(Qt::Key_Delete);
        QCOMPARE(resultList.size(), 5);
        QCOMPARE(table()->rowCount(), 5);
    }

    void databaseColoursOfTheNewestRun()
    {
        camera->on_colorPaletteChoosen(QStringLiteral("Warm"));
        const QStringList names = databaseNames();
        QVERIFY(names.size() >= 7);
        resultList = {result(QStringLiteral("A"), 3, 0, names.at(0)), spacer()};
        camera->createTableViewResult();
        QCOMPARE(background(names.at(0)), QColor("#264653"));

        QList<DatenbankForm> run;
        for (int i = 0; i < 6; ++i)
            run << result(QStringLiteral("R%1").arg(i), 3, i, names.at(i + 1));
        resultList << run << spacer();
        camera->createTableViewResult();
        QVERIFY2(!background(names.at(0)).isValid(), "the older run is no longer marked");
        QCOMPARE(background(names.at(1)), QColor("#264653"));
        QCOMPARE(background(names.at(5)), QColor("#e76f51"));
        QCOMPARE(background(names.at(6)), QColor("#264653"));
        auto* plus = table()->cellWidget(7, ResultTable::SpalteBalken)->findChild<QProgressBar*>("plusBar");
        QVERIFY(plus->styleSheet().contains(QStringLiteral("QProgressBar::chunk {background-color: #ff264653;}")));

        camera->on_colorPaletteChoosen(QStringLiteral("No color palette"));
        resultList << result(QStringLiteral("X"), 3, 0, names.at(0));
        camera->createTableViewResult();
        for (const QString& name : names)
            QVERIFY(!background(name).isValid());
        plus = table()->cellWidget(9, ResultTable::SpalteBalken)->findChild<QProgressBar*>("plusBar");
        QVERIFY(plus->styleSheet().contains(QStringLiteral("lightgray;}")));
    }

    void choosingAPaletteDoesNotRepaint()
    {
        camera->on_colorPaletteChoosen(QStringLiteral("Warm"));
        resultList = {result(QStringLiteral("A"), 3)};
        camera->createTableViewResult();
        camera->on_colorPaletteChoosen(QStringLiteral("Cold"));
        auto* plus = table()->cellWidget(0, ResultTable::SpalteBalken)->findChild<QProgressBar*>("plusBar");
        QVERIFY(plus->styleSheet().contains(QStringLiteral("#ff264653;}")));
    }

    void takeOverFromSearch()
    {
        resultList = {result(QStringLiteral("Alpha"), 3), spacer()};
        camera->createTableViewResult();
        camera->slotInCamera_uebernehmeResultateVonSearch({result(QStringLiteral("Found 1"), 0),
                                                           result(QStringLiteral("Found 2"), 0)});
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", " ", "Found 1", "Found 2"}));
        QVERIFY(checkBox(3));
    }

    void detailsOfTheSelectedRow()
    {
        DatenbankForm e = result(QStringLiteral("Alpha"), 3, 0, QStringLiteral("Base.pro"));
        e.beschreibung = QStringLiteral("About alpha");
        e.column4 = QStringLiteral("More");
        e.column5 = QStringLiteral("https://example.org/a?b=1&c=2");
        e.picture = QPixmap(30, 30);
        e.picture.fill(Qt::green);
        DatenbankForm bare = result(QStringLiteral("Beta"), 3, 0, QStringLiteral("Base.pro"));
        resultList = {e, bare};
        camera->createTableViewResult();

        table()->selectRow(0);
        QCOMPARE(camera->ui->textBrowser->toPlainText(),
                 QStringLiteral("[ Base.pro ]  >>> Alpha\n\nAbout alpha \n\nMore"));
        QVERIFY(camera->ui->textBrowserLink->toHtml().contains(QStringLiteral("https://example.org/a?b=1&amp;c=2")));
        const QImage shown = camera->ui->label_picture->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::green));

        table()->selectRow(1);
        QCOMPARE(camera->ui->textBrowser->toPlainText(), QStringLiteral("[ Base.pro ]  >>> Beta\n\n"));
        QVERIFY(camera->ui->textBrowserLink->toPlainText().isEmpty());
        QVERIFY(!camera->ui->label_picture->pixmap(Qt::ReturnByValue).isNull());
    }

    void webSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "https://www.google.com" << "Rose"
                               << "https://www.google.com/search?as_q=Rose&hl=de";
        QTest::newRow("blank and umlaut") << "https://www.google.com" << "Grüner Tee"
                                          << "https://www.google.com/search?as_q=Gr%C3%BCner%20Tee&hl=de";
        QTest::newRow("delimiters stay in the words") << "http://127.0.0.1:4711/" << "Salz & Pfeffer + Öl=#1"
                                                      << "http://127.0.0.1:4711/search?as_q=Salz%20%26%20Pfeffer%20%2B%20"
                                                         "%C3%96l%3D%231&hl=de";
        QTest::newRow("no scheme") << "www.google.com" << "Rose" << "";
        QTest::newRow("other scheme") << "file:///etc" << "Rose" << "";
        QTest::newRow("empty") << "" << "Rose" << "";
    }

    void webSearch()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, url);
        const QUrl built = ResultTable::suchAdresse(engine, name);
        QCOMPARE(built.toString(QUrl::FullyEncoded), url);
        if (!url.isEmpty())
            QCOMPARE(QUrlQuery(built).queryItemValue(QStringLiteral("as_q"), QUrl::FullyDecoded), name);
    }

    void webSearchFromTheTable()
    {
        showTwoRuns();
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please choose a result to google for."));

        table()->selectRow(4);
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toString(), QStringLiteral("http://127.0.0.1:4711/search?as_q=Delta&hl=de"));

        table()->selectRow(3);
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QCOMPARE(catcher.urls.size(), 1);

        QMetaObject::invokeMethod(camera, "on_tableWidgetResult_doubleClicked",
                                  Q_ARG(QModelIndex, table()->model()->index(0, ResultTable::SpalteBalken)));
        QCOMPARE(catcher.urls.size(), 1);
        QMetaObject::invokeMethod(camera, "on_tableWidgetResult_doubleClicked",
                                  Q_ARG(QModelIndex, table()->model()->index(0, ResultTable::SpalteName)));
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(QUrlQuery(catcher.urls.last()).queryItemValue(QStringLiteral("as_q")), QStringLiteral("Alpha"));
    }

    void searchEngineDefaultIsWritten()
    {
        QFile::remove(DataFolder::settingsFile());
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Camera/aktuelleSprache"), QStringLiteral("english"));
        settings.sync();
        Camera fresh;
        QVERIFY(QMetaObject::invokeMethod(&fresh, "writeSettings"));
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("Camera/searchEngineUrl")).toString(),
                 QStringLiteral("https://www.google.com"));
    }

    void helpOfTheResultModes()
    {
        camera->findChild<QPushButton*>(QStringLiteral("pushButton_helpResultMode"))->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        const QStringList lines = MessageBox::shown().first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.first(), QStringLiteral("1. results from ALL selected databases [entries fairness]."));
        QCOMPARE(lines.at(6), QStringLiteral("2. results from EACH selected database"));
        QVERIFY(lines.last().isEmpty());
    }

    void popupLabelGoesAway()
    {
        camera->popupLabel(QStringLiteral("Resonance 42"));
        QLabel* popup = nullptr;
        for (QLabel* label : camera->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Resonance 42"))
                popup = label;
        }
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        QPointer<QLabel> guard(popup);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 6000);
    }
};

KELV_TEST_MAIN(TestResultTable)
#include "tst_resulttable.moc"
