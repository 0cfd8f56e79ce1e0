// The fixed sequence of steps between reading a source and writing it: resample,
// correction, border, canvas completion, rotation, watermarks, crop, format options.
// Each step has a bit in the mask; a cleared bit leaves the step out.
#pragma once

#include "batch/conversion_settings.h"
#include "engine/work_image.h"
#include "watermark/watermark_step.h"

#include <QPointF>

class TZoResizeManager;
class TZoBorderManager;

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
    TZoPipeline();

    // Runs the steps of `mask` in order on `image`, read from `source`, each step with
    // its own record of `settings`; `watermarkLines` are the text watermark's lines for
    // the picture. False when a step could not get the memory it needed (the picture is
    // then not fit to be written).
    bool ProcessImage(uint8_t mask, const TConversionSettings& settings, const QString& source,
                      const QStringList& watermarkLines, TZoWorkImage& image);

    // Share of the width (x) and height (y) that is blank canvas around the picture.
    QPointF BlankScale() const { return FBlankScale; }
    void ResetBlankScale() { FBlankScale = {0, 0}; }

    // The watermark layers of the run, prepared before the first picture.
    TZoWatermarkLayers& WatermarkLayers() { return FWatermarkLayers; }

    // The managers the steps use: the process-wide ones unless set otherwise. Without
    // a resize manager the resample and canvas steps are left out; without a border
    // manager the border step is.
    void SetResizeManager(const TZoResizeManager* manager) { FResizeManager = manager; }
    void SetBorderManager(const TZoBorderManager* manager) { FBorderManager = manager; }

private:
    bool StepResample(const TResizeSettings& resize, TZoWorkImage& image);
    bool StepCorrection(const TCorrectionInfo& correction, TZoWorkImage& image);
    bool StepBorder(const TBorderInfo& border, const TResizeSettings& resize, TZoWorkImage& image);
    bool StepCanvas(const TResizeSettings& resize, const TBorderInfo& border, TZoWorkImage& image);
    bool StepRotation(const TRotateInfoList& rotations, const QString& source, TZoWorkImage& image);
    bool StepWatermark(const TWatermarkSettings& watermark, const QStringList& lines, TZoWorkImage& image);

    // The output size of the resize for the source as read.
    void OutputSize(const TResizeSettings& resize, const TZoWorkImage& image, int& width, int& height) const;

    const TZoResizeManager* FResizeManager;
    const TZoBorderManager* FBorderManager;
    // Single floats, as the watermark step expects them.
    QPointF FBlankScale{0, 0};
    TZoWatermarkLayers FWatermarkLayers;
};
