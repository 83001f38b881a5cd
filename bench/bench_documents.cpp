// Opening an invoice with a logo: the logo read from the templates folder, fitted to the
// print width and put into the invoice document. A logo stored whole (as loaded, the way
// it was kept before) beside the same logo stored at its print width, at two sizes.
#include "benchmain.h"
#include "documents/documentprint.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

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

void openInvoice(benchmark::State& state, bool storedAtPrintWidth)
{
    const int width = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logoPrint.png"));
    const QImage loaded = logoPicture(width, width * 3 / 4);
    (storedAtPrintWidth ? DocumentPrint::fittedLogo(loaded, printWidth) : loaded).save(path, "PNG");
    state.counters["stored_kB"] = double(QFileInfo(path).size()) / 1024.0;

    for (auto _ : state) {
        DocumentPrint::Invoice invoice;
        invoice.logo = QImageReader(path).read();
        invoice.widthLogo = printWidth;
        invoice.headerHtml = QStringLiteral("<p><b>Praxis Sonnenweg</b></p>");
        invoice.bodyHtml = QStringLiteral("<p>Sitzung 80,00 EUR</p>");
        QTextDocument* document = DocumentPrint::buildInvoice(invoice);
        benchmark::DoNotOptimize(document->characterCount());
        delete document;
    }
}

void BM_InvoiceLogoStoredWhole(benchmark::State& state)
{
    openInvoice(state, false);
}

void BM_InvoiceLogoStoredAtPrintWidth(benchmark::State& state)
{
    openInvoice(state, true);
}

} // namespace

BENCHMARK(BM_InvoiceLogoStoredWhole)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceLogoStoredAtPrintWidth)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

KELV_BENCHMARK_MAIN()
