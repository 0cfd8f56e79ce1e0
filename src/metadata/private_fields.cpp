/*
 * Removes location and owner fields from EXIF, IPTC and XMP blocks. Each block is decoded with
 * Exiv2, every entry whose key matches the table is erased, and the rest is encoded again. A key
 * matches either by the start of the full key or by text inside its tag name, which catches
 * maker-note tags without listing them one by one. A block with nothing to erase is returned
 * unchanged, not re-encoded, and one that Exiv2 fails on becomes empty.
 */
#include "metadata/private_fields.h"

#include "metadata/exiv2_setup.h"

#include <exiv2/exiv2.hpp>

#include <string>

namespace {

enum class TMatch {
    Prefix,  // the key starts with the text: a whole group or structure
    TagName, // the tag name (after the last dot) holds the text, in any group
};

struct TPrivateKey {
    const char* Text;
    TMatch How;
};

// Location: the GPS directory and its pointer, and the place names of IPTC and XMP.
// Personal: owner names and serial numbers, wherever a maker note or schema keeps them.
const TPrivateKey kPrivateKeys[] = {
    {"Exif.GPSInfo.", TMatch::Prefix},
    {"Exif.Image.GPSTag", TMatch::Prefix},
    {"Xmp.exif.GPS", TMatch::Prefix},
    {"Iptc.Application2.City", TMatch::Prefix},
    {"Iptc.Application2.SubLocation", TMatch::Prefix},
    {"Iptc.Application2.ProvinceState", TMatch::Prefix},
    {"Iptc.Application2.CountryCode", TMatch::Prefix},
    {"Iptc.Application2.CountryName", TMatch::Prefix},
    {"Iptc.Application2.LocationCode", TMatch::Prefix},
    {"Iptc.Application2.LocationName", TMatch::Prefix},
    {"Xmp.photoshop.City", TMatch::Prefix},
    {"Xmp.photoshop.State", TMatch::Prefix},
    {"Xmp.photoshop.Country", TMatch::Prefix},
    {"Xmp.iptc.Location", TMatch::Prefix},
    {"Xmp.iptc.CountryCode", TMatch::Prefix},
    {"Xmp.iptcExt.LocationCreated", TMatch::Prefix},
    {"Xmp.iptcExt.LocationShown", TMatch::Prefix},
    {"SerialNumber", TMatch::TagName},
    {"OwnerName", TMatch::TagName},
};

bool IsPrivateKey(const std::string& key) {
    // With no dot, rfind gives npos, npos + 1 wraps to 0, and the whole key is the tag.
    // "Exif.Photo.BodySerialNumber" gives the tag "BodySerialNumber", which holds "SerialNumber".
    const std::string tag = key.substr(key.rfind('.') + 1);
    for (const TPrivateKey& entry : kPrivateKeys) {
        // rfind(text, 0) looks only at position 0, so it tests the start of the key:
        // "Exif.GPSInfo.GPSLatitude" matches "Exif.GPSInfo.".
        const bool match = entry.How == TMatch::Prefix ? key.rfind(entry.Text, 0) == 0
                                                       : tag.find(entry.Text) != std::string::npos;
        if (match)
            return true;
    }
    return false;
}

// Removes the private entries of `data`; true when there were any.
template <class TData> bool ErasePrivate(TData& data) {
    bool erased = false;
    for (auto it = data.begin(); it != data.end();) {
        if (IsPrivateKey(it->key())) {
            // erase returns the next entry, so the iterator advances only when nothing was erased.
            it = data.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    return erased;
}

QByteArray FromBlob(const Exiv2::Blob& blob) {
    return blob.empty() ? QByteArray()
                        : QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

} // namespace

QByteArray WithoutPrivateExif(const QByteArray& exif) {
    if (exif.isEmpty())
        return exif;
    EnsureExiv2Ready();
    try {
        Exiv2::ExifData data;
        const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(
            data, reinterpret_cast<const Exiv2::byte*>(exif.constData()), uint32_t(exif.size()));
        // Returning the input keeps its original bytes when there is nothing to remove.
        if (!ErasePrivate(data))
            return exif;
        Exiv2::Blob blob;
        // Written back in the byte order the block was read with.
        Exiv2::ExifParser::encode(blob, order, data);
        return FromBlob(blob);
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray WithoutPrivateIptc(const QByteArray& iptc) {
    if (iptc.isEmpty())
        return iptc;
    EnsureExiv2Ready();
    try {
        Exiv2::IptcData data;
        // A non-zero result is a parse failure and drops the block, as an exception would.
        if (Exiv2::IptcParser::decode(data, reinterpret_cast<const Exiv2::byte*>(iptc.constData()),
                                      uint32_t(iptc.size())) != 0)
            return {};
        if (!ErasePrivate(data))
            return iptc;
        Exiv2::DataBuf buf = Exiv2::IptcParser::encode(data);
        return QByteArray(reinterpret_cast<const char*>(buf.pData_), qsizetype(buf.size_));
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray WithoutPrivateXmp(const QByteArray& xmp) {
    if (xmp.isEmpty())
        return xmp;
    EnsureExiv2Ready();
    try {
        Exiv2::XmpData data;
        if (Exiv2::XmpParser::decode(data, xmp.toStdString()) != 0)
            return {};
        if (!ErasePrivate(data))
            return xmp;
        std::string packet;
        // The packet is written without its xpacket wrapper; an encode failure drops the block.
        if (Exiv2::XmpParser::encode(packet, data, Exiv2::XmpParser::omitPacketWrapper) != 0)
            return {};
        return QByteArray::fromStdString(packet);
    } catch (const std::exception&) {
        return {};
    }
}
