// Reading a whole source file into memory, for the decoders that want it in one piece.
#pragma once

#include "codecs/codec.h"

#include <QByteArray>

// CannotOpen when the file cannot be opened, TooLarge when it is bigger than
// `maxBytes` (the decoders' input is then refused before anything is allocated).
TCodecResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data);

// Input size accepted by those decoders: 1 GiB.
constexpr qint64 kMaxWholeFileBytes = qint64(1) << 30;
