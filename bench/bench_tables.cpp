// The main window's result table and the global search's table at realistic sizes:
// ten thousand result rows built and painted, the memory they take, and one Return
// in the global search that shows some four thousand hits. Each beside a plain
// reference on the same rows, the two sides alternating (A B B A ...): a QTableWidget of
// the same texts and pictures, and for the search a QSqlQuery per database file.
#include "alternate.h"
#include "windowbenchmain.h"
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "databases/globalesuche.h"
#include "ui_camera.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

#include <memory>

namespace {

// Resident memory of this process in kB, as the kernel counts it.
double residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

QPixmap picture(const QColor& colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

// Results as an analysis leaves them: every tenth row a spacer, every result with its
// database's picture, level percentages for five levels and intensities of both signs.
QList<DatenbankForm> results(int count)
{
    const QList<QPixmap> pictures = {picture(Qt::darkGreen, 256), picture(Qt::darkRed, 256),
                                     picture(Qt::darkBlue, 256)};
    QList<DatenbankForm> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        DatenbankForm e;
        if (i % 10 == 9) {
            e.text = QStringLiteral(" ");
            list.append(e);
            continue;
        }
        e.text = QStringLiteral("Ergebnis %1 Harmonie und Ausgleich").arg(i);
        e.datenbankIndex = i % 7;
        e.datenbankName = QStringLiteral("Datenbank_%1.pro").arg(i % 7);
        e.beschreibung = QStringLiteral("Beschreibung des Ergebnisses %1 mit einigen Worten mehr").arg(i);
        e.sendeText = QStringLiteral("Sendetext %1").arg(i);
        e.column4 = QStringLiteral("NULL");
        e.column5 = QStringLiteral("NULL");
        e.intensity = (i * 37) % 21 - 10;
        e.ebenenProzente = {10 + i % 30, 20, 15, 25, 30 - i % 20};
        if (i % 3 != 2)
            e.picture = pictures.at(i % 3);
        list.append(e);
    }
    return list;
}

// Made by the first benchmark that needs it, destroyed before the application object.
std::unique_ptr<Camera> camera;

Camera& window()
{
    if (!camera) {
        camera = std::make_unique<Camera>();
        camera->resize(1600, 1000);
        camera->on_colorPaletteChoosen(QStringLiteral("Vintage"));
        camera->on_ebeneChoosenToLoad(QStringLiteral("Fuenf_Koerper.json"));
        camera->show();
        QApplication::processEvents();
    }
    return *camera;
}

// Lets the table lay itself out and paints what the viewport shows.
void settle(QTableWidget* table)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(table->viewport()->grab());
}

void clearTable(QTableWidget* table)
{
    resultList.clear();
    table->setRowCount(0);
    QApplication::processEvents();
}

// The reference for the result table: a plain QTableWidget of the same size showing the
// same rows as text, check box and picture, filled with updates off and painted.
class PlainResultTable
{
public:
    PlainResultTable(const QSize& size)
    {
        table.setColumnCount(4);
        table.resize(size);
        table.show();
        QApplication::processEvents();
    }
    void clear()
    {
        table.setRowCount(0);
        QApplication::processEvents();
    }
    // Appends rows from `from` on.
    void fill(const QList<DatenbankForm>& rows, int from)
    {
        table.setUpdatesEnabled(false);
        table.setRowCount(rows.size());
        for (int r = from; r < rows.size(); ++r) {
            const DatenbankForm& e = rows.at(r);
            auto* haken = new QTableWidgetItem;
            haken->setCheckState(Qt::Unchecked);
            table.setItem(r, 0, haken);
            if (!e.picture.isNull()) {
                auto* bild = new QTableWidgetItem;
                bild->setData(Qt::DecorationRole, e.picture.pixmap());
                table.setItem(r, 1, bild);
            }
            table.setItem(r, 2, new QTableWidgetItem(e.text));
            table.setItem(r, 3, new QTableWidgetItem(QString::number(e.intensity)));
        }
        table.setUpdatesEnabled(true);
        settle(&table);
    }
    QTableWidget table;
};

// Memory and time of 10,000 rows built at once into an empty table and painted.
void BM_ResultTable10000Rows(benchmark::State& state)
{
    Camera& camera = window();
    QTableWidget* table = camera.ui->tableWidgetResult;
    const QList<DatenbankForm> rows = results(10000);
    PlainResultTable plain(table->size());
    double grownKb = 0;
    double plainGrownKb = 0;
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            4,
            [&] {
                clearTable(table);
                const double before = residentKb();
                const double ms = KelvBench::timedMs([&] {
                    resultList = rows;
                    camera.createTableViewResult();
                    settle(table);
                });
                grownKb = std::max(grownKb, residentKb() - before);
                return ms;
            },
            [&] {
                plain.clear();
                const double before = residentKb();
                const double ms = KelvBench::timedMs([&] { plain.fill(rows, 0); });
                plainGrownKb = std::max(plainGrownKb, residentKb() - before);
                return ms;
            });
        KelvBench::report(state, sides, "program", "plain_table");
    }
    state.counters["rows"] = double(table->rowCount());
    state.counters["grown_MB"] = grownKb / 1024.0;
    state.counters["kB_per_row"] = grownKb / rows.size();
    state.counters["plain_kB_per_row"] = plainGrownKb / rows.size();
}
BENCHMARK(BM_ResultTable10000Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

// One analysis of `added` results more on a table that holds `existing` rows: build and
// paint. A row should cost the same however many rows the table holds already.
void BM_ResultTableAdd(benchmark::State& state)
{
    const int existing = int(state.range(0));
    const int added = int(state.range(1));
    Camera& camera = window();
    QTableWidget* table = camera.ui->tableWidgetResult;
    const QList<DatenbankForm> rows = results(existing + added);
    const QList<DatenbankForm> first = rows.mid(0, existing);
    const QList<DatenbankForm> more = rows.mid(existing);
    PlainResultTable plain(table->size());
    plain.fill(first, 0);
    clearTable(table);
    resultList = first;
    camera.createTableViewResult();
    settle(table);
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            4,
            [&] {
                resultList = first;
                table->setRowCount(existing);
                settle(table);
                return KelvBench::timedMs([&] {
                    resultList += more;
                    camera.createTableViewResult();
                    settle(table);
                });
            },
            [&] {
                plain.table.setRowCount(existing);
                settle(&plain.table);
                return KelvBench::timedMs([&] { plain.fill(rows, existing); });
            });
        KelvBench::report(state, sides, "program", "plain_table");
        state.counters["us_per_added_row"] = KelvBench::median(sides.a) * 1000.0 / added;
    }
    state.counters["rows"] = double(table->rowCount());
}
BENCHMARK(BM_ResultTableAdd)
    ->Args({9000, 1000})
    ->Args({0, 1000})
    ->Args({10, 10})
    ->Args({9990, 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);


QByteArray pngBytes(const QColor& colour, int side)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture(colour, side).toImage().save(&buffer, "PNG");
    return bytes;
}

// `anzahlDatenbanken` rate databases of `eintraegeJeDatenbank` entries with a group picture
// each and a picture of their own for every tenth entry; `treffer` entries, spread over all
// of them, hold the searched word.
void writeSearchDatabases(int anzahlDatenbanken, int eintraegeJeDatenbank, int treffer)
{
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QByteArray groupPicture = pngBytes(Qt::darkCyan, 300);
    const QByteArray ownPicture = pngBytes(Qt::darkMagenta, 300);
    const int total = anzahlDatenbanken * eintraegeJeDatenbank;
    int global = 0;
    for (int d = 0; d < anzahlDatenbanken; ++d) {
        const QString name = QStringLiteral("Sammlung_%1.pro").arg(d, 2, 10, QLatin1Char('0'));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchfixture"));
            db.setDatabaseName(folder + QLatin1Char('/') + name);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE table1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                  "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, "
                                  "bilder BLOB)"));
            db.transaction();
            for (int row = 0; row <= eintraegeJeDatenbank; ++row) {
                q.prepare(QStringLiteral("INSERT INTO table1 (column1, column2, column3, column4, column5, "
                                         "filename, bilder) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                const bool admin = row == 0;
                // Bresenham's spread: exactly `treffer` hits among all entries.
                const bool hit = !admin && (qint64(global) * treffer) / total != (qint64(global + 1) * treffer) / total;
                if (!admin)
                    ++global;
                q.addBindValue(admin ? QStringLiteral("DB_Name")
                                     : (hit ? QStringLiteral("Holunderbeere %1").arg(row)
                                            : QStringLiteral("Wegwarte %1").arg(row)));
                q.addBindValue(QStringLiteral("Stärkung und Ausgleich der Lebenskraft, Eintrag %1").arg(row));
                q.addBindValue(QStringLiteral("Sendetext %1").arg(row));
                q.addBindValue(QStringLiteral("Quelle"));
                q.addBindValue(QStringLiteral("https://example.org/%1").arg(row));
                q.addBindValue(QStringLiteral("bild.png"));
                q.addBindValue(admin ? groupPicture : (row % 10 == 0 ? ownPicture : QByteArray()));
                q.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchfixture"));
    }
}

// The reference for the search: every database file asked through a QSqlQuery for the
// entries whose name, description or send text hold the word, the hits shown in a plain
// QTableWidget with their database's picture, and painted.
int plainSearch(QTableWidget& table, const QString& word)
{
    struct Hit
    {
        QString text;
        QString database;
        QString description;
        int picture;
    };
    QList<Hit> hits;
    QList<QPixmap> pictures;
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pro")}, QDir::Files, QDir::Name)) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plainsearch"));
            db.setDatabaseName(folder + QLatin1Char('/') + name);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT bilder FROM table1 WHERE ID = 1"));
            QPixmap groupPicture;
            if (q.next())
                groupPicture.loadFromData(q.value(0).toByteArray());
            pictures.append(groupPicture);
            q.prepare(QStringLiteral("SELECT column1, column2 FROM table1 WHERE ID > 1 AND (column1 LIKE ? "
                                     "OR column2 LIKE ? OR column3 LIKE ?)"));
            const QString pattern = QLatin1Char('%') + word + QLatin1Char('%');
            for (int field = 0; field < 3; ++field)
                q.addBindValue(pattern);
            q.exec();
            while (q.next())
                hits.append({q.value(0).toString(), name, q.value(1).toString(), pictures.size() - 1});
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plainsearch"));
    }
    table.setUpdatesEnabled(false);
    table.setRowCount(0);
    table.setRowCount(hits.size());
    for (int row = 0; row < hits.size(); ++row) {
        const Hit& hit = hits.at(row);
        auto* check = new QTableWidgetItem;
        check->setCheckState(Qt::Unchecked);
        table.setItem(row, 0, check);
        table.setItem(row, 1, new QTableWidgetItem(hit.text));
        table.setItem(row, 2, new QTableWidgetItem(hit.database));
        auto* picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, pictures.at(hit.picture));
        table.setItem(row, 3, picture);
        table.setItem(row, 4, new QTableWidgetItem(hit.description));
    }
    table.setUpdatesEnabled(true);
    QApplication::processEvents();
    benchmark::DoNotOptimize(table.grab());
    return hits.size();
}

// One Return in the search field, until the hits are painted.
void BM_GlobalSearchReturn(benchmark::State& state)
{
    Camera& camera = window();
    camera.hide();
    writeSearchDatabases(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    GlobaleSuche search(&camera);
    search.resize(1400, 900);
    search.show();
    QApplication::processEvents();
    auto* line = search.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    auto* table = search.findChild<QTableWidget*>(QStringLiteral("tableWidget_resultatGlobaleSuche"));
    line->setText(QStringLiteral("holunder"));
    line->setFocus();
    QTableWidget plain;
    plain.setColumnCount(5);
    plain.resize(1400, 900);
    plain.show();
    int plainHits = 0;
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            3,
            [&] {
                return KelvBench::timedMs([&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(line, &press);
                    QApplication::sendEvent(line, &release);
                    QApplication::processEvents();
                    benchmark::DoNotOptimize(search.grab());
                });
            },
            [&] { return KelvBench::timedMs([&] { plainHits = plainSearch(plain, QStringLiteral("holunder")); }); });
        KelvBench::report(state, sides, "program", "sql_query");
    }
    state.counters["hits"] = double(table->rowCount());
    state.counters["plain_hits"] = plainHits;
    state.counters["loaded"] = double(search.globalDatabase.size());
    search.close();
    camera.show();
}
// The usual case (4,255 hits in 60 databases) and one database of 100,000 entries, all hits.
BENCHMARK(BM_GlobalSearchReturn)
    ->Args({60, 150, 4255})
    ->Args({1, 100000, 100000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return KelvBench::runWindowBenchmarks(argc, argv, {}, [] { camera.reset(); });
}
