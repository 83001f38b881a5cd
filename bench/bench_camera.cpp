// The main window showing its live camera, beside a plain QCamera with a QCameraViewfinder of
// the same size on the same simulated device, in the same run: the share of one core each
// takes while it does nothing but show the camera, the frames it shows and the processor time
// each frame costs, and how many widgets beneath the viewfinder paint for each frame.
//
// Each measurement opens its window, lets the camera run for a second, then takes the
// process's processor time over a fixed stretch of wall time and closes the window again.
// Sides alternate (A B B A ...) and the figures are medians. The main window is measured in
// its default theme, with a picture background and in the dark theme. Where a display is
// set the windows show on that window system (e.g. Xvfb with a window manager), otherwise on
// the offscreen platform. The process is set up as the program's own (see
// KelvBench::runWindowBenchmarks): OpenGL stays unloaded.
#include "alternate.h"
#include "camerafixture.h"
#include "paintcounter.h"
#include "windowbenchmain.h"

#include "app/clock.h"
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCamera>
#include <QCameraInfo>
#include <QCameraViewfinder>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace {

// One measurement moves by a few tenths of a percent with the load of the machine's
// neighbours: six pairs.
const int pairs = 6;
// Long enough to hold about 75 frames of the simulated camera (one every 66 ms).
const int idleMs = 5000;
// The camera's first frames, the window's first paints and the background's first scaling
// are not part of showing the camera.
const int settleMs = 1000;

struct Idle
{
    double cpuPercent = 0;
    double beneathPerFrame = 0;
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
};

// Share of one core while the window shows its camera, and meanwhile the frames it shows, the
// processor time per frame and the paints of the widgets beneath the viewfinder per frame.
Idle idle(QWidget* viewfinder)
{
    KelvBench::runEventLoop(settleMs);
    KelvTest::PaintCounter paints(viewfinder);
    const double cpuBefore = KelvBench::processCpuMs();
    QElapsedTimer wall;
    wall.start();
    KelvBench::runEventLoop(idleMs);
    const double cpuMs = KelvBench::processCpuMs() - cpuBefore;
    const double wallMs = double(wall.elapsed());
    Idle result;
    result.cpuPercent = 100.0 * cpuMs / wallMs;
    result.beneathPerFrame = paints.painted > 0 ? double(paints.beneath.size()) / paints.painted : 0;
    result.framesPerSecond = 1000.0 * paints.painted / wallMs;
    result.cpuMsPerFrame = paints.painted > 0 ? cpuMs / paints.painted : 0;
    return result;
}

bool waitForFrames(const QCamera* camera)
{
    return camera && QTest::qWaitFor([camera] { return camera->status() == QCamera::ActiveStatus; }, 30000);
}

// The program's main window as it starts, its camera running.
Idle mainWindow(benchmark::State& state, QSize* viewfinderSize = nullptr)
{
    Camera window;
    if (!QTest::qWaitFor([&window] { return window.camerasLookedUp(); }, 30000) || !waitForFrames(window.camera())) {
        state.SkipWithError("the main window's camera did not start");
        return {};
    }
    const Idle result = idle(window.ui->viewfinder);
    if (viewfinderSize)
        *viewfinderSize = window.ui->viewfinder->size();
    return result;
}

// The plain program: a camera and a viewfinder window of the given size.
Idle plainViewfinder(benchmark::State& state, const QSize& size)
{
    QCamera camera(QCameraInfo::defaultCamera());
    QCameraViewfinder viewfinder;
    viewfinder.resize(size);
    camera.setViewfinder(&viewfinder);
    viewfinder.show();
    camera.start();
    if (!waitForFrames(&camera)) {
        state.SkipWithError("the plain camera did not start");
        return {};
    }
    return idle(&viewfinder);
}

const char* const themes[] = {"KelvLight", "WhiteWall", "KelvDark"};

// The medians of one figure of both sides.
struct Figures
{
    std::vector<double> program;
    std::vector<double> plain;

    void report(benchmark::State& state, const std::string& name) const
    {
        state.counters["program_" + name] = KelvBench::median(program);
        state.counters["plain_" + name] = KelvBench::median(plain);
    }
};

void BM_IdleWithLiveCamera(benchmark::State& state)
{
    KelvTest::CameraFixture::writeSettings({{QStringLiteral("actualSkin"), QLatin1String(themes[state.range(0)])}});
    // The first window installs the data folder and tells the size of its viewfinder, which
    // the plain one takes.
    QSize size;
    mainWindow(state, &size);
    Figures paints, rates, perFrame;
    for (auto _ : state) {
        const KelvBench::Sides cpu = KelvBench::alternate(
            pairs,
            [&] {
                const Idle measured = mainWindow(state);
                paints.program.push_back(measured.beneathPerFrame);
                rates.program.push_back(measured.framesPerSecond);
                perFrame.program.push_back(measured.cpuMsPerFrame);
                return measured.cpuPercent;
            },
            [&] {
                const Idle measured = plainViewfinder(state, size);
                paints.plain.push_back(measured.beneathPerFrame);
                rates.plain.push_back(measured.framesPerSecond);
                perFrame.plain.push_back(measured.cpuMsPerFrame);
                return measured.cpuPercent;
            });
        const double plain = KelvBench::median(cpu.b);
        state.counters["program_cpu_percent"] = KelvBench::median(cpu.a);
        state.counters["plain_cpu_percent"] = plain;
        state.counters["ratio"] = plain > 0 ? KelvBench::median(cpu.a) / plain : 0;
    }
    paints.report(state, "paints_beneath_per_frame");
    rates.report(state, "frames_per_s");
    perFrame.report(state, "cpu_ms_per_frame");
    state.counters["viewfinder_width"] = size.width();
    state.counters["viewfinder_height"] = size.height();
}
BENCHMARK(BM_IdleWithLiveCamera)
    ->ArgName("theme")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The simulated camera is built beside the benchmarks.
    if (qEnvironmentVariableIsEmpty("KELV_PLUGIN_DIR"))
        qputenv("KELV_PLUGIN_DIR", KELV_PLUGIN_DIR);
    // The camera and the window's timers run at their real pace: idle time is what is measured.
    return KelvBench::runWindowBenchmarks(argc, argv, [] { Clock::setPacing(1); });
}
