// A capture window delivers its picture and removes the photo the camera saved in the
// picture folder. A photo that cannot be removed there is made its owner's alone, and the
// user is told where it stays: by the capture window, or by the main window when the
// capture window went before the photo was in.
#include "testenvironment.h"
#include "camerafixture.h"
#include "capturetesthelpers.h"
#include "logcapture.h"
#include "otheruser.h"
#include "readonlypaths.h"

#include "mainwindow/camera.h"
#include "capture/camera_02.h"
#include "capture/capturefinisher.h"
#include "capture/deviceholds.h"
#include "app/datafolder.h"
#include "app/photomovenotice.h"
#include "clients/clientfiles.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QMediaRecorder>
#include <QScopeGuard>

using namespace CaptureTest;

namespace {

// Photos as a camera backend leaves them, readable by all.
void savePhoto(const QString& path)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
}

// The camera objects of a capture window that went while its photo was on its way, with the
// hold on the device that window had; the returned capture reports the photo.
QCameraImageCapture* finishedElsewhere()
{
    auto* camera = new QCamera(aktuelleKamera);
    auto* capture = new QCameraImageCapture(camera);
    QObject owner;
    CaptureFinisher::takeOver(&owner, camera, capture, new QMediaRecorder(camera), std::make_shared<DeviceHold>(),
                              nullptr, true);
    return capture;
}

} // namespace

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
        savePhoto(photo);
        // Tells whether the folder really keeps its files.
        const QString probe = picturesPath() + QStringLiteral("/probe.jpg");
        savePhoto(probe);

        {
            const KelvTest::ReadOnlyPaths readOnly({picturesPath()});
            if (QFile::remove(probe))
                QSKIP("The picture folder could not be made read-only here (as root only a file system "
                      "with the immutable attribute keeps root from removing files).");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be removed.*stays at")));
            if (windowGone) {
                emit finishedElsewhere()->imageSaved(1, photo);
                QTRY_COMPARE(MessageBox::shown().size(), 1);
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
        QCOMPARE(shown.title, QStringLiteral("Foto nicht entfernt"));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(photo)), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Nur Sie können es dort lesen.")), qPrintable(shown.text));
        QVERIFY(QFile::remove(photo));
    }

    // The box's title says what happened to the photo: copied but not removed, or not moved.
    void boxTitleSaysWhatHappened_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("toClientFolder");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("copied, not removed") << int(PhotoMove::Outcome::NotRemoved) << true
                                             << "Foto nicht entfernt" << "wurde in den Ordner des Klienten";
        QTest::newRow("not copied") << int(PhotoMove::Outcome::NotCopied) << true << "Foto nicht verschoben"
                                    << "konnte nicht in den Ordner des Klienten";
        QTest::newRow("no client folder, not removed") << int(PhotoMove::Outcome::NotRemoved) << false
                                                       << "Foto nicht entfernt" << "Das Foto konnte nicht aus";
    }

    void boxTitleSaysWhatHappened()
    {
        QFETCH(int, outcome);
        QFETCH(bool, toClientFolder);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000009.jpg");
        savePhoto(photo);
        PhotoMove move;
        move.outcome = PhotoMove::Outcome(outcome);
        move.leftPrivate = true;
        CameraPhoto::reportLeft(nullptr, move, photo, toClientFolder ? picturesPath() : QString());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, title);
        QVERIFY2(MessageBox::shown().first().text.contains(text), qPrintable(MessageBox::shown().first().text));
        QVERIFY(QFile::remove(photo));
    }

    // A photo that cannot go into the client folder because of the folder itself (it cannot be
    // made, or it belongs to another user) stays, and the box says why.
    void boxSaysWhyTheFolderTookNoPhoto_data()
    {
        QTest::addColumn<bool>("anotherUser");
        QTest::addColumn<QString>("why");
        QTest::newRow("a file in the client folder's place") << false << "konnte nicht angelegt werden";
        QTest::newRow("a client folder of another user's") << true << "gehört einem anderen Benutzer";
    }

    void boxSaysWhyTheFolderTookNoPhoto()
    {
        QFETCH(bool, anotherUser);
        QFETCH(QString, why);
        if (anotherUser && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000011.jpg");
        savePhoto(photo);
        const QString clientFolder = DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Winter_Lea");
        if (anotherUser) {
            QVERIFY(KelvTest::giveToOtherUser(clientFolder));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(clientFolder).path()));
            QFile inTheWay(clientFolder);
            QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        }

        const PhotoMove move = ClientFiles::movePhoto(photo, clientFolder + QStringLiteral("/photo.jpg"));
        CameraPhoto::reportLeft(nullptr, move, photo, clientFolder);

        QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
        QVERIFY(QFile::exists(photo));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Foto nicht verschoben"));
        QVERIFY2(MessageBox::shown().first().text.contains(why), qPrintable(MessageBox::shown().first().text));
        QVERIFY(QFile::remove(photo));
    }

    // The box about a photo that stayed can be left open while timers run under it: the
    // finisher that reported the photo has let go of the camera and the device by then, and it
    // gives up on no photo. Closing the main window meanwhile closes the box with it.
    void boxLeftOpenPastTheGiveUp_data()
    {
        QTest::addColumn<int>("captures");
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("one capture") << 1 << false;
        QTest::newRow("two captures in a row") << 2 << false;
        QTest::newRow("main window closed while the box is open") << 1 << true;
    }

    void boxLeftOpenPastTheGiveUp()
    {
        QFETCH(int, captures);
        QFETCH(bool, closeWindow);
        const int giveUpMs = CaptureFinisher::giveUpMs();
        CaptureFinisher::setGiveUpMs(100);
        const auto restore = qScopeGuard([giveUpMs] { CaptureFinisher::setGiveUpMs(giveUpMs); });
        QVERIFY(QDir().mkpath(picturesPath()));
        QStringList photos;
        for (int i = 1; i <= captures; ++i) {
            photos << picturesPath() + QStringLiteral("/IMG_%1.jpg").arg(i, 8, 10, QLatin1Char('0'));
            savePhoto(photos.last());
        }
        const QString probe = picturesPath() + QStringLiteral("/probe.jpg");
        savePhoto(probe);

        KelvTest::LogCapture log;
        {
            const KelvTest::ReadOnlyPaths readOnly({picturesPath()});
            if (QFile::remove(probe))
                QSKIP("The picture folder could not be made read-only here (as root only a file system "
                      "with the immutable attribute keeps root from removing files).");
            for (const QString& photo : qAsConst(photos)) {
                QCameraImageCapture* capture = finishedElsewhere();
                bool heldWhileShown = true;
                QString text;
                const BoxHeldOpen box(QMessageBox::Ok, [&](QMessageBox* shown) {
                    heldWhileShown = DeviceHolds::isHeld();
                    text = shown->text().remove(QChar(0x200B));
                    QTest::qWait(3 * CaptureFinisher::giveUpMs());
                    if (closeWindow)
                        fixture.window()->close();
                });
                const auto report = [capture, photo] { emit capture->imageSaved(1, photo); };
                if (closeWindow) {
                    QVERIFY(KelvTest::CameraFixture::runUntilTheApplicationQuits(report));
                } else {
                    report();
                    QTRY_VERIFY(box.answered());
                }
                QVERIFY(box.answered());
                QVERIFY2(text.contains(QDir::toNativeSeparators(photo)), qPrintable(text));
                // The main window's camera need not wait for the user to read the box.
                QVERIFY(!heldWhileShown);
            }
        }
        QVERIFY(QFile::remove(probe));

        QVERIFY2(log.containing(QStringLiteral("no saved photo reported")).isEmpty(),
                 qPrintable(log.containing(QStringLiteral("no saved photo reported")).join(QLatin1Char('\n'))));
        QCOMPARE(fixture.window()->isVisible(), !closeWindow);
        for (const QString& photo : qAsConst(photos))
            QVERIFY(QFile::remove(photo));
    }
};

KELV_TEST_MAIN(TestLeftPhotos)
#include "tst_leftphotos.moc"
