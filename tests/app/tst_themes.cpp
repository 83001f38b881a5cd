/*
 * Tests the theme handling of the main window and of the custom-background dialog. Each test
 * builds a Camera or a ChooseCustomBackground and drives it through menu actions, dialog buttons
 * or direct calls. It then compares the process-wide theme strings, the window's palette brush and
 * the colours actually rendered. The theme values are globals shared by every window, so init
 * clears the home folder, the recorded message boxes, file dialogs and colour dialogs, and resets
 * those globals before each test. File names and colours are queued on FileDialog and ColorDialog
 * before the click that asks for them, and contrast is judged with Themes::contrastRatio: 4.5:1
 * for text, 3:1 for a scroll bar handle.
 */
#include "testenvironment.h"
#include "renderedcolour.h"

#include "mainwindow/camera.h"
#include "app/choosecustombackground.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/colorpalette.h"
#include "app/themes.h"
#include "ui_camera.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPaintEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolTip>

#include <memory>

namespace {

// The two pictures of the built-in picture themes; kWhiteWall is also the value resetThemeValues
// gives hintergrundBild, so a test that expects it back sees that nothing replaced it.
const QString kWhiteWall = QStringLiteral(":/Hintergrund_Standard.jpg");
const QString kRetro = QStringLiteral(":/Hintergrund_RetroGrungeBlue.jpg");

// Puts a skin name into the settings file before a window exists, so a test can start a Camera
// with a name that no menu action produces, as unknownSkinAppliesNoTheme does.
void writeSkinSetting(const QString& skin)
{
    // init cleared the home, so the Settings folder is made first.
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/actualSkin"), skin);
    // sync writes the value now, before the Camera constructed next reads the same file.
    settings.sync();
}

// Writes a picture file of one colour; returns its path.
QString writePicture(const QString& name, const QColor& colour, const QSize& size)
{
    // Format_RGB32 has no alpha, so every pixel of the saved PNG is opaque and of exactly this
    // colour, which later pixel comparisons rely on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = KelvTest::homePath() + QLatin1Char('/') + name;
    // A failed save gives an empty path; callers check it with QVERIFY before they queue it for a
    // file dialog.
    if (!image.save(path, "PNG"))
        return QString();
    return path;
}

// The picture themes put a texture scaled to the window into this brush, so the tests read its
// style, its texture size and its pixels; the group lets refreshPaintsTheWindow check active,
// inactive and disabled alike.
QBrush windowBrush(const QWidget* widget, QPalette::ColorGroup group = QPalette::Active)
{
    return widget->palette().brush(group, QPalette::Window);
}

// Returns at the first ChooseCustomBackground among the top-level widgets, and null when that one
// is hidden, so a dialog that was closed but not yet deleted does not count as open.
ChooseCustomBackground* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ChooseCustomBackground*>(widget))
            return dialog->isVisible() ? dialog : nullptr;
    }
    return nullptr;
}

// The button must exist under that object name: the result of findChild is clicked directly.
void click(QWidget* dialog, const char* buttonName)
{
    dialog->findChild<QPushButton*>(QLatin1String(buttonName))->click();
}

// The dialog has two boxes: Ok of "buttonBox" sends the "picture" mode and Ok of "buttonBox_Color"
// the "color" mode, as the signal spies below show.
void clickOk(QWidget* dialog, const char* boxName)
{
    dialog->findChild<QDialogButtonBox*>(QLatin1String(boxName))->button(QDialogButtonBox::Ok)->click();
}

// A null pixmap here means the preview shows no picture, as after pushButton_removeBackground.
QPixmap preview(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("label_showBackground"))->pixmap(Qt::ReturnByValue);
}

// The list must hold at least one item; tests that read it either check count() first or run after
// the window filled the list.
QColor listTextColour(const Camera& camera)
{
    return camera.ui->listWidget_2->item(0)->foreground().color();
}

// The colour the central area shows at its right end, where no control sits.
QColor centralColour(Camera& camera)
{
    // The point lies 6 pixels in from the right edge at half height: for a central area 800 wide
    // and 500 high that is pixel (794, 250).
    const QImage shown = KelvTest::shownArea(camera.ui->centralwidget);
    return shown.pixelColor(shown.width() - 6, shown.height() / 2);
}

// The window's picture at that same place.
QColor pictureBehindCentral(Camera& camera)
{
    // The same point in window coordinates; a central area at (0, 30) turns (794, 250) into (794,
    // 280), which indexes the texture directly because the texture has the window's size.
    QWidget* central = camera.ui->centralwidget;
    const QPoint point = central->mapTo(&camera, QPoint(central->width() - 6, central->height() / 2));
    // A see-through central area must show exactly this pixel of the picture, which is what the
    // expected value is when a theme's centralFill is invalid.
    return windowBrush(&camera).textureImage().pixelColor(point);
}

// How well what is drawn on the shown area reads on its fill.
double shownContrast(QWidget* widget)
{
    // renderedInk gives the colour of what is drawn, compared against the fill at the same
    // right-hand point centralColour uses, where no control covers the ground.
    const QImage shown = KelvTest::shownArea(widget);
    return Themes::contrastRatio(KelvTest::renderedInk(shown), shown.pixelColor(shown.width() - 6, shown.height() / 2));
}

// The mean colour of a part of the image, so that the grain of a picture does not decide.
QColor meanColour(const QImage& image, const QRect& area)
{
    // Adds each channel as a fraction from 0 to 1 over every pixel, right and bottom edges
    // included, then divides by the count: a 3 by 5 area averages 15 pixels. The area must hold at
    // least one pixel, or the division is by zero.
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.redF();
            green += colour.greenF();
            blue += colour.blueF();
            ++count;
        }
    }
    QColor mean;
    mean.setRgbF(red / count, green / count, blue / count);
    return mean;
}

// The handle and the groove of a scroll bar as its style lays them out.
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    // Fills the style option as the bar would for painting, so subControlRect returns the same
    // handle and groove rectangles that the rendered image shows.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    // Minimum, maximum and page step set the handle's length, and the slider position sets where
    // it sits; an unscrolled list puts it at the top of the groove.
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The rows of the picture's frame lines nearest the middle, above and below it: the lines run
// across the whole picture and stand out from the rows around them.
QPair<int, int> innerFrameRows(const QImage& picture)
{
    // The frame lines are sought only in the outer eighth at each end: for a picture 600 rows
    // high, band is 75, so rows 0 to 74 and 525 to 599.
    const int band = picture.height() / 8;
    QVector<double> lightness(picture.height());
    // Each row's lightness is its mean over the middle half of the columns: for a width of 800,
    // columns 200 to 599, 400 pixels, divided by width / 2 = 400.
    for (int y = 0; y < picture.height(); ++y) {
        double sum = 0;
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x)
            sum += picture.pixelColor(x, y).lightness();
        lightness[y] = sum / (picture.width() / 2);
    }
    // A row stands out when its lightness is more than 25 above the median of its band;
    // nth_element on a copy finds the median without sorting the whole band.
    const auto standsOut = [&](int y, int from, int to) {
        QVector<double> around(lightness.begin() + from, lightness.begin() + to);
        std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
        return lightness.at(y) > around.at(around.size() / 2) + 25;
    };
    // Scanning the top band downward keeps overwriting the match, so the last row that stands out,
    // the one nearest the middle, is kept; -1 stays when none does.
    int top = -1;
    for (int y = 0; y < band; ++y)
        if (standsOut(y, 0, band))
            top = y;
    // Scanning the bottom band upward likewise keeps the last match, which is the lowest row
    // index, again the line nearest the middle.
    int bottom = -1;
    for (int y = picture.height() - 1; y >= picture.height() - band; --y)
        if (standsOut(y, picture.height() - band, picture.height()))
            bottom = y;
    // -1 in either place means no line was found, which controlsStayInsideTheRetroFrame rejects by
    // requiring the top above 0 and the bottom below it.
    return {top, bottom};
}

// What a widget itself paints (its children excluded), gathered over its paint events.
class PaintedRegion : public QObject
{
public:
    // The filter sits on the widget alone, so paints of its children, which are delivered to the
    // children, do not enter the region.
    explicit PaintedRegion(QWidget* widget)
    {
        widget->installEventFilter(this);
    }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The region grows as the union of every paint event's region for as long as the filter
        // lives.
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the widget still paint as usual; the filter only watches.
        return false;
    }
};

} // namespace

// Camera windows are made on the stack in each test and destroyed at its end; the theme globals
// outlive them, which is why init resets them.
class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row, so each row starts from an empty
    // home with no saved skin.
    void init()
    {
        KelvTest::clearHome();
        // Clearing the recorded dialogs lets counts such as FileDialog::shown().size() compare
        // against this test's dialogs only.
        MessageBox::clearShown();
        FileDialog::clearShown();
        ColorDialog::clearShown();
        resetThemeValues();
    }

private:
    // The theme values live for the whole process; every test starts as a fresh process would.
    static void resetThemeValues()
    {
        // With these cleared, a window made afterwards can only find its theme again through saved
        // settings, which restartKeepsTheTheme relies on.
        actualSkin.clear();
        hintergrundBild = kWhiteWall;
        colorStyleCentralwidget.clear();
        colorStylelistWidgetResult.clear();
        colorStylewidget.clear();
        menuBarStyle.clear();
    }

private slots:
    // Each row names the action to trigger and the globals, row colouring and colours the theme
    // must leave behind.
    void builtInThemeSetsItsValues_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("central");
        QTest::addColumn<QString>("listAndWidget");
        QTest::addColumn<QString>("menuBar");
        QTest::addColumn<bool>("alternatingRows");
        QTest::addColumn<QColor>("listColour");
        // Invalid where the central area lets the window's picture show.
        QTest::addColumn<QColor>("centralFill");

        // Retro Grunge Blue and White Wall leave the list and widget styles empty and let the
        // picture show through the central area, so their centralFill is invalid.
        QTest::newRow("Retro Grunge Blue")
            << "actionRetro_Grunge_Blue" << "RetroGrungeBlue" << kRetro
            << "QWidget { color: #e6eef2; } QComboBox, QLineEdit, QComboBox QAbstractItemView { color: #201F1D; }" << ""
            << "color: #30819c;background-color: transparent;selection-color: Coral ;"
               "selection-background-color: LightSkyBlue ;"
            << true << QColor(QStringLiteral("#e6eef2")) << QColor();
        QTest::newRow("White Wall") << "actionWhite_Wall" << "WhiteWall" << kWhiteWall << "" << ""
                                    << "color: grey;background-color: transparent;selection-color: white ;"
                                       "selection-background-color: #cacaca ;"
                                    << true << QColor(Qt::black) << QColor();
        // The colour themes keep the earlier picture, hidden behind the opaque central area.
        QTest::newRow("KElV Blue") << "actionKElV_Blue" << "KelvBlue" << kRetro << "background: #6295c0" << ""
                                   << "background: #6295c0" << true << QColor(Qt::black)
                                   << QColor(QStringLiteral("#6295c0"));
        QTest::newRow("KElV White") << "actionKElV_White" << "KelvWhite" << kRetro << "background: #ffffff" << ""
                                    << "background: #ffffff" << true << QColor(Qt::black)
                                    << QColor(QStringLiteral("#ffffff"));
        // Light and dark also give lists, widgets and the menu bar their own text colour; only the
        // dark row turns alternating rows off and gives the list a light text colour.
        QTest::newRow("KElV light")
            << "actionKElV_light" << "KelvLight" << kRetro << "background: #fbf7ee; color: #201F1D;"
            << "color: #201F1D"
            << "color: #201F1D;background-color: #fbfbf9;selection-color: gray;selection-background-color: #48a8fb;"
            << true << QColor(Qt::black) << QColor(QStringLiteral("#fbf7ee"));
        QTest::newRow("KElV dark")
            << "actionKElV_dark" << "KelvDark" << kRetro << "background: #37404B; color: #C1C3C7;"
            << "color: #C1C3C7"
            << "color: #C1C3C7;background-color: #5A6169;selection-color: gray;selection-background-color: darkgray;"
            << false << QColor(QStringLiteral("#dddcda")) << QColor(QStringLiteral("#37404B"));
    }


    // The retro action is triggered first, so a theme that keeps the earlier picture leaves
    // hintergrundBild at kRetro, while White Wall puts its own back.
    void builtInThemeSetsItsValues()
    {
        QFETCH(QString, action);
        QFETCH(QString, skin);
        QFETCH(QString, picture);
        QFETCH(QString, central);
        QFETCH(QString, listAndWidget);
        QFETCH(QString, menuBar);
        QFETCH(bool, alternatingRows);
        QFETCH(QColor, listColour);
        QFETCH(QColor, centralFill);

        Camera camera;
        camera.ui->actionRetro_Grunge_Blue->trigger();
        camera.findChild<QAction*>(action)->trigger();

        QCOMPARE(actualSkin, skin);
        QCOMPARE(hintergrundBild, picture);
        QCOMPARE(colorStyleCentralwidget, central);
        QCOMPARE(colorStylelistWidgetResult, listAndWidget);
        // One expected string serves both the list style and the widget style.
        QCOMPARE(colorStylewidget, listAndWidget);
        QCOMPARE(menuBarStyle, menuBar);
        QCOMPARE(camera.ui->tableWidgetResult->alternatingRowColors(), alternatingRows);
        const double barContrast = shownContrast(camera.ui->menubar);
        QVERIFY2(barContrast >= 4.5, qPrintable(QString::number(barContrast)));
        // Where the theme has its own fill the rendered central colour must equal it; otherwise it
        // must equal the picture pixel behind that point.
        QCOMPARE(centralColour(camera), centralFill.isValid() ? centralFill : pictureBehindCentral(camera));
        QVERIFY(camera.ui->listWidget_2->count() > 0);
        QCOMPARE(listTextColour(camera), listColour);
    }

    // Texts and icons on each theme's background, and the numbers on each palette colour, reach
    // the usual accessibility contrast of 4.5:1.
    void textReadsOnEveryBackground_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QColor>("background");
        // Scaling a picture to one pixel with smooth scaling averages it, which stands in as the
        // background of a picture theme.
        const auto averageOf = [](const QString& picture) {
            return QColor(QImage(picture).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
        };
        QTest::newRow("Retro Grunge Blue") << "RetroGrungeBlue" << averageOf(kRetro);
        QTest::newRow("White Wall") << "WhiteWall" << averageOf(kWhiteWall);
        QTest::newRow("KElV Blue") << "KelvBlue" << QColor(QStringLiteral("#6295c0"));
        QTest::newRow("KElV White") << "KelvWhite" << QColor(QStringLiteral("#ffffff"));
        QTest::newRow("KElV light") << "KelvLight" << QColor(QStringLiteral("#fbf7ee"));
        QTest::newRow("KElV dark") << "KelvDark" << QColor(QStringLiteral("#37404B"));
    }

    void textReadsOnEveryBackground()
    {
        QFETCH(QString, skin);
        QFETCH(QColor, background);
        // An invalid colour is passed as the second argument, since none of these rows is the
        // custom skin.
        const QColor text = Themes::textColour(skin, QColor());
        QVERIFY2(Themes::contrastRatio(text, background) >= 4.5,
                 qPrintable(text.name() + QStringLiteral(" on ") + background.name()));
    }

    // The menu bar's titles on the bar's background or picture, the menus' entries on their
    // ground, and the highlighted entry on its fill.
    void menusReadInEveryTheme_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("customMode");
        QTest::addColumn<QColor>("barBackground");
        const auto averageOf = [](const QString& picture) {
            return QColor(QImage(picture).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
        };
        // The bar backgrounds follow each theme's menu bar: the picture's average for the picture
        // themes, the bar's own fill for light and dark.
        QTest::newRow("Retro Grunge Blue") << "RetroGrungeBlue" << "" << averageOf(kRetro);
        QTest::newRow("White Wall") << "WhiteWall" << "" << averageOf(kWhiteWall);
        QTest::newRow("KElV Blue") << "KelvBlue" << "" << QColor(QStringLiteral("#6295c0"));
        QTest::newRow("KElV White") << "KelvWhite" << "" << QColor(QStringLiteral("#ffffff"));
        QTest::newRow("KElV light") << "KelvLight" << "" << QColor(QStringLiteral("#fbfbf9"));
        QTest::newRow("KElV dark") << "KelvDark" << "" << QColor(QStringLiteral("#5A6169"));
        // The custom colour theme gets the same light bar as KElV light, matching the menu bar
        // style customColourTheme expects.
        QTest::newRow("custom colour") << "custom" << "color" << QColor(QStringLiteral("#fbfbf9"));
    }
    void menusReadInEveryTheme()
    {
        QFETCH(QString, skin);
        QFETCH(QString, customMode);
        QFETCH(QColor, barBackground);
        const Themes::MenuColours colours = Themes::menuColours(skin, customMode, QColor());
        // Three pairs are judged: the bar titles on the bar, the entries on the popup ground, and
        // the highlighted entry on its fill.
        const QList<QPair<QColor, QColor>> pairs{{colours.barText, barBackground},
                                                 {colours.popupText, colours.popupBackground},
                                                 {colours.selectionText, colours.selectionBackground}};
        for (const auto& pair : pairs)
            QVERIFY2(Themes::contrastRatio(pair.first, pair.second) >= 4.5,
                     qPrintable(pair.first.name() + QStringLiteral(" on ") + pair.second.name()));
    }

    // The picture custom mode uses the chosen font colour for the bar titles but gives popups a
    // fully opaque ground, so entries read whatever the picture behind them is.
    void menusOfThePictureThemeAreOpaque()
    {
        const QColor font(QStringLiteral("#fafafa"));
        const Themes::MenuColours colours = Themes::menuColours(QStringLiteral("custom"), QStringLiteral("picture"), font);
        QCOMPARE(colours.barText, font);
        QCOMPARE(colours.popupBackground.alpha(), 255);
        QVERIFY(Themes::contrastRatio(colours.popupText, colours.popupBackground) >= 4.5);
        // For a skin name that is no theme the menu colours add nothing, so withMenuStyle must
        // hand the given style back unchanged.
        QVERIFY(Themes::withMenuStyle(QStringLiteral("color: grey;"), Themes::menuColours(QStringLiteral("nothing"),
                                                                                        QString(), font))
                == QStringLiteral("color: grey;"));
    }

    // Covers every colour of every built-in palette; the count makes an empty palette list fail
    // instead of passing with nothing checked.
    void numbersReadOnEveryPaletteColour()
    {
        int checked = 0;
        for (const ColorPalette& palette : builtInColorPalettes()) {
            for (const QColor& fill : palette.colors) {
                const double ratio = Themes::contrastRatio(Themes::textColourOn(fill), fill);
                QVERIFY2(ratio >= 4.5, qPrintable(palette.name + QLatin1Char(' ') + fill.name()));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
        // The grey between the two choices is where black and white read equally badly.
        QVERIFY(Themes::contrastRatio(Themes::textColourOn(QColor(118, 118, 118)), QColor(118, 118, 118)) >= 4.5);
    }

    // The custom colour values are set directly on the window before actionSet applies them, so no
    // dialog is involved.
    void darkCustomColourGetsLightText()
    {
        Camera camera;
        camera.backgroundMode = QStringLiteral("color");
        camera.backgroundColor = QColor(QStringLiteral("#101820"));
        camera.fontColor = QColor(QStringLiteral("#f0f0f0"));
        camera.ui->actionSet->trigger();
        QCOMPARE(listTextColour(camera), QColor(QStringLiteral("#f0f0f0")));
        // Monochrome button icons follow the theme's text colour.
        const QImage icon = camera.ui->pushButton_klient->icon().pixmap(24, 24).toImage();
        // Looks for one mostly opaque pixel lighter than 200, light ink that only the #f0f0f0 font
        // colour explains; both loops stop at the first such pixel.
        bool anyLight = false;
        for (int y = 0; y < icon.height() && !anyLight; ++y)
            for (int x = 0; x < icon.width() && !anyLight; ++x)
                anyLight = qAlpha(icon.pixel(x, y)) > 128 && QColor(icon.pixel(x, y)).lightness() > 200;
        QVERIFY(anyLight);
    }

    // The scroll bars of the see-through views, shown here on the database list, keep a handle
    // that stands out from its groove in every theme.
    void scrollBarReadsInEveryTheme_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Retro Grunge Blue") << "actionRetro_Grunge_Blue";
        QTest::newRow("White Wall") << "actionWhite_Wall";
        QTest::newRow("KElV Blue") << "actionKElV_Blue";
        QTest::newRow("KElV White") << "actionKElV_White";
        QTest::newRow("KElV light") << "actionKElV_light";
        QTest::newRow("KElV dark") << "actionKElV_dark";
        // An empty action stands for a dark custom colour theme set directly, since no menu action
        // makes one.
        QTest::newRow("dark custom colour") << "";
    }

    void scrollBarReadsInEveryTheme()
    {
        QFETCH(QString, action);
        Camera camera;
        if (action.isEmpty())
            camera.datenVonCustomNehmen(QStringLiteral("color"), QPixmap(), QColor(QStringLiteral("#1e1e2e")),
                                        QColor(QStringLiteral("#e6e6e6")));
        else
            camera.findChild<QAction*>(action)->trigger();
        QListWidget* list = camera.ui->listWidget_2;
        // 300 entries make the list longer than it is high, so its vertical scroll bar appears.
        for (int row = 0; row < 300; ++row)
            list->addItem(QStringLiteral("Eintrag %1").arg(row));
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QScrollBar* bar = list->verticalScrollBar();
        // The bar becomes visible only once the shown window is laid out, hence the retrying
        // check.
        QTRY_VERIFY(bar->isVisible());

        const QImage shown = KelvTest::shownArea(bar);
        const QRect handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        // The list was never scrolled, so the handle sits at the top; more than 20 pixels of
        // groove below it are needed for a sample.
        QVERIFY(handle.bottom() + 20 < groove.bottom());
        const int middle = handle.center().x();
        // Samples are three pixels wide at the handle's centre: the handle 4 pixels in from its
        // ends, the groove from 8 below the handle to 4 above its end. Means keep a picture's
        // grain from deciding.
        const QColor handleColour =
            meanColour(shown, QRect(QPoint(middle - 1, handle.top() + 4), QPoint(middle + 1, handle.bottom() - 4)));
        const QColor grooveColour =
            meanColour(shown, QRect(QPoint(middle - 1, handle.bottom() + 8), QPoint(middle + 1, groove.bottom() - 4)));
        const double contrast = Themes::contrastRatio(handleColour, grooveColour);
        // 3:1 is asked of the handle, less than the 4.5 used for text, since it carries no text.
        QVERIFY2(contrast >= 3,
                 qPrintable(handleColour.name() + QStringLiteral(" on ") + grooveColour.name() + QLatin1Char(' ')
                            + QString::number(contrast)));
    }

    // The retro picture is stretched to the window together with its drawn frame; the rows of
    // controls above and below stay inside the frame's lines at any window size.
    void controlsStayInsideTheRetroFrame_data()
    {
        QTest::addColumn<QSize>("extra");
        // One extra size widens the window more than it raises it, the other only raises it, so
        // the stretched frame is checked both ways.
        QTest::newRow("wide") << QSize(400, 120);
        QTest::newRow("tall") << QSize(0, 300);
    }

    void controlsStayInsideTheRetroFrame()
    {
        QFETCH(QSize, extra);
        Camera camera;
        camera.ui->actionRetro_Grunge_Blue->trigger();
        // showNormal makes sure the window is in its normal state, so the resize to the wanted
        // size takes effect.
        camera.showNormal();
        const QSize wanted = camera.minimumSize() + extra;
        camera.resize(wanted);
        QTRY_COMPARE(camera.size(), wanted);
        // The texture is scaled again after the resize, so its size is awaited separately from the
        // window's.
        QTRY_COMPARE(windowBrush(&camera).texture().size(), wanted);
        QVERIFY(QTest::qWaitForWindowExposed(&camera));

        // The frame rows come from the texture, whose rows are window rows since it has the
        // window's size.
        const QPair<int, int> frame = innerFrameRows(windowBrush(&camera).textureImage());
        QVERIFY(frame.first > 0);
        QVERIFY(frame.second > frame.first);
        QList<QWidget*> controls;
        // Only visible buttons and scroll areas count; pushButton_klient must be among them, so an
        // empty search cannot pass.
        for (QWidget* widget : camera.ui->centralwidget->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractScrollArea*>(widget))
                && widget->isVisible())
                controls.append(widget);
        QVERIFY(controls.contains(camera.ui->pushButton_klient));
        for (QWidget* control : qAsConst(controls)) {
            // Each control's rectangle in window coordinates, compared row for row with the frame
            // lines.
            const QRect area(control->mapTo(&camera, QPoint()), control->size());
            QVERIFY2(area.top() > frame.first && area.bottom() < frame.second,
                     qPrintable(control->objectName() + QStringLiteral(" %1..%2 between %3 and %4")
                                                           .arg(area.top())
                                                           .arg(area.bottom())
                                                           .arg(frame.first)
                                                           .arg(frame.second)));
        }
    }

    // The picture is painted only where it shows: under a central area or a menu bar with a
    // ground of its own the window leaves it out, since painting it there kept the picture in memory.
    void windowPaintsItsPictureOnlyWhereItShows_data()
    {
        QTest::addColumn<QStringList>("actions");
        // Actions run in order; pictureUnderCentral is what the last theme must give, whatever
        // came before.
        QTest::addColumn<bool>("pictureUnderCentral");
        QTest::newRow("dark") << QStringList{QStringLiteral("actionKElV_dark")} << false;
        QTest::newRow("light") << QStringList{QStringLiteral("actionKElV_light")} << false;
        QTest::newRow("white wall") << QStringList{QStringLiteral("actionWhite_Wall")} << true;
        QTest::newRow("retro") << QStringList{QStringLiteral("actionRetro_Grunge_Blue")} << true;
        QTest::newRow("dark, then retro")
            << QStringList{QStringLiteral("actionKElV_dark"), QStringLiteral("actionRetro_Grunge_Blue")} << true;
        QTest::newRow("white wall, then blue")
            << QStringList{QStringLiteral("actionWhite_Wall"), QStringLiteral("actionKElV_Blue")} << false;
    }

    void windowPaintsItsPictureOnlyWhereItShows()
    {
        QFETCH(QStringList, actions);
        QFETCH(bool, pictureUnderCentral);
        Camera camera;
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        for (const QString& action : qAsConst(actions))
            camera.findChild<QAction*>(action)->trigger();
        // Every case keeps a texture brush, colour themes included, so the test is about where it
        // is painted, not whether one is set.
        QCOMPARE(windowBrush(&camera).style(), Qt::TexturePattern);

        // repaint paints at once, so the region gathered afterwards is the window's own painting
        // for that repaint.
        PaintedRegion painted(&camera);
        camera.repaint();
        // The window must paint under the central area and the menu bar exactly when the picture
        // shows there.
        QCOMPARE(painted.region.intersects(camera.ui->centralwidget->geometry()), pictureUnderCentral);
        QCOMPARE(painted.region.intersects(camera.ui->menubar->geometry()), pictureUnderCentral);
    }

    void refreshPaintsTheWindow()
    {
        Camera camera;
        // The dark theme is chosen and only then is the picture swapped behind its back, so the
        // refresh must scale the new picture while keeping the dark colours.
        camera.ui->actionKElV_dark->trigger();
        hintergrundBild = kRetro;
        camera.refreshBackground();

        // Every colour group must carry the scaled texture, so an inactive or disabled window
        // shows the picture as well.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush brush = windowBrush(&camera, group);
            QCOMPARE(brush.style(), Qt::TexturePattern);
            QCOMPARE(brush.texture().size(), camera.size());
        }
        // A stretched picture keeps the colours of the source: the retro picture is mostly navy.
        const QImage painted = windowBrush(&camera).textureImage();
        const QColor middle = painted.pixelColor(painted.width() / 2, painted.height() / 2);
        QVERIFY2(middle.blue() > middle.red(), qPrintable(middle.name()));

        // Result table and texts paint no ground of their own: the theme shows through.
        for (QWidget* widget :
             QList<QWidget*>{camera.ui->tableWidgetResult, camera.ui->textBrowser, camera.ui->textBrowserLink})
            QVERIFY2(KelvTest::renderedFill(widget).alpha() == 0, qPrintable(widget->objectName()));
        const double listContrast = shownContrast(camera.ui->listWidget_2);
        QVERIFY2(listContrast >= 4.5, qPrintable(QString::number(listContrast)));
        const double barContrast = shownContrast(camera.ui->menubar);
        QVERIFY2(barContrast >= 4.5, qPrintable(QString::number(barContrast)));
        // Both the central area and the stacked widget must render the dark theme's own fill.
        for (QWidget* widget : QList<QWidget*>{camera.ui->centralwidget, camera.ui->stackedWidget})
            QCOMPARE(KelvTest::renderedFill(widget), QColor(QStringLiteral("#37404B")));

        // Tool tips of the database list keep dark text on a light ground in the dark theme.
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        // The tip is shown over the database list so it takes the list's styling; it is found as
        // the visible top-level widget of class QTipLabel.
        QToolTip::showText(camera.ui->listWidget_2->mapToGlobal(QPoint(5, 5)), QStringLiteral("Organ Leber"),
                           camera.ui->listWidget_2);
        QWidget* tip = nullptr;
        // The lambda returns the first visible tip label or null, and QTRY_VERIFY retries until
        // the tip has appeared.
        QTRY_VERIFY((tip = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->inherits("QTipLabel") && widget->isVisible())
                    return widget;
            return static_cast<QWidget*>(nullptr);
        }()));
        const QColor tipFill = KelvTest::renderedFill(tip);
        const QColor tipText = KelvTest::renderedInk(tip);
        // A fill lighter than the text means dark text on a light ground, as the comment above
        // asks.
        QVERIFY2(tipFill.lightness() > tipText.lightness(), qPrintable(tipFill.name() + tipText.name()));
        QVERIFY2(Themes::contrastRatio(tipText, tipFill) >= 4.5, qPrintable(tipFill.name() + tipText.name()));
        // Hiding the tip keeps it from outliving this test's window.
        QToolTip::hideText();
    }

    void resizeStretchesThePicture()
    {
        Camera camera;
        camera.showNormal();
        // Proportions unlike the picture's, to show that the picture is stretched.
        const QSize wanted = camera.minimumSize() + QSize(301, 7);
        camera.resize(wanted);
        QTRY_COMPARE(camera.size(), wanted);
        QTRY_COMPARE(windowBrush(&camera).texture().size(), wanted);
    }

    void darkThenWhiteWallKeepsRowColoursOff()
    {
        Camera camera;
        // The table starts with alternating rows on.
        QVERIFY(camera.ui->tableWidgetResult->alternatingRowColors());
        camera.ui->actionKElV_dark->trigger();
        camera.ui->actionWhite_Wall->trigger();
        // After the dark theme turned them off, White Wall must leave them off, though in
        // builtInThemeSetsItsValues the same action, following the retro theme, leaves them on.
        QVERIFY(!camera.ui->tableWidgetResult->alternatingRowColors());
    }

    void themeChangeKeepsTheDatabaseSelection()
    {
        Camera camera;
        QListWidget* list = camera.ui->listWidget_2;
        QVERIFY(list->count() > 1);
        const QString chosen = list->item(1)->text();
        // Checking item 1 updates datenbankAuswahl at once, before any theme change.
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(camera.datenbankAuswahl, QStringList{chosen});

        camera.ui->actionKElV_dark->trigger();

        // The theme change must keep the chosen database, the check mark and still give the list
        // the dark theme's text colour.
        QCOMPARE(camera.datenbankAuswahl, QStringList{chosen});
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        QCOMPARE(listTextColour(camera), QColor(QStringLiteral("#dddcda")));
    }

    void customColourTheme()
    {
        Camera camera;
        // The arguments are the mode, a picture, the background colour and the font colour, as the
        // central style compared below shows.
        camera.datenVonCustomNehmen(QStringLiteral("color"), QPixmap(), QColor(QStringLiteral("#000000")),
                                    QColor(QStringLiteral("#ffffff")));

        QCOMPARE(actualSkin, QStringLiteral("custom"));
        QCOMPARE(camera.backgroundMode, QStringLiteral("color"));
        QCOMPARE(colorStyleCentralwidget, QStringLiteral("background-color: #000000; color: #ffffff;"));
        // Lists, widgets and menu bar keep a dark text on a light menu style, while the central
        // area takes the chosen colours and the list items the chosen font colour.
        QCOMPARE(colorStylelistWidgetResult, QStringLiteral("color: #201d14"));
        QCOMPARE(colorStylewidget, QStringLiteral("color: #201d14"));
        QCOMPARE(menuBarStyle, QStringLiteral("color: #201d14;background-color: #fbfbf9;selection-color: gray;"
                                              "selection-background-color: #48a8fb;"));
        // The picture stays at kWhiteWall, set by init, since a colour theme does not change it.
        QCOMPARE(hintergrundBild, kWhiteWall);
        QCOMPARE(KelvTest::renderedFill(camera.ui->stackedWidget), QColor(Qt::black));
        QCOMPARE(listTextColour(camera), QColor(QStringLiteral("#ffffff")));
        QVERIFY(!camera.ui->tableWidgetResult->alternatingRowColors());
    }

    // A file name and a colour are queued before the clicks that open their dialogs; Ok on the
    // picture tab must then write the picture, switch to the custom picture theme and delete the
    // dialog.
    void customPictureThemeThroughTheDialog()
    {
        Camera camera;
        const QString source = writePicture(QStringLiteral("chosen.png"), QColor(200, 30, 30), QSize(640, 480));
        QVERIFY(!source.isEmpty());

        camera.ui->actionSettings_2->trigger();
        ChooseCustomBackground* dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // The dialog must open with the window's current colours.
        QCOMPARE(dialog->bgColor, camera.backgroundColor);
        QCOMPARE(dialog->fontColor, camera.fontColor);
        // The guard turns null when the dialog is deleted, which may happen only after events run,
        // so it is checked at the very end with a retrying check.
        QPointer<ChooseCustomBackground> guard(dialog);

        FileDialog::setNextFileName(source);
        click(dialog, "pushButton_loadBackground");
        ColorDialog::setNextColor(QColor(QStringLiteral("#12ab34")));
        click(dialog, "pushButton_chooseFontColorPictureSide");
        clickOk(dialog, "buttonBox");

        // The picture is written into the Templates folder with its full size and pixels, not a
        // scaled preview.
        const QString file = DataFolder::path() + QStringLiteral("/Templates/background.png");
        const QImage written(file);
        QCOMPARE(written.size(), QSize(640, 480));
        QCOMPARE(written.pixelColor(10, 10), QColor(200, 30, 30));

        QCOMPARE(actualSkin, QStringLiteral("custom"));
        QCOMPARE(camera.backgroundMode, QStringLiteral("picture"));
        QCOMPARE(camera.backgroundPixmap.size(), QSize(640, 480));
        QCOMPARE(hintergrundBild, file);
        QCOMPARE(colorStyleCentralwidget, QStringLiteral("color: #12ab34;"));
        QCOMPARE(colorStylelistWidgetResult, colorStyleCentralwidget);
        QCOMPARE(menuBarStyle, QStringLiteral("color: grey;background-color: transparent;selection-color: white ;"
                                              "selection-background-color: #cacaca ;"));
        QCOMPARE(windowBrush(&camera).texture().size(), camera.size());
        // The texture scaled to the window keeps the one colour of the chosen picture.
        QCOMPARE(windowBrush(&camera).textureImage().pixelColor(5, 5), QColor(200, 30, 30));
        QCOMPARE(listTextColour(camera), QColor(QStringLiteral("#12ab34")));

        QTRY_VERIFY(guard.isNull());
    }

    // "Color" differs from "color" only in case, and the mode must match exactly: the light theme
    // stays, with its central style and row colouring.
    void unknownCustomModeOnlyRefreshes()
    {
        Camera camera;
        camera.ui->actionKElV_light->trigger();
        camera.datenVonCustomNehmen(QStringLiteral("Color"), QPixmap(), Qt::black, Qt::white);
        QCOMPARE(actualSkin, QStringLiteral("KelvLight"));
        QCOMPARE(colorStyleCentralwidget, QStringLiteral("background: #fbf7ee; color: #201F1D;"));
        QVERIFY(!camera.ui->tableWidgetResult->alternatingRowColors());
    }

    // With no picture file and a null picture, the window warns, points hintergrundBild at the
    // custom path and falls back to the application's plain window colour.
    void missingCustomPictureFallsBack()
    {
        Camera camera;
        QVERIFY(camera.backgroundPixmap.isNull());
        // The expected warning is ignored so it does not clutter the log; the test fails if it is
        // not emitted.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Background picture not readable:.*background\\.png")));
        camera.datenVonCustomNehmen(QStringLiteral("picture"), QPixmap(), Qt::black, Qt::white);

        QCOMPARE(hintergrundBild, Themes::customPicturePath());
        const QBrush brush = windowBrush(&camera);
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QApplication::palette().color(QPalette::Window));
        // The chosen font colour on a see-through central area.
        QCOMPARE(listTextColour(camera), QColor(Qt::white));
        // The stacked widget paints no fill, so the plain window colour shows through.
        QCOMPARE(KelvTest::renderedFill(camera.ui->stackedWidget).alpha(), 0);

        // A picture saved later shows at the next refresh.
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
        QImage later(QSize(8, 8), QImage::Format_RGB32);
        later.fill(Qt::magenta);
        // Written at customPicturePath, where the refresh looks, with the Templates folder made
        // first.
        QVERIFY(later.save(Themes::customPicturePath(), "PNG"));
        camera.refreshBackground();
        QCOMPARE(windowBrush(&camera).style(), Qt::TexturePattern);
        QCOMPARE(windowBrush(&camera).textureImage().pixelColor(1, 1), QColor(Qt::magenta));
    }

    // Bytes that are no picture stand at the path before the window starts; the window must then
    // keep a null picture.
    void unreadableCustomPictureLoadsEmpty()
    {
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
        QFile file(Themes::customPicturePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        Camera camera;
        QVERIFY(camera.backgroundPixmap.isNull());
    }

    void customPictureIsLoadedAtStart()
    {
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
        QImage image(QSize(30, 20), QImage::Format_RGB32);
        image.fill(Qt::green);
        // The contents decide the format, not the name.
        QVERIFY(image.save(Themes::customPicturePath(), "JPG"));
        Camera camera;
        QCOMPARE(camera.backgroundPixmap.size(), QSize(30, 20));
    }

    // The custom row has no action: it is set through datenVonCustomNehmen instead.
    void restartKeepsTheTheme_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("central");
        // Invalid where the central area lets the window's picture show.
        QTest::addColumn<QColor>("centralFill");
        QTest::newRow("RetroGrungeBlue") << "actionRetro_Grunge_Blue" << "RetroGrungeBlue"
                                  << "QWidget { color: #e6eef2; } QComboBox, QLineEdit, QComboBox QAbstractItemView { color: #201F1D; }"
                                  << QColor();
        QTest::newRow("WhiteWall") << "actionWhite_Wall" << "WhiteWall" << "" << QColor();
        QTest::newRow("KelvBlue") << "actionKElV_Blue" << "KelvBlue" << "background: #6295c0"
                                  << QColor(QStringLiteral("#6295c0"));
        QTest::newRow("KelvWhite") << "actionKElV_White" << "KelvWhite" << "background: #ffffff" << QColor(Qt::white);
        QTest::newRow("KelvDark") << "actionKElV_dark" << "KelvDark" << "background: #37404B; color: #C1C3C7;"
                                  << QColor(QStringLiteral("#37404B"));
        QTest::newRow("custom") << "" << "custom" << "background-color: #000000; color: #ffffff;"
                                << QColor(Qt::black);
    }

    void restartKeepsTheTheme()
    {
        QFETCH(QString, action);
        QFETCH(QString, skin);
        QFETCH(QString, central);
        QFETCH(QColor, centralFill);
        {
            // The first window lives in its own block and is closed and destroyed before the
            // globals are reset, so only what it left saved can bring the theme back to the second
            // window.
            Camera camera;
            if (action.isEmpty())
                camera.datenVonCustomNehmen(QStringLiteral("color"), QPixmap(), Qt::black, Qt::white);
            else
                camera.findChild<QAction*>(action)->trigger();
            QVERIFY(camera.close());
        }
        resetThemeValues();

        Camera camera;
        QCOMPARE(actualSkin, skin);
        QCOMPARE(colorStyleCentralwidget, central);
        // The rendered colour can be compared only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QCOMPARE(centralColour(camera), centralFill.isValid() ? centralFill : pictureBehindCentral(camera));
    }

    void colourOkHandsBackTheWindowsValues()
    {
        Camera camera;
        // A 12 by 8 picture set directly must reach the dialog's preview unchanged.
        camera.backgroundPixmap = QPixmap(QSize(12, 8));
        camera.backgroundPixmap.fill(Qt::blue);
        camera.backgroundColor = QColor(QStringLiteral("#102030"));
        camera.fontColor = QColor(QStringLiteral("#405060"));
        camera.ui->actionSettings_2->trigger();
        ChooseCustomBackground* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(preview(dialog).size(), QSize(12, 8));
        auto* sample = dialog->findChild<QLabel*>(QStringLiteral("label_showBackgroundColor"));
        QCOMPARE(KelvTest::renderedFill(sample), QColor(QStringLiteral("#102030")));
        QCOMPARE(KelvTest::renderedInk(sample), QColor(QStringLiteral("#405060")));

        // Colour Ok must switch to the colour mode with the window's colours, keep the picture and
        // write no picture file.
        clickOk(dialog, "buttonBox_Color");

        QCOMPARE(camera.backgroundMode, QStringLiteral("color"));
        QCOMPARE(camera.backgroundPixmap.size(), QSize(12, 8));
        QCOMPARE(colorStyleCentralwidget, QStringLiteral("background-color: #102030; color: #405060;"));
        QVERIFY(!QFile::exists(Themes::customPicturePath()));
    }

    void pictureOkWritesTheFullPicture()
    {
        ChooseCustomBackground dialog;
        // A picture of 900 by 700 shows that the file gets the full picture rather than the
        // preview's copy.
        QPixmap picture(QSize(900, 700));
        picture.fill(QColor(10, 200, 10));
        dialog.setBackgroundPicture(picture);
        dialog.show();
        // The signal carries the mode, the picture, the background colour and the font colour, in
        // that order, as the checks here and in colourRequests read them.
        QSignalSpy spy(&dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);

        clickOk(&dialog, "buttonBox");

        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), QStringLiteral("picture"));
        QCOMPARE(QImage(Themes::customPicturePath()).size(), QSize(900, 700));
        // A successful write shows no message box and hides the dialog.
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(dialog.isHidden());
    }

    void removeThenOkKeepsFileAndPicture()
    {
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
        QImage old(QSize(4, 4), QImage::Format_RGB32);
        old.fill(Qt::blue);
        QVERIFY(old.save(Themes::customPicturePath(), "PNG"));

        ChooseCustomBackground dialog;
        QPixmap picture(QSize(50, 40));
        picture.fill(Qt::red);
        dialog.setBackgroundPicture(picture);
        QSignalSpy spy(&dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);

        // Remove empties the preview only: Ok afterwards keeps the old 4 by 4 file and still hands
        // over the 50 by 40 picture set before.
        click(&dialog, "pushButton_removeBackground");
        QVERIFY(preview(&dialog).isNull());
        clickOk(&dialog, "buttonBox");

        QCOMPARE(QImage(Themes::customPicturePath()).size(), QSize(4, 4));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(1).value<QPixmap>().size(), QSize(50, 40));
    }

    void loadingIgnoresCancelAndUnreadableFiles()
    {
        ChooseCustomBackground dialog;
        const QString first = writePicture(QStringLiteral("first.png"), Qt::yellow, QSize(33, 22));
        FileDialog::setNextFileName(first);
        click(&dialog, "pushButton_loadBackground");
        QCOMPARE(dialog.bgPixmap.size(), QSize(33, 22));

        // No file name is queued for this request, which the test treats as a cancelled dialog:
        // the first picture stays.
        click(&dialog, "pushButton_loadBackground");
        const QString broken = KelvTest::homePath() + QStringLiteral("/broken.png");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture");
        file.close();
        FileDialog::setNextFileName(broken);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Not a readable picture:.*broken")));
        // The broken file gives a warning and is not taken either.
        click(&dialog, "pushButton_loadBackground");

        QCOMPARE(dialog.bgPixmap.size(), QSize(33, 22));
        QCOMPARE(preview(&dialog).size(), QSize(33, 22));
        // Three file dialogs were shown; the first is checked for its caption, filter and starting
        // folder.
        QCOMPARE(FileDialog::shown().size(), 3);
        const FileDialog::Shown shown = FileDialog::shown().first();
        QCOMPARE(shown.caption, QStringLiteral("Open File"));
        QCOMPARE(shown.filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
        QCOMPARE(shown.dir, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    }

    void colourRequests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        // The sample's drawn fill (invalid: the label keeps its plain ground) and text.
        QTest::addColumn<QColor>("sampleFill");
        QTest::addColumn<QColor>("sampleText");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("font");
        // The start colours differ in one blue step, (0, 0, 1) for the background and (0, 0, 2)
        // for the font, so a swapped fill and text show at once.
        QTest::newRow("background colour")
            << "pushButton_chooseBackgroundColor" << "label_showBackgroundColor"
            << QColor(0xaa, 0x00, 0x11) << QColor(0, 0, 2) << QColor(0xaa, 0x00, 0x11) << QColor(0, 0, 2);
        QTest::newRow("font colour") << "pushButton_chooseFontColor" << "label_showBackgroundColor"
                                     << QColor(0, 0, 1) << QColor(0xaa, 0x00, 0x11) << QColor(0, 0, 1)
                                     << QColor(0xaa, 0x00, 0x11);
        // The picture tab's font colour has no fill to check, yet it must still reach the font
        // colour sent by the colour tab's Ok.
        QTest::newRow("font colour of the picture tab")
            << "pushButton_chooseFontColorPictureSide" << "label_showFontColorPicture"
            << QColor() << QColor(0xaa, 0x00, 0x11) << QColor(0, 0, 1) << QColor(0xaa, 0x00, 0x11);
    }

    void colourRequests()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QColor, sampleFill);
        QFETCH(QColor, sampleText);
        QFETCH(QColor, background);
        QFETCH(QColor, font);

        ChooseCustomBackground dialog;
        dialog.setBackgroundColor(QColor(0, 0, 1));
        dialog.setFontColor(QColor(0, 0, 2));
        QSignalSpy spy(&dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);

        // Only one colour is queued: the first request takes it, and the second finds none queued.
        ColorDialog::setNextColor(QColor(0xaa, 0x00, 0x11));
        click(&dialog, qPrintable(button));
        // A second request that is cancelled keeps the first choice.
        click(&dialog, qPrintable(button));

        auto* sample = dialog.findChild<QLabel*>(label);
        if (sampleFill.isValid())
            QCOMPARE(KelvTest::renderedFill(sample), sampleFill);
        QCOMPARE(KelvTest::renderedInk(sample), sampleText);
        // Both requests opened a dialog, and each started from white with no title.
        QCOMPARE(ColorDialog::shown().size(), 2);
        QCOMPARE(ColorDialog::shown().first().initial, QColor(Qt::white));
        QVERIFY(ColorDialog::shown().first().title.isEmpty());

        clickOk(&dialog, "buttonBox_Color");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), QStringLiteral("color"));
        // The signal's background and font colours must carry the choices, or the start values
        // where nothing was chosen.
        QCOMPARE(spy.first().at(2).value<QColor>(), background);
        QCOMPARE(spy.first().at(3).value<QColor>(), font);
    }

    // Even when the picture cannot be written, Ok must warn, show one warning message naming
    // background.png and still hand the picture over once.
    void unwritablePictureFileIsReported()
    {
        // A file where the Templates folder belongs makes the picture file impossible to write.
        QDir().mkpath(DataFolder::path());
        QFile blocker(DataFolder::subFolder(QStringLiteral("Templates")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        ChooseCustomBackground dialog;
        QPixmap picture(QSize(20, 20));
        picture.fill(Qt::gray);
        dialog.setBackgroundPicture(picture);
        QSignalSpy spy(&dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not write the background")));

        clickOk(&dialog, "buttonBox");

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("background.png")));
        QCOMPARE(spy.size(), 1);
    }

    void everyCloseDeletesTheDialog_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("button");
        // Standard buttons are stored as int for the data column and turned back into
        // StandardButton when clicked.
        QTest::newRow("picture Ok") << "buttonBox" << int(QDialogButtonBox::Ok);
        QTest::newRow("picture Cancel") << "buttonBox" << int(QDialogButtonBox::Cancel);
        QTest::newRow("colour Ok") << "buttonBox_Color" << int(QDialogButtonBox::Ok);
        QTest::newRow("colour Cancel") << "buttonBox_Color" << int(QDialogButtonBox::Cancel);
        // An empty box name stands for closing through the title bar, done with close().
        QTest::newRow("title bar") << "" << 0;
    }

    void everyCloseDeletesTheDialog()
    {
        QFETCH(QString, box);
        QFETCH(int, button);
        Camera camera;
        camera.ui->actionSettings_2->trigger();
        QPointer<ChooseCustomBackground> dialog = openDialog();
        QVERIFY(dialog);
        if (box.isEmpty())
            dialog->close();
        else
            dialog->findChild<QDialogButtonBox*>(box)->button(QDialogButtonBox::StandardButton(button))->click();
        // Deletion may come after the click returns, so the guard is polled until it turns null.
        QTRY_VERIFY(dialog.isNull());
    }

    void unknownSkinAppliesNoTheme()
    {
        // The name differs from KelvDark only in case, so the window must keep it but apply no
        // theme.
        writeSkinSetting(QStringLiteral("kelvdark"));
        Camera camera;
        QCOMPARE(actualSkin, QStringLiteral("kelvdark"));
        QCOMPARE(hintergrundBild, kWhiteWall);
        QVERIFY(colorStyleCentralwidget.isEmpty());
        QVERIFY(menuBarStyle.isEmpty());
        QVERIFY(camera.ui->tableWidgetResult->alternatingRowColors());
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        // Even without a theme, the window's brush still carries the default picture scaled to the
        // window.
        QCOMPARE(windowBrush(&camera).texture().size(), camera.size());
    }
};

KELV_TEST_MAIN(TestThemes)

#include "tst_themes.moc"
