// The broadcast composer at realistic sizes, each case beside a plain reference in the
// same run: the two sides alternate (A B B A ...), and the medians of both are reported with their
// ratio, so that growth can be read off the two sizes of each case.
//   adding rows as the main window hands them over     vs a plain QTableWidget, same texts
//   saving a project (the "Save" button)               vs the same texts as JSON through QSaveFile
//   loading that project into the composer             vs a JSON read into a plain table
//   the load area's preview of a rate database          vs a QSqlQuery of its rows into a plain table
//   the broadcast list's preview of a stored broadcast  vs its file read as JSON into a plain table
//   the clients for the "+" menu (20,000 clients, notes of 0 and 10,000 characters)
//                                                      vs a QSqlQuery of the register's rows
//   the clients of a register whose journal is damaged vs SQLite on a copy of the same files
//   (both with the peak of resident memory above what the process held before, "peak_MB")
#include "alternate.h"
#include "windowbenchmain.h"
#include "datafixtures.h"
#include "registerfixtures.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "clients/clientdatabase.h"
#include "composer/senden.h"
#include "composer/sendprojectfile.h"
#include "ui_senden.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QListWidget>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
double statusKb(const QByteArray& field)
{
    // Returns 0 when /proc/self/status cannot be opened, for example off Linux, so every counter
    // built on it then reads 0 or a difference of zeros.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Starts a new peak of resident memory from the current figure.
void resetPeak()
{
    // Writing "5" to clear_refs resets the kernel's VmHWM to the current resident size; if the
    // file cannot be opened, nothing is written and the peak keeps counting from earlier in the
    // process.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

QPixmap square(const QColor& colour, int side)
{
    // The pixmap is filled with one solid colour, so each picture costs side × side pixels with no
    // drawing.
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

// A null picture means the row carries no picture of its own.
struct Row
{
    QPixmap picture;
    QString text;
};

// Rows as the main window hands results over: every tenth with a picture of its own
// (a database picture), the others with none (they show the emblem).
QList<Row> rows(int count)
{
    // Only these two pixmaps exist. Row i, when i is a multiple of ten, gets pictures[(i / 10) %
    // 2]: row 0 dark green, row 10 dark red, row 20 dark green again.
    const QList<QPixmap> pictures = {square(Qt::darkGreen, 256), square(Qt::darkRed, 256)};
    QList<Row> list;
    for (int i = 0; i < count; ++i) {
        Row row;
        row.text = QStringLiteral("Ergebnis %1 Harmonie und Ausgleich\nSendetext %1 mit einigen Worten mehr").arg(i);
        if (i % 10 == 0)
            row.picture = pictures.at((i / 10) % 2);
        list.append(row);
    }
    return list;
}

// Shared by every benchmark, created on first use by window(), and reset by the lambda that main
// passes to runWindowBenchmarks.
std::unique_ptr<Senden> composer;

Senden& window()
{
    // Only the first call creates, sizes and shows the window, and it processes events then, so no
    // timed run includes the first show.
    if (!composer) {
        composer = std::make_unique<Senden>();
        composer->resize(1600, 1000);
        composer->show();
        QApplication::processEvents();
    }
    return *composer;
}

// Pending events are processed first so layout is done, then grab() paints the widget into a
// pixmap; DoNotOptimize keeps that grab from being dropped, so a timed side that ends here
// includes painting.
void settle(QWidget* widget)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(widget->grab());
}

// Both the result table and the target table are emptied, so every fill starts from zero rows in
// each.
void emptyComposer(Senden& senden)
{
    senden.ui->tableWidgetResult->setRowCount(0);
    senden.ui->tableWidget_target->setRowCount(0);
    QApplication::processEvents();
}

void fillComposer(Senden& senden, const QList<Row>& list)
{
    // One call per row through the composer's own add path, each with destination "destination",
    // unchecked, the row's picture (possibly null) and an empty last argument.
    for (const Row& row : list)
        senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Unchecked, row.picture, row.text, QString());
}

void fillPlainTable(QTableWidget& table, const QList<Row>& list)
{
    // Sorting is off so rows do not move while setItem fills them by index; the row count is set
    // once, before the loop.
    table.setSortingEnabled(false);
    table.setRowCount(list.size());
    for (int i = 0; i < list.size(); ++i) {
        auto* text = new QTableWidgetItem(list.at(i).text);
        if (!list.at(i).picture.isNull())
            text->setData(Qt::DecorationRole, list.at(i).picture);
        table.setItem(i, 0, text);
        // The second column holds the same fixed text on every row; only column 0 carries the
        // row's text and picture.
        table.setItem(i, 1, new QTableWidgetItem(QStringLiteral("Rate")));
    }
}

QByteArray plainJson(const QList<Row>& list)
{
    QJsonObject table;
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject row;
        row.insert(QStringLiteral("text"), list.at(i).text);
        // Rows are keyed with SendProjectFile::rowKey(i) and hold only their text, so the
        // reference file carries no pictures.
        table.insert(SendProjectFile::rowKey(i), row);
    }
    return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

// Runs `measured` and `reference` alternately (A B B A ...), `pairs` times each, after
// `prepare` and `prepareReference`, which are not timed; reports both medians and their ratio.
void alternate(benchmark::State& state, int pairs, const std::function<void()>& prepare,
               const std::function<void()>& measured, const std::function<void()>& prepareReference,
               const std::function<void()>& reference)
{
    // Each measured run first calls the untimed `prepare`, so only `measured` enters the time.
    const auto program = [&] {
        prepare();
        return KelvBench::timedMs(measured);
    };
    // Every benchmark here uses Iterations(1), so this body runs once and the pairs happen inside
    // it.
    for (auto _ : state) {
        // An empty `reference` means a one-sided case: `measured` runs `pairs` times and only its
        // median is reported as median_ms; `continue` skips the alternating report.
        if (!reference) {
            std::vector<double> times;
            for (int pair = 0; pair < pairs; ++pair)
                times.push_back(program());
            state.counters["median_ms"] = KelvBench::median(times);
            continue;
        }
        KelvBench::report(state, KelvBench::alternate(pairs, program, [&] {
                              prepareReference();
                              return KelvBench::timedMs(reference);
                          }), "median", "reference");
    }
}

// KELV_BENCH_PAIRS sets the number of pairs, for a slow "before" run.
int pairsFor(int count)
{
    // A positive KELV_BENCH_PAIRS wins outright; unset, zero or negative falls through to the size
    // rule.
    const int fixed = qEnvironmentVariableIntValue("KELV_BENCH_PAIRS");
    if (fixed > 0)
        return fixed;
    // 1000 rows or more get 3 pairs and fewer get 5, so 100 → 5 and 1000 → 3;
    // BM_RegisterDamagedJournal's pairsFor(1) gives 5.
    return count >= 1000 ? 3 : 5;
}

void BM_ComposerAddRows(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QList<Row> list = rows(count);
    QTableWidget plain;
    plain.setColumnCount(2);
    plain.resize(1200, 800);
    plain.show();
    alternate(
        state, pairsFor(count), [&] { emptyComposer(senden); },
        [&] {
            fillComposer(senden, list);
            settle(senden.ui->tableWidgetResult);
        },
        [&] {
            plain.setRowCount(0);
            QApplication::processEvents();
        },
        [&] {
            fillPlainTable(plain, list);
            settle(&plain);
        });
    // Only the measured side's prepare empties the composer, so this is the row count left by the
    // last measured fill, not by the plain table.
    state.counters["rows"] = double(senden.ui->tableWidgetResult->rowCount());
}
BENCHMARK(BM_ComposerAddRows)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

QString projectPath(const QString& name)
{
    return SendProjectFile::projectFolder() + QLatin1Char('/') + name + QStringLiteral(".json");
}

void BM_ComposerSaveProject(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QList<Row> list = rows(count);
    // The composer is filled once, outside the timing, and each measured side saves those same
    // rows.
    emptyComposer(senden);
    fillComposer(senden, list);
    settle(&senden);
    const QString name = QStringLiteral("bench_save");
    const QString referencePath = DataFolder::path() + QStringLiteral("/bench_reference.json");
    alternate(
        state, pairsFor(count),
        [&] {
            // The previous project file and the broadcast table are cleared, `name` is handed to
            // InputDialog and MessageBox's record of shown boxes is cleared before every click.
            QFile::remove(projectPath(name));
            senden.ui->tableWidget_sendeTabelle->setRowCount(0);
            InputDialog::setNextText(name);
            MessageBox::clearShown();
        },
        [&] {
            senden.on_pushButton_saveDestinationTable_clicked();
            settle(&senden);
        },
        [&] { QFile::remove(referencePath); },
        [&] {
            QSaveFile file(referencePath);
            file.open(QIODevice::WriteOnly);
            file.write(plainJson(list));
            file.commit();
        });
    state.counters["file_MB"] = QFileInfo(projectPath(name)).size() / 1048576.0;
    // file_MB divides bytes by 1,048,576; saved is 1 when the project file exists after the last
    // run and 0 otherwise.
    state.counters["saved"] = QFileInfo::exists(projectPath(name)) ? 1 : 0;
}
BENCHMARK(BM_ComposerSaveProject)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ComposerLoadProject(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QList<Row> list = rows(count);
    const QString name = QStringLiteral("bench_load_%1").arg(count);
    // The project is built only when no file of that name exists, so a file left by an earlier run
    // is reused as it stands.
    if (!QFileInfo::exists(projectPath(name))) {
        emptyComposer(senden);
        fillComposer(senden, list);
        senden.saveJsonToDisk(name, QJsonDocument(senden.saveProjectJson()));
    }
    const QString referencePath = DataFolder::path() + QStringLiteral("/bench_reference_load.json");
    {
        QFile file(referencePath);
        file.open(QIODevice::WriteOnly);
        file.write(plainJson(list));
    }
    QTableWidget plain;
    plain.setColumnCount(2);
    plain.resize(1200, 800);
    plain.show();
    double peakMb = 0;
    int loaded = 0;
    alternate(
        state, pairsFor(count),
        [&] {
            emptyComposer(senden);
            // The peak is reset before each measured run so VmHWM reflects that load.
            resetPeak();
        },
        [&] {
            loaded = senden.openSendeTabDocument(projectPath(name));
            settle(senden.ui->tableWidgetResult);
            // This is the process's whole peak in MB, not the part above the baseline; across runs
            // the largest is kept.
            peakMb = std::max(peakMb, statusKb("VmHWM") / 1024.0);
        },
        [&] {
            plain.setRowCount(0);
            QApplication::processEvents();
        },
        [&] {
            QFile file(referencePath);
            file.open(QIODevice::ReadOnly);
            const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
            QList<Row> read;
            // QJsonObject iterates keys in sorted order, so rows come back in the order of
            // rowKey's strings.
            for (auto it = table.constBegin(); it != table.constEnd(); ++it)
                read.append({QPixmap(), it.value().toObject().value(QStringLiteral("text")).toString()});
            fillPlainTable(plain, read);
            settle(&plain);
        });
    state.counters["rows"] = loaded;
    state.counters["file_MB"] = QFileInfo(projectPath(name)).size() / 1048576.0;
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_ComposerLoadProject)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadAreaDatabasePreview(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QString fileName = QStringLiteral("Bench_%1.pro").arg(count);
    const QString path = DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + fileName;
    // The database file is written only when it is missing. The first entry (named "DB_Name")
    // comes ahead of `count` numbered entries, and every tenth entry has a PNG picture.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).path());
        QList<QVariantList> entries{{QStringLiteral("DB_Name"), QStringLiteral("Bench"), QString(), QString(),
                                     QString(), QString(), KelvTest::pngBytes(Qt::darkCyan, 200)}};
        for (int i = 1; i <= count; ++i) {
            entries.append({QStringLiteral("Eintrag %1").arg(i),
                            QStringLiteral("Stärkung und Ausgleich der Lebenskraft, Eintrag %1").arg(i),
                            QStringLiteral("Sendetext %1").arg(i), QStringLiteral("Quelle"), QString(), QString(),
                            i % 10 == 0 ? KelvTest::pngBytes(Qt::darkMagenta, 200) : QByteArray()});
        }
        KelvTest::writeRateDatabase(path, QStringLiteral("table1"), entries);
    }
    senden.on_pushButton_loadArea_clicked();
    senden.ui->tabWidget->setCurrentIndex(1);
    // The item is never put into a list widget; the unique_ptr deletes it when the function
    // returns.
    auto* item = new QListWidgetItem(fileName);
    std::unique_ptr<QListWidgetItem> owner(item);
    QTableWidget plain;
    plain.setColumnCount(2);
    plain.resize(senden.ui->tableWidget_VorschauLoading->size());
    plain.show();
    alternate(
        state, pairsFor(count),
        [&] {
            // Each measured run is preceded by a switch to tab 1.
            senden.tabWidgetCurrentChanged(1);
            QApplication::processEvents();
        },
        [&] {
            senden.itemClickedLoadDatabase(item);
            settle(senden.ui->tableWidget_VorschauLoading);
        },
        [&] {
            plain.setRowCount(0);
            QApplication::processEvents();
        },
        [&] {
            {
                // The connection and query live in this inner scope so no handle to "plainpreview"
                // remains when removeDatabase runs; Qt warns when a connection is removed while
                // still in use.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plainpreview"));
                db.setDatabaseName(path);
                db.open();
                // Only rows with ID above 1 are read; empty picture bytes make loadFromData fail,
                // leaving a null pixmap and so no decoration.
                QSqlQuery q(QStringLiteral("SELECT column1, bilder FROM table1 WHERE ID > 1"), db);
                QList<Row> read;
                while (q.next()) {
                    Row row{QPixmap(), q.value(0).toString()};
                    row.picture.loadFromData(q.value(1).toByteArray());
                    read.append(row);
                }
                fillPlainTable(plain, read);
            }
            QSqlDatabase::removeDatabase(QStringLiteral("plainpreview"));
            settle(&plain);
        });
    state.counters["rows"] = double(senden.ui->tableWidget_VorschauLoading->rowCount());
    senden.on_pushButton_4_clicked();
}
BENCHMARK(BM_LoadAreaDatabasePreview)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BroadcastPreview(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QString name = QStringLiteral("bench_preview_%1").arg(count);
    // As with loading, the stored broadcast is built once per count; the composer is emptied
    // afterwards so the preview does not start with rows already in it.
    if (!QFileInfo::exists(projectPath(name))) {
        emptyComposer(senden);
        fillComposer(senden, rows(count));
        senden.saveJsonToDisk(name, QJsonDocument(senden.saveProjectJson()));
        emptyComposer(senden);
    }
    senden.ui->tabWidget_Senden->setCurrentIndex(1);
    QTableWidget plain;
    plain.setColumnCount(2);
    plain.resize(senden.ui->tableWidget_destination_Tabelle->size());
    plain.show();
    alternate(
        state, pairsFor(count),
        [&] {
            senden.ui->tableWidget_destination_Tabelle->setRowCount(0);
            QApplication::processEvents();
        },
        [&] {
            senden.showSendungTables(projectPath(name));
            settle(senden.ui->tableWidget_destination_Tabelle);
        },
        [&] {
            plain.setRowCount(0);
            QApplication::processEvents();
        },
        [&] {
            QFile file(projectPath(name));
            file.open(QIODevice::ReadOnly);
            const QJsonObject project = QJsonDocument::fromJson(file.readAll()).object();
            // The reference takes the project's first top-level value and reads its "destination"
            // object as the table.
            const QJsonObject table = project.constBegin()
                                          .value()
                                          .toObject()
                                          .value(QStringLiteral("destination"))
                                          .toObject();
            QList<Row> read;
            for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
                const QJsonObject object = it.value().toObject();
                Row row{QPixmap(), object.value(QStringLiteral("text")).toString()};
                row.picture.loadFromData(
                    QByteArray::fromBase64(object.value(QStringLiteral("picture")).toString().toLatin1()));
                read.append(row);
            }
            fillPlainTable(plain, read);
            settle(&plain);
        });
    state.counters["rows"] = double(senden.ui->tableWidget_destination_Tabelle->rowCount());
    senden.ui->tabWidget_Senden->setCurrentIndex(0);
}
BENCHMARK(BM_BroadcastPreview)->Arg(300)->Arg(1500)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reads every client of the register at `file` into records, as a plain program would.
QList<KlientStruct> plainClients(const QString& file)
{
    QList<KlientStruct> clients;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plainclients"));
        db.setDatabaseName(file);
        db.open();
        // quick_check runs before the SELECT, as a careful reader of the file would do; its result
        // is not read.
        QSqlQuery check(QStringLiteral("PRAGMA quick_check"), db);
        QSqlQuery query(QStringLiteral("SELECT * FROM Klienten"), db);
        while (query.next())
            clients.append(ClientDatabase::fromRecord(query.record()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plainclients"));
    return clients;
}

// Runs `work` and gives the megabytes of resident memory it took above what the process held.
double peakAboveMb(const std::function<void()>& work)
{
    // Resetting first makes VmHWM start from the current size; e.g. RSS 200,000 kB before and peak
    // 251,200 kB gives (251200 − 200000) / 1024 = 50 MB.
    resetPeak();
    const double before = statusKb("VmRSS");
    work();
    return (statusKb("VmHWM") - before) / 1024.0;
}

void BM_ComposerClientList(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senden& senden = window();
    const QString file = ClientDatabase::path();
    // The register is rebuilt on every call with `count` clients, the second argument (0 or
    // 10,000) being passed through.
    QFile::remove(file);
    KelvTest::writeRegister(file, count, int(state.range(1)));
    double peakMb = 0;
    double referencePeakMb = 0;
    int listed = 0;
    alternate(
        state, pairsFor(count), [] {},
        [&] { peakMb = std::max(peakMb, peakAboveMb([&] { listed = senden.clients4Menu().size(); })); },
        [] {}, [&] { referencePeakMb = std::max(referencePeakMb, peakAboveMb([&] { plainClients(file); })); });
    state.counters["clients"] = listed;
    state.counters["peak_MB"] = peakMb;
    state.counters["reference_peak_MB"] = referencePeakMb;
    state.counters["file_MB"] = QFileInfo(file).size() / 1048576.0;
}
BENCHMARK(BM_ComposerClientList)->Args({20000, 0})->Args({20000, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);

// A journal that says the file held 0x40027 pages before the write, read by the composer and
// opened by the register window to be read only; the reference is SQLite taking the write back in a
// copy of the same files and reading the clients.
void BM_RegisterDamagedJournal(benchmark::State& state)
{
    Senden& senden = window();
    const QString file = ClientDatabase::path();
    const QString damaged = DataFolder::path() + QStringLiteral("/damaged");
    // The "damaged" folder keeps one untouched copy of the register and its journal, made right
    // after leaveWithDamagedJournal.
    QDir(damaged).removeRecursively();
    QDir().mkpath(damaged);
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
    // made is 1 when the damaged state was produced and 0 otherwise.
    state.counters["made"] = KelvTest::leaveWithDamagedJournal(file, 0x40027) ? 1 : 0;
    QFile::copy(file, damaged + QStringLiteral("/register.db"));
    QFile::copy(file + QStringLiteral("-journal"), damaged + QStringLiteral("/register.db-journal"));
    const QString copy = DataFolder::path() + QStringLiteral("/reference.db");
    double peakMb = 0;
    double windowPeakMb = 0;
    double referencePeakMb = 0;
    int listed = 0;
    // Both files are copied back before every run, because reading a register with a journal can
    // change those files and each run must start from the same damaged state.
    const auto restore = [&](const QString& to) {
        QFile::remove(to);
        QFile::remove(to + QStringLiteral("-journal"));
        QFile::copy(damaged + QStringLiteral("/register.db"), to);
        QFile::copy(damaged + QStringLiteral("/register.db-journal"), to + QStringLiteral("-journal"));
    };
    alternate(
        state, pairsFor(1), [&] { restore(file); },
        [&] { peakMb = std::max(peakMb, peakAboveMb([&] { listed = senden.clients4Menu().size(); })); },
        [&] { restore(copy); },
        [&] { referencePeakMb = std::max(referencePeakMb, peakAboveMb([&] { plainClients(copy); })); });
    // The files are restored once more so the register window's read-only open is measured on the
    // same damaged state, timed once and outside the alternation.
    restore(file);
    const double windowMs = KelvBench::timedMs([&] {
        windowPeakMb = peakAboveMb([] {
            ClientDatabase::Opened opened = ClientDatabase::openChecked(true);
            opened.db.close();
        });
    });
    state.counters["window_ms"] = windowMs;
    state.counters["clients"] = listed;
    state.counters["peak_MB"] = peakMb;
    state.counters["window_peak_MB"] = windowPeakMb;
    state.counters["reference_peak_MB"] = referencePeakMb;
}
BENCHMARK(BM_RegisterDamagedJournal)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The empty list is passed as is, and the lambda releases the shared composer.
    return KelvBench::runWindowBenchmarks(argc, argv, {}, [] { composer.reset(); });
}
