// The sizes of an icon file: the seven square sizes an icon may hold (the Sizes bits of
// the ICO options: 0 256, 1 128, 2 64, 3 48, 4 32, 5 24, 6 16) and the entry table
// written for a set of them.
#pragma once

#include "engine/image_params.h"

#include <cstdint>
#include <vector>

// ICO sizes for a picture of this size: 16 always, and every larger size its longer
// side reaches.
uint8_t AutoIcoSizes(int width, int height);

// The icon's entry table for a set of sizes: one 32-bit entry per size from the largest
// down, then, with `colors256`, the same sizes again at 8 bits; at most 16 entries.
std::vector<TIcoEntry> IcoEntryTable(uint8_t sizes, bool colors256);
