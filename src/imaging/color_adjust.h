// Brightness, contrast and saturation in one pass.
#pragma once

#include <QImage>

namespace Imaging {

// The amounts as a conversion hands them over: brightness and saturation -100..-1 for
// less, 1..512 for more (the page's 1..100 times 5.12); contrast -100..100. 0 leaves
// that property alone. The response curves, per colour value v in 0..255:
//   brightness b < 0:  v * (100 + b) / 100          (-100 is black)
//   brightness b > 0:  v + (255 - v) * b / 512      (512 is white; 256 halfway there)
//   contrast c:        127.5 + (v - 127.5) * f around mid grey, with
//                      f = (100 + c) / 100 for c <= 0 (-100 is flat grey) and
//                      f = 100 / (100 - 0.99 c) for c > 0 (50 doubles, 100 is a
//                      near threshold)
//   saturation s:      every channel moves from the pixel's luma Y by a factor k:
//                      Y + (v - Y) * k, with k = (100 + s) / 100 for s < 0 (-100 is
//                      grey) and k = 1 + s / 128 for s > 0 (512 is five times as vivid)
// applied in that order. Alpha is kept; grey pictures take brightness and contrast only.
// A picture handed over with std::move is changed in place, without a copy.
QImage AdjustColors(QImage image, int brightness, int contrast, int saturation);

} // namespace Imaging
