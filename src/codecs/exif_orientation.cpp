/*
 * Reads and rewrites the EXIF orientation tag in place and turns pictures upright to match it.
 * FindOrientation checks the byte-order mark, follows the first directory offset and scans its
 * 12-byte entries for tag 0x0112 of type SHORT, returning where the value sits. ExifOrientation
 * reads those two bytes, and WithExifOrientation overwrites them in the block's own byte order.
 * ApplyOrientation maps each value to a mirror and/or rotation; MakeUpright also swaps the
 * recorded sizes and resolutions where the sides swap.
 */
#include "codecs/exif_orientation.h"

#include <QTransform>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kTypeShort = 3;

struct TExifReader {
    const uchar* Data;
    qsizetype Size;
    // True for "MM" (big-endian) blocks, false for "II" (little-endian) ones.
    bool Big;

    quint16 U16(qsizetype at) const {
        return Big ? quint16((Data[at] << 8) | Data[at + 1]) : quint16(Data[at] | (Data[at + 1] << 8));
    }
    quint32 U32(qsizetype at) const {
        return Big ? (quint32(Data[at]) << 24) | (quint32(Data[at + 1]) << 16) |
                         (quint32(Data[at + 2]) << 8) | Data[at + 3]
                   : quint32(Data[at]) | (quint32(Data[at + 1]) << 8) | (quint32(Data[at + 2]) << 16) |
                         (quint32(Data[at + 3]) << 24);
    }
};

// Offset of the orientation value (a SHORT) inside the block, or -1.
qsizetype FindOrientation(const QByteArray& exif, bool* bigEndian) {
    if (exif.size() < 8)
        return -1;
    const auto* d = reinterpret_cast<const uchar*>(exif.constData());
    bool big;
    if (d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0)
        big = false;
    else if (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42)
        big = true;
    else
        return -1;
    const TExifReader r{d, exif.size(), big};
    const quint32 ifd = r.U32(4);
    // The first directory must lie past the 8-byte header and hold at least its 2-byte entry
    // count.
    if (ifd < 8 || qsizetype(ifd) + 2 > exif.size())
        return -1;
    const int count = r.U16(ifd);
    for (int i = 0; i < count; ++i) {
        // Entries are 12 bytes each, after the count. For ifd 8, entry 0 starts at 10 and entry 1
        // at 22.
        const qsizetype entry = qsizetype(ifd) + 2 + qsizetype(i) * 12;
        // A count that runs past the block ends the search instead of reading beyond it.
        if (entry + 12 > exif.size())
            return -1;
        if (r.U16(entry) == kOrientationTag) {
            if (r.U16(entry + 2) != kTypeShort || r.U32(entry + 4) < 1)
                return -1;
            *bigEndian = big;
            // Bytes 8 and 9 of the entry hold a SHORT value inline; that is the offset returned.
            return entry + 8;
        }
    }
    return -1;
}

} // namespace

int ExifOrientation(const QByteArray& exif) {
    bool big = false;
    const qsizetype at = FindOrientation(exif, &big);
    if (at < 0)
        return 1;
    const TExifReader r{reinterpret_cast<const uchar*>(exif.constData()), exif.size(), big};
    const int value = r.U16(at);
    // Values outside 1..8 are treated as 1, so callers never get a meaningless orientation.
    return value >= 1 && value <= 8 ? value : 1;
}

QByteArray WithExifOrientation(const QByteArray& exif, int orientation) {
    bool big = false;
    const qsizetype at = FindOrientation(exif, &big);
    if (at < 0)
        return exif;
    QByteArray out = exif;
    // Big-endian stores the high byte first: orientation 6 becomes 00 06 in an "MM" block and 06
    // 00 in an "II" block.
    out[at] = char(big ? (orientation >> 8) & 0xff : orientation & 0xff);
    out[at + 1] = char(big ? orientation & 0xff : (orientation >> 8) & 0xff);
    return out;
}

QImage ApplyOrientation(const QImage& image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.transformed(QTransform().rotate(180));
    case 4:
        return image.mirrored(false, true);
    case 5: // transpose
        // A 90-degree rotation followed by a left-right mirror gives the transpose; case 7 mirrors
        // top-bottom instead for the transverse.
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7: // transverse
        return image.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

bool OrientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

QSize UprightSize(QSize stored, int orientation) {
    return OrientationSwapsSides(orientation) ? stored.transposed() : stored;
}

void MakeUpright(TReadResult& read, int orientation) {
    if (orientation < 2 || orientation > 8)
        return;
    if (!read.Image.isNull()) {
        const int dpmX = read.Image.dotsPerMeterX(), dpmY = read.Image.dotsPerMeterY();
        read.Image = ApplyOrientation(read.Image, orientation);
        // Turning by a quarter exchanges the axes, so the horizontal and vertical resolutions must
        // be exchanged too.
        const bool swap = OrientationSwapsSides(orientation);
        read.Image.setDotsPerMeterX(swap ? dpmY : dpmX);
        read.Image.setDotsPerMeterY(swap ? dpmX : dpmY);
    }
    // The recorded size and DPI follow the swap even when no image was decoded, e.g. for a
    // header-only read.
    if (OrientationSwapsSides(orientation)) {
        std::swap(read.Params.OriginalWidth, read.Params.OriginalHeight);
        std::swap(read.Params.DpiX, read.Params.DpiY);
    }
    read.Params.Exif = WithExifOrientation(read.Params.Exif, 1);
}
