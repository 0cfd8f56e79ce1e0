/*
 * Gathers the metadata an RGB output carries: EXIF made for this picture with its thumbnail
 * removed, the XMP as given, and an ICC profile for RGB pixels.
 */
#include "engine/codecs/embedded_metadata.h"

#include "engine/codecs/icc_fit.h"
#include "engine/metadata/exif_output.h"

TEmbeddedMetadata MetadataForRgbOutput(const TImageParams& params, const QImage& picture) {
    TEmbeddedMetadata metadata;
    metadata.Exif = ExifForPicture(params.Exif, picture, TExifThumbnail::Remove);
    metadata.Xmp = params.Xmp;
    metadata.Icc = IccForPixels(params.Icc, TIccPixels::Rgb);
    return metadata;
}
