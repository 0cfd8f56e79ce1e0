// Applying the metadata choice (engine/metadata_info.h) to what a picture carries.
#pragma once

#include "engine/metadata_info.h"

struct TImageParams;

// Applies `choice` to the metadata a picture carries to its writer.
void ApplyMetadataChoice(int32_t choice, TImageParams& params);
