// Whether an embedded ICC profile describes the pixels a writer stores. A profile is
// carried from the source to the output only where it fits: a grey profile on RGB
// pixels, or the CMYK profile of a source that was turned into RGB, would make every
// colour-managed reader show wrong colours (and libpng refuses the file for it).
#pragma once

#include <QByteArray>
#include <QString>

// The colour space of the pixels a writer stores.
enum class TIccPixels { Grey, Rgb };

// The profile to embed for pixels stored as `pixels`: `icc` itself when it is a profile
// of that colour space, else nothing. A profile left out is noted in the activity log
// with the reason.
QByteArray IccForPixels(const QByteArray& icc, TIccPixels pixels);

// The data colour space named in the profile's header ("RGB", "GRAY", "CMYK", ...), or
// empty when the bytes are no ICC profile.
QString IccColorSpaceName(const QByteArray& icc);
