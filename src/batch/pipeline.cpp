#include "batch/pipeline.h"

#include "batch/format_options.h"
#include "engine/rotation_list.h"
#include "imaging/correction.h"
#include "imaging/rotate.h"
#include "operations/border_manager.h"
#include "operations/crop_image.h"
#include "operations/resize_manager.h"
#include "operations/size_math.h"

namespace {

// Share of `total` not covered by `used`; nothing when there is no total.
double BlankShare(int total, int used, double current) {
    return total != 0 ? double(float(total - used) / float(total)) : current;
}

} // namespace

TZoPipeline::TZoPipeline()
    : FResizeManager(&TZoResizeManager::Instance()), FBorderManager(&TZoBorderManager::Instance()) {}

bool TZoPipeline::ProcessImage(uint8_t mask, const TConversionSettings& settings, const QString& source,
                               const QStringList& watermarkLines, TZoWorkImage& image) {
    bool ok = true;
    if (ok && (mask & psResample))
        ok = StepResample(settings.Resize, image);
    if (ok && (mask & psCorrection))
        ok = StepCorrection(settings.Correction, image);
    if (ok && (mask & psBorder))
        ok = StepBorder(settings.Border, settings.Resize, image);
    if (ok && (mask & psCanvas))
        ok = StepCanvas(settings.Resize, settings.Border, image);
    if (ok && (mask & psRotation))
        ok = StepRotation(settings.Rotations, source, image);
    if (ok && (mask & psWatermark))
        ok = StepWatermark(settings.Watermark, watermarkLines, image);
    if (ok && (mask & psCrop)) {
        CropImage(settings.Crop, image);
        ok = !image.Bitmap.isNull();
    }
    if (ok && (mask & psFormat))
        ApplyFormatOptions(settings, image);
    return ok;
}

void TZoPipeline::OutputSize(const TResizeSettings& resize, const TZoWorkImage& image, int& width,
                             int& height) const {
    const int Ow = image.Params.OriginalWidth, Oh = image.Params.OriginalHeight;
    if (FResizeManager)
        FResizeManager->GetResizeSize(Ow, Oh, resize, width, height);
    else
        GetResizeSize(Ow, Oh, TResizeSettings(), width, height);
}

// Step 1: scale to the resample size, then note how much of the output box the picture
// leaves blank (the Center rule pads the rest later).
bool TZoPipeline::StepResample(const TResizeSettings& resize, TZoWorkImage& image) {
    if (!FResizeManager)
        return true;
    FBlankScale = {0, 0};
    if (!FResizeManager->ResampleImage(resize, image))
        return false;
    int Tw, Th;
    OutputSize(resize, image, Tw, Th);
    FBlankScale.setX(BlankShare(Tw, image.Bitmap.width(), FBlankScale.x()));
    FBlankScale.setY(BlankShare(Th, image.Bitmap.height(), FBlankScale.y()));
    return true;
}

// Step 2: the page's values, scaled as a conversion applies them.
bool TZoPipeline::StepCorrection(const TCorrectionInfo& correction, TZoWorkImage& image) {
    return ProcCorrection(CorrectionForConversion(correction), image.Bitmap);
}

// Step 3: the border, and the blank shares again with the border counted as picture.
bool TZoPipeline::StepBorder(const TBorderInfo& border, const TResizeSettings& resize, TZoWorkImage& image) {
    if (!FBorderManager)
        return true;
    FBlankScale = {0, 0};
    const int W0 = image.Bitmap.width(), H0 = image.Bitmap.height();
    if (!FBorderManager->ApplyBorder(image, border))
        return false;
    const int W1 = image.Bitmap.width(), H1 = image.Bitmap.height();
    int Tw, Th;
    OutputSize(resize, image, Tw, Th);
    Tw += W1 - W0;
    Th += H1 - H0;
    FBlankScale.setX(BlankShare(Tw, W1, FBlankScale.x()));
    FBlankScale.setY(BlankShare(Th, H1, FBlankScale.y()));
    return true;
}

// Step 4: the Center rule's canvas around picture and border.
bool TZoPipeline::StepCanvas(const TResizeSettings& resize, const TBorderInfo& border, TZoWorkImage& image) {
    if (!FResizeManager)
        return true;
    return FResizeManager->ResizeImage(resize, border, image);
}

// Step 5: the file's angle from the rotation list; a turn that is not a multiple of
// 180 degrees swaps the blank shares along with the sides.
bool TZoPipeline::StepRotation(const TRotateInfoList& rotations, const QString& source, TZoWorkImage& image) {
    const float angle = GetRotation(&rotations, source);
    if (RoundHalfEven(angle) % 180 != 0)
        FBlankScale = {FBlankScale.y(), FBlankScale.x()};
    if (angle == 0)
        return true;
    image.Bitmap = Imaging::Rotate(image.Bitmap, angle, image.Background.rgb());
    return !image.Bitmap.isNull();
}

// Step 6: watermarks, drawn into the picture area that the blank shares leave.
bool TZoPipeline::StepWatermark(const TWatermarkSettings& watermark, const QStringList& lines,
                                TZoWorkImage& image) {
    FWatermarkLayers.Draw(watermark, lines, image, FBlankScale);
    return !image.Bitmap.isNull();
}
