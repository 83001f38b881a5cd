#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/panelwidths.h"
#include "databases/editor.h"
#include "ui_camera.h"

#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace {

// The offscreen screen is 800 x 600; at this scale it offers the 1920 x 1440 of a usual desktop.
const bool desktopSizedScreen = qputenv("QT_SCALE_FACTOR", "0.4166667");

void writeLanguage(const QString& language)
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/aktuelleSprache"), language);
    settings.sync();
}

// The width the combo box gives its text, as its style lays it out.
int comboTextRoom(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

} // namespace

class TestReadableWidths : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        KelvTest::clearHome();
        MessageBox::clearShown();
    }

    void screenIsDesktopSized()
    {
        QVERIFY(desktopSizedScreen);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() >= 1900);
    }

    void firstStartShowsWholeNamesAndMode_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("modeText");
        QTest::newRow("German") << "deutsch" << QString::fromUtf8("von ALLEN gewählten DB [Datenbanken Fairness]");
        QTest::newRow("English") << "english" << "of all selected db, Database fairness";
    }
    void firstStartShowsWholeNamesAndMode()
    {
        QFETCH(QString, language);
        QFETCH(QString, modeText);
        writeLanguage(language);
        Camera camera;
        camera.ui->centralwidget->layout()->activate();

        const QListWidget* list = camera.ui->listWidget_2;
        QVERIFY(list->count() > 50);
        QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(),
                 qPrintable(QStringLiteral("widest name %1 px, list shows %2 px")
                                .arg(list->sizeHintForColumn(0))
                                .arg(list->viewport()->width())));

        const QComboBox* mode = camera.ui->comboBox;
        QCOMPARE(mode->currentText(), modeText);
        for (int row = 0; row < mode->count(); ++row) {
            const int text = mode->fontMetrics().horizontalAdvance(mode->itemText(row));
            QVERIFY2(text <= comboTextRoom(mode),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, the box gives %3 px")
                                    .arg(mode->itemText(row))
                                    .arg(text)
                                    .arg(comboTextRoom(mode))));
        }

        // Nothing was pushed past the window's edge to make room.
        QVERIFY(camera.ui->centralwidget->minimumSizeHint().width() <= camera.ui->centralwidget->width());
        QVERIFY(camera.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    }

    void startWidthsShareTheRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("namesUsual");
        QTest::addColumn<int>("namesContents");
        QTest::addColumn<int>("modeUsual");
        QTest::addColumn<int>("modeContents");
        QTest::addColumn<int>("expectedNames");
        QTest::addColumn<int>("expectedMode");

        QTest::newRow("room for both") << 1000 << 200 << 480 << 320 << 460 << 480 << 460;
        QTest::newRow("names give way to the mode") << 800 << 200 << 480 << 320 << 460 << 340 << 460;
        QTest::newRow("each keeps its usual share") << 500 << 200 << 480 << 320 << 460 << 200 << 320;
        QTest::newRow("mode gives way above its usual share") << 650 << 200 << 480 << 320 << 460 << 200 << 450;
        QTest::newRow("contents narrower than the usual share") << 2000 << 300 << 150 << 400 << 250 << 300 << 400;
        QTest::newRow("held to the maximum") << 5000 << 200 << 3000 << 320 << 460 << 1000 << 460;
        QTest::newRow("held to the minimum") << 100 << 10 << 20 << 30 << 40 << 50 << 200;
    }
    void startWidthsShareTheRoom()
    {
        QFETCH(int, room);
        QFETCH(int, namesUsual);
        QFETCH(int, namesContents);
        QFETCH(int, modeUsual);
        QFETCH(int, modeContents);
        const PanelWidths::StartWidths widths =
            PanelWidths::startWidths(room, {namesUsual, namesContents, 50, 1000}, {modeUsual, modeContents, 200, 1000});
        QTEST(widths.datenbanken, "expectedNames");
        QTEST(widths.konsole, "expectedMode");
    }

    void newDatabaseDialogShowsItsTitle_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("title");
        QTest::newRow("German") << true << "Neue Datenbank.";
        QTest::newRow("English") << false << "New database.";
    }
    void newDatabaseDialogShowsItsTitle()
    {
        QFETCH(bool, german);
        QTranslator translator;
        if (german) {
            QVERIFY(translator.load(QStringLiteral(":/kelv_en.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        Editor editor;
        QString shownTitle;
        int dialogWidth = 0;
        QFont titleFont;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownTitle = dialog->windowTitle();
            dialogWidth = dialog->width();
            titleFont = dialog->font();
            dialog->reject();
        });
        InputDialog::setTestMode(false);
        editor.newDatabaseButtonclicked();
        InputDialog::setTestMode(true);
        QCoreApplication::removeTranslator(&translator);

        QTEST(shownTitle, "title");
        // The title bar shows the title, then the program's name, beside its buttons.
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const QString barText = shownTitle + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
        const int needed = metrics.horizontalAdvance(barText) + 4 * metrics.height();
        QVERIFY2(dialogWidth >= needed,
                 qPrintable(QStringLiteral("dialog %1 px, title bar needs %2 px").arg(dialogWidth).arg(needed)));
    }
};

KELV_TEST_MAIN(TestReadableWidths)
#include "tst_readablewidths.moc"
