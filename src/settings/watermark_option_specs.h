// The tables of the watermark records (image, text, text settings, shadow, alignment)
// and of the crop records (automatic, manual).
#pragma once

#include "operations/crop_info.h"
#include "settings/option_table.h"
#include "watermark/watermark_info.h"

#include <vector>

const TRecordSpec& AlignInfoSpec();
const TRecordSpec& ShadowInfoSpec();
const TRecordSpec& TextInfoSpec();
const TRecordSpec& TextWatermarkInfoSpec();
const TRecordSpec& ImageWatermarkInfoSpec();
const TRecordSpec& CropAutoInfoSpec();
const TRecordSpec& CropManualInfoSpec();

// All of the above, in the order the manual lists them.
const std::vector<const TRecordSpec*>& WatermarkRecordSpecs();
