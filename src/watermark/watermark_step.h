// The watermark step of a conversion: the engine's own two watermark layers, prepared
// once per run from the watermark settings, then sized, placed and drawn on every
// picture inside the picture area (the working image less the blank canvas around it).
#pragma once

#include "engine/work_image.h"
#include "watermark/layer_manager.h"
#include "watermark/watermark_info.h"

#include <QPointF>

class TZoImageLayer;
class TZoTextLayer;

// Largest bitmap a conversion's watermark layer keeps.
constexpr int kConversionThumbSize = 6000;

class TZoWatermarkLayers {
public:
    // Adds the image and text layers of the watermarks that are on (hidden, no layer
    // selected).
    void PrepareWatermarkLayers(const TWatermarkSettings& settings);
    // Removes them again (text layer first) after a run.
    void RemoveWatermarkLayers();

    // Draws the watermarks that are on on one picture; `lines` are the text's lines for
    // the picture (no lines: those as typed). `blankScale` is the share of the width (x)
    // and height (y) that is blank canvas around the picture. Step 6 of the pipeline.
    void Draw(const TWatermarkSettings& settings, const QStringList& lines, TZoWorkImage& image,
              const QPointF& blankScale);

    // Sizes, places and shows the layers for a picture area (the picture less its blank
    // canvas), as Draw does before it paints. The preview places its layers this way
    // too, so what it shows is where the conversion draws. False when there is no area.
    bool Place(const TWatermarkSettings& settings, const QStringList& lines, const QRectF& area);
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
