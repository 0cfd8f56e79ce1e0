// WebP through libwebp: lossy and lossless pictures with or without alpha, decoded
// incrementally so a cancel is seen between pieces; of an animation the first frame as
// it is shown. EXIF, XMP and ICC come from the container's chunks and go back into them.
// The writer encodes with the record's quality, lossless switch and effort (libwebp's
// method) and stops when its progress hook is told to.
#include "codecs/byte_io.h"
#include "codecs/codec_list.h"
#include "codecs/embedded_metadata.h"
#include "codecs/exif_orientation.h"
#include "codecs/whole_file.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

namespace {

// Turns libwebp's decode status into the messages this codec reports; any code not listed gets the
// generic text.
QString StatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return QStringLiteral("not enough memory for the picture");
    case VP8_STATUS_INVALID_PARAM:
        return QStringLiteral("the picture's parameters are invalid");
    case VP8_STATUS_BITSTREAM_ERROR:
        return QStringLiteral("the WebP data is damaged");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return QStringLiteral("the WebP file uses a feature that cannot be read");
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return QStringLiteral("the WebP file is cut short");
    default:
        return QStringLiteral("the WebP file cannot be decoded");
    }
}

QByteArray Chunk(const WebPDemuxer* demux, const char* fourcc) {
    WebPChunkIterator it;
    QByteArray bytes;
    // Only the first chunk of the kind is taken, and none leaves the array empty. The iterator is
    // released either way.
    if (WebPDemuxGetChunk(demux, fourcc, 1, &it))
        bytes = QByteArray(reinterpret_cast<const char*>(it.chunk.bytes), qsizetype(it.chunk.size));
    WebPDemuxReleaseChunkIterator(&it);
    return bytes;
}

void ReadMetadata(const QByteArray& data, TImageParams& params) {
    const WebPData whole{reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())};
    // A file the demuxer refuses leaves the metadata fields as they were, without failing the
    // read.
    WebPDemuxer* demux = WebPDemux(&whole);
    if (!demux)
        return;
    params.Exif = Chunk(demux, "EXIF");
    if (params.Exif.startsWith(QByteArray("Exif\0\0", 6))) // some writers keep the JPEG header
        params.Exif.remove(0, 6);
    params.Xmp = Chunk(demux, "XMP ");
    params.Icc = Chunk(demux, "ICCP");
    WebPDemuxDelete(demux);
}

TCodecResult DecodeStill(const QByteArray& data, WebPDecoderConfig& config, const TReadOptions& options,
                         QImage& image) {
    config.output.colorspace = MODE_BGRA; // QImage's ARGB32 byte order
    // The decoder writes straight into the image's pixels using its stride and size, so no copy
    // follows. The image must already have the picture's size and a 4-byte-per-pixel format.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    // Created with no data and fed piece by piece below, so the loop can stop between pieces.
    WebPIDecoder* decoder = WebPIDecode(nullptr, 0, &config);
    if (!decoder)
        return TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(VP8_STATUS_INVALID_PARAM));
    // A 600 KiB file is fed as 256, 256 and 88 KiB pieces, reporting 42, 85 and 100 percent.
    constexpr qsizetype kPiece = 256 * 1024;
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    TCodecResult result = TCodecResult::Success();
    // Stops once libwebp reports anything other than SUSPENDED (finished or failed), or when the
    // data runs out.
    for (qsizetype at = 0; at < data.size() && status == VP8_STATUS_SUSPENDED;) {
        const qsizetype n = std::min(kPiece, data.size() - at);
        status = WebPIAppend(decoder, reinterpret_cast<const uint8_t*>(data.constData() + at), size_t(n));
        at += n;
        if (!ProgressGoesOn(options.Progress, int(100 * at / data.size()))) {
            result = Cancelled();
            break;
        }
    }
    // Deleted before the result is examined, so neither a cancel nor a failure leaves the decoder
    // allocated.
    WebPIDelete(decoder);
    if (!result.ok())
        return result;
    // Still suspended after the last byte means the stream ended early, which is reported as cut
    // short.
    if (status == VP8_STATUS_SUSPENDED)
        status = VP8_STATUS_NOT_ENOUGH_DATA;
    if (status != VP8_STATUS_OK)
        return TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(status));
    return TCodecResult::Success();
}

// Composites the first frame on the animation canvas and copies it into the image, whose size must
// equal the canvas.
TCodecResult DecodeFirstFrame(const QByteArray& data, QImage& image) {
    const WebPData whole{reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(VP8_STATUS_INVALID_PARAM));
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&whole, &options);
    if (!decoder)
        return TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(VP8_STATUS_BITSTREAM_ERROR));
    WebPAnimInfo info;
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    TCodecResult result = TCodecResult::Success();
    // Every failure here is reported as damaged data, including a canvas whose size differs from
    // what WebPGetFeatures gave.
    if (!WebPAnimDecoderGetInfo(decoder, &info) || int(info.canvas_width) != image.width() ||
        int(info.canvas_height) != image.height() || !WebPAnimDecoderGetNext(decoder, &pixels, &timestamp) ||
        !pixels) {
        result = TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(VP8_STATUS_BITSTREAM_ERROR));
    } else {
        // The frame buffer belongs to the decoder and is freed with it below, so its rows are
        // copied out first. Canvas rows are packed at width × 4 bytes.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), pixels + size_t(y) * image.width() * 4, size_t(image.width()) * 4);
    }
    WebPAnimDecoderDelete(decoder);
    return result;
}

class TWebpCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("webp"); }
    QStringList Extensions() const override { return {"webp"}; }
    // WebP is a RIFF container with WEBP as its form type at byte 8, so a 12-byte head is enough.
    bool Probe(const QByteArray& head, const QString&) const override {
        return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    bool CanWrite() const override { return true; }
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TWebpCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    QByteArray data;
    // The file is read whole, up to kMaxWholeFileBytes, because the demuxer and both decoders work
    // on the full data.
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(VP8_STATUS_INVALID_PARAM));
        return out;
    }
    // Fills config.input. DecodeStill then passes the same config on to the incremental decoder.
    const VP8StatusCode status = WebPGetFeatures(reinterpret_cast<const uint8_t*>(data.constData()),
                                                 size_t(data.size()), &config.input);
    if (status != VP8_STATUS_OK) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, StatusText(status));
        return out;
    }
    const WebPBitstreamFeatures& features = config.input;
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = features.width;
    params.OriginalHeight = features.height;
    params.BitsPerSample = 8;
    // These fields and the metadata below are filled even for header-only reads.
    params.SamplesPerPixel = features.has_alpha ? 4 : 3;
    ReadMetadata(data, params);
    // The orientation comes from the Exif just read and is handed to MakeUpright at the end of
    // every successful path.
    const int orientation = ExifOrientation(params.Exif);
    if (!options.HeaderOnly) {
        // Runs before the allocation, so an oversized header is refused before any memory is
        // requested.
        if (out.Result = CheckPixelLimit(features.width, features.height); !out.ok())
            return out;
        out.Image = QImage(features.width, features.height,
                           features.has_alpha || features.has_animation ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
        if (out.Image.isNull()) {
            out.Result = TCodecResult::Fail(TCodecStatus::TooLarge,
                                            QStringLiteral("not enough memory for the picture"));
            return out;
        }
        // A cancel before decoding starts drops the blank image too.
        if (!ProgressGoesOn(options.Progress, 0)) {
            out.Result = Cancelled();
            out.Image = QImage();
            return out;
        }
        out.Result = features.has_animation ? DecodeFirstFrame(data, out.Image)
                                            : DecodeStill(data, config, options, out.Image);
        // On a failure or cancel the partly decoded image is dropped, so callers get no
        // half-filled pixels.
        if (!out.ok()) {
            out.Image = QImage();
            return out;
        }
    }
    MakeUpright(out, orientation);
    return out;
}

// ---------------------------------------------------------------- writing

const char* EncodeErrorText(WebPEncodingError error) {
    // Both out-of-memory codes share one text, and other codes get the generic one. Write reports
    // a user abort as Cancelled instead of calling this.
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
        return "not enough memory to encode the picture";
    case VP8_ENC_ERROR_BAD_DIMENSION:
        return "the picture is larger than WebP allows (16383 pixels a side)";
    case VP8_ENC_ERROR_FILE_TOO_BIG:
        return "the picture is too large for a WebP file";
    default:
        return "the WebP encoder failed";
    }
}

// libwebp calls this while encoding. user_data carries Write's progress callback, and returning 0
// makes libwebp stop with VP8_ENC_ERROR_USER_ABORT.
int OnEncodeProgress(int percent, const WebPPicture* picture) {
    const auto* progress = static_cast<const TProgressFn*>(picture->user_data);
    return ProgressGoesOn(*progress, percent) ? 1 : 0;
}

// The encoded picture with the metadata chunks around it, as one file.
TCodecResult Assemble(const WebPMemoryWriter& bitstream, const TEmbeddedMetadata& metadata,
                      QByteArray& file) {
    WebPMux* mux = WebPMuxNew();
    if (!mux)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory to write the file"));
    const WebPData image{bitstream.mem, bitstream.size};
    // With copy_data 0 the mux points into the bitstream's memory, so the bitstream must stay
    // alive until assembly is done. That is why Write clears it only afterwards.
    bool ok = WebPMuxSetImage(mux, &image, 0) == WEBP_MUX_OK;
    const struct {
        const char* FourCc;
        const QByteArray& Bytes;
    } chunks[] = {{"ICCP", metadata.Icc}, {"EXIF", metadata.Exif}, {"XMP ", metadata.Xmp}};
    for (const auto& chunk : chunks) {
        if (!ok || chunk.Bytes.isEmpty())
            continue;
        const WebPData data{reinterpret_cast<const uint8_t*>(chunk.Bytes.constData()),
                            size_t(chunk.Bytes.size())};
        ok = WebPMuxSetChunk(mux, chunk.FourCc, &data, 1) == WEBP_MUX_OK;
    }
    WebPData assembled{nullptr, 0};
    // Assembly is tried only if every step above succeeded. The assembled buffer is copied into
    // the QByteArray and then freed on every path.
    ok = ok && WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    if (ok)
        file = QByteArray(reinterpret_cast<const char*>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return ok ? TCodecResult::Success()
              : TCodecResult::Fail(TCodecStatus::WriteFailed,
                                   QStringLiteral("the WebP container cannot be made"));
}

TCodecResult TWebpCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                               const TProgressFn& progress) const {
    TWebpFormatInfo options;
    // Without WebP write options in the record, TWebpFormatInfo's defaults apply.
    if (params.HasWriteOptions && std::holds_alternative<TWebpFormatInfo>(params.WriteOptions))
        options = std::get<TWebpFormatInfo>(params.WriteOptions);
    const bool alpha = source.hasAlphaChannel();
    // ARGB32 and RGB32 supply the BGRA or BGRX bytes that the import calls below expect.
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));

    WebPConfig config;
    if (!WebPConfigInit(&config))
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the WebP encoder cannot be started"));
    config.lossless = options.Lossless ? 1 : 0;
    // Quality outside 0..100 and effort outside 0..6 are clamped, so an effort of 9 becomes method
    // 6.
    config.quality = float(std::clamp(options.Quality, 0, 100));
    config.method = std::clamp(options.Effort, 0, 6);
    if (options.Lossless) {
        config.quality = 75; // for lossless coding libwebp reads the quality as effort
        config.exact = 1;    // keep the colour under transparent pixels, as the other lossless writers do
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the WebP encoder cannot be started"));
    picture.use_argb = 1;
    picture.width = image.width();
    picture.height = image.height();
    // The encoded bitstream is collected in memory so the metadata chunks can be wrapped around it
    // before anything reaches the file.
    WebPMemoryWriter bitstream;
    WebPMemoryWriterInit(&bitstream);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &bitstream;
    picture.progress_hook = OnEncodeProgress;
    // OnEncodeProgress only reads the callback through this pointer.
    picture.user_data = const_cast<TProgressFn*>(&progress);
    const int stride = int(image.bytesPerLine());
    // Without alpha, the BGRX import ignores the unused high byte of RGB32.
    const bool imported = alpha ? WebPPictureImportBGRA(&picture, image.constBits(), stride)
                                : WebPPictureImportBGRX(&picture, image.constBits(), stride);
    TCodecResult result = TCodecResult::Success();
    if (!imported)
        result = TCodecResult::Fail(TCodecStatus::WriteFailed,
                                    QString::fromLatin1(EncodeErrorText(picture.error_code)));
    else if (!WebPEncode(&config, &picture))
        result = picture.error_code == VP8_ENC_ERROR_USER_ABORT
                     ? Cancelled()
                     : TCodecResult::Fail(TCodecStatus::WriteFailed,
                                          QString::fromLatin1(EncodeErrorText(picture.error_code)));
    // The picture is freed on every path. The bitstream stays alive until Assemble has finished
    // with it.
    WebPPictureFree(&picture);
    QByteArray bytes;
    if (result.ok())
        result = Assemble(bitstream, MetadataForRgbOutput(params, image), bytes);
    WebPMemoryWriterClear(&bitstream);
    // Nothing reaches the file unless both encoding and assembly succeeded.
    return result.ok() ? WriteAll(file, bytes) : result;
}

} // namespace

// Each call makes a new codec object.
std::unique_ptr<TCodec> CreateWebpCodec() {
    return std::make_unique<TWebpCodec>();
}
