// Rotation by any angle.
#pragma once

#include <QColor>
#include <QImage>

namespace Imaging {

// The picture turned by `degrees`, counter-clockwise for positive angles as seen on
// screen. Multiples of 90 degrees move pixels without touching their values. Any other
// angle gives the bounding box of the turned picture; each output pixel samples the
// picture bilinearly at its centre, and samples that fall outside the picture take
// the fill colour, so the edges of the picture are anti-aliased into the fill (the
// edge pixels blend with the fill colour, not with black or transparency). The
// uncovered corners get the fill colour at full opacity. A null picture comes back
// when the memory for the result cannot be had.
QImage Rotate(const QImage& image, double degrees, QRgb fill);

} // namespace Imaging
