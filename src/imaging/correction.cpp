#include "imaging/correction.h"

#include "engine/rounding.h"
#include "imaging/blur.h"
#include "imaging/color_adjust.h"
#include "imaging/grayscale.h"
#include "imaging/resample.h"
#include "imaging/sharpen.h"

#include <algorithm>

namespace {

// A conversion blurs a copy brought to kBlurWorkWidth and brings the result back to
// the picture's size. Both moves filter (bilinear, which averages every pixel when
// reducing): without filtering, the way back would blow every blurred pixel up into a
// visible block (seven pixels square on a 4000-pixel photo). A part of a picture whose
// whole is `wholeWidth` wide is scaled as the whole would be.
QImage BlurAtWorkWidth(const QImage& picture, int radius, int wholeWidth) {
    const int width = picture.width(), height = picture.height();
    if (wholeWidth <= 0)
        wholeWidth = width;
    if (wholeWidth == kBlurWorkWidth)
        return Imaging::Blur(picture, radius);
    const int workWidth =
        std::max(1, RoundHalfEven(static_cast<long double>(width) * kBlurWorkWidth / wholeWidth));
    const int workHeight =
        std::max(1, RoundHalfEven(static_cast<long double>(height) * kBlurWorkWidth / wholeWidth));
    const QImage small =
        Imaging::Resample(picture, workWidth, workHeight, Imaging::TResampleFilter::Bilinear);
    if (small.isNull())
        return small;
    const QImage blurred = Imaging::Blur(small, radius);
    if (blurred.isNull())
        return blurred;
    return Imaging::Resample(blurred, width, height, Imaging::TResampleFilter::Bilinear);
}

} // namespace

bool ProcCorrection(const TCorrectionInfo& correct, QImage& picture, int wholeWidth) {
    if (picture.isNull())
        return true;
    // The picture is handed through the steps rather than copied, so the per-pixel
    // steps work in place; when memory runs out the picture is gone, and the caller
    // drops it anyway.
    QImage work = std::move(picture);
    if (correct.Grayscale)
        work = Imaging::ToGray(std::move(work));
    if (correct.Brightness != 0 || correct.Contrast != 0 || correct.Saturation != 0)
        work =
            Imaging::AdjustColors(std::move(work), correct.Brightness, correct.Contrast, correct.Saturation);
    if (correct.Blur != 0 && !work.isNull())
        work = correct.IsPre ? Imaging::Blur(work, correct.Blur)
                             : BlurAtWorkWidth(work, correct.Blur, wholeWidth);
    if (correct.Sharpen != 0 && !work.isNull())
        work = Imaging::Sharpen(work, correct.Sharpen, kSharpenNeighbourhood);
    picture = std::move(work);
    return !picture.isNull();
}

TCorrectionInfo CorrectionForConversion(const TCorrectionInfo& pageValues) {
    TCorrectionInfo out = pageValues;
    auto scale = [](int v) { return v > 0 ? RoundHalfEven(static_cast<long double>(v) * 5.12L) : v; };
    out.Brightness = scale(pageValues.Brightness);
    out.Saturation = scale(pageValues.Saturation);
    out.IsPre = false;
    return out;
}
