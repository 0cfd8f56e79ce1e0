// TIFF through libtiff: every page of a file, the usual compressions (libtiff's own
// codecs), 1 to 16 bits per sample (16 reduced to 8), palette, grey, RGB with or without
// alpha, CMYK and YCbCr turned into RGB, and grey or RGB of any other sample width or of
// floating point scaled to 8 bits (tiff_scaled_read.h); resolution, ICC, XMP, IPTC,
// document name and description, and the EXIF block of the first page. Pages are
// written by WriteTiffPage (tiff_page_writer.h).
#include "codecs/codec_list.h"
#include "codecs/exif_orientation.h"
#include "codecs/tiff_handle.h"
#include "codecs/tiff_metadata.h"
#include "codecs/tiff_page_cursor.h"
#include "codecs/tiff_page_writer.h"
#include "codecs/tiff_scaled_read.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Accepts the two byte-order marks "II" and "MM", each followed by the version word 42 (classic
// TIFF) or 43 (BigTIFF) in that byte order: little-endian puts the value in the third byte and
// zero in the fourth, big-endian the other way round.
bool IsTiffHead(const QByteArray& head) {
    // Fewer than four bytes cannot hold both the mark and the version, so nothing shorter is
    // claimed.
    if (head.size() < 4)
        return false;
    const auto* d = reinterpret_cast<const uchar*>(head.constData());
    const bool little = d[0] == 'I' && d[1] == 'I' && d[3] == 0 && (d[2] == 42 || d[2] == 43);
    const bool big = d[0] == 'M' && d[1] == 'M' && d[2] == 0 && (d[3] == 42 || d[3] == 43);
    return little || big;
}

// Rows decoded between two progress reports: whole strips (or tile rows), about a
// quarter of a million pixels.
uint32_t ChunkRows(TIFF* tif, uint32_t width, uint32_t height) {
    // The unit is the tile height for tiled files, otherwise rows per strip; libtiff supplies a
    // default when the tag is absent.
    uint32_t unit = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
    // Clamping keeps the unit between 1 and the picture height, so a missing or oversized strip
    // height cannot produce a zero or out-of-range chunk.
    unit = std::clamp<uint32_t>(unit, 1, std::max<uint32_t>(height, 1));
    // About 262144 pixels' worth of rows, at least one. For example, width 1000 gives 262 rows;
    // width 100000 gives 2.
    const uint32_t wanted = std::max<uint32_t>(1, (1u << 18) / std::max<uint32_t>(width, 1));
    // The result is rounded down to whole units, but is never less than one unit. With 8-row
    // strips and width 1000, 262 / 8 = 32, so the chunk is 32 * 8 = 256 rows. With width 100000, 2
    // / 8 is 0, so the chunk becomes one strip of 8 rows. The result is capped at the height.
    return std::min(height, unit * std::max<uint32_t>(1, wanted / unit));
}

// Prefers the error text the handle holds over the caller's generic message.
TCodecResult Damaged(const TTiffHandle& tiff, const QString& fallback) {
    return TCodecResult::Fail(TCodecStatus::Corrupt, tiff.Error().isEmpty() ? fallback : tiff.Error());
}

// How a stripped 8-bit (or 1-bit) picture is copied row by row; anything else goes
// through libtiff's RGBA conversion, which would premultiply alpha and lose the depth.
enum class TRowLayout { None, Bilevel, Grey, Rgb, RgbAlpha, RgbPremultiplied };

// Only contiguous, unsigned, stripped data qualifies. Grey needs one sample of 1 or 8 bits. RGB
// needs 8 bits with 3 samples, or 4 samples whose single extra sample is declared as alpha. Every
// other combination gets None and is left to the other readers.
TRowLayout RowLayoutOf(TIFF* tif, uint16_t bits, uint16_t samples, uint16_t photometric) {
    uint16_t planar = PLANARCONFIG_CONTIG, sampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    if (planar != PLANARCONFIG_CONTIG || sampleFormat != SAMPLEFORMAT_UINT || TIFFIsTiled(tif))
        return TRowLayout::None;
    const bool grey = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
    if (grey && samples == 1)
        return bits == 1 ? TRowLayout::Bilevel : bits == 8 ? TRowLayout::Grey : TRowLayout::None;
    if (photometric != PHOTOMETRIC_RGB || bits != 8)
        return TRowLayout::None;
    if (samples == 3)
        return TRowLayout::Rgb;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (samples == 4 && TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount == 1 &&
        extra) {
        if (extra[0] == EXTRASAMPLE_UNASSALPHA)
            return TRowLayout::RgbAlpha;
        if (extra[0] == EXTRASAMPLE_ASSOCALPHA)
            return TRowLayout::RgbPremultiplied;
    }
    return TRowLayout::None;
}

// Picks the QImage format and need, the bytes a stored row must hold for the copy below. The
// scanline size is checked against need so that no copy reads past the row buffer.
TCodecResult ReadRows(TTiffHandle& tiff, uint32_t width, uint32_t height, TRowLayout layout, bool minIsWhite,
                      const TReadOptions& options, QImage& image) {
    TIFF* tif = tiff.Get();
    QImage::Format format = QImage::Format_RGB32;
    // The default serves the plain Rgb layout: three bytes per pixel.
    size_t need = size_t(width) * 3;
    switch (layout) {
    case TRowLayout::Bilevel:
        format = QImage::Format_Mono;
        // One bit per pixel, rounded up to whole bytes; width 10 needs 2 bytes.
        need = (width + 7) / 8;
        break;
    case TRowLayout::Grey:
        format = QImage::Format_Grayscale8;
        need = width;
        break;
    case TRowLayout::RgbAlpha:
        format = QImage::Format_ARGB32;
        need = size_t(width) * 4;
        break;
    case TRowLayout::RgbPremultiplied:
        format = QImage::Format_ARGB32_Premultiplied;
        need = size_t(width) * 4;
        break;
    default:
        break;
    }
    image = QImage(int(width), int(height), format);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    // The bilevel bits are copied unchanged, so min-is-white is handled by making index 0 white.
    // Grey rows instead invert each value below.
    if (layout == TRowLayout::Bilevel)
        image.setColorTable(minIsWhite ? QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}
                                       : QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    if (lineSize <= 0 || size_t(lineSize) < need)
        return Damaged(tiff, QStringLiteral("the rows have no valid size"));
    std::vector<uchar> line(static_cast<size_t>(lineSize));
    // Reports progress about fifty times per picture. Height 1000 gives a report every 20 rows;
    // pictures under 50 rows report on every row.
    const uint32_t step = std::max<uint32_t>(1, height / 50);
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are requested strictly in increasing order, which libtiff's scanline interface
        // needs when strips are compressed.
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
            return Damaged(tiff, QStringLiteral("row %1 cannot be read").arg(y));
        uchar* dst = image.scanLine(int(y));
        const uchar* src = line.data();
        switch (layout) {
        case TRowLayout::Bilevel:
            std::memcpy(dst, src, need);
            break;
        case TRowLayout::Grey:
            for (uint32_t x = 0; x < width; ++x)
                dst[x] = minIsWhite ? uchar(255 - src[x]) : src[x];
            break;
        case TRowLayout::Rgb:
            for (uint32_t x = 0; x < width; ++x, src += 3)
                reinterpret_cast<QRgb*>(dst)[x] = qRgb(src[0], src[1], src[2]);
            break;
        default: // RGB with alpha, as stored
            for (uint32_t x = 0; x < width; ++x, src += 4)
                reinterpret_cast<QRgb*>(dst)[x] = qRgba(src[0], src[1], src[2], src[3]);
            break;
        }
        // Percentage of rows done; a false return from the progress callback stops the read with
        // Cancelled.
        if ((y + 1) % step == 0 && !ProgressGoesOn(options.Progress, int(100.0 * (y + 1) / height)))
            return Cancelled();
    }
    // Associated-alpha rows were stored as premultiplied pixels; converting here means both alpha
    // kinds leave as straight ARGB32.
    if (layout == TRowLayout::RgbPremultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return TCodecResult::Success();
}

// The general path: libtiff converts any photometric and depth it supports into packed 32-bit
// pixels, written straight into the image's memory.
TCodecResult ReadRgba(TTiffHandle& tiff, uint32_t width, uint32_t height, const TReadOptions& options,
                      QImage& image) {
    TIFF* tif = tiff.Get();
    char message[1024] = {};
    // The message buffer receives libtiff's reason for refusing, which becomes the failure text.
    if (!TIFFRGBAImageOK(tif, message))
        return TCodecResult::Fail(TCodecStatus::Unsupported, QString::fromLocal8Bit(message));
    TIFFRGBAImage rgba;
    if (!TIFFRGBAImageBegin(&rgba, tif, 0, message))
        return TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromLocal8Bit(message));
    // Rows come as stored; the orientation tag is applied afterwards with EXIF's rules.
    rgba.req_orientation = rgba.orientation;
    const bool alpha = rgba.alpha != 0;
    image =
        QImage(int(width), int(height), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The raster is filled as one contiguous block of width * 4 bytes per row, so any row padding
    // in the QImage would shift every row after the first.
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4) {
        TIFFRGBAImageEnd(&rgba);
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    }
    auto* raster = reinterpret_cast<uint32_t*>(image.bits());
    const uint32_t chunk = ChunkRows(tif, width, height);
    TCodecResult result = TCodecResult::Success();
    // Decodes chunk rows at a time; row_offset tells libtiff which stored row to start from.
    // Errors break out of the loop instead of returning, so TIFFRGBAImageEnd below always runs.
    for (uint32_t row = 0; row < height && result.ok(); row += chunk) {
        const uint32_t rows = std::min(chunk, height - row);
        rgba.row_offset = int(row);
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, raster + size_t(row) * width, width, rows)) {
            result = Damaged(tiff, QStringLiteral("the picture data is damaged"));
            break;
        }
        if (!ProgressGoesOn(options.Progress, int(100.0 * (row + rows) / height)))
            result = Cancelled();
    }
    TIFFRGBAImageEnd(&rgba);
    if (!result.ok())
        return result;
    // libtiff packs A B G R from the high byte down; QImage wants A R G B.
    const size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = raster[i];
        // Swaps the red and blue bytes and keeps alpha and green. For example, libtiff's opaque
        // red 0xFF0000FF becomes 0xFFFF0000.
        raster[i] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
    }
    // The image was created premultiplied for alpha pictures, to match libtiff's output; this
    // converts it to straight alpha like the other readers.
    if (alpha)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return TCodecResult::Success();
}

// 16-bit CMYK, which libtiff's RGBA conversion leaves out: the high byte of each ink,
// printed on white.
TCodecResult ReadCmyk16(TTiffHandle& tiff, uint32_t width, uint32_t height, int samples,
                        const TReadOptions& options, QImage& image) {
    // Uses only the high byte of each 16-bit ink. Each channel is (255 - ink) scaled by (255 -
    // black) / 255. For example, cyan 0x8000 with no black gives red 127.
    TIFF* tif = tiff.Get();
    image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    // The product is formed in 64 bits so that large widths cannot overflow the check. Samples
    // beyond the fourth are skipped through the per-pixel stride of samples.
    if (lineSize <= 0 || uint64_t(lineSize) < uint64_t(width) * samples * 2)
        return Damaged(tiff, QStringLiteral("the rows have no valid size"));
    // Rounding up the halved byte count gives enough 16-bit elements to hold the whole scanline.
    std::vector<uint16_t> line(static_cast<size_t>(lineSize + 1) / 2);
    const uint32_t step = std::max<uint32_t>(1, height / 50);
    for (uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
            return Damaged(tiff, QStringLiteral("row %1 cannot be read").arg(y));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (uint32_t x = 0; x < width; ++x) {
            const uint16_t* p = line.data() + size_t(x) * samples;
            const int k = 255 - (p[3] >> 8);
            dst[x] = qRgb((255 - (p[0] >> 8)) * k / 255, (255 - (p[1] >> 8)) * k / 255,
                          (255 - (p[2] >> 8)) * k / 255);
        }
        if ((y + 1) % step == 0 && !ProgressGoesOn(options.Progress, int(100.0 * (y + 1) / height)))
            return Cancelled();
    }
    return TCodecResult::Success();
}

class TTiffCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("tiff"); }
    QStringList Extensions() const override { return {"tif", "tiff"}; }
    bool Probe(const QByteArray& head, const QString&) const override { return IsTiffHead(head); }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

// Opening with QFile first reports an unreadable path as CannotOpen, keeping it apart from a file
// libtiff rejects as corrupt.
TReadResult TTiffCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, probe.errorString());
            return out;
        }
    }
    // The lease provides the handle positioned for the requested page, together with the file's
    // page count.
    const TTiffPageLease lease(path, options.Page);
    if (!lease.Handle()) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, lease.Error());
        return out;
    }
    TTiffHandle& tiff = *lease.Handle();
    TIFF* tif = tiff.Get();
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.PageCount = lease.Pages();
    params.PageIndex = options.Page;

    uint32_t width = 0, height = 0;
    // These defaults stand when a tag is missing. A missing photometric tag is tracked separately,
    // and in that case the row-copy layouts are not used.
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, orientation = ORIENTATION_TOPLEFT;
    uint16_t planar = PLANARCONFIG_CONTIG, sampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    const bool hasPhotometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1;
    // libtiff's 32-bit dimensions are clamped so they fit the signed fields.
    params.OriginalWidth = int(std::min<uint32_t>(width, INT32_MAX));
    params.OriginalHeight = int(std::min<uint32_t>(height, INT32_MAX));
    params.BitsPerSample = bits;
    params.SamplesPerPixel = samples;
    float resX = 0, resY = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Resolution counts only when both axes are positive and the unit is not RESUNIT_NONE (a bare
    // aspect ratio). Centimetres are multiplied by 2.54, so 118.11 per cm becomes about 300 dpi.
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resX) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &resY) &&
        resX > 0 && resY > 0 && unit != RESUNIT_NONE) {
        const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        params.DpiX = resX * perInch;
        params.DpiY = resY * perInch;
    }
    ReadTiffMetadata(tif, path, options.Page, params);

    // A header-only read skips all pixel work but keeps the parameters and metadata gathered
    // above.
    if (!options.HeaderOnly) {
        if (TCodecResult limit = CheckPixelLimit(width, height); !limit.ok()) {
            out.Result = limit;
            return out;
        }
        if (!ProgressGoesOn(options.Progress, 0)) {
            out.Result = Cancelled();
            return out;
        }
        uint16_t inkSet = INKSET_CMYK;
        TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
        // 16-bit CMYK is handled by its own reader only for contiguous, unsigned, stripped data
        // with a CMYK ink set.
        const bool cmyk16 = planar == PLANARCONFIG_CONTIG && sampleFormat == SAMPLEFORMAT_UINT &&
                            !TIFFIsTiled(tif) && bits == 16 && samples >= 4 &&
                            photometric == PHOTOMETRIC_SEPARATED && inkSet == INKSET_CMYK;
        const TRowLayout layout =
            hasPhotometric ? RowLayoutOf(tif, bits, samples, photometric) : TRowLayout::None;
        // Sample widths and formats libtiff's RGBA interface refuses (12 bits, floating
        // point, 32 and 64 bits) are scaled to 8 bits by our own reader.
        char refusal[1024] = {};
        // The readers are tried in this order: direct row copy, 16-bit CMYK, scaled reading for
        // data libtiff's RGBA interface refuses, and finally the RGBA interface.
        const bool scaled =
            layout == TRowLayout::None && !cmyk16 && !TIFFRGBAImageOK(tif, refusal) && CanReadScaled(tif);
        if (layout != TRowLayout::None)
            out.Result = ReadRows(tiff, width, height, layout, photometric == PHOTOMETRIC_MINISWHITE, options,
                                  out.Image);
        else if (cmyk16)
            out.Result = ReadCmyk16(tiff, width, height, samples, options, out.Image);
        else if (scaled)
            out.Result = ReadScaled(tiff, width, height, options, out.Image);
        else
            out.Result = ReadRgba(tiff, width, height, options, out.Image);
        // A failed read drops any partly filled image.
        if (!out.ok()) {
            out.Image = QImage();
            return out;
        }
        if (params.DpiX > 0) {
            // Converts dots per inch to dots per metre: 300 dpi / 0.0254 is about 11811.
            out.Image.setDotsPerMeterX(qRound(params.DpiX / 0.0254));
            out.Image.setDotsPerMeterY(qRound(params.DpiY / 0.0254));
        }
        // Separated data leaves the readers as RGB, so the reported sample count follows the
        // decoded image rather than the file.
        if (photometric == PHOTOMETRIC_SEPARATED)
            params.SamplesPerPixel = out.Image.hasAlphaChannel() ? 4 : 3; // CMYK arrives as RGB
        // Every reader delivers 8-bit samples, so deeper sources are reported as 8.
        if (bits > 8)
            params.BitsPerSample = 8;
    }
    // Applies the orientation tag with EXIF's rules, since every reader left the rows as stored.
    MakeUpright(out, orientation);
    return out;
}

TCodecResult TTiffCodec::Write(FILE* file, const QImage& image, const TImageParams& params,
                               const TProgressFn& progress) const {
    // Flushing first makes sure bytes buffered in the stdio stream reach the descriptor before
    // libtiff starts writing to it directly.
    if (std::fflush(file) != 0)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    TTiffHandle tiff;
    if (!tiff.OpenDescriptor(fileno(file), "w", QStringLiteral("output")))
        return TCodecResult::Fail(TCodecStatus::WriteFailed, tiff.Error());
    TCodecResult result = WriteTiffPage(tiff, image, params, -1, progress);
    if (!result.ok())
        return result;
    // Closing is what finishes the file through libtiff, so its failure is reported as a write
    // failure.
    if (!tiff.Close())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  tiff.Error().isEmpty() ? QStringLiteral("the file cannot be finished")
                                                         : tiff.Error());
    return TCodecResult::Success();
}

} // namespace

std::unique_ptr<TCodec> CreateTiffCodec() {
    return std::make_unique<TTiffCodec>();
}
