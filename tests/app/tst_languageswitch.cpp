// A language chosen in the menu holds at once for every text: the main window's lists
// and the toolkit's own widgets (the date chooser's calendar) alike.
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "ui_camera.h"
#include "widgets/datetimechooser.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>

class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void init() { window = fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void everyTextFollowsTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("firstMode");
        QTest::addColumn<QString>("monday");
        QTest::newRow("English") << QByteArray("on_actionEnglish_triggered") << QStringLiteral("of all selected db")
                                 << QStringLiteral("Monday");
        QTest::newRow("German") << QByteArray("on_actionDeutsch_triggered")
                                << QString::fromUtf8("von ALLEN gewählten DB [Einträge Fairness]") << QStringLiteral("Montag");
    }
    void everyTextFollowsTheLanguage()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, firstMode);
        QFETCH(QString, monday);
        // Start from the other language, so that the switch is what changes the texts.
        QVERIFY(fixture.invoke(slot == "on_actionEnglish_triggered" ? "on_actionDeutsch_triggered"
                                                                    : "on_actionEnglish_triggered"));
        QTRY_VERIFY(window->ui->comboBox->itemText(0) != firstMode);

        QVERIFY(fixture.invoke(slot.constData()));
        QTRY_COMPARE(window->ui->comboBox->itemText(0), firstMode);
        QCOMPARE(window->ui->comboBox->count(), 3);

        DateTimeChooser chooser(nullptr);
        const QCalendarWidget* calendar = chooser.findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QCOMPARE(calendar->locale().dayName(1), monday);
        chooser.close();
    }

    void dateChooserOpensWithinTheScreen()
    {
        window->move(-400, -300);
        window->show();
        QApplication::setActiveWindow(window);
        DateTimeChooser chooser(nullptr);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(chooser.geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(chooser.x())
                                .arg(chooser.y())
                                .arg(chooser.width())
                                .arg(chooser.height())));
        chooser.close();
    }

private:
    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;
};

KELV_TEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
