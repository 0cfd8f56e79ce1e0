/*
 * Returns the part of a picture inside a rectangle, clipped to the picture's bounds.
 */
#include "imaging/crop.h"

namespace Imaging {

QImage Crop(const QImage& image, const QRect& rect) {
    const QRect inside = rect.intersected(image.rect());
    if (inside.isEmpty() || inside == image.rect())
        return image;
    return image.copy(inside);
}

} // namespace Imaging
