#include "imaging/canvas.h"

#include "imaging/pixel_layout.h"

#include <algorithm>
#include <cstring>

namespace Imaging {

namespace {

// Offset of a picture of `size` on a canvas of `canvas` along one axis, rounded down.
int AnchorOffset(int canvas, int size, TCanvasAnchor anchor) {
    switch (anchor) {
    case TCanvasAnchor::Start:
        return 0;
    case TCanvasAnchor::End:
        return canvas - size;
    case TCanvasAnchor::Centre:
        break;
    }
    const int diff = canvas - size;
    return diff >= 0 ? diff / 2 : -((-diff + 1) / 2);
}

} // namespace

QImage Canvas(const QImage& image, int width, int height, TCanvasAnchor horizontal, TCanvasAnchor vertical,
              QRgb fill) {
    return CanvasAt(image, width, height, AnchorOffset(width, image.width(), horizontal),
                    AnchorOffset(height, image.height(), vertical), fill);
}

QImage CanvasAt(const QImage& image, int width, int height, int left, int top, QRgb fill) {
    if (width < 1 || height < 1 || image.isNull() ||
        (width == image.width() && height == image.height() && left == 0 && top == 0))
        return image;
    // Pixels are only moved, so straight alpha can stay as it is.
    const QImage in = image.format() == QImage::Format_ARGB32 ? image : ToWorkLayout(image, fill);
    QImage out = NewLike(in, width, height);
    if (out.isNull())
        return out;
    const int bpp = BytesPerPixel(in);
    const uint32_t value = FillValue(in, fill);
    out.fill(value);

    // The part of the picture that lands on the canvas.
    const int x0 = std::max(0, left), x1 = std::min(width, left + in.width());
    const int y0 = std::max(0, top), y1 = std::min(height, top + in.height());
    if (x0 < x1) {
        const size_t bytes = size_t(x1 - x0) * size_t(bpp);
        for (int y = y0; y < y1; ++y)
            std::memcpy(out.scanLine(y) + size_t(x0) * size_t(bpp),
                        in.constScanLine(y - top) + size_t(x0 - left) * size_t(bpp), bytes);
    }
    return FromWorkLayout(std::move(out));
}

} // namespace Imaging
