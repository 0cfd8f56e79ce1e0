/*
 * Copies a raw EXIF block into libtiff custom directories. Decode parses the block with Exiv2 into
 * flat values of the Image, Photo and GPS groups. WriteDirectory creates an EXIF or GPS custom
 * directory, sets each matching value through SetValue as libtiff declares its tag, writes the
 * directory and returns its file offset. WriteTiffExifDirectories runs both before the page's own
 * directory is filled and collects the Image group's camera texts; ApplyTiffExif later puts those
 * texts and the two offsets on the page directory.
 */
#include "codecs/tiff_exif.h"

#include "codecs/exiv2_guard.h"

#include <exiv2/exiv2.hpp>

#include <cstring>

namespace {

enum class TExifGroup { Image, Photo, Gps };

// One decoded entry. The value is in String when Text is set, otherwise in Bytes or Numbers,
// chosen by its Exiv2 type.
struct TExifValue {
    TExifGroup Group;
    uint16_t Tag;
    bool Text = false;
    std::string String;
    std::vector<double> Numbers;
    std::vector<uint8_t> Bytes; // UNDEFINED and BYTE values
};

// Camera tags of the first directory that a TIFF page carries as its own.
constexpr ttag_t kPageTextTags[] = {TIFFTAG_MAKE,     TIFFTAG_MODEL,  TIFFTAG_SOFTWARE,
                                    TIFFTAG_DATETIME, TIFFTAG_ARTIST, TIFFTAG_COPYRIGHT};
constexpr uint16_t kMakerNote = 0x927c;      // offsets inside it break once it moves
constexpr uint16_t kInteropPointer = 0xa005; // a directory of its own, not carried

std::vector<TExifValue> Decode(const QByteArray& exif) {
    std::vector<TExifValue> values;
    WithExiv2([&] {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                  uint32_t(exif.size()));
        for (const Exiv2::Exifdatum& d : data) {
            TExifValue v;
            const std::string group = d.groupName();
            // Entries of any group other than these three are skipped.
            if (group == "Image")
                v.Group = TExifGroup::Image;
            else if (group == "Photo")
                v.Group = TExifGroup::Photo;
            else if (group == "GPSInfo")
                v.Group = TExifGroup::Gps;
            else
                continue;
            v.Tag = d.tag();
            if (v.Tag == kMakerNote || v.Tag == kInteropPointer)
                continue;
            const Exiv2::TypeId type = d.typeId();
            if (type == Exiv2::asciiString) {
                v.Text = true;
                v.String = d.toString();
            } else if (type == Exiv2::undefined || type == Exiv2::unsignedByte || type == Exiv2::signedByte) {
                // Byte-sized values are copied raw, so the byte order passed to copy does not
                // change them.
                v.Bytes.resize(size_t(d.size()));
                d.copy(v.Bytes.data(), Exiv2::littleEndian);
            } else {
                // Every other type, rationals included, becomes one double per component; for
                // example, a rational of 72/1 becomes {72.0}.
                for (long i = 0; i < d.count(); ++i)
                    v.Numbers.push_back(double(d.toFloat(i)));
            }
            values.push_back(std::move(v));
        }
    });
    return values;
}

bool IsFloating(TIFFDataType type) {
    return type == TIFF_RATIONAL || type == TIFF_SRATIONAL || type == TIFF_FLOAT || type == TIFF_DOUBLE;
}

// Packs numbers as libtiff stores the field internally (its "set" size and kind).
std::vector<uint8_t> Pack(const std::vector<double>& numbers, const TIFFField* field) {
    // For a field whose set size is 2, each number is truncated to an integer and stored as
    // uint16, so 300.0 gives the two bytes of 300. Floating fields of size 4 or 8 keep float or
    // double.
    const int size = TIFFFieldSetGetSize(field);
    const bool floating = IsFloating(TIFFFieldDataType(field));
    std::vector<uint8_t> out(numbers.size() * size_t(std::max(size, 1)));
    for (size_t i = 0; i < numbers.size(); ++i) {
        uint8_t* at = out.data() + i * size;
        const double n = numbers[i];
        if (floating && size == 4) {
            const float f = float(n);
            std::memcpy(at, &f, 4);
        } else if (floating && size == 8) {
            std::memcpy(at, &n, 8);
        } else if (size == 1) {
            at[0] = uint8_t(int64_t(n));
        } else if (size == 2) {
            const uint16_t u = uint16_t(int64_t(n));
            std::memcpy(at, &u, 2);
        } else if (size == 4) {
            const uint32_t u = uint32_t(int64_t(n));
            std::memcpy(at, &u, 4);
        } else if (size == 8) {
            const uint64_t u = uint64_t(int64_t(n));
            std::memcpy(at, &u, 8);
        }
    }
    return out;
}

// Sets one value on the current directory according to how libtiff declares the tag.
void SetValue(TIFF* tif, const TExifValue& v) {
    const TIFFField* field = TIFFFindField(tif, v.Tag, TIFF_ANY);
    // Tags libtiff does not know for this directory, or knows only as anonymous fields, are left
    // out.
    if (!field || TIFFFieldIsAnonymous(field))
        return;
    if (v.Text) {
        // Text goes only into fields declared ASCII; a text value for any other field is dropped.
        if (TIFFFieldDataType(field) == TIFF_ASCII)
            TIFFSetField(tif, v.Tag, v.String.c_str());
        return;
    }
    std::vector<uint8_t> packed;
    size_t count;
    if (!v.Bytes.empty()) {
        // Raw bytes fit only fields that libtiff stores one byte per value.
        if (TIFFFieldSetGetSize(field) != 1)
            return;
        packed = v.Bytes;
        count = v.Bytes.size();
    } else {
        if (v.Numbers.empty() || TIFFFieldSetGetSize(field) <= 0)
            return;
        packed = Pack(v.Numbers, field);
        count = v.Numbers.size();
    }
    const int readCount = TIFFFieldReadCount(field);
    // Counted fields take the count first: as uint32 when libtiff declares a 4-byte count,
    // otherwise as an int limited to 65535 entries, so a longer value is not set.
    if (TIFFFieldPassCount(field)) {
        if (TIFFFieldSetGetCountSize(field) == 4)
            TIFFSetField(tif, v.Tag, uint32_t(count), packed.data());
        else if (count <= 0xffff)
            TIFFSetField(tif, v.Tag, int(count), packed.data());
    } else if (readCount == 1) {
        // Single values go through the variadic call by value: floating fields as double, 8-byte
        // fields as uint64, other numbers as uint32, and bytes as an int made from the first byte.
        if (!v.Numbers.empty() && IsFloating(TIFFFieldDataType(field)))
            TIFFSetField(tif, v.Tag, v.Numbers[0]);
        else if (!v.Numbers.empty() && TIFFFieldSetGetSize(field) == 8)
            TIFFSetField(tif, v.Tag, uint64_t(int64_t(v.Numbers[0])));
        else if (!v.Numbers.empty())
            TIFFSetField(tif, v.Tag, uint32_t(int64_t(v.Numbers[0])));
        else
            TIFFSetField(tif, v.Tag, int(v.Bytes[0]));
    } else if (readCount > 1 && count == size_t(readCount)) {
        // A fixed-count field is set only when the value has exactly that many components; any
        // other combination is not written.
        TIFFSetField(tif, v.Tag, packed.data());
    }
}

// Returns 0 without touching the file when no value belongs to group, or when creating or writing
// the directory fails. Any group other than Photo is created as a GPS directory.
uint64_t WriteDirectory(TIFF* tif, const std::vector<TExifValue>& values, TExifGroup group) {
    bool any = false;
    for (const TExifValue& v : values)
        any |= v.Group == group;
    if (!any)
        return 0;
    // Both create calls return 0 on success.
    if ((group == TExifGroup::Photo ? TIFFCreateEXIFDirectory(tif) : TIFFCreateGPSDirectory(tif)) != 0)
        return 0;
    for (const TExifValue& v : values)
        if (v.Group == group)
            SetValue(tif, v);
    uint64_t offset = 0;
    if (!TIFFWriteCustomDirectory(tif, &offset))
        offset = 0;
    return offset;
}

} // namespace

TTiffExif WriteTiffExifDirectories(TIFF* tif, const QByteArray& exif) {
    TTiffExif written;
    if (exif.isEmpty())
        return written;
    const std::vector<TExifValue> values = Decode(exif);
    // Only the camera texts of the Image group are kept, for the page directory. The other Image
    // tags go into neither custom directory and are not carried.
    for (const TExifValue& v : values)
        if (v.Group == TExifGroup::Image && v.Text)
            for (ttag_t tag : kPageTextTags)
                if (v.Tag == tag && !v.String.empty())
                    written.PageTexts.emplace_back(tag, v.String);
    written.ExifOffset = WriteDirectory(tif, values, TExifGroup::Photo);
    written.GpsOffset = WriteDirectory(tif, values, TExifGroup::Gps);
    // Needed only when a custom directory was created, since creating it replaced the directory
    // libtiff was filling.
    if (written.ExifOffset || written.GpsOffset)
        TIFFCreateDirectory(tif); // back to a fresh directory for the page itself
    return written;
}

// An offset of 0 means that directory was not written, so no pointer tag is set for it.
void ApplyTiffExif(TIFF* tif, const TTiffExif& written) {
    for (const auto& [tag, text] : written.PageTexts)
        TIFFSetField(tif, tag, text.c_str());
    if (written.ExifOffset)
        TIFFSetField(tif, TIFFTAG_EXIFIFD, written.ExifOffset);
    if (written.GpsOffset)
        TIFFSetField(tif, TIFFTAG_GPSIFD, written.GpsOffset);
}
