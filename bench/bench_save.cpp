// One save of a small file into the data folder, 1 and 8 folders below it, as the program saves
// a file it replaces (saveFile) and a file it makes (saveNewFile), beside a plain QSaveFile into
// the same folder. The sides alternate (A B B A ..., alternate.h); the medians of processor time
// per save are reported.
//
// With KELV_BENCH_COUNT=<saves> it runs no benchmark: it makes the folders, then saves that many
// times at the depth KELV_BENCH_DEPTH (default 8) with the kind KELV_BENCH_KIND (replace, new or
// plain), the saves between two getppid() calls, so that a trace of the process counts the system
// calls of the saves alone: bench/save-syscalls does that with strace. The kinds remove-path and
// remove-folder count removals the same way instead: of files made before the first mark, each
// removed by its path, or all through their folder opened once, as the loop of removals of files
// chosen in a list does (CheckedWrite::RemovalFolders).
#include "alternate.h"
#include "testenvironment.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

#include <unistd.h>

namespace {

const QByteArray content(1024, 'k');

// The folder `depth` folders below the data folder, made as the program makes client folders.
QString folderAt(int depth)
{
    QString folder = DataFolder::subFolder(QStringLiteral("Clients"));
    for (int level = 2; level <= depth; ++level)
        folder += QStringLiteral("/Ebene_%1").arg(level);
    QDir().mkpath(folder);
    return folder;
}

enum class Kind { Replace, New, Plain };

bool saveOnce(Kind kind, const QString& folder, int serial)
{
    switch (kind) {
    case Kind::Replace:
        return CheckedWrite::saveFile(folder + QStringLiteral("/Analyse.json"), content);
    case Kind::New: {
        const QString path = folder + QStringLiteral("/Analyse_%1.json").arg(serial);
        return CheckedWrite::saveNewFile(path, content);
    }
    case Kind::Plain: {
        QSaveFile file(folder + QStringLiteral("/Plain.json"));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    }
    }
    return false;
}

// Processor time of `saves` saves, per save, in microseconds.
double perSaveUs(Kind kind, const QString& folder, int saves, int* serial)
{
    return KelvBench::timedCpuMs([&] {
               for (int i = 0; i < saves; ++i)
                   saveOnce(kind, folder, (*serial)++);
           })
           * 1000.0 / saves;
}

void BM_Save(benchmark::State& state, Kind kind)
{
    const int depth = int(state.range(0));
    const QString folder = folderAt(depth);
    saveOnce(Kind::Replace, folder, 0);
    int serial = 0;
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            20, [&] { return perSaveUs(kind, folder, 100, &serial); },
            [&] { return perSaveUs(Kind::Plain, folder, 100, &serial); });
        state.counters["program_us"] = KelvBench::median(sides.a);
        state.counters["qsavefile_us"] = KelvBench::median(sides.b);
        state.counters["ratio"] = KelvBench::median(sides.a) / KelvBench::median(sides.b);
    }
    QDir(DataFolder::subFolder(QStringLiteral("Clients"))).removeRecursively();
}
BENCHMARK_CAPTURE(BM_Save, replace, Kind::Replace)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, new_file, Kind::New)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Removes `count` files made in `folder` before the first mark, each by its path or, with
// `oneOpen`, all through the folder opened once, as a run of removals keeps it open.
bool countedRemovals(const QString& folder, int count, bool oneOpen)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("Gone_%1.json").arg(i);
        QFile file(folder + QLatin1Char('/') + names.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    bool ok = true;
    ::getppid();
    if (oneOpen) {
        CheckedWrite::RemovalFolders folders;
        for (const QString& name : qAsConst(names))
            ok = folders.remove(folder + QLatin1Char('/') + name) && ok;
    } else {
        for (const QString& name : qAsConst(names))
            ok = CheckedWrite::remove(folder + QLatin1Char('/') + name) && ok;
    }
    ::getppid();
    return ok;
}

int countedSaves(int saves)
{
    const int depth = qEnvironmentVariableIsSet("KELV_BENCH_DEPTH") ? qEnvironmentVariableIntValue("KELV_BENCH_DEPTH") : 8;
    const QByteArray kindName = qgetenv("KELV_BENCH_KIND");
    if (kindName.startsWith("remove-")) {
        const bool ok = countedRemovals(folderAt(depth), saves, kindName == "remove-folder");
        QDir(DataFolder::subFolder(QStringLiteral("Clients"))).removeRecursively();
        return ok ? 0 : 1;
    }
    const Kind kind = kindName == "new" ? Kind::New : kindName == "plain" ? Kind::Plain : Kind::Replace;
    const QString folder = folderAt(depth);
    // The first save makes what every later one finds: the file, the folders' handles cached.
    saveOnce(Kind::Replace, folder, -1);
    saveOnce(kind, folder, -2);
    bool ok = true;
    ::getppid();
    for (int i = 0; i < saves; ++i)
        ok = saveOnce(kind, folder, i) && ok;
    ::getppid();
    QDir(DataFolder::subFolder(QStringLiteral("Clients"))).removeRecursively();
    if (!ok)
        std::fprintf(stderr, "a save failed\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    KelvTest::isolateEnvironment();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (qEnvironmentVariableIsSet("KELV_BENCH_COUNT"))
        return countedSaves(qEnvironmentVariableIntValue("KELV_BENCH_COUNT"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
