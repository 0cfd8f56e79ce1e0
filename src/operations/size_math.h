// The size rules shared by resize, border, crop, preview and the output-size check:
// rounding, fitting into or around a box, and the output size of a resize request.
#pragma once

#include "operations/border_info.h"
#include "operations/resize_info.h"

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(long double value);

// Largest size with the source's proportions inside W x H; a side of 0 becomes 1.
// With Ow or Oh of 0 the outputs are left as they are.
void FitSize(int Ow, int Oh, int W, int H, int& width, int& height);
// Smallest size with the source's proportions covering Iw x Ih (same truncation).
void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height);

// Output size of a resize request for a source of Ow x Oh.
void GetResizeSize(int Ow, int Oh, const TResizeInfo* info, int& width, int& height);
// Size the picture itself is scaled to (differs from the output for Center and Crop).
void GetResampleSize(int Ow, int Oh, const TResizeInfo* info, int& width, int& height);
// Pixels the border adds to each direction for a picture resampled to RW x RH.
void GetBorderGrowth(const TBorderInfo* border, int RW, int RH, int& addWidth, int& addHeight);
// Final output size with the border, for a source recorded as Ow x Oh.
void GetTargetSizeFor(int Ow, int Oh, const TResizeInfo* resize, const TBorderInfo* border, int& Tw, int& Th);
