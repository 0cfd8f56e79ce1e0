// Sharpening (an unsharp mask).
#pragma once

#include <QImage>

namespace Imaging {

// Every sample moves away from its blurred surroundings: v + (v - blurred) * amount,
// with amount = intensity / 50 (intensity 0..100; at 100 fine detail stands out three
// times as strongly as before) and the surroundings a Gaussian reaching `neighbourhood`
// pixels out (standard deviation neighbourhood / 3). Intensity 0 or less, or a
// neighbourhood below 1, gives the picture back.
QImage Sharpen(const QImage& image, int intensity, int neighbourhood);

} // namespace Imaging
