/*
 * Blurs the alpha channel of a silhouette bitmap with a separable Gaussian. Kernel builds one row
 * of 16.16 fixed-point weights, and BlurLines applies it once along rows and once along columns.
 * ShadowPRoc first repaints fully transparent pixels in the shadow colour, then blurs the alpha,
 * then writes the blurred alpha back over each pixel's own colour.
 */
#include "watermark/shadow_blur.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kMaxOffset = 100;

// One pass of the kernel along lines of `count` samples spaced `step` apart; samples
// beyond the ends count as fully transparent.
void BlurLines(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int lines, int count,
               int lineStride, int step, const std::vector<int>& kernel) {
    // Taps run from -half to +half around each sample. Taps that fall outside the line are skipped
    // rather than renormalised, so coverage falls off toward the ends.
    const int half = int(kernel.size() / 2);
    for (int line = 0; line < lines; ++line) {
        const uint8_t* src = in.data() + size_t(line) * lineStride;
        uint8_t* dst = out.data() + size_t(line) * lineStride;
        for (int i = 0; i < count; ++i) {
            uint32_t sum = 0;
            const int from = std::max(0, i - half);
            const int to = std::min(count - 1, i + half);
            for (int j = from; j <= to; ++j)
                sum += uint32_t(kernel[size_t(j - i + half)]) * src[size_t(j) * step];
            // The weights sum to about 65536, so adding 32768 and shifting right by 16 rounds to
            // the nearest byte: with the single tap {65536}, a sample of 255 gives
            // (255*65536+32768)>>16 = 255.
            dst[size_t(i) * step] = uint8_t(std::min<uint32_t>(255, (sum + 32768) >> 16));
        }
    }
}

} // namespace

std::vector<int> TZoTextShadowPRoc::Kernel(double radius) {
    if (radius <= 0)
        return {65536};
    // The weights are sampled at fixed offsets -100..100 whatever the radius, so the blur never
    // reaches more than 100 pixels.
    double weights[2 * kMaxOffset + 1];
    double total = 0;
    for (int i = -kMaxOffset; i <= kMaxOffset; ++i) {
        const double t = i / radius;
        weights[i + kMaxOffset] = std::exp(-t * t / 2);
        total += weights[i + kMaxOffset];
    }
    std::vector<int> kernel;
    for (double w : weights)
        kernel.push_back(int(std::lround(w * 65536 / total)));
    // The kernel is symmetric: trim zero taps from both ends together.
    size_t cut = 0;
    // Stopping at size/2 always keeps at least the centre tap: at most 100 taps are cut from each
    // end of 201, which leaves 1 or more.
    while (cut < kernel.size() / 2 && kernel[cut] == 0)
        ++cut;
    return std::vector<int>(kernel.begin() + long(cut), kernel.end() - long(cut));
}

void TZoTextShadowPRoc::ShadowPRoc(QImage& bmp, double radius, QRgb clr, int /*expand*/) const {
    if (bmp.isNull())
        return;
    // Non-premultiplied ARGB32 keeps colour and alpha independent, so a pixel can hold the shadow
    // colour with alpha 0.
    bmp = bmp.convertToFormat(QImage::Format_ARGB32);
    const int w = bmp.width(), h = bmp.height();
    std::vector<uint8_t> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bmp.scanLine(y));
        for (int x = 0; x < w; ++x) {
            alpha[size_t(y) * w + x] = uint8_t(qAlpha(line[x]));
            if (qAlpha(line[x]) == 0)
                line[x] = qRgba(qRed(clr), qGreen(clr), qBlue(clr), 0);
        }
    }
    if (radius > 0) {
        const std::vector<int> kernel = Kernel(radius);
        std::vector<uint8_t> rows(alpha.size());
        // Rows pass: h lines of w samples, one row apart, with adjacent samples. Columns pass: w
        // lines of h samples, one pixel apart, w apart. The result lands back in alpha.
        BlurLines(alpha, rows, h, w, w, 1, kernel); // along each row
        BlurLines(rows, alpha, w, h, 1, w, kernel); // along each column
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bmp.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha[size_t(y) * w + x]);
    }
}
