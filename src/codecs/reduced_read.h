// Reading a picture for a smaller copy of it (a thumbnail, a preview): the header alone,
// then the pixels at the smallest reduced scale the reader offers that still covers the
// copy, stopped early when the copy is no longer wanted.
#pragma once

#include "codecs/codec.h"

#include <QSize>
#include <functional>

// The header of `path` (size upright, EXIF, orientation) without its pixels.
TReadResult ReadHeader(const QString& path);

// The pixels of `path`, no smaller than `least` on either side where the reader can
// decode at a reduced scale (JPEG DCT scaling); an empty `least` decodes in full. The
// read stops at its next progress report once `stillWanted` says false.
TReadResult ReadCovering(const QString& path, const QSize& least,
                         const std::function<bool()>& stillWanted = {});

// Why a read of the pixels gave no picture, for a person; empty when it gave one.
QString ReadFailure(const TReadResult& read);
