/*
 * Chooses and produces the palette depth a writer stores. RequestedBitsPerPixel reads the record's
 * write options, ToIndexed brings the picture down to a palette, and PaletteBits gives the depth
 * that palette needs.
 */
#include "codecs/pixel_depth.h"

#include "imaging/quantize.h"

int RequestedBitsPerPixel(const TImageParams& params) {
    return params.HasWriteOptions ? params.WriteBitsPerSample * params.WriteSamplesPerPixel : 0;
}

QImage ToIndexed(const QImage& image, int bits) {
    // Bits are clamped to 1..8, e.g. 4 gives 16 colours and 24 gives 256.
    const int maxColors = 1 << std::clamp(bits, 1, 8);
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        // An empty palette, or one larger than allowed, falls through to reduction.
        if (image.colorCount() > 0 && image.colorCount() <= maxColors)
            return image.convertToFormat(QImage::Format_Indexed8);
        break;
    case QImage::Format_Grayscale8:
        // Only at 8 bits does the ramp hold all 256 grey levels; lower depths are reduced.
        if (maxColors == 256) {
            QList<QRgb> grey;
            for (int i = 0; i < 256; ++i)
                grey.append(qRgb(i, i, i));
            // Grayscale8 bytes are the grey levels: the same bytes with a grey ramp.
            QImage out(image.size(), QImage::Format_Indexed8);
            out.setColorTable(grey);
            for (int y = 0; y < image.height(); ++y)
                std::copy_n(image.constScanLine(y), image.width(), out.scanLine(y));
            out.setDotsPerMeterX(image.dotsPerMeterX());
            out.setDotsPerMeterY(image.dotsPerMeterY());
            return out;
        }
        break;
    default:
        break;
    }
    return ReduceColors(image, maxColors, true).convertToFormat(QImage::Format_Indexed8);
}

int PaletteBits(const QImage& indexed) {
    const int count = indexed.colorCount();
    // E.g. 3 colours need 4 bits, 17 need 8.
    return count <= 2 ? 1 : count <= 16 ? 4 : 8;
}
