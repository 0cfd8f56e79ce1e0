// What a conversion keeps of a picture's metadata, for every output format that
// carries any: all of it (as read), none of it (EXIF, IPTC, XMP, ICC profile and the
// TIFF text tags), or everything but where it was taken and who owns the camera (GPS,
// place names, owner names, serial numbers), so photos can be shared without them.
#pragma once

#include <cstdint>

enum TMetadataChoice : int32_t {
    mcKeepAll = 0,
    mcRemoveAll = 1,
    mcRemovePrivate = 2, // location and personal fields; the ICC profile stays
};

// The settings record of the choice (its option table gives the words keep, strip,
// strip-location).
struct TMetadataInfo {
    int32_t Metadata = mcKeepAll;

    bool operator==(const TMetadataInfo&) const = default;
};
