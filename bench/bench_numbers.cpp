// Picture to numbers on a full-HD frame, the seeded first values behind it, and
// the background picture as a window refresh asks for it.
#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"
#include "app/themes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>

namespace {

// A camera-like full-HD photo: gradients with sensor noise.
QImage photo()
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    QRandomGenerator noise(4711);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(noise.bounded(16));
            line[x] = qRgb((x / 8 + n) & 255, (y / 5 + n) & 255, ((x + y) / 12 + n) & 255);
        }
    }
    return img;
}

// 5,490 numbers: 20 results of every database in a selection of 90, once per
// result mode's needs; the figure the analysis asks for at its largest.
void BM_NumbersFullHd(benchmark::State& state)
{
    const QImage img = photo();
    QRandomGenerator global(1);
    RadionicRandom::setGlobalGenerator(&global);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculationMatrix::radionicCalculationMatrix(img, int(state.range(0))));
    RadionicRandom::setGlobalGenerator(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumbersFullHd)->Arg(5490)->Arg(61)->Unit(benchmark::kMillisecond);

// The first value of a fresh seeded generator, one seed after the other.
void BM_SeededFirstValue(benchmark::State& state)
{
    quint32 seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RadionicRandom::seededValues(seed, 1));
        seed = seed * 1664525u + 1013904223u;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeededFirstValue);

// One window refresh's background: the theme's picture at the window's size. The
// size alternates as it does while a window is resized back and forth.
void BM_BackgroundPerRefresh(benchmark::State& state)
{
    const QString picture = state.range(0) == 0 ? QStringLiteral(":/Hintergrund_Standard.jpg")
                                                : QStringLiteral(":/Hintergrund_RetroGrungeBlue.jpg");
    const QSize sizes[] = {QSize(1920, 1040), QSize(1600, 960)};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Themes::scaledBackground(picture, sizes[i & 1]));
        ++i;
    }
    state.SetLabel(state.range(0) == 0 ? "white wall" : "retro grunge blue");
}
BENCHMARK(BM_BackgroundPerRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Pictures are decoded into pixmaps, which need a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The engine's debug lines would drown the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
