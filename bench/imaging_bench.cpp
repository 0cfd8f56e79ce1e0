// Pixel operations on a 12-megapixel photo-sized picture (4000 x 3000). Each benchmark
// reports pixels per second of the source picture.
#include "imaging/blur.h"
#include "imaging/canvas.h"
#include "imaging/color_adjust.h"
#include "imaging/correction.h"
#include "imaging/crop.h"
#include "imaging/grayscale.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "imaging/sharpen.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A picture with smooth gradients, edges and noise, so no operation meets a trivial case.
const QImage& Photo() {
    // The lambda runs once, on the first call, to initialise the static; every benchmark then
    // shares this one 4000 x 3000 RGB32 image of 48,000,000 bytes, and since Run calls Photo
    // before its loop, building it is never timed.
    static const QImage photo = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        uint32_t seed = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // A linear congruential step on an unsigned 32-bit value, where wraparound is
                // defined, so the seed 12345 gives the same picture on every run.
                seed = seed * 1664525u + 1013904223u;
                // Only the top four bits are kept, so noise is 0 to 15.
                const int noise = int(seed >> 28);
                // Red and green are masked to 0..255 and so wrap into sharp edges: at x = 3999,
                // 3999 / 16 = 249, plus 15 is 264, which masks to 8. Blue peaks at (3999 + 2999) /
                // 28 = 249 and never wraps.
                line[x] = qRgb((x / 16 + noise) & 0xFF, (y / 12 + noise) & 0xFF, ((x + y) / 28) & 0xFF);
            }
        }
        // A 2000 x 1500 red ellipse over the centre adds a large flat region with a curved, hard
        // edge.
        QPainter painter(&image);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRect(1000, 750, 2000, 1500));
        return image;
    }();
    return photo;
}

// Only op is inside the timed loop.
template <class Op> void Run(benchmark::State& state, Op&& op) {
    const QImage& photo = Photo();
    for (auto _ : state) {
        QImage out = op(photo);
        // Passing the result's bits to DoNotOptimize keeps the compiler from dropping the whole
        // operation as unused.
        benchmark::DoNotOptimize(out.constBits());
    }
    // Items are source pixels, 12,000,000 per iteration whatever the output size, so the rates of
    // shrinking, enlarging and filtering can be set side by side.
    state.SetItemsProcessed(state.iterations() * int64_t(photo.width()) * photo.height());
}

void BM_ResampleNearestTo1024(benchmark::State& s) {
    Run(s,
        [](const QImage& p) { return Imaging::Resample(p, 1024, 768, Imaging::TResampleFilter::Nearest); });
}
void BM_ResampleBilinearTo1024(benchmark::State& s) {
    Run(s,
        [](const QImage& p) { return Imaging::Resample(p, 1024, 768, Imaging::TResampleFilter::Bilinear); });
}
void BM_ResampleBicubicTo1024(benchmark::State& s) {
    Run(s,
        [](const QImage& p) { return Imaging::Resample(p, 1024, 768, Imaging::TResampleFilter::Bicubic); });
}
// 3000 x 2250 keeps the 4:3 ratio of the photo, as 1024 x 768 does.
void BM_ResampleBicubicTo3000(benchmark::State& s) {
    Run(s,
        [](const QImage& p) { return Imaging::Resample(p, 3000, 2250, Imaging::TResampleFilter::Bicubic); });
}
void BM_ResampleBilinearEnlarge(benchmark::State& s) {
    Run(s,
        [](const QImage& p) { return Imaging::Resample(p, 5000, 3750, Imaging::TResampleFilter::Bilinear); });
}
// The canvas is 200 pixels wider and taller than the photo, with white as the colour passed in.
void BM_CanvasCentred(benchmark::State& s) {
    Run(s, [](const QImage& p) {
        return Imaging::Canvas(p, 4200, 3200, Imaging::TCanvasAnchor::Centre, Imaging::TCanvasAnchor::Centre,
                               qRgb(255, 255, 255));
    });
}
// The rectangle ends at 3500 x 2500, inside the photo on every side.
void BM_Crop(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::Crop(p, QRect(500, 500, 3000, 2000)); });
}
void BM_RotateQuarter(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::Rotate(p, 90, qRgb(255, 255, 255)); });
}
void BM_RotateAnyAngle(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::Rotate(p, 30, qRgb(255, 255, 255)); });
}
void BM_Grayscale(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::ToGray(p); });
}
void BM_BrightnessContrastSaturation(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::AdjustColors(p, 100, 20, 50); });
}
void BM_BlurRadius3(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::Blur(p, 3); });
}
void BM_Sharpen(benchmark::State& s) {
    Run(s, [](const QImage& p) { return Imaging::Sharpen(p, 50, kSharpenNeighbourhood); });
}
// What a conversion does for blur 3: through the 600-pixel working width and back.
void BM_ConversionBlur(benchmark::State& s) {
    // out first shares the photo's data under Qt's implicit sharing, so ProcCorrection writing to
    // it detaches a private copy, and that copy is timed too; the shared photo stays unchanged for
    // the next iteration.
    Run(s, [](const QImage& p) {
        TCorrectionInfo correct;
        // Only Blur is set; every other correction field keeps its default.
        correct.Blur = 3;
        QImage out = p;
        ProcCorrection(correct, out);
        return out;
    });
}

} // namespace

// Each is shown in milliseconds, and the library picks the iteration count.
BENCHMARK(BM_ResampleNearestTo1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBilinearTo1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBicubicTo1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBicubicTo3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleBilinearEnlarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasCentred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateAnyAngle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grayscale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrightnessContrastSaturation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurRadius3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sharpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConversionBlur)->Unit(benchmark::kMillisecond);
