// The fixed sequence of steps between reading a source and writing it: resample,
// correction, border, canvas completion, rotation, watermarks, crop, format options.
// Each step has a bit in the mask; a cleared bit leaves the step out.
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"
#include "watermark/watermark_step.h"

#include <QPointF>

enum TPipelineStep : uint8_t {
    psResample = 1,
    psCorrection = 2,
    psBorder = 4,
    psCanvas = 8,
    psRotation = 16,
    psWatermark = 32,
    psCrop = 64,
    psFormat = 128,
};
constexpr uint8_t kAllSteps = 255;
constexpr uint8_t kPdfDocumentSteps = 246; // no resample, no canvas completion: the page decides

// Per-image state of the steps. One pipeline per image in flight.
class TZoPipeline {
public:
    void ProcessImage(uint8_t mask, int index, const TConvertInfo& info, TZoWorkImage& image);

    // Share of the width (x) and height (y) that is blank canvas around the picture.
    QPointF BlankScale() const { return FBlankScale; }
    void ResetBlankScale() { FBlankScale = {0, 0}; }

    // The watermark layers of the run, prepared before the first picture.
    TZoWatermarkLayers& WatermarkLayers() { return FWatermarkLayers; }

private:
    QPointF FBlankScale{0, 0};
    TZoWatermarkLayers FWatermarkLayers;
};
