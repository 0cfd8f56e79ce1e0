#include "engine/fit_size.h"

#include <algorithm>
#include <cstdint>

namespace {
// The limiting side takes the box's side exactly; the other side is the source's side
// scaled by the same ratio, truncated. The ratio is compared and applied in whole
// numbers, so that a box that matches the source's proportions is met on both sides
// and no floating-point error takes a pixel off (3000 x 2000 into 1024 x 768 is
// 1024 x 682, not 1023 x 682).
void Fit(int Ow, int Oh, int W, int H, bool cover, int& width, int& height) {
    if (Ow == 0 || Oh == 0)
        return;
    const int64_t ow = Ow, oh = Oh, w = W, h = H;
    // W / Ow <= H / Oh: the width limits a fit inside the box; the height one around it.
    const bool widthRatioSmaller = w * oh <= h * ow;
    if (widthRatioSmaller != cover) {
        width = W;
        height = int(oh * w / ow);
    } else {
        height = H;
        width = int(ow * h / oh);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
}
} // namespace

void FitSize(int Ow, int Oh, int W, int H, int& width, int& height) {
    Fit(Ow, Oh, W, H, false, width, height);
}

void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height) {
    Fit(Ow, Oh, Iw, Ih, true, width, height);
}

QSize FitInside(const QSize& size, const QSize& box) {
    if (size.width() <= 0 || size.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return size;
    int width = 0, height = 0;
    FitSize(size.width(), size.height(), box.width(), box.height(), width, height);
    return {width, height};
}
