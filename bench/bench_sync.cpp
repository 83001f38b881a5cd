// The synchronisation window's listing and comparison against the server stand-in, with
// 1,000 and 10,000 files, beside the reference: the same listing fetched with curl, as a
// user would fetch it by hand. The server's files carry the bookkeeping that the
// program's own uploads leave there. The two sides alternate (A B B A ...); the medians are
// reported, and the longest time the event loop went without turning while the window listed.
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
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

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

// count files on the server; every other one also here, a quarter of those older, a quarter newer.
// The server's bookkeeping notes each file's time as an upload of the program leaves it, so
// the stand-in lists them as it lists the user's uploads.
void prepare(KelvTest::SyncServerFixture& server, int count)
{
    const QString cloud = server.userFilesFolder(key);
    QDir(cloud).removeRecursively();
    QDir().mkpath(cloud);
    const QString local = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir(local).removeRecursively();
    QDir().mkpath(local);
    const QDateTime base(QDate(2024, 5, 6), QTime(7, 8, 9));
    QJsonObject times;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Datenbank_%1.pro").arg(i, 5, 10, QLatin1Char('0'));
        writeFile(cloud + QLatin1Char('/') + name, "cloud", base);
        times.insert(name, base.toString(SyncProtocol::timeFormat));
        if (i % 2 == 0)
            writeFile(local + QLatin1Char('/') + name, "local", base.addSecs(i % 4 == 0 ? -60 : 60));
    }
    QJsonObject meta;
    meta.insert(QStringLiteral("files"), times);
    meta.insert(QStringLiteral("archives"), QJsonObject());
    meta.insert(QStringLiteral("archiveCounters"), QJsonObject());
    QFile bookkeeping(QFileInfo(cloud).path() + QStringLiteral("/meta.json"));
    if (bookkeeping.open(QIODevice::WriteOnly))
        bookkeeping.write(QJsonDocument(meta).toJson());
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
    if (!server.start()) {
        state.SkipWithError("the server stand-in did not start");
        return;
    }
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("curl not found");
        return;
    }
    SyncProtocol::setHost(server.host());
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

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, [] {
        httpModus = QStringLiteral("modus0");
        syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    });
}
