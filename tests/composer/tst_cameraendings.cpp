// The composer and the devices register stop the main window's camera for a picture of
// their own. However that capture ends, the main window has its live camera again, and
// a picture is never dropped without a word.
#include "testenvironment.h"
#include "camerafixture.h"
#include "capturetesthelpers.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "composer/externdevices.h"
#include "composer/senden.h"
#include "composer/sendrows.h"
#include "composer/singledevice.h"
#include "ui_senden.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace CaptureTest;

namespace {

enum class Asker { Composer, Devices };
enum class Ending { Picture, CaptureWindowClosed, AskerClosed, AskerClosedDuringPhoto };

// The composer or the devices register, opened from the main window with one row whose
// picture is taken with the camera.
class AskingWindow
{
public:
    AskingWindow(Camera* mainWindow, Asker asker)
        : asker(asker)
    {
        if (asker == Asker::Composer) {
            mainWindow->openSendenWindow();
            senden = topLevels<Senden>().value(0);
            senden->on_addNewLineAction_clicked(QStringLiteral("destination"));
        } else {
            mainWindow->on_pushButton_inputOutput_clicked();
            devices = topLevels<ExternDevices>().value(0);
            devices->on_pushButton_clicked();
            row = devices->findChild<SingleDevice*>();
        }
    }

    QWidget* window() const
    {
        return asker == Asker::Composer ? static_cast<QWidget*>(senden) : static_cast<QWidget*>(devices);
    }
    bool isOpen() const { return window() != nullptr; }

    void askForCameraPicture()
    {
        if (asker == Asker::Composer)
            senden->on_captureButtonFromCameraActionTriggered(
                senden->ui->tableWidgetResult->model()->index(0, SendRows::PictureColumn));
        else
            row->on_captureFromCameraActionTriggered(row->pictureLabel);
    }

    QSize pictureSize() const
    {
        if (asker == Asker::Composer)
            return senden->ui->tableWidgetResult->item(0, SendRows::PictureColumn)
                ->data(SendRows::PictureRole)
                .value<QPixmap>()
                .size();
        return row->getSingleDeviceStruct().picture.size();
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
};

Camera_02* captureWindow()
{
    const QList<Camera_02*> windows = topLevels<Camera_02>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

bool waitUntilReady(Camera_02* window)
{
    auto* button = window->findChild<QPushButton*>(QStringLiteral("takeImageButton"));
    return button && QTest::qWaitFor([button] { return button->isEnabled(); }, 30000);
}

void takePhoto(Camera_02* window)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("takeImageButton")), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Asker)
Q_DECLARE_METATYPE(Ending)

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
            QTRY_VERIFY_WITH_TIMEOUT(!capture, 30000);
            QVERIFY(!delivered.isEmpty());
            QCOMPARE(asking.pictureSize(), delivered.last().first().value<QImage>().size());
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
            QTRY_VERIFY(!capture);
            break;
        }

        QTRY_VERIFY(!capture);
        QTRY_VERIFY_WITH_TIMEOUT(mainWindow->kameraIstBereit, 30000);
        QCOMPARE(mainWindow->camera()->state(), QCamera::ActiveState);

        // The closing windows ask about their unsaved row; a photo that was on its way when
        // its window closed is not dropped silently.
        const bool askedToClose = ending == Ending::AskerClosed || ending == Ending::AskerClosedDuringPhoto;
        const bool told = ending == Ending::AskerClosedDuringPhoto;
        QCOMPARE(MessageBox::shown().size(), int(askedToClose) + int(told));
        if (told)
            QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
    }

private:
    KelvTest::CameraFixture fixture;
    Camera* mainWindow = nullptr;
};

KELV_TEST_MAIN(TestCameraEndings)
#include "tst_cameraendings.moc"
