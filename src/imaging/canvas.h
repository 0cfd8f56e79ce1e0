// The canvas step: the picture keeps its pixels, unscaled, on a canvas of another size.
// New area is painted with the fill colour at full opacity; whatever falls outside the
// canvas is cut away.
#pragma once

#include <QColor>
#include <QImage>

namespace Imaging {

// Where the picture sits on the new canvas along one axis.
enum class TCanvasAnchor { Start, Centre, End };

// The picture placed on a width x height canvas. A centred picture's offset is rounded
// down: an odd pixel of padding goes to the right or bottom, an odd pixel that must be
// cut comes off the left or top. A canvas of the picture's own size, or
// with a side below 1, gives the picture back unchanged. A null picture comes back
// when the memory for the canvas cannot be had.
QImage Canvas(const QImage& image, int width, int height, TCanvasAnchor horizontal, TCanvasAnchor vertical,
              QRgb fill);

// The same with the picture's top-left corner at (left, top) on the canvas; negative
// offsets cut the picture on that side.
QImage CanvasAt(const QImage& image, int width, int height, int left, int top, QRgb fill);

} // namespace Imaging
