// A second press on a companion's button brings the open window back, also from
// the task bar, in the state it had before it was minimised.
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "app/trackedwindows.h"
#include "databases/editor.h"
#include "ui_camera.h"

#include <QPointer>

class TestTrackedWindows : public QObject
{
    Q_OBJECT

private slots:
    void minimisedWindowComesBackInItsState_data()
    {
        // Each row shows the window in one state before it is minimised; the test expects that
        // state back.
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void minimisedWindowComesBackInItsState()
    {
        QFETCH(bool, maximised);
        QWidget window;
        if (maximised)
            window.showMaximized();
        else
            window.show();
        // The minimised flag is added to the current state rather than replacing it, so a
        // maximised window keeps Qt::WindowMaximized and can return to it.
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QVERIFY(window.isMinimized());
        QList<QWidget*> list{&window};
        // raiseListed must return true for a list holding the window and bring the window out of
        // the minimised state.
        QVERIFY(TrackedWindows::raiseListed(list));
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QCOMPARE(window.isMaximized(), maximised);
    }

    void secondPressOnTheEditorButtonRestoresTheEditor()
    {
        KelvTest::CameraFixture fixture;
        Camera* camera = fixture.setUp();
        camera->ui->pushButton_editor->click();
        QCOMPARE(editorListe.size(), 1);
        // The QPointer turns null if the editor is deleted, so the comparison after the second
        // press also catches a replaced window.
        QPointer<Editor> editor = editorListe.first();
        editor->showMinimized();
        QVERIFY(editor->isMinimized());

        camera->ui->pushButton_editor->click();
        QCOMPARE(editorListe.size(), 1);
        QCOMPARE(editorListe.first(), editor.data());
        QVERIFY(!editor->isMinimized());
        QVERIFY(editor->isVisible());
        TrackedWindows::closeAndDelete(editorListe);
        fixture.tearDown();
    }
};

KELV_TEST_MAIN(TestTrackedWindows)
#include "tst_trackedwindows.moc"
