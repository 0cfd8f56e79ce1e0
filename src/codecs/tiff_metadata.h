// The metadata of one TIFF page: ICC profile, XMP packet, IPTC block, document name and
// description from the page's own tags, and for the first page the EXIF block (read
// with Exiv2 and re-encoded as the TIFF structure an APP1 segment holds).
#pragma once

#include "engine/image_params.h"

#include <tiffio.h>

void ReadTiffMetadata(TIFF* tif, const QString& path, int page, TImageParams& params);
