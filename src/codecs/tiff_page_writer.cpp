/*
 * Writes one picture as one TIFF page on an open libtiff handle. WriteTiffPage picks a compression
 * scheme from the options record and writes the EXIF and GPS directories first. MakePlan then
 * turns the picture into one of five sample layouts: bilevel, palette, grey, RGB or RGBA. The page
 * tags are set, PackRow packs the pixels row by row into strips, and the directory is finished.
 * Progress is reported after each strip, and a false answer cancels the page before its directory
 * is written.
 */
#include "codecs/tiff_page_writer.h"

#include "codecs/icc_fit.h"
#include "codecs/tiff_exif.h"
#include "imaging/quantize.h"

#include <QPainter>

#include <cstring>
#include <vector>

namespace {

// Scheme index of the options record -> libtiff compression.
struct TScheme {
    uint16_t Compression;
    bool Bilevel;      // CCITT: only 1-bit black and white is valid
    int Group3Options; // for CCITT Group 3
};

// Index 6, the TIFF 6.0 ("old") JPEG scheme, cannot be written by libtiff, and readers
// have long deprecated it: such pages are written with the JPEG scheme of Technical
// Note 2 (index 7), which every current reader understands.
constexpr TScheme kSchemes[] = {
    {COMPRESSION_NONE, false, 0},     {COMPRESSION_CCITTRLE, true, 0},
    {COMPRESSION_CCITTFAX3, true, 0}, {COMPRESSION_CCITTFAX3, true, GROUP3OPT_2DENCODING},
    {COMPRESSION_CCITTFAX4, true, 0}, {COMPRESSION_LZW, false, 0},
    {COMPRESSION_JPEG, false, 0},     {COMPRESSION_JPEG, false, 0},
    {COMPRESSION_PACKBITS, false, 0}, {COMPRESSION_ADOBE_DEFLATE, false, 0},
    {COMPRESSION_DEFLATE, false, 0},
};

// ZipLevel index -> zlib level: faster, normal, max.
constexpr int kZipLevels[] = {1, 6, 9};

enum class TLayout { Bilevel, Palette, Grey, Rgb, Rgba };

// The pixels as they go into the file. Layout decides the photometric interpretation, the sample
// count and how PackRow copies each row.
struct TPlan {
    TLayout Layout = TLayout::Rgb;
    int Bits = 8;                 // bits per sample (palette and bilevel: per pixel)
    QImage Pixels;                // Indexed8 for Palette and Bilevel, else the sample layout
    std::vector<bool> BlackIndex; // Bilevel: which palette index is black
};

// Pictures with alpha are composited over white into RGB32; others are returned as they are.
QImage Flattened(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

bool IsIndexed(const QImage& image) {
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
           image.format() == QImage::Format_MonoLSB;
}

bool AllGrey(const QList<QRgb>& table) {
    for (QRgb c : table)
        if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
            return false;
    return true;
}

// An Indexed8 picture of at most `colors` entries: its own palette when it already has
// one that small, else reduced with ordered dithering.
QImage ToPalette(const QImage& image, int colors) {
    // Mono formats are converted to Indexed8 first, and the colour count is checked again on the
    // converted picture before it is kept.
    if (IsIndexed(image) && image.colorCount() <= colors) {
        QImage indexed = image.format() == QImage::Format_Indexed8
                             ? image
                             : image.convertToFormat(QImage::Format_Indexed8);
        if (!indexed.isNull() && indexed.colorCount() <= colors)
            return indexed;
    }
    // Alpha is flattened onto white before the colours are reduced.
    QImage reduced = ReduceColors(Flattened(image), colors, true);
    if (reduced.format() != QImage::Format_Indexed8)
        reduced = reduced.convertToFormat(QImage::Format_Indexed8);
    return reduced;
}

// Integer weighted brightness from 0 to 255. White gives 255, grey (100,100,100) gives 100, and
// pure red (255,0,0) gives 76.
int Luma(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// Black and white for the fax schemes. A two-colour picture keeps its pixels (the
// darker entry becomes black); anything else is dithered to black and white.
void MakeBilevel(const QImage& image, TPlan& plan) {
    QImage indexed;
    if (IsIndexed(image) && image.colorCount() <= 2) {
        indexed = image.format() == QImage::Format_Indexed8 ? image
                                                            : image.convertToFormat(QImage::Format_Indexed8);
    } else {
        // Any other picture goes through greyscale to Mono with error diffusion, then back to
        // Indexed8, so that PackRow always reads one byte per pixel.
        const QImage grey = Flattened(image).convertToFormat(QImage::Format_Grayscale8);
        indexed = grey.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither)
                      .convertToFormat(QImage::Format_Indexed8);
    }
    const QList<QRgb> table = indexed.colorTable();
    // 256 flags cover every Indexed8 value that PackRow can look up.
    plan.BlackIndex.assign(256, false);
    // With two entries of different brightness, the darker one is black; a table of white then
    // black marks index 1. Otherwise each entry darker than 128 is black, so a one-entry table of
    // (100,100,100) makes the whole page black.
    if (table.size() == 2 && Luma(table[0]) != Luma(table[1])) {
        plan.BlackIndex[Luma(table[0]) < Luma(table[1]) ? 0 : 1] = true;
    } else {
        for (int i = 0; i < table.size(); ++i)
            plan.BlackIndex[i] = Luma(table[i]) < 128;
    }
    plan.Layout = TLayout::Bilevel;
    plan.Bits = 1;
    plan.Pixels = indexed;
}

bool IsBlackAndWhite(const QList<QRgb>& table) {
    if (table.size() != 2)
        return false;
    // Alpha bits are masked off, so only pure black and pure white, in either order, qualify.
    const QRgb a = table[0] & 0xffffff, b = table[1] & 0xffffff;
    return (a == 0 && b == 0xffffff) || (a == 0xffffff && b == 0);
}

void MakePalette(const QImage& image, int bits, TPlan& plan) {
    plan.Pixels = ToPalette(image, 1 << bits);
    // A 1-bit palette of exactly black and white is written as a bilevel min-is-white page instead
    // of a two-entry colour map.
    if (bits == 1 && IsBlackAndWhite(plan.Pixels.colorTable())) {
        MakeBilevel(plan.Pixels, plan);
        return;
    }
    plan.Layout = TLayout::Palette;
    plan.Bits = bits;
}

void MakeTrueColour(const QImage& image, bool alpha, TPlan& plan) {
    // Alpha is kept only when it is both asked for and present; otherwise the picture is flattened
    // onto white.
    if (alpha && image.hasAlphaChannel()) {
        plan.Layout = TLayout::Rgba;
        plan.Pixels = image.convertToFormat(QImage::Format_RGBA8888);
    } else {
        plan.Layout = TLayout::Rgb;
        plan.Pixels = Flattened(image).convertToFormat(QImage::Format_RGB888);
    }
    plan.Bits = 8;
}

TPlan MakePlan(const QImage& image, const TImageParams& params, const TTifFormatInfo* options,
               const TScheme& scheme) {
    TPlan plan;
    // Fax schemes ignore the requested depth: every such page becomes 1-bit black and white.
    if (scheme.Bilevel) {
        MakeBilevel(image, plan);
        return plan;
    }
    const bool jpeg = scheme.Compression == COMPRESSION_JPEG;
    int bits = 8, samples = 3;
    // With an options record, the requested depth and samples rule. Without one they follow the
    // picture's format: a Grayscale8 picture gives 8 bits and 1 sample, an ARGB32 picture 8 bits
    // and 4 samples.
    if (options) {
        bits = params.WriteBitsPerSample;
        samples = params.WriteSamplesPerPixel;
    } else if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        bits = 1, samples = 1;
    } else if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8) {
        samples = 1;
    } else if (image.hasAlphaChannel()) {
        samples = 4;
    }
    if (samples == 1 && (bits == 1 || bits == 4 || bits == 8)) {
        const bool grey = image.format() == QImage::Format_Grayscale8 ||
                          (jpeg && IsIndexed(image) && AllGrey(image.colorTable()));
        // Grey is 8-bit only, except under JPEG. With options asking for 4 bits and LZW, a
        // Grayscale8 picture becomes a 16-entry palette; with JPEG it stays 8-bit grey.
        if (grey && (bits == 8 || jpeg)) {
            plan.Layout = TLayout::Grey;
            plan.Pixels = image.convertToFormat(QImage::Format_Grayscale8);
            return plan;
        }
        if (!jpeg) {
            MakePalette(image, bits, plan);
            return plan;
        }
        // JPEG cannot hold a palette: the reduced picture is stored as true colour, so
        // it looks as asked and the scheme is the one chosen.
        MakeTrueColour(image, false, plan);
        return plan;
    }
    // Any other combination, such as 16 bits or 2 samples, ends as 8-bit true colour, and JPEG
    // never keeps alpha.
    MakeTrueColour(image, samples == 4 && !jpeg, plan);
    return plan;
}

// One row of the plan's pixels in the file's sample layout.
void PackRow(const TPlan& plan, int y, uchar* out, size_t rowBytes) {
    const QImage& img = plan.Pixels;
    const int width = img.width();
    const uchar* src = img.constScanLine(y);
    switch (plan.Layout) {
    case TLayout::Bilevel: // photometric min-is-white: 1 is black
        // Cleared first because bits are only ORed in. Bit 7 of byte 0 is pixel 0.
        std::memset(out, 0, rowBytes);
        for (int x = 0; x < width; ++x)
            if (plan.BlackIndex[src[x]])
                out[x >> 3] |= uchar(0x80 >> (x & 7));
        break;
    case TLayout::Palette:
        if (plan.Bits == 8) {
            std::memcpy(out, src, size_t(width));
        } else {
            std::memset(out, 0, rowBytes);
            // Sub-byte samples are packed most significant first. With 4 bits, pixel 0 takes shift
            // 4 and pixel 1 shift 0 of byte 0; with 1 bit, pixel 0 takes shift 7.
            const int perByte = 8 / plan.Bits;
            const int mask = (1 << plan.Bits) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - plan.Bits * (x % perByte + 1);
                out[x / perByte] |= uchar((src[x] & mask) << shift);
            }
        }
        break;
    case TLayout::Grey:
        // Grayscale8, RGB888 and RGBA8888 rows are already in file order, at one, three and four
        // bytes per pixel.
        std::memcpy(out, src, size_t(width));
        break;
    case TLayout::Rgb:
        std::memcpy(out, src, size_t(width) * 3);
        break;
    case TLayout::Rgba:
        std::memcpy(out, src, size_t(width) * 4);
        break;
    }
}

// Turns libtiff's 1-on-success into a bool so that tag calls can be chained with &&.
template <typename... Args> bool Set(TIFF* tif, ttag_t tag, Args... args) {
    return TIFFSetField(tif, tag, args...) == 1;
}

} // namespace

TCodecResult WriteTiffPage(TTiffHandle& tiff, const QImage& image, const TImageParams& params, int pageIndex,
                           const TProgressFn& progress) {
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("there is no picture to write"));
    TIFF* tif = tiff.Get();
    const TTifFormatInfo* options =
        params.HasWriteOptions ? std::get_if<TTifFormatInfo>(&params.WriteOptions) : nullptr;
    // Without an options record the picture keeps its own depth and is packed losslessly.
    const int index = options ? options->Compression : 5;
    // An index out of range falls back to no compression. Index 6 maps to the same JPEG entry as
    // index 7.
    const TScheme scheme = index >= 0 && index < int(std::size(kSchemes)) ? kSchemes[index] : kSchemes[0];

    // EXIF and GPS directories go first: libtiff fills one directory at a time.
    const TTiffExif exif = WriteTiffExifDirectories(tif, params.Exif);
    const TPlan plan = MakePlan(image, params, options, scheme);
    // A failed conversion shows up as a null image and is reported as lack of memory.
    if (plan.Pixels.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    const int width = plan.Pixels.width(), height = plan.Pixels.height();

    int samples = 1;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    switch (plan.Layout) {
    case TLayout::Bilevel:
        photometric = PHOTOMETRIC_MINISWHITE;
        break;
    case TLayout::Palette:
        photometric = PHOTOMETRIC_PALETTE;
        break;
    case TLayout::Grey:
        photometric = PHOTOMETRIC_MINISBLACK;
        break;
    case TLayout::Rgb:
        samples = 3;
        // JPEG RGB pages are stored as YCbCr; the JPEGCOLORMODE_RGB tag set below lets libtiff
        // take RGB rows and convert them itself.
        photometric = scheme.Compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB;
        break;
    case TLayout::Rgba:
        samples = 4;
        photometric = PHOTOMETRIC_RGB;
        break;
    }

    // The chain stops at the first tag libtiff refuses; ok then stays false and every later tag
    // step is skipped.
    bool ok = Set(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width)) &&
              Set(tif, TIFFTAG_IMAGELENGTH, uint32_t(height)) &&
              Set(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(plan.Bits)) &&
              Set(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples)) &&
              Set(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
              Set(tif, TIFFTAG_COMPRESSION, uint16_t(scheme.Compression)) &&
              Set(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
              Set(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
    if (ok && plan.Layout == TLayout::Rgba) {
        // The fourth sample is declared as unassociated alpha, which matches the non-premultiplied
        // RGBA8888 pixels.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        ok = Set(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    if (ok && plan.Layout == TLayout::Palette) {
        const int entries = 1 << plan.Bits;
        // The colour map always has 2^Bits entries of 16 bits each. 8-bit values are scaled by
        // 257, so 255 becomes 65535, and entries beyond the picture's own table stay black.
        std::vector<uint16_t> red(entries, 0), green(entries, 0), blue(entries, 0);
        const QList<QRgb> table = plan.Pixels.colorTable();
        for (int i = 0; i < entries && i < table.size(); ++i) {
            red[i] = uint16_t(qRed(table[i]) * 257);
            green[i] = uint16_t(qGreen(table[i]) * 257);
            blue[i] = uint16_t(qBlue(table[i]) * 257);
        }
        ok = Set(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    // Group 3 with 2D encoding sets that flag; plain Group 3 writes 0.
    if (ok && scheme.Compression == COMPRESSION_CCITTFAX3)
        ok = Set(tif, TIFFTAG_GROUP3OPTIONS, uint32_t(scheme.Group3Options));
    if (ok && scheme.Compression == COMPRESSION_JPEG) {
        // Quality is clamped to 1..100; without an options record, 80 is used.
        ok = Set(tif, TIFFTAG_JPEGQUALITY, std::clamp(options ? options->JpegQuality : 80, 1, 100));
        if (ok && photometric == PHOTOMETRIC_YCBCR)
            ok = Set(tif, TIFFTAG_JPEGCOLORMODE, int(JPEGCOLORMODE_RGB));
    }
    if (ok && scheme.Compression == COMPRESSION_ADOBE_DEFLATE) {
        const int level = options ? options->ZipLevel : 1;
        // Only the Adobe deflate scheme gets a level: the options index clamped to 0..2, or index
        // 1 (level 6) without options.
        ok = Set(tif, TIFFTAG_ZIPQUALITY, kZipLevels[std::clamp(level, 0, 2)]);
    }
    const bool lossless = scheme.Compression == COMPRESSION_LZW ||
                          scheme.Compression == COMPRESSION_ADOBE_DEFLATE ||
                          scheme.Compression == COMPRESSION_DEFLATE;
    // Horizontal differencing is used only for 8-bit grey, RGB and RGBA data under LZW or deflate;
    // palette indices and 1-bit pages get none.
    if (ok && lossless && plan.Bits == 8 && plan.Layout != TLayout::Palette)
        ok = Set(tif, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL));
    // Resolution is written only when both axes are positive.
    if (ok && params.DpiX > 0 && params.DpiY > 0)
        ok = Set(tif, TIFFTAG_XRESOLUTION, float(params.DpiX)) &&
             Set(tif, TIFFTAG_YRESOLUTION, float(params.DpiY)) &&
             Set(tif, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    // Black and white and grey pages take grey profiles, palettes and RGB colour ones.
    const bool greyPixels = plan.Layout == TLayout::Bilevel || plan.Layout == TLayout::Grey;
    const QByteArray icc = IccForPixels(params.Icc, greyPixels ? TIccPixels::Grey : TIccPixels::Rgb);
    if (ok && !icc.isEmpty())
        ok = Set(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
    if (ok && !params.Xmp.isEmpty())
        ok = Set(tif, TIFFTAG_XMLPACKET, uint32_t(params.Xmp.size()), params.Xmp.constData());
    if (ok && !params.Iptc.isEmpty()) {
        // Padded to whole 32-bit words, the way image editors write this tag; libtiff
        // versions differ in counting it in words or in bytes.
        QByteArray iptc = params.Iptc;
        // For example, a 10-byte block gets two zero bytes appended, then is counted as 3 words or
        // 12 bytes, depending on the field's declared type.
        while (iptc.size() % 4)
            iptc.append('\0');
        const TIFFField* field = TIFFFieldWithTag(tif, TIFFTAG_RICHTIFFIPTC);
        const bool words = field && TIFFFieldDataType(field) == TIFF_LONG;
        ok =
            Set(tif, TIFFTAG_RICHTIFFIPTC, uint32_t(words ? iptc.size() / 4 : iptc.size()), iptc.constData());
    }
    // ApplyTiffExif returns nothing, so its tags never change ok.
    if (ok)
        ApplyTiffExif(tif, exif);
    if (ok && !params.DocumentName.isEmpty())
        ok = Set(tif, TIFFTAG_DOCUMENTNAME, params.DocumentName.toUtf8().constData());
    if (ok && !params.ImageDescription.isEmpty())
        ok = Set(tif, TIFFTAG_IMAGEDESCRIPTION, params.ImageDescription.toUtf8().constData());
    // A negative pageIndex writes no page tags. Otherwise the number is capped at 65535 and the
    // page total is left at 0.
    if (ok && pageIndex >= 0)
        ok = Set(tif, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE)) &&
             Set(tif, TIFFTAG_PAGENUMBER, uint16_t(std::min(pageIndex, 65535)), uint16_t(0));
    // libtiff's suggested strip height, but never more than the picture itself: a 5-row page gets
    // one strip of 5 rows.
    const uint32_t rowsPerStrip = std::min<uint32_t>(TIFFDefaultStripSize(tif, 0), uint32_t(height));
    if (ok)
        ok = Set(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    if (!ok)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  tiff.Error().isEmpty() ? QStringLiteral("the TIFF fields cannot be set")
                                                         : tiff.Error());

    // The row size is taken from libtiff after all tags are set, so it matches the bit depth and
    // sample count. The buffer holds one full strip.
    const size_t rowBytes = size_t(TIFFScanlineSize64(tif));
    std::vector<uchar> strip(rowBytes * rowsPerStrip);
    // Rounded up: 100 rows in strips of 32 give 4 strips, the last one holding 4 rows.
    const uint32_t strips = (uint32_t(height) + rowsPerStrip - 1) / rowsPerStrip;
    for (uint32_t s = 0; s < strips; ++s) {
        const int first = int(s * rowsPerStrip);
        const int rows = std::min(int(rowsPerStrip), height - first);
        for (int r = 0; r < rows; ++r)
            PackRow(plan, first + r, strip.data() + size_t(r) * rowBytes, rowBytes);
        // For the last strip, only the rows actually filled are passed.
        if (TIFFWriteEncodedStrip(tif, s, strip.data(), tmsize_t(rowBytes * rows)) < 0)
            return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                      tiff.Error().isEmpty() ? QStringLiteral("a strip cannot be written")
                                                             : tiff.Error());
        // Progress is the percentage of strips done, so after strip 2 of 4 it is 50. Cancelling
        // returns before the directory is written.
        if (progress && !progress(int(100 * (s + 1) / strips)))
            return Cancelled();
    }
    // Writing the directory completes the page and starts a new, empty directory in the chain.
    if (!TIFFWriteDirectory(tif))
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  tiff.Error().isEmpty() ? QStringLiteral("the page cannot be finished")
                                                         : tiff.Error());
    return TCodecResult::Success();
}
