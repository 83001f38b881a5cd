// Start-up of the program to its shown main window, against a bare maximized
// QMainWindow started the same way in the same run: each is a child process with
// an isolated home that reports its first paint and its peak memory (see
// app/startupprobe.h). Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise (e.g. xcb under xvfb-run).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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
    if (!umgebung.contains(QStringLiteral("QT_QPA_PLATFORM")))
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

void lauf(benchmark::State& state, const QString& programm, bool ersterStart)
{
    QTemporaryDir ordner;
    const QString home = ordner.path() + QStringLiteral("/home");
    Messung messung;
    // A later start finds the data folder from an earlier one.
    if (!ersterStart && !starte(programm, home, messung)) {
        state.SkipWithError("the program did not report its window");
        return;
    }
    double summeKb = 0;
    long hoechstKb = 0;
    int n = 0;
    for (auto _ : state) {
        const QString lauf = ersterStart ? ordner.path() + QStringLiteral("/erst%1").arg(n) : home;
        if (!starte(programm, lauf, messung)) {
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
    state.counters["shown_kB_last"] = double(messung.shownKb);
}

void BM_BareMaximizedWindow(benchmark::State& state)
{
    lauf(state, QStringLiteral(KELV_BARE_WINDOW), false);
}

void BM_KelvLaterStart(benchmark::State& state)
{
    lauf(state, QStringLiteral(KELV_PROGRAM), false);
}

void BM_KelvFirstStart(benchmark::State& state)
{
    lauf(state, QStringLiteral(KELV_PROGRAM), true);
}

} // namespace

BENCHMARK(BM_BareMaximizedWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_KelvLaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_KelvFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
