// The analysis engine on realistic sizes: a full-HD photo reduced to numbers beside one
// pass summing its bytes, the merge of a large database selection beside the sqlite3 shell
// reading the same rows, and each result mode on that merge. Program and reference
// alternate (A B B A ...).
#include "alternate.h"
#include "benchmain.h"
#include "numbersbesideonepass.h"
#include "datafixtures.h"
#include "testenvironment.h"
#include "analysis/calculationmatrix.h"
#include "analysis/datenbankmerge.h"
#include "core/radionicrandom.h"
#include "analysis/resultmodes.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int anzahlDatenbanken = 90;


QString woerter(QRandomGenerator& zufall, int anzahl)
{
    static const QStringList vorrat{
        "Wurzel", "Blüte", "Harmonie", "Energie", "Stärkung", "Ausgleich", "Schwingung", "Kraft", "Ruhe",
        "Klarheit", "Leber", "Niere", "Herz", "Atmung", "Verdauung", "Schlaf", "Haut", "Gelenke", "und",
        "der", "die", "das", "für", "mit", "bei", "zur", "Unterstützung", "Regeneration", "Gleichgewicht"};
    QStringList text;
    for (int i = 0; i < anzahl; ++i)
        text << vorrat.at(int(zufall.bounded(vorrat.size())));
    return text.join(QLatin1Char(' '));
}

// 90 rate databases of 100 to 300 entries, like the built-in set: texts of realistic
// length, a group picture in every third database, and in `mitBildern` mode a
// picture for every tenth entry.
struct Datenbanksatz
{
    QTemporaryDir ordner;
    QStringList namen;
    qint64 zeilen = 0;

    explicit Datenbanksatz(bool mitBildern)
    {
        QRandomGenerator zufall(mitBildern ? 2 : 1);
        const QByteArray gruppenBild = KelvTest::pngBytes(Qt::darkGreen, 64, QImage::Format_RGB32);
        const QByteArray eintragsBild = KelvTest::pngBytes(Qt::darkRed, 64, QImage::Format_RGB32);
        for (int d = 0; d < anzahlDatenbanken; ++d) {
            const QString name = QStringLiteral("Datenbank_%1.pro").arg(d, 2, 10, QLatin1Char('0'));
            namen << name;
            const int eintraege = 100 + int(zufall.bounded(201));
            QList<QVariantList> rows;
            for (int row = 0; row <= eintraege; ++row) {
                const bool admin = row == 0;
                const bool bild = admin ? d % 3 == 0 : mitBildern && row % 10 == 0;
                QVariantList werte;
                werte << (admin ? name : woerter(zufall, 1 + int(zufall.bounded(4))));
                // Some entries rely on the admin row's description and send text.
                werte << (row % 7 == 3 ? QString() : woerter(zufall, 15 + int(zufall.bounded(80))));
                werte << (row % 5 == 2 ? QString() : woerter(zufall, 8 + int(zufall.bounded(30))));
                werte << woerter(zufall, 4);
                werte << QStringLiteral("https://example.org/eintrag/%1").arg(row);
                werte << (bild ? QStringLiteral("bild.png") : QString());
                werte << (bild ? QVariant(admin ? gruppenBild : eintragsBild) : QVariant(QVariant::ByteArray));
                rows << werte;
            }
            KelvTest::writeRateDatabase(ordner.filePath(name), QStringLiteral("main"), rows);
            zeilen += eintraege + 1;
        }
    }
};

Datenbanksatz& textSatz()
{
    static Datenbanksatz satz(false);
    return satz;
}

Datenbanksatz& bilderSatz()
{
    static Datenbanksatz satz(true);
    return satz;
}

void BM_RadionicCalculationMatrix(benchmark::State& state)
{
    const int count = int(state.range(1));
    KelvBench::numbersBesideOnePass(state, KelvTest::noisyPhoto(QSize(1920, 1080), QImage::Format(state.range(0))),
                                    count, count > 1000 ? 21 : 101);
    state.SetLabel(state.range(0) == QImage::Format_RGB32 ? "RGB32 photo" : "RGB888, read through pixel()");
}
// 19 numbers: six results at most; 1 and 1081 numbers: one band, and more bands than
// rows; 5490: 20 results of every database in a selection of 90.
BENCHMARK(BM_RadionicCalculationMatrix)
    ->Args({QImage::Format_RGB32, 19})
    ->Args({QImage::Format_RGB32, 1})
    ->Args({QImage::Format_RGB32, 1081})
    ->Args({QImage::Format_RGB32, 5490})
    ->Args({QImage::Format_RGB888, 19})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The sqlite3 shell reading every row of the same files, output thrown away.
double shellReadsMs(const QString& shell, const QByteArray& skript)
{
    return KelvBench::timedMs([&] {
        QProcess prozess;
        prozess.start(shell, QStringList());
        prozess.write(skript);
        prozess.closeWriteChannel();
        prozess.waitForFinished(-1);
    });
}

// The merge of all 90 databases beside the sqlite3 shell reading the same rows.
void BM_MergeDatabases(benchmark::State& state)
{
    Datenbanksatz& satz = state.range(0) ? bilderSatz() : textSatz();
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 shell not found");
        return;
    }
    QByteArray skript = ".output /dev/null\n";
    for (const QString& name : satz.namen)
        skript += ".open --readonly '" + satz.ordner.filePath(name).toUtf8() + "'\nSELECT * FROM main;\n";
    DatenbankMerge merge(satz.ordner.path());
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            10,
            [&] {
                return KelvBench::timedMs(
                    [&] { benchmark::DoNotOptimize(merge.zusammenfuehren(satz.namen, QStringLiteral("Fokus"))); });
            },
            [&] { return shellReadsMs(shell, skript); });
        KelvBench::report(state, sides, "merge", "sqlite3_shell");
        state.SetIterationTime(KelvBench::median(sides.a) / 1000.0);
    }
    state.counters["rows"] = double(satz.zeilen);
    state.SetLabel(state.range(0) ? "entry pictures in every tenth row" : "texts");
}
BENCHMARK(BM_MergeDatabases)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each result mode and its sort on the merged set, with up to 20 results as the
// result-count slider allows, the number list sized as the analysis sizes it.
void BM_ResultMode(benchmark::State& state)
{
    static const QList<DatenbankForm> bigList =
        DatenbankMerge(textSatz().ordner.path()).zusammenfuehren(textSatz().namen, QStringLiteral("Fokus"));
    const int modus = int(state.range(0));
    const int d = qMin(20, bigList.size());
    const int anzahl = (modus == 1 ? anzahlDatenbanken : 1) * (3 * d + 1);
    QRandomGenerator zufall(7);
    QList<quint32> matrixList;
    for (int i = 0; i < anzahl; ++i)
        matrixList << zufall.generate();

    ResultModes::Settings settings;
    settings.lowerValue = 1;
    settings.upperValue = 20;
    settings.ebenenSystemName = QStringLiteral("Elemente");
    settings.anzahlEbenen = 12;
    const ResultModes modes(settings);
    for (auto _ : state) {
        if (modus == 0)
            benchmark::DoNotOptimize(
                ResultModes::handleDoppelteUndSort_gesamtModus(modes.gesamtDatenbankModusMatrix(matrixList, bigList)));
        else if (modus == 1)
            benchmark::DoNotOptimize(
                ResultModes::handleDoppelteUndSort_einzelModus(modes.jedeDatenbankModusMatrix(matrixList, bigList)));
        else
            benchmark::DoNotOptimize(
                ResultModes::handleDoppelteUndSort_DBFairnessModus(modes.datenbankFairness(matrixList, bigList)));
    }
    state.SetLabel(modus == 0 ? "of all selected db" : modus == 1 ? "of every selected db" : "database fairness");
}
BENCHMARK(BM_ResultMode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

KELV_BENCHMARK_MAIN()
