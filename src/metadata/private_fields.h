// The fields that tell where a picture was taken and whose camera took it: GPS
// positions, place names, owner names and serial numbers, in EXIF (maker notes
// included), IPTC and XMP. Everything else of the blocks stays as it was.
#pragma once

#include <QByteArray>

// `exif` (a TIFF structure without the "Exif\0\0" header) without those fields. A block
// without any is returned as it is; one Exiv2 cannot read is dropped, since it cannot
// be shown to hold none.
QByteArray WithoutPrivateExif(const QByteArray& exif);
// The same for an IPTC-IIM block and an XMP packet.
QByteArray WithoutPrivateIptc(const QByteArray& iptc);
QByteArray WithoutPrivateXmp(const QByteArray& xmp);
