// File names are limited in bytes, not in characters: 255 bytes on the usual Linux
// file systems, which 128 two-byte or 85 three-byte characters already fill.
#pragma once

#include <QString>

// The longest file name, in bytes of its encoded form, that a folder entry takes.
constexpr int kMaxFileNameBytes = 255;

// Bytes `name` takes as a file name.
qsizetype FileNameBytes(const QString& name);

// `base`, shortened at its end so that base + tail takes at most kMaxFileNameBytes as a
// file name. Only whole characters go, never part of one (a letter keeps its accents,
// a surrogate pair stays whole). `tail` (the extension, a suffix) is kept as it is.
QString FitFileName(const QString& base, const QString& tail);
