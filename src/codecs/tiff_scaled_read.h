// Pictures that libtiff's RGBA interface refuses: grey or RGB, with or without alpha,
// whose samples are integers of any width up to 64 bits (12-bit scans, 32- and 64-bit
// data) or IEEE floating point of 16, 32 or 64 bits; chunky or planar, in strips or
// tiles. Every sample is scaled to 8 bits: integers over their whole range, floating
// point over SMinSampleValue..SMaxSampleValue (0..1 when the file gives no range).
#pragma once

#include "codecs/codec.h"
#include "codecs/tiff_handle.h"

// Whether the current directory is a picture ReadScaled takes.
bool CanReadScaled(TIFF* tif);

// Reads the current directory into an 8-bit image (Grayscale8, RGB32 or ARGB32).
TCodecResult ReadScaled(TTiffHandle& tiff, uint32_t width, uint32_t height, const TReadOptions& options,
                        QImage& image);
