// Reading a source into a working image and writing a working image to its output,
// the codec chosen from the content when reading and from the extension when writing.
#pragma once

#include "codecs/codec.h"
#include "engine/work_image.h"

// Reads page (or frame) `page` of `path`.
TCodecResult ReadWorkImage(const QString& path, int page, const TReadOptions& options, TZoWorkImage& image);

// Writes under a temporary name and renames into place; nothing is left behind on
// failure. CannotOpen means the output file could not be created at all.
TCodecResult WriteWorkImage(const QString& path, const TZoWorkImage& image, const TProgressFn& progress);

// The same, but the finished file stays under its temporary name until the caller
// commits `file` (which must be made for `path`); a failure leaves nothing behind.
class TAtomicFile;
TCodecResult WriteWorkImageUncommitted(const QString& path, const TZoWorkImage& image,
                                       const TProgressFn& progress, TAtomicFile& file);
