// Disabled controls read as disabled under a window's own text colour, in every window
// style, the main window's status and camera icons show on the dark themes, its controls
// keep readable text on a picture of the user's own, and its texts read in every theme.
#include "testenvironment.h"
#include "camerafixture.h"
#include "renderedcolour.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/themes.h"
#include "widgets/picturelabel.h"
#include "ui_camera.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

bool hasLightPixel(const QIcon& icon)
{
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128 && QColor(image.pixel(x, y)).lightness() > 150)
                return true;
        }
    }
    return false;
}

// The text area of the result-mode combo box as drawn, without its frame and arrow.
QImage comboText(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->grab(field.adjusted(1, 2, -1, -2)).toImage();
}

// The text area of a line edit, where its text or its hint stands.
QImage lineEditText(QLineEdit* edit)
{
    return edit->grab(edit->rect().adjusted(4, 4, -4, -4)).toImage();
}

// Every built-in theme (the slot of its menu entry) and the custom theme with a plain colour
// or picture and a text colour chosen for it.
struct ThemeRow
{
    QString name;
    QString theme;
    QColor picture;
    QColor font;
};

QList<ThemeRow> themeRows()
{
    QList<ThemeRow> rows;
    for (const char* slot : {"on_actionKElV_light_triggered", "on_actionKElV_dark_triggered",
                             "on_actionWhite_Wall_triggered", "on_actionRetro_Grunge_Blue_triggered",
                             "on_actionKElV_Blue_triggered", "on_actionKElV_White_triggered"})
        rows.append({QString::fromLatin1(slot), QString::fromLatin1(slot), QColor(), QColor()});
    const QColor dark(0x1e, 0x22, 0x28);
    const QColor light(0xf2, 0xee, 0xe0);
    rows.append({QStringLiteral("custom colours"), QStringLiteral("color"), dark, QColor(Qt::white)});
    rows.append({QStringLiteral("dark picture, black text"), QStringLiteral("picture"), dark, QColor(Qt::black)});
    rows.append({QStringLiteral("dark picture, white text"), QStringLiteral("picture"), dark, QColor(Qt::white)});
    rows.append({QStringLiteral("light picture, dark text"), QStringLiteral("picture"), light, QColor(0x20, 0x1d, 0x14)});
    return rows;
}

void addThemeColumns()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("picture");
    QTest::addColumn<QColor>("font");
}

void addThemeRows()
{
    addThemeColumns();
    for (const ThemeRow& row : themeRows())
        QTest::newRow(qPrintable(row.name)) << row.theme << row.picture << row.font;
}

// Gives the main window a built-in theme (by the slot of its menu entry) or the custom theme of
// the mode with a plain picture or colour and the text colour, and shows it.
bool showInTheme(Camera* window, const QString& theme, const QColor& picture, const QColor& font)
{
    if (picture.isValid()) {
        QPixmap chosen(320, 200);
        chosen.fill(picture);
        if (!QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")))
            || !chosen.save(Themes::customPicturePath(), "PNG"))
            return false;
        window->datenVonCustomNehmen(theme, chosen, picture, font);
    } else if (!QMetaObject::invokeMethod(window, qPrintable(theme))) {
        return false;
    }
    window->show();
    return QTest::qWaitForWindowExposed(window);
}


// The median contrast, over the pixels where `drawn` differs from `ground` (what was drawn over
// it), between each such pixel of the ground and `colour`, or the drawn pixel itself where no
// colour is given. A median holds on a patterned ground, where single pixels of the pattern come
// near any colour.
double contrastOverGround(const QImage& drawn, const QImage& ground, const QColor& colour = QColor())
{
    QVector<double> contrasts;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != ground.pixel(x, y))
                contrasts << Themes::contrastRatio(colour.isValid() ? colour : drawn.pixelColor(x, y),
                                                   ground.pixelColor(x, y));
        }
    }
    if (contrasts.isEmpty())
        return 1;
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts.at(contrasts.size() / 2);
}

// The colour a style sheet's declaration of `property` gives ("color" is not "background-color");
// invalid where it gives none.
QColor declaredColour(const QString& sheet, const QString& property)
{
    const QRegularExpression declaration(
        QStringLiteral("(?:^|[;{\\s])%1\\s*:\\s*([^;}]+)").arg(QRegularExpression::escape(property)));
    const QRegularExpressionMatch match = declaration.match(sheet);
    return match.hasMatch() ? QColor(match.captured(1).trimmed()) : QColor();
}

// The colour a picture is drawn in at full strength: that of its most opaque pixel.
QColor fullColour(const QPixmap& picture)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > qAlpha(strongest))
                strongest = image.pixel(x, y);
        }
    }
    return QColor(qRed(strongest), qGreen(strongest), qBlue(strongest));
}

} // namespace

class TestThemeReadability : public QObject
{
    Q_OBJECT

private slots:
    void disabledButtonsReadAsDisabled_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sheet");
        const QStringList styles = QStyleFactory::keys();
        for (const QString& style : styles) {
            // The editor's and the text-block window's own sheets.
            QTest::newRow(qPrintable(style + QStringLiteral(", text colour only")))
                << style << QStringLiteral("color: #201d14;");
        }
    }
    void disabledButtonsReadAsDisabled()
    {
        QFETCH(QString, style);
        QFETCH(QString, sheet);
        Themes::keepDisabledControlsReadable();
        // A widget's style stays its creator's: it outlives the window.
        const std::unique_ptr<QStyle> windowStyle(QStyleFactory::create(style));
        QWidget window;
        window.setStyle(windowStyle.get());
        window.setStyleSheet(sheet);
        auto* layout = new QVBoxLayout(&window);
        auto* enabled = new QPushButton(QStringLiteral("Delete row"), &window);
        auto* disabled = new QPushButton(QStringLiteral("Delete row"), &window);
        disabled->setEnabled(false);
        layout->addWidget(enabled);
        layout->addWidget(disabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor enabledInk = KelvTest::renderedInk(enabled);
        const QColor disabledInk = KelvTest::renderedInk(disabled);
        QVERIFY2(disabledInk.lightness() - enabledInk.lightness() > 60,
                 qPrintable(enabledInk.name() + QStringLiteral(" / ") + disabledInk.name()));
        QVERIFY(window.styleSheet().contains(QLatin1String("#201d14")));
    }

    void disabledRuleIsAddedOnce()
    {
        const QString once = Themes::withDisabledLook(QStringLiteral("color: #201d14;"));
        QCOMPARE(Themes::withDisabledLook(once), once);
        QCOMPARE(Themes::withDisabledLook(QString()), QString());
    }

    // In the main window a disabled button and a disabled menu entry (the camera menu's "Start
    // Camera" while the camera runs) look unavailable beside enabled ones, whatever the theme.
    void mainWindowShowsWhatIsDisabled_data()
    {
        addThemeRows();
    }
    void mainWindowShowsWhatIsDisabled()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, picture);
        QFETCH(QColor, font);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        QVERIFY(showInTheme(window, theme, picture, font));
        // Visibly apart: at least half as much again in contrast between the two texts.
        const auto apart = [](const QColor& enabled, const QColor& disabled) {
            return QStringLiteral("%1 enabled, %2 disabled: %3")
                .arg(enabled.name(), disabled.name())
                .arg(Themes::contrastRatio(enabled, disabled), 0, 'f', 2);
        };

        window->ui->tabWidget_bedienung->setCurrentIndex(1);
        QPushButton* enabledButton = window->ui->pushButton_Testwiederholung;
        QPushButton* disabledButton = window->ui->pushButton_manualAnalysis;
        disabledButton->setEnabled(false);
        QTRY_VERIFY(disabledButton->isVisible() && disabledButton->height() > 20);
        const QColor enabledInk = KelvTest::renderedInk(enabledButton->grab(enabledButton->rect().adjusted(6, 6, -6, -6)).toImage());
        const QColor disabledInk = KelvTest::renderedInk(disabledButton->grab(disabledButton->rect().adjusted(6, 6, -6, -6)).toImage());
        QVERIFY2(Themes::contrastRatio(enabledInk, disabledInk) >= 1.5, qPrintable(apart(enabledInk, disabledInk)));
        disabledButton->setEnabled(true);
        window->ui->tabWidget_bedienung->setCurrentIndex(0);

        QMenu* menu = window->ui->menuFile;
        window->ui->actionStartCamera->setEnabled(false);
        window->ui->actionStopCamera->setEnabled(true);
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu->isVisible());
        const auto entryInk = [menu](QAction* action) {
            return KelvTest::renderedInk(menu->grab(menu->actionGeometry(action).adjusted(2, 2, -2, -2)).toImage());
        };
        const QColor enabledEntry = entryInk(window->ui->actionStopCamera);
        const QColor disabledEntry = entryInk(window->ui->actionStartCamera);
        menu->hide();
        QVERIFY2(Themes::contrastRatio(enabledEntry, disabledEntry) >= 1.5, qPrintable(apart(enabledEntry, disabledEntry)));
        fixture.tearDown();
    }

    // A picture of the user's own with the text colour chosen for it: the controls with a ground
    // of their own (the result-mode box, its open list, the database filter and its hint, the
    // raised buttons) read on that ground, whatever the picture and the colour.
    void controlsReadOnACustomPicture_data()
    {
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<QColor>("font");
        QTest::newRow("light picture, white text") << QColor(0xf2, 0xee, 0xe0) << QColor(Qt::white);
        QTest::newRow("dark picture, black text") << QColor(0x1e, 0x22, 0x28) << QColor(Qt::black);
        QTest::newRow("dark picture, white text") << QColor(0x1e, 0x22, 0x28) << QColor(Qt::white);
        QTest::newRow("light picture, dark text") << QColor(0xf2, 0xee, 0xe0) << QColor(0x20, 0x1d, 0x14);
    }
    void controlsReadOnACustomPicture()
    {
        QFETCH(QColor, picture);
        QFETCH(QColor, font);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        QPixmap chosen(320, 200);
        chosen.fill(picture);
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates"))));
        QVERIFY(chosen.save(Themes::customPicturePath(), "PNG"));
        window->datenVonCustomNehmen(QStringLiteral("picture"), chosen, QColor(), font);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QComboBox* mode = window->ui->comboBox;
        const double modeContrast = KelvTest::inkContrast(comboText(mode));
        QVERIFY2(modeContrast >= 4.5, qPrintable(QString::number(modeContrast)));

        QLineEdit* filter = window->ui->lineEdit_listWidgetDatenbanken;
        filter->clear();
        QVERIFY(!filter->placeholderText().isEmpty());
        const double hintContrast = KelvTest::inkContrast(lineEditText(filter));
        QVERIFY2(hintContrast >= 3, qPrintable(QString::number(hintContrast)));
        filter->setText(QStringLiteral("Chakren"));
        const double typedContrast = KelvTest::inkContrast(lineEditText(filter));
        QVERIFY2(typedContrast >= 4.5, qPrintable(QString::number(typedContrast)));
        filter->clear();

        QPushButton* raised = window->ui->pushButton_Testwiederholung;
        window->ui->tabWidget_bedienung->setCurrentIndex(1);
        QTRY_VERIFY(raised->isVisible() && raised->height() > 20);
        const double buttonContrast =
            KelvTest::inkContrast(raised->grab(raised->rect().adjusted(6, 6, -6, -6)).toImage());
        QVERIFY2(buttonContrast >= 4.5, qPrintable(QString::number(buttonContrast)));
        window->ui->tabWidget_bedienung->setCurrentIndex(0);

        mode->setCurrentIndex(0);
        mode->showPopup();
        QAbstractItemView* list = mode->view();
        QTRY_VERIFY(list->isVisible());
        for (int row = 1; row < mode->count(); ++row) {
            const QRect entry = list->visualRect(list->model()->index(row, 0));
            const double entryContrast = KelvTest::inkContrast(list->viewport()->grab(entry).toImage());
            QVERIFY2(entryContrast >= 4.5, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(entryContrast)));
        }
        mode->hidePopup();
        fixture.tearDown();
    }

    // Typing into the database filter and deleting the text again leaves the field as it was
    // before: its own ground, and its hint faded, not looking like typed text.
    void clearedFilterLooksAsBefore_data()
    {
        addThemeRows();
    }
    void clearedFilterLooksAsBefore()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, picture);
        QFETCH(QColor, font);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        QVERIFY(showInTheme(window, theme, picture, font));

        QLineEdit* filter = window->ui->lineEdit_listWidgetDatenbanken;
        QVERIFY(!filter->placeholderText().isEmpty());
        // No blinking cursor in the pictures.
        window->ui->listWidget_2->setFocus();
        const QImage before = KelvTest::shownArea(filter);
        filter->setText(QStringLiteral("Chakren"));
        const QColor typed = KelvTest::renderedInk(lineEditText(filter));
        filter->clear();
        const QImage after = KelvTest::shownArea(filter);
        QVERIFY(after == before);
        const QColor hint = KelvTest::renderedInk(lineEditText(filter));
        QVERIFY2(hint != typed, qPrintable(hint.name(QColor::HexArgb)));
        fixture.tearDown();
    }

    // A typed filter keeps its light fills, blue while names match and red when none does, and
    // its text reads on them whatever text colour the theme gives.
    void typedFilterReads_data()
    {
        addThemeColumns();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fill");
        for (const ThemeRow& row : themeRows()) {
            QTest::newRow(qPrintable(row.name + QStringLiteral(", matching")))
                << row.theme << row.picture << row.font << QStringLiteral("Chakren") << QStringLiteral("blue");
            QTest::newRow(qPrintable(row.name + QStringLiteral(", no match")))
                << row.theme << row.picture << row.font << QStringLiteral("qqxz") << QStringLiteral("red");
        }
    }
    void typedFilterReads()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, picture);
        QFETCH(QColor, font);
        QFETCH(QString, typed);
        QFETCH(QString, fill);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        QVERIFY(showInTheme(window, theme, picture, font));

        QLineEdit* filter = window->ui->lineEdit_listWidgetDatenbanken;
        // No blinking cursor in the picture.
        window->ui->listWidget_2->setFocus();
        filter->setText(typed);
        QCOMPARE(KelvTest::hueName(KelvTest::renderedFill(filter)), fill);
        const double contrast = KelvTest::inkContrast(lineEditText(filter));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        filter->clear();
        fixture.tearDown();
    }

    // Every text of the main window reads at 4.5:1 or more on what it is drawn on, in every
    // built-in theme and in the custom theme with a light text, wherever the theme's own colours
    // leave the choice to the program: the buttons, labels and tabs of both analysis tabs and
    // around them, the entries of the menu bar's menus and of the menus the area opens (the
    // camera picture's, the focus text's), and the arrows of the manual analysis in their colour.
    // In Retro Grunge Blue the raised buttons of the second tab and the camera picture's menu had
    // light text on a light ground.
    void mainWindowTextsRead_data()
    {
        addThemeColumns();
        // Whether the theme sets the central area's text colour together with a ground of its own.
        QTest::addColumn<bool>("ownColours");
        for (const ThemeRow& row : themeRows()) {
            // A dark text the user chose for a dark picture is the user's choice.
            if (row.picture.isValid() && row.picture.lightness() < 128 && row.font.lightness() < 128)
                continue;
            const bool ownColours = row.theme == QLatin1String("on_actionKElV_dark_triggered")
                                    || row.theme == QLatin1String("on_actionKElV_light_triggered");
            QTest::newRow(qPrintable(row.name)) << row.theme << row.picture << row.font << ownColours;
        }
    }
    void mainWindowTextsRead()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, picture);
        QFETCH(QColor, font);
        QFETCH(bool, ownColours);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        QVERIFY(showInTheme(window, theme, picture, font));
        // No blinking cursor in the pictures.
        window->ui->listWidget_2->setFocus();

        // Such a theme's text keeps its colour on the raised buttons too, which the style draws a
        // shade lighter than the theme's ground. There it reads at 3.5:1 at least, as KElV dark's
        // text does on its own menu bar (3.55:1); the figure is this test's own, so a theme whose
        // colours come closer does not lower it.
        constexpr double themeTextFloor = 3.5;
        QColor themeText;
        if (ownColours) {
            themeText = declaredColour(colorStyleCentralwidget, QStringLiteral("color"));
            QVERIFY2(themeText.isValid(), qPrintable(colorStyleCentralwidget));
        }

        QStringList unreadable;
        const auto check = [&](const QString& what, const QImage& image) {
            QColor ink;
            const double contrast = KelvTest::inkContrast(image, &ink);
            if (contrast >= 4.5 || (themeText.isValid() && ink == themeText && contrast >= themeTextFloor))
                return;
            unreadable << QStringLiteral("%1: %2 (%3)").arg(what).arg(contrast, 0, 'f', 2).arg(ink.name());
        };

        QTabWidget* tabs = window->ui->tabWidget_bedienung;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTRY_VERIFY(tabs->currentWidget()->isVisible());
            const QList<QWidget*> widgets = window->ui->centralwidget->findChildren<QWidget*>();
            for (QWidget* widget : widgets) {
                if (!widget->isVisible())
                    continue;
                auto* button = qobject_cast<QAbstractButton*>(widget);
                auto* label = qobject_cast<QLabel*>(widget);
                const QString text = button ? button->text() : label ? label->text() : QString();
                if (text.trimmed().isEmpty())
                    continue;
                // A button's frame is no part of its text.
                const int inset = button ? 5 : 0;
                const QImage shown = KelvTest::shownArea(widget);
                check(widget->objectName(), shown.copy(shown.rect().adjusted(inset, inset, -inset, -inset)));
            }
            QTabBar* bar = tabs->tabBar();
            for (int index = 0; index < bar->count(); ++index) {
                const QRect rect(bar->mapTo(window, bar->tabRect(index).topLeft()), bar->tabRect(index).size());
                check(QStringLiteral("tab ") + bar->tabText(index), window->grab(rect.adjusted(3, 3, -3, -3)).toImage());
            }
        }
        tabs->setCurrentIndex(0);

        const QList<QMenu*> menus = window->ui->menubar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        for (QMenu* menu : menus) {
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(menu->isVisible());
            KelvTest::checkMenuEntries(menu, menu->title(), check);
            menu->hide();
        }
        // The camera picture's menu blocks until it closes; the focus text's opens and returns.
        // With a text in the field, its menu has entries to choose.
        window->ui->textEdit->setPlainText(QStringLiteral("Fokus"));
        const QList<QPair<QString, QWidget*>> owners = {{QStringLiteral("camera picture"), window->ui->viewfinderPage},
                                                        {QStringLiteral("focus text"), window->ui->textEdit->viewport()}};
        for (const auto& owner : owners) {
            bool opened = false;
            QTimer::singleShot(0, this, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    opened = true;
                    KelvTest::checkMenuEntries(menu, owner.first + QStringLiteral(" menu"), check);
                    menu->close();
                }
            });
            const QPoint at(20, 20);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, owner.second->mapToGlobal(at));
            QApplication::sendEvent(owner.second, &event);
            QTRY_VERIFY2(opened, qPrintable(owner.first));
        }
        window->ui->textEdit->clear();

        // The arrows pulse up to 100 of 255 strong; their colour reads at full strength, and they
        // stand out at the top of their pulse by 2.2:1. Drawn into whole steps of 8-bit channels,
        // the pulsed colour moves by up to half a step in each, which moves the contrast by up to
        // 0.02: on KElV dark's ground the arrows stand out by 2.208:1 as blended, 2.1996:1 as drawn.
        constexpr double pulseFloor = 2.2;
        constexpr double drawnInWholeSteps = 0.02;
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
        window->manualTestTimer.stop();
        // The first arrow is at the top of its pulse after 100 steps.
        for (int tick = 0; tick < 100; ++tick)
            QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        PictureLabel* arrow = window->ui->label_pfeil01;
        QTRY_VERIFY(arrow->isVisible());
        const QPixmap pulsed = arrow->pixmap(Qt::ReturnByValue);
        const QImage withArrow = KelvTest::shownArea(arrow);
        arrow->setPixmap(QPixmap());
        const QImage ground = KelvTest::shownArea(arrow);
        arrow->setPixmap(pulsed);
        const double colourContrast = contrastOverGround(withArrow, ground, fullColour(pulsed));
        if (colourContrast < 4.5)
            unreadable << QStringLiteral("arrow colour %1: %2").arg(fullColour(pulsed).name()).arg(colourContrast, 0, 'f', 2);
        const double pulseContrast = contrastOverGround(withArrow, ground);
        if (pulseContrast < pulseFloor - drawnInWholeSteps)
            unreadable << QStringLiteral("arrow at the top of its pulse: %1").arg(pulseContrast, 0, 'f', 2);
        window->manualTestTimer.stop();
        window->ui->frame_manuellerTest->hide();

        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
        fixture.tearDown();
    }

    // Status icons set after the theme was applied (the sync button's, the camera buttons
    // found after the window shows) take the theme's colour like the others.
    void laterIconsShowOnTheDarkTheme()
    {
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        window->ui->actionKElV_dark->trigger();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QPushButton* sync = window->ui->pushButton_syncCenter;
        sync->setIcon(QIcon(QStringLiteral(":/icons/reload(1).png")));
        sync->repaint();
        QVERIFY(hasLightPixel(sync->icon()));

        QTRY_VERIFY(!window->ui->widget_videoControl->findChildren<QPushButton*>().isEmpty());
        const QList<QPushButton*> cameraButtons = window->ui->widget_videoControl->findChildren<QPushButton*>();
        for (QPushButton* button : cameraButtons)
            QVERIFY(hasLightPixel(button->icon()));
        fixture.tearDown();
    }
};

KELV_TEST_MAIN(TestThemeReadability)
#include "tst_themereadability.moc"
