/*
 * Scales a picture to an exact size. Resample moves the picture into a work layout, then either
 * copies the sample under each output centre (nearest) or builds per-axis weight tables from a
 * kernel and applies them in two separable passes, and finally converts the result back to the
 * output layouts.
 */
#include "imaging/resample.h"

#include "imaging/pixel_layout.h"
#include "imaging/separable_filter.h"

#include <cmath>
#include <vector>

namespace Imaging {

namespace {

double Triangle(double x) {
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0;
}

// Keys cubic convolution with a = -0.5 (Catmull-Rom).
double CatmullRom(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1)
        return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2)
        return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
    return 0;
}

// The windowed sinc of three lobes: sinc(x) * sinc(x / 3) for |x| < 3.
double Lanczos3(double x) {
    constexpr double pi = 3.14159265358979323846;
    x = std::fabs(x);
    // Near zero the quotient would be 0/0; its limit is 1.
    if (x < 1e-9)
        return 1;
    if (x >= 3)
        return 0;
    const double px = pi * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// Each smooth filter's kernel and reach in input samples (before any stretch).
TKernel KernelOf(TResampleFilter filter) {
    switch (filter) {
    case TResampleFilter::Bicubic:
        return {CatmullRom, 2.0};
    case TResampleFilter::Lanczos3:
        return {Lanczos3, 3.0};
    // Bilinear comes here; Nearest is handled before Resample asks for a kernel.
    default:
        return {Triangle, 1.0};
    }
}

// Index of the input sample under the centre of each output sample.
std::vector<int> NearestIndexes(int inputSize, int outputSize) {
    std::vector<int> index(static_cast<size_t>(outputSize));
    const double scale = double(inputSize) / outputSize;
    for (int i = 0; i < outputSize; ++i)
        index[size_t(i)] = std::min(inputSize - 1, int(std::floor((i + 0.5) * scale)));
    return index;
}

template <class Pixel> void NearestRows(const QImage& in, QImage& out) {
    // Pixel matches the picture's bytes per pixel, so each pixel is copied whole.
    const std::vector<int> xs = NearestIndexes(in.width(), out.width());
    const std::vector<int> ys = NearestIndexes(in.height(), out.height());
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const Pixel*>(in.constScanLine(ys[size_t(y)]));
        auto* dst = reinterpret_cast<Pixel*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            dst[x] = src[xs[size_t(x)]];
    }
}

QImage ResampleNearest(const QImage& in, int width, int height) {
    QImage out = NewLike(in, width, height);
    if (out.isNull())
        return out;
    if (BytesPerPixel(in) == 4)
        NearestRows<uint32_t>(in, out);
    else
        NearestRows<uchar>(in, out);
    return out;
}

} // namespace

TResampleFilter FilterFromCode(int code) {
    switch (code) {
    case 0:
        return TResampleFilter::Nearest;
    case 2:
        return TResampleFilter::Bicubic;
    // Code 3 also maps to Bilinear; Lanczos3 is never chosen from a code.
    default:
        return TResampleFilter::Bilinear;
    }
}

QImage Resample(const QImage& image, int width, int height, TResampleFilter filter) {
    if (width < 1 || height < 1 || image.isNull())
        return QImage();
    // The same layout feeds both branches, so the result comes back through FromWorkLayout either
    // way.
    const QImage in = ToWorkLayout(image);
    if (filter == TResampleFilter::Nearest)
        return FromWorkLayout(ResampleNearest(in, width, height));
    const TKernel kernel = KernelOf(filter);
    const TAxisWeights horizontal = ResampleWeights(in.width(), width, kernel);
    const TAxisWeights vertical = ResampleWeights(in.height(), height, kernel);
    return FromWorkLayout(ApplySeparable(in, horizontal, vertical));
}

} // namespace Imaging
