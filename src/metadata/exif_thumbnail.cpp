/*
 * Parses the EXIF block with Exiv2 and copies out its embedded thumbnail when that thumbnail is a
 * JPEG, then decodes it with Qt's JPEG reader. The size is read from the JPEG header before
 * decoding, so an oversized claim is refused without decoding its pixels. Every failure, an Exiv2
 * exception included, ends as a null image.
 */
#include "metadata/exif_thumbnail.h"

#include "metadata/exiv2_setup.h"

#include <QBuffer>
#include <QImageReader>
#include <exiv2/exiv2.hpp>

namespace {
// Larger than any thumbnail a camera writes: a block claiming more is not trusted.
constexpr int kMaxThumbnailSide = 1024;
} // namespace

QImage ReadExifThumbnail(const QByteArray& exif) {
    if (exif.isEmpty())
        return {};
    EnsureExiv2Ready();
    QByteArray jpeg;
    try {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                  uint32_t(exif.size()));
        if (data.empty())
            return {};
        const Exiv2::ExifThumbC thumb(data);
        if (std::string(thumb.mimeType()) != "image/jpeg")
            return {};
        const Exiv2::DataBuf bytes = thumb.copy();
        if (bytes.size_ <= 0)
            return {};
        // The bytes are copied into a QByteArray, so decoding happens after the Exiv2 objects are
        // gone.
        jpeg = QByteArray(reinterpret_cast<const char*>(bytes.pData_), qsizetype(bytes.size_));
    } catch (const std::exception&) {
        return {};
    }
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // Keeps the stored orientation; the caller turns the picture.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // A header claiming 1600x1200, for example, is refused.
    if (!size.isValid() || size.width() > kMaxThumbnailSide || size.height() > kMaxThumbnailSide)
        return {};
    return reader.read();
}
