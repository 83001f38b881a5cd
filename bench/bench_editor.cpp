// The database editor opening a rate database of 10,000 and 100,000 entries, beside
// the plain reference in the same run: a QTableView over a QSqlTableModel that
// fetches its rows on demand. Each case is measured the first time a window opens the
// file (a new window, shown, nothing measured in it yet) and when the same window opens
// it again (the previous model replaced); once by calling the opening and painting the
// table, and once as the user does it: a mouse click on the database in the list, until
// the table's first paint. The sides alternate (A B B A ...); the medians of processor
// time are reported, the wall time's beside them.
//
// build/bench/bench_editor --benchmark_filter=ByClick/entries:100000/again:1 runs one case, e.g. under
// valgrind --tool=callgrind, where the inclusive cost of openEditor / openReferenceAndPaint
// (openEditorByClick / openReferenceByClick) is the cost of one side's openings; they are kept
// out of line for that.
#include "alternate.h"
#include "windowbenchmain.h"
#include "paintcounter.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "databases/editor.h"
#include "databases/ratedatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Alternating pairs per case.
constexpr int pairs = 7;

QString databasesFolder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

QString databaseFor(int entries)
{
    const QString name = QStringLiteral("Eintraege_%1.pro").arg(entries);
    QDir().mkpath(databasesFolder());
    const QString path = databasesFolder() + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path)) {
        QList<RateRow> rows;
        rows.reserve(entries);
        for (int i = 0; i < entries; ++i) {
            RateRow row;
            row.column1 = QStringLiteral("Eintrag %1 Harmonie").arg(i);
            row.column2 = QStringLiteral("Beschreibung des Eintrags %1 mit einigen Worten").arg(i);
            row.column3 = QStringLiteral("Sendetext %1").arg(i);
            rows << row;
        }
        RateDatabase::create(path, QStringLiteral("table1"), RateRow::adminPlaceholders(), rows);
    }
    return name;
}

QTableView* tableOf(Editor& editor)
{
    return editor.findChild<QTableView*>(QStringLiteral("tableView"));
}

QListWidget* listOf(Editor& editor)
{
    return editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
}

void showExposed(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("The window was not shown");
    QApplication::processEvents();
}

// Clicks the item as the user does and lets the events run until `view` has painted.
void clickUntilPainted(QListWidget* list, QListWidgetItem* item, QWidget* view)
{
    KelvTest::PaintCounter paints(view);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    // Waits without spinning; the guard's timeout wakes the wait should nothing paint.
    QTimer hang;
    hang.setSingleShot(true);
    hang.start(10000);
    while (paints.painted == 0 && hang.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (paints.painted == 0)
        qFatal("The table did not paint after the click");
}

// The list no longer has the item selected, as after the user chose another database:
// the next click changes the selection again.
void unselect(QListWidget* list)
{
    const QSignalBlocker blocker(list);
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

// The editor's opening: what the list's click calls, and the table painted with the first rows.
Q_NEVER_INLINE void openEditor(Editor& editor, const QString& name)
{
    QListWidgetItem* item = listOf(editor)->findItems(name, Qt::MatchExactly).value(0);
    editor.itemClicked(item);
    tableOf(editor)->viewport()->repaint();
}

Q_NEVER_INLINE void openEditorByClick(Editor& editor, const QString& name)
{
    QListWidget* list = listOf(editor);
    clickUntilPainted(list, list->findItems(name, Qt::MatchExactly).value(0), tableOf(editor)->viewport());
}

// The reference's opening: the model that replaces the one shown, its connection made anew.
void openReference(QTableView& view, const QString& path)
{
    QAbstractItemModel* previous = view.model();
    view.setModel(nullptr);
    delete previous;
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reference"));
    db.setDatabaseName(path);
    db.open();
    auto* model = new QSqlTableModel(&view, db);
    model->setTable(QStringLiteral("table1"));
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    model->select();
    view.setModel(model);
}

Q_NEVER_INLINE void openReferenceAndPaint(QTableView& view, const QString& path)
{
    openReference(view, path);
    view.viewport()->repaint();
}

// The reference as a window laid out like the editor: the list of databases beside the
// table; a click on the list opens the file in the table.
class ReferenceWindow : public QWidget
{
public:
    ReferenceWindow(const QString& name, const QSize& size)
    {
        auto* layout = new QHBoxLayout(this);
        list = new QListWidget(this);
        list->setFixedWidth(250);
        list->addItem(name);
        table = new QTableView(this);
        layout->addWidget(list);
        layout->addWidget(table);
        resize(size);
        const QString path = databasesFolder() + QLatin1Char('/') + name;
        connect(list, &QListWidget::itemClicked, this, [this, path] { openReference(*table, path); });
    }
    ~ReferenceWindow() override
    {
        delete table;
        QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    }

    QListWidget* list;
    QTableView* table;
};

Q_NEVER_INLINE void openReferenceByClick(ReferenceWindow& window)
{
    clickUntilPainted(window.list, window.list->item(0), window.table->viewport());
}

// Processor and wall milliseconds of every turn of the two sides.
struct Spent
{
    KelvBench::Sides cpu;
    KelvBench::Sides wall;
};

double timed(const std::function<void()>& work, std::vector<double>* wall)
{
    double wallMs = 0;
    const double cpuMs = KelvBench::timedCpuMs([&] { wallMs = KelvBench::timedMs(work); });
    wall->push_back(wallMs);
    return cpuMs;
}

// `prepareA` / `prepareB` run untimed before each turn of their side and return its timed work.
Spent alternateTimed(const std::function<std::function<void()>()>& prepareA,
                     const std::function<std::function<void()>()>& prepareB)
{
    Spent spent;
    spent.cpu = KelvBench::alternate(
        pairs, [&] { return timed(prepareA(), &spent.wall.a); }, [&] { return timed(prepareB(), &spent.wall.b); });
    return spent;
}

void report(benchmark::State& state, const Spent& spent)
{
    KelvBench::report(state, spent.cpu, "editor", "reference");
    const double editor = KelvBench::median(spent.wall.a);
    const double reference = KelvBench::median(spent.wall.b);
    state.counters["editor_wall_ms"] = editor;
    state.counters["reference_wall_ms"] = reference;
    state.counters["wall_ratio"] = reference > 0 ? editor / reference : 0;
}

// Arguments: the entries, and 0 for the first opening in a new window or 1 for opening again.
void openingCases(benchmark::internal::Benchmark* cases)
{
    cases->ArgsProduct({{10000, 100000}, {0, 1}})
        ->ArgNames({"entries", "again"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// One side of a case: its window made and shown, readied untimed before it opens the file
// again, and the opening that is timed.
template <typename Window>
struct Side
{
    std::function<std::unique_ptr<Window>()> make;
    std::function<void(Window&)> ready;
    std::function<void(Window&)> open;
};

template <typename Reference>
void runCase(benchmark::State& state, const Side<Editor>& ours, const Side<Reference>& plain)
{
    const bool again = state.range(1) != 0;
    std::unique_ptr<Editor> editor = ours.make();
    std::unique_ptr<Reference> reference = plain.make();
    if (again) {
        ours.open(*editor);
        plain.open(*reference);
    }
    // Each turn either readies the window for opening again or replaces it by a new one.
    const auto turn = [again](const auto& side, auto& window) {
        return [&side, &window, again]() -> std::function<void()> {
            if (again)
                side.ready(*window);
            else
                window = side.make();
            return [&side, &window] { side.open(*window); };
        };
    };
    for (auto _ : state)
        report(state, alternateTimed(turn(ours, editor), turn(plain, reference)));
    reference.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
}

template <typename Window, typename... Args>
std::unique_ptr<Window> shown(Args&&... args)
{
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    showExposed(*window);
    return window;
}

void BM_EditorOpens(benchmark::State& state)
{
    const QString name = databaseFor(int(state.range(0)));
    const QString path = databasesFolder() + QLatin1Char('/') + name;
    // The reference table is as large as the editor's.
    const QSize tableSize = tableOf(*shown<Editor>())->size();
    runCase<QTableView>(state, {[] { return shown<Editor>(); }, [](Editor&) {}, [name](Editor& editor) {
                                    openEditor(editor, name);
                                }},
                        {[tableSize] {
                             auto view = std::make_unique<QTableView>();
                             view->resize(tableSize);
                             showExposed(*view);
                             return view;
                         },
                         [](QTableView&) {}, [path](QTableView& view) { openReferenceAndPaint(view, path); }});
}
BENCHMARK(BM_EditorOpens)->Apply(openingCases);

// The same, opened by a click on the list: the click that selects the database opens it once.
void BM_EditorOpensByClick(benchmark::State& state)
{
    const QString name = databaseFor(int(state.range(0)));
    // The reference window is as large as the editor.
    const QSize size = Editor().size();
    runCase<ReferenceWindow>(
        state,
        {[] { return shown<Editor>(); }, [](Editor& editor) { unselect(listOf(editor)); },
         [name](Editor& editor) { openEditorByClick(editor, name); }},
        {[name, size] { return shown<ReferenceWindow>(name, size); },
         [](ReferenceWindow& window) { unselect(window.list); }, openReferenceByClick});
}
BENCHMARK(BM_EditorOpensByClick)->Apply(openingCases);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv);
}
