/*
 * Converts pictures to and from the few layouts the imaging steps work on and creates matching
 * canvases.
 */
#include "imaging/pixel_layout.h"

namespace Imaging {

QImage ToWorkLayout(const QImage& image, QRgb fill) {
    const bool greyFill = qRed(fill) == qGreen(fill) && qGreen(fill) == qBlue(fill);
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    case QImage::Format_Grayscale8:
        // A grey picture stays at one byte per pixel only when the fill is grey too; a coloured
        // fill needs RGB32 to be painted.
        return greyFill ? image : image.convertToFormat(QImage::Format_RGB32);
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

int BytesPerPixel(const QImage& image) {
    return image.format() == QImage::Format_Grayscale8 ? 1 : 4;
}

QImage FromWorkLayout(QImage image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            // Each colour channel is clamped to alpha so that it is a valid premultiplied value
            // before the conversion to straight alpha divides by alpha.
            const uchar a = p[3];
            p[0] = std::min(p[0], a);
            p[1] = std::min(p[1], a);
            p[2] = std::min(p[2], a);
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

uint32_t FillValue(const QImage& image, QRgb fill) {
    if (image.format() == QImage::Format_Grayscale8)
        return uint32_t(qRed(fill));
    return fill | 0xFF000000u;
}

QImage NewLike(const QImage& like, int width, int height) {
    QImage out(width, height, like.format());
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(like.dotsPerMeterX());
    out.setDotsPerMeterY(like.dotsPerMeterY());
    return out;
}

} // namespace Imaging
