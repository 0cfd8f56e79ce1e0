/*
 * Builds what the preview shows for one list entry from its cached reduced copy. BuildPreview
 * takes the settings through RunSettings and works out the output size. It then emulates the
 * resize bilinearly on the copy, applies correction with the sharpening scaled to the copy, adds
 * the border at preview scale, wraps the Center canvas and turns the picture. The order matters:
 * border sides are measured against the resized copy, the canvas wraps both picture and border,
 * and rotation comes last, so the margins are still in unrotated axes. PlaceInView and Describe
 * then fill the geometry and text fields that the layer and editing code read later.
 */
#include "batch/preview_builder.h"

#include "batch/run_plan.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "imaging/canvas.h"
#include "imaging/correction.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "naming/output_list.h"
#include "naming/picture_info_manager.h"
#include "operations/border_manager.h"
#include "operations/crop_image.h"
#include "operations/record_color.h"
#include "operations/size_math.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The picture's background where a turn leaves corners, as in a conversion.
const QColor kTurnBackground = Qt::white;

// True whenever the rotation, rounded to whole degrees, is not a multiple of 180 (90 and 270, but
// also 45). Callers treat that as width and height trading places.
bool QuarterTurned(float rotation) {
    return RoundHalfEven(rotation) % 180 != 0;
}

// A picture already at the size comes back unchanged, with no resample. Sizes are raised to at
// least 1, so a zero size from the size math still gives a picture.
QImage Bilinear(const QImage& picture, int width, int height) {
    if (picture.width() == width && picture.height() == height)
        return picture;
    return Imaging::Resample(picture, std::max(width, 1), std::max(height, 1),
                             Imaging::TResampleFilter::Bilinear);
}

// The border's four sides brought to the preview picture: percent sides taken of the
// resampled output size, then scaled by how much smaller the picture is than that.
void PreviewBorderSides(const TBorderInfo& border, int resampledW, int resampledH, const QSize& picture,
                        int& left, int& top, int& right, int& bottom) {
    left = border.Left;
    right = border.Right;
    top = border.Top;
    bottom = border.Bottom;
    if (border.BorderMethod == byPersent) {
        // Percent sides are shares of the resampled output: Left 5 with resampledW 2000 gives 100
        // output pixels.
        left = RoundHalfEven(static_cast<long double>(left) * resampledW / 100);
        right = RoundHalfEven(static_cast<long double>(right) * resampledW / 100);
        top = RoundHalfEven(static_cast<long double>(top) * resampledH / 100);
        bottom = RoundHalfEven(static_cast<long double>(bottom) * resampledH / 100);
    }
    // sx and sy are output pixels per picture pixel: resampledW 2000 over a picture 500 wide gives
    // 4, so that 100-pixel side becomes 25. A zero ratio, from an empty picture or a zero output,
    // falls back to 1, so the sides pass unscaled.
    long double sx = picture.width() > 0 ? static_cast<long double>(resampledW) / picture.width() : 0;
    long double sy = picture.height() > 0 ? static_cast<long double>(resampledH) / picture.height() : 0;
    if (sx == 0)
        sx = 1;
    if (sy == 0)
        sy = 1;
    left = RoundHalfEven(left / sx);
    right = RoundHalfEven(right / sx);
    top = RoundHalfEven(top / sy);
    bottom = RoundHalfEven(bottom / sy);
}

// Zoom and the two rectangles for the picture as it is now.
void PlaceInView(TPreviewPicture& preview) {
    // With an empty picture or view nothing is set: Zoom stays 100 and both rectangles stay empty.
    const QSize picture = preview.Picture.size();
    const QSize view = preview.View;
    if (picture.isEmpty() || view.isEmpty())
        return;
    const bool quarter = QuarterTurned(preview.Rotation);
    // Fitted: the largest zoom at which the whole picture fits. A picture of 1600x900 in an
    // 800x600 view gives min(0.5, 0.667), so Zoom is 50.
    if (preview.Fitted) {
        preview.Zoom = 100.0 * std::min(double(view.width()) / picture.width(),
                                        double(view.height()) / picture.height());
    } else {
        // One picture pixel shows one output pixel.
        const int shown = quarter ? preview.OutputSize.height() : preview.OutputSize.width();
        // The picture is already rotated but OutputSize is not, so after a quarter turn the
        // output's height matches the picture's width. An output 3000 wide on a picture 1000 wide
        // gives Zoom 300.
        preview.Zoom = 100.0 * shown / picture.width();
    }
    const QSizeF displayed = QSizeF(picture) * preview.Zoom / 100.0;
    // Centred in the view. The origin goes negative when the displayed picture is larger than the
    // view.
    preview.PictureRect = QRectF(
        QPointF((view.width() - displayed.width()) / 2, (view.height() - displayed.height()) / 2), displayed);
    // The margins of the Center canvas turn with the picture.
    const double marginX = quarter ? preview.BlankScale.y() : preview.BlankScale.x();
    const double marginY = quarter ? preview.BlankScale.x() : preview.BlankScale.y();
    // The Center canvas puts equal margins on both sides, so the content rectangle is centred like
    // the picture.
    const QSizeF content(displayed.width() * (1 - marginX), displayed.height() * (1 - marginY));
    preview.ContentRect = QRectF(
        QPointF((view.width() - content.width()) / 2, (view.height() - content.height()) / 2), content);
}

// The output's size on disk and the information line, from the size before rotation.
void Describe(TPreviewPicture& preview, const TConversionSettings& settings) {
    // The crop works on the rotated output, so OutputSize is transposed first. GetCropSize writes
    // the cropped size back into width and height.
    QSize size = preview.OutputSize;
    if (QuarterTurned(preview.Rotation))
        size.transpose();
    int width = size.width(), height = size.height();
    GetCropSize(settings.Crop, width, height, width, height);
    preview.FinalSize = QSize(width, height);
    preview.InfoLine = OutputInfoLine(preview.OutputName, preview.FinalSize);
}

// Rather than turning the output, the view is turned back. An output of 1200x800 turned 90 degrees
// in a 1000x1300 view is checked against 1300x1000, so it is not fitted.
bool Fits(const TPreviewPicture& preview) {
    const bool quarter = QuarterTurned(preview.Rotation);
    const int viewW = quarter ? preview.View.height() : preview.View.width();
    const int viewH = quarter ? preview.View.width() : preview.View.height();
    return IsNeededToFit(preview.OutputSize.width(), preview.OutputSize.height(), viewW, viewH);
}

} // namespace

bool ReadPreviewSource(const QString& file, TPreviewSource& source, QString* error) {
    // The copy is bounded to a kPreviewSide square. A null copy means the read failed, and its
    // reason is left in error.
    const TPreviewCopy copy = TZoPreviewmanager::MakePreview(file, QSize(kPreviewSide, kPreviewSide),
                                                             Imaging::TResampleFilter::Bilinear, error);
    if (copy.IsNull())
        return false;
    SetPreviewSource(file, copy, source);
    return true;
}

// Position and FirstParams are not touched: the caller sets them.
void SetPreviewSource(const QString& file, const TPreviewCopy& copy, TPreviewSource& source) {
    source.File = file;
    source.Params = copy.Params;
    source.SourceSize = copy.SourceSize;
    source.Reduced = copy.Image;
}

bool IsNeededToFit(int Iw, int Ih, int ViewW, int ViewH) {
    // The test is strict, so an output exactly the view's size is shown unfitted.
    return Iw > ViewW || Ih > ViewH;
}

QSize PreviewOutputSize(const QSize& source, const TConversionSettings& asked) {
    const TConversionSettings settings = RunSettings(asked);
    int width = source.width(), height = source.height();
    // width and height start at the source size, and GetTargetSizeFor writes the resized size with
    // the border into them.
    GetTargetSizeFor(source.width(), source.height(), settings.Resize, settings.Border, width, height);
    return QSize(width, height);
}

QString OutputInfoLine(const QString& outputName, const QSize& finalSize) {
    // The name is cut to 50 characters by CutText before it goes into the line.
    return Texts::tr("Output file name: %1").arg(CutText(outputName, 50)) + QStringLiteral(" | ") +
           Texts::tr("Output image size: %1x%2 pixel").arg(finalSize.width()).arg(finalSize.height());
}

// Sharpen is divided by the ratio of output to picture pixels: Sharpen 40 at a ratio of 4 becomes
// 10. A ratio of zero or below leaves Sharpen as it is. IsPre is set in every case.
TCorrectionInfo PreviewCorrection(const TCorrectionInfo& conversion, long double outputPerPicture) {
    TCorrectionInfo correction = conversion;
    if (outputPerPicture > 0)
        correction.Sharpen = RoundHalfEven(correction.Sharpen / outputPerPicture);
    correction.IsPre = true;
    return correction;
}

QString EstimatedSizeText(qint64 bytes) {
    // formattedDataSize in SI units with one decimal; 1500000 bytes reads as "1.5 MB" in an
    // English locale.
    return Texts::tr("Estimated file size: about %1")
        .arg(QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat))
        .replace(u' ', QChar::Nbsp);
}

QString EstimatingSizeText() {
    return Texts::tr("Estimated file size: estimating...").replace(u' ', QChar::Nbsp);
}

void DescribePreview(TPreviewPicture& preview, const TPreviewSource& source,
                     const TConversionSettings& asked) {
    const TConversionSettings settings = RunSettings(asked);
    // The name and size of the output.
    preview.OutputName =
        PlannedOutputName(settings, source.Position, source.File, source.Params, source.FirstParams);
    Describe(preview, settings);
}

QString PlannedOutputName(const TConversionSettings& asked, int position, const QString& file,
                          const TImageParams& params, const TImageParams& firstParams, QString* error) {
    const TConversionSettings settings = RunSettings(asked);
    // When every entry goes into one document, all of them share the document name with the
    // format's extension, so position and params play no part.
    if (settings.InOneDoc())
        return settings.Output().DocumentName + u'.' + GetFormatExt(settings.Format);
    TOutputNamePreview name;
    name.Format = settings.Format;
    name.PreNameIdx = settings.Rename.Index;
    name.Pattern = settings.Rename.Wild;
    // These point into the local settings copy, so they are valid only for the GetOutputFileName
    // call below.
    name.Resize = &settings.Resize;
    name.Border = &settings.Border;
    name.Position = position;
    name.SourcePath = file;
    name.Params = params;
    name.FirstParams = firstParams;
    TZoPictureInfoManager wildcards;
    return GetOutputFileName(name, wildcards, error);
}

TPreviewPicture BuildPreview(const TPreviewSource& source, const TConversionSettings& asked,
                             const QSize& view) {
    TPreviewPicture preview;
    // With no reduced copy, a default preview comes back, and its IsNull is true.
    if (source.Reduced.isNull())
        return preview;
    const TConversionSettings settings = RunSettings(asked);
    const TResizeSettings& resize = settings.Resize;

    // 1.-3. The source, its rotation and output size, and whether it must be fitted.
    const QSize sourceSize = source.SourceSize.isEmpty() ? source.Reduced.size() : source.SourceSize;
    const int Ow = sourceSize.width(), Oh = sourceSize.height();
    preview.View = view;
    preview.Rotation = GetRotation(&settings.Rotations, source.File);
    preview.OutputSize = PreviewOutputSize(sourceSize, settings);
    // Fitted is decided before any processing because the by-percent branch below depends on it.
    preview.Fitted = Fits(preview);

    // 4. The resize, emulated on the reduced copy (always bilinear).
    int Tw, Th, Iw, Ih;
    // Tw and Th are the target size and Iw and Ih the resampled size, both at full scale. The
    // target is brought within kPreviewSide, since the copy is no larger than that.
    GetResizeSize(Ow, Oh, resize, Tw, Th);
    GetResampleSize(Ow, Oh, resize, Iw, Ih);
    if (Tw > kPreviewSide || Th > kPreviewSide)
        FitSize(Tw, Th, kPreviewSide, kPreviewSide, Tw, Th);
    QImage picture = source.Reduced;
    const TResizeBySizeInfo* bySize = resize.ActiveBySize();
    const TResizeByPercentInfo* byPercent = resize.ActiveByPercent();
    // The scale of the picture against the output's resampled picture.
    int Rw, Rh;
    // Rw and Rh keep the unfitted resample size, because Iw and Ih are changed below. The border
    // percentages and CopyScale are both taken against Rw and Rh.
    GetResampleSize(Ow, Oh, resize, Rw, Rh);
    // noteScale reads the picture's width when it is called. In the Crop rule it is called after
    // the resample but before the cut, so it gives the scale of the whole resampled picture.
    auto noteScale = [&] { preview.CopyScale = Rw > 0 ? double(picture.width()) / Rw : 1.0; };
    // Crop rule: resample to cover the target, then cut its centre. A cover of 500x400 for a
    // 400x400 target is cut from (50,0).
    if (bySize && bySize->Rule == rrCrop) {
        FitCrop(Iw, Ih, Tw, Th, Iw, Ih);
        picture = Bilinear(picture, Iw, Ih);
        noteScale();
        picture = picture.copy((Iw - Tw) / 2, (Ih - Th) / 2, Tw, Th);
        Iw = Tw;
        Ih = Th;
    } else if (bySize) {
        FitSize(Iw, Ih, Tw, Th, Iw, Ih);
        picture = Bilinear(picture, Iw, Ih);
    } else if (byPercent) {
        FitSize(Iw, Ih, Tw, Th, Iw, Ih);
        if (!preview.Fitted)
            picture = Bilinear(picture, Iw, Ih);
    }
    if (!(bySize && bySize->Rule == rrCrop))
        noteScale();
    // Stop here on an empty picture, since the steps below divide by its width.
    if (picture.isNull() || picture.width() == 0)
        return preview;

    // 5. Correction, the sharpening scaled down by how much smaller the picture is than
    // the output.
    int outW, outH;
    // outW is the full-scale resize width, because Tw was bounded above. An outW of 4000 over a
    // picture 1000 wide gives a ratio of 4 for the sharpening.
    GetResizeSize(Ow, Oh, resize, outW, outH);
    // If the correction fails, the empty preview comes back.
    if (!ProcCorrection(PreviewCorrection(CorrectionForConversion(settings.Correction),
                                          static_cast<long double>(outW) / picture.width()),
                        picture))
        return preview;

    // 6. The border at preview scale.
    int left = 0, top = 0, right = 0, bottom = 0;
    // The sides are taken against the full-scale resample Rw and Rh and the current picture. When
    // all four round to zero, the border step is skipped.
    if (settings.Border.ApplyBorder) {
        PreviewBorderSides(settings.Border, Rw, Rh, picture.size(), left, top, right, bottom);
        if (left || top || right || bottom) {
            TBorderInfo sides = settings.Border;
            sides.Left = left;
            sides.Right = right;
            sides.Top = top;
            sides.Bottom = bottom;
            TZoBorderManager::Instance().PreviewBorder(picture, sides);
        }
    }

    // 7. The canvas of the Center rule around picture and border.
    if (bySize && bySize->Rule == rrCenter) {
        // The canvas is the preview-scale target plus the border sides, with the picture centred
        // on it in the rule's background colour.
        const int canvasW = Tw + left + right, canvasH = Th + top + bottom;
        picture = Imaging::CanvasAt(picture, canvasW, canvasH, (canvasW - picture.width()) / 2,
                                    (canvasH - picture.height()) / 2, RecordColorToRgb(bySize->Background));
    }

    // 8. The file's rotation.
    if (preview.Rotation != 0)
        picture = Imaging::Rotate(picture, preview.Rotation, kTurnBackground.rgb());
    if (picture.isNull())
        return preview;

    // 10. The share of the canvas that is Center margin.
    Tw += left + right;
    Iw += left + right;
    Th += top + bottom;
    Ih += top + bottom;
    if (bySize && bySize->Rule == rrCenter) {
        if (Tw > Iw)
            preview.BlankScale.setX(double(Tw - Iw) / Tw);
        if (Th > Ih)
            preview.BlankScale.setY(double(Th - Ih) / Th);
    }

    // 9. and 11. The picture, its zoom and its place in the view.
    preview.Picture = std::move(picture);
    // PlaceInView reads Picture, View, Rotation, OutputSize, BlankScale and Fitted, so it has to
    // come after all of them are set.
    PlaceInView(preview);

    DescribePreview(preview, source, settings);
    return preview;
}
