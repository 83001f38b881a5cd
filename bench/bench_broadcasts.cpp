// The list of broadcasts with 100 and 200 running broadcasts, each side beside a plain
// table of the same rows in the same run: opening the window (until the list has painted,
// and with a grab of the whole window after that), opening it as a user does (the composer
// shows its first tab, then the list's tab is clicked), checking the status of every row at
// once (while they run, and once they have all ended), and the CPU it takes while idle,
// shown and minimised.
//
// The reference is a plain QTableWidget of the same 12 columns and the same rows, filled
// the way the list fills (sorting off, one pass, sorted once, first row selected), in the
// list's font, row height and size on screen, with an icon in each button cell and the
// status text on the row's colour. Its idle timer rewrites every status text eight times a
// second, as often as a running spinner turns.
//
// Sides alternate (A B B A ...) and the figures are medians, so that the growth from 100 to
// 200 can be read off. Where a display is set, the benchmark runs on that window system.
// The process is set up as the program's own (see KelvBench::runWindowBenchmarks).
#include "windowbenchmain.h"
#include "testenvironment.h"

#include "app/clock.h"
#include "broadcasts/broadcastfile.h"
#include "broadcasts/sendungslistedelegate.h"
#include "broadcasts/sendungstabellenobjekt.h"
#include "composer/senden.h"
#include "ui_senden.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

const int pairs = 6;
// One idle measurement on this kind of machine moves by a tenth of a percent with the load of
// its neighbours: six pairs as well.
const int idlePairs = 6;
// The first openings of either side in a process load fonts, icons and style caches that later
// openings find ready; they are run before the measured pairs and not counted.
const int warmUpPairs = 3;
// Two cycles of the selected broadcast's label animation (one record every 3 s), so that a
// measurement holds the same share of it whenever it starts.
const int idleMs = 6000;
const QSize windowSize(1600, 900);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs the pairs A B, B A, A B, ...: neither side always finds the caches the other left.
void alternate(int count, const std::function<void()>& a, const std::function<void()>& b)
{
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            a();
            b();
        } else {
            b();
            a();
        }
    }
}

// Waits until a widget has painted: its first paint after show, as the window system asks
// for it.
class PaintWait : public QObject
{
public:
    explicit PaintWait(QWidget* widget)
    {
        widget->installEventFilter(this);
    }

    void wait()
    {
        if (painted)
            return;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            loop.quit();
        }
        return false;
    }

private:
    QEventLoop loop;
    bool painted = false;
};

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

// Our window, opened on its list of broadcasts.
struct OurList
{
    Senden senden;

    OurList()
    {
        senden.ui->tabWidget_Senden->setCurrentIndex(1);
    }
    QTableWidget* table() const
    {
        return senden.ui->tableWidget_sendeTabelle;
    }
    QWidget& window()
    {
        return senden;
    }
    static QSize size()
    {
        return windowSize;
    }
};

// How the list stands in our window: its font and its size on screen.
struct ListLook
{
    QFont font;
    QSize size;
};

const ListLook& listLook()
{
    static const ListLook look = [] {
        OurList ours;
        ours.window().resize(OurList::size());
        ours.window().show();
        PaintWait(ours.table()->viewport()).wait();
        return ListLook{ours.table()->font(), ours.table()->size()};
    }();
    return look;
}

// The reference: the same rows in a plain table, filled as the list fills, one status text a
// row rewritten eight times a second while idle.
struct PlainList
{
    QTableWidget list;
    QTimer timer;
    int tick = 0;

    explicit PlainList(int count)
    {
        const ListLook& look = listLook();
        list.setFont(look.font);
        list.setColumnCount(12);
        list.setColumnHidden(1, true);
        list.verticalHeader()->hide();
        list.verticalHeader()->setDefaultSectionSize(SendungsListeDelegate::rowHeight());
        list.setSelectionBehavior(QAbstractItemView::SelectRows);
        list.setAlternatingRowColors(true);
        const int widths[] = {140, 0, 400, 140, 140, 250, 140, 70, 70, 70, 70, 70};
        for (int column = 0; column < 12; ++column)
            list.setColumnWidth(column, widths[column]);
        list.horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        const QIcon icons[] = {QIcon(QStringLiteral(":/antenna.png")), QIcon(QStringLiteral(":/printer(1).png")),
                               QIcon(QStringLiteral(":/stop-button.png")), QIcon(QStringLiteral(":/trash.png"))};
        const QColor fill(240, 113, 103);
        list.setUpdatesEnabled(false);
        for (int r = 0; r < count; ++r) {
            const QStringList texts{"14.12.2026 10:00",    "2026.12.14.10.00:00", QStringLiteral("Sendung %1").arg(r),
                                    "14.12.2026 10:00:05", "15.12.2026 10:00:05", "Immediately broadcast 4%",
                                    "Sofort-Sendung",      "75 %"};
            list.insertRow(r);
            for (int c = 0; c < texts.size(); ++c) {
                auto* item = new QTableWidgetItem(texts.at(c));
                item->setTextAlignment(Qt::AlignCenter);
                list.setItem(r, c, item);
            }
            list.item(r, 5)->setBackground(fill);
            for (int c = 8; c < 12; ++c)
                list.setItem(r, c, new QTableWidgetItem(icons[c - 8], QString()));
        }
        list.sortItems(1, Qt::DescendingOrder);
        list.selectRow(0);
        list.setUpdatesEnabled(true);
        QObject::connect(&timer, &QTimer::timeout, &list, [this, count] {
            ++tick;
            const QString frame = QString(8, QChar(0x25b9)).replace(tick % 8, 1, QChar(0x25b8));
            for (int r = 0; r < count; ++r)
                list.item(r, 5)->setText(frame + QStringLiteral(" Immediately broadcast 4%"));
        });
        timer.start(125);
    }
    QTableWidget* table()
    {
        return &list;
    }
    QWidget& window()
    {
        return list;
    }
    static QSize size()
    {
        return listLook().size;
    }
};

// Milliseconds on the wall clock and of this process's processor time. On a machine shared
// with other work the wall clock also counts the time others took the processor away; the
// processor time does not.
struct Spent
{
    double wallMs = 0;
    double cpuMs = 0;
};

class Stopwatch
{
public:
    Stopwatch()
        : cpuStart(KelvBench::processCpuMs())
    {
        wall.start();
    }
    Spent spent() const
    {
        return {wall.nsecsElapsed() / 1e6, KelvBench::processCpuMs() - cpuStart};
    }

private:
    QElapsedTimer wall;
    double cpuStart;
};

// From construction until the list has painted; with `grab`, until the whole window has been
// rendered once more after that.
template <typename List, typename... Args>
Spent open(bool grab, Args... args)
{
    const Stopwatch stopwatch;
    List list(args...);
    PaintWait painted(list.table()->viewport());
    list.window().resize(List::size());
    list.window().show();
    painted.wait();
    if (grab)
        benchmark::DoNotOptimize(list.window().grab());
    return stopwatch.spent();
}

// As a user opens the list: the window shows its first tab and has painted it, then the
// list's tab is chosen, until the list has painted.
void showSecondTab(QWidget& window, QTabWidget* tabs, QWidget* list)
{
    PaintWait first(tabs->currentWidget());
    window.resize(windowSize);
    window.show();
    first.wait();
    PaintWait painted(list);
    tabs->setCurrentIndex(1);
    painted.wait();
}

Spent openOursAsUser()
{
    const Stopwatch stopwatch;
    Senden senden;
    senden.ui->tabWidget_Senden->setCurrentIndex(0);
    showSecondTab(senden, senden.ui->tabWidget_Senden, senden.ui->tableWidget_sendeTabelle->viewport());
    return stopwatch.spent();
}

// The reference: a window of two tabs, an empty first page and the plain table of the same
// rows on the second, built and shown the same way.
struct PlainTabs
{
    QTabWidget tabs;
    QWidget first;
    PlainList plain;

    explicit PlainTabs(int count)
        : plain(count)
    {
        tabs.addTab(&first, QStringLiteral("Senden"));
        tabs.addTab(&plain.list, QStringLiteral("Send-Table"));
        tabs.setCurrentIndex(0);
    }
};

Spent openPlainAsUser(int count)
{
    const Stopwatch stopwatch;
    PlainTabs plain(count);
    showSecondTab(plain.tabs, &plain.tabs, plain.plain.list.viewport());
    return stopwatch.spent();
}

// Milliseconds to check the status of every row at once and paint the list, while the
// broadcasts run or once all of them have ended: ours asks each row's status object, the
// reference rewrites each row's status text, and at the end its colour and icon.
Spent checkAllOurs(bool ended)
{
    OurList ours;
    ours.window().resize(OurList::size());
    ours.window().show();
    PaintWait(ours.table()->viewport()).wait();
    if (ended)
        Clock::setCurrentDateTime(Clock::currentDateTime().addDays(2));
    const Stopwatch stopwatch;
    for (int row = 0; row < ours.table()->rowCount(); ++row)
        ours.senden.sendungsObjekt(row)->checkMyStatus();
    ours.table()->viewport()->repaint();
    const Spent spent = stopwatch.spent();
    Clock::reset();
    Clock::setPacing(1);
    return spent;
}

Spent checkAllPlain(int count, bool ended)
{
    PlainList plain(count);
    plain.timer.stop();
    plain.window().resize(PlainList::size());
    plain.window().show();
    PaintWait(plain.table()->viewport()).wait();
    const QIcon finished(QStringLiteral(":/broadcasts/check-mark.png"));
    const QColor fill(117, 142, 79);
    const Stopwatch stopwatch;
    for (int row = 0; row < count; ++row) {
        QTableWidgetItem* status = plain.list.item(row, 5);
        if (ended) {
            status->setText(QStringLiteral("Finished"));
            status->setBackground(fill);
            status->setIcon(finished);
        } else {
            status->setText(QStringLiteral("Immediately broadcast 5%"));
        }
    }
    plain.table()->viewport()->repaint();
    return stopwatch.spent();
}

// Share of one core (in percent) while the window stays idle.
template <typename List, typename... Args>
double idle(bool minimised, Args... args)
{
    List list(args...);
    list.window().resize(List::size());
    list.window().show();
    if (minimised)
        list.window().showMinimized();
    KelvBench::runEventLoop(300);
    const double cpuBefore = KelvBench::processCpuMs();
    QElapsedTimer wall;
    wall.start();
    KelvBench::runEventLoop(idleMs);
    return 100.0 * (KelvBench::processCpuMs() - cpuBefore) / double(wall.elapsed());
}

void report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& plain,
            const std::string& unit, const std::string& ratio = "ratio")
{
    const double o = median(ours);
    const double p = median(plain);
    state.counters["ours_" + unit] = o;
    state.counters["plain_" + unit] = p;
    state.counters[ratio] = p > 0 ? o / p : 0;
}

// Pairs of wall-clock and processor times of both sides.
struct Pairs
{
    std::vector<double> oursWall, oursCpu, plainWall, plainCpu;

    void ours(const Spent& spent)
    {
        oursWall.push_back(spent.wallMs);
        oursCpu.push_back(spent.cpuMs);
    }
    void plain(const Spent& spent)
    {
        plainWall.push_back(spent.wallMs);
        plainCpu.push_back(spent.cpuMs);
    }
    void clear()
    {
        *this = Pairs();
    }
    void report(benchmark::State& state) const
    {
        ::report(state, oursWall, plainWall, "ms");
        ::report(state, oursCpu, plainCpu, "cpu_ms", "cpu_ratio");
    }
};

void BM_OpenList(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool grab = state.range(1) != 0;
    writeBroadcasts(count);
    Pairs pairsOf;
    auto openOurs = [&] { pairsOf.ours(open<OurList>(grab)); };
    auto openPlain = [&] { pairsOf.plain(open<PlainList>(grab, count)); };
    alternate(warmUpPairs, openOurs, openPlain);
    pairsOf.clear();
    for (auto _ : state)
        alternate(pairs, openOurs, openPlain);
    pairsOf.report(state);
}
BENCHMARK(BM_OpenList)
    ->ArgNames({"rows", "grab"})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Beside the window of two tabs, the plain table alone, opened as in BM_OpenList: the
// composer's first page and the tab change are the program's to pay as well.
void BM_OpenListAsUser(benchmark::State& state)
{
    const int count = int(state.range(0));
    writeBroadcasts(count);
    Pairs tabs;
    Pairs alone;
    const std::function<void()> sides[] = {[&] { tabs.ours(openOursAsUser()); },
                                           [&] { tabs.plain(openPlainAsUser(count)); },
                                           [&] { alone.plain(open<PlainList>(false, count)); }};
    auto rounds = [&](int count) {
        for (int round = 0; round < count; ++round)
            for (int turn = 0; turn < 3; ++turn)
                sides[round % 2 == 0 ? turn : 2 - turn]();
    };
    rounds(warmUpPairs);
    tabs.clear();
    alone.clear();
    for (auto _ : state)
        rounds(2 * pairs);
    tabs.report(state);
    const double plainAlone = median(alone.plainCpu);
    state.counters["plain_alone_cpu_ms"] = plainAlone;
    state.counters["cpu_ratio_alone"] = plainAlone > 0 ? median(tabs.oursCpu) / plainAlone : 0;
}
BENCHMARK(BM_OpenListAsUser)->ArgNames({"rows"})->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CheckAllRows(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool ended = state.range(1) != 0;
    writeBroadcasts(count);
    Pairs pairsOf;
    auto checkOurs = [&] { pairsOf.ours(checkAllOurs(ended)); };
    auto checkPlain = [&] { pairsOf.plain(checkAllPlain(count, ended)); };
    alternate(1, checkOurs, checkPlain);
    pairsOf.clear();
    for (auto _ : state)
        alternate(pairs, checkOurs, checkPlain);
    pairsOf.report(state);
}
BENCHMARK(BM_CheckAllRows)
    ->ArgNames({"rows", "ended"})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool minimised = state.range(1) != 0;
    writeBroadcasts(count);
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        alternate(
            idlePairs, [&] { ours.push_back(idle<OurList>(minimised)); },
            [&] { plain.push_back(idle<PlainList>(minimised, count)); });
    }
    report(state, ours, plain, "cpu_percent");
}
BENCHMARK(BM_IdleCpu)
    ->ArgNames({"rows", "minimised"})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // On the window system where there is one: painting and its cost are what is measured.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The rows' timers run at their real pace: idle time is part of what is measured.
    return KelvBench::runWindowBenchmarks(argc, argv, [] { Clock::setPacing(1); });
}
