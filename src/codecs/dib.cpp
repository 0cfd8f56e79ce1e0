/*
 * Reads and writes device-independent bitmap data, the pixel layout shared by bitmap files and
 * icon entries. ReadDibHeader parses the header at a given offset into a TDibHeader, checking
 * size, compression and bit count and settling the channel masks and the palette offset.
 * ReadDibPixels needs that header: it reads the palette, refuses oversize or truncated pictures,
 * and fills a QImage row by row through UnpackRow or through the run-length decoder, then applies
 * the AND mask for icon entries. WriteDib goes the other way: a 40-byte header, the palette,
 * bottom-up rows (optionally run-length encoded), an optional AND mask, and finally the image size
 * field, which is patched in at the end.
 */
#include "codecs/dib.h"

#include "codecs/codec_list.h"

#include <bit>
#include <cmath>

namespace {

// Pixels per metre times this gives dots per inch, e.g. 2835 × 0.0254 ≈ 72.
constexpr double kInchPerMeter = 0.0254;

// A channel under a bit-field mask, scaled to 0..255.
int MaskedChannel(uint32_t value, uint32_t mask, int fallback) {
    // Callers pass 0 for colour and 255 for alpha, so a missing alpha mask leaves the pixel
    // opaque.
    if (!mask)
        return fallback;
    // Example: mask 0x7C00 gives shift 10 and 5 bits; a field value of 31 scales to 31*255/31 =
    // 255 and 16 to 131. Masks of 8 bits or more keep only their top 8 bits.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t v = (value & mask) >> shift;
    if (bits >= 8)
        return int(v >> (bits - 8));
    return int(v * 255 / ((1u << bits) - 1));
}

// Bytes of one stored row, rounded up to whole 32-bit words.
qint64 RowBytes(int width, int bits) {
    // Example: width 3 at 24 bits is 72 bits, (72+31)/32 = 3 words, so 12 bytes.
    return ((qint64(width) * bits + 31) / 32) * 4;
}

// RLE8 / RLE4 decoding into one index per pixel; rows in file order (bottom-up unless
// the header says top-down). Pixels the stream skips stay index 0.
TCodecResult DecodeRle(TByteReader& r, const TDibHeader& h, QImage& image, const TProgressFn& progress) {
    // Indexes past the row width or below the last row are dropped by put, but x still advances,
    // so the stream stays in step.
    const bool four = h.Compression == dcRle4;
    TRowProgress rows(progress, h.Height);
    int x = 0;
    int y = 0; // file row
    auto put = [&](int index) {
        if (x < h.Width && y < h.Height)
            image.scanLine(h.TopDown ? y : h.Height - 1 - y)[x] = uchar(index);
        ++x;
    };
    while (true) {
        // A stream that ends without an end-of-bitmap code is accepted only if every row was
        // already finished.
        if (r.Remaining() < 2)
            return y >= h.Height ? TCodecResult::Success() : Truncated();
        const int count = r.U8();
        const int value = r.U8();
        // In RLE4 an encoded run alternates the high and low nibble: count 5 with value 0x12 gives
        // 1,2,1,2,1.
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
            if (!rows.Step(y))
                return Cancelled();
        } else if (value == 1) { // end of bitmap
            return TCodecResult::Success();
        } else if (value == 2) { // delta
            // A delta moves right by the first byte and forward in file rows by the second; both
            // are read only when present.
            if (r.Remaining() < 2)
                return Truncated();
            x += r.U8();
            y += r.U8();
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Example: an RLE4 absolute run of 5 pixels takes 3 bytes plus 1 pad byte. If the pad
            // byte is missing at the very end of the data, the run is read without it.
            const int bytes = four ? (value + 1) / 2 : value;
            const uchar* p = r.Take(size_t(bytes + (bytes & 1)));
            if (!p) {
                p = r.Take(size_t(bytes));
                if (!p)
                    return Truncated();
            }
            for (int i = 0; i < value; ++i)
                put(four ? ((i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
        }
        // Only moving past the last row (a delta or extra end-of-line) ends decoding early;
        // reaching y == Height still waits for end-of-bitmap or the end of the data.
        if (y > h.Height)
            return TCodecResult::Success();
    }
}

// Both output pointers are the same scanline: depths up to 8 write one index byte per pixel,
// higher depths write one QRgb per pixel. The input must hold a full stored row.
void UnpackRow(const uchar* p, const TDibHeader& h, uchar* indexOut, QRgb* rgbOut) {
    const int w = h.Width;
    switch (h.BitCount) {
    case 1:
    case 2:
    case 4: {
        const int bits = h.BitCount;
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        for (int x = 0; x < w; ++x)
            indexOut[x] = uchar((p[x / perByte] >> (8 - bits * (x % perByte + 1))) & mask);
        break;
    }
    case 8:
        std::copy_n(p, w, indexOut);
        break;
    case 16:
        for (int x = 0; x < w; ++x) {
            // 16-bit pixels are little-endian and split by the header's masks.
            const uint32_t v = uint32_t(p[2 * x] | (p[2 * x + 1] << 8));
            rgbOut[x] = qRgba(MaskedChannel(v, h.Masks[0], 0), MaskedChannel(v, h.Masks[1], 0),
                              MaskedChannel(v, h.Masks[2], 0), MaskedChannel(v, h.Masks[3], 255));
        }
        break;
    case 24:
        // Stored byte order is blue, green, red.
        for (int x = 0; x < w; ++x)
            rgbOut[x] = qRgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
        break;
    case 32:
        for (int x = 0; x < w; ++x) {
            const uint32_t v = uint32_t(p[4 * x]) | (uint32_t(p[4 * x + 1]) << 8) |
                               (uint32_t(p[4 * x + 2]) << 16) | (uint32_t(p[4 * x + 3]) << 24);
            rgbOut[x] = qRgba(MaskedChannel(v, h.Masks[0], 0), MaskedChannel(v, h.Masks[1], 0),
                              MaskedChannel(v, h.Masks[2], 0), MaskedChannel(v, h.Masks[3], 255));
        }
        break;
    default:
        break;
    }
}

// ---- run-length encoders, one row at a time

void EncodeRle8Row(const uchar* p, int n, TByteWriter& w) {
    // Encoded runs cover 2 to 255 equal bytes. Absolute mode needs at least 3 pixels, since counts
    // 0 to 2 after a zero byte are escape codes, so shorter literal stretches are written as runs
    // of one. No end-of-line is written here; WriteDib adds it.
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 255 && p[i + run] == p[i])
            ++run;
        if (run >= 2) {
            w.U8(run);
            w.U8(p[i]);
            i += run;
            continue;
        }
        int j = i;
        // A literal stretch stops before a pair of equal bytes, so the pair can start an encoded
        // run on the next pass.
        while (j < n && j - i < 255 && !(j + 1 < n && p[j] == p[j + 1]))
            ++j;
        const int len = j - i;
        if (len >= 3) {
            w.U8(0);
            w.U8(len);
            w.Bytes(reinterpret_cast<const char*>(p + i), len);
            // Absolute data is padded to a 16-bit boundary, matching the decoder.
            if (len & 1)
                w.U8(0);
        } else {
            for (int k = i; k < j; ++k) {
                w.U8(1);
                w.U8(p[k]);
            }
        }
        i = j;
    }
}

// Runs of 3 or more equal indexes are encoded, with the index in both nibbles. Indexes must fit in
// 4 bits, since they are shifted into nibbles without masking.
void EncodeRle4Row(const uchar* p, int n, TByteWriter& w) {
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 255 && p[i + run] == p[i])
            ++run;
        if (run >= 3) {
            w.U8(run);
            w.U8((p[i] << 4) | p[i]);
            i += run;
            continue;
        }
        int j = i;
        // A literal stretch stops before three equal indexes so they can become a run.
        while (j < n && j - i < 254 && !(j + 2 < n && p[j] == p[j + 1] && p[j] == p[j + 2]))
            ++j;
        const int len = j - i;
        if (len >= 3) {
            w.U8(0);
            w.U8(len);
            const int bytes = (len + 1) / 2;
            for (int b = 0; b < bytes; ++b) {
                const int hi = p[i + 2 * b];
                const int lo = 2 * b + 1 < len ? p[i + 2 * b + 1] : 0;
                w.U8((hi << 4) | lo);
            }
            // Example: a literal of 5 pixels packs into 3 bytes, then 1 pad byte to keep the
            // 16-bit boundary.
            if (bytes & 1)
                w.U8(0);
        } else {
            // One or two pixels: an encoded run alternates its two nibbles.
            w.U8(len);
            w.U8((p[i] << 4) | (len == 2 ? p[i + 1] : 0));
        }
        i = j;
    }
}

} // namespace

// Depths above 8 bits have no palette. A ColorsUsed of 0, or one not below the full table size,
// means the full table: 8 bits with ColorsUsed 16 gives 16, with 300 gives 256.
int TDibHeader::PaletteEntries() const {
    if (BitCount > 8)
        return 0;
    const uint32_t full = 1u << BitCount;
    return int(ColorsUsed && ColorsUsed < full ? ColorsUsed : full);
}

// The icon flag halves the stored height and gives 32-bit pixels an alpha mask by default.
TCodecResult ReadDibHeader(const QByteArray& data, size_t offset, bool icon, TDibHeader& h) {
    TByteReader r(data);
    r.Seek(offset);
    h.HeaderSize = r.U32LE();
    if (!r.Ok())
        return Truncated();
    if (h.HeaderSize < 12 || h.HeaderSize > 1024)
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  QStringLiteral("unknown bitmap header of %1 bytes").arg(h.HeaderSize));
    // The 4-byte size field is already consumed, so the rest of the header must be present.
    if (r.Remaining() < h.HeaderSize - 4)
        return Truncated();
    qint64 height = 0;
    uint32_t xppm = 0, yppm = 0;
    // The 12-byte core header has 16-bit width, a signed 16-bit height and no compression field.
    if (h.HeaderSize == 12) {
        h.CoreHeader = true;
        h.Width = r.U16LE();
        height = int16_t(r.U16LE());
        r.U16LE(); // planes
        h.BitCount = r.U16LE();
    } else {
        h.Width = r.I32LE();
        height = r.I32LE();
        r.U16LE(); // planes
        h.BitCount = r.U16LE();
        // Each longer header adds fields in turn, so a field is read only when the declared size
        // reaches it.
        if (h.HeaderSize >= 20)
            h.Compression = r.U32LE();
        if (h.HeaderSize >= 24)
            r.U32LE(); // image size
        if (h.HeaderSize >= 32) {
            xppm = r.U32LE();
            yppm = r.U32LE();
        }
        if (h.HeaderSize >= 36)
            h.ColorsUsed = r.U32LE();
        if (h.HeaderSize >= 40)
            r.U32LE(); // important colours
        // Headers of 52 bytes or more hold the masks, 56 and up with an alpha mask; the 64-byte
        // header is excluded.
        if (h.HeaderSize >= 52 && h.HeaderSize != 64)
            for (int i = 0; i < (h.HeaderSize >= 56 ? 4 : 3); ++i)
                h.Masks[size_t(i)] = r.U32LE();
    }
    h.PaletteOffset = offset + h.HeaderSize;
    if (h.HeaderSize == 64 && h.Compression >= dcBitfields) // OS/2 2.x Huffman and RLE24
        return TCodecResult::Fail(TCodecStatus::Unsupported,
                                  QStringLiteral("OS/2 compressed bitmaps are not supported"));
    if (h.Compression == dcJpeg || h.Compression == dcPng)
        return TCodecResult::Fail(TCodecStatus::Unsupported,
                                  QStringLiteral("bitmaps holding JPEG or PNG data are not supported"));
    if (h.Compression > dcAlphaBitfields)
        return TCodecResult::Fail(TCodecStatus::Unsupported,
                                  QStringLiteral("unknown bitmap compression %1").arg(h.Compression));
    const bool bitfields = h.Compression == dcBitfields || h.Compression == dcAlphaBitfields;
    // With a shorter header, the masks sit between the header and the palette, so the palette
    // offset moves past them.
    if (bitfields && h.HeaderSize < 52) { // masks follow the 40-byte header
        const int count = h.Compression == dcAlphaBitfields ? 4 : 3;
        r.Seek(h.PaletteOffset);
        for (int i = 0; i < count; ++i)
            h.Masks[size_t(i)] = r.U32LE();
        if (!r.Ok())
            return Truncated();
        h.PaletteOffset += size_t(4 * count);
    }
    // Without bit-field compression, 16-bit pixels are 5-5-5 and 32-bit pixels 8-8-8, with alpha
    // only in icon entries.
    if (!bitfields) { // the stored masks only count with bit-field compression
        h.Masks = {};
        if (h.BitCount == 16)
            h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
        else if (h.BitCount == 32)
            h.Masks = {0xFF0000, 0x00FF00, 0x0000FF, icon ? 0xFF000000u : 0u};
    } else if (h.BitCount != 16 && h.BitCount != 32) {
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  QStringLiteral("bit-field masks on a %1-bit bitmap").arg(h.BitCount));
    }
    const bool rle = h.Compression == dcRle8 || h.Compression == dcRle4;
    if ((h.Compression == dcRle8 && h.BitCount != 8) || (h.Compression == dcRle4 && h.BitCount != 4))
        return TCodecResult::Fail(
            TCodecStatus::Corrupt,
            QStringLiteral("run-length compression on a %1-bit bitmap").arg(h.BitCount));
    switch (h.BitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  QStringLiteral("unknown bit count %1").arg(h.BitCount));
    }
    // A negative height marks top-down rows; run-length data is always treated as bottom-up.
    h.TopDown = height < 0 && !rle;
    height = std::abs(height);
    // An icon's stored height covers the colour rows and the AND mask, so 64 becomes 32.
    if (icon)
        height /= 2;
    // Clamping keeps the absolute value of the most negative height within int.
    h.Height = int(std::min<qint64>(height, INT32_MAX));
    if (h.Width <= 0 || h.Height <= 0)
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the picture has no size"));
    h.DpiX = xppm * kInchPerMeter;
    h.DpiY = yppm * kInchPerMeter;
    return TCodecResult::Success();
}

// h must come from ReadDibHeader. A pixelOffset of 0 means the pixels follow the palette directly.
TCodecResult ReadDibPixels(const QByteArray& data, const TDibHeader& h, size_t pixelOffset, bool icon,
                           const TProgressFn& progress, QImage& image) {
    if (TCodecResult limit = CheckPixelLimit(h.Width, h.Height); !limit.ok())
        return limit;
    TByteReader r(data);
    const int entries = h.PaletteEntries();
    // Core headers store 3-byte palette entries, others 4-byte entries.
    const size_t entrySize = h.CoreHeader ? 3 : 4;
    QList<QRgb> palette;
    r.Seek(h.PaletteOffset);
    for (int i = 0; i < entries; ++i) {
        const uchar* p = r.Take(entrySize);
        if (!p)
            return Truncated();
        palette.append(qRgb(p[2], p[1], p[0]));
    }
    if (h.BitCount <= 8)
        while (palette.size() < (1 << h.BitCount)) // indexes past a short palette show black
            palette.append(qRgb(0, 0, 0));
    // For depths above 8 bits, a table of ColorsUsed entries is skipped.
    if (!pixelOffset)
        pixelOffset = h.PaletteOffset + size_t(entries) * entrySize +
                      (h.BitCount > 8 ? size_t(h.ColorsUsed) * entrySize : 0);
    r.Seek(pixelOffset);
    if (!r.Ok())
        return Truncated();

    const bool indexed = h.BitCount <= 8;
    const qint64 stride = RowBytes(h.Width, h.BitCount);
    const bool rle = h.Compression == dcRle8 || h.Compression == dcRle4;
    // Uncompressed data must hold every row before the image is allocated; run-length data has no
    // fixed size and is checked while decoding.
    if (!rle && qint64(r.Remaining()) / stride < h.Height) // before allocating for it
        return Truncated();
    image = QImage(h.Width, h.Height,
                   indexed        ? QImage::Format_Indexed8
                   : h.HasAlpha() ? QImage::Format_ARGB32
                                  : QImage::Format_RGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    if (indexed) {
        image.setColorTable(palette);
        // Filling with 0 makes pixels the run-length stream skips show palette entry 0.
        image.fill(0);
    }
    if (rle) {
        if (TCodecResult decoded = DecodeRle(r, h, image, progress); !decoded.ok())
            return decoded;
    } else {
        TRowProgress rows(progress, h.Height);
        for (int y = 0; y < h.Height; ++y) {
            // The earlier length check guarantees each row is available here.
            const uchar* row = r.Take(size_t(stride));
            const int line = h.TopDown ? y : h.Height - 1 - y;
            UnpackRow(row, h, image.scanLine(line), reinterpret_cast<QRgb*>(image.scanLine(line)));
            if (!rows.Step(y + 1))
                return Cancelled();
        }
    }
    if (!icon)
        return TCodecResult::Success();

    // Icon entries: the AND mask (1 = transparent) follows the colour pixels. A 32-bit
    // entry carries its own alpha; only an entry whose alpha is all zero uses the mask.
    bool useMask = h.BitCount < 32;
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!useMask) {
        useMask = true;
        for (int y = 0; y < h.Height && useMask; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < h.Width; ++x)
                if (qAlpha(line[x]) != 0) {
                    useMask = false;
                    break;
                }
        }
        if (useMask) // no alpha at all: opaque unless the mask says otherwise
            for (int y = 0; y < h.Height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < h.Width; ++x)
                    line[x] |= 0xFF000000u;
            }
    }
    // Mask rows are 1 bit per pixel, padded to 32 bits: a width of 16 gives 4 bytes.
    const qint64 maskStride = RowBytes(h.Width, 1);
    if (!useMask || qint64(r.Remaining()) < maskStride * h.Height)
        return TCodecResult::Success(); // a missing mask leaves the entry opaque
    for (int y = 0; y < h.Height; ++y) {
        const uchar* mask = r.Take(size_t(maskStride));
        // Mask rows follow the same row order as the colour rows.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h.TopDown ? y : h.Height - 1 - y));
        for (int x = 0; x < h.Width; ++x)
            if (mask[x >> 3] & (0x80 >> (x & 7)))
                line[x] = 0;
    }
    return TCodecResult::Success();
}

// A non-null iconAlpha turns on icon mode. Depths up to 8 need an Indexed8 image whose palette
// fits. The rle flag only takes effect at 8 or 4 bits; otherwise rows are stored uncompressed.
TCodecResult WriteDib(const QImage& image, int bitCount, bool rle, double dpiX, double dpiY,
                      const QImage* iconAlpha, const TProgressFn& progress, TDibImage& out) {
    const bool icon = iconAlpha != nullptr;
    const int w = image.width();
    const int h = image.height();
    const bool indexed = bitCount <= 8;
    if (indexed && (image.format() != QImage::Format_Indexed8 || image.colorCount() > (1 << bitCount)))
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the palette does not fit %1 bits").arg(bitCount));
    const uint32_t compression = rle && bitCount == 8 ? dcRle8 : rle && bitCount == 4 ? dcRle4 : dcRgb;
    // Non-indexed images are converted so each row can be read as QRgb values.
    const QImage pixels = indexed ? image : image.convertToFormat(QImage::Format_ARGB32);
    // A 1-bit image always gets 2 entries; missing ones are written as black.
    const int entries = indexed ? (bitCount == 1 ? 2 : int(image.colorCount())) : 0;

    out.Data.clear();
    TByteWriter wr(out.Data);
    wr.U32LE(40);
    wr.U32LE(uint32_t(w));
    // In icon mode the height field is doubled to cover the AND mask, which is what ReadDibHeader
    // halves.
    wr.U32LE(uint32_t(icon ? 2 * h : h));
    wr.U16LE(1);
    wr.U16LE(bitCount);
    wr.U32LE(compression);
    // The image size is known only after the rows are written, so its position is remembered here.
    const qsizetype sizeField = wr.Size();
    wr.U32LE(0); // image size, patched below
    // Example: 72 dpi becomes 72 / 0.0254 ≈ 2835 pixels per metre; negative values become 0.
    wr.U32LE(uint32_t(std::lround(std::max(0.0, dpiX) / kInchPerMeter)));
    wr.U32LE(uint32_t(std::lround(std::max(0.0, dpiY) / kInchPerMeter)));
    wr.U32LE(uint32_t(entries));
    wr.U32LE(0);
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        wr.U8(qBlue(c));
        wr.U8(qGreen(c));
        wr.U8(qRed(c));
        wr.U8(0);
    }
    // The pixel offset is measured from the start of out.Data, right after the palette.
    out.PixelOffset = int(wr.Size());

    TRowProgress rows(progress, h);
    const qint64 stride = RowBytes(w, bitCount);
    QByteArray row;
    for (int y = h - 1; y >= 0; --y) { // bottom-up
        const uchar* src = pixels.constScanLine(y);
        if (compression == dcRle8) {
            EncodeRle8Row(src, w, wr);
        } else if (compression == dcRle4) {
            EncodeRle4Row(src, w, wr);
        } else {
            // Each row starts zeroed because 1- and 4-bit pixels are combined into bytes with OR.
            row.fill('\0', stride);
            auto* dst = reinterpret_cast<uchar*>(row.data());
            const auto* rgb = reinterpret_cast<const QRgb*>(src);
            for (int x = 0; x < w; ++x) {
                switch (bitCount) {
                case 1:
                    dst[x >> 3] |= uchar((src[x] & 1) << (7 - (x & 7)));
                    break;
                case 4:
                    dst[x >> 1] |= uchar((src[x] & 0x0F) << ((x & 1) ? 0 : 4));
                    break;
                case 8:
                    dst[x] = src[x];
                    break;
                case 24:
                    dst[3 * x] = uchar(qBlue(rgb[x]));
                    dst[3 * x + 1] = uchar(qGreen(rgb[x]));
                    dst[3 * x + 2] = uchar(qRed(rgb[x]));
                    break;
                default: // 32
                    dst[4 * x] = uchar(qBlue(rgb[x]));
                    dst[4 * x + 1] = uchar(qGreen(rgb[x]));
                    dst[4 * x + 2] = uchar(qRed(rgb[x]));
                    dst[4 * x + 3] = uchar(qAlpha(rgb[x]));
                    break;
                }
            }
            wr.Bytes(row);
        }
        if (compression != dcRgb && y > 0) { // end of line; the last row ends the bitmap instead
            wr.U8(0);
            wr.U8(0);
        }
        // Progress counts rows written so far, from 1 to h.
        if (!rows.Step(h - y))
            return Cancelled();
    }
    // The end-of-bitmap code replaces the last row's end-of-line.
    if (compression != dcRgb) {
        wr.U8(0);
        wr.U8(1);
    }
    if (icon) { // AND mask: 1 where the pixel is transparent
        const QImage alpha = iconAlpha->convertToFormat(QImage::Format_ARGB32);
        if (alpha.size() != image.size())
            return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                      QStringLiteral("the icon mask does not fit the picture"));
        const qint64 maskStride = RowBytes(w, 1);
        for (int y = h - 1; y >= 0; --y) {
            row.fill('\0', maskStride);
            const auto* line = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) < 128)
                    row[x >> 3] = char(uchar(row[x >> 3]) | (0x80 >> (x & 7)));
            wr.Bytes(row);
        }
    }
    // The size counts every byte after the pixel offset, including the run-length codes and the
    // AND mask.
    wr.PatchU32LE(sizeField, uint32_t(wr.Size() - out.PixelOffset));
    return TCodecResult::Success();
}
