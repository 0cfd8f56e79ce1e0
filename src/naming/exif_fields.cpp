/*
 * Decodes a raw EXIF block with Exiv2 and copies six tags into TExifFields; a tag that is absent
 * or unusable keeps its default. A fault while decoding returns all defaults, while a fault while
 * reading values keeps the fields read before it.
 */
#include "naming/exif_fields.h"

#include <exiv2/exiv2.hpp>

namespace {

QString TextOf(const Exiv2::ExifData& data, const char* key) {
    const auto it = data.findKey(Exiv2::ExifKey(key));
    if (it == data.end())
        return {};
    const std::string raw = it->toString();
    // ASCII values may carry their terminating NUL and padding after it.
    const size_t end = raw.find('\0');
    return QString::fromUtf8(raw.data(), qsizetype(end == std::string::npos ? raw.size() : end));
}

double NumberOf(const Exiv2::ExifData& data, const char* key) {
    const auto it = data.findKey(Exiv2::ExifKey(key));
    if (it == data.end() || it->count() == 0)
        return -1;
    // Only the first component is used; a zero denominator counts as missing, and 1/250 gives
    // 0.004.
    const Exiv2::Rational r = it->toRational(0);
    if (r.second == 0)
        return -1;
    return double(r.first) / double(r.second);
}

} // namespace

TExifFields ReadExifFields(const QByteArray& exif) {
    TExifFields fields;
    // Fewer than 8 bytes cannot hold a TIFF header, so nothing is decoded.
    if (exif.size() < 8)
        return fields;
    Exiv2::ExifData data;
    try {
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                  uint32_t(exif.size()));
    } catch (const std::exception&) {
        return fields;
    }
    try {
        fields.Model = TextOf(data, "Exif.Image.Model");
        fields.Software = TextOf(data, "Exif.Image.Software");
        fields.ExposureTime = NumberOf(data, "Exif.Photo.ExposureTime");
        fields.FNumber = NumberOf(data, "Exif.Photo.FNumber");
        fields.FocalLength = NumberOf(data, "Exif.Photo.FocalLength");
        fields.DateTimeOriginal = TextOf(data, "Exif.Photo.DateTimeOriginal");
    } catch (const std::exception&) {
        // A value of an unexpected type: keep what was read.
    }
    return fields;
}
