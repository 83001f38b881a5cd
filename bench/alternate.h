#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <time.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Two sides of a comparison measured in the same run: the program and its plain reference,
// or two ways of storing the same thing. They take turns in the order A B B A A B B A ...,
// so that neither side always comes first, straight after the other's work, or at the same
// point of a drift in the machine's load.
namespace KelvBench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds that `work` takes.
inline double timedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds of this process's processor time, all its threads, that `work` takes. On a
// machine busy with other work the wall clock also counts the time others held the processor.
inline double timedCpuMs(const std::function<void()>& work)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

struct Sides
{
    std::vector<double> a;
    std::vector<double> b;
};

// Runs every side once a round, `rounds` times, in the order A B C in one round and C B A in
// the next; each side returns the milliseconds of what it measured (its untimed
// preparation stays inside it). The times come back side by side.
inline std::vector<std::vector<double>> alternateAll(int rounds, const std::vector<std::function<double()>>& sides)
{
    std::vector<std::vector<double>> times(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < sides.size(); ++turn) {
            const size_t side = round % 2 == 0 ? turn : sides.size() - 1 - turn;
            times[side].push_back(sides[side]());
        }
    }
    return times;
}

// The same for two sides, `pairs` times each: A B B A ...
inline Sides alternate(int pairs, const std::function<double()>& a, const std::function<double()>& b)
{
    std::vector<std::vector<double>> times = alternateAll(pairs, {a, b});
    return Sides{std::move(times[0]), std::move(times[1])};
}

// The medians of both sides as "<a>_ms" and "<b>_ms" and their ratio a / b as "ratio".
inline void report(benchmark::State& state, const Sides& sides, const std::string& a = "program",
                   const std::string& b = "reference")
{
    const double medianA = median(sides.a);
    const double medianB = median(sides.b);
    state.counters[a + "_ms"] = medianA;
    state.counters[b + "_ms"] = medianB;
    state.counters["ratio"] = medianB > 0 ? medianA / medianB : 0;
}

} // namespace KelvBench
