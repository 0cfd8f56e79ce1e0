// JPEG 2000 through OpenJPEG (reading only): the JP2 container and the raw codestream
// (.j2k, .j2c, .jpc). Grey, RGB and their alpha, YCC and CMYK turned into RGB, any
// precision scaled to 8 bits, subsampled components spread over the full size. The
// decoder reads from memory through our own stream, which reports progress and stops
// reading when the read is cancelled; the decoding of data already read cannot be
// interrupted. Truncated codestreams are refused (strict mode). A picture that will be
// reduced to half its size or less is decoded at a lower resolution level.
#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/whole_file.h"

#include <openjpeg.h>

#include <cstring>

namespace {

// The functions of OpenJPEG called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(TOpenJpegFunctions, VANTREL_OPENJPEG_FUNCTIONS)

// Called only once CodecFunctionsReady<TOpenJpegFunctions>() has said yes.
const TOpenJpegFunctions& OpenJpeg() {
    return *CodecFunctions<TOpenJpegFunctions>(nullptr);
}

const char kJp2Signature[] = "\x00\x00\x00\x0cjP  \r\n\x87\n";
const char kCodestreamSignature[] = "\xff\x4f\xff\x51";

struct TJp2Source {
    const QByteArray* Data = nullptr;
    qint64 Position = 0;
    const TProgressFn* Progress = nullptr;
    bool Cancelled = false;
    int LastPercent = -1;
};

OPJ_SIZE_T SourceRead(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* source = static_cast<TJp2Source*>(user);
    if (source->Cancelled)
        return OPJ_SIZE_T(-1);
    const qint64 left = source->Data->size() - source->Position;
    if (left <= 0)
        return OPJ_SIZE_T(-1);
    const qint64 n = std::min<qint64>(left, qint64(size));
    std::memcpy(buffer, source->Data->constData() + source->Position, size_t(n));
    source->Position += n;
    const int percent = int(100 * source->Position / source->Data->size());
    if (percent != source->LastPercent && source->Progress && *source->Progress) {
        source->LastPercent = percent;
        if (!(*source->Progress)(percent))
            source->Cancelled = true;
    }
    return OPJ_SIZE_T(n);
}

OPJ_OFF_T SourceSkip(OPJ_OFF_T count, void* user) {
    auto* source = static_cast<TJp2Source*>(user);
    const qint64 to = std::clamp<qint64>(source->Position + count, 0, source->Data->size());
    const OPJ_OFF_T moved = OPJ_OFF_T(to - source->Position);
    source->Position = to;
    return moved;
}

OPJ_BOOL SourceSeek(OPJ_OFF_T at, void* user) {
    auto* source = static_cast<TJp2Source*>(user);
    if (at < 0 || at > source->Data->size())
        return OPJ_FALSE;
    source->Position = at;
    return OPJ_TRUE;
}

struct TJp2Messages {
    QString First;
};

void OnError(const char* message, void* user) {
    auto* messages = static_cast<TJp2Messages*>(user);
    if (messages->First.isEmpty())
        messages->First = QString::fromLocal8Bit(message).trimmed();
}

void OnQuiet(const char*, void*) {}

// Sample of component `c` under output pixel (x, y), scaled to 0..255.
struct TComponent {
    const opj_image_comp_t* Comp = nullptr;
    int Shift = 0;  // right shift for precisions above 8
    int Max = 255;  // largest value for precisions below 8
    int Offset = 0; // added to signed samples

    void Init(const opj_image_comp_t* comp) {
        Comp = comp;
        const int prec = int(std::clamp<OPJ_UINT32>(comp->prec, 1, 31));
        Shift = prec > 8 ? prec - 8 : 0;
        Max = prec < 8 ? (1 << prec) - 1 : 255;
        Offset = comp->sgnd ? 1 << (prec - 1) : 0;
    }
    int At(int x, int y) const {
        const int cx = std::min(int(x / std::max<OPJ_UINT32>(Comp->dx, 1)), int(Comp->w) - 1);
        const int cy = std::min(int(y / std::max<OPJ_UINT32>(Comp->dy, 1)), int(Comp->h) - 1);
        int v = (Comp->data[size_t(cy) * Comp->w + cx] + Offset) >> Shift;
        if (Max != 255)
            v = v * 255 / Max;
        return std::clamp(v, 0, 255);
    }
};

QRgb FromYcc(int y, int cb, int cr) {
    const double r = y + 1.402 * (cr - 128);
    const double g = y - 0.344136 * (cb - 128) - 0.714136 * (cr - 128);
    const double b = y + 1.772 * (cb - 128);
    return qRgb(std::clamp(int(r + 0.5), 0, 255), std::clamp(int(g + 0.5), 0, 255),
                std::clamp(int(b + 0.5), 0, 255));
}

TCodecResult Convert(const opj_image_t* image, int width, int height, QImage& out) {
    const int count = int(image->numcomps);
    for (int c = 0; c < count; ++c)
        if (!image->comps[c].data || image->comps[c].w == 0 || image->comps[c].h == 0)
            return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("a component has no data"));
    const bool cmyk = image->color_space == OPJ_CLRSPC_CMYK && count >= 4;
    const bool colour = count >= 3 && image->color_space != OPJ_CLRSPC_GRAY;
    const int colourCount = cmyk ? 4 : colour ? 3 : 1;
    int alphaIndex = -1;
    for (int c = colourCount; c < count; ++c)
        if (image->comps[c].alpha) {
            alphaIndex = c;
            break;
        }
    if (alphaIndex < 0 && count == colourCount + 1 && !cmyk)
        alphaIndex = colourCount; // grey + alpha or RGB + alpha without the flag
    TComponent comps[5];
    for (int c = 0; c < colourCount; ++c)
        comps[c].Init(&image->comps[c]);
    if (alphaIndex >= 0)
        comps[4].Init(&image->comps[alphaIndex]);
    const bool ycc =
        colour && (image->color_space == OPJ_CLRSPC_SYCC || image->color_space == OPJ_CLRSPC_EYCC);

    out = QImage(width, height, alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb rgb;
            if (cmyk) {
                const int k = 255 - comps[3].At(x, y);
                rgb = qRgb((255 - comps[0].At(x, y)) * k / 255, (255 - comps[1].At(x, y)) * k / 255,
                           (255 - comps[2].At(x, y)) * k / 255);
            } else if (ycc) {
                rgb = FromYcc(comps[0].At(x, y), comps[1].At(x, y), comps[2].At(x, y));
            } else if (colour) {
                rgb = qRgb(comps[0].At(x, y), comps[1].At(x, y), comps[2].At(x, y));
            } else {
                const int g = comps[0].At(x, y);
                rgb = qRgb(g, g, g);
            }
            line[x] = alphaIndex >= 0 ? (rgb & 0x00ffffffu) | (QRgb(comps[4].At(x, y)) << 24) : rgb;
        }
    }
    return TCodecResult::Success();
}

// The number of resolution levels to leave out so that the picture still comes out at
// least MinWidth x MinHeight; 0 when the caller asks for no reduced decode.
int ReductionFor(opj_codec_t* codec, qint64 width, qint64 height, const TReadOptions& options) {
    if (options.MinWidth <= 0 && options.MinHeight <= 0)
        return 0;
    opj_codestream_info_v2_t* info = OpenJpeg().opj_get_cstr_info(codec);
    if (!info)
        return 0;
    // Every component must have the levels left out.
    int levels = info->m_default_tile_info.tccp_info && info->nbcomps > 0 ? 32 : 0;
    for (OPJ_UINT32 c = 0; c < info->nbcomps && levels > 0; ++c)
        levels = std::min(levels, int(info->m_default_tile_info.tccp_info[c].numresolutions) - 1);
    OpenJpeg().opj_destroy_cstr_info(&info);
    int reduce = 0;
    while (reduce < levels && (width >> (reduce + 1)) >= options.MinWidth &&
           (height >> (reduce + 1)) >= options.MinHeight)
        ++reduce;
    return reduce;
}

class TJpeg2000Codec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("jpeg2000"); }
    QStringList Extensions() const override { return {"jp2", "j2k", "j2c", "jpc", "jpf", "jpx"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        return head.startsWith(QByteArray(kJp2Signature, 12)) ||
               head.startsWith(QByteArray(kCodestreamSignature, 4));
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
};

TReadResult TJpeg2000Codec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    if (out.Result = CodecFunctionsReady<TOpenJpegFunctions>(); !out.ok())
        return out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    const bool container = data.startsWith(QByteArray(kJp2Signature, 12));
    if (!container && !data.startsWith(QByteArray(kCodestreamSignature, 4))) {
        out.Result = TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("not a JPEG 2000 file"));
        return out;
    }
    TJp2Source source{&data, 0, &options.Progress};
    TJp2Messages messages;
    opj_stream_t* stream = OpenJpeg().opj_stream_create(1 << 16, OPJ_TRUE);
    opj_codec_t* codec = OpenJpeg().opj_create_decompress(container ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_image_t* image = nullptr;
    auto finish = [&](TCodecResult result) {
        if (image)
            OpenJpeg().opj_image_destroy(image);
        if (codec)
            OpenJpeg().opj_destroy_codec(codec);
        if (stream)
            OpenJpeg().opj_stream_destroy(stream);
        out.Result = result;
        if (!out.ok())
            out.Image = QImage();
        return out;
    };
    auto failure = [&](const char* fallback) {
        if (source.Cancelled)
            return Cancelled();
        return TCodecResult::Fail(TCodecStatus::Corrupt,
                                  messages.First.isEmpty() ? QString::fromLatin1(fallback) : messages.First);
    };
    if (!stream || !codec)
        return finish(
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the decoder cannot be started")));
    OpenJpeg().opj_stream_set_user_data(stream, &source, nullptr);
    OpenJpeg().opj_stream_set_user_data_length(stream, OPJ_UINT64(data.size()));
    OpenJpeg().opj_stream_set_read_function(stream, SourceRead);
    OpenJpeg().opj_stream_set_skip_function(stream, SourceSkip);
    OpenJpeg().opj_stream_set_seek_function(stream, SourceSeek);
    OpenJpeg().opj_set_error_handler(codec, OnError, &messages);
    OpenJpeg().opj_set_warning_handler(codec, OnQuiet, nullptr);
    OpenJpeg().opj_set_info_handler(codec, OnQuiet, nullptr);
    opj_dparameters_t parameters;
    OpenJpeg().opj_set_default_decoder_parameters(&parameters);
    if (!OpenJpeg().opj_setup_decoder(codec, &parameters) ||
        !OpenJpeg().opj_decoder_set_strict_mode(codec, OPJ_TRUE))
        return finish(
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the decoder cannot be started")));
    if (!OpenJpeg().opj_read_header(stream, codec, &image) || !image)
        return finish(failure("the JPEG 2000 header is damaged"));

    const qint64 width = qint64(image->x1) - image->x0, height = qint64(image->y1) - image->y0;
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    params.OriginalWidth = int(std::clamp<qint64>(width, 0, INT32_MAX));
    params.OriginalHeight = int(std::clamp<qint64>(height, 0, INT32_MAX));
    params.SamplesPerPixel = int(image->numcomps);
    params.BitsPerSample = image->numcomps > 0 ? int(std::min<OPJ_UINT32>(image->comps[0].prec, 8)) : 8;
    if (options.HeaderOnly)
        return finish(TCodecResult::Success());
    if (TCodecResult limit = CheckPixelLimit(width, height); !limit.ok())
        return finish(limit);
    if (image->numcomps == 0)
        return finish(
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the picture has no components")));
    // A picture the resize will make small is decoded at a lower resolution level of the
    // codestream: a quarter of the memory and the work per level.
    const int reduce = ReductionFor(codec, width, height, options);
    if (reduce > 0 && !OpenJpeg().opj_set_decoded_resolution_factor(codec, OPJ_UINT32(reduce)))
        return finish(failure("the JPEG 2000 resolution levels are damaged"));
    if (!OpenJpeg().opj_decode(codec, stream, image) || !OpenJpeg().opj_end_decompress(codec, stream))
        return finish(failure("the JPEG 2000 data is damaged"));
    if (source.Cancelled)
        return finish(Cancelled());
    // The compressed bytes are done with: they need not stay beside the decoded samples
    // and the picture made of them.
    data = QByteArray();
    if (image->icc_profile_buf && image->icc_profile_len > 0)
        params.Icc = QByteArray(reinterpret_cast<const char*>(image->icc_profile_buf),
                                qsizetype(image->icc_profile_len));
    // Sizes on the reduced grid, as OpenJPEG works them out.
    auto reduced = [reduce](qint64 v) { return (v + (qint64(1) << reduce) - 1) >> reduce; };
    const qint64 outWidth = reduced(image->x1) - reduced(image->x0);
    const qint64 outHeight = reduced(image->y1) - reduced(image->y0);
    TCodecResult converted = Convert(image, int(outWidth), int(outHeight), out.Image);
    if (converted.ok())
        params.SamplesPerPixel = out.Image.hasAlphaChannel() ? 4 : 3;
    return finish(converted);
}

} // namespace

std::unique_ptr<TCodec> CreateJpeg2000Codec() {
    return std::make_unique<TJpeg2000Codec>();
}
