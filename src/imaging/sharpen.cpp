/*
 * Sharpens with an unsharp mask. The picture is converted to the work layout and blurred by a
 * separable Gaussian. Each byte of every row is then pushed away from the matching blurred byte,
 * and the result is converted back.
 */
#include "imaging/sharpen.h"

#include "imaging/blur.h"
#include "imaging/pixel_layout.h"
#include "imaging/separable_filter.h"

#include <algorithm>

namespace Imaging {

namespace {

// amount in 8-bit fixed point.
void SharpenRow(uchar* __restrict out, const uchar* __restrict blurred, int count, int amount) {
    for (int i = 0; i < count; ++i) {
        const int v = out[i];
        const int d = v - blurred[i];
        // Example with v = 200, blurred = 180 and amount = 512: d = 20, and (20 * 512) >> 8 = 40,
        // giving 240.
        out[i] = uchar(std::clamp(v + ((d * amount) >> 8), 0, 255));
    }
}

} // namespace

QImage Sharpen(const QImage& image, int intensity, int neighbourhood) {
    if (image.isNull() || intensity <= 0 || neighbourhood < 1)
        return image;
    QImage out = ToWorkLayout(image);
    const std::vector<double> half = GaussianHalfKernel(neighbourhood / 3.0);
    const QImage blurred =
        ApplySeparable(out, ConvolutionWeights(out.width(), half), ConvolutionWeights(out.height(), half));
    if (blurred.isNull())
        return blurred;
    // Intensity 50 gives 256 (a factor of 1 in 8-bit fixed point) and 100 gives 512; anything
    // above 100 is held at 100.
    const int amount = std::min(intensity, 100) * 256 / 50;
    const int rowBytes = out.width() * BytesPerPixel(out);
    for (int y = 0; y < out.height(); ++y)
        SharpenRow(out.scanLine(y), blurred.constScanLine(y), rowBytes, amount);
    return FromWorkLayout(std::move(out));
}

} // namespace Imaging
