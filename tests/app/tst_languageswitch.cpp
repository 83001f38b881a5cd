// A language chosen in the menu holds at once for every text: the main window's lists,
// the windows kept hidden meanwhile (the Sync Center) and the toolkit's own widgets (the
// date chooser's calendar) alike.
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "sync/synccenter.h"
#include "ui_camera.h"
#include "ui_synccenter.h"
#include "widgets/datetimechooser.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// Each test function gets a main window from the fixture in init and has it torn down in cleanup,
// so every data row starts with a window of its own.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, once for each data row, so window always
    // points at the window of the running row.
    void init() { window = fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    // slot names the menu slot that chooses the language, firstMode is the text expected at index
    // 0 of the result mode combo box, and monday is the calendar's name for day 1.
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
    // The combo box is checked through polling because its texts may change only after events are
    // processed; the date chooser is made after the switch, so its calendar shows the locale in
    // force when it was built.
    void everyTextFollowsTheLanguage()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, firstMode);
        QFETCH(QString, monday);
        // Start from the other language, so that the switch is what changes the texts.
        QVERIFY(fixture.invoke(slot == "on_actionEnglish_triggered" ? "on_actionDeutsch_triggered"
                                                                    : "on_actionEnglish_triggered"));
        // QTRY_VERIFY keeps processing events until the condition holds or its timeout runs out,
        // so a retranslation that arrives through the event loop is still seen.
        QTRY_VERIFY(window->ui->comboBox->itemText(0) != firstMode);

        QVERIFY(fixture.invoke(slot.constData()));
        QTRY_COMPARE(window->ui->comboBox->itemText(0), firstMode);
        // Two switches in a row still leave exactly three entries, so retranslating replaces the
        // items instead of appending a second set.
        QCOMPARE(window->ui->comboBox->count(), 3);

        // No parent is given; the chooser lives on the stack and is destroyed at the end of the
        // test.
        DateTimeChooser chooser(nullptr);
        const QCalendarWidget* calendar = chooser.findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        // QLocale numbers days from 1 for Monday to 7 for Sunday, so dayName(1) is the locale's
        // name for Monday.
        QCOMPARE(calendar->locale().dayName(1), monday);
        chooser.close();
    }

    // rowTexts holds the texts of columns 2, 3 and 4 of one files row, joined with '|', and its
    // first section is the location a record carries.
    void syncCenterFollowsTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("rowTexts");
        QTest::newRow("English") << QByteArray("on_actionEnglish_triggered")
                                 << QStringList{"Files", "Factory Databases", "Community Databases", "Archive", "Remove"}
                                 << "All" << QStringList{"Sync", "Download", "Restore file", "Exit"} << "Location"
                                 << "Local|Local only|Database";
        QTest::newRow("German") << QByteArray("on_actionDeutsch_triggered")
                                << QStringList{"Dateien", "Werk-Datenbanken", "Community-Datenbanken", "Archiv",
                                               "Entfernen"}
                                << "Alle" << QStringList{"Sync", "Herunterladen", "Datei wiederherstellen", "Beenden"}
                                << "Ort" << "Lokal|Nur Lokal|Datenbank";
    }
    void syncCenterFollowsTheLanguage()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QStringList, tabs);
        QFETCH(QString, all);
        QFETCH(QStringList, buttons);
        QFETCH(QString, location);
        QFETCH(QString, rowTexts);
        QVERIFY(fixture.invoke(slot == "on_actionEnglish_triggered" ? "on_actionDeutsch_triggered"
                                                                    : "on_actionEnglish_triggered"));
        // resultModeAfter(slot) gives the same text as firstMode in the test above; waiting until
        // it is not shown makes sure the other language is in force before the table is built.
        QTRY_VERIFY(window->ui->comboBox->itemText(0) != resultModeAfter(slot));

        // The databases here and not on the server give the files table its rows, built in
        // the language before the switch.
        SyncCenter center;
        center.show();
        center.localFiles = center.scanLocalFiles();
        // An empty JSON array stands for a server with nothing on it, so each local file found
        // becomes an upload record.
        center.compareSyncFiles(QByteArray("[]"));
        // Without records the row checks below would pass on an empty table.
        QVERIFY(!center.uploadFiles.isEmpty());

        QVERIFY(fixture.invoke(slot.constData()));
        // The first tab's text is polled because the Sync Center, made before the switch, is
        // retranslated only once the change reaches it.
        QTRY_COMPARE(center.ui->tabWidget->tabText(0), tabs.first());

        const Ui::SyncCenter* form = center.ui.built();
        QStringList shownTabs;
        for (int tab = 0; tab < form->tabWidget->count(); ++tab)
            shownTabs << form->tabWidget->tabText(tab);
        QCOMPARE(shownTabs, tabs);
        for (const QCheckBox* box : {form->checkBox_selectAll_filesDownload, form->checkBox_checkAllFactoryDatabases,
                                     form->checkBox_checkAllCommunityDatabases, form->checkBox_allItemsArchiveInCloud,
                                     form->checkBox_selectAllFilesRemove})
            QCOMPARE(box->text(), all);
        QCOMPARE((QStringList{form->pushButton_downloadFiles->text(), form->pushButton_downloadFactoryDatabases->text(),
                              form->pushButton_downloadArchiveFromCloud->text(), form->pushButton_exit->text()}),
                 buttons);
        const QAbstractItemModel* files = form->tableWidget_filesForSyncing->model();
        // Column 2 of the files table is the location column whose header is checked against
        // location.
        QCOMPARE(files->headerData(2, Qt::Horizontal).toString(), location);

        // The rows and the records behind them speak the new language, so the actions, which
        // compare them with their own texts, still recognise them.
        QCOMPARE(files->rowCount(), center.uploadFiles.size());
        for (int row = 0; row < files->rowCount(); ++row) {
            QCOMPARE((QStringList{files->index(row, 2).data().toString(), files->index(row, 3).data().toString(),
                                  files->index(row, 4).data().toString()}
                          .join(QLatin1Char('|'))),
                     rowTexts);
        }
        // The location stored in each record is the first section of rowTexts, for example "Local"
        // in English and "Lokal" in German.
        for (const SyncFile& record : qAsConst(center.uploadFiles))
            QCOMPARE(record.location, rowTexts.section(QLatin1Char('|'), 0, 0));

        // No placeholder of the form shows, in either language.
        for (const QLabel* label : center.findChildren<QLabel*>())
            QVERIFY2(label->text() != QLatin1String("TextLabel"), qPrintable(label->objectName()));
        center.close();
    }

    // The main window is moved partly off the top left of the screen and made active, and a
    // chooser made then must still lie wholly within the available area; the failure message gives
    // its position and size.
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
    // The first result mode's text once the language of slot is chosen.
    static QString resultModeAfter(const QByteArray& slot)
    {
        // Returns the same texts as the firstMode column of everyTextFollowsTheLanguage_data for
        // the two slots.
        return slot == "on_actionEnglish_triggered" ? QStringLiteral("of all selected db")
                                                    : QString::fromUtf8("von ALLEN gewählten DB [Einträge Fairness]");
    }

    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;
};

KELV_TEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
