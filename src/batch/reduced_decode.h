// Whether a source may be decoded at a reduced scale before the resize step.
#pragma once

#include "codecs/codec.h"

#include <QString>

struct TResizeSettings;

// A picture that the resize will reduce to half its size or less is decoded at a
// reduced scale where the reader can (JPEG DCT scaling at 1/2, 1/4 or 1/8), to no less
// than one and a half times the size it is scaled to; the resize step reduces the rest
// of the way with the Lanczos kernel (TZoResizeManager::ResampleImage). Measured on
// photos against a Lanczos reduction of the full decode, that keeps the detail a peer
// with the same shrink-on-load keeps, where decoding to just the size (the residual
// reduction then too small to hide the DCT blocks) or to twice it (more full decodes,
// which keep the chosen filter) would lose some. The reader still records the file's
// own size, so the resize step works out the same sizes as after a full decode. Where
// that leaves the resize step less than 1.75 to reduce, the reader is asked to decode a
// little larger if it can (PreferredWidth/PreferredHeight): on detailed photos that small
// a rest showed the scaled decode's softness. Sets the minimum and preferred sizes of
// `options` or leaves them alone.
void AskReducedDecode(const QString& source, int page, const TResizeSettings& resize, TReadOptions& options);
