#include "engine/fit_size.h"

#include <algorithm>
#include <cmath>

namespace {
void Fit(int Ow, int Oh, int W, int H, bool cover, int& width, int& height) {
    if (Ow == 0 || Oh == 0)
        return;
    const double rx = double(W) / Ow;
    const double ry = double(H) / Oh;
    const double r = cover ? std::max(rx, ry) : std::min(rx, ry);
    width = int(std::trunc(static_cast<long double>(Ow) * r));
    height = int(std::trunc(static_cast<long double>(Oh) * r));
    width = std::max(width, 1);
    height = std::max(height, 1);
}
} // namespace

void FitSize(int Ow, int Oh, int W, int H, int& width, int& height) { Fit(Ow, Oh, W, H, false, width, height); }

void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height) { Fit(Ow, Oh, Iw, Ih, true, width, height); }

QSize FitInside(const QSize& size, const QSize& box) {
    if (size.width() <= 0 || size.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return size;
    const qint64 w = size.width(), h = size.height();
    // Height-bound when w / h <= box.w / box.h.
    if (w * box.height() <= h * box.width())
        return {int(std::max<qint64>(1, w * box.height() / h)), box.height()};
    return {box.width(), int(std::max<qint64>(1, h * box.width() / w))};
}
