// Reading through libheif, shared by the HEIF and the AVIF codec: the primary picture of
// the file at 8 bits per channel, with its EXIF, XMP and ICC profile.
#pragma once

#include "codecs/codec.h"

// Reads the HEIF-family file at `path`; `format` is recorded as the source format.
TReadResult ReadHeifFile(const QString& path, const TReadOptions& options, const QString& format);
