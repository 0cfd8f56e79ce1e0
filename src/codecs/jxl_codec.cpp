// JPEG XL through libjxl: the codestream and the ISO container, of an animation the
// first frame as it is shown. The decoder is fed the file in pieces, so a cancel is seen
// between them; it turns the picture upright itself (the codestream's orientation is
// the one that counts, and the EXIF block's tag is set to 1). EXIF and XMP come from the
// container's boxes (compressed ones too), the ICC profile from the codestream when the
// pixels are not plain sRGB.
//
// The writer encodes lossless, or lossy at the record's distance (given as a distance
// or as a quality worked out into one as cjxl does), with the record's effort. EXIF and
// XMP go into container boxes beside the codestream, the ICC profile into the
// codestream (without one the pixels are declared sRGB). A cancel is seen before the
// encode and between the pieces of output.
#include "codecs/byte_io.h"
#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/embedded_metadata.h"
#include "codecs/exif_orientation.h"
#include "codecs/iso_boxes.h"
#include "codecs/whole_file.h"

#include <jxl/decode.h>
#include <jxl/encode.h>

#include <cstring>
#include <memory>

namespace {

// The functions of libjxl called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(TJxlFunctions, VANTREL_JXL_FUNCTIONS)

// Called only once CodecFunctionsReady<TJxlFunctions>() has said yes.
const TJxlFunctions& Jxl() {
    return *CodecFunctions<TJxlFunctions>(nullptr);
}

struct TDecoderFree {
    void operator()(JxlDecoder* d) const { Jxl().JxlDecoderDestroy(d); }
};
struct TEncoderFree {
    void operator()(JxlEncoder* e) const { Jxl().JxlEncoderDestroy(e); }
};

constexpr qsizetype kPiece = 256 * 1024;
// Metadata boxes larger than this are left out rather than held in memory.
constexpr qsizetype kMaxBoxBytes = 16 * 1024 * 1024;

TCodecResult Damaged() {
    return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the JPEG XL data is damaged"));
}

bool IsPlainSrgb(const JxlColorEncoding& c) {
    return c.white_point == JXL_WHITE_POINT_D65 && c.transfer_function == JXL_TRANSFER_FUNCTION_SRGB &&
           (c.color_space == JXL_COLOR_SPACE_GRAY ||
            (c.color_space == JXL_COLOR_SPACE_RGB && c.primaries == JXL_PRIMARIES_SRGB));
}

// The ICC profile of the decoded pixels; none for plain sRGB.
QByteArray PixelProfile(const JxlDecoder* decoder) {
    JxlColorEncoding encoding;
    if (Jxl().JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                                 &encoding) == JXL_DEC_SUCCESS &&
        IsPlainSrgb(encoding))
        return {};
    size_t size = 0;
    if (Jxl().JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) !=
            JXL_DEC_SUCCESS ||
        size == 0 || size > size_t(kMaxBoxBytes))
        return {};
    QByteArray icc(qsizetype(size), Qt::Uninitialized);
    if (Jxl().JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                             reinterpret_cast<uint8_t*>(icc.data()), size) != JXL_DEC_SUCCESS)
        return {};
    return icc;
}

// A metadata box being filled by the decoder.
struct TBoxReader {
    QByteArray* Target = nullptr;
    QByteArray Buffer;

    void Start(JxlDecoder* decoder, QByteArray* target) {
        Target = target;
        Buffer.resize(64 * 1024);
        Jxl().JxlDecoderSetBoxBuffer(decoder, reinterpret_cast<uint8_t*>(Buffer.data()),
                                     size_t(Buffer.size()));
    }
    // More room for the box; false when it is too large to keep.
    bool Grow(JxlDecoder* decoder) {
        const qsizetype used = Buffer.size() - qsizetype(Jxl().JxlDecoderReleaseBoxBuffer(decoder));
        if (Buffer.size() * 2 > kMaxBoxBytes) {
            Target = nullptr;
            return false;
        }
        Buffer.resize(Buffer.size() * 2);
        Jxl().JxlDecoderSetBoxBuffer(decoder, reinterpret_cast<uint8_t*>(Buffer.data() + used),
                                     size_t(Buffer.size() - used));
        return true;
    }
    void Finish(JxlDecoder* decoder) {
        if (!Target)
            return;
        const qsizetype unused = qsizetype(Jxl().JxlDecoderReleaseBoxBuffer(decoder));
        Buffer.truncate(Buffer.size() - unused);
        *Target = Buffer;
        Target = nullptr;
    }
};

class TJxlCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("jxl"); }
    QStringList Extensions() const override { return {"jxl"}; }
    // The bare code stream's two bytes or the container's signature box; asked here
    // rather than of libjxl, which is loaded only for a file that is one.
    bool Probe(const QByteArray& head, const QString&) const override {
        static const QByteArray kCodestream("\xff\x0a", 2);
        static const QByteArray kContainer("\0\0\0\x0cJXL \r\n\x87\n", 12);
        return head.startsWith(kCodestream) || head.startsWith(kContainer);
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override;
    bool CanWrite() const override { return true; }
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TReadResult TJxlCodec::Read(const QString& path, const TReadOptions& options) const {
    TReadResult out;
    if (out.Result = CodecFunctionsReady<TJxlFunctions>(); !out.ok())
        return out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    std::unique_ptr<JxlDecoder, TDecoderFree> owned(Jxl().JxlDecoderCreate(nullptr));
    JxlDecoder* decoder = owned.get();
    int events = JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_BOX;
    if (!options.HeaderOnly)
        events |= JXL_DEC_FULL_IMAGE;
    if (!decoder || Jxl().JxlDecoderSubscribeEvents(decoder, events) != JXL_DEC_SUCCESS ||
        Jxl().JxlDecoderSetDecompressBoxes(decoder, JXL_TRUE) != JXL_DEC_SUCCESS) {
        out.Result =
            TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the decoder cannot be started"));
        return out;
    }
    TImageParams& params = out.Params;
    params.SourceFormat = Name();
    JxlBasicInfo info{};
    JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    TBoxReader box;
    QByteArray exifBox;
    qsizetype fed = 0;
    auto fail = [&](TCodecResult result) {
        out.Result = result;
        out.Image = QImage();
        return out;
    };
    for (;;) {
        const JxlDecoderStatus status = Jxl().JxlDecoderProcessInput(decoder);
        if (status == JXL_DEC_ERROR)
            return fail(Damaged());
        if (status == JXL_DEC_NEED_MORE_INPUT) {
            const qsizetype unused = qsizetype(Jxl().JxlDecoderReleaseInput(decoder));
            if (fed >= data.size())
                return fail(TCodecResult::Fail(TCodecStatus::Corrupt,
                                               QStringLiteral("the JPEG XL file is cut short")));
            if (!options.HeaderOnly && !ProgressGoesOn(options.Progress, int(100 * fed / data.size())))
                return fail(Cancelled());
            const qsizetype from = fed - unused;
            fed = std::min(data.size(), fed + kPiece);
            Jxl().JxlDecoderSetInput(decoder, reinterpret_cast<const uint8_t*>(data.constData() + from),
                                     size_t(fed - from));
            if (fed == data.size())
                Jxl().JxlDecoderCloseInput(decoder);
        } else if (status == JXL_DEC_BASIC_INFO) {
            if (Jxl().JxlDecoderGetBasicInfo(decoder, &info) != JXL_DEC_SUCCESS)
                return fail(Damaged());
            // The decoder turns the picture itself and gives the upright size.
            params.OriginalWidth = int(info.xsize);
            params.OriginalHeight = int(info.ysize);
            params.BitsPerSample = int(std::min<uint32_t>(info.bits_per_sample, 8));
            params.SamplesPerPixel = info.alpha_bits > 0 ? 4 : 3;
            if (info.alpha_bits > 0) {
                format.num_channels = 4;
                Jxl().JxlDecoderSetUnpremultiplyAlpha(decoder, JXL_TRUE);
            }
            if (!options.HeaderOnly) {
                if (TCodecResult limit = CheckPixelLimit(params.OriginalWidth, params.OriginalHeight);
                    !limit.ok())
                    return fail(limit);
            }
        } else if (status == JXL_DEC_COLOR_ENCODING) {
            params.Icc = PixelProfile(decoder);
        } else if (status == JXL_DEC_BOX) {
            box.Finish(decoder);
            JxlBoxType type;
            if (Jxl().JxlDecoderGetBoxType(decoder, type, JXL_TRUE) == JXL_DEC_SUCCESS) {
                const QByteArray name(type, 4);
                if (name == "Exif" && exifBox.isEmpty())
                    box.Start(decoder, &exifBox);
                else if (name == "xml " && params.Xmp.isEmpty())
                    box.Start(decoder, &params.Xmp);
            }
        } else if (status == JXL_DEC_BOX_NEED_MORE_OUTPUT) {
            if (!box.Grow(decoder))
                Jxl().JxlDecoderReleaseBoxBuffer(decoder); // too large: left out
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            out.Image = QImage(params.OriginalWidth, params.OriginalHeight,
                               format.num_channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            size_t needed = 0;
            if (out.Image.isNull())
                return fail(TCodecResult::Fail(TCodecStatus::TooLarge,
                                               QStringLiteral("not enough memory for the picture")));
            if (Jxl().JxlDecoderImageOutBufferSize(decoder, &format, &needed) != JXL_DEC_SUCCESS ||
                needed > size_t(out.Image.sizeInBytes()) ||
                Jxl().JxlDecoderSetImageOutBuffer(decoder, &format, out.Image.bits(),
                                                  size_t(out.Image.sizeInBytes())) != JXL_DEC_SUCCESS)
                return fail(Damaged());
        } else if (status == JXL_DEC_FULL_IMAGE) {
            break; // the first frame, composed as it is shown
        } else if (status == JXL_DEC_SUCCESS) {
            box.Finish(decoder);
            if (!options.HeaderOnly)
                return fail(TCodecResult::Fail(TCodecStatus::Corrupt,
                                               QStringLiteral("the JPEG XL file has no picture")));
            break;
        }
    }
    if (params.OriginalWidth <= 0 || params.OriginalHeight <= 0)
        return fail(Damaged());
    params.Exif = TiffOfIsoExif(exifBox);
    params.SourceOrientation = params.Exif.isEmpty() ? 0 : ExifOrientation(params.Exif);
    params.Exif = WithExifOrientation(params.Exif, 1);
    if (!out.Image.isNull())
        out.Image = std::move(out.Image).convertToFormat(format.num_channels == 4 ? QImage::Format_ARGB32
                                                                                  : QImage::Format_RGB32);
    return out;
}

// ---------------------------------------------------------------- writing

// cjxl's reading of a quality as a Butteraugli distance: 90 gives 1 (visually lossless),
// 100 the smallest distance of 0.1; below 30 the distance grows faster.
double DistanceOfQuality(int quality) {
    const double q = std::clamp(quality, 0, 100);
    const double distance = q >= 30 ? 0.1 + (100 - q) * 0.09 : 53.0 / 3000.0 * q * q - 23.0 / 20.0 * q + 25.0;
    return std::clamp(distance, 0.1, 25.0);
}

TCodecResult EncoderFailed() {
    return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the JPEG XL encoder failed"));
}

// An 'Exif' box: the offset to the TIFF header (none) and the TIFF structure.
QByteArray ExifBox(const QByteArray& tiff) {
    return QByteArray(4, '\0') + tiff;
}

bool AddBox(JxlEncoder* encoder, const char* type, const QByteArray& contents) {
    JxlBoxType boxType;
    std::memcpy(boxType, type, 4);
    return Jxl().JxlEncoderAddBox(encoder, boxType, reinterpret_cast<const uint8_t*>(contents.constData()),
                                  size_t(contents.size()), JXL_FALSE) == JXL_ENC_SUCCESS;
}

TCodecResult TJxlCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                              const TProgressFn& progress) const {
    if (const TCodecResult ready = CodecFunctionsReady<TJxlFunctions>(); !ready.ok())
        return ready;
    TJxlFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TJxlFormatInfo>(params.WriteOptions))
        options = std::get<TJxlFormatInfo>(params.WriteOptions);
    const bool alpha = source.hasAlphaChannel();
    const QImage picture = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (picture.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    if (!ProgressGoesOn(progress, 0))
        return Cancelled();
    const TEmbeddedMetadata metadata = MetadataForRgbOutput(params, picture);

    std::unique_ptr<JxlEncoder, TEncoderFree> owned(Jxl().JxlEncoderCreate(nullptr));
    JxlEncoder* encoder = owned.get();
    if (!encoder)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the JPEG XL encoder cannot be started"));
    JxlBasicInfo info;
    Jxl().JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(picture.width());
    info.ysize = uint32_t(picture.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.alpha_bits = alpha ? 8 : 0;
    info.num_extra_channels = alpha ? 1 : 0;
    // Lossless coding keeps the samples as they are; lossy coding works in XYB.
    info.uses_original_profile = options.Lossless ? JXL_TRUE : JXL_FALSE;
    if (Jxl().JxlEncoderSetBasicInfo(encoder, &info) != JXL_ENC_SUCCESS)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the picture cannot be stored as JPEG XL (%1 x %2 pixels)")
                                      .arg(picture.width())
                                      .arg(picture.height()));
    bool ok = true;
    if (!metadata.Icc.isEmpty()) {
        ok =
            Jxl().JxlEncoderSetICCProfile(encoder, reinterpret_cast<const uint8_t*>(metadata.Icc.constData()),
                                          size_t(metadata.Icc.size())) == JXL_ENC_SUCCESS;
    }
    if (metadata.Icc.isEmpty() || !ok) { // a profile libjxl refuses leaves the pixels sRGB
        JxlColorEncoding srgb;
        Jxl().JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
        ok = Jxl().JxlEncoderSetColorEncoding(encoder, &srgb) == JXL_ENC_SUCCESS;
    }
    if (ok && (!metadata.Exif.isEmpty() || !metadata.Xmp.isEmpty())) {
        ok = Jxl().JxlEncoderUseBoxes(encoder) == JXL_ENC_SUCCESS;
        if (ok && !metadata.Exif.isEmpty())
            ok = AddBox(encoder, "Exif", ExifBox(metadata.Exif));
        if (ok && !metadata.Xmp.isEmpty())
            ok = AddBox(encoder, "xml ", metadata.Xmp);
    }
    JxlEncoderFrameSettings* frame = ok ? Jxl().JxlEncoderFrameSettingsCreate(encoder, nullptr) : nullptr;
    if (!frame)
        return EncoderFailed();
    const double distance = options.Target == 1 ? options.Distance : DistanceOfQuality(options.Quality);
    ok = Jxl().JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_EFFORT,
                                                std::clamp(options.Effort, 1, 9)) == JXL_ENC_SUCCESS &&
         // Lossless keeps the colour under transparent pixels too, as the other lossless writers do.
         Jxl().JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_KEEP_INVISIBLE,
                                                options.Lossless ? 1 : 0) == JXL_ENC_SUCCESS &&
         (options.Lossless
              ? Jxl().JxlEncoderSetFrameLossless(frame, JXL_TRUE)
              : Jxl().JxlEncoderSetFrameDistance(frame, float(std::clamp(distance, 0.1, 25.0)))) ==
             JXL_ENC_SUCCESS;
    // The rows of QImage are padded to 4 bytes.
    const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    ok = ok && Jxl().JxlEncoderAddImageFrame(frame, &format, picture.constBits(),
                                             size_t(picture.sizeInBytes())) == JXL_ENC_SUCCESS;
    if (!ok)
        return EncoderFailed();
    Jxl().JxlEncoderCloseInput(encoder);

    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        uint8_t* next = reinterpret_cast<uint8_t*>(bytes.data() + used);
        size_t available = size_t(bytes.size() - used);
        const JxlEncoderStatus status = Jxl().JxlEncoderProcessOutput(encoder, &next, &available);
        used = bytes.size() - qsizetype(available);
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            return EncoderFailed();
        if (!ProgressGoesOn(progress, 50))
            return Cancelled();
        bytes.resize(bytes.size() * 2);
    }
    bytes.truncate(used);
    if (!ProgressGoesOn(progress, 100))
        return Cancelled();
    return WriteAll(file, bytes);
}

} // namespace

std::unique_ptr<TCodec> CreateJxlCodec() {
    return std::make_unique<TJxlCodec>();
}
