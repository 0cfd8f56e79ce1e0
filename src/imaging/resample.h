// Scaling a picture to an exact size with one of the three filters of the resize
// settings (codes 0, 1, 2 as stored in the records), or with the Lanczos kernel that
// finishes a reduction begun by a reduced decode.
#pragma once

#include <QImage>

namespace Imaging {

// Lanczos3 is no settings code: the resize step uses it after a reduced decode.
enum class TResampleFilter : int { Nearest = 0, Bilinear = 1, Bicubic = 2, Lanczos3 = 3 };

// A filter code of a settings record; codes outside 0..2 count as bilinear.
TResampleFilter FilterFromCode(int code);

// The picture scaled to width x height (both at least 1). Nearest neighbour picks the
// sample under each output centre; bilinear is the triangle kernel and bicubic the
// Catmull-Rom cubic (the Keys cubic with a = -0.5, sharp without visible ringing),
// Lanczos3 the windowed sinc of three lobes (the sharpest, with a faint ring at hard
// edges); all three stretched by the reduction when reducing so that every input
// pixel counts.
// Alpha is filtered premultiplied. Returns a null picture when the memory for the
// result cannot be had, or when a size is below 1.
QImage Resample(const QImage& image, int width, int height, TResampleFilter filter);

} // namespace Imaging
