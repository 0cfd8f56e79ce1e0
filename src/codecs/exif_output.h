// The EXIF block written with a converted picture describes that picture: its
// orientation is 1 (readers deliver pictures upright), its pixel dimensions are the
// picture's, and its thumbnail is made from it.
#pragma once

#include <QByteArray>
#include <QImage>

enum class TExifThumbnail {
    Refresh, // JPEG: a new thumbnail in IFD1
    Remove,  // TIFF: no IFD1, which a TIFF reader would take for a second page
};

// Longest side of a refreshed thumbnail, in pixels.
constexpr int kExifThumbnailSide = 160;

// The block `exif` (a TIFF structure without the "Exif\0\0" header) brought up to date
// for `picture`. An empty block stays empty; a block Exiv2 cannot read is returned as
// it is. When the block with its thumbnail would not fit a JPEG segment, the thumbnail
// is left out.
QByteArray ExifForPicture(const QByteArray& exif, const QImage& picture, TExifThumbnail thumbnail);

// The thumbnail image: `picture` scaled to fit kExifThumbnailSide (never enlarged),
// transparency blended onto white.
QImage MakeExifThumbnail(const QImage& picture);
