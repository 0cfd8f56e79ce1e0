// The watermark step of a conversion: the engine's own two watermark layers, prepared
// once per run from the request, then sized, placed and drawn on every picture inside
// the picture area (the working image less the blank canvas around it).
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"
#include "watermark/layer_manager.h"

#include <QPointF>

class TZoImageLayer;
class TZoTextLayer;

// Largest bitmap a conversion's watermark layer keeps.
constexpr int kConversionThumbSize = 6000;

class TZoWatermarkLayers {
public:
    // Adds the image and text layers the request asks for (hidden, no layer selected).
    void PrepareWatermarkLayers(const TWatermarkInfo* info);
    // Removes them again (text layer first) after a run.
    void RemoveWatermarkLayers();

    // Draws the watermarks on one picture. `blankScale` is the share of the width (x) and
    // height (y) that is blank canvas around the picture.
    void Draw(const TWatermarkInfo& info, int index, TZoWorkImage& image, const QPointF& blankScale);

    // Sizes, places and shows the layers for a picture area (the picture less its blank
    // canvas), as Draw does before it paints; `index` picks the text's lines for the
    // picture. The preview places its layers this way too, so what it shows is where the
    // conversion draws. False when there is no area.
    bool Place(const TWatermarkInfo& info, int index, const QRectF& area);
    // Hides the layers again after painting.
    void Hide();

    TZoLayerManager& LayerManager() { return FLayerManager; }
    int ImageLayerIndex() const { return FILyrIdx; }
    int TextLayerIndex() const { return FTLyrIdx; }
    TZoImageLayer* ImageLayer() const;
    TZoTextLayer* TextLayer() const;

private:
    TZoLayerManager FLayerManager;
    int FILyrIdx = -1;
    int FTLyrIdx = -1;
};

// Step 6 of the pipeline: nothing without a watermark request.
void RunWatermarkStep(TZoWatermarkLayers& layers, int index, const TConvertInfo& info, TZoWorkImage& image,
                      const QPointF& blankScale);
