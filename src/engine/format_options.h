// The format step: brings the working image to what the output format's record asks
// (alpha, depth, metadata, resolution) and hands the record to the writer.
#pragma once

#include "engine/data_record.h"
#include "engine/work_image.h"

#include <vector>

// Runs last in the pipeline. With AutoSize on, an ICO record's Sizes is recomputed for
// this image and written back into the request's record.
void ApplyFormatOptions(const TConvertInfo& info, TZoWorkImage& image);

// ICO sizes (the record's Sizes bits: 0 256, 1 128, 2 64, 3 48, 4 32, 5 24, 6 16) for a
// picture of this size: 16 always, and every larger size its longer side reaches.
uint8_t AutoIcoSizes(int width, int height);

// The icon's entry table for a set of sizes: one 32-bit entry per size from the largest
// down, then, with `colors256`, the same sizes again at 8 bits.
std::vector<TIcoEntry> IcoEntryTable(uint8_t sizes, bool colors256);
