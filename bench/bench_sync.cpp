// The synchronisation window's listing and comparison against the server stand-in, with
// 1,000 and 10,000 files, beside the reference: the same listing fetched with a plain
// QNetworkAccessManager GET. The two alternate in every round; the medians are reported,
// and the longest time the event loop went without turning while the window listed.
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
void prepare(KelvTest::SyncServerFixture& server, int count)
{
    const QString cloud = server.userFilesFolder(key);
    QDir(cloud).removeRecursively();
    QDir().mkpath(cloud);
    const QString local = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir(local).removeRecursively();
    QDir().mkpath(local);
    const QDateTime base(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Datenbank_%1.pro").arg(i, 5, 10, QLatin1Char('0'));
        writeFile(cloud + QLatin1Char('/') + name, "cloud", base);
        if (i % 2 == 0)
            writeFile(local + QLatin1Char('/') + name, "local", base.addSecs(i % 4 == 0 ? -60 : 60));
    }
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
}

double referenceGetMs()
{
    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
    url.setQuery(SyncProtocol::listQuery(key));
    QElapsedTimer timer;
    timer.start();
    QNetworkAccessManager manager;
    QEventLoop loop;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    benchmark::DoNotOptimize(body.size());
    delete reply;
    return timer.nsecsElapsed() / 1e6;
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
    SyncProtocol::setHost(server.host());
    prepare(server, count);
    SyncCenter center;
    center.setKey(key);
    // Listed as the user sees it: with the window open.
    center.show();
    std::vector<double> reference;
    std::vector<double> listing;
    std::vector<double> blocked;
    for (auto _ : state) {
        reference.push_back(referenceGetMs());
        QElapsedTimer timer;
        timer.start();
        {
            BlockMeter meter;
            center.getFileListFromServer();
            blocked.push_back(meter.longestMs());
        }
        listing.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(listing.back() / 1000.0);
    }
    const double ref = medianOf(reference);
    const double own = medianOf(listing);
    state.counters["reference_ms"] = ref;
    state.counters["listing_ms"] = own;
    state.counters["ratio"] = ref > 0 ? own / ref : 0;
    state.counters["longest_block_ms"] = *std::max_element(blocked.begin(), blocked.end());
    state.counters["rows"] = center.downloadFiles.size() + center.uploadFiles.size();
}
BENCHMARK(BM_SyncListing)->Arg(1000)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, [] {
        httpModus = QStringLiteral("modus0");
        syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    });
}
