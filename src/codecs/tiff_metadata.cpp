/*
 * Fills TImageParams from the tags of the directory tif currently stands on. path is used only to
 * read the EXIF block of the first page.
 */
#include "codecs/tiff_metadata.h"

#include "codecs/exiv2_guard.h"

namespace {

QByteArray Bytes(const void* data, uint64_t size) {
    // A null pointer, a zero size, or a block larger than INT32_MAX bytes gives an empty array.
    if (!data || size == 0 || size > uint64_t(INT32_MAX))
        return {};
    return QByteArray(static_cast<const char*>(data), qsizetype(size));
}

QString Text(TIFF* tif, ttag_t tag) {
    const char* text = nullptr;
    if (TIFFGetField(tif, tag, &text) && text)
        return QString::fromUtf8(text);
    return {};
}

} // namespace

void ReadTiffMetadata(TIFF* tif, const QString& path, int page, TImageParams& params) {
    uint32_t count = 0;
    void* data = nullptr;
    if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &count, &data))
        params.Icc = Bytes(data, count);
    count = 0;
    data = nullptr;
    if (TIFFGetField(tif, TIFFTAG_XMLPACKET, &count, &data))
        params.Xmp = Bytes(data, count);
    count = 0;
    data = nullptr;
    if (TIFFGetField(tif, TIFFTAG_RICHTIFFIPTC, &count, &data)) {
        // Counted in 32-bit words or in bytes, depending on the libtiff version.
        const TIFFField* field = TIFFFieldWithTag(tif, TIFFTAG_RICHTIFFIPTC);
        // For example, a count of 3 on a LONG field means 12 bytes.
        const uint64_t unit = field && TIFFFieldDataType(field) == TIFF_LONG ? 4 : 1;
        params.Iptc = Bytes(data, uint64_t(count) * unit);
    }
    params.DocumentName = Text(tif, TIFFTAG_DOCUMENTNAME);
    params.ImageDescription = Text(tif, TIFFTAG_IMAGEDESCRIPTION);
    // Exiv2 sees only the first directory; later pages get no EXIF of their own.
    uint64_t exifOffset = 0;
    // A page without an EXIF pointer tag, or with offset 0, leaves params.Exif as it was.
    if (page == 0 && TIFFGetField(tif, TIFFTAG_EXIFIFD, &exifOffset) && exifOffset != 0)
        params.Exif = ReadExifBlock(path);
}
