// Opening an invoice with a logo: the logo read from the templates folder, fitted to the
// print width and put into the invoice document. A logo stored whole (as loaded, the way
// it was kept before) beside the same logo stored at its print width, at two sizes, and the
// plain reference: a QTextDocument whose HTML shows the stored logo at the print width. The
// three alternate (A B C, then C B A).
#include "alternate.h"
#include "benchmain.h"
#include "documents/documentprint.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int printWidth = 480;

// A photo-like logo: smooth gradients with some noise, so PNG packs it as it would a real one.
QImage logoPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255 / width) ^ int(noise.bounded(16)), y * 255 / height, 128);
    }
    return image;
}

double openInvoiceMs(const QString& path)
{
    return KelvBench::timedMs([&] {
        DocumentPrint::Invoice invoice;
        invoice.logo = QImageReader(path).read();
        invoice.widthLogo = printWidth;
        invoice.headerHtml = QStringLiteral("<p><b>Praxis Sonnenweg</b></p>");
        invoice.bodyHtml = QStringLiteral("<p>Sitzung 80,00 EUR</p>");
        QTextDocument* document = DocumentPrint::buildInvoice(invoice);
        benchmark::DoNotOptimize(document->characterCount());
        delete document;
    });
}

// The plain way: the document's HTML shows the file at the print width; laid out as a print would.
double plainDocumentMs(const QString& path)
{
    return KelvBench::timedMs([&] {
        QTextDocument document;
        document.setHtml(QStringLiteral("<p><b>Praxis Sonnenweg</b></p><img src=\"%1\" width=\"%2\">"
                                        "<p>Sitzung 80,00 EUR</p>")
                             .arg(QUrl::fromLocalFile(path).toString())
                             .arg(printWidth));
        benchmark::DoNotOptimize(document.pageCount());
    });
}

void BM_InvoiceLogo(benchmark::State& state)
{
    const int width = int(state.range(0));
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("logoWhole.png"));
    const QString fitted = dir.filePath(QStringLiteral("logoPrint.png"));
    const QImage loaded = logoPicture(width, width * 3 / 4);
    loaded.save(whole, "PNG");
    DocumentPrint::fittedLogo(loaded, printWidth).save(fitted, "PNG");
    state.counters["stored_whole_kB"] = double(QFileInfo(whole).size()) / 1024.0;
    state.counters["stored_fitted_kB"] = double(QFileInfo(fitted).size()) / 1024.0;
    for (auto _ : state) {
        const auto times = KelvBench::alternateAll(10, {[&] { return openInvoiceMs(fitted); },
                                                        [&] { return openInvoiceMs(whole); },
                                                        [&] { return plainDocumentMs(fitted); }});
        KelvBench::report(state, {times[0], times[2]}, "program", "plain_document");
        state.counters["stored_whole_ms"] = KelvBench::median(times[1]);
        state.SetIterationTime(KelvBench::median(times[0]) / 1000.0);
    }
}

} // namespace

BENCHMARK(BM_InvoiceLogo)->Arg(4000)->Arg(8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

KELV_BENCHMARK_MAIN()
