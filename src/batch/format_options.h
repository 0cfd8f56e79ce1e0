// The format step: brings the working image to what the output format's record asks
// (alpha, depth, metadata, resolution) and hands the record to the writer.
#pragma once

#include "batch/conversion_settings.h"
#include "engine/work_image.h"

#include <vector>

// Runs last in the pipeline, from the output format's record, the metadata choice and
// the resize's resolution. The writer gets this image's copy of the format record;
// with AutoSize on, an ICO record's Sizes is worked out for this picture in that copy.
void ApplyFormatOptions(const TConversionSettings& settings, TZoWorkImage& image);
