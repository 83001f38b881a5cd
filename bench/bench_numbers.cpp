// Picture to numbers on a full-HD frame, the seeded first values behind it, and
// the background picture as a window refresh asks for it, each alternating with its
// plain reference on the same data.
#include "alternate.h"
#include "benchmain.h"
#include "numbersbesideonepass.h"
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

// Pairs of program and reference per case; each call takes well under a millisecond.
constexpr int pairs = 101;

// `count` numbers from a full-HD frame in `format` beside the one-pass sum of the same frame.
void numbersBesideOnePass(benchmark::State& state, QImage::Format format, int count)
{
    KelvBench::numbersBesideOnePass(state, KelvTest::noisyPhoto(QSize(1920, 1080)).convertToFormat(format), count,
                                    pairs);
}

// 5,490 numbers: 20 results of every database in a selection of 90, once per
// result mode's needs; the figure the analysis asks for at its largest.
void BM_NumbersFullHd(benchmark::State& state)
{
    numbersBesideOnePass(state, QImage::Format_RGB32, int(state.range(0)));
}
BENCHMARK(BM_NumbersFullHd)->Arg(5490)->Arg(61)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 19 numbers from a full-HD frame in each pixel format a camera delivers.
void BM_NumbersFullHdFormat(benchmark::State& state)
{
    numbersBesideOnePass(state, QImage::Format(state.range(0)), 19);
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
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first value of a fresh seeded generator, one seed after the other, beside Qt's
// generator seeded and asked for its first value.
void BM_SeededFirstValue(benchmark::State& state)
{
    constexpr int perTurn = 10000;
    quint32 seed = 1;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            pairs,
            [&] {
                return KelvBench::timedMs([&] {
                    for (int i = 0; i < perTurn; ++i)
                        benchmark::DoNotOptimize(RadionicRandom::seededValues(next(), 1));
                });
            },
            [&] {
                return KelvBench::timedMs([&] {
                    for (int i = 0; i < perTurn; ++i)
                        benchmark::DoNotOptimize(QRandomGenerator(next()).generate());
                });
            });
        KelvBench::report(state, sides, "program", "qrandomgenerator");
        state.SetIterationTime(KelvBench::median(sides.a) / 1000.0);
    }
    state.counters["values_per_turn"] = perTurn;
}
BENCHMARK(BM_SeededFirstValue)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One window refresh's background: the theme's picture at the window's size. The
// size alternates as it does while a window is resized back and forth. The reference
// keeps the decoded picture and scales it smoothly for every refresh.
void BM_BackgroundPerRefresh(benchmark::State& state)
{
    const QString picture = state.range(0) == 0 ? QStringLiteral(":/Hintergrund_Standard.jpg")
                                                : QStringLiteral(":/Hintergrund_RetroGrungeBlue.jpg");
    const QSize sizes[] = {QSize(1920, 1040), QSize(1600, 960)};
    const QPixmap decoded(picture);
    int i = 0;
    int j = 0;
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            21,
            [&] {
                return KelvBench::timedMs(
                    [&] { benchmark::DoNotOptimize(Themes::scaledBackground(picture, sizes[i++ & 1])); });
            },
            [&] {
                return KelvBench::timedMs([&] {
                    benchmark::DoNotOptimize(
                        decoded.scaled(sizes[j++ & 1], Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                });
            });
        KelvBench::report(state, sides, "program", "scaled_pixmap");
        state.SetIterationTime(KelvBench::median(sides.a) / 1000.0);
    }
    state.SetLabel(state.range(0) == 0 ? "white wall" : "retro grunge blue");
}
BENCHMARK(BM_BackgroundPerRefresh)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

KELV_BENCHMARK_MAIN()
