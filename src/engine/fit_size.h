// Fitting a size into or around a box with the source's proportions: the rule the
// resize, the crop, the watermark layers and the preview all share.
#pragma once

// Largest size with the source's proportions inside W x H: the limiting side is the
// box's side, the other one truncated; a side of 0 becomes 1. With Ow or Oh of 0 the
// outputs are left as they are.
void FitSize(int Ow, int Oh, int W, int H, int& width, int& height);
// Smallest size with the source's proportions covering Iw x Ih: one side is the box's,
// the other at least the box's (truncated), so the scaled picture always covers it.
void FitCrop(int Ow, int Oh, int Iw, int Ih, int& width, int& height);
