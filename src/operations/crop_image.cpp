/*
 * Works out the rectangle a crop request keeps and cuts the working image to it. GetCropRect
 * checks the size, returns the whole picture while the crop is off, and otherwise passes the
 * request to the percent (manual) or ratio (automatic) helper. GetCropSize and CropImage both go
 * through GetCropRect, so a size worked out ahead matches the cut.
 */
#include "operations/crop_image.h"

#include "operations/size_math.h"

#include <algorithm>
#include <utility>

namespace {

QRect AutoRect(const TCropAutoInfo& info, int width, int height) {
    int a = info.ScaleWidth;
    int b = info.ScaleHeight;
    if (a <= 0 || b <= 0)
        return QRect(0, 0, width, height); // no ratio to keep
    // With coFit the ratio is turned to follow the picture. A 2:3 ratio on a 600 x 400 picture has
    // a < b while width > height, so it becomes 3:2.
    bool exchange = false;
    switch (info.Orientation) {
    case coFit:
        exchange = (width > height && a < b) || (width < height && a > b);
        break;
    case coHorizontal:
        exchange = a < b;
        break;
    case coVertical:
        exchange = a > b;
        break;
    }
    if (exchange)
        std::swap(a, b);
    int w = width, h = height;
    FitSize(a, b, width, height, w, h);
    // The region is centred. A 500-wide region in a 600-wide picture starts at x 50.
    return QRect((width - w) / 2, (height - h) / 2, w, h);
}

// Percent values beyond the picture (left + width above 100) are cut at its edges.
QRect ManualRect(const TCropManualInfo& info, int width, int height) {
    // The product is taken in 64 bits so that a large picture times a large percent cannot
    // overflow int.
    const int x = RoundHalfEven(static_cast<long double>(int64_t(width) * info.Left) / 100);
    const int y = RoundHalfEven(static_cast<long double>(int64_t(height) * info.Top) / 100);
    const int w = RoundHalfEven(static_cast<long double>(int64_t(width) * info.Width) / 100);
    const int h = RoundHalfEven(static_cast<long double>(int64_t(height) * info.Height) / 100);
    // left and top stay inside the picture, and right and bottom stay at least one pixel past
    // them, so the region is never empty. Left 100 on a 200-wide picture gives x 200, which is cut
    // to left 199 with width 1.
    const int left = std::clamp(x, 0, width - 1);
    const int top = std::clamp(y, 0, height - 1);
    const int right = std::clamp(x + w, left + 1, width);
    const int bottom = std::clamp(y + h, top + 1, height);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect GetCropRect(const TCropSettings& crop, int width, int height) {
    // This check runs before the helpers because their clamp bounds, such as 0..width-1, would be
    // inverted for a size of 0 or less. Negative sides come out as 0.
    if (width <= 0 || height <= 0)
        return QRect(0, 0, std::max(width, 0), std::max(height, 0));
    if (!crop.Enabled)
        return QRect(0, 0, width, height);
    return crop.Manual ? ManualRect(crop.Rect, width, height) : AutoRect(crop.Auto, width, height);
}

void GetCropSize(const TCropSettings& crop, int width, int height, int& cropWidth, int& cropHeight) {
    const QRect r = GetCropRect(crop, width, height);
    cropWidth = r.width();
    cropHeight = r.height();
}

void CropImage(const TCropSettings& crop, TZoWorkImage& image) {
    if (!crop.Enabled || image.Bitmap.isNull())
        return;
    const QRect r = GetCropRect(crop, image.Bitmap.width(), image.Bitmap.height());
    // A region that covers the whole picture leaves the bitmap untouched instead of copying it.
    if (r == image.Bitmap.rect())
        return;
    image.Bitmap = image.Bitmap.copy(r);
}
