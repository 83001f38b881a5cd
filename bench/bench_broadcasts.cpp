// The list of broadcasts with 100 and 200 running broadcasts, each side beside a plain
// table of the same rows in the same run: opening the window (until the list is painted)
// and the CPU it takes while idle, shown and minimised. Pairs alternate (ours, reference)
// and the figures are medians, so that the growth from 100 to 200 can be read off. The
// process is set up as the program's own (see KelvBench::runWindowBenchmarks).
#include "windowbenchmain.h"
#include "testenvironment.h"

#include "app/clock.h"
#include "broadcasts/broadcastfile.h"
#include "composer/senden.h"
#include "ui_senden.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

const int pairs = 5;
// The idle share is measured in five pairs as well: one idle measurement on this kind of machine
// moves by a tenth of a percent with the load of its neighbours.
const int idlePairs = 5;
// The first openings of either side in a process load fonts, icons and style caches that later
// openings find ready; they are run before the measured pairs and not counted.
const int warmUpPairs = 3;
// Two cycles of the selected broadcast's label animation (one record every 3 s), so that a
// measurement holds the same share of it whenever it starts.
const int idleMs = 6000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// count immediate broadcasts, each started an hour ago and running for a day, each with
// two destination rows and one target row.
void writeBroadcasts(int count)
{
    QDir(BroadcastFile::folder()).removeRecursively();
    QDir().mkpath(BroadcastFile::folder());
    const QDateTime now = Clock::currentDateTime();
    auto row = [](const QString& text, const QString& rate) { return QJsonObject{{"text", text}, {"rate", rate}}; };
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Sendung %1").arg(i, 3, 10, QLatin1Char('0'));
        const QJsonObject tables{{"destination", QJsonObject{{"zeile00000", row("Leber entlasten", "23 45 67")},
                                                             {"zeile00001", row("Niere stärken", "11 22")}}},
                                 {"target", QJsonObject{{"zeile00000", row("Eva Berger", "98 76")}}}};
        const QJsonObject request{{"typ", "Sofort-Sendung"},
                                  {"nameSendung", name},
                                  {"zeitErstellungSendung", now.addSecs(-3600 - i).toString(Qt::ISODate)},
                                  {"startSendung", now.addSecs(-3600).toString(Qt::ISODate)},
                                  {"endeSendung", now.addDays(1).toString(Qt::ISODate)},
                                  {"durationSeconds", 90000},
                                  {"intensitaet", "75"},
                                  {"now", true},
                                  {"later", false}};
        QFile file(BroadcastFile::folder() + QLatin1Char('/') + name + QStringLiteral(".json"));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(QJsonObject{{"00001", tables}, {"sendeDaten", request}}).toJson());
    }
}

// The reference: the same texts in a plain table, one text a row updated once a second.
struct PlainList
{
    QTableWidget table;
    QTimer timer;
    int tick = 0;

    explicit PlainList(int count)
    {
        table.setColumnCount(12);
        table.setRowCount(count);
        for (int r = 0; r < count; ++r) {
            const QStringList texts{"14.12.2026 10:00", "2026.12.14.10.00:00", QStringLiteral("Sendung %1").arg(r),
                                    "14.12.2026 10:00:05", "15.12.2026 10:00:05", "Immediately broadcast 4%",
                                    "Sofort-Sendung", "75 %", "", "", "", ""};
            for (int c = 0; c < texts.size(); ++c)
                table.setItem(r, c, new QTableWidgetItem(texts.at(c)));
        }
        QObject::connect(&timer, &QTimer::timeout, &table, [this, count] {
            ++tick;
            for (int r = 0; r < count; ++r)
                table.item(r, 5)->setText(QStringLiteral("Immediately broadcast %1%").arg(tick % 100));
        });
        timer.start(1000);
    }
};

void show(QWidget& widget)
{
    widget.resize(1600, 900);
    widget.show();
    QApplication::processEvents();
}

// Milliseconds from construction until the list is painted.
double openOurs()
{
    QElapsedTimer clock;
    clock.start();
    Senden senden;
    senden.ui->tabWidget_Senden->setCurrentIndex(1);
    show(senden);
    benchmark::DoNotOptimize(senden.grab());
    return clock.nsecsElapsed() / 1e6;
}

double openPlain(int count)
{
    QElapsedTimer clock;
    clock.start();
    PlainList plain(count);
    show(plain.table);
    benchmark::DoNotOptimize(plain.table.grab());
    return clock.nsecsElapsed() / 1e6;
}

// Share of one core (in percent) while the window stays idle.
double idleShare(QWidget& widget, bool minimised)
{
    if (minimised)
        widget.showMinimized();
    runEventLoop(300);
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(idleMs);
    return 100.0 * (cpuMs() - cpuBefore) / double(wall.elapsed());
}

double idleOurs(bool minimised)
{
    Senden senden;
    senden.ui->tabWidget_Senden->setCurrentIndex(1);
    show(senden);
    return idleShare(senden, minimised);
}

double idlePlain(int count, bool minimised)
{
    PlainList plain(count);
    show(plain.table);
    return idleShare(plain.table, minimised);
}

void report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& plain,
            const char* unit)
{
    const double o = median(ours);
    const double p = median(plain);
    state.counters[std::string("ours_") + unit] = o;
    state.counters[std::string("plain_") + unit] = p;
    state.counters["ratio"] = p > 0 ? o / p : 0;
}

void BM_OpenList(benchmark::State& state)
{
    const int count = int(state.range(0));
    writeBroadcasts(count);
    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < warmUpPairs; ++i) {
        openOurs();
        openPlain(count);
    }
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            ours.push_back(openOurs());
            plain.push_back(openPlain(count));
        }
    }
    report(state, ours, plain, "ms");
}
BENCHMARK(BM_OpenList)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool minimised = state.range(1) != 0;
    writeBroadcasts(count);
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        for (int i = 0; i < idlePairs; ++i) {
            ours.push_back(idleOurs(minimised));
            plain.push_back(idlePlain(count, minimised));
        }
    }
    report(state, ours, plain, "cpu_percent");
}
BENCHMARK(BM_IdleCpu)
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The rows' timers run at their real pace: idle time is part of what is measured.
    return KelvBench::runWindowBenchmarks(argc, argv, [] { Clock::setPacing(1); });
}
