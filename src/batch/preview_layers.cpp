#include "batch/preview_layers.h"

#include "batch/run_preparation.h"
#include "naming/picture_info_manager.h"
#include "operations/crop_image.h"

#include <QPainter>
#include <cmath>

void TPreviewLayers::Update(const TConversionSettings& settings, const TPreviewSource& source,
                            const TPreviewPicture& preview) {
    const TWatermarkSettings& watermark = settings.Watermark;
    const bool image = watermark.ImageEnabled;
    const bool text = watermark.TextEnabled && !watermark.Text.TextInfo.Text.isEmpty();
    TPreparedRun run;
    FillRunRecords(settings, run);
    const TConvertInfo& request = run.Request();

    // The text as the picture shows it: its wildcards replaced for this picture.
    TTextWatermarkInfo shownText = watermark.Text;
    if (text) {
        TZoPictureInfoManager wildcards;
        wildcards.SetCounter(source.Position);
        wildcards.SetFlag(WarterMark);
        shownText.TextInfo.Text = wildcards.ReplaceWildcardByList(
            watermark.Text.TextInfo.Text, &source.Params, request.PSizeInfo, request.PBorder, source.File);
        shownText.TextInfo.IsPre = true;
    }
    TWatermarkInfo info;
    info.IwmInfo = image ? &watermark.Image : nullptr;
    info.TwmInfo = text ? &shownText : nullptr;
    if (image != FHasImage || text != FHasText || (image && watermark.Image.ImageFileName != FImageFile)) {
        FWatermarks.PrepareWatermarkLayers(image || text ? &info : nullptr);
        FHasImage = image;
        FHasText = text;
        FImageFile = image ? watermark.Image.ImageFileName : QString();
    }
    if (!preview.IsNull() && (image || text) && !FHeld)
        FWatermarks.Place(info, 0, preview.ContentRect);

    // The crop frame: the region a conversion keeps, on the displayed picture.
    FCropShown = request.PCrop && !preview.IsNull();
    if (FCropShown && !FHeld) {
        const QRectF shown = preview.PictureRect;
        const int width = int(std::lround(shown.width()));
        const int height = int(std::lround(shown.height()));
        const QRect region = GetCropRect(request.PCrop, width, height);
        FCrop.SetWidth(float(region.width()));
        FCrop.SetHeight(float(region.height()));
        FCrop.MoveTo(float(shown.left() + region.left()), float(shown.top() + region.top()));
        FCrop.UpdateAxis();
        // Its handles show in Manual, where the frame is edited.
        FCrop.SetSelected(settings.Crop.Manual);
    }
}

void TPreviewLayers::Draw(QPainter& painter, const TPreviewPicture& preview) {
    if (preview.IsNull())
        return;
    painter.save();
    painter.setClipRect(preview.ContentRect);
    FWatermarks.LayerManager().Render(painter);
    painter.restore();
    if (FCropShown) {
        painter.save();
        painter.setClipRect(preview.PictureRect);
        FCrop.Render(preview.PictureRect.adjusted(-1, -1, 1, 1), painter);
        painter.restore();
    }
}

QImage RenderPreview(const TPreviewPicture& preview, TPreviewLayers& layers) {
    QImage view(preview.View.isEmpty() ? QSize(1, 1) : preview.View, QImage::Format_ARGB32_Premultiplied);
    view.fill(QColor(192, 192, 192));
    if (preview.IsNull())
        return view;
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(preview.PictureRect, preview.Picture);
    layers.Draw(painter, preview);
    painter.end();
    return view;
}
