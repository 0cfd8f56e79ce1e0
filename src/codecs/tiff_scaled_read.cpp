/*
 * Decodes the current TIFF directory, one band of rows at a time, into an 8-bit QImage when its
 * samples are grey or RGB integers or floats. LayoutOf reads the tags into a TLayout.
 * TSampleReader and TBandReader both hold that TLayout by reference, so it must outlive them.
 * TBandReader decodes one strip, or one row of tiles, per plane. ReadScaled then asks
 * TSampleReader for every sample of every pixel in that band, scaled to 0..1, and To8 turns each
 * into a byte. ReadScaled calls CanReadScaled itself before building either reader.
 */
#include "codecs/tiff_scaled_read.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Sample layout of the current directory as the readers need it; libtiff's defaults apply where a
// tag is absent.
struct TLayout {
    uint16_t Bits = 8;
    uint16_t Samples = 1;
    uint16_t Format = SAMPLEFORMAT_UINT;
    uint16_t Photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t Planar = PLANARCONFIG_CONTIG;
    int Colours = 1; // 1 grey, 3 RGB
    int Alpha = -1;  // sample index of the alpha channel, or -1
    bool Premultiplied = false;
    // Stays 0..1 unless the file gives a finite minimum and maximum with the maximum above the
    // minimum.
    double Min = 0, Max = 1; // the range of floating-point samples
};

// The widths a floating-point sample may have here: half, single and double.
bool IsFloatWidth(uint16_t bits) {
    return bits == 16 || bits == 32 || bits == 64;
}

TLayout LayoutOf(TIFF* tif) {
    TLayout l;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &l.Bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.Samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &l.Format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &l.Planar);
    // Without a Photometric tag, three or more samples are taken as RGB and fewer as grey.
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &l.Photometric))
        l.Photometric = l.Samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    // MinIsWhite counts as one colour like MinIsBlack; only RGB gives three.
    l.Colours = l.Photometric == PHOTOMETRIC_RGB ? 3 : 1;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    // Alpha is recognised only when the first extra sample is alpha. It is then the sample right
    // after the colours: index 3 for RGBA, 1 for grey plus alpha. Any further extra samples are
    // stepped over and ignored.
    if (l.Samples > l.Colours && TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) &&
        extraCount > 0 && extra &&
        (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)) {
        l.Alpha = l.Colours;
        l.Premultiplied = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    if (l.Format == SAMPLEFORMAT_IEEEFP) {
        double low = 0, high = 0;
        if (TIFFGetField(tif, TIFFTAG_SMINSAMPLEVALUE, &low) &&
            TIFFGetField(tif, TIFFTAG_SMAXSAMPLEVALUE, &high) && std::isfinite(low) && std::isfinite(high) &&
            high > low) {
            l.Min = low;
            l.Max = high;
        }
    }
    return l;
}

// Exponent 0 is subnormal (mantissa × 2^-24), 31 is infinity or NaN, and the rest give (1024 +
// mantissa) × 2^(exponent − 25). For 0x3C00 the exponent is 15 and the mantissa 0, so 1024 × 2^-10
// = 1.0.
float HalfToFloat(uint16_t h) {
    const int sign = h >> 15, exponent = (h >> 10) & 31, mantissa = h & 1023;
    float value;
    if (exponent == 0)
        value = std::ldexp(float(mantissa), -24);
    else if (exponent == 31)
        value = mantissa ? NAN : INFINITY;
    else
        value = std::ldexp(float(mantissa | 1024), exponent - 25);
    return sign ? -value : value;
}

// Reads through memcpy in the machine's byte order, since sample offsets inside a band row carry
// no alignment.
template <class T> T Load(const uchar* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Sample `index` of a row, scaled to 0..1 (NaN for a value that has none).
class TSampleReader {
public:
    // FFull is the largest value of the width: 4095 for 12 bits, 65535 for 16. At 64 bits the
    // shift would overflow, so 2^64 − 1 is given as a double constant.
    explicit TSampleReader(const TLayout& l) : FL(l) {
        FFull = l.Bits >= 64 ? 18446744073709551615.0 : double((uint64_t(1) << l.Bits) - 1);
    }

    double At(const uchar* row, size_t index) const {
        const uint16_t bits = FL.Bits;
        if (FL.Format == SAMPLEFORMAT_IEEEFP) {
            // Floats are scaled by the file's range, so values outside it land outside 0..1 and
            // NaN stays NaN. With the default range 0..1, a sample of 0.5 stays 0.5.
            const uchar* p = row + index * (bits / 8);
            const double v = bits == 16   ? HalfToFloat(Load<uint16_t>(p))
                             : bits == 32 ? Load<float>(p)
                                          : Load<double>(p);
            return (v - FL.Min) / (FL.Max - FL.Min);
        }
        uint64_t raw;
        switch (bits) {
        case 8:
            raw = row[index];
            break;
        case 16:
            raw = Load<uint16_t>(row + index * 2);
            break;
        case 24: // libtiff hands these over in the machine's byte order
            raw = uint64_t(row[index * 3]) | uint64_t(row[index * 3 + 1]) << 8 |
                  uint64_t(row[index * 3 + 2]) << 16;
            break;
        case 32:
            raw = Load<uint32_t>(row + index * 4);
            break;
        case 64:
            raw = Load<uint64_t>(row + index * 8);
            break;
        // For 12 bits at index 3 this starts at bit 36 of the row, that is byte 4 from its
        // fifth-highest bit. It then takes 12 bits through the end of byte 5, highest first.
        default: { // packed from the most significant bit of each byte on
            const uint64_t first = uint64_t(index) * bits;
            raw = 0;
            for (uint16_t b = 0; b < bits; ++b) {
                const uint64_t bit = first + b;
                raw = (raw << 1) | ((row[bit >> 3] >> (7 - (bit & 7))) & 1u);
            }
        }
        }
        if (FL.Format == SAMPLEFORMAT_INT) {
            // Two's complement of `bits` bits, moved so the smallest value is 0.
            const uint64_t sign = uint64_t(1) << (bits - 1);
            // Flipping the sign bit maps −2^(bits−1)..2^(bits−1)−1 onto 0..FFull. For 8 bits, −128
            // (0x80) becomes 0 and 127 (0x7F) becomes 255, which divides to 1.0. The mask drops
            // bits above the width; the 64-bit case has none.
            return double(bits >= 64 ? raw ^ sign : (raw ^ sign) & ((sign << 1) - 1)) / FFull;
        }
        return double(raw) / FFull;
    }

private:
    const TLayout& FL;
    double FFull;
};

// NaN gives 0. Other values are clamped to 0..1 and rounded, so 0.5 gives lround(127.5) = 128.
int To8(double v) {
    return std::isnan(v) ? 0 : int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// A band of rows decoded for every plane: strips or one row of tiles.
class TBandReader {
public:
    // The band height is RowsPerStrip for strips and TileLength for tiles. Planar files keep one
    // band buffer per sample, chunky files one in all.
    TBandReader(TTiffHandle& tiff, const TLayout& layout, uint32_t width, uint32_t height)
        : FTiff(tiff), FTif(tiff.Get()), FL(layout), FWidth(width), FHeight(height) {
        FTiled = TIFFIsTiled(FTif);
        FPlanes = FL.Planar == PLANARCONFIG_SEPARATE ? FL.Samples : 1;
        if (FTiled) {
            TIFFGetField(FTif, TIFFTAG_TILEWIDTH, &FTileWidth);
            TIFFGetField(FTif, TIFFTAG_TILELENGTH, &FBandRows);
            FTileRowBytes = size_t(TIFFTileRowSize(FTif));
            // A tiled band row is the tiles' rows placed side by side, so it spans every tile
            // across, including padding past the picture's width.
            FTilesAcross = FTileWidth ? (width + FTileWidth - 1) / FTileWidth : 0;
            FRowBytes = FTileRowBytes * FTilesAcross;
        } else {
            FBandRows = height;
            // Whatever value comes back here, the clamp below keeps the band within 1..height.
            TIFFGetFieldDefaulted(FTif, TIFFTAG_ROWSPERSTRIP, &FBandRows);
            FRowBytes = size_t(TIFFScanlineSize(FTif));
        }
        // Keeps the loop in ReadScaled moving even when the tag is zero, and bounds each buffer by
        // the picture's height.
        FBandRows = std::clamp<uint32_t>(FBandRows, 1, std::max<uint32_t>(height, 1));
    }

    bool Valid() const {
        // A row must hold every sample asked of it: width × samples × bits in chunky files, width
        // × bits per plane in planar ones, rounded up to bytes. For example, 100 pixels of three
        // 12-bit samples need 450 bytes.
        const uint64_t needed = (uint64_t(FWidth) * (FPlanes == 1 ? FL.Samples : 1) * FL.Bits + 7) / 8;
        return FRowBytes >= needed && FRowBytes > 0 && (!FTiled || (FTileWidth > 0 && FTileRowBytes > 0));
    }
    uint32_t BandRows() const { return FBandRows; }

    // Decodes the band that starts at row `top`.
    TCodecResult Load(uint32_t top) {
        // The last band may be shorter: 1000 rows in bands of 64 leave 40 rows for the band at
        // 960.
        const uint32_t rows = std::min(FBandRows, FHeight - top);
        // Buffers are sized for a full band even when fewer rows are read, and rebuilt on each
        // call. Pointers from Row are therefore good only until the next Load.
        FBand.assign(FPlanes, std::vector<uchar>(FRowBytes * FBandRows));
        for (uint16_t plane = 0; plane < FPlanes; ++plane) {
            std::vector<uchar>& band = FBand[plane];
            if (!FTiled) {
                // For planar strips the plane selects its own strip. Only the rows that lie inside
                // the picture are decoded.
                const tstrip_t strip = TIFFComputeStrip(FTif, top, plane);
                if (TIFFReadEncodedStrip(FTif, strip, band.data(), tmsize_t(FRowBytes * rows)) < 0)
                    return Damaged(top);
                continue;
            }
            std::vector<uchar> tile(size_t(TIFFTileSize(FTif)));
            for (uint32_t across = 0; across < FTilesAcross; ++across) {
                // top is a multiple of the band height, which for tiles is the tile length, so it
                // names a row of tiles. Each tile is decoded whole, and only its first `rows` rows
                // are copied.
                const ttile_t index = TIFFComputeTile(FTif, across * FTileWidth, top, 0, plane);
                if (TIFFReadEncodedTile(FTif, index, tile.data(), tmsize_t(tile.size())) < 0)
                    return Damaged(top);
                for (uint32_t r = 0; r < rows; ++r)
                    std::memcpy(band.data() + r * FRowBytes + across * FTileRowBytes,
                                tile.data() + r * FTileRowBytes, FTileRowBytes);
            }
        }
        return TCodecResult::Success();
    }

    const uchar* Row(uint16_t plane, uint32_t row) const { return FBand[plane].data() + row * FRowBytes; }

private:
    // Prefers the error text the handle recorded, if there is any, over a generic text naming the
    // band's first row.
    TCodecResult Damaged(uint32_t row) const {
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  FTiff.Error().isEmpty()
                                      ? QStringLiteral("the data of row %1 is damaged").arg(row)
                                      : FTiff.Error());
    }

    TTiffHandle& FTiff;
    TIFF* FTif;
    const TLayout& FL;
    uint32_t FWidth, FHeight;
    bool FTiled = false;
    uint16_t FPlanes = 1;
    uint32_t FTileWidth = 0, FTilesAcross = 0, FBandRows = 1;
    size_t FTileRowBytes = 0, FRowBytes = 0;
    std::vector<std::vector<uchar>> FBand;
};

} // namespace

// Accepts only MinIsBlack, MinIsWhite and RGB, with at most 16 samples and at least as many as the
// colours. Integers must be 1 to 64 bits wide, floats 16, 32 or 64.
bool CanReadScaled(TIFF* tif) {
    const TLayout l = LayoutOf(tif);
    const bool grey = l.Photometric == PHOTOMETRIC_MINISBLACK || l.Photometric == PHOTOMETRIC_MINISWHITE;
    if (!grey && l.Photometric != PHOTOMETRIC_RGB)
        return false;
    if (l.Samples < l.Colours || l.Samples > 16)
        return false;
    switch (l.Format) {
    case SAMPLEFORMAT_IEEEFP:
        return IsFloatWidth(l.Bits);
    case SAMPLEFORMAT_UINT:
    case SAMPLEFORMAT_INT:
        return l.Bits >= 1 && l.Bits <= 64;
    default:
        return false;
    }
}

TCodecResult ReadScaled(TTiffHandle& tiff, uint32_t width, uint32_t height, const TReadOptions& options,
                        QImage& image) {
    TIFF* tif = tiff.Get();
    if (!CanReadScaled(tif))
        return TCodecResult::Fail(TCodecStatus::Unsupported,
                                  QStringLiteral("this kind of TIFF picture is not supported"));
    const TLayout l = LayoutOf(tif);
    TBandReader bands(tiff, l, width, height);
    // Checked before the image is allocated, so a directory whose row size disagrees with its
    // width fails as corrupt.
    if (!bands.Valid())
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the rows have no valid size"));
    // Any alpha gives ARGB32; it holds straight alpha because premultiplied colour is divided out
    // below. Grey without alpha gives one byte per pixel, and RGB without alpha gives RGB32.
    const QImage::Format format = l.Alpha >= 0     ? QImage::Format_ARGB32
                                  : l.Colours == 1 ? QImage::Format_Grayscale8
                                                   : QImage::Format_RGB32;
    image = QImage(int(width), int(height), format);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    const TSampleReader samples(l);
    const bool planar = l.Planar == PLANARCONFIG_SEPARATE;
    const bool inverted = l.Photometric == PHOTOMETRIC_MINISWHITE;
    // Sample `c` of pixel `x` in row `r` of the band.
    auto sample = [&](uint32_t r, uint32_t x, int c) {
        // Planar files keep sample c in plane c at index x. Chunky ones interleave samples, so the
        // blue of RGBA pixel 10 sits at index 42.
        return planar ? samples.At(bands.Row(uint16_t(c), r), x)
                      : samples.At(bands.Row(0, r), size_t(x) * l.Samples + c);
    };
    for (uint32_t top = 0; top < height; top += bands.BandRows()) {
        if (TCodecResult loaded = bands.Load(top); !loaded.ok())
            return loaded;
        const uint32_t rows = std::min(bands.BandRows(), height - top);
        for (uint32_t r = 0; r < rows; ++r) {
            uchar* line = image.scanLine(int(top + r));
            for (uint32_t x = 0; x < width; ++x) {
                double colour[3];
                for (int c = 0; c < l.Colours; ++c) {
                    colour[c] = sample(r, x, c);
                    // MinIsWhite is flipped for each colour; alpha is never flipped.
                    if (inverted)
                        colour[c] = 1.0 - colour[c];
                }
                if (l.Colours == 1 && l.Alpha < 0) {
                    line[x] = uchar(To8(colour[0]));
                    continue;
                }
                const double alpha = l.Alpha >= 0 ? sample(r, x, l.Alpha) : 1.0;
                // Premultiplied colour is divided back out: 0.25 at alpha 0.5 becomes 0.5, i.e.
                // 128. At alpha 0 the colour is left as read, and any value pushed past 1 is
                // clamped by To8.
                if (l.Premultiplied && alpha > 0)
                    for (int c = 0; c < l.Colours; ++c)
                        colour[c] /= alpha;
                const int red = To8(colour[0]);
                // Grey with alpha repeats the grey in all three channels.
                const int green = To8(l.Colours == 3 ? colour[1] : colour[0]);
                const int blue = To8(l.Colours == 3 ? colour[2] : colour[0]);
                reinterpret_cast<QRgb*>(line)[x] = qRgba(red, green, blue, To8(alpha));
            }
        }
        // Progress counts the rows done after each band: 64 of 1000 rows report 6.
        if (!ProgressGoesOn(options.Progress, int(100.0 * (top + rows) / height)))
            return Cancelled();
    }
    return TCodecResult::Success();
}
