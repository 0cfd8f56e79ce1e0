// A preview refresh after one change on a settings page, for a 24-megapixel photo: the
// refresh starts from the cached 800 x 800 copy, with a correction and a border on and
// a text watermark placed over it. Reports the time of one refresh (build the picture,
// place the layers, draw the view).
#include "batch/preview_builder.h"
#include "batch/preview_layers.h"
#include "bench_app.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

TPreviewSource Photo24() {
    TPreviewSource source;
    source.File = QStringLiteral("/photos/dsc_0001.jpg");
    source.SourceSize = QSize(6000, 4000); // 24 MP
    QImage reduced(800, 533, QImage::Format_RGB32);
    uint32_t seed = 7;
    for (int y = 0; y < reduced.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = qRgb((x / 4 + int(seed >> 29)) & 0xFF, (y / 3) & 0xFF, ((x + y) / 6) & 0xFF);
        }
    }
    source.Reduced = reduced;
    return source;
}

TConversionSettings Edited(int width) {
    TConversionSettings s;
    s.Resize.Enabled = true;
    s.Resize.BySize.Width = float(width);
    s.Resize.BySize.Height = 1400;
    s.Correction.Brightness = 20;
    s.Correction.Contrast = 10;
    s.Correction.Sharpen = 30;
    s.Border.ApplyBorder = true;
    s.Border.BorderMethod = byPixel;
    s.Border.Left = s.Border.Right = s.Border.Top = s.Border.Bottom = 20;
    s.Watermark.TextEnabled = true;
    s.Watermark.Text.TextInfo.Text = {QStringLiteral("{Original_Name}")};
    return s;
}

void PreviewRefresh(benchmark::State& state) {
    BenchApp();
    const TPreviewSource source = Photo24();
    TPreviewLayers layers;
    int width = 1800;
    for (auto _ : state) {
        // One spin-box step of the width, as a person types.
        const TConversionSettings settings = Edited(width++ % 2 ? 1800 : 1801);
        const TPreviewPicture preview = BuildPreview(source, settings, QSize(760, 520));
        layers.Update(settings, source, preview);
        benchmark::DoNotOptimize(RenderPreview(preview, layers));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PreviewRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
