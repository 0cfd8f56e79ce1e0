// The size rules shared by resize, border, crop, preview and the output-size check:
// rounding, fitting into or around a box, and the output size of a resize request.
#pragma once

#include "engine/fit_size.h"
#include "engine/rounding.h"
#include "operations/border_info.h"
#include "operations/resize_info.h"

// Output size of the resize for a source of Ow x Oh (the source's own size while the
// resize is off).
void GetResizeSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height);
// Size the picture itself is scaled to (differs from the output for Center and Crop).
void GetResampleSize(int Ow, int Oh, const TResizeSettings& resize, int& width, int& height);
// The four sides in pixels of a border around a picture of width x height: pixel sides
// as they are, percent sides of the width (left, right) or height (top, bottom), each
// rounded half to even. The one rule for the border step and every size worked out
// ahead of it.
void GetBorderSides(const TBorderInfo& border, int width, int height, int& left, int& top, int& right,
                    int& bottom);
// Pixels the border adds to each direction for a picture resampled to RW x RH (the sum
// of GetBorderSides; nothing when the border is off).
void GetBorderGrowth(const TBorderInfo& border, int RW, int RH, int& addWidth, int& addHeight);
// Final output size with the border, for a source recorded as Ow x Oh.
void GetTargetSizeFor(int Ow, int Oh, const TResizeSettings& resize, const TBorderInfo& border, int& Tw,
                      int& Th);
