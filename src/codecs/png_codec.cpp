// PNG through libpng: every bit depth in (16-bit reduced to 8, palettes and tRNS to
// alpha), and out as 32-bit RGBA, 24-bit RGB or an 8-bit palette with the record's
// zlib level, row filter and interlacing. libpng writes the chunks, filters and
// interlaces the rows (unfiltered ones are laid out here); libdeflate compresses them
// (png_deflate_writer.h).
#include "codecs/codec_list.h"
#include "codecs/file_handle.h"
#include "codecs/icc_fit.h"
#include "codecs/png_deflate_writer.h"
#include "engine/activity_notes.h"

#include <csetjmp>
#include <cstring>
#include <optional>
#include <png.h>

namespace {

struct TPngState {
    char Message[256] = {};
    const TProgressFn* Progress = nullptr;
    bool Cancelled = false;
    int Rows = 1;
    int Passes = 1;
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    std::snprintf(state->Message, sizeof(state->Message), "%s", message);
    png_longjmp(png, 1);
}

// libpng's warnings (a profile it does not like, a chunk it skips) are worth keeping
// in the activity log, never worth failing a file for.
// Writes through stdio like libpng's own writer, but a short write names the
// system's reason ("No space left on device") instead of "Write Error".
void OnPngWrite(png_structp png, png_bytep data, size_t length) {
    FILE* file = static_cast<FILE*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, file) != length)
        png_error(png, std::strerror(errno));
}

void OnPngFlush(png_structp png) {
    std::fflush(static_cast<FILE*>(png_get_io_ptr(png)));
}

// libpng's output with stored image data, on its way to libdeflate.
void OnPngDeflateWrite(png_structp png, png_bytep data, size_t length) {
    auto* writer = static_cast<TPngDeflateWriter*>(png_get_io_ptr(png));
    if (!writer->Append(data, length))
        png_error(png, writer->Error());
}

void OnPngDeflateFlush(png_structp) {}

void OnPngWarning(png_structp, png_const_charp message) {
    NoteWarning(QStringLiteral("libpng: ") + message);
}

void OnPngRow(png_structp png, png_uint_32 row, int pass) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    if (!state->Progress || !*state->Progress)
        return;
    const int percent =
        int((100.0 * (pass * double(state->Rows) + row)) / (double(state->Rows) * state->Passes));
    // libpng counts rows from 1: check at the first row and every 64th after it, so a
    // picture of fewer than 64 rows is checked too.
    if (row % 64 == 1 && !(*state->Progress)(std::min(percent, 100))) {
        state->Cancelled = true;
        std::snprintf(state->Message, sizeof(state->Message), "cancelled");
        png_longjmp(png, 1);
    }
}

// Rows without a row filter (filter "None", the start value) are the pixels as PNG
// orders them behind a zero byte: made here in one pass straight into the deflater's
// buffer. Handing them to libpng instead cost a copy, its byte swaps, and a checksum of
// zlib's stored stream and of each stored chunk, all thrown away (a fifth of what a
// small picture costs besides libdeflate). False when the progress callback said stop.
bool FillUnfilteredRows(const QImage& image, int colorType, uint8_t* out, const TProgressFn& progress) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        if (y % 64 == 0 && !ProgressGoesOn(progress, int(100.0 * y / image.height())))
            return false;
        *out++ = 0; // filter type None
        const uchar* line = image.constScanLine(y);
        switch (colorType) {
        case PNG_COLOR_TYPE_RGB_ALPHA:
            // 0xAARRGGBB in memory order B, G, R, A becomes R, G, B, A.
            for (int x = 0; x < width; ++x, out += 4) {
                uint32_t v;
                std::memcpy(&v, line + 4 * x, 4);
                v = (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
                std::memcpy(out, &v, 4);
            }
            break;
        case PNG_COLOR_TYPE_RGB:
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = line[4 * x + 2];
                out[1] = line[4 * x + 1];
                out[2] = line[4 * x];
            }
            break;
        default: // grey and palette: a byte a pixel, as stored
            std::memcpy(out, line, size_t(width));
            out += width;
            break;
        }
    }
    return true;
}

constexpr int kPngFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_PAETH,
                               PNG_FILTER_UP,   PNG_FILTER_AVG, PNG_ALL_FILTERS};

class TPngCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("png"); }
    QStringList Extensions() const override { return {"png"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        return head.size() >= 8 &&
               png_sig_cmp(reinterpret_cast<png_const_bytep>(head.constData()), 0, 8) == 0;
    }
    bool CanWrite() const override { return true; }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TPngCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    TFileHandle file(path, "rb");
    if (!file) {
        out.Result = TCodecResult::Fail(TCodecStatus::CannotOpen, file.Error());
        return out;
    }
    TPngState state;
    state.Progress = &options.Progress;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("out of memory"));
        return out;
    }
    QImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.Image = QImage();
        out.Result = state.Cancelled
                         ? Cancelled()
                         : TCodecResult::Fail(TCodecStatus::Corrupt, QString::fromUtf8(state.Message));
        return out;
    }
    png_init_io(png, file.Get());
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = int(width);
    params.OriginalHeight = int(height);
    params.BitsPerSample = bitDepth;
    params.SamplesPerPixel = png_get_channels(png, info);
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
        params.DpiX = resX * 0.0254;
        params.DpiY = resY * 0.0254;
    }
    png_charp iccName = nullptr;
    int iccCompression = 0;
    png_bytep iccData = nullptr;
    png_uint_32 iccLen = 0;
    if (png_get_iCCP(png, info, &iccName, &iccCompression, &iccData, &iccLen))
        params.Icc = QByteArray(reinterpret_cast<const char*>(iccData), int(iccLen));
    png_textp texts = nullptr;
    int textCount = 0;
    if (png_get_text(png, info, &texts, &textCount) > 0)
        for (int i = 0; i < textCount; ++i)
            if (std::strcmp(texts[i].key, "XML:com.adobe.xmp") == 0)
                params.Xmp = QByteArray(
                    texts[i].text, int(texts[i].itxt_length ? texts[i].itxt_length : texts[i].text_length));
    png_bytep exif = nullptr;
    png_uint_32 exifLen = 0;
    if (png_get_eXIf_1(png, info, &exifLen, &exif) && exif)
        params.Exif = QByteArray(reinterpret_cast<const char*>(exif), int(exifLen));

    if (options.HeaderOnly) {
        png_destroy_read_struct(&png, &info, nullptr);
        return out;
    }
    if (TCodecResult limit = CheckPixelLimit(width, height); !limit.ok()) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.Result = limit;
        return out;
    }

    // Everything becomes 8-bit BGRA in memory, the layout of QImage's ARGB32.
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    const bool gray = !(colorType & PNG_COLOR_MASK_COLOR) && colorType != PNG_COLOR_TYPE_PALETTE;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (gray && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    QImage::Format format;
    if (gray && !hasAlpha) {
        format = QImage::Format_Grayscale8;
    } else {
        if (gray)
            png_set_gray_to_rgb(png);
        png_set_bgr(png);
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        format = hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
    state.Passes = png_set_interlace_handling(png);
    state.Rows = int(height);
    png_set_read_status_fn(png, OnPngRow);
    png_read_update_info(png, info);

    image = QImage(int(width), int(height), format);
    if (image.isNull())
        png_error(png, "out of memory");
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.scanLine(int(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.Image = std::move(image);
    return out;
}

TCodecResult TPngCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progressFn) const {
    TPngFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TPngFormatInfo>(params.WriteOptions))
        options = std::get<TPngFormatInfo>(params.WriteOptions);

    // The pixels arrive already in the depth the format step chose; the writer stores
    // palettes as palettes, grey as grey, and everything else by its alpha.
    const auto [image, colorType] = [&]() -> std::pair<QImage, int> {
        switch (source.format()) {
        case QImage::Format_Indexed8:
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return {source.convertToFormat(QImage::Format_Indexed8), PNG_COLOR_TYPE_PALETTE};
        case QImage::Format_Grayscale8:
            return {source, PNG_COLOR_TYPE_GRAY};
        default:
            if (source.hasAlphaChannel())
                return {source.convertToFormat(QImage::Format_ARGB32), PNG_COLOR_TYPE_RGB_ALPHA};
            return {source.convertToFormat(QImage::Format_RGB32), PNG_COLOR_TYPE_RGB};
        }
    }();

    TPngState state;
    state.Progress = &progressFn;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("out of memory"));
    }
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    std::vector<png_bytep> rows;
    std::optional<TPngDeflateWriter> deflater;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return state.Cancelled
                   ? Cancelled()
                   : TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromUtf8(state.Message));
    }
    // libpng stores the rows uncompressed; at level 1 and above libdeflate compresses them,
    // all at once. A picture whose image data would need more than kWholeDeflateBytes
    // beside the picture goes through zlib's stream instead, so that a large picture
    // costs little more than itself (the run's memory budget counts on that).
    constexpr size_t kWholeDeflateBytes = size_t(16) << 20;
    const int level = std::clamp(options.Compression, 0, 9);
    const bool interlaced = options.Interlaced;
    const int bitsPerPixel = colorType == PNG_COLOR_TYPE_RGB         ? 24
                             : colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 32
                                                                     : 8;
    const size_t filteredSize = TPngDeflateWriter::FilteredSize(
        png_uint_32(image.width()), png_uint_32(image.height()), bitsPerPixel, interlaced);
    const bool wholeDeflate = level > 0 && filteredSize <= kWholeDeflateBytes;
    if (wholeDeflate) {
        deflater.emplace(file, level, filteredSize);
        png_set_write_fn(png, &*deflater, OnPngDeflateWrite, OnPngDeflateFlush);
    } else {
        png_set_write_fn(png, file, OnPngWrite, OnPngFlush);
    }
    // The checks libpng makes of what it is given to store (an ICC profile above all)
    // are warnings for a writer: whatever it refuses is left out, the file is written.
    png_set_benign_errors(png, 1);
    // A profile that only differs from libpng's idea of sRGB is the source's own: kept.
    png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);
    png_set_compression_level(png, wholeDeflate ? 0 : level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngFilters[std::clamp(options.PngFilter, 0, 5)]);
    const int interlace = interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, colorType, interlace,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        const QList<QRgb> table = image.colorTable();
        bool anyAlpha = false;
        for (QRgb c : table) {
            palette.push_back({png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
            paletteAlpha.push_back(png_byte(qAlpha(c)));
            anyAlpha |= qAlpha(c) != 255;
        }
        if (palette.empty())
            palette.push_back({0, 0, 0});
        png_set_PLTE(png, info, palette.data(), int(std::min<size_t>(palette.size(), 256)));
        if (anyAlpha)
            png_set_tRNS(png, info, paletteAlpha.data(), int(std::min<size_t>(paletteAlpha.size(), 256)),
                         nullptr);
    }
    if (params.DpiX > 0 && params.DpiY > 0)
        png_set_pHYs(png, info, png_uint_32(std::lround(params.DpiX / 0.0254)),
                     png_uint_32(std::lround(params.DpiY / 0.0254)), PNG_RESOLUTION_METER);
    // Grey PNGs take grey profiles only, the colour types RGB profiles only.
    const QByteArray icc =
        IccForPixels(params.Icc, colorType == PNG_COLOR_TYPE_GRAY ? TIccPixels::Grey : TIccPixels::Rgb);
    if (!icc.isEmpty())
        png_set_iCCP(png, info, "icc", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(icc.constData()), png_uint_32(icc.size()));
    png_write_info(png, info);
    if (deflater && !interlaced && kPngFilters[std::clamp(options.PngFilter, 0, 5)] == PNG_FILTER_NONE) {
        // libpng has written everything before the image data; nothing of ours follows it.
        png_destroy_write_struct(&png, &info);
        if (!FillUnfilteredRows(image, colorType, deflater->RowsToFill(filteredSize), progressFn))
            return Cancelled();
        if (!deflater->Finish())
            return TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(deflater->Error()));
        return TCodecResult::Success();
    }
    if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png);
    if (colorType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    state.Passes = png_set_interlace_handling(png);
    state.Rows = image.height();
    png_set_write_status_fn(png, OnPngRow);
    rows.resize(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.constScanLine(y));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (deflater && !deflater->Finish())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QString::fromLocal8Bit(deflater->Error()));
    return TCodecResult::Success();
}

} // namespace

std::unique_ptr<TCodec> CreatePngCodec() {
    return std::make_unique<TPngCodec>();
}
