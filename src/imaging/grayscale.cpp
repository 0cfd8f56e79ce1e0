#include "imaging/grayscale.h"

#include "imaging/pixel_layout.h"

namespace Imaging {

namespace {

// Luma in 16-bit fixed point: 0.299, 0.587 and 0.114 of 65536, summing to 65536.
constexpr uint32_t kRed = 19595, kGreen = 38470, kBlue = 7471;

void GrayRow(uchar* p, int width) {
    for (int x = 0; x < width; ++x, p += 4) {
        const uchar y = uchar((kBlue * p[0] + kGreen * p[1] + kRed * p[2] + 32768) >> 16);
        p[0] = p[1] = p[2] = y;
    }
}

} // namespace

QImage ToGray(QImage image) {
    if (image.isNull() || image.format() == QImage::Format_Grayscale8)
        return image;
    // Straight or premultiplied alpha alike: the same weights apply to both, so the
    // picture is worked on in the layout it came in.
    QImage out = image.format() == QImage::Format_ARGB32 ? std::move(image) : ToWorkLayout(image);
    image = QImage(); // no second reference: the rows below change in place when they can
    if (out.format() == QImage::Format_Grayscale8)
        return out;
    for (int y = 0; y < out.height(); ++y)
        GrayRow(out.scanLine(y), out.width());
    return FromWorkLayout(std::move(out));
}

} // namespace Imaging
