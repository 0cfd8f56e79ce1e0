/*
 * Builds the metadata WebP, AVIF and JPEG XL outputs embed: EXIF refreshed for the picture without
 * a thumbnail, XMP as given, and ICC fitted to RGB.
 */
#include "codecs/embedded_metadata.h"

#include "codecs/exif_output.h"
#include "codecs/icc_fit.h"

TEmbeddedMetadata MetadataForRgbOutput(const TImageParams& params, const QImage& picture) {
    TEmbeddedMetadata metadata;
    metadata.Exif = ExifForPicture(params.Exif, picture, TExifThumbnail::Remove);
    metadata.Xmp = params.Xmp;
    metadata.Icc = IccForPixels(params.Icc, TIccPixels::Rgb);
    return metadata;
}
