/*
 * Drives the Camera main window through a simulated default camera and checks what the user sees.
 * The checks cover device menu and buttons, readiness, still photos copied into the client folder,
 * error boxes, closing or switching cameras mid-capture, focus pictures, settings dialogs,
 * exposure and the video toggle. The fixture builds a fresh window in init and tears it down in
 * cleanup, which then waits until the pictures folder is empty again. Tests set the next
 * file-dialog answer beforehand and afterwards read back the message boxes and file dialogs that
 * were shown. Modal settings dialogs are answered from callbacks registered before the slot that
 * opens them.
 */
#include "testenvironment.h"
#include "camerafixture.h"
#include "datafixtures.h"

#include "capturetesthelpers.h"
#include "logcapture.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/filedialog.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "capture/capturefinisher.h"
#include "capture/imagesettings.h"
#include "capture/videosettings.h"
#include "ui_camera.h"

#include <QCameraExposure>
#include <QComboBox>
#include <QImageReader>
#include <QPointer>
#include <QScopeGuard>


using namespace CaptureTest;

namespace {

// Exact text of the information box shown after a focus picture is loaded from a file; it is
// decoded with fromUtf8 before comparing because it holds non-ASCII letters.
const char* const focusNoteGerman =
    "Bitte beachten Sie, dass das Fokusbild nur eine Ergänzung zum Fokustext ist.\n\n"
    "Es ist NICHT geeignet, um vorhandene Bilder zu analysieren.\n\n"
    "Um Bilder zu analysieren, müssen diese immer vor die Webcam gehalten werden.\n\n"
    "KElV benötigt für jede Analyse ein neues Bild von der Webcam.";

// Folder where each handled still photo is expected to end up as a copy.
QString clientFolder()
{
    return KelvTest::anonymClientFolder();
}

QStringList photosInClientFolder()
{
    // Files only, sorted by name, so the count equals the number of photos kept.
    return QDir(clientFolder()).entryList(QDir::Files, QDir::Name);
}

void choose(QDialog* dialog, const char* box, const QString& text)
{
    auto* combo = dialog->findChild<QComboBox*>(QLatin1String(box));
    // A missing box gives -1 like a missing entry, so both reach qFatal instead of dereferencing a
    // null combo.
    const int index = combo ? combo->findText(text) : -1;
    // qFatal ends the whole run, so a renamed box or entry cannot let a dialog test pass while
    // choosing nothing.
    if (index < 0)
        qFatal("no entry %s in %s", qPrintable(text), box);
    combo->setCurrentIndex(index);
}

QStringList entries(QDialog* dialog, const char* box)
{
    // Texts in display order, so the comparisons below also check the order of the entries.
    QStringList texts;
    auto* combo = dialog->findChild<QComboBox*>(QLatin1String(box));
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestCameraCapture : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    // Set anew by init before every test; the fixture owns the window.
    Camera* window = nullptr;

private slots:
    void init() { window = fixture.setUp(); }

    void cleanup()
    {
        fixture.tearDown();
        // A handled photo must leave the pictures folder; any file still there means a capture was
        // not finished by the end of the test.
        QTRY_VERIFY(picturesOnDisk().isEmpty());
    }

    void cameraMenuAndButtonsListTheCameras()
    {
        // The device action is expected as the last entry of the File menu, after Exit, carrying
        // the QCameraInfo of the camera it selects.
        const QList<QAction*> menu = window->ui->menuFile->actions();
        QAction* device = menu.last();
        QCOMPARE(device->text(), QStringLiteral("Simulated Camera"));
        QVERIFY(device->isCheckable());
        QVERIFY(device->isChecked());
        QCOMPARE(qvariant_cast<QCameraInfo>(device->data()), QCameraInfo::defaultCamera());
        QVERIFY(menu.indexOf(window->ui->actionExit) < menu.indexOf(device));
        QCOMPARE(aktuelleKamera, QCameraInfo::defaultCamera());

        // One numbered button per camera; with only the simulated camera there is exactly one,
        // labelled "1".
        const QList<QPushButton*> buttons = window->ui->widget_videoControl->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("1"));
        QCOMPARE(buttons.first()->toolTip(), QStringLiteral("Verfügbare Kamera (vom Betriebssystem)"));
        QCOMPARE(buttons.first()->maximumSize(), QSize(40, 20));
        QVERIFY(!buttons.first()->icon().isNull());
    }

    void readinessEnablesTheThreeCaptureButtons()
    {
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(window->ui->takeImageButton->isEnabled());
        QVERIFY(window->ui->pushButton_autoDetection->isEnabled());
        QVERIFY(window->ui->pushButton_ResonanzAnalyse->isEnabled());
        QVERIFY(!window->ui->actionStartCamera->isEnabled());
        QVERIFY(window->ui->actionStopCamera->isEnabled());

        // Stopping must undo everything readiness enabled and also disable Settings, while Start
        // becomes available again.
        QVERIFY(fixture.invoke("stopCamera"));
        QVERIFY(!window->kameraIstBereit);
        QVERIFY(!window->ui->takeImageButton->isEnabled());
        QVERIFY(!window->ui->pushButton_autoDetection->isEnabled());
        QVERIFY(!window->ui->pushButton_ResonanzAnalyse->isEnabled());
        QVERIFY(window->ui->actionStartCamera->isEnabled());
        QVERIFY(!window->ui->actionStopCamera->isEnabled());
        QVERIFY(!window->ui->actionSettings->isEnabled());

        // Starting again through the menu action must bring the camera back to ready.
        window->ui->actionStartCamera->trigger();
        QVERIFY(fixture.waitUntilReady());
    }

    void stillCaptureEndsInTheClientFolder()
    {
        QVERIFY(fixture.waitUntilReady());
        // imageSaved carries the capture id and the saved file name; argument 1 is the name used
        // below.
        QSignalSpy saved(window->imageCapture(), &QCameraImageCapture::imageSaved);
        QTest::mouseClick(window->ui->takeImageButton, Qt::LeftButton);
        // The flag is set at once by the click, before any photo arrives, and the mode global is
        // set to the analysis mode.
        QVERIFY(window->isCapturingImage);
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, QStringLiteral("analyse"));

        QVERIFY(KelvTest::waitForSignal(saved));
        const QFileInfo photo(saved.first().at(1).toString());
        // The camera saves into the pictures folder, but by the time imageSaved is seen the file
        // has already been moved out of it.
        QCOMPARE(photo.absolutePath(), QDir(picturesPath()).absolutePath());
        QVERIFY(!window->isCapturingImage);
        QVERIFY(picturesOnDisk().isEmpty());

        const QStringList copies = photosInClientFolder();
        QCOMPARE(copies.size(), 1);
        // The copy is named as the saved file with a date-and-time prefix, for example
        // "2025.12.13_16.46.05_" followed by the saved name; escape keeps dots in that name
        // literal.
        const QRegularExpression name(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}_\\d{2}\\.\\d{2}\\.\\d{2}_%1$")
                                          .arg(QRegularExpression::escape(photo.fileName())));
        QVERIFY2(name.match(copies.first()).hasMatch(), qPrintable(copies.first()));
        QImageReader reader(clientFolder() + QLatin1Char('/') + copies.first());
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // 1280x960 is what the default resolution gives here, both on disk and in the last-picture
        // global.
        QCOMPARE(reader.size(), QSize(1280, 960));
        QCOMPARE(letztesBildVonCamera.size(), QSize(1280, 960));
    }

    void twoCapturesGiveTwoDifferentPictures()
    {
        QVERIFY(fixture.captureOnePhoto());
        const QImage first = letztesBildVonCamera;
        QVERIFY(fixture.captureOnePhoto());
        // Each capture must produce a new picture, not a repeat of the previous frame.
        QVERIFY(first != letztesBildVonCamera);
        QCOMPARE(photosInClientFolder().size(), 2);
    }

    void cameraNotReadyIsReported()
    {
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(fixture.invoke("stopCamera"));
        // Taking a photo while stopped only warns; no capture is started.
        QVERIFY(fixture.invoke("takeImage"));
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Kamera nicht bereit"));
        QVERIFY(!window->isCapturingImage);
        // The wait gives a late photo time to appear, so an empty folder shows that none was
        // taken.
        QTest::qWait(300);
        QVERIFY(photosInClientFolder().isEmpty());
    }

    void captureErrorClearsTheCapture()
    {
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(fixture.invoke("takeImage"));
        // Stopping between the request and the exposure makes the camera report an error instead
        // of a photo.
        QVERIFY(fixture.invoke("stopCamera"));
        QTRY_COMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Bildaufnahmefehler"));
        QCOMPARE(box.text, QStringLiteral("The camera stopped before the picture was taken."));
        QVERIFY(!window->isCapturingImage);
        // After the error the window must be usable again, neither disabled nor hidden.
        QVERIFY(window->isEnabled());
        QVERIFY(window->isVisible());
    }

    void closeDuringACaptureWaitsForThePhoto()
    {
        QVERIFY(fixture.waitUntilReady());
        bool refused = false;
        bool disabledWhileWaiting = false;
        const bool quit = fixture.runUntilTheApplicationQuits([&] {
            fixture.invoke("takeImage");
            // Closing mid-capture is refused; the window stays visible but disabled and marked as
            // exiting until the photo has been handled, then the application quits.
            refused = !window->close();
            disabledWhileWaiting = !window->isEnabled() && window->isVisible() && window->applicationExiting;
        });
        QVERIFY(quit);
        QVERIFY(refused);
        QVERIFY(disabledWhileWaiting);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->isCapturingImage);
        // The photo that held the close open is still kept as a copy.
        QCOMPARE(photosInClientFolder().size(), 1);
    }

    void captureErrorFinishesAPendingClose()
    {
        QVERIFY(fixture.waitUntilReady());
        bool refused = false;
        const bool quit = fixture.runUntilTheApplicationQuits([&] {
            fixture.invoke("takeImage");
            refused = !window->close();
            // Stopping before the exposure makes the camera report an error instead of a photo.
            fixture.invoke("stopCamera");
        });
        QVERIFY(quit);
        QVERIFY(refused);
        QVERIFY(!window->isVisible());
        // The error ends the wait: the window is hidden and re-enabled, and one error box was
        // shown.
        QVERIFY(window->isEnabled());
        QVERIFY(!window->isCapturingImage);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Bildaufnahmefehler"));
    }

    void changingTheCameraDuringACaptureDropsThePhoto()
    {
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(fixture.invoke("takeImage"));
        // Clicking the camera number button rebuilds the camera, which drops the pending capture
        // and clears the flag at once.
        window->ui->widget_videoControl->findChildren<QPushButton*>().first()->click();
        QVERIFY(!window->isCapturingImage);
        // Nothing holds the window open any more.
        QVERIFY(fixture.runUntilTheApplicationQuits([this] { window->close(); }));
        QVERIFY(!window->isVisible());
    }

    // A box shown while the photo is handled (here: no database is checked) can stay open while
    // the camera is changed and timers run under it: the photo was not dropped, the camera
    // objects that reported it last until the handler has returned, and nothing gives up on it.
    void cameraChangedWhileThePhotoIsHandled()
    {
        // The give-up time is shortened so the three-fold wait below stays short; the scope guard
        // restores it even when a check returns early.
        const int giveUpMs = CaptureFinisher::giveUpMs();
        CaptureFinisher::setGiveUpMs(100);
        const auto restore = qScopeGuard([giveUpMs] { CaptureFinisher::setGiveUpMs(giveUpMs); });
        QVERIFY(fixture.waitUntilReady());
        // Becomes null once the capture object that reported the photo is deleted.
        const QPointer<QCameraImageCapture> reporting = window->imageCapture();
        KelvTest::LogCapture log;
        bool keptWhileShown = false;
        QString text;
        const BoxHeldOpen box(QMessageBox::Ok, [&](QMessageBox* shown) {
            // Zero-width spaces (U+200B) in the box text are removed before it is compared.
            text = shown->text().remove(QChar(0x200B));
            window->ui->widget_videoControl->findChildren<QPushButton*>().first()->click();
            // Three give-up periods, 300 ms here, pass under the box so that any give-up timer
            // would have fired.
            QTest::qWait(3 * CaptureFinisher::giveUpMs());
            keptWhileShown = !reporting.isNull();
        });
        QVERIFY(fixture.invoke("takeImage"));
        QTRY_VERIFY(box.answered());
        QCOMPARE(text, QStringLiteral("Bitte zuerst eine Datenbank wählen."));
        QVERIFY(keptWhileShown);
        QVERIFY(!window->isCapturingImage);
        // Only after the handler has returned may the old capture object go.
        QTRY_VERIFY(reporting.isNull());
        QCOMPARE(photosInClientFolder().size(), 1);
        // Neither give-up message may appear in the log, so the photo was handled normally despite
        // the camera change.
        QVERIFY(log.containing(QStringLiteral("no saved photo reported")).isEmpty());
        QVERIFY(log.containing(QStringLiteral("the photo is dropped")).isEmpty());

        // The camera chosen meanwhile takes the next photo.
        QVERIFY(fixture.captureOnePhoto());
        QCOMPARE(photosInClientFolder().size(), 2);
    }

    void cameraAndRecorderErrorsAreShown_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("title");

        QTest::newRow("camera") << true << "Kamera Fehler";
        QTest::newRow("recorder") << false << "Aufnahmefehler";
    }

    void cameraAndRecorderErrorsAreShown()
    {
        QFETCH(bool, camera);
        QFETCH(QString, title);

        if (camera) {
            // The camera error is raised by emitting the camera's own signal; the recorder error
            // comes from recording while the camera is stopped.
            emit window->camera()->errorOccurred(QCamera::CameraError);
        } else {
            QVERIFY(fixture.invoke("stopCamera"));
            QVERIFY(fixture.invoke("record"));
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QCOMPARE(MessageBox::shown().first().title, title);
        // The box text is whatever error string the failing object reports.
        QCOMPARE(MessageBox::shown().first().text,
                 camera ? window->camera()->errorString() : window->mediaRecorder()->errorString());
    }

    void focusPictureFromTheCaptureWindow()
    {
        QVERIFY(fixture.waitUntilReady());
        // Asking for a picture from the capture window releases the main camera and opens exactly
        // one capture window.
        QVERIFY(fixture.invoke("on_pictureFromCameraTriggered"));
        QVERIFY(!window->kameraIstBereit);
        const QList<Camera_02*> captureWindows = topLevels<Camera_02>();
        QCOMPARE(captureWindows.size(), 1);
        auto* button = captureWindows.first()->findChild<QPushButton*>(QStringLiteral("takeImageButton"));
        // The capture window's button is enabled only once its own camera is ready.
        QTRY_VERIFY(button->isEnabled());
        button->click();

        QTRY_VERIFY(window->ui->label_focusBild->isVisible());
        QVERIFY(!window->ui->label_focusBild->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(window->ui->pushButton_deleteFocusPicture->isVisible());
        QTRY_VERIFY(topLevels<Camera_02>().isEmpty());
        QVERIFY(fixture.waitUntilReady());
        // A focus picture is shown from memory; nothing is left in the pictures folder.
        QTRY_VERIFY(picturesOnDisk().isEmpty());
        // A focus picture is no analysis.
        QVERIFY(photosInClientFolder().isEmpty());

        // Deleting clears the pixmap and hides both the label and the delete button.
        window->ui->pushButton_deleteFocusPicture->click();
        QVERIFY(!window->ui->label_focusBild->isVisible());
        QVERIFY(window->ui->label_focusBild->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!window->ui->pushButton_deleteFocusPicture->isVisible());
    }

    void captureWindowClosedWithoutPictureRestartsTheCamera()
    {
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(fixture.invoke("on_pictureFromCameraTriggered"));
        QVERIFY(!window->kameraIstBereit);
        // Closing the capture window without a picture must restart the main camera and show no
        // focus picture.
        topLevels<Camera_02>().first()->close();
        QTRY_VERIFY(topLevels<Camera_02>().isEmpty());
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(!window->ui->label_focusBild->isVisible());
    }

    void focusPictureFromAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("hasPicture");

        // An empty name stands for a cancelled dialog; "broken.png" holds text, not an image.
        QTest::newRow("picture") << "focus.png" << true;
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("unreadable") << "broken.png" << false;
    }

    void focusPictureFromAFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, hasPicture);

        QString path;
        if (!file.isEmpty()) {
            path = KelvTest::homePath() + QLatin1Char('/') + file;
            if (hasPicture) {
                QImage picture(300, 200, QImage::Format_RGB32);
                picture.fill(Qt::darkCyan);
                QVERIFY(picture.save(path));
            } else {
                QFile broken(path);
                QVERIFY(broken.open(QIODevice::WriteOnly));
                broken.write("no picture");
            }
        }
        FileDialog::setNextFileName(path);
        // The unreadable file logs a warning containing "could not be read"; ignoreMessage expects
        // it, so the row fails if it is missing.
        if (!hasPicture && !file.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
        QVERIFY(fixture.invoke("on_pictureFromDiscActionTriggered"));

        QCOMPARE(FileDialog::shown().size(), 1);
        QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Öffne Datei"));
        // The dialog opens in the pictures folder with an image-only filter.
        QCOMPARE(FileDialog::shown().first().dir, picturesPath());
        QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Bilder (*.png *.xpm *.jpg)"));

        // Label, delete button and note box appear in every row, even when the dialog was
        // cancelled; only the pixmap depends on a readable picture.
        QVERIFY(window->ui->label_focusBild->isVisible());
        QVERIFY(window->ui->pushButton_deleteFocusPicture->isVisible());
        QCOMPARE(!window->ui->label_focusBild->pixmap(Qt::ReturnByValue).isNull(), hasPicture);

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Information);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("KElV Fokus Bild"));
        QCOMPARE(MessageBox::shown().first().text, QString::fromUtf8(focusNoteGerman));
    }

    void focusPictureHeightFollowsTheViewfinder_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("viewfinderHeight");
        QTest::addColumn<bool>("halfViewfinder");

        // The limits differ: a camera picture takes half the viewfinder from height 50, a file
        // picture only from 100. Just below, a quarter of widget_bedienung's height is used
        // instead.
        QTest::newRow("camera, 49") << false << 49 << false;
        QTest::newRow("camera, 50") << false << 50 << true;
        QTest::newRow("file, 99") << true << 99 << false;
        QTest::newRow("file, 100") << true << 100 << true;
    }

    void focusPictureHeightFollowsTheViewfinder()
    {
        QFETCH(bool, fromFile);
        QFETCH(int, viewfinderHeight);
        QFETCH(bool, halfViewfinder);

        window->ui->viewfinder->setMinimumHeight(0);
        window->ui->viewfinder->setFixedHeight(viewfinderHeight);
        // Waits until the layout has applied the fixed height before the picture is set.
        QTRY_COMPARE(window->ui->viewfinder->height(), viewfinderHeight);

        // Tall enough that the height bounds the scaled picture.
        QImage tall(10, 4000, QImage::Format_RGB32);
        tall.fill(Qt::darkRed);
        if (fromFile) {
            const QString path = KelvTest::homePath() + QStringLiteral("/tall.png");
            QVERIFY(tall.save(path));
            FileDialog::setNextFileName(path);
            QVERIFY(fixture.invoke("on_pictureFromDiscActionTriggered"));
        } else {
            // The slot that receives a finished picture from the capture window is called directly
            // with the tall image.
            QVERIFY(QMetaObject::invokeMethod(window, "empfangeFertigesBildVonCamera", Q_ARG(QImage, tall)));
        }
        // Nothing was laid out again since the slot ran, so these are the sizes it saw. A squeezed
        // viewfinder never makes the picture smaller than the label shows it at least.
        const int expected = qMax(window->ui->label_focusBild->minimumHeight(),
                                  halfViewfinder ? viewfinderHeight / 2 : window->ui->widget_bedienung->height() / 4);
        // Example: "camera, 50" expects max(label minimum, 25); "camera, 49" expects max(label
        // minimum, a quarter of widget_bedienung's height).
        QCOMPARE(window->ui->label_focusBild->pixmap(Qt::ReturnByValue).height(), expected);
    }

    void focusTextIsCleared()
    {
        window->ui->textEdit->setPlainText(QStringLiteral("Was stärkt mich heute?"));
        window->ui->pushButton_deleteFocusText->click();
        QVERIFY(window->ui->textEdit->toPlainText().isEmpty());
    }

    void imageSettingsReachTheNextCapture()
    {
        QVERIFY(fixture.waitUntilReady());
        QStringList codecs;
        QStringList resolutions;
        // The callback runs when the modal dialog opens; it records the lists, picks 640x480 PNG
        // and accepts.
        whenModalDialogShows([&](QDialog* dialog) {
            QVERIFY(qobject_cast<ImageSettings*>(dialog));
            codecs = entries(dialog, "imageCodecBox");
            resolutions = entries(dialog, "imageResolutionBox");
            choose(dialog, "imageResolutionBox", QStringLiteral("640x480"));
            choose(dialog, "imageCodecBox", QStringLiteral("png: PNG image"));
            dialog->accept();
        });
        // The form's Settings entry (hidden by the window) leads here.
        QVERIFY(fixture.invoke("configureCaptureSettings"));
        // The main window's dialog keeps its "Default" entries in English.
        QCOMPARE(codecs, QStringList({"Default image format", "jpeg: JPEG image", "png: PNG image"}));
        // "Default Resolution" leads the list, followed by the sizes in ascending order.
        QCOMPARE(resolutions, QStringList({"Default Resolution", "640x480", "1280x720", "1280x960", "1920x1080"}));
        QCOMPARE(window->imageSettings().resolution(), QSize(640, 480));
        // Accepting must reach both the window's image settings and the capture object's encoding
        // settings.
        QCOMPARE(window->imageCapture()->encodingSettings().codec(), QStringLiteral("png"));

        QVERIFY(fixture.captureOnePhoto());
        const QStringList copies = photosInClientFolder();
        QCOMPARE(copies.size(), 1);
        // The next photo is kept as a PNG file of the chosen size, on disk and in the last-picture
        // global.
        QVERIFY(copies.first().endsWith(QStringLiteral(".png")));
        QImageReader reader(clientFolder() + QLatin1Char('/') + copies.first());
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(640, 480));
        QCOMPARE(letztesBildVonCamera.size(), QSize(640, 480));
    }

    void cancelledImageSettingsChangeNothing()
    {
        QVERIFY(fixture.waitUntilReady());
        whenModalDialogShows([](QDialog* dialog) {
            choose(dialog, "imageResolutionBox", QStringLiteral("640x480"));
            // The choice is made and then rejected, so both resolutions must stay empty, meaning
            // default.
            dialog->reject();
        });
        QVERIFY(fixture.invoke("configureImageSettings"));
        QVERIFY(window->imageSettings().resolution().isEmpty());
        QVERIFY(window->imageCapture()->encodingSettings().resolution().isEmpty());
    }

    void videoSettingsReachTheRecorder()
    {
        QVERIFY(fixture.waitUntilReady());
        QStringList audioCodecs, sampleRates, frameRates, containers;
        whenModalDialogShows([&](QDialog* dialog) {
            QVERIFY(qobject_cast<VideoSettings*>(dialog));
            audioCodecs = entries(dialog, "audioCodecBox");
            sampleRates = entries(dialog, "audioSampleRateBox");
            frameRates = entries(dialog, "videoFramerateBox");
            containers = entries(dialog, "containerFormatBox");
            choose(dialog, "videoResolutionBox", QStringLiteral("320x240"));
            choose(dialog, "videoFramerateBox", QStringLiteral("29.97"));
            choose(dialog, "videoCodecBox", QStringLiteral("jpeg: Motion JPEG"));
            choose(dialog, "containerFormatBox", QStringLiteral("mjpeg: Motion JPEG stream (.mjpeg)"));
            dialog->accept();
        });
        QVERIFY(fixture.invoke("configureVideoSettings"));
        QCOMPARE(audioCodecs, QStringList{QStringLiteral("Default audio codec")});
        QVERIFY(sampleRates.isEmpty());
        // Frame rates appear with two decimals; "29.97" is chosen below and must arrive as the
        // double 29.97.
        QCOMPARE(frameRates, QStringList({"Default", "15.00", "25.00", "29.97", "30.00"}));
        QCOMPARE(containers, QStringList({"Default container", "mjpeg: Motion JPEG stream (.mjpeg)"}));

        QCOMPARE(window->videoContainerFormat(), QStringLiteral("mjpeg"));
        QCOMPARE(window->mediaRecorder()->videoSettings().resolution(), QSize(320, 240));
        QCOMPARE(window->mediaRecorder()->videoSettings().frameRate(), 29.97);
        QCOMPARE(window->mediaRecorder()->containerFormat(), QStringLiteral("mjpeg"));

        QVERIFY(fixture.invoke("record"));
        // Records until some duration has passed so the file holds at least one frame.
        QTRY_VERIFY(window->mediaRecorder()->duration() > 0);
        QVERIFY(fixture.invoke("stop"));
        QImage firstFrame;
        QFile recording(window->mediaRecorder()->actualLocation().toLocalFile());
        QVERIFY(recording.open(QIODevice::ReadOnly));
        // The recording must open as a JPEG of 320x240, the first frame of the Motion JPEG stream.
        QVERIFY(firstFrame.loadFromData(recording.readAll(), "JPEG"));
        QCOMPARE(firstFrame.size(), QSize(320, 240));
    }

    void exposureCompensationGoesToTheCamera()
    {
        // The slot takes a step count and sets half of it: 3 gives 1.5 and -4 gives -2.0.
        QVERIFY(QMetaObject::invokeMethod(window, "setExposureCompensation", Q_ARG(int, 3)));
        QCOMPARE(window->camera()->exposure()->exposureCompensation(), 1.5);
        QVERIFY(QMetaObject::invokeMethod(window, "setExposureCompensation", Q_ARG(int, -4)));
        QCOMPARE(window->camera()->exposure()->exposureCompensation(), -2.0);
    }

    void videoToggleStopsAndStartsTheCamera()
    {
        QVERIFY(fixture.waitUntilReady());
        QPushButton toggle;
        // A stand-alone button is passed in so its icon can be inspected without the window's own
        // button.
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_videoOnOff_clicked",
                                          Q_ARG(QPushButton*, &toggle)));
        QVERIFY(!window->isStatusPushButtonVideoOn);
        // Off leaves the camera loaded but not running.
        QCOMPARE(window->camera()->state(), QCamera::LoadedState);
        QCOMPARE(toggle.iconSize(), QSize(16, 16));
        const qint64 offIcon = toggle.icon().cacheKey();

        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_videoOnOff_clicked",
                                          Q_ARG(QPushButton*, &toggle)));
        QVERIFY(window->isStatusPushButtonVideoOn);
        // Turning it back on changes the icon and returns the camera to ready.
        QVERIFY(toggle.icon().cacheKey() != offIcon);
        QVERIFY(fixture.waitUntilReady());
    }

    void choosingADeviceRebuildsTheCamera_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("number button") << false;
    }

    void choosingADeviceRebuildsTheCamera()
    {
        QFETCH(bool, fromMenu);

        QVERIFY(fixture.waitUntilReady());
        // The QPointer becomes null only if choosing a device deleted the old camera object.
        const QPointer<QCamera> before = window->camera();
        QAction* device = window->ui->menuFile->actions().last();
        if (fromMenu)
            device->trigger();
        else
            window->ui->widget_videoControl->findChildren<QPushButton*>().first()->click();
        QVERIFY(before.isNull());
        QVERIFY(window->camera());
        // Selecting by number button must also check the matching menu action, and the new camera
        // must take a photo.
        QVERIFY(device->isChecked());
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(fixture.captureOnePhoto());
    }
};

KELV_TEST_MAIN(TestCameraCapture)
#include "tst_cameracapture.moc"
