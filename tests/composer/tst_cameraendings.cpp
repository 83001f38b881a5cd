// The composer, the devices register and the editor stop the main window's camera for a
// picture of their own. However that capture ends, the main window has its live camera
// again once the last capture window has let go of the device, each picture goes where
// it was asked for, and a picture is never dropped without a word.
#include "testenvironment.h"
#include "camerafixture.h"
#include "capturetesthelpers.h"
#include "picturefixtures.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "clients/klient.h"
#include "composer/externdevices.h"
#include "composer/senden.h"
#include "composer/sendrows.h"
#include "composer/singledevice.h"
#include "databases/editor.h"
#include "ui_senden.h"

#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>

#include <map>
#include <memory>

using namespace CaptureTest;

namespace {

enum class Asker { Composer, Devices, Editor };
enum class Ending { Picture, CaptureWindowClosed, AskerClosed, AskerClosedDuringPhoto };

// The composer, the devices register or the editor, opened from the main window; the
// composer and the register with one row whose picture is taken with the camera, the
// editor with a database whose picture is.
class AskingWindow
{
public:
    AskingWindow(Camera* mainWindow, Asker asker)
        : asker(asker)
    {
        switch (asker) {
        case Asker::Composer:
            mainWindow->openSendenWindow();
            senden = topLevels<Senden>().value(0);
            senden->on_addNewLineAction_clicked(QStringLiteral("destination"));
            break;
        case Asker::Devices:
            mainWindow->on_pushButton_inputOutput_clicked();
            devices = topLevels<ExternDevices>().value(0);
            devices->on_pushButton_clicked();
            row = devices->findChild<SingleDevice*>();
            break;
        case Asker::Editor: {
            QMetaObject::invokeMethod(mainWindow, "on_pushButton_editor_clicked");
            editor = editorListe.value(0);
            auto* databases = editor->findChild<QListWidget*>(QStringLiteral("listWidget"));
            if (databases && databases->count() > 0)
                editor->itemClicked(databases->item(0));
            break;
        }
        }
    }

    QWidget* window() const
    {
        switch (asker) {
        case Asker::Composer:
            return senden;
        case Asker::Devices:
            return devices;
        case Asker::Editor:
            return editor;
        }
        return nullptr;
    }
    bool isOpen() const { return window() != nullptr; }

    // The composer takes each picture for a row of its own, added as needed.
    void askForCameraPicture(int composerRow = 0)
    {
        switch (asker) {
        case Asker::Composer:
            while (senden->ui->tableWidgetResult->rowCount() <= composerRow)
                senden->on_addNewLineAction_clicked(QStringLiteral("destination"));
            senden->on_captureButtonFromCameraActionTriggered(
                senden->ui->tableWidgetResult->model()->index(composerRow, SendRows::PictureColumn));
            break;
        case Asker::Devices:
            row->on_captureFromCameraActionTriggered(row->pictureLabel);
            break;
        case Asker::Editor:
            QMetaObject::invokeMethod(editor, "on_captureFromCameraActionTriggered_globalDBPicture");
            break;
        }
    }

    QImage picture(int composerRow = 0) const
    {
        if (asker == Asker::Composer)
            return senden->ui->tableWidgetResult->item(composerRow, SendRows::PictureColumn)
                ->data(SendRows::PictureRole)
                .value<QPixmap>()
                .toImage();
        if (asker == Asker::Devices)
            return row->getSingleDeviceStruct().picture.toImage();
        return QImage();
    }

    // Both windows ask before dropping their unsaved row; the answer lets them go.
    bool close()
    {
        MessageBox::setNextAnswer(QMessageBox::Ok);
        return window()->close();
    }

private:
    Asker asker;
    QPointer<Senden> senden;
    QPointer<ExternDevices> devices;
    QPointer<SingleDevice> row;
    QPointer<Editor> editor;
};

Camera_02* captureWindow()
{
    const QList<Camera_02*> windows = topLevels<Camera_02>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// The capture window opened last: the one not among `known`.
Camera_02* newCaptureWindow(const QList<QPointer<Camera_02>>& known)
{
    const QList<Camera_02*> windows = topLevels<Camera_02>();
    for (Camera_02* window : windows) {
        if (!known.contains(window))
            return window;
    }
    return nullptr;
}

// One step that ends one of the open captures.
struct Step
{
    int capture;
    Ending ending;
};
using Steps = QList<Step>;

} // namespace

Q_DECLARE_METATYPE(Asker)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Steps)

class TestCameraEndings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mainWindow = fixture.setUp();
        mainWindow->show();
        QVERIFY(fixture.waitUntilReady());
        MessageBox::clearShown();
    }

    void cleanup()
    {
        qDeleteAll(sendenListe);
        sendenListe.clear();
        aktuellesSenden = nullptr;
        qDeleteAll(topLevels<ExternDevices>());
        qDeleteAll(editorListe);
        editorListe.clear();
        fixture.tearDown();
    }

    void mainCameraRunsAgainAfterEveryEnding_data()
    {
        QTest::addColumn<Asker>("asker");
        QTest::addColumn<Ending>("ending");

        const QList<QPair<const char*, Asker>> askers{{"composer", Asker::Composer}, {"devices", Asker::Devices}};
        for (const auto& asker : askers) {
            QTest::addRow("%s, picture delivered", asker.first) << asker.second << Ending::Picture;
            QTest::addRow("%s, capture window closed", asker.first) << asker.second << Ending::CaptureWindowClosed;
            QTest::addRow("%s, asking window closed", asker.first) << asker.second << Ending::AskerClosed;
            QTest::addRow("%s, asking window closed during the photo", asker.first)
                << asker.second << Ending::AskerClosedDuringPhoto;
        }
    }

    void mainCameraRunsAgainAfterEveryEnding()
    {
        QFETCH(Asker, asker);
        QFETCH(Ending, ending);

        AskingWindow asking(mainWindow, asker);
        QVERIFY(asking.isOpen());
        asking.askForCameraPicture();
        QPointer<Camera_02> capture = captureWindow();
        QVERIFY(capture);
        // The capture window opens the device the main window uses.
        QTRY_VERIFY(mainWindow->camera()->state() != QCamera::ActiveState);
        QVERIFY(waitUntilReady(capture));

        switch (ending) {
        case Ending::Picture: {
            QSignalSpy delivered(capture, &Camera_02::camera_02HatBildFertig);
            takePhoto(capture);
            // Delivered twice, as taken and as read back from its file; the row keeps the last.
            QTRY_VERIFY(!capture);
            QVERIFY(!delivered.isEmpty());
            KELV_COMPARE_PICTURES(asking.picture(), delivered.last().first().value<QImage>());
            break;
        }
        case Ending::CaptureWindowClosed:
            QVERIFY(capture->close());
            break;
        case Ending::AskerClosed:
            QVERIFY(asking.close());
            // Nothing is left to take a picture for a window that has gone.
            QTRY_VERIFY(!capture);
            break;
        case Ending::AskerClosedDuringPhoto:
            takePhoto(capture);
            QVERIFY(asking.close());
            // The capture window keeps the device until its photo is in.
            QVERIFY(capture);
            QVERIFY(mainWindow->camera()->state() != QCamera::ActiveState);
            QTRY_VERIFY(!capture);
            break;
        }

        QTRY_VERIFY(!capture);
        QTRY_VERIFY(mainWindow->kameraIstBereit);
        QCOMPARE(mainWindow->camera()->state(), QCamera::ActiveState);

        // The closing windows ask about their unsaved row; a photo that was on its way when
        // its window closed is not dropped silently.
        const bool askedToClose = ending == Ending::AskerClosed || ending == Ending::AskerClosedDuringPhoto;
        const bool told = ending == Ending::AskerClosedDuringPhoto;
        QCOMPARE(MessageBox::shown().size(), int(askedToClose) + int(told));
        if (told)
            QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
    }

    void mainCameraWaitsForTheLastCaptureWindow_data()
    {
        // One capture per asker in the list; the composer's captures are for its rows 0, 1, ...
        QTest::addColumn<QList<Asker>>("askers");
        QTest::addColumn<Steps>("steps");

        const Ending picture = Ending::Picture;
        const Ending closed = Ending::CaptureWindowClosed;
        QTest::newRow("one from the composer") << QList<Asker>{Asker::Composer} << Steps{{0, picture}};
        QTest::newRow("two from the composer, the second closed first")
            << QList<Asker>{Asker::Composer, Asker::Composer} << Steps{{1, closed}, {0, picture}};
        QTest::newRow("two from the composer, a picture from each")
            << QList<Asker>{Asker::Composer, Asker::Composer} << Steps{{1, picture}, {0, picture}};
        QTest::newRow("three from the composer, the middle one closed first")
            << QList<Asker>{Asker::Composer, Asker::Composer, Asker::Composer}
            << Steps{{1, closed}, {0, picture}, {2, closed}};
        QTest::newRow("a device row and the editor, the device row first")
            << QList<Asker>{Asker::Devices, Asker::Editor} << Steps{{0, picture}, {1, closed}};
        QTest::newRow("a device row and the editor, the editor first")
            << QList<Asker>{Asker::Devices, Asker::Editor} << Steps{{1, closed}, {0, closed}};
    }

    void mainCameraWaitsForTheLastCaptureWindow()
    {
        QFETCH(QList<Asker>, askers);
        QFETCH(Steps, steps);

        std::map<Asker, std::unique_ptr<AskingWindow>> asking;
        QList<QPointer<Camera_02>> captures;
        QList<int> composerRows;
        // Outlives the test should a capture window outlive it.
        const auto delivered = std::make_shared<QList<QImage>>();
        int composerCaptures = 0;
        for (const Asker asker : askers) {
            std::unique_ptr<AskingWindow>& window = asking[asker];
            if (!window)
                window = std::make_unique<AskingWindow>(mainWindow, asker);
            QVERIFY(window->isOpen());
            composerRows << (asker == Asker::Composer ? composerCaptures++ : -1);
            window->askForCameraPicture(composerRows.last());
            Camera_02* capture = newCaptureWindow(captures);
            QVERIFY(capture);
            captures << capture;
            delivered->append(QImage());
            connect(capture, &Camera_02::camera_02HatBildFertig, this,
                    [delivered, index = captures.size() - 1](const QImage& bild) { (*delivered)[index] = bild; });
        }
        QTRY_VERIFY(mainWindow->camera()->state() != QCamera::ActiveState);

        for (int i = 0; i < steps.size(); ++i) {
            const QPointer<Camera_02> capture = captures.at(steps.at(i).capture);
            QVERIFY(capture);
            if (steps.at(i).ending == Ending::Picture) {
                QVERIFY(waitUntilReady(capture));
                takePhoto(capture);
            } else {
                QVERIFY(capture->close());
            }
            QTRY_VERIFY(!capture);
            // Another capture window still holds the device.
            if (i + 1 < steps.size())
                QVERIFY2(mainWindow->camera()->state() != QCamera::ActiveState, qPrintable(QString::number(i)));
        }
        QTRY_VERIFY(mainWindow->kameraIstBereit);
        QCOMPARE(mainWindow->camera()->state(), QCamera::ActiveState);

        // Each row has the picture of the window opened for it, or none.
        for (const Step& step : steps) {
            const int row = composerRows.at(step.capture);
            if (row < 0)
                continue;
            const QImage shown = asking.at(Asker::Composer)->picture(row);
            if (step.ending == Ending::Picture) {
                QVERIFY(!delivered->at(step.capture).isNull());
                QVERIFY2(KelvTest::pictureDifference(shown, delivered->at(step.capture)).isEmpty(), qPrintable(QString::number(row)));
            } else {
                QVERIFY2(shown.isNull(), qPrintable(QString::number(row)));
            }
        }
        // Two photos differ, so that rows swapping them would not pass unnoticed.
        if (delivered->size() > 1 && !delivered->at(0).isNull() && !delivered->at(1).isNull())
            QVERIFY(!KelvTest::pictureDifference(delivered->at(0), delivered->at(1)).isEmpty());
    }

    // The register holds the camera while it is open: a capture window it opens does not
    // bring the main camera back when it goes; closing the register does.
    void registerHoldsTheCameraWhileOpen()
    {
        QVERIFY(QMetaObject::invokeMethod(mainWindow, "on_pushButton_klient_clicked"));
        QCOMPARE(klientListe.size(), 1);
        const QPointer<Klient> klient = klientListe.first();
        QTRY_VERIFY(mainWindow->camera()->state() != QCamera::ActiveState);

        auto* capture = new Camera_02(nullptr);
        capture->show();
        QVERIFY(waitUntilReady(capture));
        QVERIFY(capture->close());
        delete capture;
        QTest::qWait(300);
        QVERIFY(mainWindow->camera()->state() != QCamera::ActiveState);

        QVERIFY(klient->close());
        QTRY_VERIFY(mainWindow->kameraIstBereit);
        QCOMPARE(mainWindow->camera()->state(), QCamera::ActiveState);
        QTRY_VERIFY(!klient);
    }

private:
    KelvTest::CameraFixture fixture;
    Camera* mainWindow = nullptr;
};

KELV_TEST_MAIN(TestCameraEndings)
#include "tst_cameraendings.moc"
