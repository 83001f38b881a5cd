// A theme or a language chosen while the program runs gives the main window what a start in that
// theme and language gives it: the same font in every part, and menus in the new language.
#include "testenvironment.h"

#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "ui_camera.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QTabBar>

#include <algorithm>

namespace {

// A part of the window named by the way to it from the window: class, name and place among its
// siblings at each step, so that the same part of two windows has the same name.
QString partName(const QWidget* part, const QWidget* window)
{
    QStringList steps;
    for (const QObject* step = part; step && step != window; step = step->parent()) {
        const int place = step->parent() ? step->parent()->children().indexOf(const_cast<QObject*>(step)) : 0;
        steps.prepend(QStringLiteral("%1 %2 #%3")
                          .arg(QString::fromLatin1(step->metaObject()->className()), step->objectName())
                          .arg(place));
    }
    return steps.join(QLatin1Char('/'));
}

// The font of the window and of every part of it that shows, or that the window itself keeps
// hidden until needed (the manual analysis, the focus picture). Windows of their own (menus) take
// the application's font, and the toolkit's hidden helpers (scroll bars not needed, the scroll
// buttons of a tab bar, named "qt_..." or not named) show no text; they are left out.
QHash<QString, QString> fontsOf(QWidget* window)
{
    QHash<QString, QString> fonts{{QStringLiteral("the window"), window->font().toString()}};
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        const QString name = part->objectName();
        const bool ownPart = !name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
                             && !qobject_cast<const QTabBar*>(part->parentWidget());
        if (!part->isWindow() && (part->isVisible() || ownPart))
            fonts.insert(partName(part, window), part->font().toString());
    }
    return fonts;
}

// The parts the window made itself after its form whose font is not that of the part of the form
// they stand in: the camera buttons, the range slider. A fresh start makes them the same way, so
// only their place shows that they lost its font. The legend's labels bring a font of their own.
QStringList partsMadeLaterOutOfPlace(const Camera* window)
{
    QMainWindow plain;
    Ui::Camera form;
    form.setupUi(&plain);
    QSet<QString> ofTheForm;
    for (const QWidget* part : plain.findChildren<QWidget*>()) {
        if (!part->objectName().isEmpty())
            ofTheForm.insert(part->objectName());
    }
    QStringList outOfPlace;
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        if (part->isWindow() || !part->isVisible() || ofTheForm.contains(part->objectName())
            || window->ui->widget_legend->isAncestorOf(part))
            continue;
        const QWidget* place = part->parentWidget();
        while (place != window && !ofTheForm.contains(place->objectName()))
            place = place->parentWidget();
        if (part->font() != place->font())
            outOfPlace << QStringLiteral("%1: %2, %3 %4")
                              .arg(partName(part, window), part->font().toString(), place->objectName(),
                                   place->font().toString());
    }
    return outOfPlace;
}

struct Theme
{
    const char* name;
    const char* skin;
    const char* mode; // of the custom theme, which the user chooses in its dialog
    const char* slot;
};

const Theme themes[] = {
    {"Retro Grunge Blue", "RetroGrungeBlue", "color", "on_actionRetro_Grunge_Blue_triggered"},
    {"White Wall", "WhiteWall", "color", "on_actionWhite_Wall_triggered"},
    {"KElV Blue", "KelvBlue", "color", "on_actionKElV_Blue_triggered"},
    {"KElV White", "KelvWhite", "color", "on_actionKElV_White_triggered"},
    {"KElV light", "KelvLight", "color", "on_actionKElV_light_triggered"},
    {"KElV dark", "KelvDark", "color", "on_actionKElV_dark_triggered"},
    {"own colour", "custom", "color", nullptr},
    {"own picture", "custom", "picture", nullptr},
};

// Waits until the camera buttons, which the window makes once it shows and has found the cameras,
// are all shown; false where they did not come.
bool cameraButtonsShown(const Camera* window)
{
    return KelvTest::waitFor([window] {
        const QList<QPushButton*> buttons = window->ui->widget_videoControl->findChildren<QPushButton*>();
        return !buttons.isEmpty()
               && std::all_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* button) {
                      return button->isVisible();
                  });
    });
}

const char* languageSlot(const QString& language)
{
    return language == QLatin1String("deutsch") ? "on_actionDeutsch_triggered" : "on_actionEnglish_triggered";
}

} // namespace

// A step of a run: a theme chosen (its index in themes) or a language.
using Steps = QStringList;

class TestSwitchWhileRunning : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { fixture.tearDown(); }

    // Every theme after another one, after itself with others between, and with the language
    // switched in between, as after a start in the theme and language it ends with; and the parts
    // the window made after its form have the font of their place there.
    void everyPartKeepsItsFont_data()
    {
        QTest::addColumn<int>("started");
        QTest::addColumn<QString>("startLanguage");
        QTest::addColumn<Steps>("steps");
        const int count = int(sizeof(themes) / sizeof(themes[0]));
        for (int theme = 0; theme < count; ++theme) {
            const int other = (theme + 1) % count;
            const int third = (theme + 3) % count;
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2").arg(themes[theme].name, themes[other].name)))
                << other << "english" << Steps{QString::number(theme)};
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, German, %3, %1, English")
                                         .arg(themes[theme].name, themes[other].name, themes[third].name)))
                << theme << "english"
                << Steps{QString::number(other), "deutsch", QString::number(third), QString::number(theme), "english"};
            QTest::newRow(qPrintable(QStringLiteral("%1 in German after %2 in English")
                                         .arg(themes[theme].name, themes[other].name)))
                << other << "english" << Steps{"deutsch", QString::number(theme)};
        }
    }
    void everyPartKeepsItsFont()
    {
        QFETCH(int, started);
        QFETCH(QString, startLanguage);
        QFETCH(Steps, steps);
        QString language = startLanguage;
        int theme = started;
        for (const QString& step : steps) {
            bool isTheme = false;
            const int index = step.toInt(&isTheme);
            if (isTheme)
                theme = index;
            else
                language = step;
        }

        const QHash<QString, QString> atStart = fontsAtStart(theme, language);
        QVERIFY(!atStart.isEmpty());

        Camera* window = start(started, startLanguage);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(cameraButtonsShown(window));
        for (const QString& step : steps) {
            bool isTheme = false;
            const int index = step.toInt(&isTheme);
            QVERIFY(isTheme ? choose(window, index) : fixture.invoke(languageSlot(step)));
            QCoreApplication::processEvents();
        }
        // A part that only one of the windows has is named as such: left out, it would pass unseen.
        QStringList differing;
        const QHash<QString, QString> now = fontsOf(window);
        for (auto part = now.cbegin(); part != now.cend(); ++part) {
            if (!atStart.contains(part.key()))
                differing << QStringLiteral("%1: %2, not at a start").arg(part.key(), part.value());
            else if (atStart.value(part.key()) != part.value())
                differing << QStringLiteral("%1: %2, at a start %3")
                                 .arg(part.key(), part.value(), atStart.value(part.key()));
        }
        for (auto part = atStart.cbegin(); part != atStart.cend(); ++part) {
            if (!now.contains(part.key()))
                differing << QStringLiteral("%1: missing, at a start %2").arg(part.key(), part.value());
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
        const QStringList outOfPlace = partsMadeLaterOutOfPlace(window);
        QVERIFY2(outOfPlace.isEmpty(), qPrintable(outOfPlace.join(QStringLiteral("; "))));
    }

    // The camera buttons, made once the window shows and finds the cameras, have the font of the
    // console they stand in, as the form's parts there have, and keep it through a theme chosen.
    void partsMadeLaterTakeTheFontOfTheirPlace()
    {
        Camera* window = start(0, QStringLiteral("english"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* row = window->ui->widget_videoControl;
        QVERIFY(cameraButtonsShown(window));
        // The buttons whose font is not the console's, with the console's; empty where none.
        const auto differing = [row] {
            QStringList fonts;
            for (const QPushButton* button : row->findChildren<QPushButton*>()) {
                if (button->font() != row->font())
                    fonts << QStringLiteral("%1: %2").arg(button->text(), button->font().toString());
            }
            return fonts.isEmpty() ? QString()
                                   : fonts.join(QStringLiteral("; ")) + QStringLiteral(", the console ")
                                         + row->font().toString();
        };
        QVERIFY2(differing().isEmpty(), qPrintable(differing()));
        QVERIFY(choose(window, 5));
        QVERIFY2(differing().isEmpty(), qPrintable(differing()));
    }

    // The camera picture's own menu speaks the language chosen, as the form's texts do.
    void cameraPictureMenuFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("startLanguage");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English, switched to German")
            << "english" << QStringList{"Fokusbild von der Kamera...", "Fokusbild aus einer Datei..."};
        QTest::newRow("German, switched to English")
            << "deutsch" << QStringList{"Focus picture from the camera...", "Focus picture from a file..."};
    }
    void cameraPictureMenuFollowsTheLanguage()
    {
        QFETCH(QString, startLanguage);
        QFETCH(QStringList, texts);
        Camera* window = fixture.setUp({{QStringLiteral("aktuelleSprache"), startLanguage}});
        const auto menuTexts = [window] {
            QStringList shown;
            for (const QAction* action : window->ui->viewfinderPage->actions())
                shown << action->text();
            return shown;
        };
        QVERIFY(menuTexts() != texts);
        QVERIFY(fixture.invoke(languageSlot(startLanguage == QLatin1String("deutsch") ? QStringLiteral("english")
                                                                                       : QStringLiteral("deutsch"))));
        QTRY_COMPARE(menuTexts(), texts);
    }

private:
    bool choose(Camera* window, int theme)
    {
        if (themes[theme].slot)
            return fixture.invoke(themes[theme].slot);
        // The colours the settings give at a start.
        return QMetaObject::invokeMethod(window, "datenVonCustomNehmen",
                                         Q_ARG(QString, QString::fromLatin1(themes[theme].mode)),
                                         Q_ARG(QPixmap, QPixmap()), Q_ARG(QColor, QColor(0xf4, 0xf2, 0xec)),
                                         Q_ARG(QColor, QColor(0x20, 0x1d, 0x14)));
    }

    Camera* start(int theme, const QString& language)
    {
        return fixture.setUp({{QStringLiteral("actualSkin"), QString::fromLatin1(themes[theme].skin)},
                              {QStringLiteral("backgroundMode"), QString::fromLatin1(themes[theme].mode)},
                              {QStringLiteral("aktuelleSprache"), language}});
    }

    QHash<QString, QString> fontsAtStart(int theme, const QString& language)
    {
        Camera* window = start(theme, language);
        if (!QTest::qWaitForWindowExposed(window) || !cameraButtonsShown(window))
            return {};
        QCoreApplication::processEvents();
        const QHash<QString, QString> fonts = fontsOf(window);
        fixture.tearDown();
        return fonts;
    }

    KelvTest::CameraFixture fixture;
};

KELV_TEST_MAIN(TestSwitchWhileRunning)
#include "tst_switchwhilerunning.moc"
