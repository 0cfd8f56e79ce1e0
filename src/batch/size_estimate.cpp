#include "batch/size_estimate.h"

#include "batch/format_options.h"
#include "batch/preview_builder.h"
#include "batch/reduced_decode.h"
#include "batch/run_plan.h"
#include "codecs/codec_registry.h"
#include "codecs/image_io.h"
#include "imaging/correction.h"
#include "imaging/resample.h"
#include "operations/resize_manager.h"
#include "operations/size_math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// The side of the tiny picture that measures the header's bytes, which do not scale.
constexpr int kFixedPartSide = 8;
// The sample regions: a grid of kSampleGrid x kSampleGrid, spread evenly over the
// picture so that sky, subject and ground all count. Measured on photos against real
// conversions: a 3 x 3 grid missed the detail of pictures with one sharp subject on a
// blurred ground (WebP and AVIF a quarter too small); 5 x 5 smaller regions served
// JPEG and PNG best but left the encoders that adapt to the picture (WebP, AVIF,
// JPEG XL) too little of each region to judge it by.
constexpr int kSampleGrid = 4;
// The largest side of a sample region at the output's scale: sixteen of them make at
// most 1.6 megapixels, which the common writers encode in a small part of a second.
constexpr int kMaxSampleSide = 320;
// Sample sides are multiples of the largest block a writer codes at once (JPEG's 16 x 16
// unit with halved chroma), so that no block holds parts of two regions.
constexpr int kBlockSide = 16;
// From this scale of the copy against the output on, the copy is the output's scale
// for the estimate: the samples could not make it better.
constexpr double kSameScale = 0.9;
// Fewer bytes than this for the copy's samples (beyond the header) say the regions
// are all but flat: their ratio would be noise.
constexpr qint64 kLeastSampleBytes = 64;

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

// `picture` with the format step of the conversion, as the writer gets it.
TZoWorkImage Formatted(const TConversionSettings& settings, const QImage& picture,
                       const TImageParams& params) {
    TZoWorkImage image;
    image.Bitmap = picture;
    image.Params = params;
    ApplyFormatOptions(settings, image);
    return image;
}

// `image` without the metadata blocks the writer would embed. Their bytes do not grow
// with the picture, yet not all of them are the same for every size of it (a writer
// may add an EXIF thumbnail only to a picture larger than the thumbnail), so the
// pixels' bytes are measured without them.
TZoWorkImage WithoutMetadata(TZoWorkImage image) {
    image.Params.Exif.clear();
    image.Params.Iptc.clear();
    image.Params.Xmp.clear();
    image.Params.Icc.clear();
    return image;
}

int RoundToBlock(double side) {
    return std::max(kBlockSide, int(std::lround(side / kBlockSide)) * kBlockSide);
}

// The tiles side by side, kSampleGrid to a row, in one picture of the first tile's
// format: one encoding for all, its fixed part paid once.
QImage Mosaic(const std::vector<QImage>& tiles, int side) {
    QImage mosaic(side * kSampleGrid, side * kSampleGrid, tiles.front().format());
    if (mosaic.isNull())
        return mosaic;
    mosaic.fill(0);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const QImage tile = tiles[i].convertToFormat(mosaic.format());
        const int x = int(i % kSampleGrid) * side, y = int(i / kSampleGrid) * side;
        const int rowBytes = tile.width() * tile.depth() / 8;
        for (int row = 0; row < tile.height(); ++row)
            std::memcpy(mosaic.scanLine(y + row) + x * mosaic.depth() / 8, tile.constScanLine(row),
                        size_t(rowBytes));
    }
    return mosaic;
}

// The sample regions of `source` at the output's scale (cut from the source as the
// conversion decodes and scales it) and at the copy's scale, unless `samples` holds
// them already. False with the reason when the file cannot be read again; no regions
// (and true) when the output is too small for them.
bool CutSamples(const TPreviewSource& source, const TConversionSettings& settings, double copyScale,
                TEstimateSamples& samples, QString* error) {
    const QSize sourceSize = source.SourceSize.isEmpty() ? source.Reduced.size() : source.SourceSize;
    const int Ow = sourceSize.width(), Oh = sourceSize.height();
    int Rw, Rh;
    GetResampleSize(Ow, Oh, settings.Resize, Rw, Rh);
    TReadOptions options;
    AskReducedDecode(source.File, 0, settings.Resize, options);
    const int filterCode = int(ResampleFilterFor(settings.Resize, false));
    if (samples.File == source.File && samples.CopyKey == source.Reduced.cacheKey() &&
        samples.Resample == QSize(Rw, Rh) &&
        samples.LeastDecode == QSize(options.MinWidth, options.MinHeight) && samples.Filter == filterCode &&
        samples.CopyScale == copyScale)
        return true;
    samples = TEstimateSamples();
    samples.File = source.File;
    samples.CopyKey = source.Reduced.cacheKey();
    samples.Resample = QSize(Rw, Rh);
    samples.LeastDecode = QSize(options.MinWidth, options.MinHeight);
    samples.Filter = filterCode;
    samples.CopyScale = copyScale;
    samples.WholeWidth = Rw;

    // The regions' sides at the two scales, both whole blocks.
    int copySide = std::max(kBlockSide, int(kMaxSampleSide * copyScale) / kBlockSide * kBlockSide);
    int outputSide = RoundToBlock(copySide / copyScale);
    const int room = std::min(Rw, Rh) / kSampleGrid;
    if (outputSide > room) {
        outputSide = room / kBlockSide * kBlockSide;
        copySide = RoundToBlock(outputSide * copyScale);
    }
    if (outputSide < kBlockSide)
        return true;

    // The source as the conversion decodes it.
    TZoWorkImage decoded;
    const TCodecResult read = ReadWorkImage(source.File, 0, options, decoded);
    if (!read.ok() || decoded.Bitmap.isNull()) {
        samples = TEstimateSamples();
        *error = read.ok() ? QStringLiteral("the reader delivered no picture") : read.Message;
        return false;
    }
    const QImage& full = decoded.Bitmap;
    const bool reducedDecode = full.width() < Ow;
    const Imaging::TResampleFilter filter = ResampleFilterFor(settings.Resize, reducedDecode);

    // A region of the source (in its own pixels) cut from `picture` and scaled to side x side.
    // Cut from the decoded source, it begins on the source's block grid: a JPEG saved
    // again at its own size keeps the blocks it had, and a cut across them would show
    // their edges as detail the whole picture does not have.
    auto cut = [&](const QImage& picture, const QRectF& region, int side, Imaging::TResampleFilter with,
                   bool onBlockGrid) {
        const double sx = double(picture.width()) / Ow, sy = double(picture.height()) / Oh;
        QRect area = QRectF(region.x() * sx, region.y() * sy, region.width() * sx, region.height() * sy)
                         .toAlignedRect();
        if (onBlockGrid)
            area.moveTo(area.x() / kBlockSide * kBlockSide, area.y() / kBlockSide * kBlockSide);
        area = area.intersected(picture.rect());
        const QImage part = picture.copy(area);
        return part.size() == QSize(side, side) ? part : Imaging::Resample(part, side, side, with);
    };
    const double regionW = double(outputSide) * Ow / Rw, regionH = double(outputSide) * Oh / Rh;
    for (int row = 0; row < kSampleGrid; ++row) {
        for (int column = 0; column < kSampleGrid; ++column) {
            const double cx = Ow * (2 * column + 1) / (2.0 * kSampleGrid);
            const double cy = Oh * (2 * row + 1) / (2.0 * kSampleGrid);
            const QRectF region(std::clamp(cx - regionW / 2, 0.0, std::max(0.0, Ow - regionW)),
                                std::clamp(cy - regionH / 2, 0.0, std::max(0.0, Oh - regionH)), regionW,
                                regionH);
            QImage output = cut(full, region, outputSide, filter, true);
            QImage copy = cut(source.Reduced, region, copySide, Imaging::TResampleFilter::Bilinear, false);
            if (output.isNull() || copy.isNull()) {
                samples = TEstimateSamples();
                *error = QStringLiteral("no memory for the sample regions");
                return false;
            }
            samples.AtOutput.push_back(std::move(output));
            samples.AtCopy.push_back(std::move(copy));
        }
    }
    samples.OutputSide = outputSide;
    samples.CopySide = copySide;
    return true;
}

// How many bytes an output pixel costs against a pixel of the copy, measured on the
// same regions of the picture at the two scales. 1 when the copy is at the output's
// scale or the regions are too flat to tell; -1 with the reason when the file cannot
// be read again.
double DetailRatio(const TPreviewSource& source, const TConversionSettings& settings, const TCodec& codec,
                   qint64 header, double copyScale, TEstimateSamples& samples, QString* error) {
    if (copyScale >= kSameScale || copyScale <= 0 || source.Reduced.isNull())
        return 1;
    if (!CutSamples(source, settings, copyScale, samples, error))
        return -1;
    if (samples.AtOutput.empty())
        return 1;
    // Corrected as the conversion corrects the whole (its blur at the whole's scale) and
    // as the preview corrects the copy.
    const TCorrectionInfo correction = CorrectionForConversion(settings.Correction);
    const TCorrectionInfo previewCorrection = PreviewCorrection(correction, 1.0L / copyScale);
    std::vector<QImage> atOutput = samples.AtOutput, atCopy = samples.AtCopy;
    for (size_t i = 0; i < atOutput.size(); ++i) {
        if (!ProcCorrection(correction, atOutput[i], samples.WholeWidth) ||
            !ProcCorrection(previewCorrection, atCopy[i])) {
            *error = QStringLiteral("no memory for the sample regions");
            return -1;
        }
    }
    const int outputSide = samples.OutputSide, copySide = samples.CopySide;
    const QImage outputMosaic = Mosaic(atOutput, outputSide);
    // The copy's samples in the pixel format the conversion's are in (a grey source
    // stays grey in both).
    QImage copyMosaic = Mosaic(atCopy, copySide);
    if (!outputMosaic.isNull() && !copyMosaic.isNull() && copyMosaic.format() != outputMosaic.format())
        copyMosaic = copyMosaic.convertToFormat(outputMosaic.format());
    if (outputMosaic.isNull() || copyMosaic.isNull()) {
        *error = QStringLiteral("no memory for the sample regions");
        return -1;
    }
    const qint64 outputBytes =
        EncodedBytes(codec, WithoutMetadata(Formatted(settings, outputMosaic, source.Params)), error);
    const qint64 copyBytes =
        EncodedBytes(codec, WithoutMetadata(Formatted(settings, copyMosaic, source.Params)), error);
    if (outputBytes < 0 || copyBytes < 0)
        return -1;
    if (copyBytes - header < kLeastSampleBytes)
        return 1;
    const double outputPerPixel =
        double(std::max<qint64>(outputBytes - header, 1)) / (double(outputSide) * outputSide);
    const double copyPerPixel = double(copyBytes - header) / (double(copySide) * copySide);
    return outputPerPixel / copyPerPixel;
}

} // namespace

qint64 EstimateOutputBytes(const QString& source, const TConversionSettings& settings, QString* error) {
    QString why;
    TPreviewSource preview;
    if (!ReadPreviewSource(source, preview, &why)) {
        if (error)
            *error = why;
        return -1;
    }
    return EstimateOutputBytes(preview, settings, error);
}

qint64 EstimateOutputBytes(const TPreviewSource& preview, const TConversionSettings& asked, QString* error,
                           TEstimateSamples* samples) {
    const TConversionSettings settings = RunSettings(asked);
    QString why;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return qint64(-1);
    };
    const TCodec* codec = TCodecRegistry::Instance().ForExtension(GetFormatExt(settings.Format));
    if (!codec || !codec->CanWrite())
        return fail(QStringLiteral("this format cannot be written"));
    if (preview.Reduced.isNull())
        return fail(QStringLiteral("the picture could not be read"));
    const TPreviewPicture picture = BuildPreview(preview, settings, preview.Reduced.size());
    if (picture.IsNull() || picture.FinalSize.isEmpty())
        return fail(QStringLiteral("the picture could not be processed"));

    // The format step of the conversion, on the processed copy. The file's parts: the
    // metadata (as the copy carries it), the header and the pixels.
    const TZoWorkImage image = Formatted(settings, picture.Picture, preview.Params);
    const TZoWorkImage bare = WithoutMetadata(image);
    const qint64 whole = EncodedBytes(*codec, image, &why);
    const qint64 pixelsWhole = whole < 0 ? -1 : EncodedBytes(*codec, bare, &why);
    if (whole < 0 || pixelsWhole < 0)
        return fail(why);
    const qint64 metadata = std::max<qint64>(0, whole - pixelsWhole);
    TZoWorkImage tiny = bare;
    tiny.Bitmap = bare.Bitmap.copy(0, 0, std::min(kFixedPartSide, bare.Bitmap.width()),
                                   std::min(kFixedPartSide, bare.Bitmap.height()));
    const qint64 header = std::min(pixelsWhole, std::max<qint64>(0, EncodedBytes(*codec, tiny, &why)));

    TEstimateSamples ownSamples;
    const double detail = DetailRatio(preview, settings, *codec, header, picture.CopyScale,
                                      samples ? *samples : ownSamples, &why);
    if (detail < 0)
        return fail(why);
    const double copyArea = double(bare.Bitmap.width()) * bare.Bitmap.height();
    const double outputArea = double(picture.FinalSize.width()) * picture.FinalSize.height();
    return metadata + header + qint64(double(pixelsWhole - header) * outputArea / copyArea * detail + 0.5);
}
