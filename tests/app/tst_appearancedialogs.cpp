/*
 * Qt Test case for the appearance dialog (Erscheinungsbild) and the directive editor
 * (RadionikSettings), run both on their own and through a live Camera main window, plus the
 * license and about message boxes. init gives every test slot a fresh Camera after clearing the
 * home folder. cleanup deletes any leftover appearance dialog, destroys the window and flushes
 * deferred deletions. Dialogs are opened by triggering the window's menu actions and then found:
 * the appearance dialog among top-level widgets, the editor among the window's children. Results
 * are read from the window's panel widgets, the rsH range slider and its labels, and from values
 * the fixture reads back from stored settings.
 */
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/erscheinungsbild.h"
#include "app/radioniksettings.h"
#include "ui_camera.h"
#include "ui_erscheinungsbild.h"
#include "ui_radioniksettings.h"
#include "widgets/rangeslider.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>

#include <memory>

class TestAppearanceDialogs : public QObject
{
    Q_OBJECT

private:
    // Owned here and rebuilt by init before each test slot; a test that resets it must create a
    // new one, or cleanup and later steps would use a null window.
    std::unique_ptr<Camera> camera;

    // The appearance dialog has no parent, so it is found among the top-level windows.
    static Erscheinungsbild* openAppearanceDialog(Camera* window)
    {
        // The search runs right after the trigger, so the action must show the dialog at once.
        // Only a visible dialog counts, so a hidden one still waiting for deletion is skipped. The
        // result is nullptr when none is found, and callers check it with QVERIFY.
        window->ui->actionAppearance->trigger();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Erscheinungsbild*>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    static RadionikSettings* openDirectiveEditor(Camera* window)
    {
        window->ui->actionRadionc_Settings->trigger();
        // findChildren searches recursively, so the editor is found wherever it sits under the
        // window. Skipping invisible editors keeps an already closed one from an earlier open out
        // of the result.
        const QList<RadionikSettings*> dialogs = window->findChildren<RadionikSettings*>();
        for (RadionikSettings* dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    static QPushButton* button(QDialog* dialog, QDialogButtonBox::StandardButton which)
    {
        // Takes the first button box in the dialog; both dialogs have exactly one.
        return dialog->findChild<QDialogButtonBox*>()->button(which);
    }

    static void flushDeletions()
    {
        // Destroys every object queued with deleteLater right away, for all receivers. Without it,
        // closed dialogs and a reset window would live on into later checks or tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Called by name through the meta-object, so writeSettings must stay a slot or invokable. The
    // return value is ignored, so a renamed slot would only show up as failed stored-value checks.
    void writeSettings() { QMetaObject::invokeMethod(camera.get(), "writeSettings"); }

private slots:
    void init()
    {
        // Clearing must come before the Camera is built, so the window starts from default
        // settings and stored-value checks see only what the test wrote.
        KelvTest::clearHome();
        camera = std::make_unique<Camera>();
        camera->show();
        // Waiting for exposure lets the layout give the panels real widths before tests read them.
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        // Start-up may report a missing camera; only the boxes of the test count.
        MessageBox::clearShown();
    }

    void cleanup()
    {
        // Appearance dialogs have no parent, so camera.reset would not remove one left open by a
        // test that stopped early. Left alone, it would be found by the next test's top-level
        // search.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<Erscheinungsbild*>(widget))
                delete widget;
        }
        camera.reset();
        // The editor, as a child of the window, goes away with it; the flush also destroys objects
        // queued for deletion during the test.
        flushDeletions();
    }

    void appearanceForm()
    {
        Erscheinungsbild dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("Erscheinungsbild"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Erscheinungsbild"));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.size(), QSize(400, 493));

        auto* outer = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_2"));
        auto* rows = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
        QVERIFY(outer && rows);
        // The outer layout is the dialog's own layout and holds the row layout first and the
        // button box second.
        QCOMPARE(dialog.layout(), outer);
        QCOMPARE(outer->itemAt(0)->layout(), rows);
        QCOMPARE(outer->itemAt(1)->widget()->objectName(), QStringLiteral("buttonBox_erscheinungsbild"));
        QCOMPARE(rows->count(), 3);

        const QStringList labels{QStringLiteral("label"), QStringLiteral("label_2"), QStringLiteral("label_3")};
        const QStringList spins{QStringLiteral("spinBox_breiteDatenbankenBreich"),
                                QStringLiteral("spinBox_breiteKameraBereich"), QStringLiteral("spinBox_maxResults")};
        const QStringList germanTexts{QStringLiteral("Minimale Breite\nDatenbankbereich"),
                                      QStringLiteral("Minimale Breite\nKamerabereich"),
                                      QStringLiteral("Resultate-Regler -\nMaximale Resultate")};
        // Minimum and maximum for each spin box, in the same order as the labels and spins lists;
        // spinBoxesClampValues relies on these bounds.
        const QList<QPair<int, int>> ranges{{50, 1000}, {200, 1000}, {0, 999}};
        for (int i = 0; i < 3; ++i) {
            QLayout* row = rows->itemAt(i)->layout();
            auto* label = qobject_cast<QLabel*>(row->itemAt(0)->widget());
            auto* spin = qobject_cast<QSpinBox*>(row->itemAt(1)->widget());
            QVERIFY(label && spin);
            QCOMPARE(label->objectName(), labels.at(i));
            QCOMPARE(label->text(), germanTexts.at(i));
            QCOMPARE(spin->objectName(), spins.at(i));
            QCOMPARE(spin->minimum(), ranges.at(i).first);
            QCOMPARE(spin->maximum(), ranges.at(i).second);
            QCOMPARE(spin->minimumWidth(), 80);
            QCOMPARE(spin->maximumWidth(), 80);
        }
        // Shown, the rows stand apart inside the dialog, each label beside its spin box.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QRect above;
        for (int i = 0; i < 3; ++i) {
            QLayout* row = rows->itemAt(i)->layout();
            const QRect label = row->itemAt(0)->widget()->geometry();
            const QRect spin = row->itemAt(1)->widget()->geometry();
            // Shrinking the dialog rectangle by one pixel on each side means label and spin box
            // must lie strictly inside, not touch the edge.
            QVERIFY(dialog.rect().adjusted(1, 1, -1, -1).contains(label.united(spin)));
            QVERIFY(!label.intersects(spin));
            // above starts as a null QRect with top 0 and height 0, so its bottom() is -1, and the
            // first row passes for any top of 0 or more. After that, each row must start below the
            // union of the row before.
            QVERIFY(label.top() > above.bottom() && spin.top() > above.bottom());
            above = label.united(spin);
        }
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->minimumWidth(), 200);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("label"))->wordWrap());
        // 20 is the form's default for the results maximum.
        QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_maxResults"))->value(), 20);

        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox_erscheinungsbild"));
        QCOMPARE(box->orientation(), Qt::Horizontal);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }

    void englishTextsOfTheAppearanceDialog()
    {
        QMetaObject::invokeMethod(camera.get(), "on_actionEnglish_triggered");
        Erscheinungsbild dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Appearance"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Minimum width\nDatabases area"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Minimum width\nCamera area"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_3"))->text(),
                 QStringLiteral("Results slider -\nMaximum results"));
        RadionikSettings editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("Directive Editor"));
        QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("pushButton"))->text(), QStringLiteral("Restore Default"));
        QMetaObject::invokeMethod(camera.get(), "on_actionDeutsch_triggered");
    }

    void spinBoxesClampValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // which picks the spin box: 0 database area, 1 camera area, 2 maximum results. shown is
        // the value after clamping to the ranges from appearanceForm, for example 1500 becomes
        // 1000 and 10 becomes 50.
        QTest::newRow("database panel too narrow") << 0 << 10 << 50;
        QTest::newRow("database panel too wide") << 0 << 1500 << 1000;
        QTest::newRow("camera panel 1200 wide") << 1 << 1200 << 1000;
        QTest::newRow("camera panel too narrow") << 1 << 100 << 200;
        QTest::newRow("maximum results negative") << 2 << -5 << 0;
        QTest::newRow("maximum results too large") << 2 << 5000 << 999;
        QTest::newRow("maximum results in range") << 2 << 35 << 35;
    }

    void spinBoxesClampValues()
    {
        QFETCH(int, which);
        QFETCH(int, value);
        QFETCH(int, shown);
        Erscheinungsbild dialog;
        QSpinBox* spin = nullptr;
        if (which == 0) {
            dialog.setValueBreiteDatenbankBereich(value);
            spin = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_breiteDatenbankenBreich"));
        } else if (which == 1) {
            // setValueBreiteKonsole is the setter that fills the camera-area spin box.
            dialog.setValueBreiteKonsole(value);
            spin = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_breiteKameraBereich"));
        } else {
            dialog.setValueMaximumResults(value);
            spin = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_maxResults"));
        }
        // Out-of-range input ends at the nearest bound, for example -5 for maximum results shows
        // as 0; 35 is inside 0..999 and is kept.
        QCOMPARE(spin->value(), shown);
    }

    void okHidesFirstThenSendsTheThreeValuesInOrder()
    {
        Erscheinungsbild dialog;
        dialog.show();
        dialog.setValueBreiteDatenbankBereich(321);
        dialog.setValueBreiteKonsole(456);
        dialog.setValueMaximumResults(42);
        QStringList order;
        // Checking visibility inside the first signal shows the dialog is hidden before any value
        // is sent. A QVERIFY in a lambda returns only from the lambda, but the failure is still
        // recorded.
        connect(&dialog, &Erscheinungsbild::okayGedruecktDatenbankBereich, this, [&](int v) {
            QVERIFY(!dialog.isVisible());
            order << QStringLiteral("db %1").arg(v);
        });
        connect(&dialog, &Erscheinungsbild::okayGedruecktBreiteKonsole, this,
                [&](int v) { order << QStringLiteral("console %1").arg(v); });
        connect(&dialog, &Erscheinungsbild::okayGedruecktMaximumResults, this,
                [&](int v) { order << QStringLiteral("max %1").arg(v); });
        // click runs the slots at once, so order is complete when the next line compares it; the
        // expected order is database width, camera width, maximum results.
        button(&dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(order, QStringList({"db 321", "console 456", "max 42"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void appearanceDialogShowsTheCurrentState()
    {
        // A maximum other than the default 20 shows the dialog reads the slider's current maximum
        // rather than a fixed value.
        camera->rsH->setMaximum(57);
        Erscheinungsbild* dialog = openAppearanceDialog(camera.get());
        QVERIFY(dialog);
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // The window's widths are clamped with qBound to the spin-box ranges, because the spin box
        // can only show values inside them.
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_breiteDatenbankenBreich"))->value(),
                 qBound(50, camera->ui->widget->width(), 1000));
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_breiteKameraBereich"))->value(),
                 qBound(200, camera->ui->widget_bedienung->width(), 1000));
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_maxResults"))->value(), 57);
    }

    void okReachesTheMainWindowAndTheSettingsFile_data()
    {
        QTest::addColumn<int>("breiteDatenbanken");
        QTest::addColumn<int>("breiteKamera");
        QTest::addColumn<int>("maximumResults");
        // Columns give the database width, camera width and results maximum. The narrowest row
        // uses the spin-box minima 50 and 200, and 0 is the smallest maximum.
        QTest::newRow("wider panels, 50 results") << 260 << 330 << 50;
        QTest::newRow("narrowest panels") << 50 << 200 << 7;
        QTest::newRow("no results") << 220 << 300 << 0;
    }

    void okReachesTheMainWindowAndTheSettingsFile()
    {
        QFETCH(int, breiteDatenbanken);
        QFETCH(int, breiteKamera);
        QFETCH(int, maximumResults);
        Erscheinungsbild* dialog = openAppearanceDialog(camera.get());
        QVERIFY(dialog);
        QVERIFY(!camera->isUserChangedWidthWidget);
        dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_breiteDatenbankenBreich"))->setValue(breiteDatenbanken);
        dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_breiteKameraBereich"))->setValue(breiteKamera);
        dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_maxResults"))->setValue(maximumResults);
        button(dialog, QDialogButtonBox::Ok)->click();

        QVERIFY(camera->isUserChangedWidthWidget);
        // OK pins each panel by setting its minimum and maximum width to the same value.
        QCOMPARE(camera->ui->widget->minimumWidth(), breiteDatenbanken);
        QCOMPARE(camera->ui->widget->maximumWidth(), breiteDatenbanken);
        QCOMPARE(camera->ui->widget_bedienung->minimumWidth(), breiteKamera);
        QCOMPARE(camera->ui->widget_bedienung->maximumWidth(), breiteKamera);
        // After OK the slider spans 0 to the new maximum with both handles at the ends, and the
        // two labels show those ends as text.
        QCOMPARE(camera->rsH->minimum(), 0);
        QCOMPARE(camera->rsH->maximum(), maximumResults);
        QCOMPARE(camera->rsH->lowerValue(), 0);
        QCOMPARE(camera->rsH->upperValue(), maximumResults);
        QCOMPARE(camera->ui->label_rangeValueLow->text(), QStringLiteral("0"));
        QCOMPARE(camera->ui->label_rangeValueHigh->text(), QString::number(maximumResults));

        // The real width follows only after the layout handles its events, so QTRY_COMPARE keeps
        // retrying until the timeout.
        QTRY_COMPARE(camera->ui->widget->width(), breiteDatenbanken);
        QTRY_COMPARE(camera->ui->widget_bedienung->width(), breiteKamera);
        // The stored values are read back from the settings, so the window must write them first.
        writeSettings();
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("isUserChangedWidthWidget")).toBool(), true);
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("minimumWidthWidgetDatenbanken")).toInt(), breiteDatenbanken);
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("minimumWidthWidgetKamera")).toInt(), breiteKamera);
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("maximumResultsSlider")).toInt(), maximumResults);

    }

    void okAtOnceKeepsTheMaximumButMovesTheHandles()
    {
        // Starting state of a fresh window: maximum 20, handles at 1 and 6.
        QCOMPARE(camera->rsH->maximum(), 20);
        QCOMPARE(camera->rsH->lowerValue(), 1);
        QCOMPARE(camera->rsH->upperValue(), 6);
        const int breiteDatenbanken = qBound(50, camera->ui->widget->width(), 1000);
        const int breiteKamera = qBound(200, camera->ui->widget_bedienung->width(), 1000);
        Erscheinungsbild* dialog = openAppearanceDialog(camera.get());
        QVERIFY(dialog);
        // Accepting unchanged values keeps maximum 20 but moves the handles to 0 and 20. It still
        // pins both panels to their clamped current widths.
        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(camera->rsH->maximum(), 20);
        QCOMPARE(camera->rsH->lowerValue(), 0);
        QCOMPARE(camera->rsH->upperValue(), 20);
        QCOMPARE(camera->ui->widget->minimumWidth(), breiteDatenbanken);
        QCOMPARE(camera->ui->widget->maximumWidth(), breiteDatenbanken);
        QCOMPARE(camera->ui->widget_bedienung->minimumWidth(), breiteKamera);
        QCOMPARE(camera->ui->widget_bedienung->maximumWidth(), breiteKamera);
    }

    void cancelChangesNothing()
    {
        // Widths before the dialog opens; Cancel must leave them as they are.
        const int minDb = camera->ui->widget->minimumWidth();
        const int maxDb = camera->ui->widget->maximumWidth();
        const int minCam = camera->ui->widget_bedienung->minimumWidth();
        Erscheinungsbild* dialog = openAppearanceDialog(camera.get());
        QVERIFY(dialog);
        dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_breiteDatenbankenBreich"))->setValue(77);
        dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_maxResults"))->setValue(3);
        button(dialog, QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(!camera->isUserChangedWidthWidget);
        QCOMPARE(camera->ui->widget->minimumWidth(), minDb);
        QCOMPARE(camera->ui->widget->maximumWidth(), maxDb);
        QCOMPARE(camera->ui->widget_bedienung->minimumWidth(), minCam);
        QCOMPARE(camera->rsH->maximum(), 20);
        QCOMPARE(camera->rsH->upperValue(), 6);
        writeSettings();
        // With a cleared home, none of the three keys may be stored at all after Cancel.
        QVERIFY(!KelvTest::CameraFixture::isStored(QStringLiteral("minimumWidthWidgetDatenbanken")));
        QVERIFY(!KelvTest::CameraFixture::isStored(QStringLiteral("minimumWidthWidgetKamera")));
        QVERIFY(!KelvTest::CameraFixture::isStored(QStringLiteral("maximumResultsSlider")));
    }

    void closedDialogsAreNotKept()
    {
        Erscheinungsbild* appearance = openAppearanceDialog(camera.get());
        QVERIFY(appearance);
        // QPointer turns null when its object is destroyed, so null after flushDeletions shows
        // each dialog was deleted once closed, not kept for reuse.
        QPointer<Erscheinungsbild> watchedAppearance(appearance);
        button(appearance, QDialogButtonBox::Ok)->click();
        RadionikSettings* editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        QPointer<RadionikSettings> watchedEditor(editor);
        button(editor, QDialogButtonBox::Cancel)->click();
        flushDeletions();
        QVERIFY(watchedAppearance.isNull());
        QVERIFY(watchedEditor.isNull());
    }

    void directiveEditorForm()
    {
        RadionikSettings dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("RadionikSettings"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Direktiven-Editor"));
        QCOMPARE(dialog.size(), QSize(600, 400));
        // Non-modal, while the appearance dialog is application modal.
        QCOMPARE(dialog.windowModality(), Qt::NonModal);
        auto* outer = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_2"));
        auto* row = dialog.findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout"));
        auto* column = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
        QCOMPARE(dialog.layout(), outer);
        QCOMPARE(outer->itemAt(0)->layout(), row);
        QCOMPARE(outer->itemAt(1)->widget()->objectName(), QStringLiteral("buttonBox"));
        QCOMPARE(row->itemAt(0)->layout(), column);
        QCOMPARE(row->itemAt(1)->widget()->objectName(), QStringLiteral("textEdit"));
        QCOMPARE(column->itemAt(0)->widget()->objectName(), QStringLiteral("label"));
        // The vertically expanding spacer sits between label and button in the left column.
        QSpacerItem* spacer = column->itemAt(1)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(20, 40));
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(column->itemAt(2)->widget()->objectName(), QStringLiteral("pushButton"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("<html><head/><body><p align=\"center\">Radionik</p>"
                                "<p align=\"center\">Direktive</p></body></html>"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("pushButton"))->text(),
                 QStringLiteral("Standard wiederherstellen"));
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(box->orientation(), Qt::Horizontal);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    }

    void directiveEditorShowsTheCurrentDirective()
    {
        camera->customDirective = QStringLiteral("Zum Wohle aller.");
        RadionikSettings* editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        // The editor has the window as parent, unlike the parentless appearance dialog, which is
        // why the two are searched for in different ways.
        QCOMPARE(editor->parent(), camera.get());
        QCOMPARE(editor->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(),
                 QStringLiteral("Zum Wohle aller."));
    }

    void directiveEditing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("expectFactory");
        QTest::addColumn<QString>("expected");
        // Columns: text typed, whether Restore Default is clicked, whether Save or Cancel closes,
        // whether expected becomes the factory directive, and the expected directive. Restore
        // followed by Cancel keeps Vorher., because restore only fills the text edit.
        QTest::newRow("edited and saved") << "Nur Gutes." << false << true << false << "Nur Gutes.";
        QTest::newRow("edited and cancelled") << "Nur Gutes." << false << false << false << "Vorher.";
        QTest::newRow("restore and save") << "Nur Gutes." << true << true << true << QString();
        QTest::newRow("restore and cancel") << "Nur Gutes." << true << false << false << "Vorher.";
        QTest::newRow("empty text saved") << "" << false << true << false << "";
    }

    void directiveEditing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, restore);
        QFETCH(bool, save);
        QFETCH(bool, expectFactory);
        QFETCH(QString, expected);
        if (expectFactory)
            expected = camera->factoryDirective;
        // processRadionikText sets a known directive and stores it at once, as the next line
        // checks without calling writeSettings.
        QMetaObject::invokeMethod(camera.get(), "processRadionikText", Q_ARG(QString, QStringLiteral("Vorher.")));
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("customDirective")).toString(), QStringLiteral("Vorher."));

        RadionikSettings* editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        auto* text = editor->findChild<QTextEdit*>(QStringLiteral("textEdit"));
        text->setPlainText(typed);
        if (restore) {
            editor->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            // Restore puts the factory directive into the text edit only; customDirective stays
            // unchanged until Save.
            QCOMPARE(text->toPlainText(), camera->factoryDirective);
            QCOMPARE(camera->customDirective, QStringLiteral("Vorher."));
        }
        button(editor, save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel)->click();
        QVERIFY(!editor->isVisible());
        QCOMPARE(camera->customDirective, expected);
        // Both paths check the stored value straight away, so Save writes the directive without
        // writeSettings, and Cancel leaves the stored Vorher. in place.
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("customDirective")).toString(), expected);
    }

    void emptyDirectiveSurvivesARestartAndCanBeRestored()
    {
        RadionikSettings* editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        editor->findChild<QTextEdit*>(QStringLiteral("textEdit"))->clear();
        button(editor, QDialogButtonBox::Save)->click();
        QCOMPARE(camera->customDirective, QString());

        // The window is rebuilt without clearing the home folder, so it reads the saved settings.
        // An empty directive must come back empty and not be replaced by the factory text.
        camera.reset();
        flushDeletions();
        camera = std::make_unique<Camera>();
        QCOMPARE(camera->customDirective, QString());

        editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        editor->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        button(editor, QDialogButtonBox::Save)->click();
        QCOMPARE(camera->customDirective, camera->factoryDirective);
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("customDirective")).toString(), camera->factoryDirective);
    }

    void htmlDirectiveIsShownRichAndSavedPlain()
    {
        // Assigned directly and not stored. The text edit renders the tags, so its plain text and
        // the directive saved from it keep only the words.
        camera->customDirective = QStringLiteral("<b>Frieden</b> und <i>Freude</i>");
        RadionikSettings* editor = openDirectiveEditor(camera.get());
        QVERIFY(editor);
        auto* text = editor->findChild<QTextEdit*>(QStringLiteral("textEdit"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Frieden und Freude"));
        button(editor, QDialogButtonBox::Save)->click();
        QCOMPARE(camera->customDirective, QStringLiteral("Frieden und Freude"));
    }

    void licenseNotice()
    {
        camera->ui->actionLicense->trigger();
        // init cleared the record of boxes shown at start-up, so exactly one entry means the
        // action showed one box.
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("KElV"));
        QCOMPARE(box.text, QStringLiteral("Lizenz Information. \nDiese Software wurde erstellt mit Qt unter LGPL Lizenz."));
    }

    void aboutBox_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("disclaimer");
        QTest::newRow("deutsch") << false
                                 << QStringLiteral("Die Software und Ihre Dokumentation wird \"wie sie ist\" und ohne "
                                                   "jede Gewährleistung für Funktion, Korrektheit, Fehlerfreiheit oder "
                                                   "der Eignung für einen bestimmten Zweck zur Verfügung gestellt.\n"
                                                   "Die Art und Weise der Informationsgewinnung dieses Systems ist "
                                                   "experimentell und von Schulmedizin und Wissenschaft nicht anerkannt.\n"
                                                   "Die Benutzung und Verwendung der erhaltenen Ergebnisse liegt in "
                                                   "Ihrer eigenen Verantwortung und Risiko.");
        QTest::newRow("english")
            << true
            << QStringLiteral("The software and its documentation are provided \"as is\" and without any warranty of "
                              "function, correctness, freedom from errors or fitness for a particular purpose.\n"
                              "The way this system gains information is experimental and not recognised by "
                              "conventional medicine and science.\n"
                              "Using the system and the results it gives is at your own responsibility and risk.");
    }

    void aboutBox()
    {
        QFETCH(bool, english);
        QFETCH(QString, disclaimer);
        if (english)
            QMetaObject::invokeMethod(camera.get(), "on_actionEnglish_triggered");
        camera->ui->actionAbout->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("KElV 4.2.2"));
        // The program word, its version and the disclaimer: no other line, no maker.
        QCOMPARE(box.text, QStringLiteral("KElV  4.2.2\n\n") + disclaimer);
        if (english)
            QMetaObject::invokeMethod(camera.get(), "on_actionDeutsch_triggered");
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp file.
KELV_TEST_MAIN(TestAppearanceDialogs)
#include "tst_appearancedialogs.moc"
