#pragma once

#include "alternate.h"

#include "analysis/calculationmatrix.h"
#include "core/radionicrandom.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>

namespace KelvBench {

// The plain reference for reading a picture: one loop summing every byte of it, the least
// any reading of the whole picture costs. The sum of a full-HD frame of four bytes a pixel
// stays below 2^32, so a 32-bit sum serves, and the compiler adds many bytes at a time.
inline quint32 sumEveryByte(const QImage& img)
{
    const uchar* bytes = img.constBits();
    const qsizetype size = img.sizeInBytes();
    quint32 sum = 0;
    for (qsizetype i = 0; i < size; ++i)
        sum += bytes[i];
    return sum;
}

// `count` numbers from `img`, alternating with the one-pass sum of the same picture,
// `pairs` times each; the iteration time is the median of the numbers.
inline void numbersBesideOnePass(benchmark::State& state, const QImage& img, int count, int pairs)
{
    QRandomGenerator global(1);
    RadionicRandom::setGlobalGenerator(&global);
    for (auto _ : state) {
        const Sides sides = alternate(
            pairs,
            [&] {
                return timedMs(
                    [&] { benchmark::DoNotOptimize(CalculationMatrix::radionicCalculationMatrix(img, count)); });
            },
            [&] { return timedMs([&] { benchmark::DoNotOptimize(sumEveryByte(img)); }); });
        report(state, sides, "numbers", "one_pass_sum");
        state.SetIterationTime(median(sides.a) / 1000.0);
    }
    RadionicRandom::setGlobalGenerator(nullptr);
}

} // namespace KelvBench
