#include "mainwindow/camera.h"
#include "app/clock.h"
#include "app/englishplurals.h"
#include "app/scaledpicture.h"
#include "app/singleinstance.h"
#include "app/startupprobe.h"
#include "app/startupsplash.h"

#include <QApplication>
#include <QLockFile>
#include <QTimer>

int main(int argc, char** argv)
{
    Clock::readTimeZoneOnce();
    // Every window draws with the raster engine, and nothing here renders through OpenGL. Left
    // to itself, the X11 platform plugin loads the system's OpenGL driver as the first window
    // appears (with Mesa about 0.1 s and 50 MB). A setting of the user's own is kept.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    EnglishPlurals::install();
    // Boxes without a title of their own carry the program's name, not the executable's.
    QApplication::setApplicationDisplayName(QStringLiteral("KElV"));
    // The simulated camera plugin is built next to the program.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));

    QLockFile lockFile(SingleInstance::lockFilePath());
    const SingleInstance::Outcome lock = SingleInstance::acquire(lockFile);
    if (lock == SingleInstance::Outcome::HeldByAnother) {
        SingleInstance::tell(lock, nullptr);
        return 1;
    }

    StartupSplash splash(
        ScaledPicture::load(QStringLiteral(":/Kelv_mobil_circle_greenRYB_1024_1024_klein_SplashScreen.png"),
                            QSize(350, 350), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Camera mainWindow;
    // Before the splash waits for the window: the window paints for the first time during that wait.
    if (StartupProbe::requested())
        StartupProbe::watch(&mainWindow);
    splash.finish(&mainWindow);
    // Said once the window stands, in the language the user chose.
    if (lock == SingleInstance::Outcome::Unchecked)
        QTimer::singleShot(0, &mainWindow, [&mainWindow, lock] { SingleInstance::tell(lock, &mainWindow); });

    return app.exec();
}
