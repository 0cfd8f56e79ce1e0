// AVIF: read through libheif with Debian's AV1 decoders (as HEIC is), written through
// libavif with its AV1 encoder. The record's quality 0..100 becomes AV1's quantiser
// 63..0 for colour and alpha alike; from quality 90 up the chroma is kept at full
// resolution (4:4:4), below it is halved both ways (4:2:0) as photos usually are.
// libavif reports no progress: a cancel is seen before the encode and after it.
#include "codecs/byte_io.h"
#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/embedded_metadata.h"
#include "codecs/heif_read.h"
#include "codecs/iso_boxes.h"

#include <avif/avif.h>

#include <memory>

namespace {

// The functions of libavif called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(TAvifFunctions, VANTREL_AVIF_FUNCTIONS)

// Called only once CodecFunctionsReady<TAvifFunctions>() has said yes.
const TAvifFunctions& Avif() {
    return *CodecFunctions<TAvifFunctions>(nullptr);
}

struct TAvifImageFree {
    void operator()(avifImage* image) const { Avif().avifImageDestroy(image); }
};
struct TAvifEncoderFree {
    void operator()(avifEncoder* encoder) const { Avif().avifEncoderDestroy(encoder); }
};

constexpr int kFullChromaQuality = 90;

int QuantizerOf(int quality) {
    return (100 - std::clamp(quality, 0, 100)) * AVIF_QUANTIZER_WORST_QUALITY / 100;
}

TCodecResult Failed(avifResult result) {
    return TCodecResult::Fail(TCodecStatus::WriteFailed,
                              QStringLiteral("the AVIF encoder failed: %1")
                                  .arg(QString::fromUtf8(Avif().avifResultToString(result))));
}

class TAvifCodec final : public TCodec {
public:
    QString Name() const override { return QStringLiteral("avif"); }
    QStringList Extensions() const override { return {"avif"}; }
    bool Probe(const QByteArray& head, const QString&) const override {
        return IsAvifBrands(IsoBrands(head));
    }
    TReadResult Read(const QString& path, const TReadOptions& options) const override {
        return ReadHeifFile(path, options, Name());
    }
    bool CanWrite() const override { return true; }
    TCodecResult Write(FILE* file, const QImage& image, const TImageParams& params,
                       const TProgressFn& progress) const override;
};

TCodecResult TAvifCodec::Write(FILE* file, const QImage& source, const TImageParams& params,
                               const TProgressFn& progress) const {
    if (const TCodecResult ready = CodecFunctionsReady<TAvifFunctions>(); !ready.ok())
        return ready;
    TAvifFormatInfo options;
    if (params.HasWriteOptions && std::holds_alternative<TAvifFormatInfo>(params.WriteOptions))
        options = std::get<TAvifFormatInfo>(params.WriteOptions);
    const bool alpha = source.hasAlphaChannel();
    const QImage picture = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    if (!ProgressGoesOn(progress, 0))
        return Cancelled();

    const avifPixelFormat chroma =
        options.Quality >= kFullChromaQuality ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420;
    std::unique_ptr<avifImage, TAvifImageFree> image(
        Avif().avifImageCreate(uint32_t(picture.width()), uint32_t(picture.height()), 8, chroma));
    if (!image)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("not enough memory for the picture"));
    avifRGBImage rgb;
    Avif().avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_BGRA; // QImage's ARGB32 and RGB32 byte order
    rgb.ignoreAlpha = alpha ? AVIF_FALSE : AVIF_TRUE;
    rgb.pixels = const_cast<uint8_t*>(picture.constBits());
    rgb.rowBytes = uint32_t(picture.bytesPerLine());
    if (const avifResult converted = Avif().avifImageRGBToYUV(image.get(), &rgb); converted != AVIF_RESULT_OK)
        return Failed(converted);

    const TEmbeddedMetadata metadata = MetadataForRgbOutput(params, picture);
    if (!metadata.Icc.isEmpty())
        Avif().avifImageSetProfileICC(image.get(), reinterpret_cast<const uint8_t*>(metadata.Icc.constData()),
                                      size_t(metadata.Icc.size()));
    if (!metadata.Exif.isEmpty())
        Avif().avifImageSetMetadataExif(image.get(),
                                        reinterpret_cast<const uint8_t*>(metadata.Exif.constData()),
                                        size_t(metadata.Exif.size()));
    if (!metadata.Xmp.isEmpty())
        Avif().avifImageSetMetadataXMP(image.get(),
                                       reinterpret_cast<const uint8_t*>(metadata.Xmp.constData()),
                                       size_t(metadata.Xmp.size()));
    // The picture is upright: no rotation from the EXIF block's tag.
    image->transformFlags = AVIF_TRANSFORM_NONE;

    std::unique_ptr<avifEncoder, TAvifEncoderFree> encoder(Avif().avifEncoderCreate());
    if (!encoder)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the AVIF encoder cannot be started"));
    encoder->maxThreads = 1; // the batch already encodes one picture per core
    encoder->speed = std::clamp(options.Speed, AVIF_SPEED_SLOWEST, AVIF_SPEED_FASTEST);
    encoder->minQuantizer = encoder->maxQuantizer = QuantizerOf(options.Quality);
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = QuantizerOf(options.Quality);
    avifRWData output = AVIF_DATA_EMPTY;
    const avifResult written = Avif().avifEncoderWrite(encoder.get(), image.get(), &output);
    const QByteArray bytes(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
    Avif().avifRWDataFree(&output);
    if (written != AVIF_RESULT_OK)
        return Failed(written);
    if (!ProgressGoesOn(progress, 100))
        return Cancelled();
    return WriteAll(file, bytes);
}

} // namespace

std::unique_ptr<TCodec> CreateAvifCodec() {
    return std::make_unique<TAvifCodec>();
}
