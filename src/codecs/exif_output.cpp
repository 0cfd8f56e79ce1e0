#include "codecs/exif_output.h"

#include "codecs/jpeg_memory.h"
#include "metadata/exiv2_setup.h"

#include <QPainter>
#include <exiv2/exiv2.hpp>

namespace {

// Room for the block in a JPEG APP1 segment after its "Exif\0\0" header.
constexpr long kMaxJpegExif = 65533 - 6;
constexpr int kThumbnailQuality = 80;
// IFD1 with its six entries, generously.
constexpr qsizetype kThumbnailDirectorySize = 256;

QByteArray Encode(const Exiv2::ExifData& data, Exiv2::ByteOrder order) {
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order, data);
    return blob.empty() ? QByteArray()
                        : QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

} // namespace

QImage MakeExifThumbnail(const QImage& picture) {
    QImage small = picture;
    if (picture.width() > kExifThumbnailSide || picture.height() > kExifThumbnailSide)
        small = picture.scaled(kExifThumbnailSide, kExifThumbnailSide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    QImage flat(small.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, small);
    painter.end();
    return flat;
}

QByteArray ExifForPicture(const QByteArray& exif, const QImage& picture, TExifThumbnail thumbnail) {
    if (exif.isEmpty() || picture.isNull())
        return exif;
    EnsureExiv2Ready();
    try {
        Exiv2::ExifData data;
        const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(
            data, reinterpret_cast<const Exiv2::byte*>(exif.constData()), uint32_t(exif.size()));
        if (data.empty())
            return exif;
        data["Exif.Image.Orientation"] = uint16_t(1);
        data["Exif.Photo.PixelXDimension"] = uint32_t(picture.width());
        data["Exif.Photo.PixelYDimension"] = uint32_t(picture.height());

        Exiv2::ExifThumb thumb(data);
        thumb.erase(); // also the old IFD1's own size and colour tags
        const QByteArray withoutThumbnail = Encode(data, order);
        if (thumbnail == TExifThumbnail::Remove)
            return withoutThumbnail;
        TJpgFormatInfo options;
        options.Quality = kThumbnailQuality;
        QByteArray jpeg;
        if (!EncodeJpegToMemory(MakeExifThumbnail(picture), options, jpeg).ok())
            return withoutThumbnail;
        // Exiv2 drops large tags to make an oversized block fit, so a thumbnail that
        // would not fit beside the fields is left out before it can push them out.
        if (withoutThumbnail.size() + jpeg.size() + kThumbnailDirectorySize > kMaxJpegExif)
            return withoutThumbnail;
        thumb.setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()),
                               Exiv2::URational(72, 1), Exiv2::URational(72, 1), 2);
        const QByteArray withThumbnail = Encode(data, order);
        return withThumbnail.size() <= kMaxJpegExif ? withThumbnail : withoutThumbnail;
    } catch (const std::exception&) {
        return exif;
    }
}
