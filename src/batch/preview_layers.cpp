/*
 * TPreviewLayers keeps the watermark layers and the crop frame in step with a built preview.
 * Update is called after BuildPreview with the same settings and source, and Draw, directly or
 * through RenderPreview, paints them over the picture. The layers are prepared again only when the
 * image or text switches on or off or the image file changes. The held flag stops Update from
 * placing layers or the frame while one is dragged.
 */
#include "batch/preview_layers.h"

#include "batch/run_plan.h"
#include "naming/picture_info_manager.h"
#include "operations/crop_image.h"

#include <QPainter>
#include <cmath>

void TPreviewLayers::Update(const TConversionSettings& asked, const TPreviewSource& source,
                            const TPreviewPicture& preview) {
    const TConversionSettings settings = RunSettings(asked);
    // The layers of the watermarks that are on; a text watermark without a line has none.
    TWatermarkSettings watermark = settings.Watermark;
    // A text watermark with no text counts as off.
    watermark.TextEnabled = watermark.TextEnabled && !watermark.Text.TextInfo.Text.isEmpty();
    const bool image = watermark.ImageEnabled;
    const bool text = watermark.TextEnabled;

    // The text as the picture shows it: its wildcards replaced for this picture.
    QStringList lines;
    if (text) {
        TZoPictureInfoManager wildcards;
        // The counter comes from the entry's position, so counter wildcards show this picture's
        // number.
        wildcards.SetCounter(source.Position);
        wildcards.SetFlag(WarterMark);
        lines = wildcards.ReplaceWildcardByList(watermark.Text.TextInfo.Text, &source.Params,
                                                &settings.Resize, &settings.Border, source.File);
    }
    // Preparing loads the image file again, so it runs only when what the layers were prepared for
    // has changed.
    if (image != FHasImage || text != FHasText || (image && watermark.Image.ImageFileName != FImageFile)) {
        FWatermarks.PrepareWatermarkLayers(watermark);
        FHasImage = image;
        FHasText = text;
        FImageFile = image ? watermark.Image.ImageFileName : QString();
    }
    if (!preview.IsNull() && (image || text) && !FHeld)
        FWatermarks.Place(watermark, lines, preview.ContentRect);

    // The crop frame: the region a conversion keeps, on the displayed picture.
    FCropShown = settings.Crop.Enabled && !preview.IsNull();
    if (FCropShown && !FHeld) {
        const QRectF shown = preview.PictureRect;
        // The crop region is worked out on the displayed size rounded to whole pixels, then moved
        // by the picture's top-left corner in the view.
        const int width = int(std::lround(shown.width()));
        const int height = int(std::lround(shown.height()));
        const QRect region = GetCropRect(settings.Crop, width, height);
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
    // Layers are clipped to the content, so they never draw over the Center margins.
    painter.setClipRect(preview.ContentRect);
    FWatermarks.LayerManager().Render(painter);
    painter.restore();
    if (FCropShown) {
        painter.save();
        painter.setClipRect(preview.PictureRect);
        // The frame is given the picture rectangle grown by one pixel on each side.
        FCrop.Render(preview.PictureRect.adjusted(-1, -1, 1, 1), painter);
        painter.restore();
    }
}

QImage RenderPreview(const TPreviewPicture& preview, TPreviewLayers& layers) {
    // An empty view still gives a 1x1 image, filled silver (192, 192, 192).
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
