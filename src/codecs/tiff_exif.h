// The EXIF block of a picture written into a TIFF page the way cameras and editors do:
// the camera tags of the first directory (make, model, software, date, artist,
// copyright) as tags of the page itself, the photographic tags in an EXIF directory
// and the GPS tags in a GPS directory that the page points to.
#pragma once

#include <QByteArray>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TTiffExif {
    uint64_t ExifOffset = 0; // 0: no EXIF directory written
    uint64_t GpsOffset = 0;
    std::vector<std::pair<ttag_t, std::string>> PageTexts;
};

// Writes the EXIF and GPS directories of `exif` (a raw block) to the file. Must run
// before the page's own tags are set: it leaves a fresh directory for the page, which
// then carries the offsets and texts of the result (ApplyTiffExif).
TTiffExif WriteTiffExifDirectories(TIFF* tif, const QByteArray& exif);

// Sets the page's tags from what WriteTiffExifDirectories wrote.
void ApplyTiffExif(TIFF* tif, const TTiffExif& written);
