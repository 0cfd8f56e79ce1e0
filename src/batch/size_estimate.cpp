#include "batch/size_estimate.h"

#include "batch/format_options.h"
#include "batch/preview_builder.h"
#include "batch/run_preparation.h"
#include "engine/codecs/codec_registry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

// The side of the tiny picture that measures the bytes that do not scale.
constexpr int kFixedPartSide = 8;

struct TFileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The bytes `codec` writes for `image`: into an unnamed file that goes with its stream.
qint64 EncodedBytes(const TCodec& codec, const TZoWorkImage& image, QString* error) {
    const std::unique_ptr<FILE, TFileCloser> file(std::tmpfile());
    if (!file) {
        *error = QStringLiteral("no room for a temporary file");
        return -1;
    }
    const TCodecResult result = codec.Write(file.get(), image.Bitmap, image.Params, [](int) { return true; });
    struct stat written {};
    if (!result.ok() || std::fflush(file.get()) != 0 || ::fstat(fileno(file.get()), &written) != 0) {
        *error = result.ok() ? QStringLiteral("the trial encoding failed") : result.Message;
        return -1;
    }
    return qint64(written.st_size);
}

} // namespace

qint64 EstimateOutputBytes(const QString& source, const TConversionSettings& settings, QString* error) {
    QString why;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return qint64(-1);
    };
    const TCodec* codec = TCodecRegistry::Instance().ForExtension(GetFormatExt(settings.Format));
    if (!codec || !codec->CanWrite())
        return fail(QStringLiteral("this format cannot be written"));
    TPreviewSource preview;
    if (!ReadPreviewSource(source, preview, &why))
        return fail(why);
    const TPreviewPicture picture = BuildPreview(preview, settings, preview.Reduced.size());
    if (picture.IsNull() || picture.FinalSize.isEmpty())
        return fail(QStringLiteral("the picture could not be processed"));

    // The format step of the conversion, on the processed copy.
    TPreparedRun run;
    FillRunRecords(settings, run);
    TZoWorkImage image;
    image.Bitmap = picture.Picture;
    image.Params = preview.Params;
    ApplyFormatOptions(run.Request(), image);
    const qint64 whole = EncodedBytes(*codec, image, &why);
    if (whole < 0)
        return fail(why);
    TZoWorkImage tiny = image;
    tiny.Bitmap = image.Bitmap.copy(0, 0, std::min(kFixedPartSide, image.Bitmap.width()),
                                    std::min(kFixedPartSide, image.Bitmap.height()));
    const qint64 fixed = std::min(whole, std::max<qint64>(0, EncodedBytes(*codec, tiny, &why)));

    const double copyArea = double(image.Bitmap.width()) * image.Bitmap.height();
    const double outputArea = double(picture.FinalSize.width()) * picture.FinalSize.height();
    return fixed + qint64(double(whole - fixed) * outputArea / copyArea + 0.5);
}
