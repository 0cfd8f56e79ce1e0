// The expected output size of one photo, as the preview's information line works it
// out from the cached reduced copy (the file is read again for the sample regions),
// per output format, with the output at the photo's own size and at a fit into
// 1920 x 1080, and again with the sample regions kept from an earlier estimate (a
// change of quality in the window). The photo is $VANTREL_ESTIMATE_PHOTO, else the
// 24-megapixel photo of the benchmark corpus (bench/make_corpus).
#include "batch/preview_builder.h"
#include "batch/size_estimate.h"
#include "bench_app.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

QString PhotoPath() {
    const QString chosen = qEnvironmentVariable("VANTREL_ESTIMATE_PHOTO");
    return chosen.isEmpty()
               ? QStringLiteral(VANTREL_BENCH_BUILD_DIR "/bench-corpus/photos/dragonfly_24mp.jpg")
               : chosen;
}

void BM_EstimateOutputBytes(benchmark::State& state) {
    BenchApp();
    static TPreviewSource source;
    if (source.Reduced.isNull() && !ReadPreviewSource(PhotoPath(), source)) {
        state.SkipWithError("no photo: set VANTREL_ESTIMATE_PHOTO or run bench/make_corpus");
        return;
    }
    TConversionSettings settings;
    settings.Format = TImageFormat(state.range(0));
    if (state.range(1)) {
        settings.Resize.Enabled = true;
        settings.Resize.Kind = rtBySize;
        settings.Resize.BySize.Width = 1920;
        settings.Resize.BySize.Height = 1080;
    }
    // With kept samples, as the preview asks again after a change of quality: the
    // sample regions come from the first estimate, every one after it encodes alone.
    TEstimateSamples kept;
    TEstimateSamples* samples = state.range(2) ? &kept : nullptr;
    if (samples)
        EstimateOutputBytes(source, settings, nullptr, samples);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = EstimateOutputBytes(source, settings, nullptr, samples);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(QStringLiteral("%1 %2x%3, about %4 bytes")
                       .arg(QFileInfo(source.File).fileName())
                       .arg(source.SourceSize.width())
                       .arg(source.SourceSize.height())
                       .arg(bytes)
                       .toStdString());
}
BENCHMARK(BM_EstimateOutputBytes)
    ->ArgNames({"format", "fit1080", "kept"})
    ->Args({ifJpg, 0, 0})
    ->Args({ifPng, 0, 0})
    ->Args({ifWebp, 0, 0})
    ->Args({ifAvif, 0, 0})
    ->Args({ifJxl, 0, 0})
    ->Args({ifJpg, 1, 0})
    ->Args({ifPng, 1, 0})
    ->Args({ifWebp, 1, 0})
    ->Args({ifJpg, 0, 1})
    ->Args({ifWebp, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
