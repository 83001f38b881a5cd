// Picture to numbers on a full-HD frame, the seeded first values behind it, and
// the background picture as a window refresh asks for it.
#include "benchmain.h"
#include "datafixtures.h"
#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"
#include "app/themes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>

namespace {


// 5,490 numbers: 20 results of every database in a selection of 90, once per
// result mode's needs; the figure the analysis asks for at its largest.
void BM_NumbersFullHd(benchmark::State& state)
{
    const QImage img = KelvTest::noisyPhoto(QSize(1920, 1080));
    QRandomGenerator global(1);
    RadionicRandom::setGlobalGenerator(&global);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculationMatrix::radionicCalculationMatrix(img, int(state.range(0))));
    RadionicRandom::setGlobalGenerator(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumbersFullHd)->Arg(5490)->Arg(61)->Unit(benchmark::kMillisecond);

// 19 numbers from a full-HD frame in each pixel format a camera delivers, beside the
// reference of one pass summing every pixel of the same frame.
void BM_NumbersFullHdFormat(benchmark::State& state)
{
    const QImage img = KelvTest::noisyPhoto(QSize(1920, 1080)).convertToFormat(QImage::Format(state.range(0)));
    QRandomGenerator global(1);
    RadionicRandom::setGlobalGenerator(&global);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculationMatrix::radionicCalculationMatrix(img, 19));
    RadionicRandom::setGlobalGenerator(nullptr);
}
BENCHMARK(BM_NumbersFullHdFormat)
    ->Arg(QImage::Format_RGB32)
    ->Arg(QImage::Format_ARGB32)
    ->Arg(QImage::Format_ARGB32_Premultiplied)
    ->Arg(QImage::Format_RGB888)
    ->Arg(QImage::Format_BGR888)
    ->Arg(QImage::Format_RGBX8888)
    ->Arg(QImage::Format_RGBA8888)
    ->Arg(QImage::Format_Grayscale8)
    ->Unit(benchmark::kMillisecond);

void BM_SumEveryPixelReference(benchmark::State& state)
{
    const QImage img = KelvTest::noisyPhoto(QSize(1920, 1080)).convertToFormat(QImage::Format_RGB32);
    const int width = img.width();
    const int height = img.height();
    for (auto _ : state) {
        quint32 sum = 0;
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < width; ++x)
                sum += (line[x] & 0xff) + ((line[x] >> 8) & 0xff) + ((line[x] >> 16) & 0xff);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SumEveryPixelReference)->Unit(benchmark::kMillisecond);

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

KELV_BENCHMARK_MAIN()
