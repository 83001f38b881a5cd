// Disabled controls read as disabled under a window's own text colour, in every window
// style, and the main window's status and camera icons show on the dark themes.
#include "testenvironment.h"
#include "camerafixture.h"
#include "renderedcolour.h"

#include "mainwindow/camera.h"
#include "app/themes.h"
#include "ui_camera.h"

#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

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
        QWidget window;
        window.setStyle(QStyleFactory::create(style));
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
