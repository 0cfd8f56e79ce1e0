// The pixel layouts the operations of this folder work on, and the moves into and out
// of them. Every operation takes any QImage the readers deliver and works on one of
// three layouts:
//   - 4 bytes per pixel, opaque (RGB32: B, G, R, 0xFF in memory);
//   - 4 bytes per pixel with premultiplied alpha (ARGB32_Premultiplied), so that
//     filtering never bleeds the colour of transparent pixels into visible ones;
//   - 1 byte per pixel grey (Grayscale8), kept as long as no colour is needed.
// Results leave in the working image's layouts: RGB32, ARGB32 or Grayscale8.
#pragma once

#include <QColor>
#include <QImage>

namespace Imaging {

// The layout to work in. `fill` is a colour the operation will paint; a grey picture
// is promoted to colour when the fill is not grey. Indexed and mono pictures become
// 4-byte pictures.
QImage ToWorkLayout(const QImage& image, QRgb fill = qRgb(0, 0, 0));

// Bytes per pixel of a picture in a work layout (1 or 4).
int BytesPerPixel(const QImage& image);

// Back to the working image's layouts: premultiplied pictures become ARGB32, after
// every colour sample has been limited to its alpha (sharpening filters overshoot).
QImage FromWorkLayout(QImage image);

// The fill colour at full opacity, as it is stored in a picture of `image`'s layout
// (a grey level in the low byte for Grayscale8).
uint32_t FillValue(const QImage& image, QRgb fill);

// A new picture of the same layout (and resolution) as `like`, or a null picture when
// the memory cannot be had.
QImage NewLike(const QImage& like, int width, int height);

} // namespace Imaging
