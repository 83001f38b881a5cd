// The database editor opening a rate database of 10,000 and 100,000 entries, beside
// the plain reference in the same run: a QTableView over a QSqlTableModel that
// fetches its rows on demand. The two sides alternate (A B B A ...); the medians are reported.
#include "alternate.h"
#include "windowbenchmain.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "databases/editor.h"
#include "databases/ratedatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTableView>

#include <memory>

namespace {

// Alternating pairs per size.
constexpr int pairs = 7;

QString databaseFor(int entries)
{
    const QString name = QStringLiteral("Eintraege_%1.pro").arg(entries);
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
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

// From the click on the list item to the table painted with the first rows.
double editorOpens(Editor& editor, const QString& name)
{
    auto* list = editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
    QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).value(0);
    QElapsedTimer timer;
    timer.start();
    editor.itemClicked(item);
    editor.findChild<QTableView*>(QStringLiteral("tableView"))->viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

// The same for the reference view, its model and connection made inside the timing.
double referenceOpens(QTableView& view, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reference"));
        db.setDatabaseName(path);
        db.open();
        auto* model = new QSqlTableModel(&view, db);
        model->setTable(QStringLiteral("table1"));
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        model->select();
        view.setModel(model);
        view.viewport()->repaint();
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    QAbstractItemModel* model = view.model();
    view.setModel(nullptr);
    delete model;
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    return elapsed;
}

void BM_EditorOpens(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const QString name = databaseFor(entries);
    const QString path = DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + name;
    Editor editor;
    editor.show();
    QTableView reference;
    reference.resize(editor.findChild<QTableView*>(QStringLiteral("tableView"))->size());
    reference.show();
    QApplication::processEvents();
    for (auto _ : state)
        KelvBench::report(state,
                          KelvBench::alternate(
                              pairs, [&] { return editorOpens(editor, name); },
                              [&] { return referenceOpens(reference, path); }),
                          "editor", "reference");
}
BENCHMARK(BM_EditorOpens)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv);
}
