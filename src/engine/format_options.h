// The format step: brings the working image to what the output format's record asks
// (alpha, depth, metadata, resolution) and hands the record to the writer.
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"

void ApplyFormatOptions(const TConvertInfo& info, TZoWorkImage& image);
