#pragma once

#include "testenvironment.h"

#include "app/clock.h"
#include "app/colordialog.h"
#include "app/filedialog.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <functional>

namespace KelvBench {

// Milliseconds of processor time the whole process has spent, on all its threads.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Lets the windows live for `ms` of wall time.
inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main function of the window benchmarks: a data folder of its own, every dialog
// answered in advance, no pacing, and no debug lines to drown the figures. The windows
// show on the window system when one is there (DISPLAY, e.g. Xvfb with a window
// manager), as a user sees them, and on the offscreen platform otherwise;
// QT_QPA_PLATFORM overrides both. `prepare` runs once the application stands; `finish`
// drops the windows a benchmark kept before the application goes.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {},
                               const std::function<void()>& finish = {})
{
    // The process is set up as the program sets up its own: it draws nothing through OpenGL.
    Clock::readTimeZoneOnce();
    KelvTest::isolateEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    KelvTest::verifyIsolation();
    MessageBox::setTestMode(true);
    InputDialog::setTestMode(true);
    FileDialog::setTestMode(true);
    ColorDialog::setTestMode(true);
    Clock::setPacing(0);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (finish)
        finish();
    return 0;
}

} // namespace KelvBench
