// The client register's timeline against a plain QFileSystemModel view of the same
// folder: opening the register on a client with many files, and switching to that
// client, at two sizes; and opening the register on 20,000 clients against a plain table view
// of them. The two sides alternate (A B B A ...); the figures are medians
// over the rounds (KELV_BENCH_ROUNDS pairs, default 6) of the process's processor time,
// which the machine's other work does not inflate, and of the wall clock beside it.
#include "alternate.h"
#include "windowbenchmain.h"
#include "registerfixtures.h"
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/globals.h"
#include "clients/clientdatabase.h"
#include "clients/klient.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace {

int rounds()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("KELV_BENCH_ROUNDS", &ok);
    return ok && value > 0 ? value : 6;
}

KlientStruct lena()
{
    KlientStruct klient = ClientDatabase::anonymous();
    klient.nummer = 1;
    klient.vorname = QStringLiteral("Lena");
    klient.nachname = QStringLiteral("Beispielhaft");
    return klient;
}

// A client folder as years of use leave it: analyses and broadcasts (with their send
// and print buttons), texts, pictures and external files, one a minute.
void fillFolder(const QString& folder, int files)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    static const char* const kinds[] = {"___Beispielhaft_Lena___KElV_Analyse.json", "___KElV_Text.html",
                                        "___KElV_Picture.png", "___Extern_befund.pdf", "___KElV_Send.json"};
    for (int i = 0; i < files; ++i) {
        const QString name = start.addSecs(60 * i).toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss"))
                             + QLatin1String(kinds[i % 5]);
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write("{}");
    }
}

QTableView* timelineOf(Klient* klient)
{
    return klient->findChild<QTableView*>(QStringLiteral("tableWidget_timeLineFiles"));
}

// The processor time of `work` (milliseconds), its wall time appended to `wallMs`.
double cpuMs(const std::function<void()>& work, std::vector<double>* wallMs)
{
    double wall = 0;
    const double cpu = KelvBench::timedCpuMs([&] { wall = KelvBench::timedMs(work); });
    wallMs->push_back(wall);
    return cpu;
}

// Both sides' medians: processor time as "timeline_ms", "reference_ms" and "ratio", wall
// time as "timeline_wall_ms", "reference_wall_ms" and "wall_ratio".
void report(benchmark::State& state, const KelvBench::Sides& cpu, const KelvBench::Sides& wall)
{
    KelvBench::report(state, cpu, "timeline", "reference");
    const double timeline = KelvBench::median(wall.a);
    const double reference = KelvBench::median(wall.b);
    state.counters["timeline_wall_ms"] = timeline;
    state.counters["reference_wall_ms"] = reference;
    state.counters["wall_ratio"] = reference > 0 ? timeline / reference : 0;
}

// Lets the window lay itself out and paints what the timeline shows.
void settle(QAbstractItemView* view)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(view->viewport()->grab());
}

// The reference: a table view of the folder through QFileSystemModel, fully loaded and painted.
void reference(const QString& folder)
{
    QFileSystemModel model;
    QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
    QTableView view;
    view.resize(900, 700);
    view.setModel(&model);
    view.setRootIndex(model.setRootPath(folder));
    view.show();
    while (loaded.isEmpty())
        loaded.wait(1);
    model.sort(0);
    settle(&view);
}

// Opening the register on a client whose folder holds `files` entries.
void BM_TimelineOpen(benchmark::State& state)
{
    const int files = int(state.range(0));
    const QString folder = ClientFolder::path(lena());
    fillFolder(folder, files);
    KelvBench::Sides wall;
    const auto opening = [&] {
        KlientAktuellCamera = lena();
        std::unique_ptr<Klient> klient;
        const double ms = cpuMs([&] {
            klient = std::make_unique<Klient>(nullptr);
            settle(timelineOf(klient.get()));
        }, &wall.a);
        if (timelineOf(klient.get())->model()->rowCount() < files)
            state.SkipWithError("the timeline does not list every file");
        klient.reset();
        QApplication::processEvents();
        return ms;
    };
    const auto plain = [&] { return cpuMs([&] { reference(folder); }, &wall.b); };
    for (auto _ : state)
        report(state, KelvBench::alternate(rounds(), opening, plain), wall);
}
BENCHMARK(BM_TimelineOpen)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the register on a client database of `clients` clients, against a plain table view of
// the same table through QSqlTableModel, fetched as far as the view shows it and painted.
void BM_RegisterOpen(benchmark::State& state)
{
    const int clients = int(state.range(0));
    const QString file = ClientDatabase::path();
    QFile::remove(file);
    if (!KelvTest::writeRegister(file, clients)) {
        state.SkipWithError("the register could not be written");
        return;
    }
    KelvBench::Sides wall;
    const auto opening = [&] {
        KlientAktuellCamera = ClientDatabase::anonymous();
        std::unique_ptr<Klient> klient;
        const double ms = cpuMs([&] {
            klient = std::make_unique<Klient>(nullptr);
            settle(klient->findChild<QTableView*>(QStringLiteral("tableView")));
        }, &wall.a);
        if (!klient->findChild<QTableView*>(QStringLiteral("tableView"))->model())
            state.SkipWithError("the register shows no clients");
        klient.reset();
        QApplication::processEvents();
        return ms;
    };
    const auto plain = [&] {
        return cpuMs([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reference"));
                db.setDatabaseName(file);
                db.open();
                QSqlTableModel model(nullptr, db);
                model.setTable(QStringLiteral("Klienten"));
                model.select();
                QTableView view;
                view.resize(900, 700);
                view.setModel(&model);
                view.show();
                settle(&view);
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reference"));
        }, &wall.b);
    };
    for (auto _ : state)
        report(state, KelvBench::alternate(rounds(), opening, plain), wall);
}
BENCHMARK(BM_RegisterOpen)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Switching the open register from the anonymous client to a client with `files` entries.
void BM_TimelineSwitch(benchmark::State& state)
{
    const int files = int(state.range(0));
    const QString folder = ClientFolder::path(lena());
    fillFolder(folder, files);
    KlientAktuellCamera = ClientDatabase::anonymous();
    auto klient = std::make_unique<Klient>(nullptr);
    auto* clients = klient->findChild<QTableView*>(QStringLiteral("tableView"));
    int lenaRow = -1;
    int anonymRow = -1;
    for (int row = 0; row < clients->model()->rowCount(); ++row) {
        const QString vorname = clients->model()->index(row, 2).data().toString();
        if (vorname == QLatin1String("Lena"))
            lenaRow = row;
        if (vorname == QLatin1String("Scan"))
            anonymRow = row;
    }
    if (lenaRow < 0 || anonymRow < 0) {
        state.SkipWithError("the client database holds no Lena Beispielhaft or no anonymous client");
        return;
    }
    settle(timelineOf(klient.get()));
    KelvBench::Sides wall;
    const auto switching = [&] {
        const double ms = cpuMs([&] {
            clients->selectRow(lenaRow);
            settle(timelineOf(klient.get()));
        }, &wall.a);
        if (timelineOf(klient.get())->model()->rowCount() < files)
            state.SkipWithError("the timeline does not list every file");
        clients->selectRow(anonymRow);
        settle(timelineOf(klient.get()));
        return ms;
    };
    const auto plain = [&] { return cpuMs([&] { reference(folder); }, &wall.b); };
    for (auto _ : state)
        report(state, KelvBench::alternate(rounds(), switching, plain), wall);
}
BENCHMARK(BM_TimelineSwitch)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, [] {
        // The first opening installs the client database; that is not what is measured.
        KlientAktuellCamera = ClientDatabase::anonymous();
        std::make_unique<Klient>(nullptr).reset();
        QApplication::processEvents();
    });
}
