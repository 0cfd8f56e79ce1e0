// A JPEG stream in memory, made by our JPEG writer: PDF pages and EXIF thumbnails.
#pragma once

#include "codecs/codec.h"
#include "engine/format_records.h"

#include <QByteArray>
#include <QImage>

// Codes `image` (RGB32 or Grayscale8 for a colour or grey stream) with the record's
// settings and no metadata at all.
TCodecResult EncodeJpegToMemory(const QImage& image, const TJpgFormatInfo& options, QByteArray& out,
                                const TProgressFn& progress = {});
