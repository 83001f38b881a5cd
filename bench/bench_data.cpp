// Writing the analysis file: the default analysis (six results) and a large one
// (950 results), each with entry pictures as the databases hold them and a photo
// of the simulated camera's default size. Beside it, alternating (A B B A ...), the
// plain reference: the same texts and pictures (the stored bytes and the photo as PNG at the
// same compression, in base64) put into a QJsonDocument and written through QSaveFile.
#include "alternate.h"
#include "benchmain.h"
#include "datafixtures.h"
#include "analysis/analysisfile.h"
#include "analysis/datenbankmerge.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {


// An entry picture like the editor stores: a 200 x 200 drawing as PNG.
QByteArray entryPicture(int seed)
{
    QImage img(200, 200, QImage::Format_RGB32);
    QRandomGenerator noise{quint32(seed)};
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x + seed * 7) & 255, (y * 2) & 255, int(noise.bounded(32)) + 100);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// One database of 1000 entries, nine in ten with a picture of their own (fifty
// different ones), merged once; the analysis takes its first results.
struct Analyse
{
    QTemporaryDir ordner;
    QList<DatenbankForm> eintraege;
    QImage bild = KelvTest::noisyPhoto(QSize(1280, 960));

    Analyse()
    {
        const QString name = QStringLiteral("Bilder.pro");
        QList<QByteArray> bilder;
        for (int i = 0; i < 50; ++i)
            bilder << entryPicture(i);
        QList<QVariantList> zeilen;
        for (int row = 0; row <= 1000; ++row)
            zeilen << QVariantList{QStringLiteral("Eintrag %1").arg(row),
                                   QStringLiteral("Beschreibung des Eintrags %1 mit etwas mehr Text").arg(row),
                                   QStringLiteral("Sendetext %1").arg(row),
                                   QStringLiteral("Quelle"),
                                   QStringLiteral("https://example.org/%1").arg(row),
                                   QStringLiteral("bild.png"),
                                   row % 10 == 5 ? QVariant(QVariant::ByteArray) : QVariant(bilder.at(row % 50))};
        KelvTest::writeRateDatabase(ordner.filePath(name), QStringLiteral("main"), zeilen);
        eintraege = DatenbankMerge(ordner.path()).zusammenfuehren({name}, QStringLiteral("Fokus"));
        for (int i = 0; i < eintraege.size(); ++i) {
            eintraege[i].intensity = 100 - i % 200;
            eintraege[i].ebenenProzente = {10, 20, 30, 40};
        }
    }
};

Analyse& analyse()
{
    static Analyse a;
    return a;
}

// The reference document: one object per result with its texts and picture, and the photo.
QByteArray plainJson(const QList<DatenbankForm>& resultate, const QImage& bild)
{
    QJsonArray rows;
    for (const DatenbankForm& e : resultate) {
        QJsonObject row;
        row.insert(QStringLiteral("text"), e.text);
        row.insert(QStringLiteral("beschreibung"), e.beschreibung);
        row.insert(QStringLiteral("sendeText"), e.sendeText);
        row.insert(QStringLiteral("datenbank"), e.datenbankName);
        row.insert(QStringLiteral("intensity"), e.intensity);
        row.insert(QStringLiteral("picture"), QString::fromLatin1(e.picture.pngBytes().toBase64()));
        rows.append(row);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // At the compression the analysis file uses.
    bild.save(&buffer, "PNG", 80);
    QJsonObject document;
    document.insert(QStringLiteral("results"), rows);
    document.insert(QStringLiteral("photo"), QString::fromLatin1(png.toBase64()));
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

void BM_AnalysisFile(benchmark::State& state)
{
    Analyse& a = analyse();
    const QList<DatenbankForm> resultate = a.eintraege.mid(0, int(state.range(0)));
    KlientStruct klient;
    klient.vorname = QStringLiteral("Anonym");
    klient.nachname = QStringLiteral("Scan");
    AnalysisFile::Focus fokus;
    fokus.text = QStringLiteral("Wie geht es heute?");
    const QDateTime zeit(QDate(2026, 3, 4), QTime(17, 5, 9));
    QTemporaryDir ziel;
    const QString referenz = ziel.filePath(QStringLiteral("reference.json"));
    for (auto _ : state) {
        const KelvBench::Sides sides = KelvBench::alternate(
            state.range(0) > 100 ? 10 : 30,
            [&] {
                QDir(ziel.filePath(QStringLiteral("Tests"))).removeRecursively();
                QDir(ziel.filePath(QStringLiteral("Clients"))).removeRecursively();
                return KelvBench::timedMs([&] {
                    const QByteArray json = AnalysisFile::toJson(resultate, a.bild, klient, fokus, zeit);
                    benchmark::DoNotOptimize(AnalysisFile::save(json, ziel.filePath(QStringLiteral("Tests")),
                                                                ziel.filePath(QStringLiteral("Clients")), zeit,
                                                                klient));
                });
            },
            [&] {
                QFile::remove(referenz);
                return KelvBench::timedMs([&] {
                    QSaveFile file(referenz);
                    file.open(QIODevice::WriteOnly);
                    file.write(plainJson(resultate, a.bild));
                    file.commit();
                });
            });
        KelvBench::report(state, sides, "program", "plain_json");
        state.SetIterationTime(KelvBench::median(sides.a) / 1000.0);
    }
    state.SetLabel(state.range(0) == 6 ? "default analysis, 6 results" : "950 results");
}
BENCHMARK(BM_AnalysisFile)->Arg(6)->Arg(950)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The document alone, without serialising and writing it: where the time goes.
void BM_AnalysisFileBuildOnly(benchmark::State& state)
{
    Analyse& a = analyse();
    const QList<DatenbankForm> resultate = a.eintraege.mid(0, int(state.range(0)));
    KlientStruct klient;
    const QDateTime zeit(QDate(2026, 3, 4), QTime(17, 5, 9));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalysisFile::build(resultate, a.bild, klient, {}, zeit));
}
BENCHMARK(BM_AnalysisFileBuildOnly)->Arg(6)->Arg(950)->Unit(benchmark::kMillisecond);

// Building and serialising, without writing.
void BM_AnalysisFileToJson(benchmark::State& state)
{
    Analyse& a = analyse();
    const QList<DatenbankForm> resultate = a.eintraege.mid(0, int(state.range(0)));
    KlientStruct klient;
    const QDateTime zeit(QDate(2026, 3, 4), QTime(17, 5, 9));
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalysisFile::toJson(resultate, a.bild, klient, {}, zeit));
}
BENCHMARK(BM_AnalysisFileToJson)->Arg(6)->Arg(950)->Unit(benchmark::kMillisecond);

} // namespace

KELV_BENCHMARK_MAIN()
