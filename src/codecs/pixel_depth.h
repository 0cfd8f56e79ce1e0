// What depth a writer of ours stores, and the picture brought to that depth.
#pragma once

#include "engine/image_params.h"

#include <QImage>

// Bits per pixel the format step recorded for the writer (bits per sample times samples
// per pixel), or 0 when the format step did not run for this picture.
int RequestedBitsPerPixel(const TImageParams& params);

// The picture as Indexed8 with at most 2^bits palette entries. A palette picture that
// already fits keeps its palette and indexes; grey becomes a grey palette when it fits;
// anything else is reduced with an ordered dither.
QImage ToIndexed(const QImage& image, int bits);

// Bits per pixel a palette picture needs for its colour table: 1, 4 or 8.
int PaletteBits(const QImage& indexed);
