// Whether a source may be decoded at a reduced scale before the resize step.
#pragma once

#include "engine/codecs/codec.h"

#include <QString>

struct TResizeInfo;

// A picture that the resize will reduce to half its size or less is decoded at a
// reduced scale where the reader can (JPEG DCT scaling), to no less than twice the size
// it is scaled to; the reader still records the file's own size, so the resize step
// works out the same sizes as after a full decode. Sets MinWidth/MinHeight of `options`
// or leaves them alone.
void AskReducedDecode(const QString& source, int page, const TResizeInfo* resize, TReadOptions& options);
