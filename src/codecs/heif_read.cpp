// libheif decodes with the container's transformations applied (crop, rotation,
// mirroring). Phone pictures carry their orientation that way; some encoders only
// write it into the EXIF block, so the EXIF orientation is applied when the container
// has no rotation or mirroring of its own, and is set to 1 either way.
//
// libheif cannot stop a decode once it has begun: a cancel is seen before the decode,
// between the tiles of a grid picture (where libheif reports progress), and honoured
// when the decode returns.
#include "codecs/heif_read.h"

#include "codecs/codec_libraries.h"
#include "codecs/codec_library_functions.h"
#include "codecs/codec_list.h"
#include "codecs/exif_orientation.h"
#include "codecs/iso_boxes.h"
#include "codecs/whole_file.h"

#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace {

// The functions of libheif called here, bound on the first file that needs them.
VANTREL_CODEC_FUNCTION_TABLE(THeifFunctions, VANTREL_HEIF_FUNCTIONS)

// Called only once CodecFunctionsReady<THeifFunctions>() has said yes.
const THeifFunctions& Heif() {
    // Every caller is reached only after ReadHeifFile has checked CodecFunctionsReady, so the
    // table is already bound when this dereferences it.
    return *CodecFunctions<THeifFunctions>(nullptr);
}

// Each deleter releases one kind of libheif object through the bound table; std::unique_ptr never
// calls them on a null pointer, so handles left null by failed calls are fine.
struct TContextFree {
    void operator()(heif_context* c) const { Heif().heif_context_free(c); }
};
struct THandleFree {
    void operator()(heif_image_handle* h) const { Heif().heif_image_handle_release(h); }
};
struct TImageFree {
    void operator()(heif_image* i) const { Heif().heif_image_release(i); }
};
struct TOptionsFree {
    void operator()(heif_decoding_options* o) const { Heif().heif_decoding_options_free(o); }
};

// What a libheif error means for the batch.
struct TErrorKind {
    heif_error_code Code;
    TCodecStatus Status;
};
// Only these codes are treated as something other than a damaged file; Failure maps every other
// code to Corrupt.
constexpr TErrorKind kErrorKinds[] = {
    {heif_error_Unsupported_filetype, TCodecStatus::Unsupported},
    {heif_error_Unsupported_feature, TCodecStatus::Unsupported},
    {heif_error_Memory_allocation_error, TCodecStatus::TooLarge},
};

TCodecResult Failure(const heif_error& error) {
    TCodecStatus status = TCodecStatus::Corrupt;
    for (const TErrorKind& kind : kErrorKinds)
        if (kind.Code == error.code)
            status = kind.Status;
    // libheif can return an empty or "Success" message alongside an error code, and both are
    // replaced with a generic reason.
    QString text = QString::fromUtf8(error.message ? error.message : "").trimmed();
    if (text.isEmpty() || text == QLatin1String("Success"))
        text = QStringLiteral("the file cannot be decoded");
    return TCodecResult::Fail(status, text);
}

QByteArray MetadataBlock(const heif_image_handle* handle, heif_item_id id) {
    // A zero size yields an empty block, and an empty block is also returned when the copy fails,
    // so callers only see complete metadata.
    QByteArray block(qsizetype(Heif().heif_image_handle_get_metadata_size(handle, id)), Qt::Uninitialized);
    if (block.isEmpty() ||
        Heif().heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    return block;
}

void ReadMetadata(const heif_image_handle* handle, TImageParams& params) {
    const int count = Heif().heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    std::vector<heif_item_id> ids(size_t(std::max(count, 0)));
    Heif().heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
    // Only the first EXIF block and the first RDF/XML block are kept; later blocks of the same
    // kind are skipped because the fields are already filled.
    for (heif_item_id id : ids) {
        const QByteArray type = Heif().heif_image_handle_get_metadata_type(handle, id);
        const QByteArray content = Heif().heif_image_handle_get_metadata_content_type(handle, id);
        if (type == "Exif" && params.Exif.isEmpty())
            params.Exif = TiffOfIsoExif(MetadataBlock(handle, id));
        else if (type == "mime" && content == "application/rdf+xml" && params.Xmp.isEmpty())
            params.Xmp = MetadataBlock(handle, id);
    }
    const heif_color_profile_type profile = Heif().heif_image_handle_get_color_profile_type(handle);
    // Only these two profile types carry raw ICC bytes; other colour descriptions are not copied
    // into Icc.
    if (profile == heif_color_profile_type_prof || profile == heif_color_profile_type_rICC) {
        QByteArray icc(qsizetype(Heif().heif_image_handle_get_raw_color_profile_size(handle)),
                       Qt::Uninitialized);
        if (!icc.isEmpty() &&
            Heif().heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            params.Icc = icc;
    }
}

// The caller's progress, reached from libheif's tile callbacks.
struct TDecodeProgress {
    const TProgressFn* Progress = nullptr;
    int Total = 0;
    bool Stopped = false;
};

// libheif reports the number of steps here, which OnProgress uses as the denominator.
void OnStart(heif_progress_step, int total, void* user) {
    static_cast<TDecodeProgress*>(user)->Total = total;
}

void OnProgress(heif_progress_step, int done, void* user) {
    auto* progress = static_cast<TDecodeProgress*>(user);
    // For example with 12 tiles and 3 done the caller sees 25 percent; a Total of 0 means no
    // division and no report. A refusal only sets Stopped, because libheif cannot be interrupted.
    if (progress->Total > 0 && !ProgressGoesOn(*progress->Progress, 100 * done / progress->Total))
        progress->Stopped = true;
}

// An end callback is given, although it does nothing.
void OnEnd(heif_progress_step, void*) {}

TCodecResult Decode(const heif_image_handle* handle, const TReadOptions& options, QImage& out) {
    const bool alpha = Heif().heif_image_handle_has_alpha_channel(handle);
    TDecodeProgress progress{&options.Progress};
    std::unique_ptr<heif_decoding_options, TOptionsFree> decoding(Heif().heif_decoding_options_alloc());
    // High bit depth pictures are delivered at 8 bits, matching the BitsPerSample cap of 8 set by
    // ReadHeifFile.
    decoding->convert_hdr_to_8bit = 1;
    decoding->start_progress = OnStart;
    decoding->on_progress = OnProgress;
    decoding->end_progress = OnEnd;
    decoding->progress_user_data = &progress;
    heif_image* decoded = nullptr;
    const heif_error error = Heif().heif_decode_image(
        handle, &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, decoding.get());
    std::unique_ptr<heif_image, TImageFree> image(decoded);
    // The cancel is checked before the error code, so a stopped decode reports Cancelled even if
    // libheif also returned an error.
    if (progress.Stopped)
        return Cancelled();
    if (error.code != heif_error_Ok)
        return Failure(error);
    int stride = 0;
    const uint8_t* plane =
        Heif().heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = Heif().heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = Heif().heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0)
        return TCodecResult::Fail(TCodecStatus::Corrupt, QStringLiteral("the decoder gave no picture"));
    // The view wraps libheif's plane with its own stride and no copy; convertToFormat makes an
    // owned copy before `image` releases the plane at return.
    const QImage view(plane, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    out = view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return TCodecResult::Fail(TCodecStatus::TooLarge,
                                  QStringLiteral("not enough memory for the picture"));
    return TCodecResult::Success();
}

} // namespace

TReadResult ReadHeifFile(const QString& path, const TReadOptions& options, const QString& format) {
    TReadResult out;
    // A missing or unbindable libheif ends the read here, before the file is read.
    if (out.Result = CodecFunctionsReady<THeifFunctions>(); !out.ok())
        return out;
    QByteArray data;
    if (out.Result = ReadWholeFile(path, kMaxWholeFileBytes, data); !out.ok())
        return out;
    std::unique_ptr<heif_context, TContextFree> context(Heif().heif_context_alloc());
    // The batch already converts one picture per core.
    Heif().heif_context_set_max_decoding_threads(context.get(), 0);
    // The context reads the buffer without copying it; `data` is declared before `context`, so it
    // is destroyed after the context and outlives every use.
    heif_error error = Heif().heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                                         size_t(data.size()), nullptr);
    heif_image_handle* primary = nullptr;
    if (error.code == heif_error_Ok)
        error = Heif().heif_context_get_primary_image_handle(context.get(), &primary);
    std::unique_ptr<heif_image_handle, THandleFree> handle(primary);
    if (error.code != heif_error_Ok) {
        out.Result = Failure(error);
        return out;
    }
    TImageParams& params = out.Params;
    params.SourceFormat = format;
    params.OriginalWidth = Heif().heif_image_handle_get_width(handle.get());
    params.OriginalHeight = Heif().heif_image_handle_get_height(handle.get());
    // Clamped to 1..8, for example a 10-bit picture reports 8, since Decode delivers 8-bit
    // samples.
    params.BitsPerSample =
        std::min(8, std::max(1, Heif().heif_image_handle_get_luma_bits_per_pixel(handle.get())));
    params.SamplesPerPixel = Heif().heif_image_handle_has_alpha_channel(handle.get()) ? 4 : 3;
    ReadMetadata(handle.get(), params);
    const int exifOrientation = ExifOrientation(params.Exif);
    // SourceOrientation is 0 when the file has no EXIF, and otherwise whatever ExifOrientation
    // read from it.
    params.SourceOrientation = params.Exif.isEmpty() ? 0 : exifOrientation;
    // When the container has its own rotation or mirroring, libheif has already applied it, so the
    // EXIF value is ignored; in every case the stored EXIF is reset to 1 so the output is not
    // rotated twice.
    const int orientation = IsoHasOrientationProperty(data) ? 1 : exifOrientation;
    params.Exif = WithExifOrientation(params.Exif, 1);
    if (!options.HeaderOnly) {
        if (out.Result = CheckPixelLimit(params.OriginalWidth, params.OriginalHeight); !out.ok())
            return out;
        // A cancel before decoding starts avoids the decode, which cannot be stopped once it
        // begins.
        if (!ProgressGoesOn(options.Progress, 0)) {
            out.Result = Cancelled();
            return out;
        }
        if (out.Result = Decode(handle.get(), options, out.Image); !out.ok()) {
            out.Image = QImage();
            return out;
        }
        if (!ProgressGoesOn(options.Progress, 100)) {
            out.Result = Cancelled();
            out.Image = QImage();
            return out;
        }
    }
    // Reached for header-only reads as well as full decodes, with the orientation chosen above.
    MakeUpright(out, orientation);
    return out;
}
