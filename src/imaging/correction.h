// Colour correction and effects (grey levels, brightness/contrast/saturation, blur,
// sharpen) on any picture: the conversion's working image or the preview.
#pragma once

#include "engine/correction_info.h"

#include <QImage>

// Width a conversion blurs at, whatever the picture's size, so that a blur radius looks
// the same on the (about 600-pixel) preview and in the output.
constexpr int kBlurWorkWidth = 600;
// Sharpening looks this many pixels around each pixel.
constexpr int kSharpenNeighbourhood = 4;

// Applies `correct` to `picture` in the fixed order grey, brightness/contrast/
// saturation, blur, sharpen. False (and a null picture) when memory ran out.
// `wholeWidth`, when `picture` is a part cut from a larger one, is the width of the
// whole: a conversion's blur works at the whole picture's scale, not at the part's.
bool ProcCorrection(const TCorrectionInfo& correct, QImage& picture, int wholeWidth = 0);

// The record a conversion uses, from the values as a page (or a profile) holds them:
// positive brightness and saturation are multiplied by 5.12 and rounded half to even.
TCorrectionInfo CorrectionForConversion(const TCorrectionInfo& pageValues);
