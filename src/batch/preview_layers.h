// What is drawn over the preview picture: the watermark layers the settings switch on,
// sized and placed in the picture's content exactly as a conversion places them (so the
// preview shows where the watermark lands), and the crop frame over the displayed
// picture. The layers are drawn over the picture, never into it.
#pragma once

#include "batch/preview_builder.h"
#include "operations/crop_layer.h"
#include "watermark/watermark_step.h"

class QPainter;

class TPreviewLayers {
public:
    // Brings the layers and the frame to the settings and the preview: adds or removes
    // the image and text layers, replaces the text's wildcards for the picture, sizes and
    // places every layer, and fits the crop frame to the displayed picture.
    void Update(const TConversionSettings& settings, const TPreviewSource& source,
                const TPreviewPicture& preview);

    // The layers clipped to the picture's content, then the crop frame clipped to the
    // displayed picture (when the crop is on).
    void Draw(QPainter& painter, const TPreviewPicture& preview);

    // While a layer or the frame is dragged on the preview they stay where the pointer
    // put them: an update does not place them again from the settings.
    void SetHeld(bool held) { FHeld = held; }
    bool Held() const { return FHeld; }

    TZoWatermarkLayers& Watermarks() { return FWatermarks; }
    TZoCropLayer& CropFrame() { return FCrop; }
    bool CropShown() const { return FCropShown; }

private:
    TZoWatermarkLayers FWatermarks;
    TZoCropLayer FCrop;
    bool FCropShown = false;
    bool FHeld = false;
    // What the layers were prepared for: preparing loads the image file again.
    bool FHasImage = false;
    bool FHasText = false;
    QString FImageFile;
};

// The view as the preview pane shows it: the picture on a silver background at its
// zoom, the layers and the crop frame over it.
QImage RenderPreview(const TPreviewPicture& preview, TPreviewLayers& layers);
