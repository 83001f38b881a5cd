// A capture window delivers its picture and removes the photo the camera saved in the
// picture folder. A photo that cannot be removed there is made its owner's alone, and the
// user is told where it stays: by the capture window, or by the main window when the
// capture window went before the photo was in.
#include "testenvironment.h"
#include "camerafixture.h"
#include "capturetesthelpers.h"
#include "readonlypaths.h"

#include "capture/camera_02.h"
#include "capture/capturefinisher.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QMediaRecorder>

using namespace CaptureTest;

class TestLeftPhotos : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;

private slots:
    void init() { fixture.setUp(); }

    void cleanup() { fixture.tearDown(); }

    void photoThatStaysIsMadePrivateAndNamed_data()
    {
        QTest::addColumn<bool>("windowGone");
        QTest::newRow("capture window") << false;
        QTest::newRow("capture window gone during the capture") << true;
    }

    void photoThatStaysIsMadePrivateAndNamed()
    {
        QFETCH(bool, windowGone);
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000007.jpg");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(photo));
        const QFileDevice::Permissions readableByAll =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(photo, readableByAll));
        // Tells whether the folder really keeps its files.
        const QString probe = picturesPath() + QStringLiteral("/probe.jpg");
        QVERIFY(picture.save(probe));

        {
            const KelvTest::ReadOnlyPaths readOnly({picturesPath()});
            if (QFile::remove(probe))
                QSKIP("The picture folder could not be made read-only here (as root only a file system "
                      "with the immutable attribute keeps root from removing files).");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be removed.*stays at")));
            if (windowGone) {
                // The camera objects of a window that went while its photo was on its way.
                auto* camera = new QCamera(aktuelleKamera);
                auto* capture = new QCameraImageCapture(camera);
                QObject owner;
                CaptureFinisher::takeOver(&owner, camera, capture, new QMediaRecorder(camera), nullptr);
                emit capture->imageSaved(1, photo);
            } else {
                auto* window = new Camera_02(nullptr);
                window->show();
                QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));
            }
        }
        QVERIFY(QFile::remove(probe));

        QVERIFY(QFile::exists(photo));
        QCOMPARE(QFile::permissions(photo) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown shown = MessageBox::shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Foto nicht verschoben"));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(photo)), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Nur Sie können es dort lesen.")), qPrintable(shown.text));
        QVERIFY(QFile::remove(photo));
    }
};

KELV_TEST_MAIN(TestLeftPhotos)
#include "tst_leftphotos.moc"
