#include "imaging/rotate.h"

#include "imaging/pixel_layout.h"

#include <QTransform>
#include <cmath>

namespace Imaging {

namespace {

QImage QuarterTurn(const QImage& image, int quarters) {
    // Qt moves the pixels of the 8- and 32-bit layouts exactly (a tiled memory rotate).
    const QImage in =
        (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32 ||
         image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_Grayscale8)
            ? image
            : ToWorkLayout(image);
    if (quarters == 2)
        return in.mirrored(true, true);
    // QTransform turns clockwise on screen (y grows downwards).
    return in.transformed(QTransform().rotate(quarters == 1 ? -90 : 90), Qt::FastTransformation);
}

// One output pixel of `bpp` bytes: the bilinear mix of the four samples around
// (u, v), each sample outside the picture replaced by the fill.
template <int Bpp>
void RotateRows(const QImage& in, QImage& out, double cosA, double sinA, uint32_t fillValue) {
    uchar fill[4];
    for (int c = 0; c < 4; ++c)
        fill[c] = uchar(fillValue >> (8 * c));
    const int w = in.width(), h = in.height();
    const double cx = out.width() / 2.0, cy = out.height() / 2.0;
    const double sx = w / 2.0, sy = h / 2.0;
    for (int y = 0; y < out.height(); ++y) {
        uchar* dst = out.scanLine(y);
        const double dy = y + 0.5 - cy;
        // Source position of the first pixel of the row; it moves by (cos, sin) per step.
        double u = (0.5 - cx) * cosA - dy * sinA + sx - 0.5;
        double v = (0.5 - cx) * sinA + dy * cosA + sy - 0.5;
        for (int x = 0; x < out.width(); ++x, u += cosA, v += sinA, dst += Bpp) {
            const double fu = std::floor(u), fv = std::floor(v);
            const int x0 = int(fu), y0 = int(fv);
            if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) {
                for (int c = 0; c < Bpp; ++c)
                    dst[c] = fill[c];
                continue;
            }
            const int wx = int((u - fu) * 256 + 0.5), wy = int((v - fv) * 256 + 0.5);
            const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy);
            const int w01 = (256 - wx) * wy, w11 = wx * wy;
            const bool left = x0 >= 0, right = x0 + 1 < w, top = y0 >= 0, bottom = y0 + 1 < h;
            const uchar* row0 = top ? in.constScanLine(y0) : nullptr;
            const uchar* row1 = bottom ? in.constScanLine(y0 + 1) : nullptr;
            const uchar* p00 = top && left ? row0 + x0 * Bpp : fill;
            const uchar* p10 = top && right ? row0 + (x0 + 1) * Bpp : fill;
            const uchar* p01 = bottom && left ? row1 + x0 * Bpp : fill;
            const uchar* p11 = bottom && right ? row1 + (x0 + 1) * Bpp : fill;
            for (int c = 0; c < Bpp; ++c)
                dst[c] = uchar((p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11 + 32768) >> 16);
        }
    }
}

} // namespace

QImage Rotate(const QImage& image, double degrees, QRgb fill) {
    if (image.isNull() || !std::isfinite(degrees))
        return image;
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    if (turn == 0)
        return image;
    if (turn == 90 || turn == 180 || turn == 270)
        return QuarterTurn(image, int(turn / 90));

    const QImage in = ToWorkLayout(image, fill);
    const double radians = turn * M_PI / 180.0;
    const double cosA = std::cos(radians), sinA = std::sin(radians);
    const double boxW = std::fabs(in.width() * cosA) + std::fabs(in.height() * sinA);
    const double boxH = std::fabs(in.width() * sinA) + std::fabs(in.height() * cosA);
    const int width = std::max(1, int(std::lround(boxW)));
    const int height = std::max(1, int(std::lround(boxH)));
    QImage out = NewLike(in, width, height);
    if (out.isNull())
        return out;
    // Output (x, y) relative to the centre maps back to the picture through the inverse
    // turn; for a counter-clockwise turn on a y-down screen that is
    // u = x cos - y sin, v = x sin + y cos.
    const uint32_t fillValue = FillValue(in, fill);
    if (BytesPerPixel(in) == 4)
        RotateRows<4>(in, out, cosA, sinA, fillValue);
    else
        RotateRows<1>(in, out, cosA, sinA, fillValue);
    return FromWorkLayout(std::move(out));
}

} // namespace Imaging
