// Reading every page of a TIFF of many pages, one after another as a batch does: the
// time per page must not grow with the number of pages (it did when each read started
// over from the first directory).
//
// The files are made once under $TMPDIR/vantrel-bench-tiff-pages and kept.
#include "codecs/codec_registry.h"
#include "codecs/tiff_document_writer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

QString PagesFile(int pages) {
    const QString folder = QDir::tempPath() + QStringLiteral("/vantrel-bench-tiff-pages");
    const QString path = folder + QStringLiteral("/pages-%1.tif").arg(pages);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder);
    TTiffDocumentWriter writer(path);
    QImage page(64, 48, QImage::Format_RGB32);
    for (int i = 0; i < pages; ++i) {
        page.fill(QColor::fromHsv(i * 7 % 360, 200, 200));
        TImageParams params;
        if (!writer.AddPage(page, params, {}).ok())
            return {};
    }
    return writer.Close().ok() ? path : QString();
}

void BM_ReadEveryTiffPage(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QString path = PagesFile(pages);
    if (path.isEmpty()) {
        state.SkipWithError("the TIFF could not be made");
        return;
    }
    for (auto _ : state) {
        for (int page = 0; page < pages; ++page) {
            TReadOptions options;
            options.Page = page;
            benchmark::DoNotOptimize(TCodecRegistry::Instance().Read(path, options));
        }
    }
    state.counters["per page"] = benchmark::Counter(
        double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadEveryTiffPage)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
