// For the TIFF writer: the EXIF, IPTC and XMP blocks of a picture put into a TIFF file.
//
// libtiff writes the picture; this then adds the metadata to the finished file held
// in memory, through Exiv2, which writes the EXIF sub-directory, the IPTC tag (33723)
// and the XMP tag (700) and keeps the file's own image tags (size, compression,
// strips, resolution) as libtiff wrote them. Only the first directory gets metadata:
// call it on the file of the first page, before later pages are appended.
//
// The EXIF block goes through ExifForPicture with its thumbnail removed, since an
// EXIF thumbnail lives in a TIFF's second directory, where readers see a second page.
#pragma once

#include "codecs/codec.h"
#include "engine/image_params.h"

#include <QByteArray>
#include <QImage>

// Adds params.Exif, params.Iptc and params.Xmp (those not empty) to `tiff`, a complete
// TIFF file. On failure `tiff` is left as it was.
TCodecResult EmbedTiffMetadata(QByteArray& tiff, const TImageParams& params, const QImage& picture);
