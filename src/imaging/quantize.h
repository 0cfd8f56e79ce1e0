// Colour reduction: a palette chosen from the picture itself (median cut over a colour
// histogram) and an ordered (Bayer 8 x 8) dither onto that palette.
#pragma once

#include <QImage>

// Reduces `image` to at most `maxColors` colours (clamped to 2..256). The result is
// Indexed8, or Mono when `maxColors` is 2; its palette is sorted from dark to light, so
// index 0 of a two-colour result is the darker colour. A picture that already has no
// more colours than asked keeps its exact colours and is never dithered. Transparency
// is kept: the palette then carries alpha. The resolution of the source is kept.
QImage ReduceColors(const QImage& image, int maxColors, bool orderedDither);
