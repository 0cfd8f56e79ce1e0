// Writes one picture as a directory (page) of an open TIFF file, with the compression
// scheme, depth, resolution and metadata that the picture's parameters ask for. Used by
// the TIFF codec for single pictures and by TTiffDocumentWriter for every page.
#pragma once

#include "codecs/codec.h"
#include "codecs/tiff_handle.h"

// `pageIndex` -1 writes a plain picture; 0 and up mark the directory as page k of a
// document. The directory is complete (TIFFWriteDirectory) when the result is Ok.
TCodecResult WriteTiffPage(TTiffHandle& tiff, const QImage& image, const TImageParams& params, int pageIndex,
                           const TProgressFn& progress);
