// Start-up of the program to its shown main window, against a bare maximized
// QMainWindow started the same way in the same run, the two sides alternating: each
// is a child process with an isolated home that reports its first paint and its peak
// memory two seconds later (see app/startupprobe.h). Runs under the window system
// when DISPLAY is set (e.g. Xvfb with a window manager), otherwise on the offscreen
// platform; QT_QPA_PLATFORM overrides both.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int timeoutMs = 60000;

struct Messung
{
    double shownMs = 0;
    long shownKb = 0;
    long settledKb = 0;
};

long wertNach(const QByteArray& ausgabe, const QByteArray& marke)
{
    for (const QByteArray& zeile : ausgabe.split('\n')) {
        if (zeile.startsWith(marke + ' '))
            return zeile.mid(marke.size() + 1).trimmed().toLong();
    }
    return -1;
}

// Starts the program in `home` and waits for its reports.
bool starte(const QString& programm, const QString& home, Messung& messung)
{
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QDir().mkpath(home + QStringLiteral("/tmp"));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), home);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    umgebung.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
    umgebung.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    if (!umgebung.contains(QStringLiteral("QT_QPA_PLATFORM")) && !umgebung.contains(QStringLiteral("DISPLAY")))
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("KELV_STARTUP_PROBE"), QStringLiteral("1"));
    umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));

    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    prozess.start(programm, QStringList());
    QByteArray ausgabe;
    while (!ausgabe.contains("KELV_SHOWN")) {
        if (!prozess.waitForReadyRead(timeoutMs))
            return false;
        ausgabe += prozess.readAllStandardOutput();
    }
    messung.shownMs = double(uhr.nsecsElapsed()) / 1e6;
    while (!ausgabe.contains("KELV_SETTLED")) {
        if (!prozess.waitForReadyRead(timeoutMs))
            return false;
        ausgabe += prozess.readAllStandardOutput();
    }
    prozess.waitForFinished(timeoutMs);
    messung.shownKb = wertNach(ausgabe, "KELV_SHOWN");
    messung.settledKb = wertNach(ausgabe, "KELV_SETTLED");
    return true;
}

// Every start in a fresh home: the program installs its data folder first.
void BM_KelvFirstStart(benchmark::State& state)
{
    QTemporaryDir ordner;
    Messung messung;
    double summeKb = 0;
    long hoechstKb = 0;
    int n = 0;
    for (auto _ : state) {
        if (!starte(QStringLiteral(KELV_PROGRAM), ordner.path() + QStringLiteral("/erst%1").arg(n), messung)) {
            state.SkipWithError("the program did not report its window");
            return;
        }
        state.SetIterationTime(messung.shownMs / 1000.0);
        summeKb += double(messung.settledKb);
        hoechstKb = qMax(hoechstKb, messung.settledKb);
        ++n;
    }
    state.counters["peak_kB_mean"] = n ? summeKb / n : 0;
    state.counters["peak_kB_max"] = double(hoechstKb);
}

double median(std::vector<double> werte)
{
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    const size_t mitte = werte.size() / 2;
    return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

// Each iteration starts the bare window and then the program (a later start, its data
// folder made beforehand), so that both sides see the same state of the machine. The
// iteration time is the program's; the counters give both sides' medians and ratios.
void BM_KelvLaterStartBesideBareWindow(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString home = ordner.path() + QStringLiteral("/home");
    const QString bareHome = ordner.path() + QStringLiteral("/bare");
    Messung messung;
    if (!starte(QStringLiteral(KELV_PROGRAM), home, messung)) {
        state.SkipWithError("the program did not report its window");
        return;
    }
    std::vector<double> kelvMs, bareMs, kelvKb, bareKb;
    for (auto _ : state) {
        Messung bare;
        if (!starte(QStringLiteral(KELV_BARE_WINDOW), bareHome, bare)) {
            state.SkipWithError("the bare window did not report");
            return;
        }
        if (!starte(QStringLiteral(KELV_PROGRAM), home, messung)) {
            state.SkipWithError("the program did not report its window");
            return;
        }
        state.SetIterationTime(messung.shownMs / 1000.0);
        kelvMs.push_back(messung.shownMs);
        bareMs.push_back(bare.shownMs);
        kelvKb.push_back(double(messung.settledKb));
        bareKb.push_back(double(bare.settledKb));
    }
    const double kelvZeit = median(kelvMs);
    const double bareZeit = median(bareMs);
    const double kelvPeak = median(kelvKb);
    const double barePeak = median(bareKb);
    state.counters["kelv_ms"] = kelvZeit;
    state.counters["bare_ms"] = bareZeit;
    state.counters["time_ratio"] = bareZeit > 0 ? kelvZeit / bareZeit : 0;
    state.counters["kelv_peak_kB"] = kelvPeak;
    state.counters["bare_peak_kB"] = barePeak;
    state.counters["peak_ratio"] = barePeak > 0 ? kelvPeak / barePeak : 0;
}

} // namespace

BENCHMARK(BM_KelvLaterStartBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KelvFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
