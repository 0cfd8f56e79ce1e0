// The small picture a camera stores beside a photo in its EXIF block (the JPEG of the
// second image directory), which is enough for a list cell without decoding the photo.
#pragma once

#include <QByteArray>
#include <QImage>

// The stored thumbnail as it is stored (not turned by the photo's orientation), or a
// null image when the block has none, it is not a JPEG, or it cannot be decoded.
QImage ReadExifThumbnail(const QByteArray& exif);
