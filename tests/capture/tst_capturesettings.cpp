/*
 * Tests the image and video settings dialogs, in both their main-window and capture-window
 * variants, against a fresh simulated camera, image capture and recorder made for every test. Each
 * test builds a dialog on those objects, optionally presets encoder settings, then checks the
 * combo boxes and slider by object name, or reads the settings back. The expected entry lists are
 * the formats and sizes that the default camera offers. The language tests install a translator
 * with the German class and send a language-change event, to see which texts follow the catalogue.
 */
#include "testenvironment.h"

#include "capture/imagesettings.h"
#include "capture/imagesettings_02.h"
#include "capture/videosettings.h"
#include "capture/videosettings_02.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QComboBox>
#include <QLabel>
#include <QMediaRecorder>
#include <QSlider>
#include <QTranslator>

#include <memory>

namespace {

QComboBox* box(QDialog* dialog, const char* name)
{
    // A missing widget stops the whole run with a message naming it, instead of a null dereference
    // further down.
    auto* found = dialog->findChild<QComboBox*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the dialog", name);
    return found;
}

QSlider* slider(QDialog* dialog, const char* name)
{
    auto* found = dialog->findChild<QSlider*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the dialog", name);
    return found;
}

// Collects every entry text in display order, so one QCOMPARE checks a whole list, including its
// position-zero default entry.
QStringList texts(QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

void select(QComboBox* combo, const QString& text)
{
    // Matches the whole visible text, so callers pass the complete label such as "png: PNG image"
    // and not only the codec key.
    const int index = combo->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    combo->setCurrentIndex(index);
}

std::unique_ptr<ImageSettings> makeImageSettings(bool captureWindow, QCameraImageCapture* capture)
{
    // Returns the capture-window variant through its base-class pointer, so one test body can
    // cover both dialogs.
    if (captureWindow)
        return std::make_unique<ImageSettings_02>(capture);
    return std::make_unique<ImageSettings>(capture);
}

std::unique_ptr<VideoSettings> makeVideoSettings(bool captureWindow, QMediaRecorder* recorder)
{
    if (captureWindow)
        return std::make_unique<VideoSettings_02>(recorder);
    return std::make_unique<VideoSettings>(recorder);
}

// The German catalogue, installed for the lifetime of the object.
class German
{
public:
    German()
    {
        // A failed load is fatal, because every German expectation below would fail with a less
        // useful message.
        if (!translator.load(QStringLiteral(":/kelv_en.qm")))
            qFatal("no German catalogue in the resources");
        QCoreApplication::installTranslator(&translator);
    }
    // Removing the translator when the object goes out of scope keeps the tests that follow in
    // English.
    ~German() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};

void changeLanguage(QWidget* widget)
{
    // Sent directly, not posted, so the dialog has handled the event before the next comparison
    // runs.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(widget, &languageChange);
}

} // namespace

class TestCaptureSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QCamera> camera;
    // Built on the camera in init. The test class owns it, so each test gets new objects with no
    // settings left over from the previous test.
    std::unique_ptr<QCameraImageCapture> capture;
    std::unique_ptr<QMediaRecorder> recorder;

private slots:
    void init()
    {
        camera = std::make_unique<QCamera>(QCameraInfo::defaultCamera());
        capture = std::make_unique<QCameraImageCapture>(camera.get());
        recorder = std::make_unique<QMediaRecorder>(camera.get());
    }

    void cleanup()
    {
        // Reset in the reverse order of construction, so the capture and recorder go before the
        // camera they were made with.
        recorder.reset();
        capture.reset();
        camera.reset();
    }

    void imageDialogListsTheCameraFormatsAndStartsOnDefault()
    {
        ImageSettings dialog(capture.get());
        // An empty preset is the state in which every box should rest on its default entry.
        dialog.presetImageSettings(QImageEncoderSettings());

        QComboBox* codecs = box(&dialog, "imageCodecBox");
        QCOMPARE(texts(codecs), QStringList({"Default image format", "jpeg: JPEG image", "png: PNG image"}));
        // The default codec entry carries an empty string, and a named entry carries its bare key,
        // such as "png", which readImageSettings hands back.
        QCOMPARE(codecs->itemData(0), QVariant(QString()));
        QCOMPARE(codecs->itemData(2), QVariant(QStringLiteral("png")));
        QComboBox* resolutions = box(&dialog, "imageResolutionBox");
        QCOMPARE(texts(resolutions),
                 QStringList({"Default Resolution", "640x480", "1280x720", "1280x960", "1920x1080"}));
        // The default resolution entry carries no data at all, while sized entries carry a QSize.
        QVERIFY(!resolutions->itemData(0).isValid());
        QCOMPARE(resolutions->itemData(1), QVariant(QSize(640, 480)));

        QCOMPARE(codecs->currentIndex(), 0);
        QCOMPARE(resolutions->currentIndex(), 0);
        QCOMPARE(slider(&dialog, "imageQualitySlider")->maximum(), 4);
        // The slider starts at the quality of a default-constructed QImageEncoderSettings,
        // whatever that is.
        QCOMPARE(slider(&dialog, "imageQualitySlider")->value(), int(QImageEncoderSettings().quality()));
        QVERIFY(dialog.isModal());
    }

    void defaultEntriesLeaveTheChoiceToTheCamera()
    {
        // The capture is given a non-default codec, resolution and encoder option before the
        // dialog exists, to see what of it survives a read.
        QImageEncoderSettings current;
        current.setCodec(QStringLiteral("png"));
        current.setResolution(QSize(640, 480));
        current.setEncodingOption(QStringLiteral("progressive"), true);
        capture->setEncodingSettings(current);

        ImageSettings dialog(capture.get());
        // Presetting empty settings moves both boxes to their default entries, even though the
        // capture itself holds png at 640x480.
        dialog.presetImageSettings(QImageEncoderSettings());
        slider(&dialog, "imageQualitySlider")->setValue(QMultimedia::HighQuality);

        const QImageEncoderSettings read = dialog.readImageSettings();
        QVERIFY(read.codec().isEmpty());
        // Default entries read back as empty values, which leaves the codec and resolution to the
        // camera. The progressive option still comes through, so the read builds on the capture's
        // current settings.
        QVERIFY(read.resolution().isEmpty());
        QCOMPARE(read.quality(), QMultimedia::HighQuality);
        QCOMPARE(read.encodingOption(QStringLiteral("progressive")), QVariant(true));
    }

    void imagePresetSelectsMatchingEntries_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("shownCodec");
        QTest::addColumn<QString>("shownResolution");

        QTest::newRow("offered values") << "png" << QSize(1280, 720) << 4 << "png: PNG image" << "1280x720";
        // A codec and a size that the camera does not offer are not added as entries. The boxes
        // fall back to the default entry, while the quality of 1 is still applied.
        QTest::newRow("unknown values stay on default")
            << "tiff" << QSize(333, 333) << 1 << "Default image format" << "Default Resolution";
    }

    void imagePresetSelectsMatchingEntries()
    {
        QFETCH(QString, codec);
        QFETCH(QSize, resolution);
        QFETCH(int, quality);
        QFETCH(QString, shownCodec);
        QFETCH(QString, shownResolution);

        QImageEncoderSettings settings;
        settings.setCodec(codec);
        settings.setResolution(resolution);
        settings.setQuality(QMultimedia::EncodingQuality(quality));
        ImageSettings dialog(capture.get());
        dialog.presetImageSettings(settings);

        QCOMPARE(box(&dialog, "imageCodecBox")->currentText(), shownCodec);
        QCOMPARE(box(&dialog, "imageResolutionBox")->currentText(), shownResolution);
        QCOMPARE(slider(&dialog, "imageQualitySlider")->value(), quality);
    }

    void imageChoicesAreRead()
    {
        // Uses the capture-window variant, to show that it reads the chosen values the same way as
        // the base dialog.
        ImageSettings_02 dialog(capture.get());
        select(box(&dialog, "imageCodecBox"), QStringLiteral("png: PNG image"));
        select(box(&dialog, "imageResolutionBox"), QStringLiteral("1920x1080"));
        slider(&dialog, "imageQualitySlider")->setValue(QMultimedia::VeryLowQuality);
        const QImageEncoderSettings read = dialog.readImageSettings();
        QCOMPARE(read.codec(), QStringLiteral("png"));
        QCOMPARE(read.resolution(), QSize(1920, 1080));
        QCOMPARE(read.quality(), QMultimedia::VeryLowQuality);
    }

    void imageDialogLanguageChange_data()
    {
        QTest::addColumn<bool>("captureWindow");
        QTest::addColumn<QString>("defaultFormat");
        QTest::addColumn<QString>("defaultResolution");

        QTest::newRow("main window") << false << "Default image format" << "Default Resolution";
        // Under the German catalogue, the main-window dialog keeps its default entries in English,
        // while the capture-window dialog shows them translated. Both show a German title.
        QTest::newRow("capture window") << true << "Vorgabe Bild Format" << "Vorgabe Auflösung";
    }

    void imageDialogLanguageChange()
    {
        QFETCH(bool, captureWindow);
        QFETCH(QString, defaultFormat);
        QFETCH(QString, defaultResolution);

        {
            // Built and destroyed before the German catalogue exists, in its own scope, so this
            // English title is the baseline.
            const std::unique_ptr<ImageSettings> english = makeImageSettings(captureWindow, capture.get());
            QCOMPARE(english->windowTitle(), QStringLiteral("Image Settings"));
        }

        const German german;
        const std::unique_ptr<ImageSettings> dialog = makeImageSettings(captureWindow, capture.get());
        QCOMPARE(box(dialog.get(), "imageCodecBox")->itemText(0), defaultFormat);
        QCOMPARE(box(dialog.get(), "imageResolutionBox")->itemText(0), defaultResolution);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bild Einstellungen"));

        // After a language change the title stays German, and a label is retranslated to the
        // German text.
        changeLanguage(dialog.get());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bild Einstellungen"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_8"))->text(), QStringLiteral("Auflösung:"));
    }

    void videoDialogListsTheRecorderFormatsAndStartsOnDefault()
    {
        VideoSettings dialog(recorder.get());
        // The dialog is preset with empty audio, video and container settings, so every box starts
        // on default.
        dialog.presetAudioSettings(QAudioEncoderSettings());
        dialog.presetVideoSettings(QVideoEncoderSettings());
        dialog.presetContainerFormat(QString());

        QCOMPARE(texts(box(&dialog, "audioCodecBox")), QStringList{QStringLiteral("Default audio codec")});
        // The simulated camera has no microphone, so there are no sample rates to offer.
        QCOMPARE(box(&dialog, "audioSampleRateBox")->count(), 0);
        QCOMPARE(texts(box(&dialog, "videoCodecBox")), QStringList({"Default video codec", "jpeg: Motion JPEG"}));
        QCOMPARE(texts(box(&dialog, "videoResolutionBox")), QStringList({"Default", "320x240", "640x480", "1280x720"}));
        QCOMPARE(texts(box(&dialog, "videoFramerateBox")),
                 QStringList({"Default", "15.00", "25.00", "29.97", "30.00"}));
        QCOMPARE(texts(box(&dialog, "containerFormatBox")),
                 QStringList({"Default container", "mjpeg: Motion JPEG stream (.mjpeg)"}));
        for (const char* name : {"audioCodecBox", "videoCodecBox", "videoResolutionBox", "videoFramerateBox",
                                 "containerFormatBox"})
            QCOMPARE(box(&dialog, name)->currentIndex(), 0);

        // With everything on default, each value reads back empty or zero.
        const QAudioEncoderSettings audio = dialog.readAudioSettings();
        QVERIFY(audio.codec().isEmpty());
        QCOMPARE(audio.sampleRate(), 0);
        const QVideoEncoderSettings video = dialog.readVideoSettings();
        QVERIFY(video.codec().isEmpty());
        QVERIFY(video.resolution().isEmpty());
        QCOMPARE(video.frameRate(), 0.0);
        QVERIFY(dialog.readContainerFormat().isEmpty());
    }

    void frameRatePresetIsFuzzyButExact_data()
    {
        QTest::addColumn<qreal>("frameRate");
        QTest::addColumn<QString>("shown");

        QTest::newRow("29.97") << 29.97 << "29.97";
        QTest::newRow("30") << 30.0 << "30.00";
        // 100.0 / 4.0 is computed at run time and still has to land on the "25.00" entry. 0 and
        // the unoffered 12 both land on "Default".
        QTest::newRow("computed 25") << (100.0 / 4.0) << "25.00";
        QTest::newRow("zero is default") << 0.0 << "Default";
        QTest::newRow("not offered") << 12.0 << "Default";
    }

    void frameRatePresetIsFuzzyButExact()
    {
        QFETCH(qreal, frameRate);
        QFETCH(QString, shown);

        VideoSettings dialog(recorder.get());
        QVideoEncoderSettings settings;
        settings.setFrameRate(frameRate);
        dialog.presetVideoSettings(settings);
        QCOMPARE(box(&dialog, "videoFramerateBox")->currentText(), shown);
    }

    void videoChoicesAreReadOnTopOfTheRecorderSettings()
    {
        QVideoEncoderSettings current;
        // The bit rate is set only on the recorder. The dialog has no control for it.
        current.setBitRate(800000);
        recorder->setEncodingSettings(QAudioEncoderSettings(), current, QString());

        VideoSettings_02 dialog(recorder.get());
        QVideoEncoderSettings chosen;
        chosen.setCodec(QStringLiteral("jpeg"));
        chosen.setResolution(QSize(640, 480));
        chosen.setFrameRate(29.97);
        chosen.setQuality(QMultimedia::HighQuality);
        dialog.presetVideoSettings(chosen);
        dialog.presetContainerFormat(QStringLiteral("mjpeg"));

        const QVideoEncoderSettings read = dialog.readVideoSettings();
        QCOMPARE(read.codec(), QStringLiteral("jpeg"));
        QCOMPARE(read.resolution(), QSize(640, 480));
        QCOMPARE(read.frameRate(), 29.97);
        QCOMPARE(read.quality(), QMultimedia::HighQuality);
        // 800000 comes back unchanged although the dialog never saw it, so readVideoSettings
        // starts from the recorder's current video settings and overwrites only what the dialog
        // offers.
        QCOMPARE(read.bitRate(), 800000);
        QCOMPARE(dialog.readContainerFormat(), QStringLiteral("mjpeg"));
    }

    void videoDialogLanguageChange_data()
    {
        QTest::addColumn<bool>("captureWindow");

        QTest::newRow("main window") << false;
        QTest::newRow("capture window") << true;
    }

    void videoDialogLanguageChange()
    {
        QFETCH(bool, captureWindow);

        // The dialog is created while the catalogue is still English, so only the language-change
        // event can make the title German.
        const std::unique_ptr<VideoSettings> dialog = makeVideoSettings(captureWindow, recorder.get());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Video Settings"));
        const German german;
        changeLanguage(dialog.get());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Video Einstellungen"));
        // Only the title has a German text.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_9"))->text(), QStringLiteral("Framerate:"));
    }
};

// Expands to this test's main function, which uses the shared test environment.
KELV_TEST_MAIN(TestCaptureSettings)
#include "tst_capturesettings.moc"
