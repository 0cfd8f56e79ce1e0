/*
 * Adjusts brightness, contrast and saturation in a single pass over the pixels. Brightness and
 * contrast are folded into one 256-entry lookup table applied to each colour channel; saturation
 * then moves each channel away from or toward the pixel's luma by a fixed-point factor.
 * Premultiplied input is first turned into straight alpha.
 */
#include "imaging/color_adjust.h"

#include "imaging/pixel_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Imaging {

namespace {

std::array<uchar, 256> ToneTable(int brightness, int contrast) {
    // Example: contrast 50 gives f = 100 / 50.5 ≈ 1.98, so v = 200 becomes 127.5 + 72.5 × 1.98 ≈
    // 271 and is clamped to 255.
    const double f = contrast <= 0 ? (100.0 + std::max(contrast, -100)) / 100.0
                                   : 100.0 / (100.0 - 0.99 * std::min(contrast, 100));
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v) {
        double t = v;
        if (brightness < 0)
            t = t * (100.0 + std::max(brightness, -100)) / 100.0;
        else if (brightness > 0)
            t = t + (255.0 - t) * std::min(brightness, 512) / 512.0;
        t = 127.5 + (t - 127.5) * f;
        table[size_t(v)] = uchar(std::clamp(std::lround(t), 0L, 255L));
    }
    return table;
}

// Factor of the distance from luma, in 8-bit fixed point.
int SaturationFactor(int saturation) {
    const double k = saturation < 0 ? (100.0 + std::max(saturation, -100)) / 100.0
                                    : 1.0 + std::min(saturation, 512) / 128.0;
    // k = 2 for saturation 128 is stored as 512, and k = 0.5 for -50 as 128; the pixel loop shifts
    // the product back by 8.
    return int(std::lround(k * 256));
}

} // namespace

QImage AdjustColors(QImage image, int brightness, int contrast, int saturation) {
    if (image.isNull() || (brightness == 0 && contrast == 0 && saturation == 0))
        return image;
    // Per-pixel arithmetic: straight alpha is what it should work on, so ARGB32 stays.
    QImage out = image.format() == QImage::Format_ARGB32 ? std::move(image) : ToWorkLayout(image);
    image = QImage(); // no second reference: the rows below change in place when they can
    const bool premultiplied = out.format() == QImage::Format_ARGB32_Premultiplied;
    if (premultiplied)
        out = out.convertToFormat(QImage::Format_ARGB32);
    const std::array<uchar, 256> tone = ToneTable(brightness, contrast);
    const int k = SaturationFactor(saturation);
    for (int y = 0; y < out.height(); ++y) {
        uchar* p = out.scanLine(y);
        if (out.format() == QImage::Format_Grayscale8) {
            for (int x = 0; x < out.width(); ++x)
                p[x] = tone[p[x]];
            continue;
        }
        for (int x = 0; x < out.width(); ++x, p += 4) {
            const int b = tone[p[0]], g = tone[p[1]], r = tone[p[2]];
            // BT.601 weights in 16-bit fixed point summing to 65536, with 32768 added to round;
            // luma is taken after the tone table.
            const int luma = (7471 * b + 38470 * g + 19595 * r + 32768) >> 16;
            p[0] = uchar(std::clamp(luma + (((b - luma) * k) >> 8), 0, 255));
            p[1] = uchar(std::clamp(luma + (((g - luma) * k) >> 8), 0, 255));
            p[2] = uchar(std::clamp(luma + (((r - luma) * k) >> 8), 0, 255));
        }
    }
    return out; // ARGB32, RGB32 or Grayscale8
}

} // namespace Imaging
