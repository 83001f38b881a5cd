// Start-up of the program to its shown main window, against a bare maximized
// QMainWindow started the same way in the same run, the sides alternating (A B C, then
// C B A): each is a child process with an isolated home that reports its first paint with
// the processor time it took, and its peak memory two seconds later (see
// app/startupprobe.h). The processor time is the figure a busy machine does not inflate. The program leaves the
// OpenGL driver unloaded, so it is held against a bare window that does the same (the
// like-for-like figure), against a bare window as Qt starts it by default, and against a window
// linked against every library the program links showing one line of text (what no start of
// the program can leave out: those libraries loaded and bound, the font system read). Runs under
// the window system when DISPLAY is set (e.g. Xvfb with a window manager), otherwise on
// the offscreen platform; QT_QPA_PLATFORM overrides both.
#include "alternate.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int timeoutMs = 60000;

struct Messung
{
    double shownMs = 0;
    double shownCpuMs = 0;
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

enum class OpenGl { Default, Unloaded };

// Starts the program in `home` and waits for its reports. `openGl` says whether the X11
// OpenGL driver is left unloaded (as the program leaves it) or loaded as Qt does by default.
bool starte(const QString& programm, const QString& home, Messung& messung, OpenGl openGl = OpenGl::Default)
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
    if (openGl == OpenGl::Unloaded)
        umgebung.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    else
        umgebung.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));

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
    messung.shownCpuMs = double(wertNach(ausgabe, "KELV_SHOWN_CPU_US")) / 1000.0;
    messung.shownKb = wertNach(ausgabe, "KELV_SHOWN");
    messung.settledKb = wertNach(ausgabe, "KELV_SETTLED");
    return true;
}

// One side of the comparison: a start of `programm`, its time returned and its processor
// time and peak noted.
struct Seite
{
    QString programm;
    OpenGl openGl;
    std::vector<double> kb;
    std::vector<double> cpuMs;
    int starts = 0;

    double starten(benchmark::State& state, const QString& home)
    {
        Messung messung;
        if (!starte(programm, home, messung, openGl)) {
            state.SkipWithError("a start did not report its window");
            return 0;
        }
        kb.push_back(double(messung.settledKb));
        cpuMs.push_back(messung.shownCpuMs);
        ++starts;
        return messung.shownMs;
    }
};

// Both peaks, the times and the processor times of the program against one bare window.
void reportAgainst(benchmark::State& state, const std::string& name, const std::vector<double>& kelvMs,
                   const Seite& kelv, const std::vector<double>& bareMs, const Seite& bare)
{
    const double zeit = KelvBench::median(bareMs);
    const double cpu = KelvBench::median(bare.cpuMs);
    const double peak = KelvBench::median(bare.kb);
    state.counters[name + "_ms"] = zeit;
    state.counters[name + "_cpu_ms"] = cpu;
    state.counters[name + "_peak_kB"] = peak;
    state.counters[name + "_time_ratio"] = zeit > 0 ? KelvBench::median(kelvMs) / zeit : 0;
    state.counters[name + "_cpu_ratio"] = cpu > 0 ? KelvBench::median(kelv.cpuMs) / cpu : 0;
    state.counters[name + "_peak_ratio"] = peak > 0 ? KelvBench::median(kelv.kb) / peak : 0;
}

// Each round starts the program, a bare window that leaves the OpenGL driver unloaded, a bare
// window as Qt starts it and the linked window with its line of text, in alternating order.
// `frisch`: every start of the program in a fresh home (a first start, which installs the data
// folder first); otherwise the program's home is installed beforehand (a later start).
void startsBesideBareWindows(benchmark::State& state, bool frisch, int runden)
{
    QTemporaryDir ordner;
    const QString home = ordner.path() + QStringLiteral("/home");
    const QString bareHome = ordner.path() + QStringLiteral("/bare");
    Seite kelv{QStringLiteral(KELV_PROGRAM), OpenGl::Default, {}, {}};
    Seite bareOhneGl{QStringLiteral(KELV_BARE_WINDOW), OpenGl::Unloaded, {}, {}};
    Seite bare{QStringLiteral(KELV_BARE_WINDOW), OpenGl::Default, {}, {}};
    Seite linked{QStringLiteral(KELV_LINKED_WINDOW), OpenGl::Unloaded, {}, {}};
    if (!frisch) {
        Messung messung;
        if (!starte(kelv.programm, home, messung)) {
            state.SkipWithError("the program did not report its window");
            return;
        }
    }
    for (auto _ : state) {
        const auto zeiten = KelvBench::alternateAll(
            runden, {[&] {
                         return kelv.starten(state, frisch ? ordner.path() + QStringLiteral("/erst%1").arg(kelv.starts)
                                                           : home);
                     },
                     [&] { return bareOhneGl.starten(state, bareHome); }, [&] { return bare.starten(state, bareHome); },
                     [&] { return linked.starten(state, bareHome); }});
        state.SetIterationTime(KelvBench::median(zeiten[0]) / 1000.0);
        state.counters["kelv_ms"] = KelvBench::median(zeiten[0]);
        state.counters["kelv_cpu_ms"] = KelvBench::median(kelv.cpuMs);
        state.counters["kelv_peak_kB"] = KelvBench::median(kelv.kb);
        reportAgainst(state, "bare_no_gl", zeiten[0], kelv, zeiten[1], bareOhneGl);
        reportAgainst(state, "bare_default", zeiten[0], kelv, zeiten[2], bare);
        reportAgainst(state, "linked_text", zeiten[0], kelv, zeiten[3], linked);
    }
}

void BM_KelvLaterStartBesideBareWindows(benchmark::State& state)
{
    startsBesideBareWindows(state, false, 10);
}

void BM_KelvFirstStartBesideBareWindows(benchmark::State& state)
{
    startsBesideBareWindows(state, true, 4);
}

} // namespace

BENCHMARK(BM_KelvLaterStartBesideBareWindows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KelvFirstStartBesideBareWindows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
