// The main window's list of rate databases at 93 (the built-in ones), 500 and 1,000 databases,
// beside a plain QListWidget of the same size and names in the same run: one keystroke in the
// filter line that shows every name again, and "Select all" on the whole list. Each until the
// list has laid itself out and painted what it shows; processor time of the whole process,
// sides alternating (A B B A ...), medians. The time should grow with the number of databases
// in step with the plain list's.
#include "alternate.h"
#include "windowbenchmain.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "databases/databaselist.h"
#include "ui_camera.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

const int pairs = 15;

// Made by the first benchmark that needs it, destroyed before the application object.
std::unique_ptr<Camera> camera;

// Database names as a user's collection has them; every one holds "pro".
QStringList databaseNames(int count)
{
    const QStringList fields = {QStringLiteral("Kräuter"), QStringLiteral("Bachblüten"), QStringLiteral("Chakren"),
                                QStringLiteral("Meridiane"), QStringLiteral("Homöopathie"), QStringLiteral("Edelsteine")};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1_Sammlung_%2.pro").arg(fields.at(i % fields.size())).arg(i, 4, 10, QLatin1Char('0'));
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The main window listing `count` databases. The list reads only the names of the files.
Camera& windowListing(int count)
{
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QString& name : databaseNames(count)) {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
    }
    if (!camera) {
        camera = std::make_unique<Camera>();
        camera->resize(1600, 1000);
        camera->show();
    }
    camera->ui->lineEdit_listWidgetDatenbanken->clear();
    camera->createListWidget();
    QApplication::processEvents();
    return *camera;
}

// Lays the list out and paints what it shows.
void settle(QListWidget* list)
{
    QApplication::processEvents();
    list->viewport()->repaint();
}

// The reference: a plain list of the program's list's size whose filter line refills it with
// the matching names.
struct PlainList
{
    PlainList(const QStringList& allNames, const QSize& size)
        : names(allNames)
    {
        list.resize(size);
        list.show();
        QObject::connect(&line, &QLineEdit::textChanged, &list, [this](const QString& text) {
            list.clear();
            list.addItems(DatabaseList::filter(names, text));
        });
        line.setText(QStringLiteral("pr"));
        settle(&list);
    }
    QStringList names;
    QLineEdit line;
    QListWidget list;
};

// One keystroke each way in turn ("pr" to "pro" and back): every name matches either way.
void BM_DatabaseFilterKeystroke(benchmark::State& state)
{
    const int count = int(state.range(0));
    Camera& window = windowListing(count);
    QLineEdit* line = window.ui->lineEdit_listWidgetDatenbanken;
    QListWidget* list = window.ui->listWidget_2;
    line->setText(QStringLiteral("pr"));
    settle(list);
    PlainList plain(window.myDatabasesList, list->size());
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            pairs,
            [&] {
                const QString next = line->text() == QLatin1String("pr") ? QStringLiteral("pro") : QStringLiteral("pr");
                return KelvBench::timedCpuMs([&] {
                    line->setText(next);
                    settle(list);
                });
            },
            [&] {
                const QString next =
                    plain.line.text() == QLatin1String("pr") ? QStringLiteral("pro") : QStringLiteral("pr");
                return KelvBench::timedCpuMs([&] {
                    plain.line.setText(next);
                    settle(&plain.list);
                });
            });
        KelvBench::report(state, sides, "program", "plain_list");
    }
    state.counters["shown"] = double(list->count());
    state.counters["plain_shown"] = double(plain.list.count());
    line->clear();
}
BENCHMARK(BM_DatabaseFilterKeystroke)->Arg(93)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// "Select all" on a list with nothing checked; the reference checks every item of a plain list.
void BM_DatabaseSelectAll(benchmark::State& state)
{
    const int count = int(state.range(0));
    Camera& window = windowListing(count);
    QListWidget* list = window.ui->listWidget_2;
    settle(list);
    PlainList plain(window.myDatabasesList, list->size());
    for (int row = 0; row < plain.list.count(); ++row) {
        QListWidgetItem* item = plain.list.item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            pairs,
            [&] {
                window.ui->clearSelectionButton->click();
                settle(list);
                return KelvBench::timedCpuMs([&] {
                    window.ui->pushButton_selectAllCategories->click();
                    settle(list);
                });
            },
            [&] {
                for (int row = 0; row < plain.list.count(); ++row)
                    plain.list.item(row)->setCheckState(Qt::Unchecked);
                settle(&plain.list);
                return KelvBench::timedCpuMs([&] {
                    for (int row = 0; row < plain.list.count(); ++row)
                        plain.list.item(row)->setCheckState(Qt::Checked);
                    settle(&plain.list);
                });
            });
        KelvBench::report(state, sides, "program", "plain_list");
    }
    state.counters["selected"] = double(window.datenbankAuswahl.size());
}
BENCHMARK(BM_DatabaseSelectAll)->Arg(93)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, {}, [] { camera.reset(); });
}
