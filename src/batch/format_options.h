// The format step: brings the working image to what the output format's record asks
// (alpha, depth, metadata, resolution) and hands the record to the writer.
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"

#include <vector>

// Runs last in the pipeline. The writer gets this image's copy of the format record;
// with AutoSize on, an ICO record's Sizes is worked out for this picture in that copy.
void ApplyFormatOptions(const TConvertInfo& info, TZoWorkImage& image);
