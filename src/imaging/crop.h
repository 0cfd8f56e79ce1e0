// Cutting a picture down to a rectangle of it.
#pragma once

#include <QImage>
#include <QRect>

namespace Imaging {

// The part of the picture inside `rect`, clipped to the picture. A rectangle that
// misses the picture entirely, or an empty one, gives the picture back unchanged
// (there is nothing sensible to cut to). Any pixel layout is kept as it is.
QImage Crop(const QImage& image, const QRect& rect);

} // namespace Imaging
