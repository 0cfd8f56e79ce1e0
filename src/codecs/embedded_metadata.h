// The metadata that WebP, AVIF and JPEG XL outputs carry beside their pixels: the EXIF
// block brought up to date for the picture (without a thumbnail: these formats have
// their own ways to show a small picture), the XMP packet and the ICC profile where it
// fits RGB pixels.
#pragma once

#include "engine/image_params.h"

#include <QByteArray>
#include <QImage>

struct TEmbeddedMetadata {
    QByteArray Exif; // TIFF structure, without the "Exif\0\0" header
    QByteArray Xmp;
    QByteArray Icc;
};

TEmbeddedMetadata MetadataForRgbOutput(const TImageParams& params, const QImage& picture);
