// The synchronisation window against the server stand-in, each beside the reference of a user
// fetching the same by hand with curl. The server's files carry the bookkeeping that the
// program's own uploads leave there. The sides alternate (A B B A ..., alternate.h); the
// medians are reported.
// - The listing and comparison, with 1,000 and 10,000 files, beside the listing fetched with
//   curl; also the longest time the event loop went without turning while the window listed.
// - The download of 1,000 files of 1 KB as the window runs it when the user downloads them
//   (analyses, which land in two folders each, and rate databases), beside one curl process
//   fetching the same files, each into a file of its own.
// - The removal of 10,000 local files, each in a client folder of its own, as the window removes
//   the files the user chose, beside the same files removed by their paths; also the most files
//   the process held open at once meanwhile, and how many files went. Run it under the usual
//   desktop limit of open files: (ulimit -n 1024; build/bench/bench_sync --benchmark_filter=Removal)
#include "alternate.h"
#include "windowbenchmain.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "sync/synccenter.h"
#include "sync/syncprotocol.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTime>
#include <QUrlQuery>

#include <sys/resource.h>

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// While set, the highest descriptor that an opening of a file or folder handed out.
bool countingDescriptors = false;
int highestDescriptor = -1;

} // namespace

// The process's own definition takes the place of the system library's for every caller. The
// system hands out the lowest free number, so the highest one handed out, plus one, is the most
// files held open at once.
extern "C" int openat(int folder, const char* path, int flags, ...)
{
    static const auto system = reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = mode_t(va_arg(arguments, int));
        va_end(arguments);
    }
    const int opened = system(folder, path, flags, mode);
    if (countingDescriptors)
        highestDescriptor = std::max(highestDescriptor, opened);
    return opened;
}

namespace {

const QString key = QStringLiteral("bench-key-0001");

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& time)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.flush();
        file.setFileTime(time, QFileDevice::FileModificationTime);
    }
}

QDateTime serverTime()
{
    return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
}

QString databaseName(int i)
{
    return QStringLiteral("Datenbank_%1.pro").arg(i, 5, 10, QLatin1Char('0'));
}

// The files on the server, all of them with the same bytes and time. The server's bookkeeping
// notes each file's time as an upload of the program leaves it, so the stand-in lists them as
// it lists the user's uploads.
void putOnServer(KelvTest::SyncServerFixture& server, const QStringList& names, const QByteArray& bytes)
{
    const QString cloud = server.userFilesFolder(key);
    QDir(cloud).removeRecursively();
    QDir().mkpath(cloud);
    QJsonObject times;
    for (const QString& name : names) {
        writeFile(cloud + QLatin1Char('/') + name, bytes, serverTime());
        times.insert(name, serverTime().toString(SyncProtocol::timeFormat));
    }
    QJsonObject meta;
    meta.insert(QStringLiteral("files"), times);
    meta.insert(QStringLiteral("archives"), QJsonObject());
    meta.insert(QStringLiteral("archiveCounters"), QJsonObject());
    QFile bookkeeping(QFileInfo(cloud).path() + QStringLiteral("/meta.json"));
    if (bookkeeping.open(QIODevice::WriteOnly))
        bookkeeping.write(QJsonDocument(meta).toJson());
}

// count files on the server; every other one also here, a quarter of those older, a quarter newer.
void prepare(KelvTest::SyncServerFixture& server, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << databaseName(i);
    putOnServer(server, names, "cloud");
    const QString local = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir(local).removeRecursively();
    QDir().mkpath(local);
    for (int i = 0; i < count; i += 2)
        writeFile(local + QLatin1Char('/') + names.at(i), "local", serverTime().addSecs(i % 4 == 0 ? -60 : 60));
}

// Starts the stand-in and points the program to it. Gives curl's path, or none where the
// stand-in or curl is missing: the benchmark is then skipped with the reason.
QString startServerBesideCurl(benchmark::State& state, KelvTest::SyncServerFixture& server)
{
    if (!server.start()) {
        state.SkipWithError("the server stand-in did not start");
        return {};
    }
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("curl not found");
        return {};
    }
    SyncProtocol::setHost(server.host());
    return curl;
}

// The reference: curl fetching the same listing into memory.
double referenceMs(const QString& curl)
{
    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
    url.setQuery(SyncProtocol::listQuery(key));
    return KelvBench::timedMs([&] {
        QProcess process;
        process.start(curl, {QStringLiteral("-s"), url.toString(QUrl::FullyEncoded)});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
    });
}

// The longest gap between two turns of the event loop while it lives: a 10 ms timer notes
// how late each of its ticks comes.
class BlockMeter
{
public:
    BlockMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        timer.start();
    }
    double longestMs()
    {
        // The stretch after the last tick counts as well.
        return std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    }

private:
    QTimer timer;
    QElapsedTimer sinceTick;
    double longest = 0;
};

void BM_SyncListing(benchmark::State& state)
{
    const int count = int(state.range(0));
    KelvTest::SyncServerFixture server;
    const QString curl = startServerBesideCurl(state, server);
    if (curl.isEmpty())
        return;
    prepare(server, count);
    SyncCenter center;
    center.setKey(key);
    // Listed as the user sees it: with the window open.
    center.show();
    std::vector<double> blocked;
    const auto listing = [&] {
        return KelvBench::timedMs([&] {
            BlockMeter meter;
            center.getFileListFromServer();
            blocked.push_back(meter.longestMs());
        });
    };
    // The first listing of a run warms the stand-in and the disk cache for both sides.
    listing();
    blocked.clear();
    for (auto _ : state)
        KelvBench::report(state, KelvBench::alternate(6, listing, [&] { return referenceMs(curl); }), "listing",
                          "curl");
    state.counters["longest_block_ms"] = *std::max_element(blocked.begin(), blocked.end());
    state.counters["rows"] = center.downloadFiles.size() + center.uploadFiles.size();
}
BENCHMARK(BM_SyncListing)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Milliseconds of processor time of this process's children that have ended and been waited
// for: a curl process, once it has ended. The server stand-in runs on through the benchmark.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds that `work` takes; its processor time goes to `cpu`.
double timedWithCpu(std::vector<double>* cpu, const std::function<void()>& work)
{
    double wall = 0;
    cpu->push_back(KelvBench::timedCpuMs([&] { wall = KelvBench::timedMs(work); }));
    return wall;
}

// The files a download brings, what they hold, and where the program puts each of them.
struct DownloadKind
{
    enum Kind { Analyses, Databases };
    QStringList names;
    QByteArray bytes;
    QStringList folders;
};

DownloadKind downloadKind(DownloadKind::Kind kind, int count)
{
    DownloadKind made;
    const QTime midnight(0, 0);
    for (int i = 0; i < count; ++i) {
        made.names << (kind == DownloadKind::Analyses ? QStringLiteral("2024_05_06___%1___KElV_Analyse.json")
                                       .arg(midnight.addSecs(i).toString(QStringLiteral("hh-mm-ss")))
                                 : databaseName(i));
    }
    if (kind == DownloadKind::Analyses) {
        const QByteArray head = "{\"Analyse\":\"";
        const QByteArray tail = "\"}\n";
        made.bytes = head + QByteArray(1024 - head.size() - tail.size(), 'a') + tail;
        made.folders = QStringList{QStringLiteral("Tests"), QStringLiteral("Clients/Anonym_Scan")};
    } else {
        made.bytes = QByteArray(1024, 'd');
        made.folders = QStringList{QStringLiteral("Databases")};
    }
    return made;
}

int filesIn(const QString& folder, const QStringList& names)
{
    int found = 0;
    for (const QString& name : names)
        found += QFileInfo(folder + QLatin1Char('/') + name).size() == 1024 ? 1 : 0;
    return found;
}

// curl's config: every file's URL and the file it goes to.
QByteArray curlConfig(const QList<SyncFile>& files, const QString& folder)
{
    const auto quoted = [](QString text) {
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    QByteArray config;
    for (const SyncFile& file : files) {
        QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
        url.setQuery(SyncProtocol::downloadQuery(file, key));
        config += "url = " + quoted(url.toString(QUrl::FullyEncoded)).toUtf8() + '\n';
        config += "output = " + quoted(folder + QLatin1Char('/') + file.fileName).toUtf8() + '\n';
    }
    return config;
}

// 1,000 files of 1 KB downloaded as the user downloads them in the window: the window's
// download run, which ends with the listing that shows the result. The listing alone, in the
// state the download leaves, is measured beside it, so the download's own share shows. Each
// run starts with none of the files here. Wall time and this process's processor time (the
// server's is left out on every side; curl's is its own).
void BM_SyncDownload(benchmark::State& state, DownloadKind::Kind which)
{
    const int count = 1000;
    const int rounds = 10;
    const DownloadKind kind = downloadKind(which, count);
    KelvTest::SyncServerFixture server;
    const QString curl = startServerBesideCurl(state, server);
    if (curl.isEmpty())
        return;
    putOnServer(server, kind.names, kind.bytes);
    QList<SyncFile> files;
    for (const QString& name : kind.names) {
        SyncFile file;
        file.fileName = name;
        file.lastModified = serverTime().toString(SyncProtocol::timeFormat);
        file.path = QStringLiteral("Kelv_KRU_Server/SyncFiles/") + name;
        file.location = QStringLiteral("Cloud");
        files << file;
    }
    const auto clearTargets = [&kind] {
        for (const QString& folder : kind.folders)
            QDir(DataFolder::subFolder(folder)).removeRecursively();
    };
    const QString curlFolder = KelvTest::homePath() + QStringLiteral("/curl downloads");
    const QString config = KelvTest::homePath() + QStringLiteral("/curl.config");
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(curlConfig(files, curlFolder)) < 0) {
            state.SkipWithError("curl's config could not be written");
            return;
        }
    }

    SyncCenter center;
    center.setKey(key);
    center.show();
    std::vector<double> downloadCpu;
    std::vector<double> listingCpu;
    std::vector<double> curlCpu;
    bool complete = true;
    const auto download = [&] {
        server.takeLog();
        clearTargets();
        MessageBox::clearShown();
        const double wall = timedWithCpu(&downloadCpu, [&] { center.runDownload(files, {}); });
        for (const QString& folder : kind.folders)
            complete = complete && filesIn(DataFolder::subFolder(folder), kind.names) == count;
        complete = complete && MessageBox::shown().isEmpty();
        return wall;
    };
    const auto listing = [&] { return timedWithCpu(&listingCpu, [&] { center.getFileListFromServer(); }); };
    const auto fetchedByHand = [&] {
        QDir(curlFolder).removeRecursively();
        QDir().mkpath(curlFolder);
        server.takeLog();
        QProcess process;
        QEventLoop loop;
        QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        const double cpuBefore = childrenCpuMs();
        // The event loop turns meanwhile, as it does for the window, so that the server's log is
        // read: a server whose log is not read stops answering.
        const double wall = KelvBench::timedMs([&] {
            process.start(curl, {QStringLiteral("-s"), QStringLiteral("-K"), config});
            loop.exec();
        });
        curlCpu.push_back(childrenCpuMs() - cpuBefore);
        complete = complete && process.exitCode() == 0 && filesIn(curlFolder, kind.names) == count;
        return wall;
    };
    // A first run of each side warms the stand-in and the disk cache.
    download();
    fetchedByHand();
    downloadCpu.clear();
    curlCpu.clear();
    for (auto _ : state) {
        const std::vector<std::vector<double>> wall =
            KelvBench::alternateAll(rounds, {download, listing, fetchedByHand});
        state.counters["download_ms"] = KelvBench::median(wall[0]);
        state.counters["listing_ms"] = KelvBench::median(wall[1]);
        state.counters["curl_ms"] = KelvBench::median(wall[2]);
        state.counters["ratio"] = KelvBench::median(wall[0]) / KelvBench::median(wall[2]);
    }
    state.counters["download_cpu_ms"] = KelvBench::median(downloadCpu);
    state.counters["listing_cpu_ms"] = KelvBench::median(listingCpu);
    state.counters["curl_cpu_ms"] = KelvBench::median(curlCpu);
    state.counters["cpu_ratio"] = KelvBench::median(downloadCpu) / KelvBench::median(curlCpu);
    state.counters["runs"] = rounds;
    if (!complete)
        state.SkipWithError("a run did not bring every file, or the window reported a problem");
}
BENCHMARK_CAPTURE(BM_SyncDownload, analyses, DownloadKind::Analyses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SyncDownload, databases, DownloadKind::Databases)->Iterations(1)->Unit(benchmark::kMillisecond);

// The local files the user removes in the window: one in each of `count` client folders.
QList<SyncFile> filesToRemove(int count)
{
    QList<SyncFile> files;
    const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
    for (int i = 0; i < count; ++i) {
        SyncFile file;
        file.fileName = QStringLiteral("Analyse.json");
        file.path = clients + QStringLiteral("/Klient_%1/").arg(i, 5, 10, QLatin1Char('0')) + file.fileName;
        files << file;
    }
    return files;
}

void BM_SyncRemoval(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QList<SyncFile> files = filesToRemove(count);
    const auto makeFiles = [&files] {
        for (const SyncFile& file : files) {
            QDir().mkpath(QFileInfo(file.path).path());
            writeFile(file.path, "{}", serverTime());
        }
    };
    const auto gone = [&files] {
        return int(std::count_if(files.begin(), files.end(),
                                 [](const SyncFile& file) { return !QFileInfo::exists(file.path); }));
    };
    SyncCenter center;
    std::vector<double> removalCpu;
    std::vector<double> referenceCpu;
    int mostOpen = 0;
    int leastGone = count;
    const auto removal = [&] {
        makeFiles();
        MessageBox::clearShown();
        highestDescriptor = -1;
        countingDescriptors = true;
        const double wall = timedWithCpu(&removalCpu, [&] { center.removeLocalFiles(files); });
        countingDescriptors = false;
        mostOpen = std::max(mostOpen, highestDescriptor + 1);
        leastGone = std::min(leastGone, gone());
        return wall;
    };
    const auto byPath = [&] {
        makeFiles();
        return timedWithCpu(&referenceCpu, [&] {
            for (const SyncFile& file : files)
                QFile::remove(file.path);
        });
    };
    for (auto _ : state)
        KelvBench::report(state, KelvBench::alternate(3, removal, byPath), "removal", "by_path");
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    state.counters["removal_cpu_ms"] = KelvBench::median(removalCpu);
    state.counters["by_path_cpu_ms"] = KelvBench::median(referenceCpu);
    state.counters["most_open"] = mostOpen;
    state.counters["open_limit"] = double(limit.rlim_cur);
    state.counters["gone"] = leastGone;
    QDir(DataFolder::subFolder(QStringLiteral("Clients"))).removeRecursively();
}
BENCHMARK(BM_SyncRemoval)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, [] {
        httpModus = QStringLiteral("modus0");
        syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    });
}
