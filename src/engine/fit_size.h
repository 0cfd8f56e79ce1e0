// Fitting a size into or around a box with the source's proportions: the rule the
// resize, the crop, the watermark layers and the preview all share.
#pragma once

#include <QSize>

// Largest size with the source's proportions inside W x H: the limiting side is the
// box's side, the other one truncated; a side of 0 becomes 1. With Ow or Oh of 0 the
// outputs are left as they are.
void FitSize(int Ow, int Oh, int W, int H, int& width, int& height);
// Smallest size with the source's proportions covering Iw x Ih: one side is the box's,
// the other at least the box's (truncated), so the scaled picture always covers it.
void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height);

// The largest size with `size`'s proportions inside `box`, in whole numbers: the side
// that meets the box takes its length exactly (1200 x 300 in 800 x 800 is 800 x 200),
// the other is truncated, and no side is below 1. Pictures on screen use it.
QSize FitInside(const QSize& size, const QSize& box);
