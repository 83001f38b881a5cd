/*
 * Tests the result table of the camera window, driving a Camera built once by CameraFixture with
 * fixed settings. Most tests fill the global resultList, call createTableViewResult and then
 * inspect the table's items, their data roles, the check boxes and the hidden columns. Others call
 * static ResultTable helpers directly and check pixels drawn into a QImage, or check side effects:
 * sendeListe, the details browser, the picture label, recorded message boxes and URLs caught from
 * QDesktopServices. init runs before every test and resets the shared globals and widgets, so each
 * test builds its own rows.
 */
#include "testenvironment.h"
#include "camerafixture.h"

#include "analysis/levelschart.h"
#include "analysis/resulttable.h"
#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "ui_camera.h"

#include "analysis/resulttabledelegate.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrlQuery>

#include <memory>

namespace {

// Builds a result entry with the given name, intensity and database. The send text is "send " plus
// the name, so the tooltip and the hand-over can be told apart from the name itself. The five
// level percentages add up to 100, and rowsOfTwoRuns expects them on the chart cell beside a
// system of five levels, the one init loads.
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

// A separator entry with only its text set, to a single blank. The table gives such rows no check
// box, bars, picture or chart items, as rowsOfTwoRuns checks for rows 3 and 5.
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
    // Every URL opened through QDesktopServices with the http scheme, in order of opening; init
    // clears it.
    QList<QUrl> urls;
public slots:
    // initTestCase passes this slot by its name "open" to setUrlHandler, so it has to stay a slot
    // taking a const QUrl&.
    void open(const QUrl& url) { urls.append(url); }
};

// All test functions share one Camera. init resets the result lists, the table, the palette, the
// level system, the slider and the recorded messages, so a test may leave rows behind without a
// later test depending on them.
class TestResultTable : public QObject
{
    Q_OBJECT

private:
    // initTestCase creates the Camera through the fixture and cleanupTestCase removes it again.
    KelvTest::CameraFixture fixture;
    Camera* camera = nullptr;
    UrlCatcher catcher;

    // The table under test; its delegate, read below, supplies the check box geometry used in
    // checkBoxesShowInEveryTheme.
    QTableWidget* table() const { return camera->ui->tableWidgetResult; }
    ResultTableDelegate* resultDelegate() const
    {
        return qobject_cast<ResultTableDelegate*>(table()->itemDelegate());
    }

    // A row counts as having a box only when its check column item exists and is user-checkable.
    // Spacer rows have no such item, so this is false for them.
    bool hasCheckBox(int row) const
    {
        const QTableWidgetItem* item = table()->item(row, ResultTable::SpalteHaken);
        return item && (item->flags() & Qt::ItemIsUserCheckable);
    }

    bool checked(int row) const { return ResultTable::istAngehakt(table(), row); }

    // Bar parameters are stored on the bars cell under BalkenRolle. A missing item gives a
    // default-constructed Balken, so reading a spacer row does not dereference null.
    ResultTable::Balken bars(int row) const
    {
        const QTableWidgetItem* item = table()->item(row, ResultTable::SpalteBalken);
        return item ? item->data(ResultTable::BalkenRolle).value<ResultTable::Balken>() : ResultTable::Balken();
    }

    // A left click at a point of a cell, through the table's viewport as the user makes it.
    void clickCell(int row, int column, QPoint offset = QPoint())
    {
        // The point is taken from visualRect in viewport coordinates, so tests that click call
        // showWindow first to get a laid-out, exposed viewport.
        const QRect cell = table()->visualRect(table()->model()->index(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center() + offset);
    }

    void showWindow()
    {
        // A fixed window size keeps cell rectangles and grabbed pixels the same on every run. The
        // verify records a failure if the window never becomes exposed.
        camera->resize(1400, 900);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera));
    }

    QStringList databaseNames() const
    {
        QStringList names;
        for (int r = 0; r < camera->ui->listWidget_2->count(); ++r)
            names << camera->ui->listWidget_2->item(r)->text();
        return names;
    }

    // Background of the database list entry with exactly this name. An invalid colour, whether
    // from no entry or no background, is what the tests read as "not marked".
    QColor background(const QString& database) const
    {
        const QList<QListWidgetItem*> items = camera->ui->listWidget_2->findItems(database, Qt::MatchExactly);
        const QVariant brush = items.isEmpty() ? QVariant() : items.first()->data(Qt::BackgroundRole);
        return brush.isValid() ? brush.value<QBrush>().color() : QColor();
    }

    // Two runs: intensities 9, -3, 0 and 4, each run closed by a spacer.
    void showTwoRuns()
    {
        // The table is built after each run, so rows are appended run by run: 0 Alpha, 1 Beta, 2
        // Gamma, 3 spacer, 4 Delta, 5 spacer. The later tests rely on these row numbers.
        resultList = {result(QStringLiteral("Alpha"), 9), result(QStringLiteral("Beta"), -3),
                      result(QStringLiteral("Gamma"), 0), spacer()};
        camera->createTableViewResult();
        resultList << result(QStringLiteral("Delta"), 4) << spacer();
        camera->createTableViewResult();
    }

    void pressKey(int key, bool autoRepeat = false)
    {
        // The auto-repeat flag lets deleteKey check that a repeated key event removes nothing. The
        // event goes to the Camera, not to the table.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(camera, &press);
    }

private slots:
    void initTestCase()
    {
        // A plus-minus range of 10 is what rowsOfTwoRuns expects stored in the bars. The local
        // search address is the base that webSearchFromTheTable expects in the caught URL.
        camera = fixture.setUp({{"aktuelleSprache", "english"},
                                {"searchEngineUrl", "http://127.0.0.1:4711/"},
                                {"intensityIsPlusMinus", true},
                                {"intensityRange", 10}});
        // From here on, every http URL opened through QDesktopServices reaches catcher.open
        // instead of a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }

    void cleanupTestCase()
    {
        // Torn down in the reverse order of initTestCase.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        fixture.tearDown();
    }

    void init()
    {
        resultList.clear();
        sendeListe.clear();
        // Drops all rows so createTableViewResult starts from an empty table. The tests themselves
        // keep resultList and the table in step.
        table()->setRowCount(0);
        // The Vintage palette and the five-level system are the baseline. Tests that need another
        // palette or system switch to it after init.
        camera->on_colorPaletteChoosen(QStringLiteral("Vintage"));
        camera->on_ebeneChoosenToLoad(QStringLiteral("Fuenf_Koerper.json"));
        // At 0 the filter hides only negative intensities, as filter_data shows.
        camera->ui->slider_Intensitaet->setValue(0);
        catcher.urls.clear();
        // Forgets the boxes recorded so far, so shown() counts only the current test's boxes.
        MessageBox::clearShown();
    }

    void chunkStyle_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("datenbankIndex");
        QTest::addColumn<QString>("style");
        // No palette gives the light grey fallback chunk without a text colour rule.
        QTest::newRow("no palette") << "No color palette" << 0
                                    << "QProgressBar::chunk {background-color: lightgray;}";
        // The bar's number is white on the dark first colour of "Warm", black on light colours.
        QTest::newRow("first colour")
            << "Warm" << 0 << "QProgressBar {color: #ffffff;} QProgressBar::chunk {background-color: #ff264653;}";
        // "Warm" cycles with five colours: index 5 gives the same style as index 0, and index -1
        // gives the colour that databaseColoursOfTheNewestRun expects for index 4.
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
        // A palette name not in the camera's list leaves colours empty, which gives the fallback
        // style.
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
        QTest::addColumn<int>("minusFilled"); // pixels of fill in the minus bar, from its right end
        QTest::addColumn<int>("plusFilled");  // pixels of fill in the plus bar, from its left end
        // A cell of 206 pixels: bars inside a margin of 3, so one bar of 200 or two of 100.
        QTest::newRow("negative fills the minus bar") << -7 << 10 << true << 70 << 0;
        QTest::newRow("positive fills the plus bar") << 7 << 10 << true << 0 << 70;
        QTest::newRow("zero leaves both empty") << 0 << 100 << false << 0 << 0;
        QTest::newRow("plus only") << 55 << 100 << false << 0 << 110;
        QTest::newRow("beyond the range fills the bar") << 150 << 100 << false << 0 << 200;
        QTest::newRow("below the range fills the minus bar") << -15 << 10 << true << 100 << 0;
    }

    void intensityBars()
    {
        QFETCH(int, intensity);
        QFETCH(int, range);
        QFETCH(bool, plusMinus);
        QFETCH(int, minusFilled);
        QFETCH(int, plusFilled);
        ResultTable::Balken balken;
        balken.intensity = intensity;
        balken.range = range;
        balken.plusMinus = plusMinus;
        balken.fill = QColor(Qt::red);
        // The transparent start leaves unpainted pixels with alpha 0, which the ink check below
        // skips.
        const QRect cell(0, 0, 206, 40);
        QImage image(cell.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            ResultTable::zeichneBalken(&painter, cell, balken, QColor(Qt::blue));
        }
        const QRect minus = ResultTable::minusBalkenRect(cell, balken);
        const QRect plus = ResultTable::plusBalkenRect(cell, balken);
        // Without plus-minus there is no minus bar, and the plus bar takes both halves: 200 pixels
        // instead of 100.
        QCOMPARE(minus.isEmpty(), !plusMinus);
        QCOMPARE(plus.width(), plusMinus ? 100 : 200);
        QVERIFY(plus.height() > 10);
        QCOMPARE(plus.center().y(), cell.center().y());

        // The fill, counted along the bar's top line where no number reaches.
        const int y = plus.top() + 1;
        // Only exact red counts, so anti-aliased text pixels on the top line cannot inflate the
        // count.
        const auto fillOf = [&image, y](const QRect& bar) {
            int count = 0;
            for (int x = bar.left(); x <= bar.right(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::red);
            return count;
        };
        QCOMPARE(plusMinus ? fillOf(minus) : 0, minusFilled);
        QCOMPARE(fillOf(plus), plusFilled);
        // A fill must start at the zero end: the right end of the minus bar, the left end of the
        // plus bar.
        if (minusFilled > 0)
            QCOMPARE(image.pixelColor(minus.right(), y), QColor(Qt::red));
        if (plusFilled > 0)
            QCOMPARE(image.pixelColor(plus.left(), y), QColor(Qt::red));

        // The number stands in the filled bar only (0 in the plus bar).
        const auto inked = [&image](const QRect& bar) {
            // Any drawn pixel that is not the fill colour counts as ink, which here can only be
            // the number.
            for (int x = bar.left(); x <= bar.right(); ++x) {
                for (int yy = bar.top(); yy <= bar.bottom(); ++yy) {
                    const QColor c = image.pixelColor(x, yy);
                    if (c.alpha() > 0 && c != QColor(Qt::red))
                        return true;
                }
            }
            return false;
        };
        QVERIFY(inked(intensity < 0 ? minus : plus));
        // Intensity 0 counts as positive here, so its number must sit in the plus bar and leave
        // the minus bar bare.
        if (plusMinus)
            QVERIFY(!inked(intensity < 0 ? plus : minus));
    }

    void barNumberColour_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("onFill");
        // The number is centred on the bar; the fill may end anywhere under it.
        QTest::newRow("short fill") << 3 << QColor("#264653") << QColor();
        QTest::newRow("fill ends under the number, dark") << 48 << QColor("#264653") << QColor(Qt::white);
        QTest::newRow("fill ends under the number, light") << 52 << QColor("#fdffb6") << QColor(Qt::black);
        QTest::newRow("long minus fill on a light colour") << -90 << QColor("#fdffb6") << QColor(Qt::black);
        QTest::newRow("light grey without palette") << 80 << QColor("lightgray") << QColor(Qt::black);
    }

    // Every inked pixel of the number is drawn in the colour that reads on what lies beneath
    // it: the table's text colour beside the fill, black or white on it.
    void barNumberColour()
    {
        QFETCH(int, intensity);
        QFETCH(QColor, fill);
        QFETCH(QColor, onFill);
        // This colour is handed to zeichneBalken as the table's text colour. The dark opaque
        // background lets every drawn pixel be told from it.
        const QColor table(0xC1, 0xC3, 0xC7);
        const QColor background(0x20, 0x20, 0x20);
        ResultTable::Balken balken;
        balken.intensity = intensity;
        balken.range = 100;
        balken.plusMinus = true;
        balken.fill = fill;
        const QRect cell(0, 0, 206, 40);
        QImage image(cell.size(), QImage::Format_RGB32);
        image.fill(background);
        {
            QPainter painter(&image);
            ResultTable::zeichneBalken(&painter, cell, balken, table);
        }
        const QRect bar = intensity < 0 ? ResultTable::minusBalkenRect(cell, balken)
                                        : ResultTable::plusBalkenRect(cell, balken);
        // Closeness is the sum of the three channel distances, so a glyph core a little off the
        // exact colour still counts.
        const auto nearTo = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
        };
        int onTable = 0;
        int onTheFill = 0;
        for (int x = bar.left(); x <= bar.right(); ++x) {
            for (int y = bar.top(); y <= bar.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c == background || c == fill)
                    continue;
                // Mixed edge pixels of the glyphs lie between; the cores show the colour.
                if (nearTo(c, table) && !nearTo(c, fill))
                    ++onTable;
                else if (onFill.isValid() && c == onFill)
                    ++onTheFill;
                else if (onFill.isValid() && nearTo(c, onFill) && !nearTo(onFill, background))
                    ++onTheFill;
            }
        }
        if (onFill.isValid())
            QVERIFY2(onTheFill > 0, "no part of the number on the fill");
        // Below 50 the fill ends before the middle of the bar, so part of the centred number has
        // to lie beside it in the table's colour.
        if (qAbs(intensity) < 50)
            QVERIFY2(onTable > 0, "no part of the number beside the fill");
        // No part of the number on the fill is in the table's colour, none beside it in the fill's.
        const int filled = bar.width() * qMin(qAbs(intensity), 100) / 100;
        const QRect fillRect = intensity < 0 ? QRect(bar.right() - filled + 1, bar.top(), filled, bar.height())
                                             : QRect(bar.left(), bar.top(), filled, bar.height());
        for (int x = bar.left(); x <= bar.right(); ++x) {
            for (int y = bar.top(); y <= bar.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // Shrinking by one column on each side, or growing for the outside test, skips the
                // boundary column where fill and ground blend.
                if (fillRect.adjusted(1, 0, -1, 0).contains(x, y))
                    QVERIFY2(!(c == table), qPrintable(QStringLiteral("table colour on the fill at %1").arg(x)));
                else if (!fillRect.adjusted(-1, 0, 1, 0).contains(x, y) && onFill.isValid() && onFill != table)
                    QVERIFY2(!(c == onFill), qPrintable(QStringLiteral("fill colour beside the fill at %1").arg(x)));
            }
        }
    }

    void rowsOfTwoRuns()
    {
        showTwoRuns();
        // Six rows for the two runs; six of the eleven columns are hidden, and hiddenColumnTexts
        // still reads their texts.
        QCOMPARE(table()->rowCount(), 6);
        QCOMPARE(table()->columnCount(), 11);
        for (int column : {1, 2, 3, 7, 9, 10})
            QVERIFY2(table()->isColumnHidden(column), qPrintable(QString::number(column)));
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", "Beta", "Gamma", " ", "Delta", " "}));
        // Only the positive intensities 9 and 4 appear as text. Beta's -3, Gamma's 0 and the
        // spacers leave an empty text.
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteIntensitaet),
                 QStringList({"9", "", "", "", "4", ""}));
        // The row-number column counts every row, spacers included.
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteZeile), QStringList({"0", "1", "2", "3", "4", "5"}));
        // The tooltip is the name, a blank line, the description and the send text.
        QCOMPARE(table()->item(0, ResultTable::SpalteName)->toolTip(), QStringLiteral("Alpha\n\nNULL\nsend Alpha"));

        for (int r : {3, 5}) {
            for (int column : {0, 4, 6, 8})
                QVERIFY2(!table()->item(r, column), qPrintable(QStringLiteral("spacer %1/%2").arg(r).arg(column)));
        }
        for (int r : {0, 1, 2, 4}) {
            QVERIFY(hasCheckBox(r));
            QVERIFY(!checked(r));
            QCOMPARE(table()->item(r, ResultTable::SpalteHaken)->toolTip(), QStringLiteral("Select result."));
            QVERIFY(table()->item(r, ResultTable::SpalteBalken));
            const QTableWidgetItem* chart = table()->item(r, ResultTable::SpalteEbenen);
            QVERIFY(chart);
            // The chart cell keeps the entry's index in resultList. It equals the row here because
            // rows were only appended.
            QCOMPARE(chart->data(ResultTable::ResultListIndexRolle).toInt(), r);
            QCOMPARE(chart->data(ResultTable::EbenenProzenteRolle).value<QList<int>>(), QList<int>({40, 30, 20, 10, 0}));
            QCOMPARE(chart->data(ResultTable::EbenenSystemRolle).value<SingleEbeneStruct>().ebenen.size(), 5);
        }
        QCOMPARE(bars(1).intensity, -3);
        QCOMPARE(bars(1).range, 10);
        QVERIFY(bars(1).plusMinus);
        // No widget in any cell: a row costs the same in a short table as in a long one.
        for (int r = 0; r < table()->rowCount(); ++r) {
            for (int column = 0; column < table()->columnCount(); ++column)
                QVERIFY(!table()->cellWidget(r, column));
        }
    }

    void pictureOnlyWithPicture()
    {
        // Worked example: the 80×20 picture is shown at 40×10, keeping its 4:1 shape, and the
        // pixel at the centre (20, 5) is still red.
        QPixmap red(80, 20);
        red.fill(Qt::red);
        resultList = {result(QStringLiteral("With"), 3), result(QStringLiteral("Without"), 3)};
        resultList[0].picture = red;
        camera->createTableViewResult();
        const QTableWidgetItem* cell = table()->item(0, ResultTable::SpalteBild);
        QVERIFY(cell);
        const QPixmap shown = ResultTable::zeilenBild(cell->data(Qt::DecorationRole).value<QPixmap>());
        QCOMPARE(shown.size(), QSize(40, 10));
        QCOMPARE(shown.toImage().pixelColor(20, 5), QColor(Qt::red));
        // An entry without a picture gets no picture item at all, not an empty one.
        QVERIFY(!table()->item(1, ResultTable::SpalteBild));
        // The row is as high as the picture box with its margins.
        QCOMPARE(table()->rowHeight(0), 50);
    }

    void noSystemGivesPlaceholders()
    {
        // Choosing the "No system" entry still gives a chart cell, but without a level system in
        // EbenenSystemRolle.
        camera->on_ebeneChoosenToLoad(camera->tr("No system"));
        resultList = {result(QStringLiteral("Alpha"), 3)};
        camera->createTableViewResult();
        const QTableWidgetItem* cell = table()->item(0, ResultTable::SpalteEbenen);
        QVERIFY(cell);
        QVERIFY(!cell->data(ResultTable::EbenenSystemRolle).isValid());
        // The empty placeholder keeps the row as high as it was.
        QCOMPARE(table()->rowHeight(0), 50);
    }

    void filter_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<bool>>("hidden");
        // Worked example with intensities 9, -3, 0, spacer, 4, spacer: at 1, -3, 0 and the spacers
        // are hidden; at 5, 4 is hidden too; at 10, even 9 is hidden. A row stays visible only
        // while its intensity reaches the slider value.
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
        // The slider moves away first because init left it at 0. QSlider emits valueChanged only
        // on a change, so setting 0 again would not refilter.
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
        // At 5 only row 0 with intensity 9 is visible, so select-all checks that row alone.
        camera->ui->slider_Intensitaet->setValue(5);
        camera->ui->checkBox_selectAllResults->setChecked(true);
        QVERIFY(checked(0));
        QVERIFY(!checked(1));
        QVERIFY(!checked(4));

        // Rows 1 and 2 are checked directly, one of them while hidden. After unchecking all at 5
        // they must keep their state.
        camera->ui->slider_Intensitaet->setValue(0);
        ResultTable::setzeHaken(table(), 2, true);
        ResultTable::setzeHaken(table(), 1, true);
        camera->ui->slider_Intensitaet->setValue(5);
        camera->ui->checkBox_selectAllResults->setChecked(false);
        QVERIFY(!checked(0));
        QVERIFY2(checked(1) && checked(2), "hidden rows kept their state");
        // Spacer rows have no box to check.
        ResultTable::setzeHaken(table(), 3, true);
        QVERIFY(!checked(3));
    }

    void collectingUnchecks()
    {
        showTwoRuns();
        // Checked in the order 4 then 1, but angehakteZeilen reports ascending row order.
        ResultTable::setzeHaken(table(), 4, true);
        ResultTable::setzeHaken(table(), 1, true);
        QCOMPARE(ResultTable::angehakteZeilen(table()), QList<int>({1, 4}));
        // Collects the entries of the checked rows into sendeListe in row order and clears their
        // boxes. The second call then finds no checked row and leaves sendeListe empty, so the
        // list is rebuilt on each call, not appended to.
        camera->tableWidgetHakenZaehlen();
        QCOMPARE(sendeListe.size(), 2);
        QCOMPARE(sendeListe.at(0).text, QStringLiteral("Beta"));
        QCOMPARE(sendeListe.at(1).text, QStringLiteral("Delta"));
        QVERIFY(!checked(1));
        QVERIFY(!checked(4));

        camera->tableWidgetHakenZaehlen();
        QVERIFY(sendeListe.isEmpty());
    }

    void clickTargets()
    {
        showWindow();
        QPixmap green(30, 30);
        green.fill(Qt::green);
        DatenbankForm alpha = result(QStringLiteral("Alpha"), 9, 0, QStringLiteral("Base.pro"));
        alpha.beschreibung = QStringLiteral("About alpha");
        alpha.picture = green;
        resultList = {alpha, result(QStringLiteral("Beta"), -3), result(QStringLiteral("Gamma"), 0), spacer()};
        camera->createTableViewResult();
        // Starts with no selection and no details, so the assertions see only what the clicks
        // produce.
        table()->clearSelection();
        camera->ui->textBrowser->clear();

        // The check box toggles and leaves the selection alone, as the box in the cell did.
        clickCell(1, ResultTable::SpalteHaken);
        QVERIFY(checked(1));
        QVERIFY(table()->selectedItems().isEmpty());
        clickCell(1, ResultTable::SpalteHaken);
        QVERIFY(!checked(1));
        // A double click on row 2's box must not select the row either.
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           table()->visualRect(table()->model()->index(2, ResultTable::SpalteHaken)).center());
        QVERIFY(table()->selectedItems().isEmpty());

        // The picture does nothing; beside it the row is selected as anywhere else.
        clickCell(0, ResultTable::SpalteBild);
        QVERIFY(table()->selectedItems().isEmpty());
        QVERIFY(camera->ui->textBrowser->toPlainText().isEmpty());

        // The intensity bars select their row and show its details.
        clickCell(0, ResultTable::SpalteBalken);
        QCOMPARE(table()->currentRow(), 0);
        QVERIFY(camera->ui->textBrowser->toPlainText().contains(QStringLiteral("About alpha")));
        const QImage picture = camera->ui->label_picture->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::green));

        // The levels bar selects its row and leaves the pie chart of its levels in the picture box.
        const SingleEbeneStruct stored = aktuellesEbenenSystem;
        camera->on_ebeneChoosenToLoad(QStringLiteral("Elemente.json"));
        clickCell(2, ResultTable::SpalteEbenen);
        QCOMPARE(table()->currentRow(), 2);
        QVERIFY(camera->ui->textBrowser->toPlainText().contains(QStringLiteral("Gamma")));
        const QImage pie = camera->ui->label_picture->pixmap(Qt::ReturnByValue).toImage();
        int levelPixels = 0;
        const QColor first = LevelsChart::ebenenFarbe(stored.ebenen.first());
        // Sampling every second pixel is enough to find a slice of the first level's colour.
        for (int y = 0; y < pie.height(); y += 2) {
            for (int x = 0; x < pie.width(); x += 2)
                levelPixels += pie.pixelColor(x, y) == first;
        }
        QVERIFY(levelPixels > 0);
        // One legend label per level of the row's stored system.
        QCOMPARE(camera->ui->widget_legend->findChildren<QLabel*>().size(), stored.ebenen.size());
        QVERIFY(!checked(2));
        camera->hide();
    }

    void checkedRowsReachTheHandOver()
    {
        showWindow();
        showTwoRuns();
        // Row 2 is clicked twice, once here and once below, so only rows 0 and 4 stay checked.
        for (int r : {0, 2, 4})
            clickCell(r, ResultTable::SpalteHaken);
        clickCell(2, ResultTable::SpalteHaken);
        QCOMPARE(ResultTable::angehakteZeilen(table()), QList<int>({0, 4}));
        camera->tableWidgetHakenZaehlen();
        QStringList handedOver;
        for (const DatenbankForm& e : qAsConst(sendeListe))
            handedOver << e.text;
        QCOMPARE(handedOver, QStringList({"Alpha", "Delta"}));
        QVERIFY(ResultTable::angehakteZeilen(table()).isEmpty());
        camera->hide();
    }

    void checkBoxesShowInEveryTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "on_actionKElV_dark_triggered";
        QTest::newRow("Retro Grunge Blue") << "on_actionRetro_Grunge_Blue_triggered";
        QTest::newRow("dark custom colour") << "custom";
        QTest::newRow("light") << "on_actionKElV_light_triggered";
    }

    void checkBoxesShowInEveryTheme()
    {
        QFETCH(QString, theme);
        showWindow();
        if (theme == QLatin1String("custom")) {
            // The custom branch sets the window colours through datenVonCustomNehmen instead of a
            // theme slot.
            camera->datenVonCustomNehmen(QStringLiteral("color"), QPixmap(), QColor(24, 26, 38), QColor(235, 235, 235));
        } else {
            // Themes are slots invoked by name, so a renamed slot fails this verify at run time.
            QVERIFY(QMetaObject::invokeMethod(camera, theme.toLatin1().constData()));
        }
        resultList = {result(QStringLiteral("Alpha"), 3), result(QStringLiteral("Beta"), 8)};
        camera->createTableViewResult();
        table()->clearSelection();
        ResultTable::setzeHaken(table(), 1, true);
        QApplication::processEvents();

        QWidget* viewport = table()->viewport();
        // Grabs exactly the viewport's area of the window, so shot coordinates match the viewport
        // coordinates of visualRect.
        const QImage shot =
            camera->grab(QRect(viewport->mapTo(camera, QPoint(0, 0)), viewport->size())).toImage();
        const auto boxOf = [this](int row) {
            return resultDelegate()->indicatorRect(
                table()->visualRect(table()->model()->index(row, ResultTable::SpalteHaken)));
        };
        // The ground around a box: the line of the cell three pixels above it.
        const auto contrast = [&shot](const QRect& box) {
            int best = 0;
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor ground = shot.pixelColor(x, box.top() - 3);
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    // Contrast is the largest sum of channel differences to the ground above.
                    // Above 150, the drawn box stands clearly apart from its cell.
                    best = qMax(best, qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green())
                                          + qAbs(c.blue() - ground.blue()));
                }
            }
            return best;
        };
        const QRect unchecked = boxOf(0);
        QVERIFY(unchecked.width() >= 8);
        QVERIFY2(contrast(unchecked) > 150, qPrintable(QString::number(contrast(unchecked))));
        QVERIFY(contrast(boxOf(1)) > 150);
        // Returns to the light theme so the following tests start from the same look.
        QVERIFY(QMetaObject::invokeMethod(camera, "on_actionKElV_light_triggered"));
        camera->hide();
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

        // The next message box returns this button, and the box is recorded for shown().
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        camera->findChild<QPushButton*>(QStringLiteral("pushButton_clearResults"))->click();

        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("KElV"));
        // The dialog text is checked exactly, including its trailing newline.
        QCOMPARE(box.text, QStringLiteral("Delete the result list\n\nReally delete?\n"));
        QCOMPARE(resultList.isEmpty(), cleared);
        QCOMPARE(table()->rowCount() == 0, cleared);
        QCOMPARE(camera->ui->textBrowser->toPlainText().isEmpty(), cleared);
        QCOMPARE(camera->ui->checkBox_selectAllResults->isChecked(), !cleared);
        // Clearing also removes the database marks of the run, so a valid background means the
        // list was kept.
        QCOMPARE(background(database).isValid(), !cleared);
        // Unchecked here because init does not reset select-all.
        camera->ui->checkBox_selectAllResults->setChecked(false);
    }

    void deleteKey()
    {
        showTwoRuns();
        table()->setCurrentCell(1, ResultTable::SpalteName);
        // A repeated Delete, as from a held key, must remove nothing.
        pressKey(Qt::Key_Delete, true);
        QCOMPARE(resultList.size(), 6);

        pressKey(Qt::Key_Delete);
        // Beta is gone. The following rows move up one, so row 2 is now the spacer without a box.
        QCOMPARE(resultList.size(), 5);
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", "Gamma", " ", "Delta", " "}));
        QVERIFY(hasCheckBox(0));
        QVERIFY(!hasCheckBox(2));

        // With no current cell, Delete removes no entry and no row.
        table()->setCurrentCell(-1, -1);
        pressKey(Qt::Key_Delete);
        QCOMPARE(resultList.size(), 5);
        QCOMPARE(table()->rowCount(), 5);
    }

    void databaseColoursOfTheNewestRun()
    {
        camera->on_colorPaletteChoosen(QStringLiteral("Warm"));
        const QStringList names = databaseNames();
        // Seven databases are needed: one for the first run and six for the second.
        QVERIFY(names.size() >= 7);
        resultList = {result(QStringLiteral("A"), 3, 0, names.at(0)), spacer()};
        camera->createTableViewResult();
        // The first database of the newest run gets the palette's first colour.
        QCOMPARE(background(names.at(0)), QColor("#264653"));

        QList<DatenbankForm> run;
        for (int i = 0; i < 6; ++i)
            run << result(QStringLiteral("R%1").arg(i), 3, i, names.at(i + 1));
        resultList << run << spacer();
        camera->createTableViewResult();
        QVERIFY2(!background(names.at(0)).isValid(), "the older run is no longer marked");
        // Worked example: database indexes 0 to 5 use the five "Warm" colours in turn, so names 1
        // to 5 (indexes 0 to 4) get colours one to five, and names.at(6) (index 5) wraps to the
        // first colour again.
        QCOMPARE(background(names.at(1)), QColor("#264653"));
        QCOMPARE(background(names.at(5)), QColor("#e76f51"));
        QCOMPARE(background(names.at(6)), QColor("#264653"));
        // Row 7 is R5 (rows 0 A, 1 spacer, 2–7 R0–R5), with index 5, so its bar gets the wrapped
        // first colour.
        QCOMPARE(bars(7).fill, QColor("#264653"));

        camera->on_colorPaletteChoosen(QStringLiteral("No color palette"));
        resultList << result(QStringLiteral("X"), 3, 0, names.at(0));
        camera->createTableViewResult();
        for (const QString& name : names)
            QVERIFY(!background(name).isValid());
        // Row 9 is X, added after the spacer at row 8. Without a palette its bar gets light grey
        // and no database is marked.
        QCOMPARE(bars(9).fill, QColor("lightgray"));
    }

    void choosingAPaletteDoesNotRepaint()
    {
        camera->on_colorPaletteChoosen(QStringLiteral("Warm"));
        resultList = {result(QStringLiteral("A"), 3)};
        camera->createTableViewResult();
        camera->on_colorPaletteChoosen(QStringLiteral("Cold"));
        resultList << result(QStringLiteral("B"), 3);
        camera->createTableViewResult();
        // Row 0 keeps the "Warm" colour it was built with; only the new row 1 takes "Cold".
        QCOMPARE(bars(0).fill, QColor("#264653"));
        QCOMPARE(bars(1).fill, QColor("#826aed"));
    }

    void takeOverFromSearch()
    {
        resultList = {result(QStringLiteral("Alpha"), 3), spacer()};
        camera->createTableViewResult();
        // The found results are appended after the existing rows without a closing spacer, and
        // they get check boxes like any result.
        camera->slotInCamera_uebernehmeResultateVonSearch({result(QStringLiteral("Found 1"), 0),
                                                           result(QStringLiteral("Found 2"), 0)});
        QCOMPARE(hiddenColumnTexts(table(), ResultTable::SpalteName),
                 QStringList({"Alpha", " ", "Found 1", "Found 2"}));
        QVERIFY(hasCheckBox(3));
    }

    void detailsOfTheSelectedRow()
    {
        DatenbankForm e = result(QStringLiteral("Alpha"), 3, 0, QStringLiteral("Base.pro"));
        e.beschreibung = QStringLiteral("About alpha");
        e.column4 = QStringLiteral("More");
        e.column5 = QStringLiteral("https://example.org/a?b=1&c=2");
        QPixmap green(30, 30);
        green.fill(Qt::green);
        e.picture = green;
        DatenbankForm bare = result(QStringLiteral("Beta"), 3, 0, QStringLiteral("Base.pro"));
        resultList = {e, bare};
        camera->createTableViewResult();

        table()->selectRow(0);
        // The details show the database in brackets, the name, the description and the fourth
        // column.
        QCOMPARE(camera->ui->textBrowser->toPlainText(),
                 QStringLiteral("[ Base.pro ]  >>> Alpha\n\nAbout alpha \n\nMore"));
        // The link browser shows the fifth column as HTML, with its ampersand escaped.
        QVERIFY(camera->ui->textBrowserLink->toHtml().contains(QStringLiteral("https://example.org/a?b=1&amp;c=2")));
        const QImage shown = camera->ui->label_picture->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::green));

        table()->selectRow(1);
        QCOMPARE(camera->ui->textBrowser->toPlainText(), QStringLiteral("[ Base.pro ]  >>> Beta\n\n"));
        QVERIFY(camera->ui->textBrowserLink->toPlainText().isEmpty());
        // An entry without a picture still leaves some pixmap in the label.
        QVERIFY(!camera->ui->label_picture->pixmap(Qt::ReturnByValue).isNull());
    }

    void webSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // The name goes percent-encoded into the as_q parameter of a /search path, followed by
        // hl=de.
        QTest::newRow("plain") << "https://www.google.com" << "Rose"
                               << "https://www.google.com/search?as_q=Rose&hl=de";
        QTest::newRow("blank and umlaut") << "https://www.google.com" << "Grüner Tee"
                                          << "https://www.google.com/search?as_q=Gr%C3%BCner%20Tee&hl=de";
        QTest::newRow("delimiters stay in the words") << "http://127.0.0.1:4711/" << "Salz & Pfeffer + Öl=#1"
                                                      << "http://127.0.0.1:4711/search?as_q=Salz%20%26%20Pfeffer%20%2B%20"
                                                         "%C3%96l%3D%231&hl=de";
        // An engine without an http or https scheme, or no engine at all, gives an empty URL.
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
        // Compared fully encoded, so the escapes are checked literally. Decoding as_q must return
        // the name unchanged, which shows that &, +, = and # are escaped inside the value.
        QCOMPARE(built.toString(QUrl::FullyEncoded), url);
        if (!url.isEmpty())
            QCOMPARE(QUrlQuery(built).queryItemValue(QStringLiteral("as_q"), QUrl::FullyDecoded), name);
    }

    void webSearchFromTheTable()
    {
        showTwoRuns();
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        // Without a selection, the search opens nothing and asks for a result instead.
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please choose a result to google for."));

        table()->selectRow(4);
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toString(), QStringLiteral("http://127.0.0.1:4711/search?as_q=Delta&hl=de"));

        // The spacer row opens no search.
        table()->selectRow(3);
        camera->findChild<QPushButton*>(QStringLiteral("googleButton"))->click();
        QCOMPARE(catcher.urls.size(), 1);

        // The slot is invoked by name with a model index. A double click on the bars opens no
        // search; one on the name column does.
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
        // Leaves a settings file holding only the language, so the search engine can come only
        // from the default.
        QFile::remove(DataFolder::settingsFile());
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Camera/aktuelleSprache"), QStringLiteral("english"));
        settings.sync();
        Camera fresh;
        // writeSettings is invoked through the meta-object on a fresh Camera.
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
        // The text ends with a newline, so splitting it gives 18 parts, the last one empty.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.first(), QStringLiteral("1. results from ALL selected databases [entries fairness]."));
        QCOMPARE(lines.at(6), QStringLiteral("2. results from EACH selected database"));
        QVERIFY(lines.last().isEmpty());
    }

    void popupLabelGoesAway()
    {
        camera->popupLabel(QStringLiteral("Resonance 42"));
        QLabel* popup = nullptr;
        // The popup is found by its text among the Camera's child labels.
        for (QLabel* label : camera->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Resonance 42"))
                popup = label;
        }
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        QPointer<QLabel> guard(popup);
        // QTRY_VERIFY keeps processing events until the guard nulls or the timeout expires.
        // QPointer becomes null only when the label is deleted, so hiding it alone would fail.
        QTRY_VERIFY(guard.isNull());
    }
};

KELV_TEST_MAIN(TestResultTable)
#include "tst_resulttable.moc"
