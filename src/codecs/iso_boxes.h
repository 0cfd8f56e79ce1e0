// A few looks into the box structure of ISO base media files (HEIF, AVIF, the JPEG XL
// container): the brands of the file-type box, whether the item properties turn or
// mirror a picture, and the EXIF block of an 'Exif' item or box.
#pragma once

#include <QByteArray>
#include <QList>

// The major and compatible brands of the leading 'ftyp' box; empty when the bytes do
// not start with one.
QList<QByteArray> IsoBrands(const QByteArray& head);

// Whether the brands are those of an AVIF file (AV1 pictures in HEIF).
bool IsAvifBrands(const QList<QByteArray>& brands);

// Whether the item properties ('meta' / 'iprp' / 'ipco') hold a rotation ('irot') or a
// mirroring ('imir'): the container orients the picture itself and an EXIF orientation
// beside it is only a note.
bool IsoHasOrientationProperty(const QByteArray& file);

// The TIFF structure inside an 'Exif' item (HEIF) or box (JPEG XL): a 4-byte offset to
// the TIFF header comes first, and some writers keep the JPEG "Exif\0\0" header in front
// of the header. Empty when the offset points outside.
QByteArray TiffOfIsoExif(const QByteArray& exif);
