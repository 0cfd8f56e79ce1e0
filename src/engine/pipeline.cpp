#include "engine/pipeline.h"

#include "engine/format_options.h"
#include "operations/crop_image.h"

void TZoPipeline::ProcessImage(uint8_t mask, int index, const TConvertInfo& info, TZoWorkImage& image) {
    // Steps 1 to 7 (resize, correction, border, canvas, rotation, watermarks, crop)
    // are not built yet: with their bits set they leave the picture as it is.
    if (mask & psWatermark)
        RunWatermarkStep(FWatermarkLayers, index, info, image, FBlankScale);
    if (mask & psCrop)
        RunCropStep(info, image);
    if (mask & psFormat)
        ApplyFormatOptions(info, image);
}
