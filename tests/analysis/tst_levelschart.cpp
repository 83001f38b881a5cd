/*
 * Tests the level chart part of the camera window: level systems loaded from JSON files in the
 * Ebenen_Levels data folder, the legend built from them, colour palettes and intensity ranges
 * picked from popup menus, and the bar and pie pictures drawn from level percentages. One window
 * is set up for the whole test case, with the language, last level system and last palette preset
 * in the settings. Each test clears only the result list and table, so the loaded system in
 * aktuellesEbenenSystem carries over from test to test. For that reason several tests load
 * Elemente.json again when they finish. Menus are driven by runMenu, which queues a lambda before
 * the button click so that the lambda runs while the popup is open.
 */
#include "testenvironment.h"
#include "camerafixture.h"
#include "cputimer.h"
#include "sanitizedbuild.h"

#include "app/themes.h"

#include <QRegularExpression>

#include "analysis/ebeneneditor.h"
#include "analysis/ebenensystemfile.h"
#include "analysis/levelschart.h"
#include "analysis/resulttable.h"
#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "ui_camera.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace {

QString levelFolder()
{
    // Level system files are read from and written to this data subfolder.
    return DataFolder::subFolder(QStringLiteral("Ebenen_Levels"));
}

// A file with twelve level keys; the names in `leer` are left empty.
void writeLevelFile(const QString& fileName, const QList<int>& leer)
{
    // Keys "0" to "11" each hold a level; the colours are greys from #0f0f0f (i = 0) to #bfbfbf (i
    // = 11, 191 in hex).
    QJsonObject objekt;
    objekt.insert(QStringLiteral("name"), QStringLiteral("Test system"));
    objekt.insert(QStringLiteral("beschreibung"), QStringLiteral("for tests"));
    for (int i = 0; i < 12; ++i) {
        QJsonObject ebene;
        ebene.insert(QStringLiteral("nameEbene"), leer.contains(i) ? QString() : QStringLiteral("L%1").arg(i));
        ebene.insert(QStringLiteral("colorEbene"), QStringLiteral("#%1%1%1").arg(i * 16 + 15, 2, 16, QLatin1Char('0')));
        objekt.insert(QString::number(i), ebene);
    }
    QFile file(levelFolder() + QLatin1Char('/') + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(objekt).toJson());
}

SingleEbeneStruct twoLevels()
{
    SingleEbeneStruct system;
    // Pure red and pure blue so countColour can find each level in a drawn picture.
    system.ebenen = {{QStringLiteral("Red"), QStringLiteral("#ff0000")}, {QStringLiteral("Blue"), QStringLiteral("#0000ff")}};
    return system;
}

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    // Only every second pixel in each direction is sampled, so the result is a sample count,
    // compared only with 0 or with another count.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // A pixel matches when it is opaque and each channel lies within 7 of the colour's.
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8
                && qAbs(c.blue() - colour.blue()) < 8 && c.alpha() == 255)
                ++n;
        }
    }
    return n;
}

struct MenuSeen
{
    // Records the non-separator entries in order, their check marks and the menu's font pixel
    // size.
    QStringList entries;
    QList<bool> checked;
    int pixelSize = 0;
};

} // namespace

class TestLevelsChart : public QObject
{
    Q_OBJECT

private:
    KelvTest::CameraFixture fixture;
    Camera* camera = nullptr;

    QStringList legendTexts() const
    {
        QStringList texts;
        for (int i = 0; i < camera->pLayoutLegend->count(); ++i)
            texts << qobject_cast<QLabel*>(camera->pLayoutLegend->itemAt(i)->widget())->text();
        return texts;
    }

    // Opens a menu by its button, records it and triggers the entry `choose` (none when empty).
    MenuSeen runMenu(const char* button, const QString& choose)
    {
        MenuSeen seen;
        // The zero-time lambda is queued before the click and runs once the popup is the active
        // popup widget. If no menu is active at that point, `seen` stays empty and nothing is
        // triggered.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen.pixelSize = menu->font().pixelSize();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                seen.entries << action->text();
                seen.checked << action->isChecked();
                if (action->text() == choose)
                    chosen = action;
            }
            // The menu is closed before the chosen action is triggered.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        camera->findChild<QPushButton*>(QLatin1String(button))->click();
        return seen;
    }

private slots:
    void initTestCase()
    {
        // Saved settings choose the language, the level system and the palette the window loads at
        // start.
        camera = fixture.setUp({{"aktuelleSprache", "english"},
                                {"lastUsedEbenenSystem", "Elemente.json"},
                                {"lastUsedColorPalette", "Cold"}});
    }

    void cleanupTestCase() { fixture.tearDown(); }

    void init()
    {
        // Only the results are reset; the window, its loaded system and its palette carry over
        // between tests.
        resultList.clear();
        camera->ui->tableWidgetResult->setRowCount(0);
    }

    void startUsesTheSavedSystemAndPalette()
    {
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("Elemente.json"));
        QVERIFY(!aktuellesEbenenSystem.ebenen.isEmpty());
        // The legend has one entry per level of the loaded system.
        QCOMPARE(camera->pLayoutLegend->count(), aktuellesEbenenSystem.ebenen.size());
        QCOMPARE(camera->aktuelleColorPaletteResultate.name, QStringLiteral("Cold"));
    }

    void palettes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QStringList>("colours");
        QTest::newRow("none") << "No color palette" << "No color palette" << QStringList();
        QTest::newRow("Warm") << "Warm" << "Warm"
                              << QStringList{"#264653", "#2a9d8f", "#e9c46a", "#f4a261", "#e76f51"};
        QTest::newRow("SummerParadise") << "SummerParadise" << "SummerParadise"
                                        << QStringList{"#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#073b4c"};
        // An unknown palette name keeps the palette in use before it, which is why the test sets
        // Vintage first.
        QTest::newRow("unknown keeps Vintage") << "Sepia" << "Vintage"
                                               << QStringList{"#797d62", "#9b9b7a", "#d9ae94", "#f1dca7", "#ffcb69",
                                                              "#d08c60", "#997b66"};
    }

    void palettes()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedName);
        QFETCH(QStringList, colours);
        camera->on_colorPaletteChoosen(QStringLiteral("Vintage"));
        camera->on_colorPaletteChoosen(name);
        QCOMPARE(camera->aktuelleColorPaletteResultate.name, expectedName);
        QCOMPARE(camera->lastUsedColorPalette, expectedName);
        QStringList actual;
        for (const QColor& c : camera->aktuelleColorPaletteResultate.colors)
            actual << c.name();
        QCOMPARE(actual, colours);
    }

    void legendColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("fill");
        QTest::newRow("white level") << "#ffffff" << "#ffffff";
        QTest::newRow("dark grey level") << "#404040" << "#404040";
        QTest::newRow("middle grey") << "#7f7f7e" << "#7f7f7e";
        QTest::newRow("near-black palette colour") << "#264653" << "#264653";
        // "Color" is not a colour name, and such a level is filled black.
        QTest::newRow("never chosen paints black") << "Color" << "#000000";
    }

    void legendColours()
    {
        QFETCH(QString, colour);
        QFETCH(QString, fill);
        // The label is returned without a parent, so the unique_ptr deletes it when the test ends.
        std::unique_ptr<QLabel> label(LevelsChart::legendenLabel({QStringLiteral("Level"), colour}));
        const QRegularExpressionMatch style =
            QRegularExpression(QStringLiteral("background-color : (#[0-9a-f]{6}); color : (#[0-9a-f]{6});"))
                .match(label->styleSheet());
        QVERIFY2(style.hasMatch(), qPrintable(label->styleSheet()));
        QCOMPARE(style.captured(1), fill);
        // The text colour is chosen to reach a contrast ratio of at least 4.5 against the fill,
        // the WCAG AA level for normal text.
        QVERIFY(Themes::contrastRatio(QColor(style.captured(1)), QColor(style.captured(2))) >= 4.5);
        QCOMPARE(label->text(), QStringLiteral("Level"));
        // One line, elided in a narrow legend; the whole name is the tool tip.
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->toolTip(), QStringLiteral("Level"));
        QCOMPARE(label->minimumSize(), QSize(1, 1));
        QCOMPARE(label->font().family(), QStringLiteral("Roboto"));
        QCOMPARE(label->font().pointSize(), 10);
    }

    void loadingAFileSkipsEmptyLevels()
    {
        // Levels 3 and 7 have empty names and are skipped; the rest keep their order in both the
        // system and the legend.
        writeLevelFile(QStringLiteral("Gaps.json"), {3, 7});
        camera->on_ebeneChoosenToLoad(QStringLiteral("Gaps.json"));
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("Gaps.json"));
        QCOMPARE(aktuellesEbenenSystem.name, QStringLiteral("Test system"));
        QCOMPARE(aktuellesEbenenSystem.beschreibung, QStringLiteral("for tests"));
        const QStringList expected{"L0", "L1", "L2", "L4", "L5", "L6", "L8", "L9", "L10", "L11"};
        QStringList names;
        for (const EbeneStruct& e : aktuellesEbenenSystem.ebenen)
            names << e.nameEbene;
        QCOMPARE(names, expected);
        QCOMPARE(legendTexts(), expected);
    }

    void systemsWithoutLevels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("systemName");
        // Each of these names leaves no levels and an empty legend, yet is still stored as the
        // last used system. For unreadable JSON the system name is empty; otherwise it is the name
        // that was passed in.
        QTest::newRow("no system") << "No system" << QByteArray() << "No system";
        QTest::newRow("missing file") << "Missing.json" << QByteArray() << "Missing.json";
        QTest::newRow("not JSON") << "Broken.json" << QByteArray("{ not json") << "";
        QTest::newRow("leaves the folder") << "../Settings/kelvSettings.conf" << QByteArray() << "../Settings/kelvSettings.conf";
    }

    void systemsWithoutLevels()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, systemName);
        if (!content.isEmpty()) {
            QFile file(levelFolder() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Elemente.json is loaded first so that a non-empty legend exists and its clearing can be
        // seen.
        camera->on_ebeneChoosenToLoad(QStringLiteral("Elemente.json"));
        QVERIFY(camera->pLayoutLegend->count() > 0);
        camera->on_ebeneChoosenToLoad(name);
        QCOMPARE(camera->lastUsedEbenenSystem, name);
        QCOMPARE(aktuellesEbenenSystem.name, systemName);
        QVERIFY(aktuellesEbenenSystem.ebenen.isEmpty());
        QVERIFY(aktuellesEbenenSystem.beschreibung.isEmpty());
        QCOMPARE(camera->pLayoutLegend->count(), 0);
    }

    void oversizeLevelSystemsAreRefused_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("used");
        // Exactly hoechstensEbenen levels load; one more, or 100000, is refused with a warning
        // that names the file in quotes.
        QTest::newRow("the most allowed") << EbenenSystemFile::hoechstensEbenen << true;
        QTest::newRow("one more") << EbenenSystemFile::hoechstensEbenen + 1 << false;
        QTest::newRow("a hundred thousand") << 100000 << false;
    }

    void oversizeLevelSystemsAreRefused()
    {
        QFETCH(int, levels);
        QFETCH(bool, used);
        QJsonObject objekt{{QStringLiteral("name"), QStringLiteral("Many")}};
        for (int i = 0; i < levels; ++i)
            objekt.insert(QString::number(i),
                          QJsonObject{{QStringLiteral("nameEbene"), QStringLiteral("A rather long level name %1").arg(i)},
                                      {QStringLiteral("colorEbene"), QStringLiteral("#336699")}});
        QFile file(levelFolder() + QStringLiteral("/Many.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(objekt).toJson());
        file.close();
        // Earlier message boxes are cleared so only this load's warning is counted.
        MessageBox::clearShown();

        KelvTest::CpuTimer timer;
        camera->on_ebeneChoosenToLoad(QStringLiteral("Many.json"));
        QApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("Many.json"));
        if (used) {
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(aktuellesEbenenSystem.ebenen.size(), levels);
            QCOMPARE(camera->pLayoutLegend->count(), levels);
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
            QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("\"Many.json\"")));
            QVERIFY(aktuellesEbenenSystem.ebenen.isEmpty());
            QCOMPARE(camera->pLayoutLegend->count(), 0);
        }
        // The legend asks for no more width than a pixel per level and the spacing between them.
        const int spacing = qMax(0, camera->pLayoutLegend->spacing());
        const QMargins margins = camera->pLayoutLegend->contentsMargins();
        QVERIFY(camera->ui->widget_legend->minimumSizeHint().width()
                <= EbenenSystemFile::hoechstensEbenen * (1 + spacing) + margins.left() + margins.right());
        // The file is removed and Elemente.json loaded again before the speed check, so a skipped
        // check still leaves the next test a normal system.
        QFile::remove(levelFolder() + QStringLiteral("/Many.json"));
        camera->on_ebeneChoosenToLoad(QStringLiteral("Elemente.json"));
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    }

    void levelMenu()
    {
        // In plain code order, "Elemente" < "ZZZ" < "aaa"; the menu must list aaa_lower.json
        // before Elemente.json and Elemente.json before ZZZ_upper.json, so the files are not
        // listed in plain code order.
        writeLevelFile(QStringLiteral("aaa_lower.json"), {});
        writeLevelFile(QStringLiteral("ZZZ_upper.json"), {});
        const MenuSeen seen = runMenu("pushButton_ebenen", QStringLiteral("aaa_lower.json"));
        QCOMPARE(seen.pixelSize, 12);
        // The dashed entries are plain actions, not separators, so they appear among the recorded
        // entries.
        QStringList expected{"No system", "- - - - - - - - -"};
        expected << LevelsChart::systemDateien(levelFolder()) << "- - - - - - - - -" << "Level Editor";
        QCOMPARE(seen.entries, expected);
        QVERIFY(expected.indexOf(QStringLiteral("aaa_lower.json")) < expected.indexOf(QStringLiteral("Elemente.json")));
        QVERIFY(expected.indexOf(QStringLiteral("Elemente.json")) < expected.indexOf(QStringLiteral("ZZZ_upper.json")));
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("aaa_lower.json"));
        // The chosen file had no empty level names, so all 12 levels are loaded.
        QCOMPARE(aktuellesEbenenSystem.ebenen.size(), 12);

        runMenu("pushButton_ebenen", QStringLiteral("No system"));
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("No system"));
        QCOMPARE(camera->pLayoutLegend->count(), 0);
    }

    void levelEditorFromTheMenu()
    {
        // The editor opens as a top-level widget; closing it deletes it, and QTRY_VERIFY waits for
        // the deletion.
        runMenu("pushButton_ebenen", QStringLiteral("Level Editor"));
        EbenenEditor* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<EbenenEditor*>(w))
                editor = e;
        }
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QPointer<EbenenEditor> guard(editor);
        editor->close();
        QTRY_VERIFY(guard.isNull());
    }

    void rangeMenu_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("plusMinus");
        QTest::addColumn<int>("checkedIndex");
        QTest::newRow("-10..10") << 10 << true << 0;
        QTest::newRow("0..10") << 10 << false << 1;
        QTest::newRow("-100..100") << 100 << true << 2;
        QTest::newRow("0..100") << 100 << false << 3;
    }

    void rangeMenu()
    {
        QFETCH(int, range);
        QFETCH(bool, plusMinus);
        QFETCH(int, checkedIndex);
        const QStringList ranges{"Range  -10 to  +10", "Range   0 to  +10", "Range -100 to +100", "Range   0 to +100"};
        // The first opening picks one of the four ranges, which sets the intensity range and
        // whether it runs from minus to plus.
        runMenu("pushButton_colorPalettes", ranges.at(checkedIndex));
        QCOMPARE(camera->intensityRange, range);
        QCOMPARE(camera->intensityIsPlusMinus, plusMinus);

        // The second opening reads the check marks: of the 10 entries (4 ranges and 6 palettes),
        // only the chosen range is checked.
        const MenuSeen seen = runMenu("pushButton_colorPalettes", QStringLiteral("Warm"));
        QCOMPARE(seen.pixelSize, 12);
        const QStringList palettes{"No color palette", "Vintage", "Cold", "Warm", "SummerParadise", "RainbowPastel"};
        QCOMPARE(seen.entries, ranges + palettes);
        QList<bool> checked;
        for (int i = 0; i < 10; ++i)
            checked << false;
        checked[checkedIndex] = true;
        QCOMPARE(seen.checked, checked);
        QCOMPARE(camera->aktuelleColorPaletteResultate.name, QStringLiteral("Warm"));
    }

    void levelsBarStaysWithinItsLevels_data()
    {
        QTest::addColumn<QList<int>>("percentages");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("blue");
        QTest::newRow("both levels") << QList<int>{50, 50} << 2 << true << true;
        QTest::newRow("more percentages than levels") << QList<int>{50, 30, 20} << 2 << true << true;
        QTest::newRow("system changed to fewer levels") << QList<int>{50, 50} << 1 << true << false;
        QTest::newRow("no levels") << QList<int>{50, 50} << 0 << false << false;
        QTest::newRow("no percentages") << QList<int>{} << 2 << false << false;
    }

    void levelsBarStaysWithinItsLevels()
    {
        QFETCH(QList<int>, percentages);
        QFETCH(int, levels);
        QFETCH(bool, red);
        QFETCH(bool, blue);
        SingleEbeneStruct system = twoLevels();
        // mid(0, levels) trims the two levels to fewer, including none.
        system.ebenen = system.ebenen.mid(0, levels);
        // The bar is 640 by 480, and only levels that exist are drawn. Percentages beyond the last
        // level are left out, and with no percentages no level colour appears.
        const QImage bar = LevelsChart::ebenenBalken(percentages, system).toImage();
        QCOMPARE(bar.size(), QSize(640, 480));
        QCOMPARE(countColour(bar, Qt::red) > 0, red);
        QCOMPARE(countColour(bar, Qt::blue) > 0, blue);
    }

    void pieOfAResultShowsItsStoredSystem()
    {
        // The result rows are built while Fuenf_Koerper.json is loaded, and Elemente.json is
        // loaded afterwards.
        camera->on_ebeneChoosenToLoad(QStringLiteral("Fuenf_Koerper.json"));
        const SingleEbeneStruct stored = aktuellesEbenenSystem;
        DatenbankForm e;
        e.text = QStringLiteral("Alpha");
        e.intensity = 5;
        e.ebenenProzente = {50, 20, 10, 10, 10};
        resultList = {e, e};
        camera->createTableViewResult();
        camera->on_ebeneChoosenToLoad(QStringLiteral("Elemente.json"));
        // This checks that the switch changed the legend; otherwise the comparison below would
        // prove nothing.
        QVERIFY(legendTexts().size() != stored.ebenen.size() || legendTexts().first() != stored.ebenen.first().nameEbene);

        QTableWidget* table = camera->ui->tableWidgetResult;
        QVERIFY(table->item(1, ResultTable::SpalteEbenen));
        // The window is shown so the click reaches the table's viewport, then hidden again.
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera));
        const QRect cell = table->visualRect(table->model()->index(1, ResultTable::SpalteEbenen));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        camera->hide();
        QCOMPARE(table->currentRow(), 1);
        QStringList storedNames;
        for (const EbeneStruct& level : stored.ebenen)
            storedNames << level.nameEbene;
        // Clicking the levels cell of row 1 shows the legend and pie of the system stored with
        // that row, not the one loaded now.
        QCOMPARE(legendTexts(), storedNames);
        const QImage pie = camera->ui->label_picture->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(countColour(pie, LevelsChart::ebenenFarbe(stored.ebenen.first())) > 0);
    }

    void pieWithAnEmptySystemDrawsNothing()
    {
        // With no levels, no slice is drawn; with two levels, 60 against 40 gives more red samples
        // than blue.
        const QImage pie = LevelsChart::ebenenTorte({60, 40}, SingleEbeneStruct()).toImage();
        QCOMPARE(pie.size(), QSize(640, 480));
        QCOMPARE(countColour(pie, Qt::red), 0);
        const QImage twoSlices = LevelsChart::ebenenTorte({60, 40}, twoLevels()).toImage();
        QVERIFY(countColour(twoSlices, Qt::red) > countColour(twoSlices, Qt::blue));
        QVERIFY(countColour(twoSlices, Qt::blue) > 0);
    }

    void clearLayoutDeletesNested()
    {
        QWidget holder;
        auto* outer = new QHBoxLayout(&holder);
        QPointer<QLabel> direct = new QLabel;
        QPointer<QLabel> nested = new QLabel;
        auto* inner = new QHBoxLayout;
        outer->addWidget(direct);
        outer->addLayout(inner);
        inner->addWidget(nested);
        outer->addStretch();
        // The direct label, the nested layout's label and the stretch must all go. Both labels are
        // deleted at once, with no event processing, as the null QPointers show.
        LevelsChart::clearLayout(outer);
        QCOMPARE(outer->count(), 0);
        QVERIFY(direct.isNull());
        QVERIFY(nested.isNull());
    }
};

KELV_TEST_MAIN(TestLevelsChart)
#include "tst_levelschart.moc"
